// A 200 KB page (the daily list's rows, paragraphs and a table) made ready,
// parsed, laid out at a phone's width and its first screen drawn, as the web
// view does, next to litehtml alone doing the same into a plain Cairo
// surface through a bare container (Cairo's own text calls, no picture or
// clip work): the least any litehtml page can cost. The page view should
// stay within 3x of the bare one.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <litehtml/litehtml.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/FontConfiguration.h"
#include "platform/web/DefaultStyle.h"
#include "platform/web/PageDocument.h"
#include "platform/web/PageSource.h"

namespace {

// Times two routes from the same HTML text to a painted screen of 320 by 568 pixels. BM_PageView
// goes through PageSource::prepare and then PageDocument's create, layout and draw;
// BM_BareLitehtml hands the text to litehtml with a BareContainer, whose callbacks measure and
// paint with Cairo. Both read page() and paint into a Surface made before the timed loop. Layout
// has to come before drawing in either loop.
constexpr int kWidth = 320;
constexpr int kHeight = 568;
constexpr std::size_t kPageBytes = 200 * 1024;

// Adds rows until the text reaches 204,800 bytes, so the last row and the closing tags carry it
// slightly past that. The size counts UTF-8 bytes, of which a Chinese character here takes three.
std::string benchPage() {
  std::string html = "<html><head><title>今日漫画更新</title><style>body { margin: 0; color: #333333; }"
                     ".row { display: block; margin: 0 10px 8px 10px; padding: 8px; background-color: #ffffff;"
                     " border: 1px solid #eeeeee; } .meta { font-size: 13px; color: #999999; }</style></head><body>";
  for (int i = 0; html.size() < kPageBytes; ++i) {
    const std::string n = std::to_string(i);
    html += "<a class=\"row\" href=\"detail?bookid=" + n + "\"><div><b>第" + n + "部 海贼王</b></div>"
            "<div class=\"meta\">作者 尾田荣一郎 · 更新至第" + n + "话</div></a>"
            "<p>路飞和伙伴们来到了新的岛屿，一场新的冒险即将开始。The crew sails on to the next island, " + n +
            " days from home.</p>";
    if (i % 20 == 0) html += "<table><tr><td>人气</td><td>" + n + "</td></tr><tr><td>收藏</td><td>" + n + "</td></tr></table>";
  }
  return html + "</body></html>";
}

const std::string& page() {
  static const std::string html = benchPage();
  return html;
}

// The surface is declared first because the context is created on it, and members are initialised
// in the order they are declared.
struct Surface {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  ~Surface() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
};

void BM_PageView(benchmark::State& state) {
  Surface surface;
  for (auto _ : state) {
    web::PreparedPage prepared = web::PageSource::prepare(page());
    auto document = web::PageDocument::create(prepared.html, "http://127.0.0.1/");
    document->layout(kWidth, kHeight);
    document->draw(surface.cr, foundation::Rect{0, 0, kWidth, kHeight});
    benchmark::DoNotOptimize(document->height());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page().size()));
}
BENCHMARK(BM_PageView)->Unit(benchmark::kMillisecond);

// The bare container: Cairo's text calls with one family, boxes filled.
class BareContainer final : public litehtml::document_container {
 public:
  BareContainer() : _scratch(cairo_create(_scratchSurface)) {}
  ~BareContainer() {
    cairo_destroy(_scratch);
    cairo_surface_destroy(_scratchSurface);
  }

