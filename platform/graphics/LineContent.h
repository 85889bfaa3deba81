// The glyphs of a laid-out line (internal to the text classes). Positions are
// relative to the line's origin: x from the line's rect.x, y from its baseline.
#pragma once

#include <pango/pango.h>

#include <memory>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Color.h"

namespace graphics {

class TextAttachment;

struct RunStyle {
  Color foreground = Color::black();
  Color strokeColor = Color::black();
  double strokeWidth = 0;  // percent of the font size, as the attribute
  bool underline = false;
  double underlinePosition = 0;  // top edge above the baseline
  double underlineThickness = 0;

  bool operator==(const RunStyle&) const = default;
};

struct GlyphRun {
  int fontId = -1;  // see PangoThreadState
  double fontSize = 0;
  double x = 0;  // pen position of the first glyph
  double width = 0;
  RunStyle style;
  std::vector<PangoGlyphInfo> glyphs;
  std::vector<int> clusters;
};

struct LineAttachment {
  std::size_t index = 0;
  foundation::Rect rect;  // y of the top edge from the baseline (negative: above)
  std::shared_ptr<const TextAttachment> attachment;
};

struct LineContent {
  std::vector<GlyphRun> runs;
  std::vector<LineAttachment> attachments;
};

}  // namespace graphics
