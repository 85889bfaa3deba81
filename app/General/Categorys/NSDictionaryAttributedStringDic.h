// Text attributes of the app's body texts: system font, half-size line and
// paragraph spacing, and a two-character indent when justified.
#pragma once

#include "platform/graphics/ParagraphStyle.h"
#include "platform/graphics/TextAttributes.h"

class NSDictionaryAttributedStringDic {
 public:
  static graphics::TextAttributes stringAttrWithFont(unsigned fontSize, graphics::TextAlignment alignment,
                                                     const graphics::Color& fontColor);
};
