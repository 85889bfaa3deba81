#include "platform/graphics/FontWarmUp.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/FontConfiguration.h"
#include "platform/graphics/PangoThreadState.h"

namespace graphics {

void warmUpFonts() { FontConfiguration::config(); }

void warmUpFontsInUse(const std::vector<Font>& fonts) {
  PangoThreadState& state = PangoThreadState::current();
  for (const Font& font : fonts) {
    const FontDescriptionPtr description = PangoThreadState::describe(font);
    PangoFont* loaded = state.loadFont(description.get());
    if (!loaded) continue;
    state.fontId(loaded);
    // Its metrics lay a sample text out, whose glyph metrics every thread
    // shares: the main thread's own metrics then find them measured.
    state.workOutMetrics(loaded);
    g_object_unref(loaded);
  }
}

bool hasFontInUseToWarm() { return PangoThreadState::current().hasFontsInUseToLoad(); }

bool warmUpFontInUse() { return PangoThreadState::current().loadFontInUse(); }

}  // namespace graphics
