// The round skip button of the splash advertisement: a dark disc with a
// ring that empties clockwise from the top over a given time, after which a
// block runs. The button keeps its title (the skip text).
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "platform/graphics/BezierPath.h"
#include "platform/ui/Button.h"

class DrawCircleProgressButton : public ui::Button {
 public:
  static std::shared_ptr<DrawCircleProgressButton> create(const ui::Rect& frame);

  // Starts the one countdown of the button; a second call only replaces the
  // block and the stored duration.
  void startAnimationDuration(double duration, std::function<void()> block);
  // The countdown's end: the block runs when it finished.
  void animationDidStop(bool finished);

  std::optional<graphics::Color> trackColor() const { return _trackColor; }
  void setTrackColor(graphics::Color color) { _trackColor = color; }
  std::optional<graphics::Color> progressColor() const { return _progressColor; }
  void setProgressColor(graphics::Color color) { _progressColor = color; }
  std::optional<graphics::Color> fillColor() const { return _fillColor; }
  void setFillColor(graphics::Color color) { _fillColor = color; }
  double lineWidth() const { return _lineWidth; }
  void setLineWidth(double width) { _lineWidth = width; }
  double animationDuration() const { return _animationDuration; }

  const std::shared_ptr<ui::ShapeLayer>& trackLayer();
  const std::shared_ptr<ui::ShapeLayer>& progressLayer();
  const graphics::BezierPath& bezierPath();
  // The disc inside the track ring.
  const std::shared_ptr<ui::ShapeLayer>& discLayer() const { return _discLayer; }

 protected:
  explicit DrawCircleProgressButton(const ui::Rect& frame) : ui::Button(frame, ui::ButtonType::custom) {}

 private:
  double effectiveLineWidth() const { return _lineWidth == 0 ? 3 : _lineWidth; }

  std::optional<graphics::Color> _trackColor;
  std::optional<graphics::Color> _progressColor;
  std::optional<graphics::Color> _fillColor;
  double _lineWidth = 0;
  double _animationDuration = 0;
  std::shared_ptr<ui::ShapeLayer> _trackLayer;
  std::shared_ptr<ui::ShapeLayer> _discLayer;
  std::shared_ptr<ui::ShapeLayer> _progressLayer;
  std::optional<graphics::BezierPath> _bezierPath;
  std::function<void()> _myBlock;
};
