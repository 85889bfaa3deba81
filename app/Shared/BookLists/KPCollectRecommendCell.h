// A row of a collect-recommend list: cover, title, author, popularity, three
// tag labels, the collect button (" 收藏 ", selected " 已收藏 ") and a hairline
// at the top. The comic list fills it with setModel; the novel list's cell
// derives from it and fills it itself. A tap on the collect button tells the
// delegate, with the index the cell was given.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/TableViewCell.h"

class KPCollectRecommendModel;

class KPCollectRecommendCellDelegate {
 public:
  virtual ~KPCollectRecommendCellDelegate() = default;
  virtual void didCollectBtnClick(ui::Button& /*button*/, long /*index*/) {}
};

class KPCollectRecommendCell : public ui::TableViewCell {
 public:
  static constexpr long kTagCount = 3;

  static std::shared_ptr<KPCollectRecommendCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);

  // The row height for a screen width: W × 23 / 90.
  static double rowHeight(double screenWidth);

  std::shared_ptr<KPCollectRecommendCellDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<KPCollectRecommendCellDelegate> delegate) { _delegate = std::move(delegate); }

  // Shows the pick; its index goes with a tap on the collect button.
  void setModel(const std::shared_ptr<KPCollectRecommendModel>& model);
  const std::shared_ptr<KPCollectRecommendModel>& model() const { return _model; }
  // Selected: " 已收藏 " on "dfdfdf"; else " 收藏 " on white, bordered in the title's colour.
  void setCollected(bool collected);

  const std::shared_ptr<ui::ImageView>& thumbImageView() const { return _thumbImageView; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return _titleLabel; }
  const std::shared_ptr<ui::Label>& authorLabel() const { return _authorLabel; }
  const std::shared_ptr<ui::Label>& popularityLabel() const { return _popularityLabel; }
  const std::shared_ptr<ui::Button>& collectButton() const { return _collectButton; }
  const std::shared_ptr<ui::View>& lineView() const { return _lineView; }
  const std::vector<std::shared_ptr<ui::Label>>& labelsArray() const { return _labelsArray; }

  // Tells the delegate about a tap on the collect button.
  virtual void collectBtnClick(ui::Button& button);

  void layoutSubviews() override;

 protected:
  KPCollectRecommendCell(ui::TableViewCellStyle style, std::string reuseIdentifier);
  // Builds the views; subclasses call it first.
  virtual void build();

  long _index = 0;

 private:
  std::weak_ptr<KPCollectRecommendCellDelegate> _delegate;
  std::shared_ptr<KPCollectRecommendModel> _model;
  std::shared_ptr<ui::ImageView> _thumbImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _authorLabel;
  std::shared_ptr<ui::Label> _popularityLabel;
  std::shared_ptr<ui::Button> _collectButton;
  std::shared_ptr<ui::View> _lineView;
  std::vector<std::shared_ptr<ui::Label>> _labelsArray;
};
