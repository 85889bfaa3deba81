// The device's screen: its size in points, its scale and its brightness.
//
// The facts are foundation::Device's, so a test that sets the device's
// screen size or scale sees them here too. Main thread only.
#pragma once

#include "platform/foundation/Geometry.h"

namespace ui {

class Screen {
 public:
  static Screen& mainScreen();

  // In points, at the origin: 375 x 667 unless the device says otherwise.
  foundation::Rect bounds() const;
  // Pixels per point.
  double scale() const;
  double nativeScale() const { return scale(); }
  // 0...1; setting it clamps.
  double brightness() const;
  void setBrightness(double brightness);

 private:
  Screen() = default;
};

}  // namespace ui
