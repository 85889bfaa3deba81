// The app's one-pixel "dddddd" separator lines.
#pragma once

#include <memory>

#include "platform/ui/Forward.h"

class UIViewLineView {
 public:
  // A horizontal line one physical pixel high (1 / screen scale points).
  static std::shared_ptr<ui::View> createLineViewWithXYWidth(double x, double y, double width);
  // A vertical line one physical pixel wide.
  static std::shared_ptr<ui::View> createLineViewWithXYHeight(double x, double y, double height);
};
