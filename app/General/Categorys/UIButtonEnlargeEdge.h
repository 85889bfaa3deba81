// A larger touch area for small buttons.
//
// The four amounts are kept on the button; with all four present, touches
// within them around the bounds hit the button.
#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/Forward.h"

class UIButtonEnlargeEdge {
 public:
  static constexpr const char* kTopEdgeKey = "UIButtonEnlargeEdge.top";
  static constexpr const char* kRightEdgeKey = "UIButtonEnlargeEdge.right";
  static constexpr const char* kBottomEdgeKey = "UIButtonEnlargeEdge.bottom";
  static constexpr const char* kLeftEdgeKey = "UIButtonEnlargeEdge.left";

  static void setEnlargeEdge(ui::Button& button, double size);
  static void setEnlargeEdgeWithTop(ui::Button& button, double top, double right, double bottom, double left);
  // The bounds grown by the four amounts; the bounds when one is missing.
  static foundation::Rect enlargedRect(const ui::Button& button);
  static bool pointInside(const ui::Button& button, foundation::Point point, const ui::Event* event);
};
