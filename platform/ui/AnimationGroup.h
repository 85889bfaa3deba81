// Several animations run together on one layer under one clock and one
// completion. Each member's begin time is an offset into the group; a member
// without a duration lasts as long as the group.
#pragma once

#include <vector>

#include "platform/ui/Animation.h"

namespace ui {

class AnimationGroup : public Animation {
 public:
  static std::shared_ptr<AnimationGroup> create(std::vector<std::shared_ptr<Animation>> animations = {});
  std::shared_ptr<Animation> clone() const override;

  const std::vector<std::shared_ptr<Animation>>& animations() const { return _animations; }
  void setAnimations(std::vector<std::shared_ptr<Animation>> animations);

  void prepare(const Layer& layer) override;
  void apply(Layer& presentation, const Layer& model, double localTime) const override;

 protected:
  explicit AnimationGroup(std::vector<std::shared_ptr<Animation>> animations);

 private:
  std::vector<std::shared_ptr<Animation>> _animations;
};

}  // namespace ui
