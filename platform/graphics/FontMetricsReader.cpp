/*
 * Loads a font through the calling thread's Pango state and turns its measurements into points.
 * Both entry points share one routine and differ just in where the line values come from:
 * HarfBuzz's view of the face, or Pango's own metrics. Those values travel as integers in Pango
 * units with a positive descent, and are scaled and given the descender's negative sign at the
 * end. Cap and x heights are read from the face in either case.
 */
#include "platform/graphics/FontMetricsReader.h"

#include <hb-ot.h>
#include <hb.h>

#include <algorithm>

#include "platform/graphics/PangoThreadState.h"

namespace graphics {

namespace {

// A double, so that dividing the integer Pango units by it keeps the fraction.
constexpr double kScale = PANGO_SCALE;

// Values in Pango units, as Pango's font metrics hold them.
struct LineMetrics {
  int ascent = 0;  // positive
  int descent = 0;  // positive
  int height = 0;
  int underlinePosition = 0;
  int underlineThickness = 0;
};

// HarfBuzz gives the descender as negative, so it is subtracted. An ascender of 900, a descender
// of -200 and a gap of 50 give ascent 900, descent 200 and height 1150.
LineMetrics faceLineMetrics(hb_font_t* hbFont) {
  hb_font_extents_t extents{};
  hb_font_get_extents_for_direction(hbFont, HB_DIRECTION_LTR, &extents);
  LineMetrics metrics;
  metrics.ascent = extents.ascender;
  metrics.descent = -extents.descender;
  metrics.height = extents.ascender - extents.descender + extents.line_gap;
  // Pango's defaults where the face gives nothing.
  hb_position_t position = 0;
  metrics.underlineThickness = PANGO_SCALE;
  // A stored 0 is treated like a missing value, so the default of one point stays.
  if (hb_ot_metrics_get_position(hbFont, HB_OT_METRICS_TAG_UNDERLINE_SIZE, &position) && position != 0) {
    metrics.underlineThickness = position;
  }
  position = 0;
  metrics.underlinePosition = -PANGO_SCALE;
  if (hb_ot_metrics_get_position(hbFont, HB_OT_METRICS_TAG_UNDERLINE_OFFSET, &position) && position != 0) {
    metrics.underlinePosition = position;
  }
  return metrics;
}

LineMetrics pangoLineMetrics(PangoFont* pangoFont, PangoLanguage* language) {
  PangoFontMetrics* pango = pango_font_get_metrics(pangoFont, language);
  LineMetrics metrics;
  metrics.ascent = pango_font_metrics_get_ascent(pango);
  metrics.descent = pango_font_metrics_get_descent(pango);
  metrics.height = pango_font_metrics_get_height(pango);
  metrics.underlinePosition = pango_font_metrics_get_underline_position(pango);
  metrics.underlineThickness = pango_font_metrics_get_underline_thickness(pango);
  // The metrics come with a reference that is given back once the numbers are copied out.
  pango_font_metrics_unref(pango);
  return metrics;
}

enum class Source { face, pango };

FontMetrics read(const Font& font, Source source) {
  FontMetrics result;
  PangoThreadState& state = PangoThreadState::current();
  FontDescriptionPtr description = PangoThreadState::describe(font);
  PangoFont* pangoFont = state.loadFont(description.get());
  // A font that cannot be loaded yields metrics that are all 0.
  if (!pangoFont) return result;
  hb_font_t* hbFont = pango_font_get_hb_font(pangoFont);
  if (!hbFont) {
    g_object_unref(pangoFont);
    return result;
  }
  // In the language layouts use: Pango keeps one set of metrics per font and
  // language, and the values read here are the same in every language.
  const LineMetrics line = source == Source::face
                               ? faceLineMetrics(hbFont)
                               : pangoLineMetrics(pangoFont, pango_context_get_language(state.context()));
  result.ascender = line.ascent / kScale;
  result.descender = -line.descent / kScale;
  const double height = line.height / kScale;
  // For 12288, 3072 and 15872 units the ascender is 12, the descender -3 and the height 15.5, so
  // the leading is 0.5. A height smaller than ascender plus descent gives 0, never a negative gap.
  result.leading = std::max(0.0, height - (result.ascender - result.descender));
  result.lineHeight = result.ascender - result.descender + result.leading;
  result.underlinePosition = line.underlinePosition / kScale;
  result.underlineThickness = line.underlineThickness / kScale;

  int xScale = 0;
  int yScale = 0;
  hb_font_get_scale(hbFont, &xScale, &yScale);
  if (yScale != 0) {
    hb_position_t value = 0;
    if (hb_ot_metrics_get_position(hbFont, HB_OT_METRICS_TAG_CAP_HEIGHT, &value)) {
      // The scale is the size of the em in HarfBuzz units: a value of 700 at scale 1000 and 20
      // points gives 14. A face without the value leaves 0.
      result.capHeight = value * font.pointSize() / yScale;
    }
    if (hb_ot_metrics_get_position(hbFont, HB_OT_METRICS_TAG_X_HEIGHT, &value)) {
      result.xHeight = value * font.pointSize() / yScale;
    }
  }
  // The HarfBuzz font belongs to the Pango font, so this release has to come after the last read
  // from it.
  g_object_unref(pangoFont);
  return result;
}

}  // namespace

FontMetrics FontMetricsReader::fromFace(const Font& font) { return read(font, Source::face); }

FontMetrics FontMetricsReader::fromPangoMetrics(const Font& font) { return read(font, Source::pango); }

}  // namespace graphics
