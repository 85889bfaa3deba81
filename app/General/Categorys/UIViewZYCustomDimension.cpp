/*
 * Writes view sizes given in design points after converting them to real points, while the getters
 * return real points unconverted, so a value read back and set again is scaled a second time.
 */
#include "app/General/Categorys/UIViewZYCustomDimension.h"

#include "platform/ui/Screen.h"
#include "platform/ui/View.h"

double UIViewZYCustomDimension::scaledToScreen(double value) {
  // On a screen 414 points wide, 100 becomes 100 / 375 * 414 = 110.4.
  return value / 375.0 * ui::Screen::mainScreen().bounds().width();
}

void UIViewZYCustomDimension::setCustomWidth(ui::View& view, double value) { setWidth(view, scaledToScreen(value)); }

void UIViewZYCustomDimension::setCustomHeight(ui::View& view, double value) {
  setHeight(view, scaledToScreen(value));
}

void UIViewZYCustomDimension::setCustomSize(ui::View& view, foundation::Size value) {
  foundation::Rect frame = view.frame();
  frame.size = {scaledToScreen(value.width), scaledToScreen(value.height)};
  view.setFrame(frame);
}

foundation::Rect UIViewZYCustomDimension::customFrame(const ui::View& view) { return view.frame(); }

void UIViewZYCustomDimension::setCustomFrame(ui::View& view, const foundation::Rect& value) {
  setCustomSize(view, value.size);
}
