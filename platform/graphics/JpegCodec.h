// JPEG through libjpeg-turbo. Library errors are caught where they happen and
// come back as failures; the EXIF orientation of camera pictures is applied.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/Forward.h"

namespace graphics {

class JpegCodec {
 public:
  // nullptr for garbage or truncated data.
  static std::shared_ptr<const Image> decode(std::span<const std::uint8_t> bytes, double scale);
  // For showing at pixelWidth x pixelHeight (pixelHeight 0: pixelWidth wide
  // in proportion, never enlarged): decoded with the DCT scaling of
  // libjpeg-turbo at the smallest eighth of the stored size that covers the
  // display, then resized with bilinear sampling as rows come from the
  // decoder. A picture stored on its side or in CMYK comes back at the DCT-
  // scaled size, oriented, for the caller to resize.
  static std::shared_ptr<const Image> decodeForDisplay(std::span<const std::uint8_t> bytes, double scale,
                                                       int pixelWidth, int pixelHeight);
  // The pixel size the picture decodes to, upright, read from its header
  // alone; nullopt for data that is not a readable JPEG header.
  struct PixelSize {
    int width = 0;
    int height = 0;
  };
  static std::optional<PixelSize> uprightSize(std::span<const std::uint8_t> bytes);
  // Quality 0...1. Transparent parts come out black, as over a black background.
  static std::optional<std::vector<std::uint8_t>> encode(const Image& image, double quality);
};

}  // namespace graphics
