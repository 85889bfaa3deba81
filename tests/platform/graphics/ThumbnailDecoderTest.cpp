/*
 * Builds pictures whose centre square differs in colour from the bands beyond it, encodes them and
 * checks sample pixels of the thumbnails decoded from those bytes. The pictures are computed pixel
 * by pixel, upright or turned on their side with an orientation tag spliced into the JPEG, so that
 * wrong cropping, centring or turning shows up as a wrong colour. An observer set on ImageCodec
 * counts the decodings a thumbnail costs. The second test covers input and sizes that yield no
 * thumbnail.
 */
#include "platform/graphics/ThumbnailDecoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"

namespace graphics {
namespace {

using ThumbnailBytes = std::vector<std::uint8_t>;

// Red sits in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, the order in which
// thumbnailPixelNear takes the expected value apart.
constexpr std::uint32_t kBandRed = 0xffff0000u;
constexpr std::uint32_t kSquareGreen = 0xff00ff00u;
constexpr std::uint32_t kSquareBlue = 0xff0000ffu;

// A picture whose centre square is green on its left half and blue on its
// right, with red bands beyond it along the long side: a thumbnail that
// fills and centres shows no red.
std::uint32_t centredSquarePixel(int x, int y, int width, int height) {
  // At 160 by 240 the side is 160, left is 0 and top is 40: rows 0 to 39 and 200 to 239 are red,
  // and between them columns 0 to 79 are green and 80 to 159 blue.
  const int side = std::min(width, height);
  const int left = (width - side) / 2;
  const int top = (height - side) / 2;
  if (x < left || x >= left + side || y < top || y >= top + side) return kBandRed;
  return x - left < side / 2 ? kSquareGreen : kSquareBlue;
}

std::shared_ptr<const Image> centredSquarePicture(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      pixels[static_cast<std::size_t>(y) * width + x] = centredSquarePixel(x, y, width, height);
    }
  }
  return Image::fromPixels(width, height, std::move(pixels));
}

// The upright picture stored turned on its side, as a camera keeps it with
// orientation 6 (a quarter turn clockwise shows it upright).
std::shared_ptr<const Image> storedOnItsSide(int uprightWidth, int uprightHeight) {
  const int width = uprightHeight;
  const int height = uprightWidth;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Undoes the clockwise turn. An upright 160 by 240 is stored as 240 by 160, and stored pixel
      // (0, 0) takes upright (159, 0), the top right corner.
      pixels[static_cast<std::size_t>(y) * width + x] =
          centredSquarePixel(uprightWidth - 1 - y, x, uprightWidth, uprightHeight);
    }
  }
  return Image::fromPixels(width, height, std::move(pixels));
}

// An APP1 block with only an orientation tag, after the start marker.
ThumbnailBytes thumbnailWithExifOrientation(const ThumbnailBytes& jpeg, int orientation) {
  const ThumbnailBytes exif = {'E', 'x', 'i', 'f', 0, 0, 'M', 'M', 0, 42, 0, 0, 0, 8, 0, 1,
                      0x01, 0x12, 0, 3, 0, 0, 0, 1, 0, static_cast<std::uint8_t>(orientation), 0, 0,
                      0, 0, 0, 0};
  // The length of a JPEG block counts its own two bytes but not the marker: 32 bytes of content
  // give 34, written high byte first.
  const std::size_t length = exif.size() + 2;
  // The start marker is the first two bytes, so jpeg must hold at least those; the new block goes
  // between them and the rest.
  ThumbnailBytes out(jpeg.begin(), jpeg.begin() + 2);
  out.insert(out.end(), {0xff, 0xe1, static_cast<std::uint8_t>(length >> 8), static_cast<std::uint8_t>(length)});
  out.insert(out.end(), exif.begin(), exif.end());
  out.insert(out.end(), jpeg.begin() + 2, jpeg.end());
  return out;
}

