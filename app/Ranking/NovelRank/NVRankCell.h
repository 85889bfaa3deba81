// The row of a novel rank list (every board but the contribution board):
// a white card with the cover, title, author, the popularity line "%@人气",
// the serial or update badge and the place number the table sets. When
// contribution is set the line shows "%@战力值" instead and the place is a
// button with medal pictures (NVZhanliRankCell).
#pragma once

#include <memory>
#include <string>

#include "platform/graphics/AttributedString.h"
#include "platform/ui/TableViewCell.h"

class NVRankModel;

class NVRankCell : public ui::TableViewCell {
 public:
  static std::shared_ptr<NVRankCell> create(std::string reuseIdentifier);

  // 178/720 of the screen width.
  static double rowHeight();

  const std::shared_ptr<NVRankModel>& ranModel() const { return _ranModel; }
  virtual void setRanModel(std::shared_ptr<NVRankModel> model);
  // The value line of views: shortened to 万 and 亿, "人气" drawn grey.
  static graphics::AttributedString popularityWithViews(const std::string& views);

  const std::shared_ptr<ui::ImageView>& thumbImageView() const { return _thumbImageView; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return _titleLabel; }
  const std::shared_ptr<ui::Label>& authorLabel() const { return _authorLabel; }
  const std::shared_ptr<ui::Label>& contentLabel() const { return _contentLabel; }
  const std::shared_ptr<ui::ImageView>& status_bzIV() const { return _status_bzIV; }
  const std::shared_ptr<ui::Label>& indexLabel() const { return _indexLabel; }

 protected:
  explicit NVRankCell(std::string reuseIdentifier);
  void createUI();
  void setFrameWithModel();
  void fillBook(const NVRankModel& model);
  // The value line takes its text's own height (two rows at most) from its
  // top, as the row's gaps count it, clear of the badge under it.
  void fitValueLine();

  std::shared_ptr<NVRankModel> _ranModel;
  std::shared_ptr<ui::View> _bg_view;
  std::shared_ptr<ui::View> _lineView;
  std::shared_ptr<ui::ImageView> _thumbImageView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _authorLabel;
  std::shared_ptr<ui::Label> _contentLabel;
  std::shared_ptr<ui::ImageView> _status_bzIV;
  std::shared_ptr<ui::Label> _indexLabel;
};
