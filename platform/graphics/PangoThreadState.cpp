/*
 * Gives each thread its own Pango font map and context, and ties the fonts it loads to ids that
 * mean the same on all threads. A process-wide registry under one mutex hands out ids by font
 * description and keeps the Cairo font an id's glyphs are drawn with. fontId turns a loaded font
 * into its id; on another thread, font turns the id back by loading the registered description.
 * The registry also lists the font and language pairs in use, and each thread walks that list from
 * its own position, loading the pairs it has not laid out in.
 */
#include "platform/graphics/PangoThreadState.h"

#include <hb.h>
#include <pango/pangofc-fontmap.h>

#include <algorithm>
#include <atomic>
#include <mutex>

#include "platform/graphics/Font.h"
#include "platform/graphics/FontConfiguration.h"

namespace graphics {

namespace {

// Font descriptions by id, shared by all threads; never shrinks.
class FontRegistry {
 public:
  static FontRegistry& shared() {
    static FontRegistry* instance = new FontRegistry;  // outlives every thread's state
    return *instance;
  }

  // An id is the index of its description, and entries are only appended, so an id handed out
  // keeps its meaning. With 3 descriptions known, an equal one gets its old index and a new one
  // gets 3. The registry stores its own copy; the caller keeps its description.
  int idFor(const PangoFontDescription* description) {
    std::lock_guard lock(_mutex);
    for (std::size_t i = 0; i < _descriptions.size(); ++i) {
      if (pango_font_description_equal(_descriptions[i].get(), description)) return static_cast<int>(i);
    }
    _descriptions.emplace_back(pango_font_description_copy(description));
    return static_cast<int>(_descriptions.size() - 1);
  }

  std::size_t size() {
    std::lock_guard lock(_mutex);
    return _descriptions.size();
  }

  FontDescriptionPtr description(int id) {
    std::lock_guard lock(_mutex);
    if (id < 0 || static_cast<std::size_t>(id) >= _descriptions.size()) return nullptr;
    return FontDescriptionPtr(pango_font_description_copy(_descriptions[static_cast<std::size_t>(id)].get()));
  }

  // The first scaled font a thread offers for an id becomes the id's drawing
  // font; a reference is kept for the program.
  void offerScaledFont(int id, PangoFont* font) {
    if (id < 0 || !PANGO_IS_CAIRO_FONT(font)) return;
    std::lock_guard lock(_mutex);
    const auto index = static_cast<std::size_t>(id);
    // The first font stays: other threads may be drawing with it, and the glyphs already
    // rasterized in it would be lost to them.
    if (index < _scaledFonts.size() && _scaledFonts[index]) return;
    cairo_scaled_font_t* scaled = pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(font));
    if (!scaled || cairo_scaled_font_status(scaled) != CAIRO_STATUS_SUCCESS) return;
    if (index >= _scaledFonts.size()) _scaledFonts.resize(index + 1, nullptr);
    _scaledFonts[index] = cairo_scaled_font_reference(scaled);
  }

  // Notes a font and language some thread laid text out in.
  void noteInUse(int id, PangoLanguage* language) {
    std::lock_guard lock(_mutex);
    const std::pair<int, PangoLanguage*> pair{id, language};
    // Each pair is listed once and never moved or removed, which keeps a thread's position in the
    // list (_inUseTried) valid.
    if (std::find(_inUse.begin(), _inUse.end(), pair) == _inUse.end()) _inUse.push_back(pair);
  }

  // The pairs in use from the given one on, in the order they were noted.
  std::vector<std::pair<int, PangoLanguage*>> inUseFrom(std::size_t first) {
    std::lock_guard lock(_mutex);
    if (first >= _inUse.size()) return {};
    // A copy, so callers can loop over it without the lock; loadFontInUse can note a pair while
    // looping, which would lock this mutex again on the same thread.
    return {_inUse.begin() + static_cast<std::ptrdiff_t>(first), _inUse.end()};
  }

  cairo_scaled_font_t* scaledFont(int id) {
    std::lock_guard lock(_mutex);
    if (id < 0 || static_cast<std::size_t>(id) >= _scaledFonts.size()) return nullptr;
    return _scaledFonts[static_cast<std::size_t>(id)];
  }

