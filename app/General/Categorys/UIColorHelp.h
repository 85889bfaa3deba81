// Colours from 0xRRGGBB numbers and "#RGB", "#ARGB", "#RRGGBB",
// "#AARRGGBB" texts, and back to text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics/Color.h"

class UIColorHelp {
 public:
  static graphics::Color colorWithHex(std::uint32_t hex);
  static graphics::Color colorWithHex(std::uint32_t hex, double alpha);
  // After every "#" is removed: 3, 4, 6 or 8 hex digits (alpha first in the
  // 4- and 8-digit forms). Any other length is an invalid colour value:
  // nullopt, with a debug line naming it.
  static std::optional<graphics::Color> colorWithHexString(std::string_view text);
  // The component of length digits at start (one digit is doubled), 0...1.
  static double colorComponentFrom(std::string_view text, std::size_t start, std::size_t length);
  // "#%x%x%x" of each component times 255, cut to a whole number.
  static std::string hexFromUIColor(const graphics::Color& color);
};
