#include "platform/graphics/FontWarmUp.h"

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/FontConfiguration.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextLayout.h"

namespace graphics {

FontWarmUp::FontWarmUp() : _thread(&FontWarmUp::warmUp) {}

FontWarmUp::~FontWarmUp() {
  if (_thread.joinable()) _thread.join();
}

void FontWarmUp::warmUp() {
  FontConfiguration::config();
  for (const Font& font : {Font::systemFont(Font::kDefaultSize), Font::boldSystemFont(Font::kDefaultSize)}) {
    font.metrics();
    // Latin and CJK glyphs, so the shaping tables of the shared font file
    // are read in too.
    TextLayout::create(AttributedString("Brimel 漫画书架 0123", TextAttributes().withFont(font)), 0);
  }
}

}  // namespace graphics
