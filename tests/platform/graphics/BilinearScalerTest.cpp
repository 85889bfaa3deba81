/*
 * Exercises a scaler that takes a picture one source row at a time and writes the scaled pixels
 * into a buffer the caller owns. For each source row the caller either fills the memory from
 * nextRow and calls rowDone, or calls skipRow when samplesNextRow says the row is not needed. Once
 * all rows are through, wantsRows is false and the target is complete. The results are held
 * against a floating-point formula, the plain code path and the drawing library's resize. Vector
 * code and skipped rows must give identical pixels; the other comparisons allow a difference of 2
 * in a channel.
 */
#include "platform/graphics/BilinearScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"

namespace {

using graphics::BilinearScaler;

// A smooth picture with some transparency, premultiplied.
std::vector<std::uint32_t> smoothPixels(int width, int height) {
  std::vector<std::uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Alpha rises from 155 at the left edge towards 255. Each colour is multiplied by alpha /
      // 255, so none exceeds its alpha, as premultiplied pixels require.
      const auto alpha = static_cast<std::uint32_t>(155 + (x * 100) / width);
      const auto red = static_cast<std::uint32_t>((x * 255 / width) * alpha / 255);
      const auto green = static_cast<std::uint32_t>(((x + y) * 255 / (width + height)) * alpha / 255);
      const auto blue = static_cast<std::uint32_t>((y * 255 / height) * alpha / 255);
      pixels.push_back(alpha << 24 | red << 16 | green << 8 | blue);
    }
  }
  return pixels;
}

// Every byte value, the extremes included, in no smooth order.
std::vector<std::uint32_t> noisyPixels(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  for (std::size_t i = 0; i < pixels.size(); ++i) {
    // The low 32 bits of a product with the index: scattered values, but the same ones in each
    // run, so a failure can be repeated.
    const auto hashed = static_cast<std::uint32_t>(i * 2654435761u);
    // The test for 5 comes first, so pixel 35 is white although 7 divides it too.
    pixels[i] = i % 5 == 0 ? 0xffffffffu : i % 7 == 0 ? 0 : hashed ^ (hashed >> 13);
  }
  return pixels;
}

// Feeds every source row in order and returns the finished target. Tests that compare code paths
// name the instruction set; the others take the fastest.
std::vector<std::uint32_t> scale(const std::vector<std::uint32_t>& source, int width, int height, int targetWidth,
                                 int targetHeight,
                                 BilinearScaler::Instructions instructions = BilinearScaler::fastest()) {
  // The filler makes a pixel the scaler leaves unwritten show up as a difference from the expected
  // picture.
  std::vector<std::uint32_t> target(static_cast<std::size_t>(targetWidth) * targetHeight, 0xdeadbeef);
  BilinearScaler scaler(width, height, targetWidth, targetHeight, target.data(), instructions);
  for (int row = 0; row < height; ++row) {
    // The row must be complete before rowDone, which hands it to the scaler.
    std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(row) * width, width, scaler.nextRow());
    scaler.rowDone();
  }
  EXPECT_FALSE(scaler.wantsRows());
  return target;
}

// Bilinear at pixel centres, edges repeated, in floating point.
double expectedChannel(const std::vector<std::uint32_t>& source, int width, int height, int targetWidth,
                       int targetHeight, int x, int y, int shift) {
  const auto channel = [&](int sx, int sy) {
    return static_cast<double>((source[static_cast<std::size_t>(sy * width + sx)] >> shift) & 0xff);
  };
  // Maps the centre of a target pixel to source coordinates. From 50 to 37 wide, x = 0 gives 0.5 *
  // 50 / 37 - 0.5, about 0.18. From 64 to 128 it gives -0.25, which the clamp turns into 0, so the
  // edge pixel is repeated.
  const double sx = std::clamp((x + 0.5) * width / targetWidth - 0.5, 0.0, width - 1.0);
  const double sy = std::clamp((y + 0.5) * height / targetHeight - 0.5, 0.0, height - 1.0);
  const int x0 = static_cast<int>(sx), y0 = static_cast<int>(sy);
  // In the last column and row the neighbour would lie outside the picture. The fraction is 0
  // there, so repeating the pixel changes nothing.
  const int x1 = std::min(x0 + 1, width - 1), y1 = std::min(y0 + 1, height - 1);
  const double fx = sx - x0, fy = sy - y0;
  // Blends across within the two rows first, then down between them.
  const double top = channel(x0, y0) * (1 - fx) + channel(x1, y0) * fx;
  const double bottom = channel(x0, y1) * (1 - fx) + channel(x1, y1) * fx;
  return top * (1 - fy) + bottom * fy;
}

struct SizeCase {
  int width, height, targetWidth, targetHeight;
};

class BilinearScalerSizes : public ::testing::TestWithParam<SizeCase> {};

