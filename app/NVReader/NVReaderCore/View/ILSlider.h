// The reader bars' slider, drawn by hand: a thin track, the filled part up
// to the knob and a round knob. A finger anywhere on the control puts the
// knob under it; the value follows the knob's place on the track and stays
// between minValue and maxValue. Its drawing is kept between frames and
// redrawn when the knob moves or a colour or size changes. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/graphics/Color.h"
#include "platform/ui/Control.h"

class ILSlider : public ui::Control {
 public:
  using ValueBlock = std::function<void(double value)>;

  // direction 0 horizontal, any other value vertical.
  static std::shared_ptr<ILSlider> initWithFrame(const ui::Rect& frame, int direction);

  double minValue = 0;
  double maxValue = 1;
  double value() const { return _value; }
  // Held at the nearer end silently; otherwise calls StateChanged. The knob
  // is drawn from ratioNum, so a value alone changes nothing drawn.
  void setValue(double value);
  // The knob's place as a fraction of the track; may stray outside 0..1
  // while a finger is beyond the ends.
  double ratioNum() const { return _ratioNum; }
  void setRatioNum(double ratio);
  int direction() const { return _direction; }
  bool isSliding() const { return _isSliding; }

  const graphics::Color& lineColor() const { return _lineColor; }
  void setLineColor(const graphics::Color& color);
  const graphics::Color& slidedLineColor() const { return _slidedLineColor; }
  void setSlidedLineColor(const graphics::Color& color);
  const graphics::Color& circleColor() const { return _circleColor; }
  void setCircleColor(const graphics::Color& color);
  double lineWidth() const { return _lineWidth; }
  void setLineWidth(double width);
  double circleRadius() const { return _circleRadius; }
  void setCircleRadius(double radius);

  // After every accepted value change.
  void sliderChangeBlock(ValueBlock block) { _stateChanged = std::move(block); }
  // When a touch ends or is cancelled.
  void sliderTouchEndBlock(ValueBlock block) { _stateEnd = std::move(block); }

  bool beginTracking(const ui::Touch& touch, const ui::Event* event) override;
  bool continueTracking(const ui::Touch& touch, const ui::Event* event) override;
  void endTracking(const ui::Touch* touch, const ui::Event* event) override;
  void cancelTracking(const ui::Event* event) override;
  void draw(graphics::DrawingContext& context, const ui::Rect& rect) const override;
  // The knob may stand beyond the end of the line.
  std::optional<double> drawingReach() const override;
  bool keepsDrawing() const override { return true; }

 protected:
  ILSlider(const ui::Rect& frame, int direction);

 private:
  // Sets a field the drawing uses, redrawing when it changes.
  template <typename T>
  void changeDrawn(T& field, const T& value) {
    if (field == value) return;
    field = value;
    setNeedsDisplay();
  }
  void follow(const ui::Touch& touch);
  void finish();

  int _direction = 0;
  double _value = 0;
  double _ratioNum = 0;
  bool _isSliding = false;
  graphics::Color _lineColor = graphics::Color::whiteColor();
  graphics::Color _slidedLineColor = graphics::Color::rgba(1, 0, 0);
  graphics::Color _circleColor = graphics::Color::whiteColor();
  double _lineWidth = 1;
  double _circleRadius = 10;
  ValueBlock _stateChanged;
  ValueBlock _stateEnd;
};
