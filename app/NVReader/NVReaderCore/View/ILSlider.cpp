/*
 * Turns a touch into a ratio along the track, the ratio into a value, and the value into
 * callbacks. The ratio alone decides what is drawn, while the value is what the blocks receive.
 * Tracking calls go through follow for each position and through finish at the end or on cancel.
 * drawingReach and draw work out the same geometry separately, so a change to one must be made in
 * the other.
 */
#include "app/NVReader/NVReaderCore/View/ILSlider.h"

#include <algorithm>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/ui/Touch.h"

std::shared_ptr<ILSlider> ILSlider::initWithFrame(const ui::Rect& frame, int direction) {
  return std::shared_ptr<ILSlider>(new ILSlider(frame, direction));
}

ILSlider::ILSlider(const ui::Rect& frame, int direction) : ui::Control(frame), _direction(direction) {
  setBackgroundColor(graphics::Color::clear());
}

void ILSlider::setValue(double value) {
  if (value == _value) return;
  // Past an end the value is clamped and the change block stays quiet. With a range of 0 to 1, a
  // jump from 0.9 to 1.2 stores 1 without a change call; the end block then reports the 1.
  if (value < minValue) {
    _value = minValue;
    return;
  }
  if (value > maxValue) {
    _value = maxValue;
    return;
  }
  _value = value;
  if (_stateChanged) _stateChanged(value);
}

void ILSlider::setRatioNum(double ratio) {
  // Set minValue and maxValue before the ratio: with 0 to 20, a ratio of 0.25 gives 5. Changing
  // the range later does not recompute the value, and repeating the same ratio returns here.
  if (ratio == _ratioNum) return;
  _ratioNum = ratio;
  // The knob is drawn at the ratio, even where the value is held at an end.
  setNeedsDisplay();
  setValue(minValue + (maxValue - minValue) * ratio);
}

void ILSlider::setLineColor(const graphics::Color& color) { changeDrawn(_lineColor, color); }

void ILSlider::setSlidedLineColor(const graphics::Color& color) { changeDrawn(_slidedLineColor, color); }

void ILSlider::setCircleColor(const graphics::Color& color) { changeDrawn(_circleColor, color); }

void ILSlider::setLineWidth(double width) { changeDrawn(_lineWidth, width); }

void ILSlider::setCircleRadius(double radius) { changeDrawn(_circleRadius, radius); }

void ILSlider::follow(const ui::Touch& touch) {
  const ui::Point point = touch.locationInView(this);
  const ui::Size size = bounds().size;
  const double length = _direction == 0 ? size.width : size.height;
  const double along = _direction == 0 ? point.x : point.y;
  // Set before the ratio, so a change block that asks isSliding already sees true. The ratio is
  // not clamped: on a track 200 long, 50 gives 0.25 and -10 gives -0.05. A track without length is
  // skipped to avoid dividing by zero.
  _isSliding = true;
  if (length > 0) setRatioNum(along / length);
}

void ILSlider::finish() {
  // Cleared first, so the end block sees the slider at rest.
  _isSliding = false;
  if (_stateEnd) _stateEnd(_value);
}

bool ILSlider::beginTracking(const ui::Touch& touch, const ui::Event* /*event*/) {
  follow(touch);
  return true;
}

bool ILSlider::continueTracking(const ui::Touch& touch, const ui::Event* /*event*/) {
  follow(touch);
  return true;
}

void ILSlider::endTracking(const ui::Touch* touch, const ui::Event* /*event*/) {
  // The touch may be null; when present, its last position is applied before the end block reports
  // the value.
  if (touch) follow(*touch);
  finish();
}

void ILSlider::cancelTracking(const ui::Event* /*event*/) { finish(); }

std::optional<double> ILSlider::drawingReach() const {
  const ui::Size size = bounds().size;
  const double r = _circleRadius;
  const bool horizontal = _direction == 0;
  const double length = horizontal ? size.width : size.height;
  const double across = horizontal ? (size.height - _lineWidth) / 2 : (size.width - _lineWidth) / 2;
  // Both forms end at length - r for a ratio of 1 but differ in between: with length 200 and
  // radius 10, a ratio of 0.5 gives 95 horizontally and 90 vertically. The lower bound r keeps the
  // filled part from running backwards.
  const double end = horizontal ? std::max(r, _ratioNum * (length - r)) : std::max(r, _ratioNum * length - r);
  const double knob = std::max(r + 1, end - 1);
  // The lines, then the knob's ring with its shadow (offset and blur).
  const double knobReach = r + 0.5 + 4;
  const double from = std::min({r, end, knob - knobReach});
  const double to = std::max({length - r, end, knob + knobReach});
  const double low = std::min(across - _lineWidth / 2, across - knobReach);
  const double high = std::max(across + _lineWidth / 2, across + knobReach);
  // For a horizontal 200 by 22 control with the default sizes and a ratio of 1, the knob centre is
  // 189 and its reach 14.5, so the drawing spans 10 to 203.5 along and -4 to 25 across.
  const ui::Rect drawn =
      horizontal ? ui::Rect(from, low, to - from, high - low) : ui::Rect(low, from, high - low, to - from);
  return overflowOf(drawn);
}

void ILSlider::draw(graphics::DrawingContext& context, const ui::Rect& /*rect*/) const {
  const ui::Size size = bounds().size;
  const double r = _circleRadius;
  const double lineWidth = _lineWidth;
  const bool horizontal = _direction == 0;
  const double length = horizontal ? size.width : size.height;
  const double across = horizontal ? (size.height - lineWidth) / 2 : (size.width - lineWidth) / 2;
  auto at = [&](double along) { return horizontal ? ui::Point{along, across} : ui::Point{across, along}; };
  auto line = [&](double from, double to, const graphics::Color& color) {
    graphics::BezierPath path;
    path.moveTo(at(from));
    path.lineTo(at(to));
    path.setLineWidth(lineWidth);
    context.strokePath(path, color);
  };
  const double end = horizontal ? std::max(r, _ratioNum * (length - r)) : std::max(r, _ratioNum * length - r);
  line(r, length - r, _lineColor);
  line(r, end, _slidedLineColor);

  // The knob sits 1 short of the filled end and never before r + 1, so at a ratio of 0 with radius
  // 10 its centre is at 11.
  const ui::Point centre = at(std::max(r + 1, end - 1));
  // Save and restore confine the shadow to the ring; the inner disc is filled without one.
  context.save();
  context.setShadow({1, 1}, 1, graphics::Color::rgba(0, 0, 0, 1.0 / 3));
  graphics::BezierPath ring = graphics::BezierPath::circle(centre, r);
  ring.setLineWidth(1);
  context.strokePath(ring, _circleColor);
  context.restore();
  context.fillPath(graphics::BezierPath::circle(centre, r / 2), _circleColor);
}
