/*
 * Blends one key path between two values: prepare() settles missing ends once, then apply() writes
 * the value for a given time into the presentation layer.
 */
#include "platform/ui/BasicAnimation.h"

#include "platform/ui/Layer.h"

namespace ui {

std::shared_ptr<BasicAnimation> BasicAnimation::create(std::string keyPath) {
  return std::shared_ptr<BasicAnimation>(new BasicAnimation(std::move(keyPath)));
}

std::shared_ptr<Animation> BasicAnimation::clone() const {
  return std::shared_ptr<BasicAnimation>(new BasicAnimation(*this));
}

void BasicAnimation::prepare(const Layer& layer) {
  // Must come before the sum below, which needs a from value.
  if (!_fromValue && (_toValue || _byValue)) {
    _fromValue = layer.presentationValue(keyPath());
  }
  // A to value wins over a by value; from 10 by 5 stores 15.
  if (_fromValue && !_toValue && _byValue) _toValue = add(*_fromValue, *_byValue);
}

void BasicAnimation::apply(Layer& presentation, const Layer& model, double localTime) const {
  std::optional<AnimatableValue> modelValue = model.valueForKeyPath(keyPath());
  std::optional<AnimatableValue> from = _fromValue ? _fromValue : modelValue;
  std::optional<AnimatableValue> to = _toValue ? _toValue : modelValue;
  if (!from || !to) return;
  presentation.setValueForKeyPath(keyPath(), interpolate(*from, *to, blendAt(localTime)));
}

}  // namespace ui
