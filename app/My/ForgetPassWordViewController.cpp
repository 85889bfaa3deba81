/*
 * Runs two recovery forms on one screen, with tabs that decide which of them is visible. Each
 * submit checks its input, marks a request as running and sends it. A reply that passes
 * requestAnswered shows its message and closes the screen, and a network error goes to
 * requestFailed. Both forms share the _sending flag, so a request started in one also holds back
 * the other, even after a change of tab.
 */
#include "app/My/ForgetPassWordViewController.h"

#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/User/UserLoginInfo.h"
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

// Also the top of both forms, so a change moves them along with the tabs.
constexpr double kTabHeight = 40;

}  // namespace

std::shared_ptr<ForgetPassWordViewController> ForgetPassWordViewController::create() {
  return std::shared_ptr<ForgetPassWordViewController>(new ForgetPassWordViewController());
}

void ForgetPassWordViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  AccountScreenSupport::layOutBelowBars(*this);
  setTitle("找回密码");
  auto root = view();
  const double width = root->bounds().size.width;
  const double height = root->bounds().size.height;

  _phoneTab = Support::addTextButton(root, {0, 0, width / 2, kTabHeight}, "手机找回", "forget.phoneTab");
  // The guard is given a weak reference, so the button's closure does not become another owner of
  // the screen that holds the button.
  _phoneTab->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { showEmailForm(false); });
  _emailTab = Support::addTextButton(root, {width / 2, 0, width / 2, kTabHeight}, "邮箱找回", "forget.emailTab");
  _emailTab->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { showEmailForm(true); });
  for (const auto& tab : {_phoneTab, _emailTab}) tab->setTitleColor(Support::mainColor(), ui::ControlState::selected);

  _phoneForm = ui::View::create({0, kTabHeight, width, height - kTabHeight});
  root->addSubview(_phoneForm);
  // The form places its rows inside _phoneForm and must exist before the submit button, whose
  // position comes from its bottom().
  _phoneCode = PhoneCodeForm::create(_phoneForm, 10, "请输入注册时的手机号", "请设置6-18位字母或数字新密码",
                                     PhoneCodeButton::kTypeForgetPassWord, sharedController(), "forget");
  auto phoneSubmit = Support::addMainButton(_phoneForm, _phoneCode->bottom() + 19, "确定", "forget.phoneSubmit");
  phoneSubmit->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { resetByPhone(); });

  // Same frame as the phone form: the two lie on top of each other, and showEmailForm hides one of
  // them.
  _emailFormView = ui::View::create({0, kTabHeight, width, height - kTabHeight});
  root->addSubview(_emailFormView);
  _emailField =
      Support::addInputRow(_emailFormView, 10, "请输入注册时的邮箱", "forget.email", ui::KeyboardType::emailAddress);
  // The note starts 8 points below the input row and the button 40 below it, which leaves the note
  // 32 points.
  Support::addNoteLabel(_emailFormView, 10 + Support::kRowHeight + 8, "我们将向该邮箱发送重置密码的邮件");
  auto emailSubmit =
      Support::addMainButton(_emailFormView, 10 + Support::kRowHeight + 40, "发送", "forget.emailSubmit");
  emailSubmit->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { resetByEmail(); });

  // Comes last because it touches both forms and both tabs, which must exist by now.
  showEmailForm(false);
}

void ForgetPassWordViewController::showEmailForm(bool email) {
  _emailForm = email;
  _phoneForm->setHidden(email);
  _emailFormView->setHidden(!email);
  _phoneTab->setSelected(!email);
  _emailTab->setSelected(email);
}

void ForgetPassWordViewController::resetByPhone() {
  // A second tap during a request is dropped. The flag is set only after the input has passed, so
  // a rejected entry doesn't block the next try.
  if (_sending) return;
  const auto entry = _phoneCode->checkedEntry(*this);
  if (!entry) return;
  // These refer into entry, which ends with this method. The reply comes later, so its closure
  // captures copies.
  const std::string& mobile = entry->mobile;
  const std::string& password = entry->password;

  _sending = true;
  Support::showWaiting(*this);
  // The request carries the MD5 of the new password; the plain text stays in the closure for
  // rememberAccountLogin.
  MHXfrAccountRequests::forgetPwdPhoneByMobileUi(
      mobile, PhoneCodeButton::kPhoneArea, NSStringHelper::md5(password), foundation::Value(), entry->code, "0", "0",
      MHXfrSettings::shared().comicBase() + kForgetPwdPhonePath,
      foundation::guard(weak_from_this(),
                        [this, mobile, password](foundation::Value& reply) {
                          // _sending is handed over here and to requestFailed, and nothing else on
                          // this screen sets it back to false.
                          if (!Support::requestAnswered(*this, _sending, reply, "重置密码失败")) return;
                          // The remembered login of this number takes the new password.
                          if (foundation::stringValue(UserLoginInfo::loginInfo(), "username") == mobile) {
                            UserLoginInfo::rememberAccountLogin(mobile, password);
                          }
                          // Closing can release the last other owner of the screen, so this
                          // reference keeps it alive until the closure ends.
                          auto protector = sharedController();
                          // Shown on the window, since this screen is about to go away.
                          Support::showWindowMessage(Support::replyMessage(reply, "密码重置成功，请重新登录"));
                          Support::closeScreen(*this);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { Support::requestFailed(*this, _sending); }),
      false);
}

void ForgetPassWordViewController::resetByEmail() {
  if (_sending) return;
  // Trimmed before the check, so spaces pasted around an address don't make it fail, and the
  // trimmed text is what is sent.
  const std::string email = Support::trimmed(_emailField->text());
  if (!NSStringHelper::checkEmailIsValue(email)) {
    Support::showMessage(*this, "请输入正确的邮箱");
    return;
  }
  // Stands before _sending is set, so being offline leaves the form ready for another try.
  if (!Support::checkNetwork(*this)) return;

  _sending = true;
  Support::showWaiting(*this);
  // The request is named after a user name, but this screen gives it the e-mail address.
  MHXfrAccountRequests::forgetPwdPhoneByUserNameSuccessBlock(
      email,
      foundation::guard(weak_from_this(),
                        [this](foundation::Value& reply) {
                          if (!Support::requestAnswered(*this, _sending, reply, "发送失败")) return;
                          auto protector = sharedController();
                          Support::showWindowMessage(Support::replyMessage(reply, "重置密码的邮件已发送，请查收"));
                          Support::closeScreen(*this);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { Support::requestFailed(*this, _sending); }),
      false);
}
