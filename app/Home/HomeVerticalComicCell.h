// A row of the comic home's vertical-comic page: the wide picture, the title
// with the comic's class, the latest chapter ("更新至 …") and the comment
// count. The picture is the reply's "cdn" joined to the item's "thumb_rank"
// (the cover when the item has none). A tap on the class label goes to
// onClassTapped instead of opening the comic.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

class HomeVerticalComicCell : public ui::TableViewCell {
 public:
  static constexpr double kMargin = 12;

  static std::shared_ptr<HomeVerticalComicCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);
  // The row height for a table of that width.
  static double rowHeight(double width);
  // The picture address of an item under the reply's cdn.
  static std::string pictureURL(const foundation::Value& item, const std::string& cdn);

  void setComic(const foundation::Value& item, const std::string& cdn);
  std::function<void()> onClassTapped;

  const std::shared_ptr<ui::ImageView>& pictureView() const { return _pictureView; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return _titleLabel; }
  const std::shared_ptr<ui::Label>& classLabel() const { return _classLabel; }
  const std::shared_ptr<ui::Label>& chapterLabel() const { return _chapterLabel; }
  const std::shared_ptr<ui::Label>& commentLabel() const { return _commentLabel; }

  void layoutSubviews() override;

 protected:
  HomeVerticalComicCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void build();

  std::shared_ptr<ui::View> _cardView;
  std::shared_ptr<ui::ImageView> _pictureView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _classLabel;
  std::shared_ptr<ui::Label> _chapterLabel;
  std::shared_ptr<ui::Label> _commentLabel;
};
