/*
 * Makes a square thumbnail by one of two routes, chosen in fromBytes from the stored size. A
 * picture whose shorter side exceeds the square is decoded at the covering size and cut to its
 * centre; others are decoded whole and filled into the square. fromFile reads the bytes and joins
 * the same path.
 */
#include "platform/graphics/ThumbnailDecoder.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/FileManager.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"

namespace graphics {

namespace {

// The centre square of a picture at least that large.
std::shared_ptr<const Image> centreSquare(const Image& picture, int pixels) {
  if (picture.pixelWidth() == pixels && picture.pixelHeight() == pixels) return picture.withScale(picture.scale());
  const double scale = picture.scale();
  // Floored in pixels before going to points, so the cut starts on a whole pixel: 301 wide for 200
  // gives 50 pixels, or 25 points at scale 2.
  const double left = std::floor((picture.pixelWidth() - pixels) / 2.0) / scale;
  const double top = std::floor((picture.pixelHeight() - pixels) / 2.0) / scale;
  return picture.cropped({left, top, pixels / scale, pixels / scale});
}

// The size that covers a square of pixels, keeping the proportions of width x height.
ImageCodec::PixelSize coveringSize(ImageCodec::PixelSize stored, int pixels) {
  // The shorter side sets the factor: 4000 x 3000 for 300 pixels gives 0.1, hence 400 x 300. The
  // maximum below keeps rounding from leaving a side short.
  const double factor = static_cast<double>(pixels) / std::min(stored.width, stored.height);
  return {std::max(pixels, static_cast<int>(std::lround(stored.width * factor))),
          std::max(pixels, static_cast<int>(std::lround(stored.height * factor)))};
}

}  // namespace

std::shared_ptr<const Image> ThumbnailDecoder::fromFile(const std::filesystem::path& path, double side, double scale) {
  const auto bytes = foundation::FileManager::readFile(path);
  if (!bytes) return nullptr;
  return fromBytes({reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()}, side, scale);
}

std::shared_ptr<const Image> ThumbnailDecoder::fromBytes(std::span<const std::uint8_t> bytes, double side,
                                                         double scale) {
  // Written as a negation so that NaN is refused as well.
  if (!(scale > 0)) return nullptr;
  const int pixels = static_cast<int>(std::lround(side * scale));
  if (pixels < 1) return nullptr;
  const auto stored = ImageCodec::storedSize(bytes);
  // A GIF may go on without a stored size; it then takes the whole decoding below.
  if (!stored && ImageCodec::detectFormat(bytes) != ImageFormat::gif) return nullptr;
  if (stored && std::min(stored->width, stored->height) > pixels) {
    const auto covering = coveringSize(*stored, pixels);
    const auto decoded = Image::decodeForDisplay(bytes, covering.width, covering.height, scale);
    // An animation is filled by scaledToFill, in points, instead of the single-picture cut.
    if (decoded && decoded->isAnimated()) return decoded->scaledToFill({side, side});
    return decoded ? centreSquare(*decoded, pixels) : nullptr;
  }
  // Small pictures: decoded whole, then filled.
  const auto whole = ImageCodec::decode(bytes, scale);
  if (!whole || whole->isEmpty()) return nullptr;
  return whole->scaledToFill({side, side});
}

}  // namespace graphics
