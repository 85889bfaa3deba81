/*
 * Checks colour parsing, packed premultiplied pixels, interpolation and compositing against values
 * worked out by hand. Computed colours are compared within 1e-3 per component through
 * expectColorNear, while packed pixels must match exactly. The tests share no state and can run in
 * any order.
 */
#include "platform/graphics/Color.h"

#include <cmath>

#include <gtest/gtest.h>

namespace graphics {
namespace {

void expectColorNear(Color actual, Color expected) {
  EXPECT_NEAR(actual.red, expected.red, 1e-3);
  EXPECT_NEAR(actual.green, expected.green, 1e-3);
  EXPECT_NEAR(actual.blue, expected.blue, 1e-3);
  EXPECT_NEAR(actual.alpha, expected.alpha, 1e-3);
}

TEST(ColorTest, ParsesHexText) {
  struct Case {
    const char* text;
    std::optional<Color> expected;
  };
  // Eight digits put alpha first, so #80ff0000 is red at 128/255. Three digits are each doubled:
  // f80 reads as ff8800, which is 255, 136, 0.
  const Case cases[] = {
      {"#ff8000", Color::rgb255(255, 128, 0)},
      {"FF8000", Color::rgb255(255, 128, 0)},
      {"0x00ff00", Color::rgb255(0, 255, 0)},
      {"#f80", Color::rgb255(255, 136, 0)},
      {"#80ff0000", Color::rgb255(255, 0, 0, 128 / 255.0)},
      {"#ff80", std::nullopt},
      {"#gg0000", std::nullopt},
      {"", std::nullopt},
      {"#", std::nullopt},
  };
  for (const auto& c : cases) {
    auto parsed = Color::fromHexString(c.text);
    // Stops before the comparison below could dereference an empty expected value.
    ASSERT_EQ(parsed.has_value(), c.expected.has_value()) << c.text;
    if (parsed) expectColorNear(*parsed, *c.expected);
  }
  expectColorNear(Color::hex(0x336699), Color::rgb255(0x33, 0x66, 0x99));
}

TEST(ColorTest, PremultipliedPixelsRoundTrip) {
  EXPECT_EQ(Color::rgba(1, 0, 0).premultipliedARGB(), 0xffff0000u);
  EXPECT_EQ(Color::rgba(0, 0, 1, 0.5).premultipliedARGB(), 0x80000080u);
  EXPECT_EQ(Color::clear().premultipliedARGB(), 0u);
  EXPECT_EQ(Color::rgba(2, -1, 0.5, 7).premultipliedARGB(), 0xffff0080u) << "components are clamped";
  // Red 64 under alpha 128 is half red.
  expectColorNear(Color::fromPremultipliedARGB(0x80400000u), Color::rgba(64 / 128.0, 0, 0, 128 / 255.0));
  // With zero alpha the colour bits carry nothing, and dividing by alpha is impossible, so the
  // result is exactly clear.
  EXPECT_EQ(Color::fromPremultipliedARGB(0x00ffffffu), Color::clear());
}

TEST(ColorTest, InterpolatesWithoutDarkeningTowardsClear) {
  expectColorNear(Color::rgba(1, 0, 0).interpolated(Color::rgba(0, 0, 1), 0.5), Color::rgba(0.5, 0, 0.5));
  // Fading white out keeps it white: premultiplied interpolation.
  expectColorNear(Color::whiteColor().interpolated(Color::clear(), 0.5), Color::rgba(1, 1, 1, 0.5));
  expectColorNear(Color::black().interpolated(Color::whiteColor(), -1), Color::black());  // t is clamped
  expectColorNear(Color::black().interpolated(Color::whiteColor(), 2), Color::whiteColor());
}

TEST(ColorTest, CompositesOver) {
  expectColorNear(Color::rgba(0, 0, 1, 0.5).over(Color::whiteColor()), Color::rgba(0.5, 0.5, 1));
  // Alpha is 0.5 + 0.5 * 0.5 = 0.75; red is 0.5 / 0.75 and blue 0.25 / 0.75.
  expectColorNear(Color::rgba(1, 0, 0, 0.5).over(Color::rgba(0, 0, 1, 0.5)), Color::rgba(2 / 3.0, 0, 1 / 3.0, 0.75));
  expectColorNear(Color::clear().over(Color::clear()), Color::clear());
}

}  // namespace
}  // namespace graphics
