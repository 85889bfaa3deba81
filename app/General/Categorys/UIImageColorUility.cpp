/*
 * Makes a solid picture of 1 by 1 at scale 1, a single pixel.
 */
#include "app/General/Categorys/UIImageColorUility.h"

#include "platform/graphics/Image.h"

std::shared_ptr<const graphics::Image> UIImageColorUility::createImageWithColor(const graphics::Color& color) {
  return graphics::Image::solidColor(color, {1, 1}, 1);
}
