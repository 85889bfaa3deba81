// A picture clipped to the ellipse inscribed in it.
#pragma once

#include <memory>

#include "platform/graphics/Forward.h"

class UIImageCircleExtension {
 public:
  // At the screen's scale; nullptr for nullptr.
  static std::shared_ptr<const graphics::Image> circleImage(const std::shared_ptr<const graphics::Image>& image);
};
