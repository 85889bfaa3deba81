/*
 * Draws a laid-out line with cairo, and moves, inspects and compares such lines. draw walks the
 * shared content's runs first and its attachments second, so pictures lie over glyphs. Runs name
 * their fonts by id, and draw resolves each id through the PangoThreadState of the thread it runs
 * on. Content is placed relative to the line's left edge and baseline, so moving a line changes
 * only its own coordinates while the glyphs stay shared.
 */
#include "platform/graphics/TextLine.h"

#include <algorithm>
#include <cmath>

#include "platform/graphics/Image.h"
#include "platform/graphics/LineContent.h"
#include "platform/graphics/PangoThreadState.h"
#include "platform/graphics/TextAttachment.h"

namespace graphics {

namespace {

void setSource(cairo_t* cr, const Color& color) {
  cairo_set_source_rgba(cr, color.red, color.green, color.blue, color.alpha);
}

// Compares exactly, with no tolerance for positions. The vector sizes are checked before the loop
// because it indexes both runs. Glyphs are compared field by field, which leaves out the other
// attributes Pango keeps in PangoGlyphInfo.
bool sameGlyphs(const GlyphRun& a, const GlyphRun& b) {
  if (a.fontId != b.fontId || a.fontSize != b.fontSize || a.x != b.x || a.width != b.width || !(a.style == b.style) ||
      a.glyphs.size() != b.glyphs.size() || a.clusters != b.clusters) {
    return false;
  }
  for (std::size_t i = 0; i < a.glyphs.size(); ++i) {
    const PangoGlyphInfo& left = a.glyphs[i];
    const PangoGlyphInfo& right = b.glyphs[i];
    if (left.glyph != right.glyph || left.geometry.width != right.geometry.width ||
        left.geometry.x_offset != right.geometry.x_offset || left.geometry.y_offset != right.geometry.y_offset) {
      return false;
    }
  }
  return true;
}

// Shows a run's glyphs with the font every thread shares, placed as Pango
// places them; false for a run Pango must draw itself (missing-glyph boxes).
bool showSharedGlyphs(cairo_t* cr, const GlyphRun& run, double x, double baseline) {
  cairo_scaled_font_t* font = PangoThreadState::sharedScaledFont(run.fontId);
  if (!font) return false;
  std::vector<cairo_glyph_t> placed;
  placed.reserve(run.glyphs.size());
  // The pen stays in whole Pango units, so no rounding builds up along the run. With PANGO_SCALE
  // 1024, a pen of 2048 and an offset of 512 put the glyph at x + 2.5.
  int pen = 0;
  for (const PangoGlyphInfo& glyph : run.glyphs) {
    // Leaving before anything is shown lets drawRun hand the whole run to Pango without drawing
    // part of it twice.
    if (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) return false;
    // An empty glyph is not shown but still advances the pen.
    if (glyph.glyph != PANGO_GLYPH_EMPTY) {
      const double gx = x + static_cast<double>(pen + glyph.geometry.x_offset) / PANGO_SCALE;
      const double gy =
          glyph.geometry.y_offset == 0 ? baseline : baseline + static_cast<double>(glyph.geometry.y_offset) / PANGO_SCALE;
      placed.push_back({glyph.glyph, gx, gy});
    }
    pen += glyph.geometry.width;
  }
  cairo_save(cr);
  cairo_set_scaled_font(cr, font);
  cairo_show_glyphs(cr, placed.data(), static_cast<int>(placed.size()));
  cairo_restore(cr);
  return true;
}

void drawRun(cairo_t* cr, PangoFont* font, const GlyphRun& run, double x, double baseline) {
  // A stack view that borrows the run's arrays: Pango's struct has no const pointers, hence the
  // casts, and nothing here may be freed through it.
  PangoGlyphString glyphs{};
  glyphs.num_glyphs = static_cast<int>(run.glyphs.size());
  glyphs.glyphs = const_cast<PangoGlyphInfo*>(run.glyphs.data());
  glyphs.log_clusters = const_cast<int*>(run.clusters.data());
  glyphs.space = glyphs.num_glyphs;
  const RunStyle& style = run.style;
  // The sign of strokeWidth picks the parts: zero fills only, above zero outlines only, below zero
  // does both.
  if (style.strokeWidth <= 0 && !style.foreground.isClear()) {
    setSource(cr, style.foreground);
    if (!showSharedGlyphs(cr, run, x, baseline)) {
      cairo_move_to(cr, x, baseline);
      pango_cairo_show_glyph_string(cr, font, &glyphs);
    }
  }
  if (style.strokeWidth != 0 && !style.strokeColor.isClear()) {
    // Drops a path left on the context, which would otherwise be stroked along with the glyphs.
    cairo_new_path(cr);
    cairo_move_to(cr, x, baseline);
    pango_cairo_glyph_string_path(cr, font, &glyphs);
    cairo_set_line_width(cr, std::fabs(style.strokeWidth) * run.fontSize / 100);
    setSource(cr, style.strokeColor);
    cairo_stroke(cr);
  }
  if (style.underline && !style.foreground.isClear() && run.width > 0) {
    setSource(cr, style.foreground);
    // underlinePosition counts upwards from the baseline while y grows downwards: -2 puts the
    // bar's top 2 below the baseline.
    cairo_rectangle(cr, x, baseline - style.underlinePosition, run.width, style.underlineThickness);
    cairo_fill(cr);
  }
}

void drawPicture(cairo_t* cr, const Image& image, const foundation::Rect& rect) {
  // A zero side would give cairo_scale a matrix that cannot be inverted, an error that stays on
  // the context and stops later drawing.
  if (image.isEmpty() || rect.width() <= 0 || rect.height() <= 0) return;
  Image::CairoSurface surface = image.cairoSurface();
  if (!surface) return;
  cairo_save(cr);
  cairo_rectangle(cr, rect.x(), rect.y(), rect.width(), rect.height());
  cairo_clip(cr);
  cairo_translate(cr, rect.x(), rect.y());
  // Maps image pixels to the rectangle: 100 pixels across 50 points scale by 0.5. This precedes
  // setting the source, since cairo fixes a pattern to the matrix in force at that moment.
  cairo_scale(cr, rect.width() / image.pixelWidth(), rect.height() / image.pixelHeight());
  cairo_set_source_surface(cr, surface.get(), 0, 0);
  cairo_paint(cr);
  cairo_restore(cr);
}

}  // namespace

// Baseline follows from the new top: top 40 with ascent 12 gives 52. x and the shared content stay
// as they are.
TextLine TextLine::movedTo(double top) const {
  TextLine moved = *this;
  moved.rect.origin.y = top;
  moved.baseline = top + ascent;
  return moved;
}

std::vector<AttachmentPlacement> TextLine::attachments() const {
  std::vector<AttachmentPlacement> result;
  if (!content) return result;
  for (const LineAttachment& attachment : content->attachments) {
    // Stored rectangles are relative to the baseline: y of -10 on a baseline at 52 becomes 42.
    result.push_back({attachment.index, attachment.rect.offsetBy(rect.x(), baseline), attachment.attachment});
  }
  return result;
}

void TextLine::draw(cairo_t* cr, foundation::Point origin) const {
  if (!cr || !content) return;
  PangoThreadState& state = PangoThreadState::current();
  cairo_save(cr);
  const double x = origin.x + rect.x();
  const double y = origin.y + baseline;
  for (const GlyphRun& run : content->runs) {
    if (run.glyphs.empty()) continue;
    // A run whose font does not resolve is skipped; the rest of the line is still drawn.
    if (PangoFont* font = state.font(run.fontId)) drawRun(cr, font, run, x + run.x, y);
  }
  for (const LineAttachment& attachment : content->attachments) {
    if (attachment.attachment && attachment.attachment->image()) {
      drawPicture(cr, *attachment.attachment->image(), attachment.rect.offsetBy(x, y));
    }
  }
  cairo_restore(cr);
}

// Tests the same flag that makes showSharedGlyphs leave a run to Pango.
std::size_t TextLine::missingGlyphCount() const {
  if (!content) return 0;
  std::size_t missing = 0;
  for (const GlyphRun& run : content->runs) {
    missing += std::count_if(run.glyphs.begin(), run.glyphs.end(), [](const PangoGlyphInfo& glyph) {
      return (glyph.glyph & PANGO_GLYPH_UNKNOWN_FLAG) != 0;
    });
  }
  return missing;
}

// The lines' own rect and baseline play no part, so equal text at different heights matches.
// Attachments must be the same objects, not merely similar ones.
bool TextLine::hasSameGlyphs(const TextLine& other) const {
  // Two lines without content are equal; one with and one without are not.
  if (!content || !other.content) return content == other.content;
  if (content->runs.size() != other.content->runs.size() ||
      content->attachments.size() != other.content->attachments.size()) {
    return false;
  }
  for (std::size_t i = 0; i < content->runs.size(); ++i) {
    if (!sameGlyphs(content->runs[i], other.content->runs[i])) return false;
  }
  for (std::size_t i = 0; i < content->attachments.size(); ++i) {
    const LineAttachment& left = content->attachments[i];
    const LineAttachment& right = other.content->attachments[i];
    if (left.index != right.index || !(left.rect == right.rect) || left.attachment != right.attachment) return false;
  }
  return true;
}

}  // namespace graphics
