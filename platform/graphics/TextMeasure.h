// Measuring text the way the phone's text measuring calls do.
//
// boundingSize is the platform's bounding rectangle of text drawn in a box
// from the line-fragment origin with the font's leading: lines wrap at the
// box width (no wrapping without one), only whole lines that fit the box
// height count, the height is the sum of the line heights and the spacing
// between them, the width is that of the widest line. A paragraph whose line
// break mode truncates takes one line cut at the width; one that clips takes
// one unbroken line. A box side of 0 or less, or of kUnbounded or more, sets
// no limit. Values are fractional: callers round up as they need.
//
// labelSize is a label's size to fit: wrapped at the width into at most
// numberOfLines rows (0: any number), whatever the line break mode.
#pragma once

#include <cstddef>
#include <string_view>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/ParagraphStyle.h"

namespace graphics {

class AttributedString;
class Font;

class TextMeasure {
 public:
  static constexpr double kUnbounded = 1'000'000;

  static foundation::Size boundingSize(const AttributedString& text, foundation::Size box);
  static foundation::Size boundingSize(std::string_view text, const Font& font, foundation::Size box,
                                       const ParagraphStyle& style = {});

  static foundation::Size labelSize(const AttributedString& text, double width, std::size_t numberOfLines);
  static foundation::Size labelSize(std::string_view text, const Font& font, double width, std::size_t numberOfLines,
                                    const ParagraphStyle& style = {});
};

}  // namespace graphics
