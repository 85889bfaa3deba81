// A gradient over an image view.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Color.h"
#include "platform/ui/Forward.h"

class UIImageViewRXCAGradientLayer {
 public:
  // Adds a new gradient layer covering the view on top of its layer; each
  // call adds another. Points are in the layer's unit square.
  static std::shared_ptr<ui::GradientLayer> cagradientLayerByinputColors(
      ui::ImageView& imageView, std::vector<graphics::Color> colors, std::vector<double> locations,
      foundation::Point startPoint, foundation::Point endPoint);
};
