/*
 * Lays out a fixed set of three tiles that are created once and refilled by setBooks, so a reused
 * cell builds no new views. Tile width, row height and frames all come from tileWidth, which keeps
 * the table's row height in step with the layout.
 */
#include "app/Home/HomeBookRowCell.h"

#include <algorithm>

#include "app/Home/HomeBookTileView.h"

namespace {

constexpr double kSpacing = 10;
constexpr double kBottomGap = 12;

}  // namespace

std::shared_ptr<HomeBookRowCell> HomeBookRowCell::create(ui::TableViewCellStyle style, std::string reuseIdentifier) {
  std::shared_ptr<HomeBookRowCell> cell(new HomeBookRowCell(style, std::move(reuseIdentifier)));
  cell->build();
  return cell;
}

HomeBookRowCell::HomeBookRowCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

// A width of 344 gives (344 - 24 - 20) / 3 = 100. Widths below 44 would turn negative and are held
// at 0.
double HomeBookRowCell::tileWidth(double width) {
  return std::max(0.0, (width - 2 * kMargin - (kTilesPerRow - 1) * kSpacing) / kTilesPerRow);
}

double HomeBookRowCell::rowHeight(double width) {
  return HomeBookTileView::heightForWidth(tileWidth(width)) + kBottomGap;
}

void HomeBookRowCell::build() {
  setSelectionStyle(ui::TableViewCellSelectionStyle::none);
  std::weak_ptr<ui::View> weakSelf = sharedView();
  for (auto& tile : _tiles) {
    tile = HomeBookTileView::create();
    // onSelectBook is looked up at the tap, so it can be set or replaced after the cell is made.
    tile->onSelect = [weakSelf](const foundation::Value& book) {
      auto self = std::static_pointer_cast<HomeBookRowCell>(weakSelf.lock());
      if (self && self->onSelectBook) self->onSelectBook(book);
    };
    contentView()->addSubview(tile);
  }
}

void HomeBookRowCell::setBooks(const std::vector<foundation::Value>& books, bool showsChapter) {
  for (std::size_t i = 0; i < _tiles.size(); ++i) {
    const bool shown = i < books.size();
    // Set both ways, since a tile hidden for a short row must return when the cell is reused. Two
    // books hide the third tile; books past the third are ignored.
    _tiles[i]->setHidden(!shown);
    if (shown) _tiles[i]->setBook(books[i], showsChapter);
  }
}

void HomeBookRowCell::layoutSubviews() {
  ui::TableViewCell::layoutSubviews();
  const ui::Rect bounds = contentView()->bounds();
  const double width = tileWidth(bounds.width());
  const double height = HomeBookTileView::heightForWidth(width);
  for (std::size_t i = 0; i < _tiles.size(); ++i) {
    _tiles[i]->setFrame({kMargin + static_cast<double>(i) * (width + kSpacing), 0, width, height});
  }
}
