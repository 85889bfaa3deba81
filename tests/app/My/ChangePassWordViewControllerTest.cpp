/*
 * Drives the change-password screen through its fields and submit button, and checks the toast,
 * the request and the login remembered on the device. Each test first logs in through the login
 * screen, so the account and its remembered password are in place before the change. An accepted
 * change sends both passwords as MD5 hex, while the remembered login holds the new one as typed. A
 * refused change must leave that remembered login as it was.
 */
#include "app/My/ChangePassWordViewController.h"

#include <gtest/gtest.h>

#include "app/General/User/UserLoginInfo.h"
#include "app/My/AccountScreenTestSupport.h"
#include "app/My/KPLoginViewController.h"
#include "platform/foundation/Crypto.h"

namespace {

class ChangePassWordViewControllerTest : public accounttest::AccountScreenFixture {
 protected:
  void logInThroughTheScreen(const std::string& account, const std::string& password) {
    push(KPLoginViewController::loginVCWithLocalData());
    type("login.account", account);
    type("login.password", password);
    tapId("login.submit");
    // The reply comes some time after the tap; the user id stays "0" until the login has gone
    // through.
    ASSERT_TRUE(waitFor([] { return UserManager::userid() != "0"; }));
    settle();
  }

  void change(const std::string& oldPassword, const std::string& newPassword, const std::string& again) {
    type("changePwd.old", oldPassword);
    type("changePwd.new", newPassword);
    type("changePwd.confirm", again);
    tapId("changePwd.submit");
  }
};

TEST_F(ChangePassWordViewControllerTest, ChangedPasswordIsTheOneThatLogsInNext) {
  logInThroughTheScreen("13800000104", "123456");
  push(ChangePassWordViewController::create());

  change("123456", "changed77", "changed77");
  ASSERT_TRUE(waitFor([&] { return topScreen() == _root; }));

  EXPECT_TRUE(showsToast("密码修改成功"));
  const auto call = _server->lastCall("change_pwd.php");
  EXPECT_EQ(call.parameter("username"), "13800000104");
  EXPECT_EQ(call.parameter("pwd"), foundation::Crypto::md5Hex("123456"));
  EXPECT_EQ(call.parameter("new_pwd"), foundation::Crypto::md5Hex("changed77"));
  EXPECT_EQ(call.parameter("userid"), "104");
  EXPECT_EQ(foundation::stringValue(UserLoginInfo::loginInfo(), "pwd"), "changed77");

  // Logging out and in again shows that the server took the new password, not just the device.
  UserManager::sharedManager().exitLogin();
  logInThroughTheScreen("13800000104", "changed77");
  EXPECT_EQ(UserManager::userid(), "104");
}

TEST_F(ChangePassWordViewControllerTest, MismatchWeakOrWrongPasswordsAreRefused) {
  logInThroughTheScreen("13800000104", "123456");
  push(ChangePassWordViewController::create());

  change("", "changed77", "changed77");
  EXPECT_TRUE(showsToast("请输入当前密码"));
  change("123456", "short", "short");
  EXPECT_TRUE(showsToast("密码为6-18位字母或数字"));
  change("123456", "changed77", "changed78");
  EXPECT_TRUE(showsToast("两次输入的密码不一致"));
  // This check has to come before the next attempt, whose refusal is waited for instead of
  // expected at once.
  EXPECT_TRUE(_server->calls("change_pwd.php").empty());

  change("wrong1", "changed77", "changed77");
  ASSERT_TRUE(waitFor([&] { return showsToast("原密码错误"); }));
  EXPECT_EQ(foundation::stringValue(UserLoginInfo::loginInfo(), "pwd"), "123456");
}

}  // namespace
