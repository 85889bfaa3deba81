// A transition of a layer's whole content (fade, push, flip, ...). It changes
// no property: the new content is in place at once and the transition only
// sets the time until the completion runs.
#pragma once

#include "platform/ui/Animation.h"

namespace ui {

class TransitionAnimation : public Animation {
 public:
  enum class Type { fade, moveIn, push, reveal, flipFromLeft, flipFromRight, flipFromTop, flipFromBottom,
                    curlUp, curlDown, crossDissolve };
  enum class Subtype { none, fromLeft, fromRight, fromTop, fromBottom };

  static std::shared_ptr<TransitionAnimation> create(Type type = Type::fade, Subtype subtype = Subtype::none);
  std::shared_ptr<Animation> clone() const override;

  Type type() const { return _type; }
  void setType(Type type) { _type = type; }
  Subtype subtype() const { return _subtype; }
  void setSubtype(Subtype subtype) { _subtype = subtype; }

  void apply(Layer& presentation, const Layer& model, double localTime) const override;

 protected:
  TransitionAnimation(Type type, Subtype subtype) : _type(type), _subtype(subtype) {}

 private:
  Type _type;
  Subtype _subtype;
};

}  // namespace ui
