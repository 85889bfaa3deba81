// Pango objects of the calling thread (internal to the text classes).
//
// Pango font maps and contexts are not thread-safe, so every thread gets its
// own font map and context over the shared fontconfig configuration, made on
// first use and released when the thread ends. They are set up for
// deterministic layout: 72 dots per inch (1 Pango unit = 1/1024 point), no
// hinting, unrounded metrics and glyph positions.
//
// Laid-out lines never keep Pango objects: a glyph run names its font by a
// process-wide font id, and the drawing thread loads that font from its own
// font map. Glyphs are drawn with one Cairo scaled font per id, shared by
// every thread (Cairo keeps rasterized glyphs per scaled font, so a glyph
// rasterized on one thread is ready on all).
#pragma once

#include <pango/pangocairo.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace graphics {

class Font;

struct GObjectUnref {
  void operator()(void* object) const { g_object_unref(object); }
};
struct FontDescriptionFree {
  void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
struct AttrListUnref {
  void operator()(PangoAttrList* list) const { pango_attr_list_unref(list); }
};
struct LayoutIterFree {
  void operator()(PangoLayoutIter* iter) const { pango_layout_iter_free(iter); }
};
using LayoutPtr = std::unique_ptr<PangoLayout, GObjectUnref>;
using FontDescriptionPtr = std::unique_ptr<PangoFontDescription, FontDescriptionFree>;
using AttrListPtr = std::unique_ptr<PangoAttrList, AttrListUnref>;
using LayoutIterPtr = std::unique_ptr<PangoLayoutIter, LayoutIterFree>;

class PangoThreadState {
 public:
  // The calling thread's state.
  static PangoThreadState& current();

  PangoThreadState();
  ~PangoThreadState();
  PangoThreadState(const PangoThreadState&) = delete;
  PangoThreadState& operator=(const PangoThreadState&) = delete;

  PangoContext* context() const { return _context; }
  LayoutPtr newLayout() const;

  // A font's description: the pinned family, its weight, its size in points.
  static FontDescriptionPtr describe(const Font& font);

  // The process-wide id of a loaded font of this thread.
  int fontId(PangoFont* font);
  // This thread's font for an id; nullptr for an unknown id.
  PangoFont* font(int fontId);
  // The Cairo font every thread draws an id's glyphs with (kept for the
  // program); nullptr until a thread has loaded the font.
  static cairo_scaled_font_t* sharedScaledFont(int fontId);
  // On by default. Off, each thread draws glyphs with its own fonts through
  // Pango (the reference the shared fonts are compared with).
  static void setSharedFonts(bool shared);
  // Loads a font of this thread's font map; the caller owns the reference.
  PangoFont* loadFont(const PangoFontDescription* description);

  // Notes that this thread laid text out in a font and language (a run's):
  // Pango worked out the font's metrics in that language here. The first
  // time any thread does, the pair is in use for the other threads, in the
  // layouts' language and Latin runs' (other languages are rare).
  void noteLaidOut(int fontId, PangoLanguage* language);
  // Whether some thread laid text out in a font and language this thread
  // has not.
  bool hasFontsInUseToLoad();
  // Loads one such font and works out its metrics in that language, as this
  // thread's first layout in them would (a font's metrics are kept per font
  // map and language, and cost a sample text's layout); false when there was
  // none.
  bool loadFontInUse();
  // Loads a font and measures the glyphs its metrics in a language take, in
  // the Cairo font every thread shares, and puts the pair in use (a warm-up
  // of what layouts will use); false when the font did not load.
  bool warmUp(const PangoFontDescription* description, PangoLanguage* language);

 private:
  PangoFontMap* _fontMap = nullptr;
  PangoContext* _context = nullptr;
  std::unordered_map<PangoFont*, int> _idsByFont;  // holds a reference to each font
  std::vector<PangoFont*> _fontsById;              // owned references, nullptr where not loaded yet
  std::vector<std::vector<PangoLanguage*>> _laidOutById;  // languages text was laid out in, by font id
  std::size_t _inUseTried = 0;                            // pairs in use before it were offered to loadFontInUse

  bool hasLaidOut(int fontId, PangoLanguage* language) const;
};

}  // namespace graphics
