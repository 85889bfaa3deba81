// A test screen for the comment input bars: the app's window on a 375 x 667
// screen with a plain screen, and a bar at its bottom as the comment screens
// place it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/General/Views/ShareTestSupport.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"

class CommentBarFixture : public ShareFixture {
 protected:
  static constexpr double kScreenWidth = 375;
  static constexpr double kScreenHeight = 667;
  static constexpr double kKeyboardTop = kScreenHeight - ui::Keyboard::kPhoneHeight;

  // Puts the bar at the bottom of the test screen.
  template <class Bar>
  std::shared_ptr<Bar> place(std::shared_ptr<Bar> bar) {
    bar->setFrame({0, kScreenHeight - 51, kScreenWidth, 51});
    rootController->view()->addSubview(bar);
    bar->setGoToCommentButtonBlock([this](const std::string& text) { sent.push_back(text); });
    return bar;
  }

  std::string toast() { return ui::testing::hudText(window); }
  static double top(const ui::View& view) { return view.frame().y(); }

  std::vector<std::string> sent;
};
