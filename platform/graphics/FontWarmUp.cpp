/*
 * Prepares fonts ahead of their first use by passing requests on to the shared configuration or to
 * the calling thread's Pango state, so which thread calls matters.
 */
#include "platform/graphics/FontWarmUp.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/FontConfiguration.h"
#include "platform/graphics/PangoThreadState.h"

namespace graphics {

namespace {

void warmUpIn(const std::vector<Font>& fonts, PangoLanguage* language) {
  // Pango may have no sample language for a script; there is then nothing to warm.
  if (!language) return;
  PangoThreadState& state = PangoThreadState::current();
  for (const Font& font : fonts) state.warmUp(PangoThreadState::describe(font).get(), language);
}

}  // namespace

// The result is dropped on purpose: the first call builds the configuration.
void warmUpFonts() { FontConfiguration::config(); }

void warmUpFontsInUse(const std::vector<Font>& fonts) {
  warmUpIn(fonts, pango_context_get_language(PangoThreadState::current().context()));
}

void warmUpLatinFontsInUse(const std::vector<Font>& fonts) {
  warmUpIn(fonts, pango_script_get_sample_language(PANGO_SCRIPT_LATIN));
}

bool hasFontInUseToWarm() { return PangoThreadState::current().hasFontsInUseToLoad(); }

bool warmUpFontInUse() { return PangoThreadState::current().loadFontInUse(); }

}  // namespace graphics
