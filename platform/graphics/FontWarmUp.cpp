#include "platform/graphics/FontWarmUp.h"

#include "platform/graphics/FontConfiguration.h"

namespace graphics {

void warmUpFonts() { FontConfiguration::config(); }

}  // namespace graphics
