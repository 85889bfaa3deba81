/*
 * Checks how hexadecimal text and integers become Color values, and how a Color is written back as
 * text. Results that are colours go through expectColor, so cases can be written as 0 to 255
 * channel numbers. UIColorUtilitys reads its text as one hexadecimal number, while UIColorHelp
 * goes by the number of digits and answers nullopt for a length it does not know.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "app/General/Categorys/UIColorHelp.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/foundation/DebugLog.h"

using graphics::Color;

namespace {

// Channels are stored from 0 to 1, so they are multiplied by 255 before the comparison; alpha is
// compared as it is.
void expectColor(const Color& color, int red, int green, int blue, double alpha, const std::string& label) {
  EXPECT_NEAR(color.red * 255, red, 1e-9) << label;
  EXPECT_NEAR(color.green * 255, green, 1e-9) << label;
  EXPECT_NEAR(color.blue * 255, blue, 1e-9) << label;
  EXPECT_NEAR(color.alpha, alpha, 1e-9) << label;
}

// The low 24 bits supply the colour: "80ffc107" loses its 80, and "fff" is 0x000fff, giving 0, 15,
// 255. Reading stops at the first character that is not a digit, so "#ffc107" gives black.
TEST(UIColorTest, BareHexTexts) {
  struct Case {
    std::string text;
    int red, green, blue;
  };
  const Case cases[] = {
      {"ffc107", 255, 193, 7}, {"FFC107", 255, 193, 7}, {"0xffc107", 255, 193, 7}, {"  ffc107", 255, 193, 7},
      {"80ffc107", 255, 193, 7}, {"ffc107zz", 255, 193, 7}, {"#ffc107", 0, 0, 0}, {"", 0, 0, 0},
      {"fff", 0, 15, 255}, {"dddddd", 221, 221, 221}, {"zz", 0, 0, 0},
  };
  for (const Case& c : cases) expectColor(UIColorUtilitys::changeColorToRGB(c.text), c.red, c.green, c.blue, 1, c.text);
  expectColor(UIColorUtilitys::changeColorToRGB("000000", 0.5), 0, 0, 0, 0.5, "alpha");
  expectColor(UIColorUtilitys::red(255, 193, 7, 0.3), 255, 193, 7, 0.3, "components");
}

TEST(UIColorTest, HashFormsAndIntegers) {
  expectColor(*UIColorHelp::colorWithHexString("#FC0"), 255, 204, 0, 1, "#FC0");
  // Four digits put alpha first and double each digit: 8 becomes 0x88, which is 136, and C becomes
  // 0xCC, 204.
  expectColor(*UIColorHelp::colorWithHexString("8FC0"), 255, 204, 0, 136 / 255.0, "8FC0");
  expectColor(*UIColorHelp::colorWithHexString("#80FFC107"), 255, 193, 7, 128 / 255.0, "#80FFC107");
  expectColor(*UIColorHelp::colorWithHexString("#dfdfdf"), 223, 223, 223, 1, "#dfdfdf");
  expectColor(*UIColorHelp::colorWithHexString("#GG0000"), 0, 0, 0, 1, "#GG0000");
  expectColor(UIColorHelp::colorWithHex(0xffc107), 255, 193, 7, 1, "int");
  expectColor(UIColorHelp::colorWithHex(0x12ffc107, 0.2), 255, 193, 7, 0.2, "int alpha");
  EXPECT_NEAR(UIColorHelp::colorComponentFrom("ABC", 1, 1), 0xBB / 255.0, 1e-12);
}

TEST(UIColorTest, InvalidLengthsAreRefusedWithAReason) {
  foundation::DebugLog::Capture log;
  EXPECT_EQ(UIColorHelp::colorWithHexString("FFC10"), std::nullopt);
  EXPECT_EQ(UIColorHelp::colorWithHexString("#"), std::nullopt);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_NE(log.lines()[0].find("Invalid color value"), std::string::npos);
  EXPECT_NE(log.lines()[0].find("Color value FFC10 is invalid."), std::string::npos);
}

TEST(UIColorTest, HexTextOfAColourHasNoPadding) {
  // The blue channel 7 is written as one digit, so this text has five digits after the hash.
  EXPECT_EQ(UIColorHelp::hexFromUIColor(Color::hex(0xffc107)), "#ffc17");
  EXPECT_EQ(UIColorHelp::hexFromUIColor(Color::white(0.5)), "#7f7f7f");
}

}  // namespace
