/*
 * Shows one book as a cover with two text lines and reports taps with the book last set. The tile
 * keeps that dictionary, so setBook changes both what is shown and what a tap delivers. Heights
 * are computed from the width in two places, heightForWidth for the row and layoutSubviews for the
 * frames, and these must stay in agreement.
 */
#include "app/Home/HomeBookTileView.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Shared/BookLists/HomeCover.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kTitleHeight = 20;
constexpr double kDetailHeight = 16;
constexpr double kTextGap = 4;

}  // namespace

// A width of 90 gives a cover of 120, and 120 + 4 + 20 + 16 = 160.
double HomeBookTileView::heightForWidth(double width) {
  return width * 4 / 3 + kTextGap + kTitleHeight + kDetailHeight;
}

std::shared_ptr<HomeBookTileView> HomeBookTileView::create() {
  std::shared_ptr<HomeBookTileView> tile(new HomeBookTileView());
  tile->build();
  return tile;
}

void HomeBookTileView::build() {
  _coverView = HomeCover::makeCoverView();
  _titleLabel = ui::Label::create();
  _titleLabel->setFont(graphics::Font::systemFont(14));
  _titleLabel->setTextColor(UIColorUtilitys::changeColorToRGB("333333"));
  _detailLabel = ui::Label::create();
  _detailLabel->setFont(graphics::Font::systemFont(11));
  _detailLabel->setTextColor(UIColorUtilitys::changeColorToRGB("999999"));
  addSubview(_coverView);
  addSubview(_titleLabel);
  addSubview(_detailLabel);
  std::weak_ptr<ui::View> weakSelf = sharedView();
  addGestureRecognizer(ui::TapGestureRecognizer::create([weakSelf](ui::GestureRecognizer&) {
    auto self = std::static_pointer_cast<HomeBookTileView>(weakSelf.lock());
    if (!self || !self->onSelect) return;
    // Runs a copy, so the function stays alive even if the handler replaces onSelect; the locked
    // pointer likewise keeps the tile and its book alive during the call.
    auto select = self->onSelect;
    select(self->_book);
  }));
}

void HomeBookTileView::setBook(const foundation::Value& book, bool showsChapter) {
  _book = book;
  HomeCover::load(_coverView, foundation::stringValue(book, "thumb"));
  _titleLabel->setText(foundation::stringValue(book, "title"));
  const std::string chapter = foundation::stringValue(book, "update_chapter_name");
  // The author also stands in when the chapter is wanted but its name is empty, so recent updates
  // without one still show a second line.
  _detailLabel->setText(showsChapter && !chapter.empty() ? "更新至 " + chapter
                                                         : foundation::stringValue(book, "author"));
  setAccessibilityIdentifier("book_" + foundation::stringValue(book, "bookid"));
}

void HomeBookTileView::layoutSubviews() {
  const ui::Rect bounds = this->bounds();
  // Uses the same ratio and constants as heightForWidth; changing one alone would leave a gap or
  // push the detail line out of the tile.
  const double coverHeight = bounds.width() * 4 / 3;
  _coverView->setFrame({0, 0, bounds.width(), coverHeight});
  _titleLabel->setFrame({0, coverHeight + kTextGap, bounds.width(), kTitleHeight});
  _detailLabel->setFrame({0, coverHeight + kTextGap + kTitleHeight, bounds.width(), kDetailHeight});
}
