// The app's bare hex colour texts ("ffc107") to colours.
#pragma once

#include <string_view>

#include "platform/graphics/Color.h"

class UIColorUtilitys {
 public:
  // Hex digits read as strtoul does in base 16 (leading blanks, a sign and
  // "0x" allowed, reading stops at the first other character); the low 24
  // bits are red, green and blue. "#ffc107" and "" give black.
  static graphics::Color changeColorToRGB(std::string_view text);
  static graphics::Color changeColorToRGB(std::string_view text, double alpha);
  // Components 0-255, alpha 0-1.
  static graphics::Color red(double red, double green, double blue, double alpha);
};
