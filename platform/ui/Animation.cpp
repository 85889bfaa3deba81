/*
 * Turns time since an animation's start into progress through one pass, and reports start and stop
 * to the delegate first, then to the callback.
 */
#include "platform/ui/Animation.h"

#include <cmath>

namespace ui {

double Animation::activeDuration() const {
  double passes = _repeatCount > 0 ? _repeatCount : 1;
  // Endless repeats return here, so no finite time reaches the end branch of linearProgressAt.
  if (std::isinf(passes)) return passes;
  return effectiveDuration() * passes * (_autoreverses ? 2 : 1);
}

double Animation::linearProgressAt(double localTime) const {
  double pass = effectiveDuration();
  double active = activeDuration();
  if (localTime <= 0) return 0;
  if (localTime >= active) {
    // The end of the last pass: back at the start after a reversal; a
    // fractional repeat count ends part way through.
    double passes = _repeatCount > 0 ? _repeatCount : 1;
    // A repeat count of 2.5 without reversal ends at 0.5.
    double fraction = passes - std::floor(passes);
    if (fraction > 0 && !_autoreverses) return fraction;
    return _autoreverses ? 0 : 1;
  }
  double cycle = _autoreverses ? 2 * pass : pass;
  double inCycle = std::fmod(localTime, cycle);
  if (inCycle < pass) return inCycle / pass;
  // The way back: with a 1 second pass, time 1.25 lies 0.75 before the end of the 2 second cycle,
  // giving 0.75.
  return (cycle - inCycle) / pass;
}

double Animation::progressAt(double localTime) const {
  double linear = linearProgressAt(localTime);
  return _timingFunction ? _timingFunction->progress(linear) : linear;
}

void Animation::notifyStart() const {
  if (auto delegate = _delegate.lock()) delegate->animationDidStart(*this);
  if (onStart) onStart();
}

void Animation::notifyStop(bool finished) const {
  if (auto delegate = _delegate.lock()) delegate->animationDidStop(*this, finished);
  if (onStop) onStop(finished);
}

}  // namespace ui
