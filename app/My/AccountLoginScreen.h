// What the login screens share: the account and password rows, one login at
// a time behind the waiting HUD, and what a failed or finished login shows.
#pragma once

#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "app/My/LoginFlowScreen.h"
#include "app/My/UserLoginService.h"

namespace ui {
class TextField;
}
namespace sdk {
enum class SocialPlatform;
}

class AccountLoginScreen : public FatherViewController, public LoginFlowScreen {
 public:
  // A platform button: logs in with that platform's account.
  void loginThirdAccount(sdk::SocialPlatform platform);
  void pushToRegist();
  void pushToForgetPassWord();

 protected:
  AccountLoginScreen() = default;

  // The account and password rows at the top of root, filled with the texts.
  void addAccountFields(const std::shared_ptr<ui::View>& root, const std::string& account,
                        const std::string& password);
  // The Weibo, QQ and WeChat buttons across root at y.
  void addSocialLogins(const std::shared_ptr<ui::View>& root, double y);
  // The login button: checks the fields and logs in with the account.
  void loginWithAccount(bool rememberPassword);
  // After a successful login: the service is told, the message shows on the
  // window and the login flow closes. A screen that goes on elsewhere
  // overrides it.
  virtual void loginSucceeded(const std::string& message, const foundation::Value& reply);

 private:
  void loginFinished(UserLoginService::Result result, const std::string& message, const foundation::Value& reply);

  std::shared_ptr<ui::TextField> _accountField;
  std::shared_ptr<ui::TextField> _passwordField;
  bool _loggingIn = false;
};
