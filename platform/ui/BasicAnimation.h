// An animation of one key path from one value to another.
//
// Missing values follow the platform's rules: without a from value the
// animation starts at the layer's presented value when it is added; without a
// to value it ends at from + by, or else at the layer's model value.
#pragma once

#include <optional>

#include "platform/ui/AnimatableValue.h"
#include "platform/ui/Animation.h"

namespace ui {

class BasicAnimation : public PropertyAnimation {
 public:
  static std::shared_ptr<BasicAnimation> create(std::string keyPath);
  std::shared_ptr<Animation> clone() const override;

  const std::optional<AnimatableValue>& fromValue() const { return _fromValue; }
  void setFromValue(std::optional<AnimatableValue> value) { _fromValue = std::move(value); }
  const std::optional<AnimatableValue>& toValue() const { return _toValue; }
  void setToValue(std::optional<AnimatableValue> value) { _toValue = std::move(value); }
  const std::optional<AnimatableValue>& byValue() const { return _byValue; }
  void setByValue(std::optional<AnimatableValue> value) { _byValue = std::move(value); }

  void prepare(const Layer& layer) override;
  void apply(Layer& presentation, const Layer& model, double localTime) const override;

 protected:
  explicit BasicAnimation(std::string keyPath) : PropertyAnimation(std::move(keyPath)) {}
  // Maps the time progress of one pass to the blend fraction.
  virtual double blendAt(double localTime) const { return progressAt(localTime); }

 private:
  std::optional<AnimatableValue> _fromValue;
  std::optional<AnimatableValue> _toValue;
  std::optional<AnimatableValue> _byValue;
};

}  // namespace ui
