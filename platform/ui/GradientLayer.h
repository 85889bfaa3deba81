// A layer filled with a colour gradient between two points given in unit
// coordinates of its bounds ((0, 0) top left, (1, 1) bottom right).
#pragma once

#include <vector>

#include "platform/ui/Layer.h"

namespace ui {

class GradientLayer : public Layer {
 public:
  enum class Type { axial, radial };

  static std::shared_ptr<GradientLayer> create();

  const std::vector<graphics::Color>& colors() const { return _colors; }
  void setColors(std::vector<graphics::Color> colors) { _colors = std::move(colors); }
  // One stop per colour from 0 to 1; empty spreads the colours evenly.
  const std::vector<double>& locations() const { return _locations; }
  void setLocations(std::vector<double> locations) { _locations = std::move(locations); }
  Point startPoint() const { return _startPoint; }
  void setStartPoint(Point point);
  Point endPoint() const { return _endPoint; }
  void setEndPoint(Point point);
  Type type() const { return _type; }
  void setType(Type type) { _type = type; }

  // The stop locations in use: locations() when they match the colours,
  // otherwise evenly spread.
  std::vector<double> effectiveLocations() const;

  std::optional<AnimatableValue> valueForKeyPath(std::string_view keyPath) const override;
  bool setValueForKeyPath(std::string_view keyPath, const AnimatableValue& value) override;

 protected:
  GradientLayer() = default;
  std::shared_ptr<Layer> cloneProperties() const override;

 private:
  std::vector<graphics::Color> _colors;
  std::vector<double> _locations;
  Point _startPoint{0.5, 0};
  Point _endPoint{0.5, 1};
  Type _type = Type::axial;
};

}  // namespace ui
