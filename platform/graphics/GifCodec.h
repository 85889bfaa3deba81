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
  // garbage or truncated data. The frames are read one row at a time and
  // composed one after another; an animation whose frames together would
  // not fit the decode budget or the pixels one picture may have gives its
  // first frame.
  static std::shared_ptr<const Image> decode(std::span<const std::uint8_t> bytes, double scale);
  // The same with every frame scaled to a display size as it is composed
  // (ImageCodec::displaySize): the frames at the stored size are never held.
  static std::shared_ptr<const Image> decodeForDisplay(std::span<const std::uint8_t> bytes, double scale,
                                                       int pixelWidth, int pixelHeight);
};

}  // namespace graphics
