/*
 * Builds a grid cell around one image view, sizes that view at layout time and swaps its picture
 * when a model is set. Cells have to come from create(), because the constructor leaves the image
 * view null and the other methods use it without a check.
 */
#include "app/ImageEditor/Controller/View/TemplateCell.h"

#include "app/ImageEditor/Model/TemplateModel.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ContentMode.h"
#include "platform/ui/ImageView.h"

std::shared_ptr<TemplateCell> TemplateCell::create(const foundation::Rect& frame) {
  auto cell = std::shared_ptr<TemplateCell>(new TemplateCell(frame));
  cell->_thumbImageView = ui::ImageView::create(foundation::Rect{});
  cell->_thumbImageView->setContentMode(ui::ContentMode::scaleToFill);
  cell->contentView()->addSubview(cell->_thumbImageView);
  return cell;
}

void TemplateCell::layoutSubviews() {
  ui::CollectionViewCell::layoutSubviews();
  // A new cell is filled before the grid gives it its size.
  const double width = bounds().width();
  // The height comes from the width alone: a cell 332 wide gives 332 / 166 * 255 = 510.
  _thumbImageView->setFrame({0, 0, width, width / 166 * 255});
}

void TemplateCell::setTemplateModel(std::shared_ptr<TemplateModel> model) {
  _templateModel = std::move(model);
  setNeedsLayout();
  // A null model or an empty name clears the picture, so a reused cell doesn't keep its previous
  // one.
  _thumbImageView->setImage(_templateModel && !_templateModel->PreviewImageName.empty()
                                ? graphics::Image::named(_templateModel->PreviewImageName)
                                : nullptr);
}
