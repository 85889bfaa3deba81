/*
 * Draws a flat progress bar: a track over the whole rect, then a second layer over its left share.
 * The setters here store a value and ask for a redraw, and draw() reads the stored values back.
 */
#include "platform/ui/ProgressView.h"

#include <algorithm>

#include "platform/graphics/DrawingContext.h"

namespace ui {

std::shared_ptr<ProgressView> ProgressView::create(Style style) {
  return std::shared_ptr<ProgressView>(new ProgressView(Rect(0, 0, 150, kHeight), style));
}

std::shared_ptr<ProgressView> ProgressView::create(const Rect& frame) {
  return std::shared_ptr<ProgressView>(new ProgressView(frame, Style::normal));
}

ProgressView::ProgressView(const Rect& frame, Style style) : View(frame), _style(style) { setOpaque(false); }

void ProgressView::setProgress(double progress, bool /*animated*/) {
  _progress = std::clamp(progress, 0.0, 1.0);
  setNeedsDisplay();
}

void ProgressView::setProgressTintColor(const graphics::Color& color) {
  _progressTint = color;
  setNeedsDisplay();
}

void ProgressView::setTrackTintColor(const graphics::Color& color) {
  _trackTint = color;
  setNeedsDisplay();
}

Size ProgressView::sizeThatFits(Size size) const { return {size.width > 0 ? size.width : 150, kHeight}; }

// The track goes first so that the filled part lies over it. At progress 0.4 a rect 150 wide gets
// a filled part 60 wide. An image replaces its layer's tint, and the bar style without a track
// image paints no track.
void ProgressView::draw(graphics::DrawingContext& context, const Rect& rect) const {
  Rect filled(rect.x(), rect.y(), rect.width() * _progress, rect.height());
  if (_trackImage) {
    context.drawImage(*_trackImage, rect);
  } else if (_style == Style::normal) {
    context.fillRect(rect, _trackTint);
  }
  if (_progressImage) {
    context.drawImage(*_progressImage, filled);
  } else {
    context.fillRect(filled, _progressTint);
  }
}

}  // namespace ui
