// Feeds any bytes to the PNG decoder. What it decodes is whole and has the
// size its header gives; a header declaring more than the limits allow is
// refused before its pixels are allocated.
#include <cstdlib>

#include "FuzzPictureCheck.h"
#include "FuzzTargets.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/PngCodec.h"

void fuzz::pngPicture(std::string_view bytes) {
  using graphics::PngCodec;
  const auto data = pictureBytes(bytes);
  const auto picture = decodeWithinLimits([&] { return PngCodec::decode(data, 2); });
  if (!picture) return;
  checkPicture(*picture);
  if (picture->isAnimated() || picture->scale() != 2) std::abort();
  const auto header = PngCodec::pixelSize(data);
  if (!header || header->width != picture->pixelWidth() || header->height != picture->pixelHeight()) std::abort();
}
