/*
 * Keeps a path with its fill and stroke attributes and produces the styled, trimmed path for
 * stroking. Setters for the animatable attributes skip equal values and call willChange before
 * they store a new one. The key path methods reach the same attributes by name, writing through
 * those setters, and leave other names to Layer.
 */
#include "platform/ui/ShapeLayer.h"

#include <algorithm>

namespace ui {

// The constructor is protected, so std::make_shared could not call it.
std::shared_ptr<ShapeLayer> ShapeLayer::create() { return std::shared_ptr<ShapeLayer>(new ShapeLayer()); }

// Copies Layer's part first, then this class's own members. They are assigned directly, so the
// copy gets no willChange calls. A new member must be added here too, or copies will carry its
// default.
std::shared_ptr<Layer> ShapeLayer::cloneProperties() const {
  std::shared_ptr<ShapeLayer> copy(new ShapeLayer());
  copyPropertiesTo(*copy);
  copy->_path = _path;
  copy->_fillColor = _fillColor;
  copy->_strokeColor = _strokeColor;
  copy->_lineWidth = _lineWidth;
  copy->_lineCap = _lineCap;
  copy->_lineJoin = _lineJoin;
  copy->_miterLimit = _miterLimit;
  copy->_fillRule = _fillRule;
  copy->_lineDashPattern = _lineDashPattern;
  copy->_lineDashPhase = _lineDashPhase;
  copy->_strokeStart = _strokeStart;
  copy->_strokeEnd = _strokeEnd;
  return copy;
}

void ShapeLayer::setFillColor(const graphics::Color& color) {
  if (color == _fillColor) return;
  // Must come before the assignment: willChange is given the old value from the member as well as
  // the new one. The name has to match the one used in the key path methods below.
  willChange("fillColor", _fillColor, color);
  _fillColor = color;
}

void ShapeLayer::setStrokeColor(const graphics::Color& color) {
  if (color == _strokeColor) return;
  willChange("strokeColor", _strokeColor, color);
  _strokeColor = color;
}

void ShapeLayer::setLineWidth(double width) {
  if (width == _lineWidth) return;
  willChange("lineWidth", _lineWidth, width);
  _lineWidth = width;
}

void ShapeLayer::setLineDashPhase(double phase) {
  if (phase == _lineDashPhase) return;
  willChange("lineDashPhase", _lineDashPhase, phase);
  _lineDashPhase = phase;
}

void ShapeLayer::setStrokeStart(double start) {
  // Clamped before the comparison, so setting -0.5 when the start is already 0 counts as no
  // change.
  start = std::clamp(start, 0.0, 1.0);
  if (start == _strokeStart) return;
  willChange("strokeStart", _strokeStart, start);
  _strokeStart = start;
}

void ShapeLayer::setStrokeEnd(double end) {
  end = std::clamp(end, 0.0, 1.0);
  if (end == _strokeEnd) return;
  willChange("strokeEnd", _strokeEnd, end);
  _strokeEnd = end;
}

// Works on a copy, so the stored path stays whole. No path gives nullopt, while an empty stroked
// part, such as start 0.6 and end 0.4, gives an empty path.
std::optional<graphics::BezierPath> ShapeLayer::strokedPath() const {
  if (!_path) return std::nullopt;
  graphics::BezierPath path = *_path;
  if (_strokeStart > 0 || _strokeEnd < 1) {
    if (_strokeEnd <= _strokeStart) return graphics::BezierPath();
    // Start 0.25 and end 0.75 keep the middle half. Trimming comes before the attributes are set,
    // so they are applied to the trimmed result.
    path = path.trimmed(_strokeStart, _strokeEnd);
  }
  path.setLineWidth(_lineWidth);
  path.setLineCap(_lineCap);
  path.setLineJoin(_lineJoin);
  path.setMiterLimit(_miterLimit);
  path.setFillRule(_fillRule);
  path.setDashPattern(_lineDashPattern, _lineDashPhase);
  return path;
}

std::optional<AnimatableValue> ShapeLayer::valueForKeyPath(std::string_view keyPath) const {
  if (keyPath == "fillColor") return _fillColor;
  if (keyPath == "strokeColor") return _strokeColor;
  if (keyPath == "lineWidth") return _lineWidth;
  if (keyPath == "lineDashPhase") return _lineDashPhase;
  if (keyPath == "strokeStart") return _strokeStart;
  if (keyPath == "strokeEnd") return _strokeEnd;
  return Layer::valueForKeyPath(keyPath);
}

// A value is accepted when both the name and its type fit; "lineWidth" with a color goes on to
// Layer. True means the key was handled, even if the setter found nothing to change. Setter rules
// still hold, so "strokeEnd" with 2.0 stores 1.
bool ShapeLayer::setValueForKeyPath(std::string_view keyPath, const AnimatableValue& value) {
  const double* number = std::get_if<double>(&value);
  const graphics::Color* color = std::get_if<graphics::Color>(&value);
  if (keyPath == "fillColor" && color) return setFillColor(*color), true;
  if (keyPath == "strokeColor" && color) return setStrokeColor(*color), true;
  if (keyPath == "lineWidth" && number) return setLineWidth(*number), true;
  if (keyPath == "lineDashPhase" && number) return setLineDashPhase(*number), true;
  if (keyPath == "strokeStart" && number) return setStrokeStart(*number), true;
  if (keyPath == "strokeEnd" && number) return setStrokeEnd(*number), true;
  return Layer::setValueForKeyPath(keyPath, value);
}

}  // namespace ui
