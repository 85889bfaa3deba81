/*
 * Draws one book as a cover at the left with three lines of text beside it. create builds the
 * views once, setBook fills them for each book, and layoutSubviews places them from the size of
 * the content view, so a cell can be reused without being built again.
 */
#include "app/Home/MoreComicCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/BookLists/HomeCover.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

namespace {

constexpr double kMoreComicMargin = 12;
constexpr double kCoverWidth = 75;
constexpr double kCoverHeight = 100;

}  // namespace

std::shared_ptr<MoreComicCell> MoreComicCell::create(ui::TableViewCellStyle style, std::string reuseIdentifier) {
  std::shared_ptr<MoreComicCell> cell(new MoreComicCell(style, std::move(reuseIdentifier)));
  // setBook and layoutSubviews use the views without a null test, so they are built before the
  // cell is handed out.
  cell->build();
  return cell;
}

MoreComicCell::MoreComicCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void MoreComicCell::build() {
  _coverView = HomeCover::makeCoverView();
  _titleLabel = ui::Label::create();
  _titleLabel->setFont(graphics::Font::systemFont(15));
  _titleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  _authorLabel = ui::Label::create();
  _authorLabel->setFont(graphics::Font::systemFont(12));
  _authorLabel->setTextColor(UIColorUtilitys::changeColorToRGB("757575"));
  _chapterLabel = ui::Label::create();
  _chapterLabel->setFont(graphics::Font::systemFont(12));
  _chapterLabel->setTextColor(UIColorUtilitys::changeColorToRGB("999999"));
  _chapterLabel->setNumberOfLines(2);
  for (const auto& view : std::initializer_list<std::shared_ptr<ui::View>>{_coverView, _titleLabel, _authorLabel,
                                                                            _chapterLabel}) {
    contentView()->addSubview(view);
  }
}

// Sets each field even when its value is empty, so that nothing of the previous book stays in a
// reused cell.
void MoreComicCell::setBook(const foundation::Value& book) {
  HomeCover::load(_coverView, foundation::stringValue(book, "thumb"));
  _titleLabel->setText(foundation::stringValue(book, "title"));
  _authorLabel->setText(foundation::stringValue(book, "author"));
  const std::string chapter = foundation::stringValue(book, "update_chapter_name");
  // A chapter named "第12话" gives "更新至 第12话"; the description is shown without the prefix.
  _chapterLabel->setText(chapter.empty() ? foundation::stringValue(book, "description") : "更新至 " + chapter);
  setNeedsLayout();
}

void MoreComicCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const ui::Rect bounds = contentView()->bounds();
  // Centred in the row: at a height of 120 the cover starts at 10.
  _coverView->setFrame({kMoreComicMargin, (bounds.height() - kCoverHeight) / 2, kCoverWidth, kCoverHeight});
  const double textX = kMoreComicMargin * 2 + kCoverWidth;
  // The text starts at 12 * 2 + 75 = 99, so a width of 320 leaves 209. Below 111 the result would
  // be negative and is held at 0.
  const double textWidth = std::max(0.0, bounds.width() - textX - kMoreComicMargin);
  const double top = _coverView->frame().y();
  _titleLabel->setFrame({textX, top + 4, textWidth, 20});
  _authorLabel->setFrame({textX, top + 32, textWidth, 16});
  // The two lines end 90 below the cover's top, so the text stays within its height of 100.
  _chapterLabel->setFrame({textX, top + 56, textWidth, 34});
}
