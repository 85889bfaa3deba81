/*
 * Forwards each question about the screen to the current foundation::Device and keeps no copy, so
 * a change there shows at the next call.
 */
#include "platform/ui/Screen.h"

#include "platform/foundation/Device.h"

namespace ui {

Screen& Screen::mainScreen() {
  static Screen screen;
  return screen;
}

foundation::Rect Screen::bounds() const { return foundation::Device::current().screenBounds(); }

double Screen::scale() const { return foundation::Device::current().screenScale(); }

double Screen::brightness() const { return foundation::Device::current().brightness(); }

void Screen::setBrightness(double brightness) { foundation::Device::current().setBrightness(brightness); }

}  // namespace ui
