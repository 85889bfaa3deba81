// Pushing a screen from the My pages: animated on the screen's navigation
// stack; a page that is not in the app yet (no screen) gets a short toast.
#pragma once

#include <memory>

#include "platform/ui/Forward.h"

class MyScreenPush {
 public:
  static constexpr const char* kNotAvailableText = "该功能即将上线，敬请期待";
  static constexpr double kToastSeconds = 1.5;

  static void push(ui::ViewController& from, const std::shared_ptr<ui::ViewController>& screen);
};
