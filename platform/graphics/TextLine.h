// One laid-out line of text, as TextLayout and FrameLayout hand them out.
//
// Lines are immutable values that share their glyphs; they hold no Pango
// object, so a line laid out on one thread may be drawn on another. All
// positions are in points, y growing downwards, in the coordinates of the
// layout or frame that holds the line.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Text.h"

typedef struct _cairo cairo_t;

namespace graphics {

class TextAttachment;
struct LineContent;

// Where an attachment's picture goes.
struct AttachmentPlacement {
  std::size_t index = 0;  // UTF-16 index of its U+FFFC character
  foundation::Rect rect;
  std::shared_ptr<const TextAttachment> attachment;
};

struct TextLine {
  // UTF-16 range of the characters of the line; the last line of a paragraph
  // includes its line break, so consecutive lines leave no gap.
  foundation::text::Range range;
  // x: where the first glyph starts (after indent and alignment); y: top of
  // the line; width: advance of the glyphs; height: ascent + descent + leading.
  foundation::Rect rect;
  double baseline = 0;  // y of the baseline
  double ascent = 0;
  double descent = 0;
  // Space below this line when another line follows it: the line spacing,
  // plus the paragraph spacing after a paragraph's last line.
  double spacingAfter = 0;
  // The first-line head indent this line starts with (0 but for a
  // paragraph's first line).
  double headIndent = 0;
  bool startsParagraph = false;
  bool endsParagraph = false;
  // The line ends with an ellipsis standing for the rest of its paragraph.
  bool truncated = false;
  std::shared_ptr<const LineContent> content;

  // The same line with its top at y.
  TextLine movedTo(double top) const;
  // Attachment pictures of the line, in the line's coordinates.
  std::vector<AttachmentPlacement> attachments() const;
  // Draws the glyphs in their colours, underlines, outlines and attachment
  // pictures; origin is where the top-left of the holding layout goes.
  void draw(cairo_t* cr, foundation::Point origin) const;
  // Characters no installed font has a glyph for, drawn as boxes.
  std::size_t missingGlyphCount() const;
  // Same glyphs, fonts, positions and styles (content compared by value).
  bool hasSameGlyphs(const TextLine& other) const;
};

}  // namespace graphics
