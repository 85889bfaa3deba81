// The login screen that every screen pushes: a phone number or e-mail and a
// password, links to registration and password recovery, and the Weibo, QQ
// and WeChat logins. A successful login posts "loginFinish" (callers go on
// from there) and closes the screen.
#pragma once

#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "app/My/LoginFlowScreen.h"
#include "app/My/UserLoginService.h"

namespace ui {
class Button;
class TextField;
}  // namespace ui
namespace sdk {
enum class SocialPlatform;
}

class KPLoginViewController : public FatherViewController, public LoginFlowScreen {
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
  // A platform button: logs in with that platform's account.
  void loginThirdAccount(sdk::SocialPlatform platform);
  void pushToRegist();
  void pushToForgetPassWord();

 protected:
  KPLoginViewController() = default;

 private:
  // Either login's answer: the screen stops waiting, then goes on.
  void loginFinished(UserLoginService::Result result, const std::string& message);
  void finishLogin(const std::string& message);
  void loginFailed(UserLoginService::Result result, const std::string& message);

  std::string _prefilledAccount;
  std::string _prefilledPassword;
  std::shared_ptr<ui::TextField> _accountField;
  std::shared_ptr<ui::TextField> _passwordField;
  std::shared_ptr<ui::Button> _signInButton;
  bool _loggingIn = false;
};
