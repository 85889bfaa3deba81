// The older login screen: account and password with a remember box, and the
// Weibo, QQ and WeChat logins. Made plainly and pushed; after a successful
// login it calls promptBlock, then goes back to the nearest screen below it
// that takes the login (LoginHandOff), else closes itself.
#pragma once

#include <functional>
#include <memory>

#include "app/My/AccountLoginScreen.h"

namespace ui {
class Button;
}

class LoginViewController : public AccountLoginScreen {
 public:
  static std::shared_ptr<LoginViewController> create();

  // Called after a successful login, before the screen closes.
  void setPromptBlock(std::function<void()> block) { _promptBlock = std::move(block); }

  void viewDidLoad() override;

  // The login button.
  void loginAccount();
  bool remembersPassword() const { return _remember; }

 protected:
  LoginViewController() = default;
  // Calls promptBlock, then hands the login to a waiting screen below.
  void loginSucceeded(const std::string& message, const foundation::Value& reply) override;

 private:
  void toggleRemember();

  std::function<void()> _promptBlock;
  std::shared_ptr<ui::Button> _rememberButton;
  bool _remember = true;
};
