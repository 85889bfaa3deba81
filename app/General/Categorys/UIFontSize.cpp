/*
 * Scales the size by screen width over 375, so 16 becomes 17.664 at 414.
 */
#include "app/General/Categorys/UIFontSize.h"

#include "platform/ui/Screen.h"

graphics::Font UIFontSize::customFontSize(double pointSize) {
  const double screenWidth = ui::Screen::mainScreen().bounds().width();
  return graphics::Font::systemFont(pointSize * (screenWidth / 375.0));
}
