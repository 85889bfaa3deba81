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
  // Decoded with the DCT scaling of libjpeg-turbo at the smallest eighth of
  // the stored size that still covers targetWidth x targetHeight pixels
  // (never larger than stored). Orientation is applied after.
  static std::shared_ptr<const Image> decode(std::span<const std::uint8_t> bytes, double scale, int targetWidth,
                                             int targetHeight);
  // Quality 0...1. Transparent parts come out black, as over a black background.
  static std::optional<std::vector<std::uint8_t>> encode(const Image& image, double quality);
};

}  // namespace graphics
