#include "app/My/RegistViewController.h"

#include <gtest/gtest.h>

#include "app/General/User/UserLoginInfo.h"
#include "app/My/AccountScreenTestSupport.h"
#include "app/My/KPLoginViewController.h"
#include "app/My/PhoneCodeButton.h"
#include "platform/foundation/Crypto.h"
#include "platform/ui/Button.h"

using devserver::AccountFixtures;

namespace {

class RegistViewControllerTest : public accounttest::AccountScreenFixture {
 protected:
  // The user opens the login screen and goes on to registration.
  void openRegistration() {
    // Registration is opened on top of the login screen, not directly on the root, because a
    // successful registration has to leave both screens behind.
    push(KPLoginViewController::loginVCWithLocalData());
    tapId("login.regist");
    settle();
    ASSERT_NE(std::dynamic_pointer_cast<RegistViewController>(topScreen()), nullptr);
  }

  // Returns only when the request has been seen and the button shows "60s", the start of the
  // countdown, so callers can step the clock from a known point.
  void askForCode(const std::string& mobile) {
    type("regist.mobile", mobile);
    tapId("regist.getCode");
    ASSERT_TRUE(waitForCall("phone_msg.php"));
    ASSERT_TRUE(waitFor([&] { return codeButtonTitle() == "60s"; }));
  }

  // Gives an empty string when the button is missing or has no title, so a wait on the title
  // simply goes on.
  std::string codeButtonTitle() {
    auto button = std::dynamic_pointer_cast<ui::Button>(find("regist.getCode"));
    return button ? button->currentTitle().value_or("") : "";
  }
};

TEST_F(RegistViewControllerTest, RegistersLogsInAndGoesBackPastTheLoginScreen) {
  // The recorder must exist before the registration starts, as it counts the notifications posted
  // from then on: 1 after registering, 2 after the later login.
  accounttest::NotificationRecorder finished("loginFinish");
  openRegistration();

  askForCode("13912345678");
  EXPECT_EQ(_server->lastCall("phone_msg.php").parameter("type"), PhoneCodeButton::kTypeRegist);
  EXPECT_EQ(_server->lastCall("phone_msg.php").parameter("area"), "86");
  type("regist.code", AccountFixtures::kTextCode);
  type("regist.password", "abc12345");
  tapId("regist.submit");
  ASSERT_TRUE(waitFor([&] { return finished.count == 1; }));
  settle();

  EXPECT_NE(UserManager::userid(), "0");
  EXPECT_EQ(UserManager::sharedManager().userModel()->mobile(), "13912345678");
  EXPECT_EQ(topScreen(), _root);
  EXPECT_TRUE(showsToast("注册成功"));
  // The saved login info holds the password as typed, while the request carries its MD5 hex.
  EXPECT_EQ(foundation::stringValue(UserLoginInfo::loginInfo(), "pwd"), "abc12345");
  const auto call = _server->lastCall("regist.php");
  EXPECT_EQ(call.parameter("account"), "13912345678");
  EXPECT_EQ(call.parameter("password"), foundation::Crypto::md5Hex("abc12345"));
  EXPECT_EQ(call.parameter("p_code"), AccountFixtures::kTextCode);
  EXPECT_TRUE(call.hasParameter("sign"));

  // The new account logs in again later.
  UserManager::sharedManager().exitLogin();
  push(KPLoginViewController::loginVCWithLocalData());
  // Nothing is typed before submitting: the login screen fills itself from the saved login info,
  // so this login works only if registration stored the account and password.
  tapId("login.submit");
  ASSERT_TRUE(waitFor([&] { return finished.count == 2; }));
}

TEST_F(RegistViewControllerTest, CodeButtonCountsDownBeforeItAsksAgain) {
  openRegistration();
  askForCode("13912345678");

  ui::testing::tap(find("regist.getCode"));  // disabled while counting
  // The countdown starts at 60, so 59 seconds leave "1s" and one more second offers the code
  // again. The single phone_msg.php call shows that the tap during the countdown sent nothing.
  advance(59);
  EXPECT_EQ(codeButtonTitle(), "1s");
  advance(1);
  EXPECT_EQ(codeButtonTitle(), "重新获取");
  EXPECT_EQ(_server->calls("phone_msg.php").size(), 1u);
}

TEST_F(RegistViewControllerTest, RefusalsShowTheirMessageAndKeepTheScreen) {
  openRegistration();
  struct Case {
    const char* mobile;
    const char* code;
    const char* password;
    const char* toast;
  };
  // Each row breaks one rule: a number of 10 digits instead of 11, an empty code, a password of 3
  // characters, and one of valid length with an underscore. The code "1" passes the local check,
  // which leaves judging it to the server.
  const Case local[] = {
      {"1391234567", "1", "abc12345", "请输入正确的手机号"},
      {"13912345678", "", "abc12345", "请输入验证码"},
      {"13912345678", "1", "abc", "密码为6-18位字母或数字"},
      {"13912345678", "1", "abc_12345", "密码为6-18位字母或数字"},
  };
  for (const auto& c : local) {
    type("regist.mobile", c.mobile);
    type("regist.code", c.code);
    type("regist.password", c.password);
    tapId("regist.submit");
    EXPECT_TRUE(showsToast(c.toast)) << c.toast;
  }
  EXPECT_TRUE(_server->calls("regist.php").empty());

  // The server refuses a wrong code and a number that is taken.
  type("regist.mobile", "13912345678");
  type("regist.code", "000000");
  type("regist.password", "abc12345");
  tapId("regist.submit");
  ASSERT_TRUE(waitFor([&] { return showsToast("验证码错误"); }));

  type("regist.mobile", "13800000101");
  tapId("regist.getCode");
  ASSERT_TRUE(waitFor([&] { return showsToast("该手机号已注册"); }));
  // A refused number starts no countdown, so the button keeps its first title and the user can
  // correct the number at once.
  EXPECT_EQ(codeButtonTitle(), "获取验证码");
  EXPECT_EQ(UserManager::userid(), "0");
  EXPECT_NE(std::dynamic_pointer_cast<RegistViewController>(topScreen()), nullptr);
}

}  // namespace
