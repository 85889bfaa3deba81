// WebP through libwebp: still pictures, and animated ones through the
// animation decoder of libwebpdemux (every frame composed, with durations).
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/graphics/Forward.h"

namespace graphics {

class WebpCodec {
 public:
  // nullptr for garbage or truncated data.
  static std::shared_ptr<const Image> decode(std::span<const std::uint8_t> bytes, double scale);
};

}  // namespace graphics
