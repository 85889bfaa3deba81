/*
 * Draws a small picture, sends it through the PNG encoder and decoder and compares what comes back
 * pixel by pixel. The drawing helper gives an opaque and a partly transparent variant, and the
 * tests cover both encoding efforts, the round trip through a file and writes that have to be
 * refused.
 */
#include "platform/graphics/PngCodec.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "testing/TemporarySandbox.h"

namespace {

using graphics::PngCodec;

std::shared_ptr<const graphics::Image> drawing(bool opaque) {
  auto bitmap = graphics::BitmapContext::begin({60, 40}, opaque, 1);
  auto& context = bitmap->context();
  // With transparency: the gradient leaves the top rows clear; the oval is translucent.
  context.drawLinearGradient({{graphics::Color::rgb255(230, 200, 120), graphics::Color::rgb255(90, 40, 160)}, {}},
                             {0, opaque ? 0.0 : 8.0}, {60, 40});
  context.fillPath(graphics::BezierPath::oval({10, 5, 30, 30}), graphics::Color::rgb255(20, 120, 240, 0.6));
  return bitmap->image();
}

bool samePixels(const graphics::Image& a, const graphics::Image& b) {
  // The sizes are compared first: a 60 x 40 and a 40 x 60 picture hold equally many pixels, so
  // comparing the runs of pixels alone could take them for equal.
  return a.pixelWidth() == b.pixelWidth() && a.pixelHeight() == b.pixelHeight() &&
         std::equal(a.pixels().begin(), a.pixels().end(), b.pixels().begin(), b.pixels().end());
}

TEST(PngCodecTest, TheFastEncodingKeepsEveryPixel) {
  for (bool opaque : {true, false}) {
    SCOPED_TRACE(opaque ? "opaque" : "with transparency");
    const auto picture = drawing(opaque);
    const auto small = PngCodec::encode(*picture, PngCodec::Effort::small);
    const auto fast = PngCodec::encode(*picture, PngCodec::Effort::fast);
    ASSERT_TRUE(small && fast);
    auto fromSmall = PngCodec::decode(*small, 1);
    auto fromFast = PngCodec::decode(*fast, 1);
    ASSERT_TRUE(fromSmall && fromFast);
    // The small encoding is the yardstick for the fast one, so both pictures have passed through
    // the codec before they are compared.
    EXPECT_TRUE(samePixels(*fromSmall, *fromFast));
    EXPECT_EQ(fromFast->isOpaque(), opaque);
  }
}

TEST(PngCodecTest, WritesAFileThatReadsBack) {
  testsupport::TemporarySandbox sandbox;
  const auto picture = drawing(true);
  const auto path = sandbox.home() / "shot.png";
  ASSERT_TRUE(PngCodec::write(*picture, path, PngCodec::Effort::fast));
  auto read = graphics::Image::fromFile(path);
  ASSERT_TRUE(read);
  auto decoded = PngCodec::decode(*PngCodec::encode(*picture), 1);
  EXPECT_TRUE(samePixels(*read, *decoded));
  // A missing folder is not created, and an empty picture is not written; both calls have to
  // return false.
  EXPECT_FALSE(PngCodec::write(*picture, sandbox.home() / "missing" / "shot.png", PngCodec::Effort::fast));
  EXPECT_FALSE(PngCodec::write(*graphics::Image::empty(), sandbox.home() / "empty.png"));
}

}  // namespace
