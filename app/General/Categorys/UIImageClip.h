// The screen scale, read once.
#pragma once

class UIImageClip {
 public:
  // The main screen's scale at the first call, kept from then on.
  static double KPScreenScale();
  static double CGFloatFromPixel(double pixels);
};
