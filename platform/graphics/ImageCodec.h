// Telling picture formats apart and the pixel conversions shared by the
// codecs (PngCodec, JpegCodec, WebpCodec, GifCodec).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/Image.h"

namespace graphics {

class ImageCodec {
 public:
  // Limits against hostile files: a side of at most kMaxDimension pixels, and
  // at most kMaxTotalPixels over all frames of one picture.
  static constexpr int kMaxDimension = 32767;
  static constexpr std::int64_t kMaxTotalPixels = std::int64_t{1} << 27;

  // From the signature in the first bytes.
  static ImageFormat detectFormat(std::span<const std::uint8_t> bytes);
  // nullptr for an unknown format, garbage or truncated data.
  static std::shared_ptr<const Image> decode(std::span<const std::uint8_t> bytes, double scale = 1);
  // How many pictures were decoded so far, whole or for display (for tests).
  static std::size_t decodeCount();
  // PNG, JPEG or lossy WebP (quality 0...1); nullopt for other formats and
  // the empty image.
  static std::optional<std::vector<std::uint8_t>> encode(const Image& image, ImageFormat format,
                                                         double quality = 1);

  // Tests only: called on the decoding thread as each picture's decoding
  // starts (whole or for display). Set it while nothing decodes.
  static void setDecodeObserverForTesting(std::function<void()> observer);
  static void noteDecode();

  static bool sizeAllowed(std::int64_t width, std::int64_t height, std::int64_t frames = 1);

  struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
  };
  // The size a picture of stored pixels is decoded at for a display of
  // width x height (height 0: width wide in proportion, never enlarged).
  static PixelSize displaySize(PixelSize stored, int width, int height);
  // The stored size from the header alone (a GIF's screen), for every
  // format; nullopt when the header does not read.
  static std::optional<PixelSize> storedSize(std::span<const std::uint8_t> bytes);
  // Straight RGBA bytes to premultiplied ARGB32 words, count pixels.
  static void premultiplyRGBA(const std::uint8_t* rgba, std::size_t count, std::uint32_t* out);
  // Premultiplied ARGB32 words to straight RGBA bytes, count pixels.
  static void unpremultiplyToRGBA(const std::uint32_t* argb, std::size_t count, std::uint8_t* out);
  static std::uint32_t premultiply(std::uint8_t red, std::uint8_t green, std::uint8_t blue, std::uint8_t alpha);
};

}  // namespace graphics
