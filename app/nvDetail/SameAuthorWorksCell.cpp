#include "app/nvDetail/SameAuthorWorksCell.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Font.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

std::shared_ptr<SameAuthorWorksCell> SameAuthorWorksCell::create(const ui::Rect& frame) {
  auto cell = std::shared_ptr<SameAuthorWorksCell>(new SameAuthorWorksCell(frame));
  cell->build();
  return cell;
}

SameAuthorWorksCell::SameAuthorWorksCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {}

void SameAuthorWorksCell::build() {
  const double width = (ui::Screen::mainScreen().bounds().size.width - 27) / 2;
  auto picture = ui::ImageView::create(ui::Rect{0, 0, width, width * 203 / 333});
  picture->setClipsToBounds(true);
  picture->setBackgroundColor(graphics::Color::whiteColor());
  contentView()->addSubview(picture);
  _bigIV = picture;
  auto name = ui::Label::create({5, picture->frame().maxY() + 5, width - 10, 20});
  name->setTextColor(UIColorUtilitys::changeColorToRGB("8c8c8c"));
  name->setFont(graphics::Font::systemFont(13));
  contentView()->addSubview(name);
  _novelNameLabel = name;
}
