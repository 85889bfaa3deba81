#include "platform/graphics/FontWarmUp.h"

#include "platform/graphics/FontConfiguration.h"
#include "platform/graphics/PangoThreadState.h"

namespace graphics {

void warmUpFonts() { FontConfiguration::config(); }

bool hasFontInUseToWarm() { return PangoThreadState::current().hasFontsInUseToLoad(); }

bool warmUpFontInUse() { return PangoThreadState::current().loadFontInUse(); }

}  // namespace graphics
