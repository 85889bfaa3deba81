/*
 * Fills the cell with a cropped picture and lays a 20 x 20 delete button over its corner; the
 * picture and the button's action are not set here.
 */
#include "app/Circle/PhotoPost/DragCollectionCell.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

std::shared_ptr<DragCollectionCell> DragCollectionCell::create(const ui::Rect& frame) {
  auto cell = std::shared_ptr<DragCollectionCell>(new DragCollectionCell(frame));
  cell->build();
  return cell;
}

void DragCollectionCell::build() {
  _imageView = ui::ImageView::create(bounds());
  // Image views ignore touches by default, which would also keep taps from the button inside this
  // one.
  _imageView->setUserInteractionEnabled(true);
  _imageView->setContentMode(ui::ContentMode::scaleAspectFill);
  _imageView->setClipsToBounds(true);
  addSubview(_imageView);
  // In an 80-point cell the button spans 56 to 76, leaving 4 points at the right.
  _delBtn = ui::Button::create(ui::Rect{bounds().width() - 24, 4, 20, 20});
  auto picture = graphics::Image::named("icon_find_phone_del");
  _delBtn->setImage(picture ? picture : graphics::Image::solidColor(graphics::Color::rgba(0, 0, 0, 0.5), {20, 20}));
  _imageView->addSubview(_delBtn);
}
