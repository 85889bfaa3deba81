/*
 * Reads a tag button's visible text and keeps its delete badge in step with the delete-mode flag,
 * which has to be set before the badge call.
 */
#include "app/NVWorksDetail/View/MarkButton.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"

std::shared_ptr<MarkButton> MarkButton::create() { return std::shared_ptr<MarkButton>(new MarkButton()); }

std::string MarkButton::titleText() const {
  // The coloured title wins over the plain one; with neither set the result is an empty string.
  if (const auto coloured = attributedTitle()) return coloured->string();
  return title().value_or("");
}

void MarkButton::createDeleteView() {
  if (_buttonSelect) {
    _deleteImageView = ui::ImageView::create({-8, -8, 17, 17});
    _deleteImageView->setImage(graphics::Image::named("delete_07"));
    _deleteImageView->setUserInteractionEnabled(false);
    addSubview(_deleteImageView);
  } else if (_deleteImageView) {
    _deleteImageView->removeFromSuperview();
  }
}
