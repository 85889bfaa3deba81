// The recorder behind block animations (View::animate and friends).
//
// While an animation block runs, every change to an animatable property of a
// view's backing layer is recorded instead of animated at once: the property
// takes its new (model) value immediately, and when the block returns each
// recorded change becomes one layer animation from the old presented value to
// the new one under the property's key path, replacing an animation already
// running on that property. The completion runs once every one of those
// animations has stopped, with finished = false if any was removed early.
// Main thread only.
#pragma once

#include <functional>
#include <string_view>

#include "platform/ui/AnimatableValue.h"
#include "platform/ui/AnimationOptions.h"
#include "platform/ui/Forward.h"

namespace ui {

class AnimationTransaction {
 public:
  enum class Kind { basic, spring, keyframes };

  struct Parameters {
    Kind kind = Kind::basic;
    double duration = 0.2;
    double delay = 0;
    AnimationOptions options = AnimationOptions::none;
    double dampingRatio = 1;     // springs
    double initialVelocity = 0;  // springs
  };

  using Block = std::function<void()>;
  using Completion = std::function<void(bool finished)>;

  static void run(const Parameters& parameters, const Block& animations, Completion completion);
  // Inside a keyframes block: the changes of `animations` happen between two
  // fractions of the whole duration.
  static void addKeyframe(double relativeStart, double relativeDuration, const Block& animations);
  static void runWithoutAnimation(const Block& animations);

  static bool areAnimationsEnabled();
  static void setAnimationsEnabled(bool enabled);
  // The duration of the innermost block being recorded; 0 outside any.
  static double inheritedDuration();

  // Called by layers before an animatable property of a view's layer changes.
  static void record(Layer& layer, std::string_view keyPath, const AnimatableValue& from, const AnimatableValue& to);

  // Calls completion(finished) on a later turn of the main run loop, or after
  // delay seconds when delay > 0.
  static void completeLater(Completion completion, bool finished, double delay = 0);
};

}  // namespace ui
