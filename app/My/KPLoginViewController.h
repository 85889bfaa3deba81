// The login screen that every screen pushes: a phone number or e-mail and a
// password, links to registration and password recovery, and the Weibo, QQ
// and WeChat logins. A successful login posts "loginFinish" (callers go on
// from there) and closes the screen.
#pragma once

#include <memory>
#include <string>

#include "app/My/AccountLoginScreen.h"

namespace ui {
class Button;
}

class KPLoginViewController : public AccountLoginScreen {
 public:
  static std::shared_ptr<KPLoginViewController> create();
  // A login screen whose account and password are pre-filled from the
  // remembered login ("key_LoginInfo"; the password from the keychain).
  static std::shared_ptr<KPLoginViewController> loginVCWithLocalData();

  const std::string& prefilledAccount() const { return _prefilledAccount; }
  const std::string& prefilledPassword() const { return _prefilledPassword; }

  void viewDidLoad() override;

  // The login button: checks the fields and logs in with the account.
  void signInBtnClick();

 protected:
  KPLoginViewController() = default;

 private:
  std::string _prefilledAccount;
  std::string _prefilledPassword;
  std::shared_ptr<ui::Button> _signInButton;
};
