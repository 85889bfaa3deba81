// Reads a font's line metrics (ascender, descender, leading, underline, cap
// and x heights).
//
// fromFace() reads them from the face as Pango reads them for its font
// metrics; fromPangoMetrics() asks Pango's font metrics, which also lay out a
// sample text in the layouts' language to find average character widths, a
// cost paid for every size. The two give the same values.
#pragma once

#include "platform/graphics/Font.h"

namespace graphics {

class FontMetricsReader {
 public:
  static FontMetrics fromFace(const Font& font);
  static FontMetrics fromPangoMetrics(const Font& font);
};

}  // namespace graphics
