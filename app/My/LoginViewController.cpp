#include "app/My/LoginViewController.h"

#include "app/General/User/UserLoginInfo.h"
#include "app/My/AccountScreenSupport.h"
#include "app/My/ForgetPassWordViewController.h"
#include "app/My/LoginHandOff.h"
#include "app/My/RegistViewController.h"
#include "app/My/SocialLoginButtons.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace {

using Support = AccountScreenSupport;

constexpr const char* kRememberOn = "☑ 记住密码";
constexpr const char* kRememberOff = "☐ 记住密码";

}  // namespace

std::shared_ptr<LoginViewController> LoginViewController::create() {
  return std::shared_ptr<LoginViewController>(new LoginViewController());
}

void LoginViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  AccountScreenSupport::layOutBelowBars(*this);
  setTitle("登录");
  auto root = view();
  const double width = root->bounds().size.width;
  const auto info = UserLoginInfo::loginInfo();

  _accountField = Support::addInputRow(root, 15, "请输入手机号或邮箱", "login.account", ui::KeyboardType::emailAddress);
  _accountField->setText(foundation::stringValue(info, "username"));
  _passwordField = Support::addInputRow(root, 15 + Support::kRowHeight + 1, "请输入密码", "login.password",
                                        ui::KeyboardType::asciiCapable, true);
  _passwordField->setText(foundation::stringValue(info, UserLoginInfo::kPasswordKey));

  _rememberButton = Support::addTextButton(root, {Support::kSideMargin, 111, 120, 30}, kRememberOn, "login.remember");
  _rememberButton->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::left);
  _rememberButton->setTitle(std::string(kRememberOff), ui::ControlState::normal);
  _rememberButton->setTitle(std::string(kRememberOn), ui::ControlState::selected);
  _rememberButton->setSelected(_remember);
  _rememberButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { toggleRemember(); });
  auto forget =
      Support::addTextButton(root, {width - Support::kSideMargin - 80, 111, 80, 30}, "忘记密码?", "login.forget");
  forget->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  forget->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) {
    if (auto navigation = navigationController()) {
      navigation->pushViewController(ForgetPassWordViewController::create(), true);
    }
  });

  auto submit = Support::addMainButton(root, 151, "登录", "login.submit");
  submit->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { loginAccount(); });
  auto regist = Support::addTextButton(root, {(width - 120) / 2, 196, 120, 30}, "还没有账号？注册", "login.regist");
  regist->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) {
    if (auto navigation = navigationController()) navigation->pushViewController(RegistViewController::create(), true);
  });

  SocialLoginButtons::add(root, 260, foundation::guard(weak_from_this(), [this](sdk::SocialPlatform platform) {
                            loginThirdAccount(platform);
                          }));
}

void LoginViewController::toggleRemember() {
  _remember = !_remember;
  _rememberButton->setSelected(_remember);
}

void LoginViewController::loginAccount() {
  if (_loggingIn) return;
  const std::string account = Support::trimmed(_accountField->text());
  const std::string password = _passwordField->text();
  if (!Support::checkAccountAndPassword(*this, account, password)) return;
  if (!Support::checkNetwork(*this)) return;

  _loggingIn = true;
  Support::showWaiting(*this);
  UserLoginService::loginByAccount(
      account, password, _remember,
      foundation::guard(weak_from_this(),
                        [this](UserLoginService::Result result, const std::string& message,
                               const foundation::Value& reply) { loginFinished(result, message, reply); }));
}

void LoginViewController::loginThirdAccount(sdk::SocialPlatform platform) {
  if (_loggingIn || !Support::checkNetwork(*this)) return;
  UserLoginService::loginByPlatform(
      platform,
      foundation::guard(weak_from_this(),
                        [this] {
                          _loggingIn = true;
                          Support::showWaiting(*this);
                        }),
      foundation::guard(weak_from_this(),
                        [this](UserLoginService::Result result, const std::string& message,
                               const foundation::Value& reply) { loginFinished(result, message, reply); }));
}

void LoginViewController::loginFinished(UserLoginService::Result result, const std::string& message,
                                        const foundation::Value& reply) {
  _loggingIn = false;
  Support::hideWaiting(*this);
  if (result != UserLoginService::Result::loggedIn) {
    if (result == UserLoginService::Result::wrongPassword) _passwordField->setText("");
    if (result != UserLoginService::Result::cancelled) Support::showMessage(*this, message);
    return;
  }

  auto protector = sharedController();
  UserLoginService::loginScreenDidLogin(protector);
  if (_promptBlock) _promptBlock();
  Support::showWindowMessage(message);

  // Hand the login to the nearest waiting screen below this one.
  if (auto navigation = navigationController()) {
    const auto stack = navigation->viewControllers();
    std::size_t index = stack.size();
    for (std::size_t i = 0; i < stack.size(); ++i) {
      if (stack[i].get() == this) index = i;
    }
    const foundation::Value& data = foundation::dictValue(reply, "data");
    for (std::size_t i = index; i-- > 0;) {
      auto handOff = std::dynamic_pointer_cast<LoginHandOff>(stack[i]);
      if (handOff && handOff->takeLoginHandOff(data)) {
        navigation->popToViewController(stack[i], true);
        return;
      }
    }
  }
  Support::closeAccountScreens(*this);
}
