// The view controller that owns a view.
#pragma once

#include <memory>

#include "platform/ui/Forward.h"

namespace ui {
class ViewController;
}

class UIViewViewController {
 public:
  // From the view's superview upwards (not the view itself), the controller
  // of the first controller's root view met; nullptr when none.
  static std::shared_ptr<ui::ViewController> getVC(const ui::View& view);
};
