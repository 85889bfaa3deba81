/*
 * Finds the segment between two key times that a progress fraction falls in and blends the values
 * at its ends; apply() writes the result to the presentation layer and leaves the model alone.
 */
#include "platform/ui/KeyframeAnimation.h"

#include "platform/ui/Layer.h"

namespace ui {

std::shared_ptr<KeyframeAnimation> KeyframeAnimation::create(std::string keyPath) {
  return std::shared_ptr<KeyframeAnimation>(new KeyframeAnimation(std::move(keyPath)));
}

std::shared_ptr<Animation> KeyframeAnimation::clone() const {
  return std::shared_ptr<KeyframeAnimation>(new KeyframeAnimation(*this));
}

std::vector<double> KeyframeAnimation::effectiveKeyTimes() const {
  std::size_t count = _values.size();
  // Too few key times are dropped as a whole, not padded. Without values the list is empty, so
  // valueAtProgress() checks for that before reading its front.
  if (_keyTimes.size() >= count) return {_keyTimes.begin(), _keyTimes.begin() + static_cast<long>(count)};
  std::vector<double> times(count, 0);
  if (_calculationMode == CalculationMode::discrete) {
    // Divided by count so that the last value is held as well: four values start at 0, 0.25, 0.5
    // and 0.75.
    for (std::size_t i = 0; i < count; ++i) times[i] = static_cast<double>(i) / static_cast<double>(count);
  } else if (count > 1) {
    for (std::size_t i = 0; i < count; ++i) times[i] = static_cast<double>(i) / static_cast<double>(count - 1);
  }
  return times;
}

std::optional<AnimatableValue> KeyframeAnimation::valueAtProgress(double progress) const {
  if (_values.empty()) return std::nullopt;
  std::vector<double> times = effectiveKeyTimes();
  if (_values.size() == 1 || progress <= times.front()) return _values.front();
  for (std::size_t i = 0; i + 1 < _values.size(); ++i) {
    double start = times[i];
    double end = times[i + 1];
    // Of two equal key times the later value takes over at once, as the empty segment never
    // matches. Three evenly spread values at progress 0.75 use the second segment, at local 0.5.
    if (progress < end) {
      if (_calculationMode == CalculationMode::discrete || end <= start) return _values[i];
      double local = (progress - start) / (end - start);
      if (i < _timingFunctions.size()) local = _timingFunctions[i].progress(local);
      return interpolate(_values[i], _values[i + 1], local);
    }
  }
  return _values.back();
}

void KeyframeAnimation::apply(Layer& presentation, const Layer& /*model*/, double localTime) const {
  if (auto value = valueAtProgress(progressAt(localTime))) presentation.setValueForKeyPath(keyPath(), *value);
}

}  // namespace ui
