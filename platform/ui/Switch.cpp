/*
 * Keeps an on/off value and draws it as a track with a round thumb. Control follows the touch;
 * endTracking() flips the value and tells the targets, while each setter only stores its value and
 * asks for a redraw.
 */
#include "platform/ui/Switch.h"

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/Touch.h"

namespace ui {

std::shared_ptr<Switch> Switch::create(const Rect& frame) { return std::shared_ptr<Switch>(new Switch(frame)); }

// Takes only the origin of the frame; the size is fixed.
Switch::Switch(const Rect& frame) : Control(Rect(frame.origin, kSize)) { setOpaque(false); }

void Switch::setOn(bool on, bool /*animated*/) {
  if (on == _on) return;
  _on = on;
  setNeedsDisplay();
}

void Switch::setOnTintColor(const graphics::Color& color) {
  _onTintColor = color;
  setNeedsDisplay();
}

void Switch::setThumbTintColor(const graphics::Color& color) {
  _thumbTintColor = color;
  setNeedsDisplay();
}

Size Switch::sizeThatFits(Size /*size*/) const { return kSize; }

void Switch::endTracking(const Touch* touch, const Event* event) {
  Control::endTracking(touch, event);
  // A touch that was lost or lifted outside leaves the value as it was.
  if (!touch || !isInsideForTracking(touch->locationInView(this))) return;
  setOn(!_on, true);
  // Sent after the change, so targets read the new value from isOn().
  sendActions(ControlEvents::valueChanged);
}

bool Switch::gestureOverlapsOwnAction(const GestureRecognizer& recognizer) const {
  return Control::gestureOverlapsOwnAction(recognizer) || dynamic_cast<const PanGestureRecognizer*>(&recognizer);
}

// The track keeps its own size, whatever the bounds.
std::optional<double> Switch::drawingReach() const { return overflowOf(Rect(bounds().origin, kSize)); }

void Switch::draw(graphics::DrawingContext& context, const Rect& rect) const {
  Rect track(rect.x(), rect.y(), kSize.width, kSize.height);
  double radius = track.height() / 2;
  graphics::Color trackColor = _on ? _onTintColor : graphics::Color::white(0.9);
  context.fillPath(graphics::BezierPath::roundedRect(track, radius), trackColor);
  if (!_on) {
    // The line is centred on its path, so an inset of half its width keeps it within the track.
    auto border = graphics::BezierPath::roundedRect(track.insetBy(0.75, 0.75), radius - 0.75);
    border.setLineWidth(1.5);
    context.strokePath(border, tintColor().withAlpha(0.25));
  }
  double thumb = track.height() - 4;
  // The thumb is 31 - 4 = 27 wide and sits at 2 when off and at 51 - 2 - 27 = 22 when on, from the
  // track's left edge.
  double x = _on ? track.maxX() - 2 - thumb : track.x() + 2;
  context.fillPath(graphics::BezierPath::oval(Rect(x, track.y() + 2, thumb, thumb)), _thumbTintColor);
}

}  // namespace ui