TEST_P(BilinearScalerSizes, IsWithinTwoStepsOfExactBilinearSampling) {
  const SizeCase c = GetParam();
  const auto source = smoothPixels(c.width, c.height);
  const auto target = scale(source, c.width, c.height, c.targetWidth, c.targetHeight);
  for (int y = 0; y < c.targetHeight; ++y) {
    for (int x = 0; x < c.targetWidth; ++x) {
      const std::uint32_t shown = target[static_cast<std::size_t>(y * c.targetWidth + x)];
      // From the low byte up: blue, green, red, alpha.
      for (int shift = 0; shift < 32; shift += 8) {
        const double exact = expectedChannel(source, c.width, c.height, c.targetWidth, c.targetHeight, x, y, shift);
        // The reference is not rounded, so part of the allowed difference is just the step to a
        // whole byte.
        ASSERT_LE(std::abs(static_cast<double>((shown >> shift) & 0xff) - exact), 2)
            << x << "," << y << " channel " << shift;
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, BilinearScalerSizes,
                         ::testing::Values(SizeCase{50, 40, 37, 29},    // shrinking by less than half
                                           SizeCase{80, 120, 75, 112},  // a page for its display
                                           SizeCase{64, 96, 128, 192},  // enlarging
                                           SizeCase{33, 17, 33, 9},     // one side only, odd widths
                                           SizeCase{1, 5, 3, 2},        // a one-pixel column
                                           SizeCase{7, 1, 2, 4}));      // a one-pixel row

TEST(BilinearScalerTest, EveryInstructionSetGivesThePlainPixels) {
  using Instructions = BilinearScaler::Instructions;
  // Widths around the vector steps (2, 4 and 8 pixels, 16 and 32 bytes)
  // leave every kind of remainder; edges repeat on both sides.
  const SizeCase cases[] = {{80, 120, 75, 112}, {100, 10, 93, 10}, {37, 23, 61, 40}, {9, 9, 8, 8},
                            {17, 5, 3, 11},     {1, 1, 5, 5},      {2, 3, 1, 1},     {33, 17, 33, 9},
                            {8, 4, 16, 3},      {24, 24, 23, 25}};
  for (const SizeCase& c : cases) {
    const auto source = noisyPixels(c.width, c.height);
    // The plain path is the reference for all the sets below, and they must match it pixel for
    // pixel, with no tolerance.
    const auto plain = scale(source, c.width, c.height, c.targetWidth, c.targetHeight, Instructions::plain);
    const std::pair<Instructions, const char*> sets[] = {
        {Instructions::sse2, "SSE2"}, {Instructions::ssse3, "SSSE3"}, {Instructions::avx2, "AVX2"}};
    for (const auto& [instructions, name] : sets) {
      // A set the processor lacks is passed over, since running its instructions would crash the
      // test.
      if (!BilinearScaler::runsHere(instructions)) continue;
      SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " + std::to_string(c.targetWidth) +
                   "x" + std::to_string(c.targetHeight) + " with " + name);
      const auto vector = scale(source, c.width, c.height, c.targetWidth, c.targetHeight, instructions);
      // Both targets have the same size, so the end of the first bounds the second too. The index
      // reported divided by the target width gives the row.
      const auto differs = std::mismatch(plain.begin(), plain.end(), vector.begin());
      EXPECT_EQ(differs.first, plain.end()) << "first difference at " << (differs.first - plain.begin());
    }
  }
}

// A decoder passes over the rows no target row samples, leaving them
// unfilled: the picture is the one every row makes.
TEST(BilinearScalerTest, RowsPassedOverAreOnlyRowsNoTargetRowSamples) {
  const SizeCase cases[] = {{40, 300, 30, 7},  {33, 97, 33, 9},  {20, 1000, 4, 3}, {50, 40, 37, 29},
                            {64, 96, 128, 192}, {7, 13, 2, 1},   {5, 5, 5, 5},     {9, 40, 3, 39}};
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height) + " to " + std::to_string(c.targetWidth) +
                 "x" + std::to_string(c.targetHeight));
    const auto source = noisyPixels(c.width, c.height);
    // The same picture with no row skipped, to be matched exactly.
    const auto everyRow = scale(source, c.width, c.height, c.targetWidth, c.targetHeight);
    std::vector<std::uint32_t> target(static_cast<std::size_t>(c.targetWidth) * c.targetHeight, 0xdeadbeef);
    BilinearScaler scaler(c.width, c.height, c.targetWidth, c.targetHeight, target.data());
    int passedOver = 0;
    for (int row = 0; row < c.height; ++row) {
      // Asks about the row that comes next, so it has to be called before that row is skipped or
      // filled. Each turn of the loop uses up exactly one source row, which keeps row and the
      // scaler in step.
      if (!scaler.samplesNextRow()) {
        ++passedOver;
        scaler.skipRow();
        continue;
      }
      std::copy_n(source.begin() + static_cast<std::ptrdiff_t>(row) * c.width, c.width, scaler.nextRow());
      scaler.rowDone();
    }
    EXPECT_FALSE(scaler.wantsRows());
    EXPECT_EQ(target, everyRow);
    // Two rows at most for each target row: the rest are passed over.
    EXPECT_GE(passedOver, c.height - 2 * c.targetHeight);
  }
}

