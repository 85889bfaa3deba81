/*
 * Lays out one fixed-height search row once, when it is created, and later only swaps its icon.
 * create builds the row in two steps, constructor then createUI; the owner sets the word through
 * contentLabel and the icon through setCellType.
 */
#include "app/ComicSquare/Search/SearchCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<SearchCell> SearchCell::create(ui::TableViewCellStyle style, std::string reuseIdentifier) {
  std::shared_ptr<SearchCell> cell(new SearchCell(style, std::move(reuseIdentifier)));
  cell->createUI();
  return cell;
}

SearchCell::SearchCell(ui::TableViewCellStyle style, std::string reuseIdentifier)
    : ui::TableViewCell(style, std::move(reuseIdentifier)) {}

void SearchCell::createUI() {
  const double width = ui::Screen::mainScreen().bounds().width();
  setFrame({frame().x(), frame().y(), width, kRowHeight});
  // Centred by halving the spare height: (44 - 18) / 2 puts the icon at y 13. It ends at x 28, so
  // the label below starts at 33.
  auto icon = ui::ImageView::create(ui::Rect{10, (kRowHeight - 18) / 2, 18, 18});
  icon->setImage(graphics::Image::named("icon_square_search_a"));
  contentView()->addSubview(icon);
  _iconImageView = icon;
  auto label = ui::Label::create(ui::Rect{icon->frame().maxX() + 5, (kRowHeight - 26) / 2, 200, 26});
  label->setFont(graphics::Font::systemFont(13));
  label->setTextColor(UIColorUtilitys::changeColorToRGB("5c5c5c"));
  label->setTextAlignment(graphics::TextAlignment::left);
  contentView()->addSubview(label);
  _contentLabel = label;
  // A hairline on the bottom edge, from y 43.5 to 44, inset 10 points on both sides.
  auto line = ui::View::create(ui::Rect{10, kRowHeight - 0.5, width - 20, 0.5});
  line->setBackgroundColor(UIColorUtilitys::changeColorToRGB("d2d2d2"));
  contentView()->addSubview(line);
}

void SearchCell::setCellType(bool type) {
  if (auto icon = iconImageView()) {
    icon->setImage(graphics::Image::named(type ? "icon_square_search_b" : "icon_square_search_a"));
  }
}
