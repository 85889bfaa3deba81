// A basic animation that moves like a damped spring and settles exactly at the
// end of its duration, as block spring animations do.
#pragma once

#include "platform/ui/BasicAnimation.h"

namespace ui {

class SpringAnimation : public BasicAnimation {
 public:
  static std::shared_ptr<SpringAnimation> create(std::string keyPath);
  std::shared_ptr<Animation> clone() const override;

  // 1 settles without overshoot; smaller values oscillate more.
  double dampingRatio() const { return _dampingRatio; }
  void setDampingRatio(double ratio) { _dampingRatio = ratio; }
  // The starting speed in whole distances per second.
  double initialVelocity() const { return _initialVelocity; }
  void setInitialVelocity(double velocity) { _initialVelocity = velocity; }

  // The spring's position (0 at the start, 1 at rest) at a fraction of the
  // duration; exactly 1 from the end on.
  static double springProgress(double fraction, double dampingRatio, double velocity);

 protected:
  explicit SpringAnimation(std::string keyPath) : BasicAnimation(std::move(keyPath)) {}
  double blendAt(double localTime) const override;

 private:
  double _dampingRatio = 1;
  double _initialVelocity = 0;
};

}  // namespace ui
