/*
 * Turns a drag on the thumb into a value and draws the track and thumb for that value.
 * thumbRectForBounds maps a value to a thumb position and valueAt maps a position back.
 * beginTracking notes where the thumb was grabbed, continueTracking sets the value through
 * setValue, and endTracking sends the delayed event when the slider is not continuous. Thumb size,
 * and with it the travel, depends on the image for the current control state.
 */
#include "platform/ui/Slider.h"

#include <algorithm>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/Touch.h"

namespace ui {

std::shared_ptr<Slider> Slider::create(const Rect& frame) { return std::shared_ptr<Slider>(new Slider(frame)); }

// draw leaves the area around the track and thumb unpainted, so what lies behind must show
// through.
Slider::Slider(const Rect& frame) : Control(frame) { setOpaque(false); }

void Slider::setValue(double value, bool /*animated*/) {
  // The upper bound is never below the lower one, as std::clamp requires.
  value = std::clamp(value, _minimumValue, std::max(_minimumValue, _maximumValue));
  if (value == _value) return;
  _value = value;
  setNeedsDisplay();
}

void Slider::setMinimumValue(double value) {
  _minimumValue = value;
  // Pushes the other end along so the range never turns over: a minimum of 5 on a 0 to 1 slider
  // makes it 5 to 5, and the value follows to 5.
  if (_maximumValue < value) _maximumValue = value;
  setValue(_value);
}

void Slider::setMaximumValue(double value) {
  _maximumValue = value;
  if (_minimumValue > value) _minimumValue = value;
  setValue(_value);
}

void Slider::setMinimumTrackTintColor(const graphics::Color& color) {
  _minimumTrackTint = color;
  setNeedsDisplay();
}

void Slider::setMaximumTrackTintColor(const graphics::Color& color) {
  _maximumTrackTint = color;
  setNeedsDisplay();
}

void Slider::setThumbTintColor(const graphics::Color& color) {
  _thumbTint = color;
  setNeedsDisplay();
}

void Slider::setThumbImage(ImagePtr image, ControlState state) {
  if (image) {
    _thumbImages[static_cast<unsigned>(state)] = std::move(image);
  } else {
    // Removing the entry, rather than storing null, lets thumbImage fall back to the normal
    // state's image.
    _thumbImages.erase(static_cast<unsigned>(state));
  }
  setNeedsDisplay();
}

Slider::ImagePtr Slider::thumbImage(ControlState state) const {
  auto found = _thumbImages.find(static_cast<unsigned>(state));
  if (found == _thumbImages.end()) found = _thumbImages.find(static_cast<unsigned>(ControlState::normal));
  return found == _thumbImages.end() ? nullptr : found->second;
}

Size Slider::thumbSize() const {
  ImagePtr image = currentThumbImage();
  return image ? image->size() : Size{kThumbSize, kThumbSize};
}

Rect Slider::trackRectForBounds(const Rect& bounds) const {
  return Rect(bounds.x(), bounds.midY() - kTrackHeight / 2, bounds.width(), kTrackHeight);
}

// The thumb's left edge moves over the track's width less the thumb's. With a track of 118, a
// 31-point thumb and a range of 0 to 1, the travel is 87 and value 0.5 puts the edge at 43.5. An
// empty range places it at the left end instead of dividing by zero.
Rect Slider::thumbRectForBounds(const Rect& bounds, const Rect& trackRect, double value) const {
  Size thumb = thumbSize();
  double range = _maximumValue - _minimumValue;
  double fraction = range > 0 ? (value - _minimumValue) / range : 0;
  double travel = std::max(0.0, trackRect.width() - thumb.width);
  return Rect(trackRect.x() + travel * fraction, bounds.midY() - thumb.height / 2, thumb.width, thumb.height);
}

// The inverse of thumbRectForBounds, taking the thumb's left edge: 43.5 of 87 gives 0.5 again.
// Change both together, or the thumb will not follow the finger. Positions past either end give
// the minimum or maximum, and no travel gives the minimum.
double Slider::valueAt(double thumbX) const {
  Rect track = trackRectForBounds(bounds());
  double travel = std::max(0.0, track.width() - thumbSize().width);
  double fraction = travel > 0 ? (thumbX - track.x()) / travel : 0;
  return _minimumValue + std::clamp(fraction, 0.0, 1.0) * (_maximumValue - _minimumValue);
}

Size Slider::sizeThatFits(Size size) const { return {size.width > 0 ? size.width : 118, kThumbSize}; }

bool Slider::beginTracking(const Touch& touch, const Event* /*event*/) {
  Rect thumb = thumbRectForBounds(bounds(), trackRectForBounds(bounds()), _value);
  Point point = touch.locationInView(this);
  // The negative inset enlarges the thumb's rectangle on all sides; a touch outside it is refused.
  if (!thumb.insetBy(-kThumbSlop, -kThumbSlop).contains(point)) return false;
  // Keeps the thumb from jumping under the finger. Grabbed at 50 with its edge at 43.5, the offset
  // is 6.5, so a move to 60 puts the edge at 53.5.
  _grabOffset = point.x - thumb.x();
  _changedWhileTracking = false;
  return true;
}

bool Slider::continueTracking(const Touch& touch, const Event* /*event*/) {
  double x = touch.locationInView(this).x - _grabOffset;
  double old = _value;
  setValue(valueAt(x));
  // Compared after clamping, so dragging on beyond an end sends no further events.
  if (_value != old) {
    _changedWhileTracking = true;
    if (_continuous) sendActions(ControlEvents::valueChanged);
  }
  return true;
}

void Slider::endTracking(const Touch* touch, const Event* event) {
  Control::endTracking(touch, event);
  // The flag records any change during the drag, so one that returns to its starting value still
  // sends the event.
  if (!_continuous && _changedWhileTracking) sendActions(ControlEvents::valueChanged);
  _changedWhileTracking = false;
}

bool Slider::gestureOverlapsOwnAction(const GestureRecognizer& recognizer) const {
  // Pans and swipes move the finger just as a thumb drag does, so they count as overlapping
  // besides those Control names.
  return Control::gestureOverlapsOwnAction(recognizer) || dynamic_cast<const PanGestureRecognizer*>(&recognizer) ||
         dynamic_cast<const SwipeGestureRecognizer*>(&recognizer);
}

// The thumb may stand out of a low slider.
std::optional<double> Slider::drawingReach() const {
  // In a slider 20 points high, a 31-point thumb stands out 5.5 points above and below.
  const Rect track = trackRectForBounds(bounds());
  return overflowOf(track.unionWith(thumbRectForBounds(bounds(), track, _value)));
}

void Slider::draw(graphics::DrawingContext& context, const Rect& rect) const {
  // The layout is computed from rect, so rect has to be the full bounds for the drawn thumb to
  // match the one beginTracking tests.
  Rect track = trackRectForBounds(rect);
  Rect thumb = thumbRectForBounds(rect, track, _value);
  // Both track parts meet at the thumb's center, where the thumb, drawn last, covers the joint.
  Rect filled(track.x(), track.y(), thumb.midX() - track.x(), track.height());
  Rect rest(thumb.midX(), track.y(), track.maxX() - thumb.midX(), track.height());
  if (_minimumTrackImage) {
    context.drawImage(*_minimumTrackImage, filled);
  } else {
    context.fillPath(graphics::BezierPath::roundedRect(filled, track.height() / 2), _minimumTrackTint);
  }
  if (_maximumTrackImage) {
    context.drawImage(*_maximumTrackImage, rest);
  } else {
    context.fillPath(graphics::BezierPath::roundedRect(rest, track.height() / 2), _maximumTrackTint);
  }
  if (ImagePtr image = currentThumbImage()) {
    context.drawImage(*image, thumb);
  } else {
    context.fillPath(graphics::BezierPath::oval(thumb.insetBy(2, 2)), _thumbTint);
    auto outline = graphics::BezierPath::oval(thumb.insetBy(2, 2));
    outline.setLineWidth(0.5);
    context.strokePath(outline, graphics::Color::white(0.75));
  }
}

}  // namespace ui
