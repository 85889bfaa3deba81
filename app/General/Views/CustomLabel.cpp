/*
 * Shifts the text's rectangle vertically inside the bounds; drawing goes through the same
 * calculation as measuring, so the two agree.
 */
#include "app/General/Views/CustomLabel.h"

std::shared_ptr<CustomLabel> CustomLabel::create(const ui::Rect& frame) {
  return std::shared_ptr<CustomLabel>(new CustomLabel(frame));
}

void CustomLabel::setVerticalAlignment(std::int32_t alignment) {
  _verticalAlignment = alignment;
  setNeedsDisplay();
}

ui::Rect CustomLabel::textRectForBounds(const ui::Rect& bounds, int numberOfLines) const {
  ui::Rect rect = ui::Label::textRectForBounds(bounds, numberOfLines);
  // The base class gives the size, and only y changes here. With bounds at y 10, 100 high, and
  // text 20 high, y becomes 10, 50 or 90 for top, middle and bottom.
  switch (_verticalAlignment) {
    case 0:
      rect.origin.y = bounds.y();
      break;
    case 2:
      rect.origin.y = bounds.y() + bounds.height() - rect.height();
      break;
    default:
      rect.origin.y = bounds.y() + (bounds.height() - rect.height()) * 0.5;
      break;
  }
  return rect;
}

void CustomLabel::drawTextInRect(graphics::DrawingContext& context, const ui::Rect& rect) const {
  ui::Label::drawTextInRect(context, textRectForBounds(rect, numberOfLines()));
}
