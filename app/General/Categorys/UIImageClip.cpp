#include "app/General/Categorys/UIImageClip.h"

#include <mutex>

#include "platform/ui/Screen.h"

double UIImageClip::KPScreenScale() {
  static std::once_flag once;
  static double scale = 0;
  std::call_once(once, [] { scale = ui::Screen::mainScreen().scale(); });
  return scale;
}

double UIImageClip::CGFloatFromPixel(double pixels) { return pixels / KPScreenScale(); }
