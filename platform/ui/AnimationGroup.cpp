/*
 * Plays several animations on one layer against one clock. apply() maps the group's local time to
 * a position within one pass, shifts it by each member's begin time and hands the result to that
 * member's own apply(), in list order. The members are clones taken in setAnimations(), not the
 * caller's objects.
 */
#include "platform/ui/AnimationGroup.h"

#include <algorithm>

namespace ui {

AnimationGroup::AnimationGroup(std::vector<std::shared_ptr<Animation>> animations) {
  setAnimations(std::move(animations));
}

std::shared_ptr<AnimationGroup> AnimationGroup::create(std::vector<std::shared_ptr<Animation>> animations) {
  return std::shared_ptr<AnimationGroup>(new AnimationGroup(std::move(animations)));
}

std::shared_ptr<Animation> AnimationGroup::clone() const {
  return std::shared_ptr<AnimationGroup>(new AnimationGroup(*this));
}

void AnimationGroup::setAnimations(std::vector<std::shared_ptr<Animation>> animations) {
  _animations.clear();
  for (auto& animation : animations) {
    if (animation) _animations.push_back(animation->clone());
  }
}

void AnimationGroup::prepare(const Layer& layer) {
  for (auto& animation : _animations) animation->prepare(layer);
}

void AnimationGroup::apply(Layer& presentation, const Layer& model, double localTime) const {
  double groupTime = std::min(localTime, activeDuration());
  double passTime = linearProgressAt(localTime) * effectiveDuration();
  if (groupTime >= activeDuration()) passTime = effectiveDuration();
  for (const auto& animation : _animations) {
    // At pass time 0.3 a member that begins at 0.5 gets -0.2, so it is skipped unless its fill
    // mode is backwards or both, which show it at time 0.
    double memberTime = passTime - animation->beginTime();
    // A member without a duration may run for the group's whole pass, and its time is rescaled
    // below: in a 2 second group, a member with an effective duration of 0.25 gets 0.125 at member
    // time 1.
    double memberDuration = animation->duration() > 0 ? animation->activeDuration() : effectiveDuration();
    if (memberTime < 0) {
      FillMode fill = animation->fillMode();
      if (fill != FillMode::backwards && fill != FillMode::both) continue;
      memberTime = 0;
    }
    if (memberTime > memberDuration) {
      FillMode fill = animation->fillMode();
      if (fill != FillMode::forwards && fill != FillMode::both) continue;
      memberTime = memberDuration;
    }
    if (animation->duration() > 0) {
      animation->apply(presentation, model, memberTime);
    } else {
      // Stretch the member over the group's pass.
      double scaled = memberTime / effectiveDuration() * animation->effectiveDuration();
      animation->apply(presentation, model, scaled);
    }
  }
}

}  // namespace ui
