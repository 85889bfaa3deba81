// GIF through giflib: every frame composed on the logical screen (transparency
// and disposal applied), with durations.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "platform/graphics/Forward.h"

namespace graphics {

class GifCodec {
 public:
  // A still picture for one frame, an animated one for more; nullptr for
  // garbage or truncated data.
  static std::shared_ptr<const Image> decode(std::span<const std::uint8_t> bytes, double scale);
};

}  // namespace graphics
