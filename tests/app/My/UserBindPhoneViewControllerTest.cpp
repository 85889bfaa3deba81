/*
 * Exercises the phone binding screen in its different uses: a first binding for a platform
 * account, a change of number guarded by the password, and a binding asked for right after login.
 * screen() sets up the variant, bind() goes through the code request up to the typed code, and the
 * test itself submits. Success is seen by the return to the root screen and by the new number in
 * UserManager.
 */
#include "app/My/UserBindPhoneViewController.h"

#include <gtest/gtest.h>

#include "app/General/User/UserLoginInfo.h"
#include "app/My/AccountScreenTestSupport.h"
#include "app/My/KPLoginViewController.h"
#include "app/My/PhoneCodeButton.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/KeyedArchive.h"

using devserver::AccountFixtures;

namespace {

class UserBindPhoneViewControllerTest : public accounttest::AccountScreenFixture {
 protected:
  // Gives the tests an account without a phone number or password. The user id "0" means nobody is
  // logged in, so any other value ends the wait.
  void logInWithQQ() {
    push(KPLoginViewController::loginVCWithLocalData());
    tapId("login.qq");
    ASSERT_TRUE(waitFor([] { return UserManager::userid() != "0"; }));
    settle();
  }

  // Stops before submitting, so that a test can still fill in a password. It expects the number to
  // be accepted: for a refused one the wait for the sent message would fail.
  void bind(const std::string& mobile) {
    type("bindPhone.mobile", mobile);
    tapId("bindPhone.getCode");
    ASSERT_TRUE(waitForCall("phone_msg.php"));
    ASSERT_TRUE(waitFor([&] { return showsToast("验证码已发送"); }));
    type("bindPhone.code", AccountFixtures::kTextCode);
  }

  // Type "0" is a first binding and "1" a change of the bound number. hasPassword decides whether
  // the form has a field for a new password. All three are set before the screen is pushed.
  static std::shared_ptr<UserBindPhoneViewController> screen(const char* type, bool fromLogin, bool hasPassword) {
    auto controller = UserBindPhoneViewController::create();
    controller->setType(type);
    controller->setIsFromLoginVC(fromLogin);
    controller->setIsPassWorld(hasPassword);
    return controller;
  }
};

TEST_F(UserBindPhoneViewControllerTest, PlatformAccountBindsAPhoneWithAPasswordAndLogsInWithIt) {
  logInWithQQ();
  const std::string userid = UserManager::userid();
  auto binding = screen("0", false, false);
  push(binding);
  EXPECT_EQ(binding->title(), "绑定手机");

  bind("13700001111");
  EXPECT_EQ(_server->lastCall("phone_msg.php").parameter("type"), PhoneCodeButton::kTypeBindPhone);
  type("bindPhone.password", "phonePw1");
  tapId("bindPhone.submit");
  ASSERT_TRUE(waitFor([&] { return topScreen() == _root; }));

  EXPECT_TRUE(showsToast("绑定成功"));
  EXPECT_EQ(UserManager::sharedManager().userModel()->mobile(), "13700001111");
  // Reading the archive back from disk shows that the new number was saved, not only changed in
  // memory.
  auto archived = foundation::KeyedArchive::unarchiveFromFile<UserDataModel>(UserManager::userArchivePath());
  ASSERT_NE(archived, nullptr);
  EXPECT_EQ(archived->mobile(), "13700001111");
  const auto call = _server->lastCall("regist_platform_phone.php");
  EXPECT_EQ(call.parameter("userid"), userid);
  EXPECT_EQ(call.parameter("p_area"), "86");
  EXPECT_EQ(call.parameter("password"), foundation::Crypto::md5Hex("phonePw1"));
  EXPECT_TRUE(call.hasParameter("sign"));
  EXPECT_EQ(foundation::stringValue(UserLoginInfo::currentLoginInfo(), "pwd"), "phonePw1");

  UserManager::sharedManager().exitLogin();
  push(KPLoginViewController::loginVCWithLocalData());
  type("login.account", "13700001111");
  type("login.password", "phonePw1");
  tapId("login.submit");
  // Logging in with the phone number must lead to the same user id as the QQ login, which proves
  // that the number was added to that account and no second one was made.
  ASSERT_TRUE(waitFor([&] { return UserManager::userid() == userid; }));
}

TEST_F(UserBindPhoneViewControllerTest, ChangingTheBindingChecksThePasswordFirst) {
  push(KPLoginViewController::loginVCWithLocalData());
  type("login.account", "13800000105");
  type("login.password", "123456");
  tapId("login.submit");
  ASSERT_TRUE(waitFor([] { return UserManager::userid() == "105"; }));
  settle();
  auto binding = screen("1", false, true);
  push(binding);
  EXPECT_EQ(binding->title(), "修改绑定");
  // The number field already exists but is hidden until the password has been verified. The field
  // for a new password, in contrast, isn't there at all, hence the nullptr check further down.
  EXPECT_FALSE(ui::testing::isVisible(*find("bindPhone.mobile")));

  type("bindPhone.verifyPassword", "nope99");
  tapId("bindPhone.verify");
  ASSERT_TRUE(waitFor([&] { return showsToast("密码错误"); }));
  // A wrong password must leave the form locked, so the field is checked again after the message
  // has appeared.
  EXPECT_FALSE(ui::testing::isVisible(*find("bindPhone.mobile")));

  type("bindPhone.verifyPassword", "123456");
  tapId("bindPhone.verify");
  ASSERT_TRUE(waitFor([&] { return ui::testing::isVisible(*find("bindPhone.mobile")); }));
  EXPECT_EQ(find("bindPhone.password"), nullptr);
  EXPECT_EQ(_server->lastCall("verify_pwd.php").parameter("pwd"), foundation::Crypto::md5Hex("123456"));

  bind("13700002222");
  tapId("bindPhone.submit");
  ASSERT_TRUE(waitFor([&] { return topScreen() == _root; }));
  EXPECT_EQ(UserManager::sharedManager().userModel()->mobile(), "13700002222");
}

TEST_F(UserBindPhoneViewControllerTest, OpenedAfterALoginItHintsAndGoesBackPastTheLoginScreen) {
  auto login = KPLoginViewController::loginVCWithLocalData();
  push(login);
  // The login is finished with a made-up reply whose mobile is empty, without a request from the
  // login screen. That screen stays on the stack, so returning to the root shows that the binding
  // screen went back past it.
  UserManager::sharedManager().loginFinishWithReply(
      foundation::Value::parse(R"({"code": 0, "data": {"userid": "101", "mobile": ""}})"));
  push(screen("0", true, true));
  EXPECT_TRUE(showsToast("为了您的账号安全，请绑定手机号"));
  EXPECT_EQ(find("bindPhone.password"), nullptr);

  bind("13700003333");
  tapId("bindPhone.submit");
  ASSERT_TRUE(waitFor([&] { return topScreen() == _root; }));
  // The account already has a password, so the request must leave the parameter out altogether,
  // not send it empty.
  EXPECT_FALSE(_server->lastCall("regist_platform_phone.php").hasParameter("password"));
}

TEST_F(UserBindPhoneViewControllerTest, NumberOfAnotherAccountIsRefused) {
  logInWithQQ();
  push(screen("0", false, false));
  // bind() can't serve here, as it waits for the message that the code was sent, and this number
  // already belongs to another account.
  type("bindPhone.mobile", "13800000101");
  tapId("bindPhone.getCode");
  ASSERT_TRUE(waitFor([&] { return showsToast("该手机号已被绑定"); }));
  EXPECT_EQ(UserManager::sharedManager().userModel()->mobile(), "");
}

}  // namespace
