// An on/off switch, 51 by 31 points. A tap toggles it and sends
// valueChanged; setOn() from code sends nothing.
#pragma once

#include "platform/ui/Control.h"

namespace ui {

// A control with a single boolean state and a fixed size. Touches reach it through endTracking(),
// code through setOn().
class Switch : public Control {
 public:
  // Used for the frame, the fitting size and the drawn track alike, so they change together.
  static constexpr Size kSize{51, 31};

  static std::shared_ptr<Switch> create(const Rect& frame = {});

  bool isOn() const { return _on; }
  // Setting the current value again does nothing, not even a redraw.
  void setOn(bool on, bool animated = false);

  const graphics::Color& onTintColor() const { return _onTintColor; }
  void setOnTintColor(const graphics::Color& color);
  const graphics::Color& thumbTintColor() const { return _thumbTintColor; }
  void setThumbTintColor(const graphics::Color& color);

  // Ignores the size offered.
  Size sizeThatFits(Size size) const override;
  Size intrinsicContentSize() const override { return kSize; }
  void endTracking(const Touch* touch, const Event* event) override;
  void draw(graphics::DrawingContext& context, const Rect& rect) const override;
  std::optional<double> drawingReach() const override;

 protected:
  explicit Switch(const Rect& frame);
  // Adds pans to the gestures Control already reports as overlapping its own action.
  bool gestureOverlapsOwnAction(const GestureRecognizer& recognizer) const override;

 private:
  bool _on = false;
  graphics::Color _onTintColor = graphics::Color::rgb255(76, 217, 100);
  graphics::Color _thumbTintColor = graphics::Color::whiteColor();
};

}  // namespace ui
