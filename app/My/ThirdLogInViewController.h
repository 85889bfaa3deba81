// Logging in with a Weibo, QQ or WeChat account only: one button per
// platform. A successful login closes the screen.
#pragma once

#include <memory>

#include "app/My/AccountLoginScreen.h"

class ThirdLogInViewController : public AccountLoginScreen {
 public:
  static std::shared_ptr<ThirdLogInViewController> create();

  void viewDidLoad() override;

 protected:
  ThirdLogInViewController() = default;
};
