/*
 * Recovers a forgotten password from the login screen, by phone code and by email, and checks the
 * toasts, the requests and the screen shown afterwards. Both ways return to the login screen they
 * started from. The phone way sets the new password at once, also in the remembered login, and is
 * proved by logging in with it. The email way only asks for a reset mail, in a request that
 * carries no sign.
 */
#include "app/My/ForgetPassWordViewController.h"

#include <gtest/gtest.h>

#include "app/General/User/UserLoginInfo.h"
#include "app/My/AccountScreenTestSupport.h"
#include "app/My/KPLoginViewController.h"
#include "app/My/PhoneCodeButton.h"
#include "platform/foundation/Crypto.h"

using devserver::AccountFixtures;

namespace {

class ForgetPassWordViewControllerTest : public accounttest::AccountScreenFixture {
 protected:
  // Returns the login screen so a test can check that recovery comes back to that same object. The
  // check inside is an EXPECT because gtest's ASSERT macros cannot be used in a function that
  // returns a value.
  std::shared_ptr<ui::ViewController> openRecovery() {
    auto login = KPLoginViewController::loginVCWithLocalData();
    push(login);
    tapId("login.forget");
    settle();
    EXPECT_NE(std::dynamic_pointer_cast<ForgetPassWordViewController>(topScreen()), nullptr);
    return login;
  }
};

TEST_F(ForgetPassWordViewControllerTest, NewPasswordByPhoneCodeWorksForTheNextLogin) {
  // Plants a remembered login for the same number, so the later check can see its old password
  // replaced.
  UserLoginInfo::rememberAccountLogin("13800000102", std::string("123456"));
  auto login = openRecovery();

  type("forget.mobile", "13800000102");
  tapId("forget.getCode");
  ASSERT_TRUE(waitForCall("phone_msg.php"));
  EXPECT_EQ(_server->lastCall("phone_msg.php").parameter("type"), PhoneCodeButton::kTypeForgetPassWord);
  type("forget.code", AccountFixtures::kTextCode);
  type("forget.password", "newPass99");
  tapId("forget.phoneSubmit");
  ASSERT_TRUE(waitFor([&] { return topScreen() == login; }));
  settle();

  EXPECT_TRUE(showsToast("密码重置成功，请重新登录"));
  const auto call = _server->lastCall("forget_pwd_phone.php");
  EXPECT_EQ(call.parameter("password"), foundation::Crypto::md5Hex("newPass99"));
  EXPECT_FALSE(call.hasParameter("userid"));
  EXPECT_TRUE(call.hasParameter("sign"));
  // The remembered login of that number now holds the new password.
  EXPECT_EQ(foundation::stringValue(UserLoginInfo::loginInfo(), "pwd"), "newPass99");

  // The old password is tried first and must fail, which shows that it was replaced.
  type("login.password", "123456");
  tapId("login.submit");
  ASSERT_TRUE(waitFor([&] { return showsToast("密码错误"); }));
  type("login.password", "newPass99");
  tapId("login.submit");
  ASSERT_TRUE(waitFor([] { return UserManager::userid() == "102"; }));
}

TEST_F(ForgetPassWordViewControllerTest, WrongCodeOrUnknownNumberIsRefused) {
  openRecovery();
  type("forget.mobile", "13955555555");
  tapId("forget.getCode");
  ASSERT_TRUE(waitFor([&] { return showsToast("该手机号未注册"); }));

  type("forget.mobile", "13800000102");
  // No code was requested for this number in this test, and the typed one is refused only on
  // submit.
  type("forget.code", "111111");
  type("forget.password", "newPass99");
  tapId("forget.phoneSubmit");
  ASSERT_TRUE(waitFor([&] { return showsToast("验证码错误"); }));
  EXPECT_NE(std::dynamic_pointer_cast<ForgetPassWordViewController>(topScreen()), nullptr);
}

TEST_F(ForgetPassWordViewControllerTest, EmailRecoverySendsTheResetMail) {
  auto login = openRecovery();
  tapId("forget.emailTab");
  // Passes when the field itself is hidden or when it is out of sight for another reason, such as
  // a hidden parent.
  EXPECT_EQ(find("forget.mobile")->isHidden() || !ui::testing::isVisible(*find("forget.mobile")), true);

  type("forget.email", "not-an-email");
  tapId("forget.emailSubmit");
  // Expected without waiting, since a malformed address is refused on the spot.
  EXPECT_TRUE(showsToast("请输入正确的邮箱"));

  type("forget.email", "reader2@brimel.test");
  tapId("forget.emailSubmit");
  ASSERT_TRUE(waitFor([&] { return topScreen() == login; }));
  EXPECT_TRUE(showsToast("重置密码的邮件已发送，请查收"));
  const auto call = _server->lastCall("forget_pwd.php");
  EXPECT_EQ(call.parameter("username"), "reader2@brimel.test");
  EXPECT_FALSE(call.hasParameter("sign"));
}

}  // namespace
