// The whole lines of text that fit one rectangle: a page of a book.
#pragma once

#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/TextLine.h"

typedef struct _cairo cairo_t;

namespace graphics {

struct TextFrame {
  // UTF-16 range of the lines; empty (at the start index) when not even the
  // first line fits.
  foundation::text::Range range;
  // Tops from 0 at the frame's top edge; the first line has no spacing above.
  std::vector<TextLine> lines;
  foundation::Size size;  // the frame's rectangle

  bool empty() const { return lines.empty(); }
  // The bottom of the last line.
  double usedHeight() const { return lines.empty() ? 0 : lines.back().rect.maxY(); }
  std::vector<AttachmentPlacement> attachments() const;
  // Draws the lines with the frame's top-left at origin.
  void draw(cairo_t* cr, foundation::Point origin) const;
};

}  // namespace graphics
