// Texts of the post and comment pages: the 15-point body with line spacing
// 5, its measured height, and the count formats of the reply count and the
// praise badge. Counts stay numbers until one of these formats them.
#pragma once

#include <cstdint>
#include <string>

#include "platform/graphics/AttributedString.h"

namespace graphics {
class Color;
}

class PostDetailText {
 public:
  // The text in the system font of this size, this colour, line spacing 5,
  // justified.
  static graphics::AttributedString bodyText(const std::string& text, double fontSize, const graphics::Color& color);
  // The height of bodyText at this width (0 for an empty text).
  static double bodyHeight(const std::string& text, double fontSize, double width);
  static double bodyHeight(const graphics::AttributedString& text, double width);

  // A count up to 9999 as a whole number, below 99999 as "%.1f万" of the
  // count divided by 10000, from 99999 on as "%.0f万".
  static std::string countText(double count);
  // The praise badge: "%.1f万" from 10000 on, "100+" from 100 on, else the
  // count itself.
  static std::string praiseBadgeText(std::int64_t count);
  // The integer value of a count text ("100+" reads 100, "1.0万" 1).
  static std::int64_t countValue(const std::string& text);
  // Whether a text is blank: empty after trimming spaces and tabs, or
  // "(null)" or "null".
  static bool isBlankString(const std::string& text);
};
