/*
 * Sizes text by laying it out and reading the resulting lines. boundingSize lays out one paragraph
 * at a time and returns at the first line past the height limit, so paragraphs after it are never
 * laid out. labelSize leaves the whole text to TextLayout and takes its size. The string overloads
 * apply one font and paragraph style, then go through the attributed ones.
 */
#include "platform/graphics/TextMeasure.h"

#include <algorithm>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/GlyphWarmer.h"
#include "platform/graphics/ParagraphLayout.h"
#include "platform/graphics/TextLayout.h"

namespace graphics {

namespace {

// Both bounds are exclusive, and NaN fails the test too, so it counts as no limit.
bool isLimit(double side) { return side > 0 && side < TextMeasure::kUnbounded; }

AttributedString styled(std::string_view text, const Font& font, const ParagraphStyle& style) {
  TextAttributes attributes;
  attributes.font = font;
  attributes.paragraphStyle = style;
  return AttributedString(text, attributes);
}

}  // namespace

foundation::Size TextMeasure::boundingSize(const AttributedString& text, foundation::Size box) {
  const double width = isLimit(box.width) ? box.width : 0;
  const double maxHeight = isLimit(box.height) ? box.height : kUnbounded;
  std::vector<ParagraphSpan> paragraphs = ParagraphLayout::paragraphs(text);
  double widest = 0;
  double top = 0;
  double bottom = 0;
  for (std::size_t p = 0; p < paragraphs.size(); ++p) {
    ParagraphLines paragraph = ParagraphLayout::layout(text, paragraphs[p], paragraphs[p].utf16Start, width,
                                                       ParagraphLayout::Mode::boundingRect, p + 1 == paragraphs.size());
    // Text measured for a row is drawn soon: its glyphs are rasterized ahead.
    GlyphWarmer::shared().warm(paragraph.lines);
    for (const TextLine& line : paragraph.lines) {
      if (top + line.rect.height() > maxHeight + 1e-9) return {widest, bottom};
      // The line's rect starts after the indent, so the indent is added back.
      double lineWidth = line.rect.width() + line.headIndent;
      if (width > 0) lineWidth = std::min(lineWidth, width);  // a clipped line
      widest = std::max(widest, lineWidth);
      bottom = top + line.rect.height();
      top = bottom + line.spacingAfter;
    }
  }
  return {widest, bottom};
}

foundation::Size TextMeasure::boundingSize(std::string_view text, const Font& font, foundation::Size box,
                                           const ParagraphStyle& style) {
  return boundingSize(styled(text, font, style), box);
}

foundation::Size TextMeasure::labelSize(const AttributedString& text, double width, std::size_t numberOfLines) {
  auto layout = TextLayout::create(text, isLimit(width) ? width : 0, numberOfLines);
  foundation::Size size = layout->size();
  // Caps the result at the width asked for, even if a line comes out wider.
  if (isLimit(width)) size.width = std::min(size.width, width);
  return size;
}

foundation::Size TextMeasure::labelSize(std::string_view text, const Font& font, double width,
                                        std::size_t numberOfLines, const ParagraphStyle& style) {
  return labelSize(styled(text, font, style), width, numberOfLines);
}

}  // namespace graphics
