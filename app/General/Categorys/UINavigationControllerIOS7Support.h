// The edge-swipe recogniser of a navigation controller, so a horizontal
// scroll view can make its pan wait for it.
#pragma once

#include <memory>

#include "platform/ui/Forward.h"

namespace ui {
class NavigationController;
}

class UINavigationControllerIOS7Support {
 public:
  // The first screen-edge pan recogniser on the controller's view; nullptr
  // when there is none.
  static std::shared_ptr<ui::ScreenEdgePanGestureRecognizer> screenEdgePanGestureRecognizer(
      ui::NavigationController& navigationController);
};
