// A row of the "more" comic lists: the cover, the title, the author and the
// latest chapter (or, without one, the introduction) of a book dictionary.
#pragma once

#include <memory>
#include <string>

#include "platform/foundation/Value.h"
#include "platform/ui/TableViewCell.h"

class MoreComicCell : public ui::TableViewCell {
 public:
  static constexpr double kRowHeight = 120;

  static std::shared_ptr<MoreComicCell> create(ui::TableViewCellStyle style, std::string reuseIdentifier);

  void setBook(const foundation::Value& book);

  const std::shared_ptr<ui::ImageView>& coverView() const { return _coverView; }
  const std::shared_ptr<ui::Label>& titleLabel() const { return _titleLabel; }
  const std::shared_ptr<ui::Label>& authorLabel() const { return _authorLabel; }
  const std::shared_ptr<ui::Label>& chapterLabel() const { return _chapterLabel; }

  void layoutSubviews() override;

 protected:
  MoreComicCell(ui::TableViewCellStyle style, std::string reuseIdentifier);

 private:
  void build();

  std::shared_ptr<ui::ImageView> _coverView;
  std::shared_ptr<ui::Label> _titleLabel;
  std::shared_ptr<ui::Label> _authorLabel;
  std::shared_ptr<ui::Label> _chapterLabel;
};
