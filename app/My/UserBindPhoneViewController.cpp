/*
 * Binds a phone number to the current account, or replaces the bound one. When changing, the login
 * password is verified first and the bind form, already built but hidden, appears only after that
 * succeeds. Both requests share the _sending flag, so only one is started at a time. A successful
 * bind updates and saves the user model, then closes this screen or the whole set of account
 * screens, depending on where it was opened from.
 */
#include "app/My/UserBindPhoneViewController.h"

#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserLoginInfo.h"
#include "app/General/User/UserManager.h"
#include "app/My/AccountScreenSupport.h"
#include "app/My/PhoneCodeButton.h"
#include "app/My/PhoneCodeForm.h"
#include "app/XFR/MHXfrAccountRequests.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace {

using Support = AccountScreenSupport;

std::string bindComicURL(const char* path) { return MHXfrSettings::shared().comicBase() + path; }

}  // namespace

std::shared_ptr<UserBindPhoneViewController> UserBindPhoneViewController::create() {
  return std::shared_ptr<UserBindPhoneViewController>(new UserBindPhoneViewController());
}

// Read when the form is built, when the request is sent and when the reply arrives. The flags
// behind it must be set before the view loads and stay put, or the form and the request would
// disagree.
bool UserBindPhoneViewController::asksForPassword() const { return _type != kTypeChange && !_isPassWorld; }

void UserBindPhoneViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  AccountScreenSupport::layOutBelowBars(*this);
  setTitle(_type == kTypeChange ? "修改绑定" : "绑定手机");
  if (_type == kTypeChange) buildVerifyForm();
  buildBindForm();
  // A first binding has no verify step, so its form is visible at once.
  _bindForm->setHidden(_type == kTypeChange);
}

void UserBindPhoneViewController::viewDidAppear(bool animated) {
  FatherViewController::viewDidAppear(animated);
  if (_isFromLoginVC) Support::showMessage(*this, "为了您的账号安全，请绑定手机号");
}

void UserBindPhoneViewController::buildVerifyForm() {
  auto root = view();
  _verifyForm = ui::View::create(root->bounds());
  root->addSubview(_verifyForm);
  Support::addNoteLabel(_verifyForm, 10, "修改绑定前请先验证登录密码");
  _verifyField = Support::addInputRow(_verifyForm, 40, "请输入登录密码", "bindPhone.verifyPassword",
                                      ui::KeyboardType::asciiCapable, true);
  auto next = Support::addMainButton(_verifyForm, 40 + Support::kRowHeight + 20, "下一步", "bindPhone.verify");
  next->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { verifyPassWord(); });
}

void UserBindPhoneViewController::buildBindForm() {
  auto root = view();
  _bindForm = ui::View::create(root->bounds());
  root->addSubview(_bindForm);
  _phoneCode = PhoneCodeForm::create(_bindForm, 15, _type == kTypeChange ? "请输入新的手机号" : "请输入手机号",
                                     asksForPassword() ? "请设置6-18位字母或数字登录密码" : "",
                                     PhoneCodeButton::kTypeBindPhone, sharedController(), "bindPhone");
  // Placed from the form's own bottom, so the button follows the form's height.
  auto submit = Support::addMainButton(_bindForm, _phoneCode->bottom() + 19, "绑定", "bindPhone.submit");
  submit->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { bindPhone(); });
}

// Checks come before _sending is set, so a refused attempt leaves the button usable.
void UserBindPhoneViewController::verifyPassWord() {
  if (_sending) return;
  const std::string password = _verifyField->text();
  if (password.empty()) {
    Support::showMessage(*this, "请输入登录密码");
    return;
  }
  if (!Support::checkNetwork(*this)) return;

  _sending = true;
  Support::showWaiting(*this);
  MHXfrAccountRequests::verifyPwdByUseridUi(
      UserManager::userid(), NSStringHelper::md5(password), "0", "0", bindComicURL(kVerifyPwdPath),
      foundation::guard(weak_from_this(),
                        [this, password](foundation::Value& reply) {
                          if (!Support::requestAnswered(*this, _sending, reply, "密码错误")) return;
                          // Kept as typed, because bindPhone makes the digest itself when it sends
                          // this password along with the new number.
                          _verifiedPassword = password;
                          _verifyForm->setHidden(true);
                          _bindForm->setHidden(false);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { Support::requestFailed(*this, _sending); }),
      false);
}

// Stops without a request when checkedEntry yields no entry.
void UserBindPhoneViewController::bindPhone() {
  if (_sending) return;
  const auto entry = _phoneCode->checkedEntry(*this);
  if (!entry) return;
  const std::string& mobile = entry->mobile;
  // Three cases: a newly chosen password from the form, the one verified a step earlier when
  // changing the number, or none when the account already has one.
  const std::string password = asksForPassword() ? entry->password
                               : _type == kTypeChange ? _verifiedPassword
                                                      : std::string();

  _sending = true;
  Support::showWaiting(*this);
  // With no password an empty Value is passed instead of the digest of an empty text.
  const foundation::Value digest =
      password.empty() ? foundation::Value() : foundation::Value(NSStringHelper::md5(password));
  MHXfrAccountRequests::registPlatformPhoneByMobileUi(
      mobile, PhoneCodeButton::kPhoneArea, digest, UserManager::userid(), entry->code, "0", "0", bindComicURL(kBindPhonePath),
      foundation::guard(weak_from_this(),
                        [this, mobile, password](foundation::Value& reply) {
                          if (!Support::requestAnswered(*this, _sending, reply, "绑定失败")) return;
                          // Only a password set on this form is new; when changing the number the
                          // stored one still holds.
                          if (asksForPassword()) UserLoginInfo::updateCurrentPassword(password);
                          bindFinished(reply, mobile);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { Support::requestFailed(*this, _sending); }),
      false);
}

void UserBindPhoneViewController::bindFinished(const foundation::Value& reply, const std::string& mobile) {
  auto& manager = UserManager::sharedManager();
  if (auto model = manager.userModel()) {
    // The number goes into the model before it is archived, so the saved copy has it too. With no
    // user model this step is skipped.
    model->setMobile(mobile);
    manager.keyedArchiverUserInfo();
  }
  // Closing may release the last outside reference to this screen, so one is held until the method
  // ends.
  auto protector = sharedController();
  // Shown without naming this controller, as it is about to close.
  Support::showWindowMessage(Support::replyMessage(reply, "绑定成功"));
  if (_isFromLoginVC) {
    Support::closeAccountScreens(*this);
  } else {
    Support::closeScreen(*this);
  }
}
