/*
 * Makes a collection cell around one image view and refits that view whenever the cell is laid
 * out. The content view owns the picture; the cell holds it weakly.
 */
#include "app/nvDetail/IllustrationsCell.h"

#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"

std::shared_ptr<IllustrationsCell> IllustrationsCell::create(const ui::Rect& frame) {
  auto cell = std::shared_ptr<IllustrationsCell>(new IllustrationsCell(frame));
  auto picture = ui::ImageView::create(cell->contentView()->bounds());
  picture->setContentMode(ui::ContentMode::scaleAspectFit);
  picture->setAccessibilityIdentifier("illustrationIV");
  cell->contentView()->addSubview(picture);
  cell->_illustrationIV = picture;
  return cell;
}

IllustrationsCell::IllustrationsCell(const ui::Rect& frame) : ui::CollectionViewCell(frame) {}

void IllustrationsCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  // The size given in create is out of date once the cell is resized.
  if (auto picture = _illustrationIV.lock()) picture->setFrame(contentView()->bounds());
}
