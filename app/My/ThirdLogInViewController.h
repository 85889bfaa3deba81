// Logging in with a Weibo, QQ or WeChat account only: one button per
// platform. A successful login closes the screen.
#pragma once

#include <memory>

#include "app/BaseScreens/FatherViewController.h"
#include "app/My/LoginFlowScreen.h"

namespace sdk {
enum class SocialPlatform;
}

class ThirdLogInViewController : public FatherViewController, public LoginFlowScreen {
 public:
  static std::shared_ptr<ThirdLogInViewController> create();

  void viewDidLoad() override;
  // A platform button.
  void loginThirdAccount(sdk::SocialPlatform platform);

 protected:
  ThirdLogInViewController() = default;

 private:
  bool _loggingIn = false;
};
