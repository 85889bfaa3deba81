// Feeds any bytes to the thumbnail decoder: the first byte gives the side
// in points, the second the scale, the rest is the picture file. A
// thumbnail is a whole square of exactly side x scale pixels at that scale.
#include <cmath>
#include <cstdlib>

#include "FuzzPictureCheck.h"
#include "FuzzTargets.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ThumbnailDecoder.h"

void fuzz::thumbnail(std::string_view bytes) {
  if (bytes.size() < 2) return;
  const double side = 1 + static_cast<std::uint8_t>(bytes[0]) % 96 / 2.0;
  const double scale = 1 + static_cast<std::uint8_t>(bytes[1]) % 3;
  const auto file = pictureBytes(bytes.substr(2));
  const auto square =
      decodeWithinLimits([&] { return graphics::ThumbnailDecoder::fromBytes(file, side, scale); });
  if (!square) return;
  checkPicture(*square);
  const auto pixels = static_cast<int>(std::lround(side * scale));
  if (square->pixelWidth() != pixels || square->pixelHeight() != pixels || square->scale() != scale) std::abort();
}
