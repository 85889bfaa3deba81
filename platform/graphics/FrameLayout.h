// Frames of one text for paginating a book: the whole lines that fit a
// rectangle from a start index.
//
// Each paragraph is laid out once per width and kept; frames are slices of
// its lines, so a frame that starts inside a paragraph breaks lines exactly
// as the paragraph's continuous layout (and a TextLayout of the text at the
// same width) does, and the page drawn from a frame holds the lines the
// paginator counted. A frame's first line sits at its top: no paragraph
// spacing or line spacing above it, and no first-line indent unless the
// frame starts the paragraph. A start index that is not where a line of the
// continuous layout starts (a saved reading position, say) lays out the rest
// of its paragraph from there, without indent, and continues with the kept
// layouts of the following paragraphs.
//
// Deterministic (see PangoThreadState) and safe to use from several threads
// at once; the kept layouts are shared between them.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/TextFrame.h"

namespace graphics {

struct ParagraphSpan;
struct ParagraphLines;

class FrameLayout {
  struct Private {
    explicit Private() = default;
  };

 public:
  static std::shared_ptr<FrameLayout> create(AttributedString text);
  // One frame without keeping the layouts.
  static TextFrame layoutFrame(const AttributedString& text, std::size_t startIndex, double width, double height);

  FrameLayout(Private, AttributedString text);
  ~FrameLayout();

  const AttributedString& text() const { return _text; }

  // The lines from startIndex (UTF-16) that fit width x height. A width of 0
  // or less does not wrap.
  TextFrame layoutFrame(std::size_t startIndex, double width, double height) const;
  // Consecutive frames from the start of the text to its end; stops early at
  // a frame that holds nothing.
  std::vector<TextFrame> frames(double width, double height) const;

 private:
  using Lines = std::shared_ptr<const ParagraphLines>;

  std::size_t paragraphIndexAt(std::size_t index) const;
  // The kept lines of a paragraph, or of its rest from an index inside it.
  Lines linesOf(std::size_t paragraph, std::size_t from, double width) const;

  AttributedString _text;
  std::vector<ParagraphSpan> _paragraphs;

  mutable std::mutex _mutex;
  mutable double _cachedWidth = -1;
  mutable std::vector<Lines> _paragraphLines;
  mutable std::map<std::size_t, Lines> _continuations;  // by start index
};

}  // namespace graphics
