// The older login screen: account and password with a remember box, and the
// Weibo, QQ and WeChat logins. Made plainly and pushed; after a successful
// login it calls promptBlock, then goes back to the nearest screen below it
// that takes the login (LoginHandOff), else closes itself.
#pragma once

#include <functional>
#include <memory>

#include "app/BaseScreens/FatherViewController.h"
#include "app/My/LoginFlowScreen.h"
#include "app/My/UserLoginService.h"

namespace ui {
class Button;
class TextField;
}  // namespace ui

class LoginViewController : public FatherViewController, public LoginFlowScreen {
 public:
  static std::shared_ptr<LoginViewController> create();

  // Called after a successful login, before the screen closes.
  void setPromptBlock(std::function<void()> block) { _promptBlock = std::move(block); }

  void viewDidLoad() override;

  // The login button.
  void loginAccount();
  // A platform button.
  void loginThirdAccount(sdk::SocialPlatform platform);
  bool remembersPassword() const { return _remember; }

 protected:
  LoginViewController() = default;

 private:
  void loginFinished(UserLoginService::Result result, const std::string& message, const foundation::Value& reply);
  void toggleRemember();

  std::function<void()> _promptBlock;
  std::shared_ptr<ui::TextField> _accountField;
  std::shared_ptr<ui::TextField> _passwordField;
  std::shared_ptr<ui::Button> _rememberButton;
  bool _remember = true;
  bool _loggingIn = false;
};
