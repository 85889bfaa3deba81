// Square thumbnails of picture files, for grids and strips: the picture
// aspect-filled into the square and centred, decoded at the smallest size
// that covers it (Image::decodeForDisplay: a JPEG at the DCT scale that
// covers it, a PNG or still WebP scaled as its rows come), so the whole
// picture is never held. One decoding each; any thread.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>

#include "platform/graphics/Forward.h"

namespace graphics {

class ThumbnailDecoder {
 public:
  // A square of side points at scale (side * scale pixels a side); nullptr
  // for a file that cannot be read or decoded, or a side below one pixel.
  static std::shared_ptr<const Image> fromFile(const std::filesystem::path& path, double side, double scale);
  static std::shared_ptr<const Image> fromBytes(std::span<const std::uint8_t> bytes, double side, double scale);
};

}  // namespace graphics
