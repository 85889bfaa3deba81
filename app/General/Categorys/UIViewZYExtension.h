// Whether a view can be seen in the key window.
#pragma once

#include "platform/ui/Forward.h"

class UIViewZYExtension {
 public:
  // Not hidden, alpha above 0.01, in the key window and inside its bounds.
  static bool isShowingOnKeyWindow(const ui::View& view);
};