 private:
  std::mutex _mutex;
  std::vector<FontDescriptionPtr> _descriptions;
  std::vector<cairo_scaled_font_t*> _scaledFonts;  // by id; nullptr where none was offered yet
  std::vector<std::pair<int, PangoLanguage*>> _inUse;  // Pango's languages live for the process
};

PangoWeight pangoWeight(FontWeight weight) {
  switch (weight) {
    case FontWeight::light: return PANGO_WEIGHT_LIGHT;
    case FontWeight::regular: return PANGO_WEIGHT_NORMAL;
    case FontWeight::medium: return PANGO_WEIGHT_MEDIUM;
    case FontWeight::semibold: return PANGO_WEIGHT_SEMIBOLD;
    case FontWeight::bold: return PANGO_WEIGHT_BOLD;
  }
  return PANGO_WEIGHT_NORMAL;
}

// The glyphs Pango lays out to work a font's metrics out in a language: the
// language's sample text and the digits.
std::vector<unsigned> metricsSampleGlyphs(PangoFont* font, PangoLanguage* language) {
  std::vector<unsigned> glyphs;
  hb_font_t* hbFont = pango_font_get_hb_font(font);
  if (!hbFont || !language) return glyphs;
  for (const char* text : {pango_language_get_sample_string(language), "0123456789"}) {
    hb_buffer_t* buffer = hb_buffer_create();
    hb_buffer_add_utf8(buffer, text, -1, 0, -1);
    hb_buffer_set_language(buffer, hb_language_from_string(pango_language_to_string(language), -1));
    hb_buffer_guess_segment_properties(buffer);
    hb_shape(hbFont, buffer, nullptr, 0);
    unsigned int count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    // After hb_shape the codepoint field holds a glyph index of the font, not a character.
    for (unsigned int i = 0; i < count; ++i) glyphs.push_back(infos[i].codepoint);
    hb_buffer_destroy(buffer);
  }
  return glyphs;
}

}  // namespace

PangoThreadState& PangoThreadState::current() {
  thread_local PangoThreadState state;
  return state;
}

PangoThreadState::PangoThreadState() {
  // Set up fontconfig before Pango starts its own initialisation thread.
  FcConfig* config = FontConfiguration::config();
  _fontMap = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (!_fontMap) _fontMap = pango_cairo_font_map_new();
  if (PANGO_IS_FC_FONT_MAP(_fontMap)) {
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(_fontMap), config);
  }
  pango_cairo_font_map_set_resolution(PANGO_CAIRO_FONT_MAP(_fontMap), 72);
  _context = pango_font_map_create_context(_fontMap);
  pango_cairo_context_set_resolution(_context, 72);
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(_context, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(_context, FALSE);
  pango_context_set_language(_context, pango_language_from_string("zh-cn"));
  pango_context_set_base_dir(_context, PANGO_DIRECTION_LTR);
}

// Both containers hold references of their own, so a font listed in both is released twice, once
// for each. The fonts go before the context and map they came from.
PangoThreadState::~PangoThreadState() {
  for (PangoFont* font : _fontsById) {
    if (font) g_object_unref(font);
  }
  for (auto& entry : _idsByFont) g_object_unref(entry.first);
  g_object_unref(_context);
  g_object_unref(_fontMap);
}

namespace {
std::atomic<bool> sharedFontsOn{true};
}  // namespace

void PangoThreadState::setSharedFonts(bool shared) { sharedFontsOn = shared; }

cairo_scaled_font_t* PangoThreadState::sharedScaledFont(int fontId) {
  return sharedFontsOn ? FontRegistry::shared().scaledFont(fontId) : nullptr;
}

LayoutPtr PangoThreadState::newLayout() const { return LayoutPtr(pango_layout_new(_context)); }

FontDescriptionPtr PangoThreadState::describe(const Font& font) {
  FontDescriptionPtr description(pango_font_description_new());
  pango_font_description_set_family(description.get(), FontConfiguration::familyName().c_str());
  pango_font_description_set_weight(description.get(), pangoWeight(font.weight()));
  pango_font_description_set_absolute_size(description.get(), font.pointSize() * PANGO_SCALE);
  return description;
}

// Finds the id by pointer first, and by description only for a font object not met before on this
// thread. The map's reference keeps the font alive, so its address cannot come back as another
// font's and yield the wrong id. Two font objects with equal descriptions share an id, and
// _fontsById keeps the first.
int PangoThreadState::fontId(PangoFont* font) {
  auto found = _idsByFont.find(font);
  if (found != _idsByFont.end()) return found->second;
  FontDescriptionPtr description(pango_font_describe_with_absolute_size(font));
  int id = FontRegistry::shared().idFor(description.get());
  _idsByFont.emplace(PANGO_FONT(g_object_ref(font)), id);
  if (static_cast<std::size_t>(id) >= _fontsById.size()) _fontsById.resize(static_cast<std::size_t>(id) + 1, nullptr);
  if (!_fontsById[static_cast<std::size_t>(id)]) {
    _fontsById[static_cast<std::size_t>(id)] = PANGO_FONT(g_object_ref(font));
  }
  FontRegistry::shared().offerScaledFont(id, font);
  return id;
}

