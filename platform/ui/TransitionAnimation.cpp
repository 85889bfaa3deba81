/*
 * Creates and copies transitions; apply() is empty, so the presentation layer stays as it is.
 */
#include "platform/ui/TransitionAnimation.h"

namespace ui {

std::shared_ptr<TransitionAnimation> TransitionAnimation::create(Type type, Subtype subtype) {
  // The constructor is protected, so std::make_shared could not call it.
  return std::shared_ptr<TransitionAnimation>(new TransitionAnimation(type, subtype));
}

std::shared_ptr<Animation> TransitionAnimation::clone() const {
  return std::shared_ptr<TransitionAnimation>(new TransitionAnimation(*this));
}

void TransitionAnimation::apply(Layer& /*presentation*/, const Layer& /*model*/, double /*localTime*/) const {}

}  // namespace ui