  // A handle is the font's place in _fonts plus one: the first font gets 1, and 0 is never given
  // out. The metrics are plain ratios of the size rather than the font's own, so size 16 gives
  // ascent 16, descent 4, height 20 and x-height 8. The face name, style and decoration are
  // ignored.
  litehtml::uint_ptr create_font(const char*, int size, int weight, litehtml::font_style, unsigned int,
                                 litehtml::font_metrics* fm) override {
    _fonts.push_back({size, weight >= 600});
    if (fm) {
      fm->ascent = size;
      fm->descent = size / 4;
      fm->height = fm->ascent + fm->descent;
      fm->x_height = size / 2;
    }
    return _fonts.size();
  }
  // Entries stay in _fonts, since removing one would shift the handles of those behind it; they go
  // with the container.
  void delete_font(litehtml::uint_ptr) override {}
  // Measures on the scratch context, as no drawing context is passed in. The advance is cut to
  // whole pixels, so 37.8 becomes 37.
  int text_width(const char* text, litehtml::uint_ptr font) override {
    select(_scratch, font);
    cairo_text_extents_t extents;
    cairo_text_extents(_scratch, text, &extents);
    return static_cast<int>(extents.x_advance);
  }
  void draw_text(litehtml::uint_ptr hdc, const char* text, litehtml::uint_ptr font, litehtml::web_color color,
                 const litehtml::position& pos) override {
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    select(cr, font);
    cairo_set_source_rgb(cr, color.red / 255.0, color.green / 255.0, color.blue / 255.0);
    // Cairo places text by its baseline while pos.y is the top of the box, so the ascent, here
    // equal to the size, is added: top 40 and size 16 give 56.
    cairo_move_to(cr, pos.x, pos.y + _fonts[font - 1].size);
    cairo_show_text(cr, text);
  }
  // Multiplies before dividing, to lose only the final fraction: 12 points give 16 pixels, 10 give
  // 13.
  int pt_to_px(int pt) const override { return pt * 4 / 3; }
  int get_default_font_size() const override { return 16; }
  const char* get_default_font_name() const override { return graphics::FontConfiguration::familyName().c_str(); }
  void draw_list_marker(litehtml::uint_ptr, const litehtml::list_marker&) override {}
  void load_image(const char*, const char*, bool) override {}
  void get_image_size(const char*, const char*, litehtml::size& sz) override { sz = {}; }
  void draw_background(litehtml::uint_ptr hdc, const litehtml::background_paint& bg) override {
    // Without this a transparent background would be painted as a solid box, because the colour
    // below is set without its alpha.
    if (bg.color.alpha == 0) return;
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_set_source_rgb(cr, bg.color.red / 255.0, bg.color.green / 255.0, bg.color.blue / 255.0);
    cairo_rectangle(cr, bg.clip_box.x, bg.clip_box.y, bg.clip_box.width, bg.clip_box.height);
    cairo_fill(cr);
  }
  // One rectangle stroked round the box stands for all four sides, and the top width alone decides
  // whether it is drawn.
  void draw_borders(litehtml::uint_ptr hdc, const litehtml::borders& borders, const litehtml::position& box,
                    bool) override {
    if (borders.top.width == 0) return;
    auto* cr = reinterpret_cast<cairo_t*>(hdc);
    cairo_rectangle(cr, box.x, box.y, box.width, box.height);
    cairo_stroke(cr);
  }
  void set_caption(const char*) override {}
  void set_base_url(const char*) override {}
  void link(const std::shared_ptr<litehtml::document>&, const litehtml::element::ptr&) override {}
  void on_anchor_click(const char*, const litehtml::element::ptr&) override {}
  void set_cursor(const char*) override {}
  void transform_text(litehtml::tstring&, litehtml::text_transform) override {}
  void import_css(litehtml::tstring&, const litehtml::tstring&, litehtml::tstring&) override {}
  void set_clip(const litehtml::position&, const litehtml::border_radiuses&, bool, bool) override {}
  void del_clip() override {}
  void get_client_rect(litehtml::position& client) const override { client = {0, 0, kWidth, kHeight}; }
  std::shared_ptr<litehtml::element> create_element(const char*, const litehtml::string_map&,
                                                    const std::shared_ptr<litehtml::document>&) override {
    return nullptr;
  }
  void get_media_features(litehtml::media_features& media) const override {
    media.type = litehtml::media_type_screen;
    media.width = media.device_width = kWidth;
    media.height = media.device_height = kHeight;
  }
  void get_language(litehtml::tstring& language, litehtml::tstring& culture) const override {
    language = "zh";
    culture = "zh-CN";
  }

 private:
  struct BareFont {
    int size;
    bool bold;
  };
  // Takes a handle from this container's create_font and undoes its plus one. The family is the
  // same for every font; just size and weight differ.
  void select(cairo_t* cr, litehtml::uint_ptr font) const {
    const BareFont& f = _fonts[font - 1];
    cairo_select_font_face(cr, graphics::FontConfiguration::familyName().c_str(), CAIRO_FONT_SLANT_NORMAL,
                           f.bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, f.size);
  }

  std::vector<BareFont> _fonts;
  // Must stay declared before _scratch, which the constructor creates on it. One pixel is enough,
  // as text is measured here and not drawn.
  cairo_surface_t* _scratchSurface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1, 1);
  cairo_t* _scratch;
};

void BM_BareLitehtml(benchmark::State& state) {
  Surface surface;
  litehtml::context context;
  // Loaded once before the loop, so its cost is not part of an iteration.
  context.load_master_stylesheet(web::defaultStyleSheet());
  for (auto _ : state) {
    BareContainer container;
    auto document = litehtml::document::createFromUTF8(page().c_str(), &container, &context);
    document->render(kWidth);
    // Limits drawing to the first screen, though render has laid out the whole page.
    litehtml::position clip(0, 0, kWidth, kHeight);
    document->draw(reinterpret_cast<litehtml::uint_ptr>(surface.cr), 0, 0, &clip);
    benchmark::DoNotOptimize(document->height());
    // The document keeps a plain pointer to the container and calls its delete_font while being
    // destroyed, so it has to go before the container does.
    document.reset();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * page().size()));
}
BENCHMARK(BM_BareLitehtml)->Unit(benchmark::kMillisecond);

}  // namespace