// The returned font is borrowed: _fontsById owns the reference from loadFont. An id made on
// another thread is loaded here from its description on first use; a failed load is not
// remembered, so the next call tries again.
PangoFont* PangoThreadState::font(int fontId) {
  if (fontId < 0) return nullptr;
  auto index = static_cast<std::size_t>(fontId);
  if (index < _fontsById.size() && _fontsById[index]) return _fontsById[index];
  FontDescriptionPtr description = FontRegistry::shared().description(fontId);
  if (!description) return nullptr;
  PangoFont* loaded = loadFont(description.get());
  if (!loaded) return nullptr;
  if (index >= _fontsById.size()) _fontsById.resize(index + 1, nullptr);
  _fontsById[index] = loaded;
  FontRegistry::shared().offerScaledFont(fontId, loaded);
  return loaded;
}

PangoFont* PangoThreadState::loadFont(const PangoFontDescription* description) {
  return pango_font_map_load_font(_fontMap, _context, description);
}

bool PangoThreadState::warmUp(const PangoFontDescription* description, PangoLanguage* language) {
  PangoFont* loaded = loadFont(description);
  if (!loaded) return false;
  // Offers the font's scaled font to the registry, so it has to come before the lookup below. It
  // also takes references of its own, which lets this method drop the one from loadFont at the
  // end.
  const int id = fontId(loaded);
  // The glyphs of the metrics' sample texts, measured in the Cairo font every
  // thread shares: a thread's metrics of the font then find them measured.
  // (This thread's own metrics are of no use to the others.)
  if (cairo_scaled_font_t* scaled = FontRegistry::shared().scaledFont(id)) {
    std::vector<cairo_glyph_t> glyphs;
    for (const unsigned glyph : metricsSampleGlyphs(loaded, language)) glyphs.push_back({glyph, 0, 0});
    cairo_text_extents_t extents;
    // The extents themselves are not used; measuring makes Cairo load the glyphs into the scaled
    // font's cache.
    cairo_scaled_font_glyph_extents(scaled, glyphs.data(), static_cast<int>(glyphs.size()), &extents);
  }
  // Only the registry is told, not _laidOutById, so this thread too still has the pair to load
  // unless it has laid text out in it.
  FontRegistry::shared().noteInUse(id, language);
  g_object_unref(loaded);
  return true;
}

bool PangoThreadState::hasLaidOut(int fontId, PangoLanguage* language) const {
  const auto index = static_cast<std::size_t>(fontId);
  if (fontId < 0 || index >= _laidOutById.size()) return false;
  const std::vector<PangoLanguage*>& languages = _laidOutById[index];
  return std::find(languages.begin(), languages.end(), language) != languages.end();
}

void PangoThreadState::noteLaidOut(int fontId, PangoLanguage* language) {
  // Id -1 (an item without a font) and a missing language are ignored. A pair already noted
  // returns here, so repeated layouts do not take the registry's lock.
  if (fontId < 0 || !language || hasLaidOut(fontId, language)) return;
  const auto index = static_cast<std::size_t>(fontId);
  if (index >= _laidOutById.size()) _laidOutById.resize(index + 1);
  _laidOutById[index].push_back(language);
  // Most text is in the layouts' language or Latin runs; the other threads
  // work the rare others (kana, Greek in emoticons) out where they meet them.
  if (language == pango_context_get_language(_context) ||
      language == pango_script_get_sample_language(PANGO_SCRIPT_LATIN)) {
    FontRegistry::shared().noteInUse(fontId, language);
  }
}

// Moves _inUseTried past the pairs this thread has laid out in and stops at the first it has not,
// without counting it. With 5 pairs listed and 3 tried, pair 3 laid out here and pair 4 not, it
// returns true with the position at 4, where loadFontInUse then starts.
bool PangoThreadState::hasFontsInUseToLoad() {
  for (const auto& [id, language] : FontRegistry::shared().inUseFrom(_inUseTried)) {
    if (!hasLaidOut(id, language)) return true;
    ++_inUseTried;  // laid out here too: nothing to load
  }
  return false;
}

bool PangoThreadState::loadFontInUse() {
  for (const auto& [id, language] : FontRegistry::shared().inUseFrom(_inUseTried)) {
    // Counted before the attempt, so a font that fails to load is not tried again for this pair.
    ++_inUseTried;
    if (hasLaidOut(id, language)) continue;
    PangoFont* loaded = font(id);
    if (!loaded) continue;  // tried once
    pango_font_metrics_unref(pango_font_get_metrics(loaded, language));
    noteLaidOut(id, language);
    return true;
  }
  return false;
}

}  // namespace graphics
