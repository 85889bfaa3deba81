// Places the subviews of a view from their constraints: one pass over the
// siblings in an order where a view comes after the siblings it refers to.
#pragma once

#include "platform/ui/Forward.h"

namespace ui {

class ConstraintLayout {
 public:
  // Sets the frames of superview's subviews that have constraints.
  static void apply(View& superview);
};

}  // namespace ui
