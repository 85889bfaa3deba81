/*
 * Computes the rectangle a piece of content takes inside given bounds: stretched over them, scaled
 * with its proportions kept, or at its own size against an edge, a corner or the centre.
 */
#include "platform/ui/ContentMode.h"

#include <algorithm>

namespace ui {

foundation::Rect contentRect(ContentMode mode, foundation::Size content, const foundation::Rect& bounds) {
  double width = content.width;
  double height = content.height;
  // Empty content also gets the full bounds, which keeps the divisions below away from zero.
  if (mode == ContentMode::scaleToFill || mode == ContentMode::redraw || width <= 0 || height <= 0) {
    return bounds;
  }
  if (mode == ContentMode::scaleAspectFit || mode == ContentMode::scaleAspectFill) {
    double sx = bounds.width() / width;
    double sy = bounds.height() / height;
    // For 200 by 100 content in 100 by 100 bounds the ratios are 0.5 and 1. Fit takes 0.5, giving
    // 100 by 50 at y 25; fill takes 1, giving x -50.
    double s = mode == ContentMode::scaleAspectFit ? std::min(sx, sy) : std::max(sx, sy);
    width *= s;
    height *= s;
    return {bounds.x() + (bounds.width() - width) / 2, bounds.y() + (bounds.height() - height) / 2, width, height};
  }
  // Starts centred; each case overrides only the axis it names, so top stays centred horizontally.
  double x = bounds.x() + (bounds.width() - width) / 2;
  double y = bounds.y() + (bounds.height() - height) / 2;
  switch (mode) {
    case ContentMode::top:
      y = bounds.y();
      break;
    case ContentMode::bottom:
      y = bounds.maxY() - height;
      break;
    case ContentMode::left:
      x = bounds.x();
      break;
    case ContentMode::right:
      x = bounds.maxX() - width;
      break;
    case ContentMode::topLeft:
      x = bounds.x();
      y = bounds.y();
      break;
    case ContentMode::topRight:
      x = bounds.maxX() - width;
      y = bounds.y();
      break;
    case ContentMode::bottomLeft:
      x = bounds.x();
      y = bounds.maxY() - height;
      break;
    case ContentMode::bottomRight:
      x = bounds.maxX() - width;
      y = bounds.maxY() - height;
      break;
    default:
      break;
  }
  return {x, y, width, height};
}

}  // namespace ui
