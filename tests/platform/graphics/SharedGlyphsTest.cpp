// Text drawn with the fonts every thread shares (and glyphs rasterized ahead
// by GlyphWarmer) looks exactly as text drawn by Pango with the drawing
// thread's own fonts, on whichever thread laid it out or draws it.
#include <cairo-ft.h>
#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FontWarmUp.h"
#include "platform/graphics/GlyphWarmer.h"
#include "platform/graphics/LineContent.h"
#include "platform/graphics/PangoThreadState.h"
#include "platform/graphics/ParagraphCache.h"
#include "platform/graphics/TextLayout.h"

namespace graphics {
namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 160;
constexpr double kScale = 2;

struct Surface {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight);
  cairo_t* cr = cairo_create(surface);
  Surface() { cairo_scale(cr, kScale, kScale); }
  ~Surface() {
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
  }
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;
  std::vector<unsigned char> pixels() {
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    return {data, data + cairo_image_surface_get_stride(surface) * kHeight};
  }
};

// The layout drawn as TextLine::draw does.
std::vector<unsigned char> drawn(const TextLayout& layout) {
  Surface target;
  layout.draw(target.cr, {4, 4});
  return target.pixels();
}

// Drawn by Pango with the drawing thread's own fonts.
std::vector<unsigned char> drawnByPango(const TextLayout& layout) {
  TextLayout::setSharedFonts(false);
  auto pixels = drawn(layout);
  TextLayout::setSharedFonts(true);
  return pixels;
}

std::vector<std::shared_ptr<const TextLayout>> sampleLayouts() {
  const TextAttributes body = TextAttributes().withFont(Font::systemFont(15)).withForegroundColor(Color::black());
  ParagraphStyle cut;
  cut.lineBreakMode = LineBreakMode::truncateTail;
  AttributedString mixed("加粗的标题 ", TextAttributes().withFont(Font::boldSystemFont(17)));
  mixed.append("和正文 mixed 文字", body.withForegroundColor({0.8, 0.2, 0.1, 1}));
  return {
      TextLayout::create(AttributedString("每日更新的漫画，一起来看看吧", body), 140),
      TextLayout::create(AttributedString("Emoji 😀👍🏽 和表情 together", body), 140),
      TextLayout::create(AttributedString("第一段文字会折行，\nThe second paragraph wraps word by word", body), 140),
      TextLayout::create(
          AttributedString("这是一段很长很长的简介文字，放不下的部分会被截断并显示省略号", body.withParagraphStyle(cut)),
          140, 2),
      TextLayout::create(mixed, 140),
  };
}

TEST(SharedGlyphs, DrawExactlyAsPangoDrawsWithTheThreadsOwnFonts) {
  for (const auto& layout : sampleLayouts()) {
    const auto shared = drawn(*layout);
    EXPECT_TRUE(std::any_of(shared.begin(), shared.end(), [](unsigned char byte) { return byte != 0; }));
    EXPECT_TRUE(shared == drawnByPango(*layout));
  }
  // Laid out on this thread, drawn on another, whose own fonts differ.
  const auto layouts = sampleLayouts();
  std::vector<bool> same;
  std::thread([&] {
    for (const auto& layout : layouts) same.push_back(drawn(*layout) == drawnByPango(*layout));
  }).join();
  EXPECT_EQ(same, std::vector<bool>(layouts.size(), true));
}

// Glyphs warmed on the warmer's thread draw as glyphs rasterized while drawing.
TEST(SharedGlyphs, WarmedGlyphsDrawAsGlyphsMetWhileDrawing) {
  GlyphWarmer::noteDrawingScale(kScale);
  ParagraphCache::shared().clear();
  const TextAttributes rare = TextAttributes().withFont(Font::systemFont(23)).withForegroundColor(Color::black());
  const auto layout = TextLayout::create(AttributedString("鑫淼焱垚犇骉麤龘", rare), 0);
  GlyphWarmer::shared().waitUntilIdle();
  EXPECT_TRUE(drawn(*layout) == drawnByPango(*layout));
}

// The glyph a font's FreeType face loaded last: Cairo loads a glyph there
// when it meets one its font at the drawing's scale has not cached.
unsigned lastLoadedGlyph(int fontId) {
  cairo_scaled_font_t* font = PangoThreadState::sharedScaledFont(fontId);
  FT_Face face = cairo_ft_scaled_font_lock_face(font);
  const unsigned glyph = face->glyph->glyph_index;
  cairo_ft_scaled_font_unlock_face(font);
  return glyph;
}