TEST(BilinearScalerTest, MatchesTheDrawingFilterOnAPage) {
  // A page of gradients and panels scaled as the reader shows it, against
  // the picture's own resize through the drawing library.
  auto bitmap = graphics::BitmapContext::begin({200, 300}, true, 1);
  auto& context = bitmap->context();
  context.drawLinearGradient({{graphics::Color::rgb255(230, 200, 120), graphics::Color::rgb255(90, 40, 160)}, {}},
                             {0, 0}, {200, 300});
  context.fillPath(graphics::BezierPath::rect({7, 7, 186, 90}), graphics::Color::white(1, 0.2));
  // A bar three pixels wide has hard edges close together, where filters that sample at different
  // places would disagree most.
  context.fillPath(graphics::BezierPath::rect({40, 150, 3, 100}), graphics::Color::black());
  auto page = bitmap->image();
  const std::vector<std::uint32_t> pixels(page->pixels().begin(), page->pixels().end());
  const auto scaled = scale(pixels, 200, 300, 187, 281);
  auto reference = page->resizedTo(187, 281, 1);
  ASSERT_TRUE(reference);
  int largest = 0;
  for (int y = 0; y < 281; ++y) {
    for (int x = 0; x < 187; ++x) {
      const std::uint32_t mine = scaled[static_cast<std::size_t>(y * 187 + x)];
      const std::uint32_t theirs = reference->pixelAt(x, y);
      for (int shift = 0; shift < 32; shift += 8) {
        // The channels become signed before the subtraction; an unsigned difference would wrap to
        // a huge value when theirs is larger.
        largest = std::max(largest, std::abs(static_cast<int>((mine >> shift) & 0xff) -
                                             static_cast<int>((theirs >> shift) & 0xff)));
      }
    }
  }
  EXPECT_LE(largest, 2);
}

TEST(BilinearScalerTest, OpaqueStaysOpaque) {
  std::vector<std::uint32_t> source(30 * 20);
  // The product is shifted before the cast, and the mask then sets the top byte to 0xff whatever
  // the shift leaves there.
  for (std::size_t i = 0; i < source.size(); ++i) source[i] = 0xff000000u | static_cast<std::uint32_t>(i * 2654435761u >> 8);
  const auto target = scale(source, 30, 20, 23, 13);
  // This needs blend weights that add up to exactly one. A loss of a single step would turn 255
  // into 254 and make an opaque picture slightly transparent.
  EXPECT_TRUE(std::all_of(target.begin(), target.end(), [](std::uint32_t p) { return (p >> 24) == 0xff; }));
}

TEST(BilinearScalerTest, AJpegPageDecodedForItsDisplayIsTheDecodedPageResized) {
  auto bitmap = graphics::BitmapContext::begin({160, 240}, true, 1);
  auto& context = bitmap->context();
  context.drawLinearGradient({{graphics::Color::rgb255(230, 200, 120), graphics::Color::rgb255(90, 40, 160)}, {}},
                             {0, 0}, {160, 240});
  context.fillPath(graphics::BezierPath::rect({6, 6, 148, 72}), graphics::Color::white(1, 0.2));
  // The compression loses detail, so the expected picture is made from the decoded file and not
  // from the bitmap. Both sides then carry the same losses.
  const auto jpeg = bitmap->image()->jpegData(0.85).value();
  auto whole = graphics::Image::decode(jpeg);
  ASSERT_TRUE(whole);
  auto expected = whole->resizedTo(150, 225, 2);
  // Decodes and scales in one go. The sizes are in pixels: the last argument does not multiply
  // them, as the checks below show.
  auto shown = graphics::Image::decodeForDisplay(jpeg, 150, 225, 2);
  ASSERT_TRUE(shown);
  // Checked before the loops, which read every pixel of a picture of this size.
  ASSERT_EQ(shown->pixelWidth(), 150);
  ASSERT_EQ(shown->pixelHeight(), 225);
  // A JPEG has no alpha channel, and scaling must not lose the knowledge that the picture is
  // opaque.
  EXPECT_TRUE(shown->isOpaque());
  int largest = 0;
  for (int y = 0; y < 225; ++y) {
    for (int x = 0; x < 150; ++x) {
      for (int shift = 0; shift < 32; shift += 8) {
        largest = std::max(largest, std::abs(static_cast<int>((shown->pixelAt(x, y) >> shift) & 0xff) -
                                             static_cast<int>((expected->pixelAt(x, y) >> shift) & 0xff)));
      }
    }
  }
  EXPECT_LE(largest, 2);
}

}  // namespace
