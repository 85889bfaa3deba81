/*
 * Shows a form of three password fields and sends the change for the logged-in user.
 * changePassWord checks the login, then the fields, then the network, and the first check that
 * fails ends the attempt before anything is sent. _sending marks a request under way, and both
 * callbacks pass it on to Support. The remembered password is updated only once requestAnswered
 * has let the reply through.
 */
#include "app/My/ChangePassWordViewController.h"

#include "app/General/Categorys/NSStringHelper.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserLoginInfo.h"
#include "app/General/User/UserManager.h"
#include "app/My/AccountScreenSupport.h"
#include "app/XFR/MHXfrAccountRequests.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"

namespace {

using Support = AccountScreenSupport;

// The account name of the logged-in user: the record's account, else the
// remembered login's.
std::string accountName() {
  if (auto model = UserManager::sharedManager().userModel(); model && !model->account().empty()) {
    return model->account();
  }
  return foundation::stringValue(UserLoginInfo::currentLoginInfo(), "username");
}

}  // namespace

std::shared_ptr<ChangePassWordViewController> ChangePassWordViewController::create() {
  return std::shared_ptr<ChangePassWordViewController>(new ChangePassWordViewController());
}

void ChangePassWordViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  AccountScreenSupport::layOutBelowBars(*this);
  setTitle("修改密码");
  auto root = view();
  // y is the top of the next row: each field adds its height and a gap of 1, the last one a gap of
  // 20 before the button.
  double y = 15;
  _oldField = Support::addInputRow(root, y, "请输入当前密码", "changePwd.old", ui::KeyboardType::asciiCapable, true);
  y += Support::kRowHeight + 1;
  _newField = Support::addInputRow(root, y, "请输入6-18位字母或数字新密码", "changePwd.new",
                                   ui::KeyboardType::asciiCapable, true);
  y += Support::kRowHeight + 1;
  _confirmField =
      Support::addInputRow(root, y, "请再次输入新密码", "changePwd.confirm", ui::KeyboardType::asciiCapable, true);
  y += Support::kRowHeight + 20;
  auto submit = Support::addMainButton(root, y, "确定", "changePwd.submit");
  submit->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { changePassWord(); });
}

void ChangePassWordViewController::changePassWord() {
  // Drops a tap made while an earlier change is still waiting, so that it is not sent twice.
  if (_sending) return;
  const std::string oldPassword = _oldField->text();
  const std::string newPassword = _newField->text();
  // The id "0" means that nobody is logged in, so there is no account to change.
  if (UserManager::userid() == "0") {
    Support::showMessage(*this, "请先登录");
    return;
  }
  if (oldPassword.empty()) {
    Support::showMessage(*this, "请输入当前密码");
    return;
  }
  if (!Support::checkPassword(*this, newPassword)) return;
  if (newPassword != _confirmField->text()) {
    Support::showMessage(*this, "两次输入的密码不一致");
    return;
  }
  if (!Support::checkNetwork(*this)) return;

  // The new password is captured by value: the local is gone when the reply comes, and the field
  // may hold other text by then.
  auto success = foundation::guard(weak_from_this(), [this, newPassword](foundation::Value& reply) {
    if (!Support::requestAnswered(*this, _sending, reply, "修改密码失败")) return;
    UserLoginInfo::updateCurrentPassword(newPassword);
    // Keeps the controller alive while closeScreen takes the screen away, so that *this stays
    // valid until the lambda ends.
    auto protector = sharedController();
    Support::showWindowMessage(Support::replyMessage(reply, "密码修改成功"));
    Support::closeScreen(*this);
  });
  auto failure = foundation::guard(weak_from_this(),
                                  [this](const net::NetError&) { Support::requestFailed(*this, _sending); });

  _sending = true;
  Support::showWaiting(*this);
  const std::string userid = UserManager::userid();
  const auto accountLogin = UserLoginInfo::loginInfo();
  const auto thirdLogin = UserLoginInfo::loginInfoThird();
  // The platform route is taken only when a third-party login is stored and no account login is.
  // With both stored, or neither, the change goes by account name.
  if (accountLogin.empty() && !thirdLogin.empty()) {
    MHXfrAccountRequests::changePwdByPlatform(foundation::stringValue(thirdLogin, "platform"),
                                              foundation::stringValue(thirdLogin, "uid"), accountName(), userid,
                                              NSStringHelper::md5(oldPassword), NSStringHelper::md5(newPassword),
                                              std::move(success), std::move(failure), false);
  } else {
    MHXfrAccountRequests::changePwdByUsername(accountName(), NSStringHelper::md5(oldPassword),
                                              NSStringHelper::md5(newPassword), userid, std::move(success),
                                              std::move(failure), false);
  }
}