void loadGlyph(int fontId, unsigned glyph) {
  cairo_scaled_font_t* font = PangoThreadState::sharedScaledFont(fontId);
  FT_Face face = cairo_ft_scaled_font_lock_face(font);
  FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING);
  cairo_ft_scaled_font_unlock_face(font);
}

// Warmed text is drawn without loading a glyph on every kind of surface a
// frame draws text on (pixels, and the recording a kept drawing is measured
// with), whether it was laid out before the first frame noted its scale or
// after.
TEST(SharedGlyphs, WarmedTextLoadsNoGlyphWhenDrawn) {
  struct Case {
    const char* text;
    bool laidOutBeforeTheFirstFrame;
  };
  for (const Case& c : {Case{"瑰玫琥珀翡翠", true}, Case{"琳琅璀璨瑾瑜", false}}) {
    SCOPED_TRACE(c.text);
    ParagraphCache::shared().clear();
    if (c.laidOutBeforeTheFirstFrame) GlyphWarmer::forgetDrawingScale();
    const TextAttributes attributes = TextAttributes().withFont(Font::systemFont(27)).withForegroundColor(Color::black());
    const auto layout = TextLayout::create(AttributedString(c.text, attributes), 0);
    GlyphWarmer::noteDrawingScale(kScale);
    GlyphWarmer::shared().waitUntilIdle();
    const int fontId = layout->lines().at(0).content->runs.at(0).fontId;
    loadGlyph(fontId, 0);

    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    cairo_t* measuring = cairo_create(recording);
    cairo_scale(measuring, kScale, kScale);
    layout->draw(measuring, {4, 4});
    double x = 0, y = 0, width = 0, height = 0;
    cairo_recording_surface_ink_extents(recording, &x, &y, &width, &height);
    cairo_destroy(measuring);
    cairo_surface_destroy(recording);
    EXPECT_GT(width, 0);
    EXPECT_EQ(lastLoadedGlyph(fontId), 0U) << "measured";

    loadGlyph(fontId, 0);
    const auto pixels = drawn(*layout);
    EXPECT_EQ(lastLoadedGlyph(fontId), 0U) << "drawn";
    EXPECT_TRUE(pixels == drawnByPango(*layout));
  }
}

// A font's metrics lay a sample text of the language out (and the digits):
// the launch's warm-up measures those glyphs in the Cairo font every thread
// shares, so another thread's metrics of the font load no glyph, in the
// language it was warmed up in, and load them in a language it was not.
TEST(SharedGlyphs, WarmedUpFontsGiveTheirMetricsWithoutLoadingAGlyph) {
  PangoLanguage* const layouts = pango_language_from_string("zh-cn");
  PangoLanguage* const latin = pango_script_get_sample_language(PANGO_SCRIPT_LATIN);
  std::thread([] {
    warmUpFontsInUse({Font::systemFont(33)});
    warmUpLatinFontsInUse({Font::systemFont(34)});
  }).join();
  GlyphWarmer::shared().waitUntilIdle();
  struct Case {
    double size;  // sizes nothing else lays out
    PangoLanguage* language;
    bool loadsGlyphs;
  };
  for (const Case& c : {Case{33, layouts, false}, Case{34, latin, false}, Case{33, latin, true}}) {
    SCOPED_TRACE(testing::Message() << c.size << " " << pango_language_to_string(c.language));
    bool loaded = false;
    std::thread([&c, &loaded] {  // a font map of its own
      PangoThreadState& state = PangoThreadState::current();
      PangoFont* font = state.loadFont(PangoThreadState::describe(Font::systemFont(c.size)).get());
      ASSERT_TRUE(font);
      const int fontId = state.fontId(font);
      loadGlyph(fontId, 0);
      pango_font_metrics_unref(pango_font_get_metrics(font, c.language));
      loaded = lastLoadedGlyph(fontId) != 0;
      g_object_unref(font);
    }).join();
    EXPECT_EQ(loaded, c.loadsGlyphs);
  }
}

// The warmer rasterizes on one thread however often it is handed glyphs.
TEST(SharedGlyphs, TheWarmerKeepsToOneThread) {
  GlyphWarmer::noteDrawingScale(kScale);
  for (const char* text : {"甲乙丙", "丁戊己", "庚辛壬", "癸子丑"}) {
    TextLayout::create(AttributedString(text, TextAttributes().withFont(Font::systemFont(19))), 0);
    GlyphWarmer::shared().waitUntilIdle();
  }
  int warmers = 0;
  for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
    std::string name;
    std::getline(std::ifstream(task.path() / "comm"), name);
    if (name == GlyphWarmer::kThreadName) ++warmers;
  }
  EXPECT_EQ(warmers, 1);
}

}  // namespace
}  // namespace graphics
