#include "app/My/KPLoginViewController.h"

#include "app/General/User/UserLoginInfo.h"
#include "app/My/AccountScreenSupport.h"
#include "app/My/ForgetPassWordViewController.h"
#include "app/My/RegistViewController.h"
#include "app/My/SocialLoginButtons.h"
#include "app/My/UserLoginService.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace {

using Support = AccountScreenSupport;

}  // namespace

std::shared_ptr<KPLoginViewController> KPLoginViewController::create() {
  return std::shared_ptr<KPLoginViewController>(new KPLoginViewController());
}

std::shared_ptr<KPLoginViewController> KPLoginViewController::loginVCWithLocalData() {
  auto controller = create();
  const auto info = UserLoginInfo::loginInfo();
  controller->_prefilledAccount = foundation::stringValue(info, "username");
  controller->_prefilledPassword = foundation::stringValue(info, UserLoginInfo::kPasswordKey);
  return controller;
}

void KPLoginViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  AccountScreenSupport::layOutBelowBars(*this);
  setTitle("登录");
  auto root = view();
  const double width = root->bounds().size.width;

  _accountField = Support::addInputRow(root, 15, "请输入手机号或邮箱", "login.account", ui::KeyboardType::emailAddress);
  _accountField->setText(_prefilledAccount);
  _passwordField = Support::addInputRow(root, 15 + Support::kRowHeight + 1, "请输入密码", "login.password",
                                        ui::KeyboardType::asciiCapable, true);
  _passwordField->setText(_prefilledPassword);

  _signInButton = Support::addMainButton(root, 126, "登录", "login.submit");
  _signInButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { signInBtnClick(); });

  auto regist = Support::addTextButton(root, {Support::kSideMargin, 176, 80, 30}, "快速注册", "login.regist");
  regist->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::left);
  regist->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { pushToRegist(); });
  auto forget =
      Support::addTextButton(root, {width - Support::kSideMargin - 80, 176, 80, 30}, "忘记密码?", "login.forget");
  forget->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  forget->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { pushToForgetPassWord(); });

  SocialLoginButtons::add(root, 260, foundation::guard(weak_from_this(), [this](sdk::SocialPlatform platform) {
                            loginThirdAccount(platform);
                          }));
}

void KPLoginViewController::signInBtnClick() {
  if (_loggingIn) return;
  const std::string account = Support::trimmed(_accountField->text());
  const std::string password = _passwordField->text();
  if (!Support::checkAccountAndPassword(*this, account, password)) return;
  if (!Support::checkNetwork(*this)) return;

  _loggingIn = true;
  Support::showWaiting(*this);
  UserLoginService::loginByAccount(
      account, password, true,
      foundation::guard(weak_from_this(),
                        [this](UserLoginService::Result result, const std::string& message, const foundation::Value&) {
                          loginFinished(result, message);
                        }));
}

void KPLoginViewController::loginThirdAccount(sdk::SocialPlatform platform) {
  if (_loggingIn || !Support::checkNetwork(*this)) return;
  UserLoginService::loginByPlatform(
      platform,
      foundation::guard(weak_from_this(),
                        [this] {
                          _loggingIn = true;
                          Support::showWaiting(*this);
                        }),
      foundation::guard(weak_from_this(),
                        [this](UserLoginService::Result result, const std::string& message, const foundation::Value&) {
                          loginFinished(result, message);
                        }));
}

void KPLoginViewController::pushToRegist() {
  if (auto navigation = navigationController()) navigation->pushViewController(RegistViewController::create(), true);
}

void KPLoginViewController::pushToForgetPassWord() {
  if (auto navigation = navigationController()) {
    navigation->pushViewController(ForgetPassWordViewController::create(), true);
  }
}

void KPLoginViewController::loginFinished(UserLoginService::Result result, const std::string& message) {
  _loggingIn = false;
  Support::hideWaiting(*this);
  if (result == UserLoginService::Result::loggedIn) {
    finishLogin(message);
  } else {
    loginFailed(result, message);
  }
}

void KPLoginViewController::finishLogin(const std::string& message) {
  auto protector = sharedController();
  UserLoginService::loginScreenDidLogin(protector);
  Support::showWindowMessage(message);
  Support::closeAccountScreens(*this);
}

void KPLoginViewController::loginFailed(UserLoginService::Result result, const std::string& message) {
  if (result == UserLoginService::Result::cancelled) return;
  if (result == UserLoginService::Result::wrongPassword) _passwordField->setText("");
  Support::showMessage(*this, message);
}
