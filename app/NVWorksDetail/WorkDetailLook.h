// Small helpers the work pages share: a colour from a bare hex text, the
// main screen's width and a plain label added to a view.
#pragma once

#include <memory>
#include <string_view>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"

namespace workdetail {

inline graphics::Color hex(std::string_view text) { return UIColorUtilitys::changeColorToRGB(text); }
inline double screenWidth() { return ui::Screen::mainScreen().bounds().width(); }

// A label in the system font of fontSize and the colour color, added to parent.
inline std::shared_ptr<ui::Label> addLabel(ui::View& parent, double fontSize, std::string_view color) {
  auto label = ui::Label::create();
  label->setFont(graphics::Font::systemFont(fontSize));
  label->setTextColor(hex(color));
  parent.addSubview(label);
  return label;
}

}  // namespace workdetail
