/*
 * Lays out the login form and passes the work on: the fields, the login itself, the social logins
 * and the moves to other screens come from the base class. A screen from loginVCWithLocalData
 * carries the remembered account and password, and viewDidLoad puts them into the fields. They
 * must therefore be set before the view loads, as later changes would not reach the fields.
 */
#include "app/My/KPLoginViewController.h"

#include "app/General/User/UserLoginInfo.h"
#include "app/My/AccountScreenSupport.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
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

  addAccountFields(root, _prefilledAccount, _prefilledPassword);

  _signInButton = Support::addMainButton(root, 126, "登录", "login.submit");
  _signInButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { signInBtnClick(); });

  auto regist = Support::addTextButton(root, {Support::kSideMargin, 176, 80, 30}, "快速注册", "login.regist");
  regist->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::left);
  regist->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { pushToRegist(); });
  // Starts 80 points plus the margin from the right edge and is 80 wide, so with its title aligned
  // right the text ends at the margin, mirroring the link on the left.
  auto forget =
      Support::addTextButton(root, {width - Support::kSideMargin - 80, 176, 80, 30}, "忘记密码?", "login.forget");
  forget->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::right);
  forget->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { pushToForgetPassWord(); });

  addSocialLogins(root, 260);
}

// LoginViewController passes its "记住密码" choice here; this screen has no such button and passes
// true.
void KPLoginViewController::signInBtnClick() { loginWithAccount(true); }
