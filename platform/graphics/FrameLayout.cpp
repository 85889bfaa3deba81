/*
 * Breaks a text into frames of a given width and height. Paragraphs are found once at
 * construction; their lines are laid out on demand and kept for one width at a time, under a
 * mutex, so frames that follow each other reuse them. A frame is filled by stacking lines from its
 * start index until one does not fit, and the next frame starts where its range ends.
 */
#include "platform/graphics/FrameLayout.h"

#include <algorithm>

#include "platform/graphics/ParagraphLayout.h"

namespace graphics {

namespace {

// Absorbs rounding in the summed line heights, so a line that exactly fills the frame still fits.
constexpr double kTolerance = 1e-6;

}  // namespace

std::shared_ptr<FrameLayout> FrameLayout::create(AttributedString text) {
  return std::make_shared<FrameLayout>(Private(), std::move(text));
}

TextFrame FrameLayout::layoutFrame(const AttributedString& text, std::size_t startIndex, double width, double height) {
  // The layout is temporary and its cached lines go with it; an object from create() keeps them
  // between calls.
  return FrameLayout(Private(), text).layoutFrame(startIndex, width, height);
}

// Members are initialized in declaration order, so _text must stay declared before _paragraphs,
// which is computed from it.
FrameLayout::FrameLayout(Private, AttributedString text)
    : _text(std::move(text)), _paragraphs(ParagraphLayout::paragraphs(_text)) {}

FrameLayout::~FrameLayout() = default;

// Finds the last paragraph starting at or before the index, which needs the starts in ascending
// order. With starts 0, 5 and 9, index 7 finds the 9 and steps back to paragraph 1.
std::size_t FrameLayout::paragraphIndexAt(std::size_t index) const {
  auto after = std::upper_bound(_paragraphs.begin(), _paragraphs.end(), index,
                                [](std::size_t value, const ParagraphSpan& span) { return value < span.utf16Start; });
  return after == _paragraphs.begin() ? 0 : static_cast<std::size_t>(after - _paragraphs.begin()) - 1;
}

FrameLayout::Lines FrameLayout::linesOf(std::size_t paragraph, std::size_t from, double width) const {
  const bool continuation = from != _paragraphs[paragraph].utf16Start;
  {
    std::lock_guard lock(_mutex);
    // Lines depend on the width, so a new width empties both caches. Callers hold shared pointers,
    // so lines they already have stay valid.
    if (_cachedWidth != width) {
      _cachedWidth = width;
      _paragraphLines.assign(_paragraphs.size(), nullptr);
      _continuations.clear();
    }
    if (!continuation && _paragraphLines[paragraph]) return _paragraphLines[paragraph];
    if (continuation) {
      auto found = _continuations.find(from);
      if (found != _continuations.end()) return found->second;
    }
  }
  auto lines = std::make_shared<const ParagraphLines>(ParagraphLayout::layout(
      _text, _paragraphs[paragraph], from, width, ParagraphLayout::Mode::rows, paragraph + 1 == _paragraphs.size()));
  std::lock_guard lock(_mutex);
  // Layout ran without the lock, and another thread may have switched the width meanwhile; storing
  // these lines then would mix widths.
  if (_cachedWidth == width) {
    if (continuation) {
      _continuations.emplace(from, lines);
    } else if (!_paragraphLines[paragraph]) {
      _paragraphLines[paragraph] = lines;
    }
  }
  return lines;
}

TextFrame FrameLayout::layoutFrame(std::size_t startIndex, double width, double height) const {
  TextFrame frame;
  frame.size = {width, height};
  const std::size_t start = std::min(startIndex, _text.length());
  frame.range = {start, 0};
  if (start >= _text.length() || _paragraphs.empty()) return frame;
  // Widths that are 0, negative, NaN or too large all become 0, so they share the same cached
  // lines.
  const double layoutWidth = width > 0 && width < ParagraphLayout::kMaxWidth ? width : 0;

  std::size_t paragraph = paragraphIndexAt(start);
  Lines lines = linesOf(paragraph, _paragraphs[paragraph].utf16Start, layoutWidth);
  auto first = std::lower_bound(lines->lines.begin(), lines->lines.end(), start,
                                [](const TextLine& line, std::size_t value) { return line.range.location < value; });
  std::size_t next = static_cast<std::size_t>(first - lines->lines.begin());
  // A start at a line's beginning reuses the paragraph's lines. One inside a line needs a layout
  // of its own from that index.
  if (first == lines->lines.end() || first->range.location != start) {
    lines = linesOf(paragraph, start, layoutWidth);
    next = 0;
  }

  double top = 0;
  while (true) {
    const TextLine& line = lines->lines[next];
    // Spacing after a line does not count towards its own fit. With height 45, lines of 20 and
    // spacing 5, the second line ends at 45 and fits; the third would end at 70.
    if (top + line.rect.height() > height + kTolerance) break;
    frame.lines.push_back(line.movedTo(top));
    top += line.rect.height() + line.spacingAfter;
    if (++next == lines->lines.size()) {
      if (++paragraph == _paragraphs.size()) break;
      lines = linesOf(paragraph, _paragraphs[paragraph].utf16Start, layoutWidth);
      next = 0;
    }
  }
  if (!frame.lines.empty()) frame.range.length = frame.lines.back().range.end() - start;
  return frame;
}

std::vector<TextFrame> FrameLayout::frames(double width, double height) const {
  std::vector<TextFrame> result;
  std::size_t start = 0;
  while (start < _text.length()) {
    TextFrame frame = layoutFrame(start, width, height);
    // When not even one line fits, the start would not advance and the loop would never end.
    if (frame.empty()) break;
    start = frame.range.end();
    result.push_back(std::move(frame));
  }
  return result;
}

}  // namespace graphics
