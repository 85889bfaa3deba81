/*
 * Lays out attributed text as a column of rows and answers questions about it. create() takes
 * paragraph after paragraph, stacks their rows from y 0, cuts at maxRows, aligns unbounded rows
 * and passes the rows to the glyph warmer; the constructor then derives the size and the
 * attachment list from the finished rows. Nothing here changes _lines afterwards, so the queries
 * and draw() read it without a lock.
 */
#include "platform/graphics/TextLayout.h"

#include <algorithm>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/GlyphWarmer.h"
#include "platform/graphics/PangoThreadState.h"
#include "platform/graphics/ParagraphLayout.h"

namespace graphics {

namespace {

bool isTruncating(LineBreakMode mode) {
  return mode == LineBreakMode::truncateHead || mode == LineBreakMode::truncateTail ||
         mode == LineBreakMode::truncateMiddle;
}

}  // namespace

std::shared_ptr<const TextLayout> TextLayout::create(const AttributedString& text, double width, std::size_t maxRows) {
  // A width of 0 or less, or from kMaxWidth up, counts as unbounded and is passed on as 0.
  const bool bounded = width > 0 && width < ParagraphLayout::kMaxWidth;
  const double layoutWidth = bounded ? width : 0;
  std::vector<ParagraphSpan> paragraphs = ParagraphLayout::paragraphs(text);
  std::vector<TextLine> lines;
  std::vector<TextAlignment> alignments;  // per line, for unbounded layouts
  bool truncated = false;
  double top = 0;
  for (std::size_t p = 0; p < paragraphs.size() && !truncated; ++p) {
    ParagraphLines paragraph = ParagraphLayout::layout(text, paragraphs[p], paragraphs[p].utf16Start, layoutWidth,
                                                       ParagraphLayout::Mode::rows, p + 1 == paragraphs.size());
    for (std::size_t i = 0; i < paragraph.lines.size(); ++i) {
      // The flag is set only when a further row turns up, so a text of exactly maxRows rows is not
      // marked as truncated. A maxRows of 0 means no limit.
      if (maxRows > 0 && lines.size() == maxRows) {
        truncated = true;
        break;
      }
      const TextLine& line = paragraph.lines[i];
      lines.push_back(line.movedTo(top));
      alignments.push_back(paragraph.style.alignment);
      // With row heights of 20 and spacing of 4, the tops run 0, 24, 48.
      top += line.rect.height() + line.spacingAfter;
    }
    if (truncated && isTruncating(paragraph.style.lineBreakMode)) {
      // The row before the cut becomes the rest of its paragraph, ellipsized.
      // Rows of earlier paragraphs stay as they are.
      TextLine& last = lines.back();
      if (last.range.location >= paragraphs[p].utf16Start) {
        // Replaced in place at the same top, so alignments still matches lines by index.
        last = ParagraphLayout::truncatedLine(text, paragraphs[p], last.range.location, layoutWidth,
                                              paragraph.style.lineBreakMode)
                   .movedTo(last.rect.y());
      }
    }
  }
  if (!lines.empty()) lines.back().spacingAfter = 0;

  if (!bounded) {
    // Without a width, centred and right-aligned lines line up on the widest.
    double widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, line.rect.width() + line.headIndent);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      // With widest 100 and a row 60 wide, center puts it at 20 and right at 40.
      if (alignments[i] == TextAlignment::center) lines[i].rect.origin.x = (widest - lines[i].rect.width()) / 2;
      if (alignments[i] == TextAlignment::right) lines[i].rect.origin.x = widest - lines[i].rect.width();
    }
  }
  // A label's or a row's text is drawn soon: its glyphs are rasterized ahead.
  GlyphWarmer::shared().warm(lines);
  // lines is moved from here, so the warmer has to run before.
  return std::make_shared<const TextLayout>(Private(), layoutWidth, std::move(lines), truncated);
}

TextLayout::TextLayout(Private, double width, std::vector<TextLine> lines, bool truncated)
    : _width(width), _lines(std::move(lines)), _truncated(truncated) {
  double widest = 0;
  // Reads the member, since the parameter has been moved from.
  for (const TextLine& line : _lines) {
    widest = std::max(widest, line.rect.width() + line.headIndent);
    for (AttachmentPlacement& placement : line.attachments()) _attachments.push_back(std::move(placement));
  }
  _size = {widest, _lines.empty() ? 0 : _lines.back().rect.maxY()};
}

foundation::text::Range TextLayout::visibleRange() const {
  if (_lines.empty()) return {};
  const std::size_t start = _lines.front().range.location;
  // The length runs from the first row's start to the last row's end.
  return {start, _lines.back().range.end() - start};
}

std::size_t TextLayout::missingGlyphCount() const {
  std::size_t missing = 0;
  for (const TextLine& line : _lines) missing += line.missingGlyphCount();
  return missing;
}

std::optional<std::size_t> TextLayout::lineIndexAt(double y) const {
  if (_lines.empty()) return std::nullopt;
  for (std::size_t i = 0; i < _lines.size(); ++i) {
    // The gap after a row belongs to it: with a row ending at 20 and spacing of 4, y 22 gives that
    // row and y 24 the next. A y above the first row gives 0.
    const double bottom = _lines[i].rect.maxY() + _lines[i].spacingAfter;
    if (y < bottom) return i;
  }
  return _lines.size() - 1;
}

void TextLayout::setSharedFonts(bool shared) { PangoThreadState::setSharedFonts(shared); }

void TextLayout::draw(cairo_t* cr, foundation::Point origin) const {
  for (const TextLine& line : _lines) line.draw(cr, origin);
}

}  // namespace graphics
