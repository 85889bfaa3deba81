// A one-point picture of a colour.
#pragma once

#include <memory>

#include "platform/graphics/Forward.h"

class UIImageColorUility {
 public:
  static std::shared_ptr<const graphics::Image> createImageWithColor(const graphics::Color& color);
};
