/*
 * Recognises encoded pictures by their leading bytes, passes them to the matching codec, and
 * supplies the size limits and ARGB conversions that go with decoding. A decode is counted and
 * reported to the observer before the format is looked at, so unrecognised data counts too. The
 * display path in JpegCodec skips decode here and calls noteDecode itself. The counter is atomic,
 * while the observer is a plain function that has to be set before decoding begins.
 */
#include "platform/graphics/ImageCodec.h"

#include <algorithm>
#include <cmath>
#include <atomic>
#include <cstring>

#include "platform/graphics/GifCodec.h"
#include "platform/graphics/JpegCodec.h"
#include "platform/graphics/PngCodec.h"
#include "platform/graphics/WebpCodec.h"

namespace graphics {

namespace {

std::atomic<std::size_t> decodes{0};

// The length test comes first so that memcmp stays inside the data. strlen measures the signature,
// so one containing a zero byte would be compared only up to it.
bool startsWith(std::span<const std::uint8_t> bytes, std::size_t offset, const char* signature) {
  std::size_t length = std::strlen(signature);
  if (bytes.size() < offset + length) return false;
  return std::memcmp(bytes.data() + offset, signature, length) == 0;
}

std::uint8_t divideBy255(unsigned value) {
  // Exact rounding of value / 255 for value <= 255 * 255.
  value += 128;
  // For 200 * 128 = 25600, adding 128 gives 25728, then (25728 + 100) >> 8 = 100, the rounded
  // value of 100.39.
  return static_cast<std::uint8_t>((value + (value >> 8)) >> 8);
}

}  // namespace

ImageFormat ImageCodec::detectFormat(std::span<const std::uint8_t> bytes) {
  if (startsWith(bytes, 0, "\x89PNG\r\n\x1a\n")) return ImageFormat::png;
  if (bytes.size() >= 3 && bytes[0] == 0xff && bytes[1] == 0xd8 && bytes[2] == 0xff) return ImageFormat::jpeg;
  // Bytes 4 to 7 hold the RIFF chunk size, which varies. Other RIFF files share the first tag, so
  // the second is needed as well.
  if (startsWith(bytes, 0, "RIFF") && startsWith(bytes, 8, "WEBP")) return ImageFormat::webp;
  if (startsWith(bytes, 0, "GIF87a") || startsWith(bytes, 0, "GIF89a")) return ImageFormat::gif;
  return ImageFormat::unknown;
}

namespace {

std::function<void()>& decodeObserver() {
  // Never deleted, so a thread still decoding during static destruction finds a live object.
  static auto* observer = new std::function<void()>();
  return *observer;
}

}  // namespace

void ImageCodec::setDecodeObserverForTesting(std::function<void()> observer) { decodeObserver() = std::move(observer); }

void ImageCodec::noteDecode() {
  // Relaxed order is enough for a bare count: no other data is published through it.
  decodes.fetch_add(1, std::memory_order_relaxed);
  if (const auto& observer = decodeObserver()) observer();
}

std::size_t ImageCodec::decodeCount() { return decodes.load(std::memory_order_relaxed); }

std::shared_ptr<const Image> ImageCodec::decode(std::span<const std::uint8_t> bytes, double scale) {
  // Written as a negation so that NaN also becomes 1; scale <= 0 would let it through.
  if (!(scale > 0)) scale = 1;
  noteDecode();
  // Each codec makes its buffers within its own reservation and gives
  // nullptr when an allocation fails.
  switch (detectFormat(bytes)) {
    case ImageFormat::png:
      return PngCodec::decode(bytes, scale);
    case ImageFormat::jpeg:
      return JpegCodec::decode(bytes, scale);
    case ImageFormat::webp:
      return WebpCodec::decode(bytes, scale);
    case ImageFormat::gif:
      return GifCodec::decode(bytes, scale);
    case ImageFormat::unknown:
      break;
  }
  return nullptr;
}

std::optional<std::vector<std::uint8_t>> ImageCodec::encode(const Image& image, ImageFormat format,
                                                            double quality) {
  if (image.isEmpty()) return std::nullopt;
  switch (format) {
    case ImageFormat::png:
      return PngCodec::encode(image);
    case ImageFormat::jpeg:
      return JpegCodec::encode(image, quality);
    case ImageFormat::webp:
      return WebpCodec::encode(image, quality);
    default:
      return std::nullopt;
  }
}

bool ImageCodec::sizeAllowed(std::int64_t width, std::int64_t height, std::int64_t frames) {
  if (width <= 0 || height <= 0 || frames <= 0) return false;
  if (width > kMaxDimension || height > kMaxDimension) return false;
  // Dividing the limit avoids a product with frames that could overflow; the sides, capped above,
  // multiply safely in 64 bits. With 10 frames the bound is 13421772 pixels, so 4000 x 3000 passes
  // and 4000 x 4000 does not.
  return width * height <= kMaxTotalPixels / frames;
}

ImageCodec::PixelSize ImageCodec::displaySize(PixelSize stored, int width, int height) {
  // An explicit height is taken as it stands, even if that enlarges or distorts the picture.
  if (height > 0) return {width, height};
  if (stored.width <= width) return stored;
  // 4000 x 3000 at width 1000 gives height 750. A 5000 x 2 strip at width 100 rounds to 0, which
  // is raised to 1 below.
  const double scaled = std::round(static_cast<double>(stored.height) * width / stored.width);
  return {width, std::max(1, static_cast<int>(scaled))};
}

std::optional<ImageCodec::PixelSize> ImageCodec::storedSize(std::span<const std::uint8_t> bytes) {
  switch (detectFormat(bytes)) {
    case ImageFormat::png:
      if (const auto size = PngCodec::pixelSize(bytes)) return PixelSize{size->width, size->height};
      return std::nullopt;
    case ImageFormat::jpeg:
      // Sides are already swapped for pictures stored sideways, so this matches the orientation
      // decode returns.
      if (const auto size = JpegCodec::uprightSize(bytes)) return PixelSize{size->width, size->height};
      return std::nullopt;
    case ImageFormat::webp:
      return WebpCodec::pixelSize(bytes);
    case ImageFormat::gif: {
      // The logical screen: two little-endian sides after the signature.
      const int width = bytes.size() >= 10 ? bytes[6] | (bytes[7] << 8) : 0;
      // Data shorter than 10 bytes gives 0 here and is refused by the next test.
      const int height = bytes.size() >= 10 ? bytes[8] | (bytes[9] << 8) : 0;
      if (width < 1 || height < 1) return std::nullopt;
      return PixelSize{width, height};
    }
    case ImageFormat::unknown:
      break;
  }
  return std::nullopt;
}

std::uint32_t ImageCodec::premultiply(std::uint8_t red, std::uint8_t green, std::uint8_t blue,
                                      std::uint8_t alpha) {
  if (alpha == 0) return 0;
  if (alpha == 255) return 0xff000000u | (unsigned{red} << 16) | (unsigned{green} << 8) | blue;
  // Each product is at most 255 * 255, the range divideBy255 needs.
  return (unsigned{alpha} << 24) | (unsigned{divideBy255(red * alpha)} << 16) |
         (unsigned{divideBy255(green * alpha)} << 8) | divideBy255(blue * alpha);
}

void ImageCodec::premultiplyRGBA(const std::uint8_t* rgba, std::size_t count, std::uint32_t* out) {
  for (std::size_t i = 0; i < count; ++i, rgba += 4) {
    out[i] = premultiply(rgba[0], rgba[1], rgba[2], rgba[3]);
  }
}

void ImageCodec::unpremultiplyToRGBA(const std::uint32_t* argb, std::size_t count, std::uint8_t* out) {
  for (std::size_t i = 0; i < count; ++i, out += 4) {
    std::uint32_t pixel = argb[i];
    unsigned alpha = pixel >> 24;
    unsigned red = (pixel >> 16) & 0xff;
    unsigned green = (pixel >> 8) & 0xff;
    unsigned blue = pixel & 0xff;
    if (alpha != 0 && alpha != 255) {
      // Adding half of alpha rounds to nearest, and the cap catches components larger than their
      // alpha. Precision is lost on the way: 200 at alpha 128 is stored as 100 and comes back as
      // 25564 / 128 = 199.
      auto restore = [alpha](unsigned c) { return std::min(255u, (c * 255 + alpha / 2) / alpha); };
      red = restore(red);
      green = restore(green);
      blue = restore(blue);
    } else if (alpha == 0) {
      red = green = blue = 0;
    }
    out[0] = static_cast<std::uint8_t>(red);
    out[1] = static_cast<std::uint8_t>(green);
    out[2] = static_cast<std::uint8_t>(blue);
    out[3] = static_cast<std::uint8_t>(alpha);
  }
}

}  // namespace graphics
