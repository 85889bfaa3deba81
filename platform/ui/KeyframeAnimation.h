// An animation of one key path through a list of values at given key times,
// such as "transform.scale" through 0.1, 1.0 and 1.5.
#pragma once

#include <vector>

#include "platform/ui/AnimatableValue.h"
#include "platform/ui/Animation.h"

namespace ui {

class KeyframeAnimation : public PropertyAnimation {
 public:
  enum class CalculationMode { linear, discrete, paced, cubic };

  static std::shared_ptr<KeyframeAnimation> create(std::string keyPath);
  std::shared_ptr<Animation> clone() const override;

  const std::vector<AnimatableValue>& values() const { return _values; }
  void setValues(std::vector<AnimatableValue> values) { _values = std::move(values); }
  // Fractions of the duration, one per value and rising from 0 to 1. When
  // there are fewer than values, the values are spread evenly; extra key
  // times after the values' count are ignored.
  const std::vector<double>& keyTimes() const { return _keyTimes; }
  void setKeyTimes(std::vector<double> keyTimes) { _keyTimes = std::move(keyTimes); }
  // One per segment between two values; missing ones are linear.
  const std::vector<TimingFunction>& timingFunctions() const { return _timingFunctions; }
  void setTimingFunctions(std::vector<TimingFunction> functions) { _timingFunctions = std::move(functions); }
  // Paced and cubic are treated as linear.
  CalculationMode calculationMode() const { return _calculationMode; }
  void setCalculationMode(CalculationMode mode) { _calculationMode = mode; }

  // The value at a progress fraction of one pass; nullopt without values.
  std::optional<AnimatableValue> valueAtProgress(double progress) const;

  void apply(Layer& presentation, const Layer& model, double localTime) const override;

 protected:
  explicit KeyframeAnimation(std::string keyPath) : PropertyAnimation(std::move(keyPath)) {}

 private:
  std::vector<double> effectiveKeyTimes() const;

  std::vector<AnimatableValue> _values;
  std::vector<double> _keyTimes;
  std::vector<TimingFunction> _timingFunctions;
  CalculationMode _calculationMode = CalculationMode::linear;
};

}  // namespace ui
