/*
 * Builds one cell of the picture strip. The create call constructs the cell and then adds the
 * picture and the delete button once, layoutSubviews places both, and a tap on the button is
 * passed on to the callback set at that moment.
 */
#include "app/Shared/CommentKit/PhotoCell.h"

#include "app/Shared/CommentKit/AddCommentImageLayout.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"

std::shared_ptr<PhotoCell> PhotoCell::create(const ui::Rect& frame) {
  std::shared_ptr<PhotoCell> cell(new PhotoCell(frame));
  cell->build();
  return cell;
}

PhotoCell::PhotoCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {}

void PhotoCell::build() {
  _imageView = ui::ImageView::create();
  _imageView->setBackgroundColor(graphics::Color::clear());
  _imageView->setContentMode(ui::ContentMode::scaleAspectFill);
  _imageView->setClipsToBounds(true);
  _imageView->setUserInteractionEnabled(true);
  contentView()->addSubview(_imageView);
  _deleteButton = ui::Button::create(ui::ButtonType::custom);
  _deleteButton->setBackgroundImage(graphics::Image::named("deletePic"));
  _deleteButton->onClick = [this](ui::Control&) {
    if (deletePicButtonBlock) deletePicButtonBlock(*_deleteButton);
  };
  contentView()->addSubview(_deleteButton);
}

void PhotoCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  const ui::Rect content = contentView()->bounds();
  _imageView->setFrame(content);
  const double side = AddCommentImageLayout::current().deleteSide;
  // The button sits 3 in from the top and right edges: with content 80 wide and a side of 20, x is
  // 57.
  _deleteButton->setFrame({content.width() - side - 3, 3, side, side});
}

void PhotoCell::prepareForReuse() {
  ui::CollectionViewCell::prepareForReuse();
  // The callback was set for the picture shown before, so it is dropped here; until a new one is
  // set, a tap on the button does nothing.
  deletePicButtonBlock = nullptr;
}
