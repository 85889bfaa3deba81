// Feeds any bytes to the decoding for display: the first two bytes give the
// pixel width, the next two the pixel height (0: the width only), the fifth
// the scale; the rest is the picture file. A picture comes at exactly the
// size asked for, or, for a width only, in its proportions at most that wide
// and never enlarged (give or take a pixel of rounding); an animated one has
// every frame at that size.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>

#include "FuzzPictureCheck.h"
#include "FuzzTargets.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"

namespace {

using graphics::Image;
using graphics::ImageCodec;

int number(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint8_t>(bytes[at]) | (static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// The size the picture is stored at, upright: from its header, but for a
// GIF, whose screen may be left out.
std::optional<std::pair<int, int>> storedSize(std::span<const std::uint8_t> file) {
  if (ImageCodec::detectFormat(file) != graphics::ImageFormat::gif) {
    const auto size = ImageCodec::storedSize(file);
    if (!size) return std::nullopt;
    return std::pair(size->width, size->height);
  }
  const auto whole = ImageCodec::decode(file);
  if (!whole) return std::nullopt;
  return std::pair(whole->pixelWidth(), whole->pixelHeight());
}

}  // namespace

void fuzz::displayPicture(std::string_view bytes) {
  if (bytes.size() < 5) return;
  const int width = 1 + number(bytes, 0) % 2048;
  const int height = number(bytes, 2) % 2049;
  const double scale = 1 + static_cast<std::uint8_t>(bytes[4]) % 3;
  const auto file = pictureBytes(bytes.substr(5));
  const auto picture = decodeWithinLimits([&] { return Image::decodeForDisplay(file, width, height, scale); });
  if (!picture) return;
  checkPicture(*picture);
  if (picture->scale() != scale) std::abort();
  if (height > 0) {
    if (picture->pixelWidth() != width || picture->pixelHeight() != height) std::abort();
    return;
  }
  const auto stored = storedSize(file);
  if (!stored) std::abort();
  const auto [storedWidth, storedHeight] = *stored;
  if (picture->pixelWidth() != std::min(width, storedWidth)) std::abort();
  if (storedWidth <= width) {
    if (picture->pixelHeight() != storedHeight) std::abort();
    return;
  }
  // A JPEG shrunk by eighths first may round its height once more.
  const double expectedHeight = std::max(1.0, static_cast<double>(storedHeight) * width / storedWidth);
  if (std::abs(picture->pixelHeight() - expectedHeight) > 1.5) std::abort();
}
