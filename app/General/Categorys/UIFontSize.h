// Font sizes scaled with the screen width (design width 375 points).
#pragma once

#include "platform/graphics/Font.h"

class UIFontSize {
 public:
  static graphics::Font customFontSize(double pointSize);
};
