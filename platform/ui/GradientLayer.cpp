/*
 * Stores a gradient's colours, stops and two points, and makes the points reachable by key path
 * for animation. A value set by key path ends in the same setter as a direct call, so both
 * announce the change before storing it. Other key paths go on to Layer.
 */
#include "platform/ui/GradientLayer.h"

namespace ui {

std::shared_ptr<GradientLayer> GradientLayer::create() {
  return std::shared_ptr<GradientLayer>(new GradientLayer());
}

std::shared_ptr<Layer> GradientLayer::cloneProperties() const {
  std::shared_ptr<GradientLayer> copy(new GradientLayer());
  copyPropertiesTo(*copy);
  copy->_colors = _colors;
  copy->_locations = _locations;
  copy->_startPoint = _startPoint;
  copy->_endPoint = _endPoint;
  copy->_type = _type;
  return copy;
}

void GradientLayer::setStartPoint(Point point) {
  if (point == _startPoint) return;
  // Runs while the old point is still stored; an equal point has already returned above, so an
  // unchanged value announces nothing.
  willChange("startPoint", _startPoint, point);
  _startPoint = point;
}

void GradientLayer::setEndPoint(Point point) {
  if (point == _endPoint) return;
  willChange("endPoint", _endPoint, point);
  _endPoint = point;
}

std::vector<double> GradientLayer::effectiveLocations() const {
  if (_locations.size() == _colors.size()) return _locations;
  std::vector<double> spread(_colors.size(), 0);
  // Three colours give 0, 0.5 and 1. One colour stays at 0, since the loop would divide by zero.
  for (std::size_t i = 0; i < spread.size() && spread.size() > 1; ++i) {
    spread[i] = static_cast<double>(i) / static_cast<double>(spread.size() - 1);
  }
  return spread;
}

std::optional<AnimatableValue> GradientLayer::valueForKeyPath(std::string_view keyPath) const {
  if (keyPath == "startPoint") return _startPoint;
  if (keyPath == "endPoint") return _endPoint;
  return Layer::valueForKeyPath(keyPath);
}

bool GradientLayer::setValueForKeyPath(std::string_view keyPath, const AnimatableValue& value) {
  const Point* point = std::get_if<Point>(&value);
  if (keyPath == "startPoint" && point) return setStartPoint(*point), true;
  if (keyPath == "endPoint" && point) return setEndPoint(*point), true;
  return Layer::setValueForKeyPath(keyPath, value);
}

}  // namespace ui
