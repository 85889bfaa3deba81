/*
 * Converts hex numbers and texts to colours and colours back to text. A text is stripped of "#",
 * sorted by its length and cut into components, which colorComponentFrom reads through scanHex and
 * scales to 0...1. Only the length decides whether a text is accepted; within a component, reading
 * ends at the first character that isn't a hex digit.
 */
#include "app/General/Categorys/UIColorHelp.h"

#include <cstdio>

#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Text.h"

namespace text = foundation::text;

namespace {

// The leading hex digits after blanks, as a scanner reads them; 0 without any.
unsigned scanHex(std::string_view digits) {
  std::size_t index = 0;
  while (index < digits.size() && (digits[index] == ' ' || digits[index] == '\t' || digits[index] == '\n')) ++index;
  // The prefix is skipped only as a pair, so a plain "0F" goes on to the loop and gives 15.
  if (index + 1 < digits.size() && digits[index] == '0' && (digits[index + 1] == 'x' || digits[index + 1] == 'X')) {
    index += 2;
  }
  unsigned value = 0;
  for (; index < digits.size() && text::hexDigitValue(digits[index]) >= 0; ++index) {
    // "C1" gives 12 * 16 + 1 = 193; the two-digit parts cut by colorWithHexString stay within 255.
    value = value * 16 + text::hexDigitValue(digits[index]);
  }
  return value;
}

}  // namespace

graphics::Color UIColorHelp::colorWithHex(std::uint32_t hex) { return colorWithHex(hex, 1); }

graphics::Color UIColorHelp::colorWithHex(std::uint32_t hex, double alpha) { return graphics::Color::hex(hex, alpha); }

std::optional<graphics::Color> UIColorHelp::colorWithHexString(std::string_view value) {
  const std::string digits = text::uppercase(text::replaceOccurrences(value, "#", ""));
  switch (text::utf16Length(digits)) {
    case 3:
      return graphics::Color::rgba(colorComponentFrom(digits, 0, 1), colorComponentFrom(digits, 1, 1),
                                   colorComponentFrom(digits, 2, 1), 1);
    case 4:
      // Alpha stands first, so the colour starts at index 1: "#8F00" is full red with alpha 136 /
      // 255.
      return graphics::Color::rgba(colorComponentFrom(digits, 1, 1), colorComponentFrom(digits, 2, 1),
                                   colorComponentFrom(digits, 3, 1), colorComponentFrom(digits, 0, 1));
    case 6:
      return graphics::Color::rgba(colorComponentFrom(digits, 0, 2), colorComponentFrom(digits, 2, 2),
                                   colorComponentFrom(digits, 4, 2), 1);
    case 8:
      // "#80FF0000" is full red with alpha 128 / 255, about half.
      return graphics::Color::rgba(colorComponentFrom(digits, 2, 2), colorComponentFrom(digits, 4, 2),
                                   colorComponentFrom(digits, 6, 2), colorComponentFrom(digits, 0, 2));
    default:
      foundation::debugLog("Invalid color value: Color value " + std::string(value) +
                           " is invalid.  It should be a hex value of the form #RBG, #ARGB, #RRGGBB, or #AARRGGBB");
      return std::nullopt;
  }
}

double UIColorHelp::colorComponentFrom(std::string_view value, std::size_t start, std::size_t length) {
  const std::string part = text::substring(value, {start, length});
  // Doubling spreads one digit over the full range: "F" becomes "FF" and gives 1, "8" becomes "88"
  // and gives 136 / 255. Any length other than 2 is doubled, so pass 1 or 2.
  const std::string full = length == 2 ? part : part + part;
  return scanHex(full) / 255.0;
}

std::string UIColorHelp::hexFromUIColor(const graphics::Color& color) {
  char textValue[32];
  // The cast cuts towards zero instead of rounding: 0.5 gives 127.5, then 127, printed as 7f.
  std::snprintf(textValue, sizeof textValue, "#%x%x%x", static_cast<unsigned>(static_cast<int>(color.red * 255)),
                static_cast<unsigned>(static_cast<int>(color.green * 255)),
                static_cast<unsigned>(static_cast<int>(color.blue * 255)));
  return textValue;
}
