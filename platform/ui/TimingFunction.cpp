/*
 * Turns a fraction of an animation's time into its progress along a cubic Bézier curve. The curve
 * gives both time (x) and progress (y) in terms of a parameter s, so progress() first solves x(s)
 * = time numerically and then evaluates y at that s.
 */
#include "platform/ui/TimingFunction.h"

#include <algorithm>
#include <cmath>

namespace ui {

// With both x values in 0...1, x(s) never falls as s grows, which the bisection in progress()
// relies on. The y values stay free, so progress may leave 0...1 on the way.
TimingFunction::TimingFunction(double x1, double y1, double x2, double y2)
    : _x1(std::clamp(x1, 0.0, 1.0)), _y1(y1), _x2(std::clamp(x2, 0.0, 1.0)), _y2(y2) {}

TimingFunction TimingFunction::named(Name name) {
  switch (name) {
    case Name::linear:
      return {};
    case Name::easeIn:
      return {0.42, 0, 1, 1};
    case Name::easeOut:
      return {0, 0, 0.58, 1};
    case Name::easeInEaseOut:
      return {0.42, 0, 0.58, 1};
    case Name::standard:
      return {0.25, 0.1, 0.25, 1};
  }
  return {};
}

double TimingFunction::progress(double time) const {
  if (time <= 0) return 0;
  if (time >= 1) return 1;
  // Control points on the diagonal make x(s) and y(s) the same, so no solving is needed.
  if (_x1 == _y1 && _x2 == _y2) return time;
  auto bezier = [](double p1, double p2, double s) {
    double u = 1 - s;
    return 3 * u * u * s * p1 + 3 * u * s * s * p2 + s * s * s;
  };
  auto slope = [](double p1, double p2, double s) {
    double u = 1 - s;
    return 3 * u * u * p1 + 6 * u * s * (p2 - p1) + 3 * s * s * (1 - p2);
  };
  // Newton steps for the curve parameter whose x is time, then bisection.
  double s = time;
  for (int i = 0; i < 8; ++i) {
    double error = bezier(_x1, _x2, s) - time;
    if (std::abs(error) < 1e-7) return bezier(_y1, _y2, s);
    double d = slope(_x1, _x2, s);
    if (std::abs(d) < 1e-6) break;
    s -= error / d;
  }
  double low = 0, high = 1;
  s = time;
  for (int i = 0; i < 60; ++i) {
    double x = bezier(_x1, _x2, s);
    if (std::abs(x - time) < 1e-7) break;
    if (x < time) {
      low = s;
    } else {
      high = s;
    }
    s = (low + high) / 2;
  }
  return bezier(_y1, _y2, s);
}

}  // namespace ui
