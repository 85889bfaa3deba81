// A layer that draws a path: filled, stroked, dashed, or only part of it
// (stroke start and end, for progress rings and drawing animations).
#pragma once

#include <vector>

#include "platform/graphics/BezierPath.h"
#include "platform/ui/Layer.h"

namespace ui {

class ShapeLayer : public Layer {
 public:
  using LineCap = graphics::BezierPath::LineCap;
  using LineJoin = graphics::BezierPath::LineJoin;
  using FillRule = graphics::BezierPath::FillRule;

  static std::shared_ptr<ShapeLayer> create();

  // In the layer's own coordinates; may be replaced on every touch move.
  const std::optional<graphics::BezierPath>& path() const { return _path; }
  void setPath(std::optional<graphics::BezierPath> path) { _path = std::move(path); }
  // Black by default; clear fills nothing.
  const graphics::Color& fillColor() const { return _fillColor; }
  void setFillColor(const graphics::Color& color);
  // Clear (no stroke) by default.
  const graphics::Color& strokeColor() const { return _strokeColor; }
  void setStrokeColor(const graphics::Color& color);
  double lineWidth() const { return _lineWidth; }
  void setLineWidth(double width);
  LineCap lineCap() const { return _lineCap; }
  void setLineCap(LineCap cap) { _lineCap = cap; }
  LineJoin lineJoin() const { return _lineJoin; }
  void setLineJoin(LineJoin join) { _lineJoin = join; }
  double miterLimit() const { return _miterLimit; }
  void setMiterLimit(double limit) { _miterLimit = limit; }
  FillRule fillRule() const { return _fillRule; }
  void setFillRule(FillRule rule) { _fillRule = rule; }
  // Lengths of dashes and gaps in turn; empty for a solid line.
  const std::vector<double>& lineDashPattern() const { return _lineDashPattern; }
  void setLineDashPattern(std::vector<double> pattern) { _lineDashPattern = std::move(pattern); }
  double lineDashPhase() const { return _lineDashPhase; }
  void setLineDashPhase(double phase);
  // The stroked part as fractions of the path's length, clamped to 0...1.
  double strokeStart() const { return _strokeStart; }
  void setStrokeStart(double start);
  double strokeEnd() const { return _strokeEnd; }
  void setStrokeEnd(double end);

  // The path with the stroke attributes above, trimmed to the stroked part.
  std::optional<graphics::BezierPath> strokedPath() const;

  std::optional<AnimatableValue> valueForKeyPath(std::string_view keyPath) const override;
  bool setValueForKeyPath(std::string_view keyPath, const AnimatableValue& value) override;

 protected:
  ShapeLayer() = default;
  std::shared_ptr<Layer> cloneProperties() const override;

 private:
  std::optional<graphics::BezierPath> _path;
  graphics::Color _fillColor = graphics::Color::black();
  graphics::Color _strokeColor = graphics::Color::clear();
  double _lineWidth = 1;
  LineCap _lineCap = LineCap::butt;
  LineJoin _lineJoin = LineJoin::miter;
  double _miterLimit = 10;
  FillRule _fillRule = FillRule::nonZero;
  std::vector<double> _lineDashPattern;
  double _lineDashPhase = 0;
  double _strokeStart = 0;
  double _strokeEnd = 1;
};

}  // namespace ui
