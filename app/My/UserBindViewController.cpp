/*
 * Builds a form for an e-mail and a password, checks the input and sends the binding request with
 * the password as an MD5 digest. viewDidLoad chooses two or three rows by _isPassWord, so the flag
 * has to be set before the view loads, and bindEmail reads it again to choose its checks. _sending
 * is raised just before the request and handed to the Support helpers in both reply blocks.
 */
#include "app/My/UserBindViewController.h"

#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/User/UserLoginInfo.h"
#include "app/General/User/UserManager.h"
#include "app/My/AccountScreenSupport.h"
#include "app/XFR/MHXfrAccountRequests.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace {

using Support = AccountScreenSupport;

}  // namespace

std::shared_ptr<UserBindViewController> UserBindViewController::create() {
  return std::shared_ptr<UserBindViewController>(new UserBindViewController());
}

void UserBindViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  AccountScreenSupport::layOutBelowBars(*this);
  setTitle("绑定邮箱");
  auto root = view();
  double y = 15;
  _emailField = Support::addInputRow(root, y, "请输入邮箱", "bindEmail.email", ui::KeyboardType::emailAddress);
  y += Support::kRowHeight + 1;
  _passwordField = Support::addInputRow(root, y, _isPassWord ? "请输入登录密码" : "请设置6-18位字母或数字密码",
                                        "bindEmail.password", ui::KeyboardType::asciiCapable, true);
  y += Support::kRowHeight + 1;
  // Without this branch _confirmField stays null. bindEmail reads that field only under the same
  // condition, so the flag must not change once the view has loaded.
  if (!_isPassWord) {
    _confirmField =
        Support::addInputRow(root, y, "请再次输入密码", "bindEmail.confirm", ui::KeyboardType::asciiCapable, true);
    y += Support::kRowHeight + 1;
  }
  auto submit = Support::addMainButton(root, y + 19, "绑定", "bindEmail.submit");
  submit->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { bindEmail(); });
}

void UserBindViewController::bindEmail() {
  if (_sending) return;
  const std::string email = Support::trimmed(_emailField->text());
  // The e-mail is trimmed but the password is taken as typed, because dropping a space would
  // change its digest.
  const std::string password = _passwordField->text();
  if (!NSStringHelper::checkEmailIsValue(email)) {
    Support::showMessage(*this, "请输入正确的邮箱");
    return;
  }
  // An existing password only has to be present here; a new one must pass the password rules and
  // match its repetition.
  if (_isPassWord) {
    if (password.empty()) {
      Support::showMessage(*this, "请输入登录密码");
      return;
    }
  } else {
    if (!Support::checkPassword(*this, password)) return;
    if (password != _confirmField->text()) {
      Support::showMessage(*this, "两次输入的密码不一致");
      return;
    }
  }
  if (!Support::checkNetwork(*this)) return;

  _sending = true;
  Support::showWaiting(*this);
  MHXfrAccountRequests::registByAccountUserid(
      email, NSStringHelper::md5(password), UserManager::userid(), "0", "0",
      MHXfrSettings::shared().comicBase() + kBindEmailPath,
      foundation::guard(weak_from_this(),
                        [this, password](foundation::Value& reply) {
                          if (!Support::requestAnswered(*this, _sending, reply, "绑定失败")) return;
                          if (!_isPassWord) UserLoginInfo::updateCurrentPassword(password);
                          const foundation::Value& data = foundation::dictValue(reply, "data");
                          foundation::Value info = foundation::Value::object();
                          // A field the reply lacks is passed on as a default Value, so info has
                          // both keys either way.
                          info["account"] = foundation::find(data, "username") ? data["username"] : foundation::Value();
                          info["userid"] = foundation::find(data, "userid") ? data["userid"] : foundation::Value();
                          // Keeps the screen alive to the end of the block: _myBlock may release
                          // its last other owner, and closeScreen still needs it.
                          auto protector = sharedController();
                          if (_myBlock) _myBlock(info);
                          Support::showWindowMessage(Support::replyMessage(reply, "绑定成功"));
                          Support::closeScreen(*this);
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) { Support::requestFailed(*this, _sending); }),
      false);
}
