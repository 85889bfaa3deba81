#include "platform/graphics/FontWarmUp.h"

#include "platform/graphics/FontConfiguration.h"

namespace graphics {

FontWarmUp::FontWarmUp() : _thread(&FontWarmUp::warmUp) {}

FontWarmUp::~FontWarmUp() {
  if (_thread.joinable()) _thread.join();
}

void FontWarmUp::warmUp() { FontConfiguration::config(); }

}  // namespace graphics
