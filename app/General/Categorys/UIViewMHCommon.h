// Frame accessors plus removing subviews and setting one frame field by key.
#pragma once

#include <string_view>

#include "app/General/Categorys/UIViewFrame.h"

class UIViewMHCommon : public UIViewFrame {
 public:
  // Removes the last subview until none is left.
  static void removeAllSubviews(ui::View& view);
  // "x", "y", "w" or "h" (exactly); any other key changes nothing.
  static void frameSet(ui::View& view, std::string_view key, double value);
  static void frameSet(ui::View& view, std::string_view key1, double value1, std::string_view key2, double value2);
};
