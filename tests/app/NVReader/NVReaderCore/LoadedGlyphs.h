// Whether drawing rasterized a glyph: Cairo loads a glyph into its font's
// FreeType face when it meets one not rasterized yet at the drawing's scale,
// so the face's last loaded glyph tells.
#pragma once

#include <cairo-ft.h>
#include <cairo/cairo.h>

#include "platform/graphics/PangoThreadState.h"

namespace testsupport {

// The glyph the font's face loaded last.
inline unsigned lastLoadedGlyph(int fontId) {
  cairo_scaled_font_t* font = graphics::PangoThreadState::sharedScaledFont(fontId);
  FT_Face face = cairo_ft_scaled_font_lock_face(font);
  const unsigned glyph = face->glyph->glyph_index;
  cairo_ft_scaled_font_unlock_face(font);
  return glyph;
}

// Loads glyph into the font's face, to mark where drawing starts.
inline void loadGlyph(int fontId, unsigned glyph) {
  cairo_scaled_font_t* font = graphics::PangoThreadState::sharedScaledFont(fontId);
  FT_Face face = cairo_ft_scaled_font_lock_face(font);
  FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING);
  cairo_ft_scaled_font_unlock_face(font);
}

}  // namespace testsupport
