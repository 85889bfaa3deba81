/*
 * Turns linear time into the position of a damped spring. The decay rate is the same for every
 * ratio below 1, so loose springs swing more but settle in the same time.
 */
#include "platform/ui/SpringAnimation.h"

#include <algorithm>
#include <cmath>

namespace ui {

std::shared_ptr<SpringAnimation> SpringAnimation::create(std::string keyPath) {
  return std::shared_ptr<SpringAnimation>(new SpringAnimation(std::move(keyPath)));
}

std::shared_ptr<Animation> SpringAnimation::clone() const {
  return std::shared_ptr<SpringAnimation>(new SpringAnimation(*this));
}

double SpringAnimation::springProgress(double fraction, double dampingRatio, double velocity) {
  if (fraction <= 0) return 0;
  if (fraction >= 1) return 1;
  // The envelope decays to a thousandth by the end of the duration.
  constexpr double kDecay = 6.907755278982137;  // ln(1000)
  double zeta = std::max(dampingRatio, 0.01);
  // Ratios above 1 behave as 1, which also keeps the square root below from going negative.
  if (zeta >= 1) {
    double omega = kDecay;
    return 1 - std::exp(-omega * fraction) * (1 + (omega - velocity) * fraction);
  }
  // At a ratio of 0.5 omega is about 13.8, and decay comes back to 6.9.
  double omega = kDecay / zeta;
  double damped = omega * std::sqrt(1 - zeta * zeta);
  double decay = zeta * omega;
  return 1 - std::exp(-decay * fraction) *
                 (std::cos(damped * fraction) + ((decay - velocity) / damped) * std::sin(damped * fraction));
}

double SpringAnimation::blendAt(double localTime) const {
  double fraction = linearProgressAt(localTime);
  // Per second becomes per duration: 2 over 0.5 s gives 1.
  return springProgress(fraction, _dampingRatio, _initialVelocity * effectiveDuration());
}

}  // namespace ui
