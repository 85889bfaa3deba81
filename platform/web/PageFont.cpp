/*
 * Measures and draws single runs of text with Pango for one size, weight and style. The
 * constructor fixes the description, metrics and line positions; textWidth and draw then share one
 * layout, which setText fills and makes anew when the thread changes. Cached widths depend only on
 * the text, so they outlive the layout.
 */
#include "platform/web/PageFont.h"

#include <cmath>

#include "platform/graphics/Font.h"

namespace web {

namespace {

// In-between weights fall into the band around them: 350 is regular, 650 semibold, and anything
// from 700 up is bold.
graphics::FontWeight pageFontWeight(int weight) {
  if (weight <= 300) return graphics::FontWeight::light;
  if (weight < 500) return graphics::FontWeight::regular;
  if (weight < 600) return graphics::FontWeight::medium;
  if (weight < 700) return graphics::FontWeight::semibold;
  return graphics::FontWeight::bold;
}

}  // namespace

PageFont::PageFont(int size, int weight, bool italic, bool underline, bool lineThrough)
    : _underline(underline), _lineThrough(lineThrough) {
  const graphics::Font font = graphics::Font::systemFont(std::max(1, size), pageFontWeight(weight));
  _description = graphics::PangoThreadState::describe(font);
  if (italic) pango_font_description_set_style(_description.get(), PANGO_STYLE_ITALIC);
  const graphics::FontMetrics& metrics = font.metrics();
  // Each part is rounded up on its own, so the height holds both: 14.2 and -3.6 give 15 + 4 = 19.
  _metrics.ascent = static_cast<int>(std::ceil(metrics.ascender));
  _metrics.descent = static_cast<int>(std::ceil(-metrics.descender));
  _metrics.height = _metrics.ascent + _metrics.descent;
  _metrics.xHeight = static_cast<int>(std::round(metrics.xHeight));
  _underlinePosition = metrics.underlinePosition;
  _underlineThickness = std::max(1.0, metrics.underlineThickness);
}

void PageFont::leaveThread() {
  _layout.reset();
  _layoutThread = nullptr;
}

void PageFont::setText(std::string_view text) {
  const graphics::PangoThreadState& thread = graphics::PangoThreadState::current();
  if (!_layout || _layoutThread != &thread) {
    _layout = thread.newLayout();
    _layoutThread = &thread;
    pango_layout_set_font_description(_layout.get(), _description.get());
    // Keeps a newline in the text from starting a second line.
    pango_layout_set_single_paragraph_mode(_layout.get(), TRUE);
  }
  pango_layout_set_text(_layout.get(), text.data(), static_cast<int>(text.size()));
}

int PageFont::textWidth(std::string_view text) {
  if (text.empty()) return 0;
  auto found = _widths.find(std::string(text));
  if (found != _widths.end()) return found->second;
  setText(text);
  PangoRectangle logical{};
  pango_layout_get_extents(_layout.get(), nullptr, &logical);
  // Pango measures in units of 1/1024 pixel, so 10752 is 10.5 and rounds to 11.
  const int width = static_cast<int>(std::lround(static_cast<double>(logical.width) / PANGO_SCALE));
  _widths.emplace(text, width);
  return width;
}

void PageFont::draw(cairo_t* cr, std::string_view text, double x, double top) {
  if (text.empty()) return;
  setText(text);
  const double baseline = top + _metrics.ascent;
  const double layoutBaseline = static_cast<double>(pango_layout_get_baseline(_layout.get())) / PANGO_SCALE;
  // Cairo places the layout by its top, so its own baseline is taken off. With top 100, ascent 15
  // and layout baseline 14.5 it starts at 100.5.
  cairo_move_to(cr, x, baseline - layoutBaseline);
  pango_cairo_show_layout(cr, _layout.get());
  if (!_underline && !_lineThrough) return;
  const double width = textWidth(text);
  // Subtracting means a negative position puts the line below the baseline.
  if (_underline) cairo_rectangle(cr, x, baseline - _underlinePosition, width, _underlineThickness);
  if (_lineThrough) cairo_rectangle(cr, x, baseline - _metrics.xHeight / 2.0, width, _underlineThickness);
  cairo_fill(cr);
}

}  // namespace web
