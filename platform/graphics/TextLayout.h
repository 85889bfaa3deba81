// An immutable layout of rich text at a width, for labels and comment rows
// with inline emoticon pictures.
//
// Lines wrap at the width (0 or less: no wrapping but at line breaks); with
// maxRows, only that many rows are kept, and when the last kept row's
// paragraph has a truncating line break mode it ends with an ellipsis. A text
// that ends with a line break has no empty row after it. Layouts may be built
// and drawn on any thread, several at once.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/TextLine.h"

typedef struct _cairo cairo_t;

namespace graphics {

class AttributedString;

class TextLayout {
  struct Private {
    explicit Private() = default;
  };

 public:
  static std::shared_ptr<const TextLayout> create(const AttributedString& text, double width, std::size_t maxRows = 0);

  TextLayout(Private, double width, std::vector<TextLine> lines, bool truncated);

  // The layout width asked for (0: unbounded).
  double width() const { return _width; }
  // Widest line (with its indent) by the bottom of the last line.
  foundation::Size size() const { return _size; }
  std::size_t rowCount() const { return _lines.size(); }
  const std::vector<TextLine>& lines() const { return _lines; }
  // Every attachment's picture rectangle, in text order.
  const std::vector<AttachmentPlacement>& attachments() const { return _attachments; }
  // The characters the rows hold (a truncated last row counts its paragraph).
  foundation::text::Range visibleRange() const;
  // Characters of the rows drawn as missing-glyph boxes.
  std::size_t missingGlyphCount() const;
  // Rows ran out before the text did.
  bool isTruncated() const { return _truncated; }

  // The index of the line holding a y, the nearest line above or below it
  // outside the lines; nullopt without lines.
  std::optional<std::size_t> lineIndexAt(double y) const;

  // Draws every line with the layout's top-left at origin.
  void draw(cairo_t* cr, foundation::Point origin) const;

  // On by default: glyphs are drawn with fonts every thread shares, so a
  // glyph rasterized once (or ahead, on GlyphWarmer's thread) serves every
  // thread. Off, each thread draws with its own fonts (the reference).
  static void setSharedFonts(bool shared);

 private:
  double _width = 0;
  std::vector<TextLine> _lines;
  std::vector<AttachmentPlacement> _attachments;
  foundation::Size _size;
  bool _truncated = false;
};

}  // namespace graphics
