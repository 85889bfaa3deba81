// The pacing of an animation: a cubic Bézier curve from (0, 0) to (1, 1).
#pragma once

namespace ui {

class TimingFunction {
 public:
  enum class Name { linear, easeIn, easeOut, easeInEaseOut, standard };

  TimingFunction() = default;  // linear
  TimingFunction(double x1, double y1, double x2, double y2);
  static TimingFunction named(Name name);

  // The progress at a fraction of the time, both 0...1.
  double progress(double time) const;

  bool operator==(const TimingFunction&) const = default;

 private:
  double _x1 = 0, _y1 = 0, _x2 = 1, _y2 = 1;
};

}  // namespace ui
