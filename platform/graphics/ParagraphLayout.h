// Lays out one paragraph of attributed text with Pango and keeps its lines
// (internal to TextLayout, TextMeasure and FrameLayout, which share it so
// that they break lines alike).
//
// A paragraph ends at "\n", "\r\n", "\r" or U+2029; a text ending with a line
// break has no empty paragraph after it. Each paragraph is laid out on its
// own with the style of its first character: alignment, first-line indent,
// line break mode; line and paragraph spacing go into each line's
// spacingAfter.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/TextLine.h"

namespace graphics {

class AttributedString;
class Font;

struct ParagraphSpan {
  std::size_t byteStart = 0;
  std::size_t byteEnd = 0;   // end of the content, before the line break
  std::size_t byteNext = 0;  // after the line break
  std::size_t utf16Start = 0;
  std::size_t utf16End = 0;
  std::size_t utf16Next = 0;
};

struct ParagraphLines {
  ParagraphStyle style;
  // Tops stacked from 0 with each line's spacingAfter.
  std::vector<TextLine> lines;
};

class ParagraphLayout {
 public:
  enum class Mode {
    // Truncating and clipping modes wrap like word wrap (rows of a label,
    // pages of a book).
    rows,
    // Truncating modes give one line per paragraph, cut with an ellipsis at
    // the width; clip gives one unbroken line (the platform's bounding-rect
    // measure).
    boundingRect,
  };

  // Widths of this size or more (and 0 or less) do not wrap. Pango measures
  // in 1/1024 points in an int, so a width must stay far below 2^21 points.
  static constexpr double kMaxWidth = 1'000'000;

  static std::vector<ParagraphSpan> paragraphs(const AttributedString& text);

  // The lines of a paragraph. With from inside the paragraph (a UTF-16
  // index), the lines of its rest, laid out as a continuation: no first-line
  // indent. isLast: no spacing after the paragraph's last line.
  static ParagraphLines layout(const AttributedString& text, const ParagraphSpan& paragraph, std::size_t from,
                               double width, Mode mode, bool isLast);

  // One line holding the paragraph from a UTF-16 index, cut at the width with
  // an ellipsis as mode says (truncateHead, truncateMiddle, or the tail for
  // every other mode).
  static TextLine truncatedLine(const AttributedString& text, const ParagraphSpan& paragraph, std::size_t from,
                                double width, LineBreakMode mode);

  // Pango alone breaking a paragraph of one font into lines, keeping
  // nothing: the least a layout of the paragraph costs (for measurements).
  // Returns the number of lines.
  static int pangoLineCount(std::string_view text, const Font& font, const ParagraphStyle& style, double width);
};

}  // namespace graphics
