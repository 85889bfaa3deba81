/*
 * Draws a wheel of fading spokes and ties its visibility to the animating flag. The style picks
 * both the side length and the default colour. Starting and stopping change only that flag and the
 * hidden state; draw() does not read the flag.
 */
#include "platform/ui/ActivityIndicator.h"

#include <cmath>
#include <numbers>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/DrawingContext.h"

namespace ui {

namespace {

double sideOf(ActivityIndicator::Style style) { return style == ActivityIndicator::Style::whiteLarge ? 37 : 20; }

}  // namespace

std::shared_ptr<ActivityIndicator> ActivityIndicator::create(Style style) {
  return std::shared_ptr<ActivityIndicator>(new ActivityIndicator(style));
}

ActivityIndicator::ActivityIndicator(Style style)
    : View(Rect(0, 0, sideOf(style), sideOf(style))), _style(style), _color(defaultColor(style)) {
  setOpaque(false);
  setUserInteractionEnabled(false);
  // It starts stopped with hidesWhenStopped on, so it has to start hidden.
  setHidden(true);
}

graphics::Color ActivityIndicator::defaultColor(Style style) {
  return style == Style::gray ? graphics::Color::white(0.5) : graphics::Color::whiteColor();
}

void ActivityIndicator::setStyle(Style style) {
  _style = style;
  // Replaces any colour given to setColor, so a custom colour must be set after the style.
  _color = defaultColor(style);
  invalidateIntrinsicContentSize();
  setNeedsDisplay();
}

void ActivityIndicator::setColor(const graphics::Color& color) {
  _color = color;
  setNeedsDisplay();
}

void ActivityIndicator::setHidesWhenStopped(bool hides) {
  _hidesWhenStopped = hides;
  // While animating, the new choice waits for stopAnimating; when stopped, false shows the wheel
  // at once.
  if (!_animating) setHidden(hides);
}

void ActivityIndicator::startAnimating() {
  _animating = true;
  setHidden(false);
}

void ActivityIndicator::stopAnimating() {
  _animating = false;
  if (_hidesWhenStopped) setHidden(true);
}

Size ActivityIndicator::sizeThatFits(Size /*size*/) const { return {sideOf(_style), sideOf(_style)}; }

void ActivityIndicator::draw(graphics::DrawingContext& context, const Rect& rect) const {
  // Twelve spokes fading round the wheel.
  double radius = std::min(rect.width(), rect.height()) / 2;
  Point center = rect.center();
  for (int i = 0; i < 12; ++i) {
    double angle = i * std::numbers::pi / 6;
    graphics::BezierPath spoke;
    spoke.moveTo({center.x + std::cos(angle) * radius * 0.45, center.y + std::sin(angle) * radius * 0.45});
    spoke.lineTo({center.x + std::cos(angle) * radius * 0.9, center.y + std::sin(angle) * radius * 0.9});
    // The round cap adds half this width: with radius 10 the spoke ends at 9, and the cap at 9.9,
    // still inside the bounds.
    spoke.setLineWidth(radius * 0.18);
    spoke.setLineCap(graphics::BezierPath::LineCap::round);
    // Opacity climbs from 0.3125 of the colour's alpha at the first spoke to the full value at the
    // twelfth.
    context.strokePath(spoke, _color.withAlpha(_color.alpha * (0.25 + 0.75 * (i + 1) / 12.0)));
  }
}

}  // namespace ui