::testing::AssertionResult thumbnailPixelNear(const Image& image, int x, int y, std::uint32_t expected) {
  const Color actual = image.colorAt(x, y);
  const double want[] = {((expected >> 16) & 255) / 255.0, ((expected >> 8) & 255) / 255.0, (expected & 255) / 255.0};
  const double got[] = {actual.red, actual.green, actual.blue};
  for (int component = 0; component < 3; ++component) {
    // 0.2 is 51 of 255 levels, which leaves room for JPEG loss and scaling, while pure green and
    // blue lie a full range apart in two components. Alpha is not compared.
    if (std::abs(want[component] - got[component]) > 0.2) {
      return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << got[0] * 255 << ", "
                                           << got[1] * 255 << ", " << got[2] * 255;
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(ThumbnailDecoderTest, FillsTheSquareWithThePicturesCentreUprightInOneDecoding) {
  const auto portrait = centredSquarePicture(160, 240);
  const auto landscape = centredSquarePicture(240, 160);
  struct Case {
    std::string name;
    ThumbnailBytes bytes;
    double side;
  };
  // 40 points at 2x is 80 pixels: the large JPEGs take the scaled decoding,
  // the small one and the PNG are decoded whole and scaled.
  const Case cases[] = {
      {"portrait jpeg", portrait->jpegData(0.95).value(), 40},
      {"landscape jpeg", landscape->jpegData(0.95).value(), 40},
      {"jpeg on its side", thumbnailWithExifOrientation(storedOnItsSide(160, 240)->jpegData(0.95).value(), 6), 40},
      {"jpeg smaller than the square", centredSquarePicture(60, 90)->jpegData(0.95).value(), 40},
      {"portrait png", portrait->pngData().value(), 40},
      {"odd side", landscape->jpegData(0.95).value(), 33.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    int decodings = 0;
    // The observer refers to this round's counter, so it is taken off before the first ASSERT,
    // which can leave the test early.
    ImageCodec::setDecodeObserverForTesting([&] { ++decodings; });
    const auto thumbnail = ThumbnailDecoder::fromBytes(c.bytes, c.side, 2);
    ImageCodec::setDecodeObserverForTesting(nullptr);
    ASSERT_TRUE(thumbnail);
    EXPECT_EQ(decodings, 1);
    // 40 points give 80 pixels and 33.5 give 67.
    const int pixels = static_cast<int>(std::lround(c.side * 2));
    EXPECT_EQ(thumbnail->pixelWidth(), pixels);
    EXPECT_EQ(thumbnail->pixelHeight(), pixels);
    EXPECT_DOUBLE_EQ(thumbnail->scale(), 2);
    // At 80 pixels the samples lie at 10 and 69 across and at 10, 40 and 69 down. A portrait
    // squeezed whole into the square would be red down to about row 13, so row 10 catches it. The
    // picture on its side, left unturned, would be blue at the top left.
    const int inset = pixels / 8;
    for (const int y : {inset, pixels / 2, pixels - 1 - inset}) {
      EXPECT_TRUE(thumbnailPixelNear(*thumbnail, inset, y, kSquareGreen));
      EXPECT_TRUE(thumbnailPixelNear(*thumbnail, pixels - 1 - inset, y, kSquareBlue));
    }
  }
}

TEST(ThumbnailDecoderTest, GivesNothingForWhatCannotBeShown) {
  const auto jpeg = centredSquarePicture(160, 240)->jpegData(0.9).value();
  const ThumbnailBytes truncated(jpeg.begin(), jpeg.begin() + 40);
  EXPECT_FALSE(ThumbnailDecoder::fromBytes(ThumbnailBytes{1, 2, 3, 4}, 40, 2));
  EXPECT_FALSE(ThumbnailDecoder::fromBytes(truncated, 40, 2));
  // 0.2 points at 2x is 0.4 of a pixel, which rounds to a side of zero; a scale of zero leaves no
  // pixels either.
  EXPECT_FALSE(ThumbnailDecoder::fromBytes(jpeg, 0.2, 2));
  EXPECT_FALSE(ThumbnailDecoder::fromBytes(jpeg, 40, 0));
  EXPECT_FALSE(ThumbnailDecoder::fromFile(std::filesystem::path("/nonexistent/picture.jpg"), 40, 2));
}

}  // namespace
}  // namespace graphics
