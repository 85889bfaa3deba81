// Where the moderator sheets show and toast: the screen found from the
// app's normal-level window, and the network check every sheet row makes
// before it acts.
#pragma once

#include <memory>

#include "platform/ui/Forward.h"

class CircleSheetPresenter {
 public:
  // The key window, or the first normal-level window when the key window is
  // above the normal level; then the controller of its first subview, else
  // its root controller.
  static std::shared_ptr<ui::ViewController> getCurrentVC();
  // Offline: the network toast on the found screen and true. An unknown
  // network counts as online.
  static bool refusesWhenOffline();
  // Presents the sheet, animated, from the found screen; false when there
  // is none.
  static bool present(const std::shared_ptr<ui::ViewController>& sheet);
};
