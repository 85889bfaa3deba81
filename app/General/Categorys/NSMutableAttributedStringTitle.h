// A text whose leading title is centred and a quarter larger, the rest
// justified body text.
#pragma once

#include <string_view>

#include "platform/graphics/AttributedString.h"

class NSMutableAttributedStringTitle {
 public:
  // title is the beginning of content; a title longer than the content
  // styles the whole content as title.
  static graphics::AttributedString titleStringAttrTitle(std::string_view title, std::string_view content,
                                                         unsigned fontSize, const graphics::Color& fontColor);
};
