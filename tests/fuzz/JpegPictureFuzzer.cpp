// Feeds any bytes to the JPEG decoder. What it decodes is whole, opaque, and
// has the size its header gives, turned upright; a header declaring more
// than the limits allow is refused before its pixels are allocated.
#include <cstdlib>

#include "FuzzPictureCheck.h"
#include "FuzzTargets.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/JpegCodec.h"

void fuzz::jpegPicture(std::string_view bytes) {
  using graphics::JpegCodec;
  const auto data = pictureBytes(bytes);
  const auto picture = decodeWithinLimits([&] { return JpegCodec::decode(data, 1); });
  if (!picture) return;
  checkPicture(*picture);
  if (picture->isAnimated() || !picture->isOpaque()) std::abort();
  const auto width = static_cast<std::size_t>(picture->pixelWidth());
  for (const std::size_t y : rowsToLookAt(*picture)) {
    for (const std::uint32_t pixel : picture->pixels().subspan(y * width, width)) {
      if ((pixel >> 24) != 0xff) std::abort();
    }
  }
  const auto header = JpegCodec::uprightSize(data);
  if (!header || header->width != picture->pixelWidth() || header->height != picture->pixelHeight()) std::abort();
}
