/*
 * Takes a phone registration from the form to a logged-in user. A tap on the button has the form
 * check its entry, sends one request and waits for the reply. The reply handler first lets the
 * shared account helpers deal with a refused request, then registFinished tries to log the user in
 * from the reply. The _sending flag spans the whole exchange and is handed to those helpers by
 * reference.
 */
#include "app/My/RegistViewController.h"

#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/User/UserLoginInfo.h"
#include "app/General/User/UserManager.h"
#include "app/My/AccountScreenSupport.h"
#include "app/My/PhoneCodeButton.h"
#include "app/My/PhoneCodeForm.h"
#include "app/My/UserLoginService.h"
#include "app/XFR/MHXfrAccountRequests.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/View.h"

namespace {

using Support = AccountScreenSupport;

}  // namespace

std::shared_ptr<RegistViewController> RegistViewController::create() {
  return std::shared_ptr<RegistViewController>(new RegistViewController());
}

void RegistViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  AccountScreenSupport::layOutBelowBars(*this);
  setTitle("注册");
  auto root = view();
  _phoneCode = PhoneCodeForm::create(root, 15, "请输入手机号", "请设置6-18位字母或数字密码", PhoneCodeButton::kTypeRegist,
                                     sharedController(), "regist");
  auto submit = Support::addMainButton(root, _phoneCode->bottom() + 19, "注册", "regist.submit");
  submit->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { registBtnClick(); });
}

void RegistViewController::registBtnClick() {
  // Ignores further taps while a request is under way, so one entry is not registered twice.
  if (_sending) return;
  const auto entry = _phoneCode->checkedEntry(*this);
  // Without a valid entry nothing is sent and _sending stays false, so the user can correct the
  // form and tap again.
  if (!entry) return;
  const std::string& mobile = entry->mobile;
  const std::string& password = entry->password;

  _sending = true;
  Support::showWaiting(*this);
  // The request carries the MD5 of the password, while the reply handler captures the typed text
  // for rememberAccountLogin.
  MHXfrAccountRequests::registByAccountUi(
      mobile, NSStringHelper::md5(password), PhoneCodeButton::kPhoneArea, entry->code, "0", "0",
      MHXfrSettings::shared().comicBase() + kRegistPath,
      foundation::guard(weak_from_this(),
                        [this, mobile, password](foundation::Value& reply) {
                          if (!Support::requestAnswered(*this, _sending, reply, "注册失败")) return;
                          registFinished(reply, mobile, password);
                        }),
      foundation::guard(weak_from_this(), [this](const net::NetError&) { Support::requestFailed(*this, _sending); }),
      false);
}

void RegistViewController::registFinished(const foundation::Value& reply, const std::string& mobile,
                                          const std::string& password) {
  // A strong reference keeps this screen alive to the end of the method, even if closing the
  // screens releases their other owners.
  auto protector = sharedController();
  // Runs before the login attempt, so the account is remembered even when the reply carries no
  // user.
  UserLoginInfo::rememberAccountLogin(mobile, password);
  if (UserManager::sharedManager().loginFinishWithReply(reply)) {
    UserLoginService::loginScreenDidLogin(protector);
    Support::showWindowMessage(Support::replyMessage(reply, "注册成功"));
    Support::closeAccountScreens(*this);
    return;
  }
  // Registered, but the reply carries no user: log in on the login screen.
  Support::showWindowMessage("注册成功，请登录");
  Support::closeScreen(*this);
}
