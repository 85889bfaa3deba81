// Small helpers the work pages share: a colour from a bare hex text and the
// main screen's width.
#pragma once

#include <string_view>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/ui/Screen.h"

namespace workdetail {

inline graphics::Color hex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }
inline double screenWidth() { return ui::Screen::mainScreen().bounds().width(); }

}  // namespace workdetail
