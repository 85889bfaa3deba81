/*
 * Turns pixels into points with the kept scale: 3 pixels at scale 2 give 1.5.
 */
#include "app/General/Categorys/UIImageClip.h"

#include "platform/ui/Screen.h"

double UIImageClip::KPScreenScale() {
  static const double scale = ui::Screen::mainScreen().scale();
  return scale;
}

double UIImageClip::CGFloatFromPixel(double pixels) { return pixels / KPScreenScale(); }
