// WebP through libwebp: still pictures, and animated ones through the
// animation decoder of libwebpdemux (every frame composed, with durations).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/Forward.h"
#include "platform/graphics/ImageCodec.h"

namespace graphics {

class WebpCodec {
 public:
  // nullptr for garbage or truncated data. An animation whose frames
  // together would not fit the decode budget or the pixels one picture may
  // have gives its first frame.
  static std::shared_ptr<const Image> decode(std::span<const std::uint8_t> bytes, double scale);
  // A still picture decoded by libwebp's own scaling straight at the
  // display size (ImageCodec::displaySize); an animated one frame by frame,
  // each composed frame scaled to that size as it comes (its first frame
  // alone when all of them would not fit).
  static std::shared_ptr<const Image> decodeForDisplay(std::span<const std::uint8_t> bytes, double scale,
                                                       int pixelWidth, int pixelHeight);
  // The canvas size from the header; nullopt when it does not read.
  static std::optional<ImageCodec::PixelSize> pixelSize(std::span<const std::uint8_t> bytes);
  // A lossy still picture, quality 0...1 (the first frame of an animated one).
  static std::optional<std::vector<std::uint8_t>> encode(const Image& image, double quality);
};

}  // namespace graphics
