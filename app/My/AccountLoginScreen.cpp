/*
 * Runs a login either with an account and password or through a social platform, and offers the
 * ways to registration and password recovery. Both logins end in loginFinished, which clears
 * _loggingIn and the waiting display before it looks at the result. While _loggingIn is set,
 * neither kind of login can be started. addAccountFields must run before loginWithAccount, which
 * reads both fields without a null check.
 */
#include "app/My/AccountLoginScreen.h"

#include "app/My/AccountScreenSupport.h"
#include "app/My/ForgetPassWordViewController.h"
#include "app/My/RegistViewController.h"
#include "app/My/SocialLoginButtons.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace {

using Support = AccountScreenSupport;

}  // namespace

// Fills the rows with the given account and password. The second row starts one point below the
// end of the first, so the offsets must follow kRowHeight.
void AccountLoginScreen::addAccountFields(const std::shared_ptr<ui::View>& root, const std::string& account,
                                          const std::string& password) {
  _accountField = Support::addInputRow(root, 15, "请输入手机号或邮箱", "login.account", ui::KeyboardType::emailAddress);
  _accountField->setText(account);
  _passwordField = Support::addInputRow(root, 15 + Support::kRowHeight + 1, "请输入密码", "login.password",
                                        ui::KeyboardType::asciiCapable, true);
  _passwordField->setText(password);
}

void AccountLoginScreen::addSocialLogins(const std::shared_ptr<ui::View>& root, double y) {
  SocialLoginButtons::add(root, y, foundation::guard(weak_from_this(), [this](sdk::SocialPlatform platform) {
                            loginThirdAccount(platform);
                          }));
}

void AccountLoginScreen::pushToRegist() {
  if (auto navigation = navigationController()) navigation->pushViewController(RegistViewController::create(), true);
}

void AccountLoginScreen::pushToForgetPassWord() {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(ForgetPassWordViewController::create(), true);
  }
}

// The input is checked before the network, and _loggingIn is set only after both pass, so an early
// return leaves the screen ready for another try. The account is trimmed, but the password is sent
// exactly as typed because spaces may belong to it.
void AccountLoginScreen::loginWithAccount(bool rememberPassword) {
  if (_loggingIn) return;
  const std::string account = Support::trimmed(_accountField->text());
  const std::string password = _passwordField->text();
  if (!Support::checkAccountAndPassword(*this, account, password)) return;
  if (!Support::checkNetwork(*this)) return;

  _loggingIn = true;
  Support::showWaiting(*this);
  UserLoginService::loginByAccount(
      account, password, rememberPassword,
      foundation::guard(weak_from_this(),
                        [this](UserLoginService::Result result, const std::string& message,
                               const foundation::Value& reply) { loginFinished(result, message, reply); }));
}

void AccountLoginScreen::loginThirdAccount(sdk::SocialPlatform platform) {
  if (_loggingIn || !Support::checkNetwork(*this)) return;
  UserLoginService::loginByPlatform(
      platform,
      foundation::guard(weak_from_this(),
                        [this] {
                          // Set when the service calls back, not when the button is tapped, so the
                          // waiting display does not appear before that point.
                          _loggingIn = true;
                          Support::showWaiting(*this);
                        }),
      foundation::guard(weak_from_this(),
                        [this](UserLoginService::Result result, const std::string& message,
                               const foundation::Value& reply) { loginFinished(result, message, reply); }));
}

void AccountLoginScreen::loginFinished(UserLoginService::Result result, const std::string& message,
                                       const foundation::Value& reply) {
  _loggingIn = false;
  Support::hideWaiting(*this);
  if (result == UserLoginService::Result::loggedIn) {
    loginSucceeded(message, reply);
    return;
  }
  // Only the password is cleared, and the account stays for another try. The field is tested
  // because a platform login does not need it to exist.
  if (result == UserLoginService::Result::wrongPassword && _passwordField) _passwordField->setText("");
  // A login the user cancelled ends without a message.
  if (result != UserLoginService::Result::cancelled) Support::showMessage(*this, message);
}

void AccountLoginScreen::loginSucceeded(const std::string& message, const foundation::Value&) {
  // Holds the screen until the function returns, since closing the account screens may release the
  // last other reference to it.
  auto protector = sharedController();
  UserLoginService::loginScreenDidLogin(protector);
  // Shown on the window because this screen is closed by the next call.
  Support::showWindowMessage(message);
  Support::closeAccountScreens(*this);
}
