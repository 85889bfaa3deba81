// A value between a minimum and a maximum, chosen by dragging the thumb
// along a track. A drag that starts on the thumb (within kThumbSlop points)
// moves it; valueChanged is sent on every change while dragging when
// continuous, else once at the end. setValue() from code sends nothing.
#pragma once

#include <map>

#include "platform/graphics/Image.h"
#include "platform/ui/Control.h"

namespace ui {

// Holds the value, its range, the look of the track and thumb, and the state of a drag in
// progress. The two rect methods are virtual and serve drawing, hit testing and drawingReach
// alike, so an override changes them together.
class Slider : public Control {
 public:
  using ImagePtr = std::shared_ptr<const graphics::Image>;
  static constexpr double kThumbSize = 31;
  static constexpr double kTrackHeight = 2;
  // Added on each side, so the default 31-point thumb can be grabbed within a 51-point square.
  static constexpr double kThumbSlop = 10;

  static std::shared_ptr<Slider> create(const Rect& frame = {});

  double value() const { return _value; }
  // Clamped to the range.
  void setValue(double value, bool animated = false);
  double minimumValue() const { return _minimumValue; }
  void setMinimumValue(double value);
  double maximumValue() const { return _maximumValue; }
  void setMaximumValue(double value);
  bool isContinuous() const { return _continuous; }
  // Read during the drag and again at its end, not stored when the drag begins.
  void setContinuous(bool continuous) { _continuous = continuous; }

  const graphics::Color& minimumTrackTintColor() const { return _minimumTrackTint; }
  void setMinimumTrackTintColor(const graphics::Color& color);
  const graphics::Color& maximumTrackTintColor() const { return _maximumTrackTint; }
  void setMaximumTrackTintColor(const graphics::Color& color);
  const graphics::Color& thumbTintColor() const { return _thumbTint; }
  void setThumbTintColor(const graphics::Color& color);
  void setThumbImage(ImagePtr image, ControlState state = ControlState::normal);
  ImagePtr thumbImage(ControlState state = ControlState::normal) const;
  // Follows the control's state, falling back to the normal image; null means the thumb is drawn
  // as a tinted circle.
  ImagePtr currentThumbImage() const { return thumbImage(state()); }
  // When set, the image takes the place of the tint color for this part of the track; null brings
  // the tint back.
  void setMinimumTrackImage(ImagePtr image) { _minimumTrackImage = std::move(image); }
  void setMaximumTrackImage(ImagePtr image) { _maximumTrackImage = std::move(image); }

  virtual Rect trackRectForBounds(const Rect& bounds) const;
  // The value is a parameter, so a position can be computed without changing the slider.
  virtual Rect thumbRectForBounds(const Rect& bounds, const Rect& trackRect, double value) const;

  Size sizeThatFits(Size size) const override;
  bool beginTracking(const Touch& touch, const Event* event) override;
  bool continueTracking(const Touch& touch, const Event* event) override;
  void endTracking(const Touch* touch, const Event* event) override;
  void draw(graphics::DrawingContext& context, const Rect& rect) const override;
  std::optional<double> drawingReach() const override;

 protected:
  explicit Slider(const Rect& frame);
  bool gestureOverlapsOwnAction(const GestureRecognizer& recognizer) const override;

 private:
  Size thumbSize() const;
  // x is the thumb's left edge in the slider's coordinates, not the touch point.
  double valueAt(double x) const;

  double _value = 0;
  // The setters keep the minimum no greater than the maximum and then clamp _value again.
  double _minimumValue = 0;
  double _maximumValue = 1;
  bool _continuous = true;
  // Distance from the thumb's left edge to the touch, set by beginTracking. It is negative when
  // the touch lands in the slop to the left.
  double _grabOffset = 0;
  bool _changedWhileTracking = false;
  graphics::Color _minimumTrackTint = graphics::Color::rgb255(0, 122, 255);
  graphics::Color _maximumTrackTint = graphics::Color::rgb255(183, 183, 183);
  graphics::Color _thumbTint = graphics::Color::whiteColor();
  // Keyed by the numeric value of ControlState; setThumbImage stores no null images here.
  std::map<unsigned, ImagePtr> _thumbImages;
  ImagePtr _minimumTrackImage;
  ImagePtr _maximumTrackImage;
};

}  // namespace ui
