// Measuring comment texts as the comment rows lay them out: the text in the
// comment font with line spacing 5 (a "[name]" face counts as its text),
// wrapped at a width. Heights are cached by text, width and spacing.
// Main thread only.
#pragma once

#include <string>

namespace graphics {
class Font;
}

class SelectFaceString {
 public:
  static constexpr double kLineSpacing = 5;
  static constexpr double kFontSize = 14;

  // The comment font.
  static graphics::Font commentFont();
  // The laid-out height of the text at the width (line spacing 5).
  static double getHeightByCommentStr(const std::string& text, double width);
  static double getHeightByCommentStr(const std::string& text, double width, double lineSpacing);
  // Empties the height cache.
  static void clearAllCache();
  // The cache key: the text, then "{<!!>}%f<>%f" with the width and the spacing.
  static std::string layoutKey(const std::string& text, double width, double lineSpacing);
};
