// Carries a point from deep inside a screen up to the screen's top views,
// so a guide picture can be placed next to a button.
#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/Forward.h"

class UIViewConvertToWindow {
 public:
  // point is in the coordinates of view's superview. The result is in the
  // coordinates of the first ancestor (from that superview up) whose own
  // superview has the app window's frame; the search stops at the top of
  // the tree.
  static foundation::Point convertToWindowFromView(const ui::View& view, foundation::Point point);
};
