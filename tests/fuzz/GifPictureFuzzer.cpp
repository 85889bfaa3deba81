// Feeds any bytes to the GIF decoder. What it decodes is whole, each pixel
// clear or opaque, of the size of its logical screen when the file gives
// one; a screen or an image declaring more than the limits allow is refused
// before anything of its size is allocated.
#include <cstdlib>

#include "FuzzPictureCheck.h"
#include "FuzzTargets.h"
#include "platform/graphics/GifCodec.h"
#include "platform/graphics/Image.h"

namespace {

void checkClearOrOpaque(const graphics::Image& picture) {
  const auto width = static_cast<std::size_t>(picture.pixelWidth());
  for (const std::size_t y : fuzz::rowsToLookAt(picture)) {
    for (const std::uint32_t pixel : picture.pixels().subspan(y * width, width)) {
      if (pixel != 0 && (pixel >> 24) != 0xff) std::abort();
    }
  }
}

}  // namespace

void fuzz::gifPicture(std::string_view bytes) {
  const auto data = pictureBytes(bytes);
  const auto picture = decodeWithinLimits([&] { return graphics::GifCodec::decode(data, 1); });
  if (!picture) return;
  checkPicture(*picture);
  checkClearOrOpaque(*picture);
  for (const auto& frame : picture->frames()) checkClearOrOpaque(*frame.image);
  // The logical screen: two little-endian sides after the signature.
  if (data.size() < 10) std::abort();
  const int screenWidth = data[6] | (data[7] << 8);
  const int screenHeight = data[8] | (data[9] << 8);
  if (screenWidth > 0 && screenHeight > 0 &&
      (picture->pixelWidth() != screenWidth || picture->pixelHeight() != screenHeight)) {
    std::abort();
  }
}
