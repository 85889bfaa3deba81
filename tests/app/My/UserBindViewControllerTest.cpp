/*
 * Tests binding an email address to an account, with an existing password and with one set on the
 * spot. open() pushes the screen with a block that collects in _handedOver what the screen passes
 * on, so the tests can tell a finished binding from a refused one. They also check the request
 * sent and that the address or password works or is stored afterwards.
 */
#include "app/My/UserBindViewController.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/General/User/UserLoginInfo.h"
#include "app/My/AccountScreenTestSupport.h"
#include "app/My/KPLoginViewController.h"
#include "platform/foundation/Crypto.h"

using foundation::Value;

namespace {

class UserBindViewControllerTest : public accounttest::AccountScreenFixture {
 protected:
  // Works for a phone number or an email address alike, provided the password is 123456. It opens
  // a new login screen each time, so a test can call it again after exitLogin().
  void logIn(const std::string& account) {
    push(KPLoginViewController::loginVCWithLocalData());
    type("login.account", account);
    type("login.password", "123456");
    tapId("login.submit");
    ASSERT_TRUE(waitFor([] { return UserManager::userid() != "0"; }));
    settle();
  }

  std::shared_ptr<UserBindViewController> open(bool hasPassword) {
    auto binding = UserBindViewController::create();
    binding->setIsPassWord(hasPassword);
    binding->setMyBlock([this](const Value& info) { _handedOver.push_back(info); });
    push(binding);
    return binding;
  }

  std::vector<Value> _handedOver;
};

TEST_F(UserBindViewControllerTest, BoundEmailIsHandedOverAndLogsInNextTime) {
  logIn("13800000104");
  open(true);
  // With a password already set, the user only enters it once; the confirm field is left out.
  EXPECT_EQ(find("bindEmail.confirm"), nullptr);

  type("bindEmail.email", "me@brimel.test");
  type("bindEmail.password", "123456");
  tapId("bindEmail.submit");
  ASSERT_TRUE(waitFor([&] { return topScreen() == _root; }));

  ASSERT_EQ(_handedOver.size(), 1u);
  // The comparison covers the whole value: just the account and the user id are handed over, not
  // the password.
  EXPECT_EQ(_handedOver[0], Value::parse(R"({"account": "me@brimel.test", "userid": "104"})"));
  const auto call = _server->lastCall("regist_platform.php");
  EXPECT_EQ(call.parameter("account"), "me@brimel.test");
  EXPECT_EQ(call.parameter("password"), foundation::Crypto::md5Hex("123456"));
  EXPECT_EQ(call.parameter("userid"), "104");
  EXPECT_TRUE(call.hasParameter("sign"));

  UserManager::sharedManager().exitLogin();
  logIn("me@brimel.test");
  // The email login must reach the same account, 104, that was first entered by phone number.
  EXPECT_EQ(UserManager::userid(), "104");
}

TEST_F(UserBindViewControllerTest, AccountWithoutPasswordSetsOneTypedTwice) {
  push(KPLoginViewController::loginVCWithLocalData());
  tapId("login.wechat");
  ASSERT_TRUE(waitFor([] { return UserManager::userid() != "0"; }));
  settle();
  open(false);

  type("bindEmail.email", "wx@brimel.test");
  type("bindEmail.password", "mailPw12");
  // The two passwords differ in their last character only. The message is expected right after the
  // tap, without waiting for a reply.
  type("bindEmail.confirm", "mailPw13");
  tapId("bindEmail.submit");
  EXPECT_TRUE(showsToast("两次输入的密码不一致"));

  type("bindEmail.confirm", "mailPw12");
  tapId("bindEmail.submit");
  // A count of exactly 1 also shows that the mismatched attempt handed nothing over.
  ASSERT_TRUE(waitFor([&] { return _handedOver.size() == 1; }));
  EXPECT_EQ(foundation::stringValue(UserLoginInfo::currentLoginInfo(), "pwd"), "mailPw12");
}

TEST_F(UserBindViewControllerTest, RefusedBindingShowsTheMessageAndStays) {
  logIn("13800000104");
  auto binding = open(true);

  type("bindEmail.email", "reader1@brimel.test");
  type("bindEmail.password", "123456");
  tapId("bindEmail.submit");
  ASSERT_TRUE(waitFor([&] { return showsToast("该邮箱已被绑定"); }));
  // A refusal must not run the block, and the screen stays on top so the user can try another
  // address.
  EXPECT_TRUE(_handedOver.empty());
  EXPECT_EQ(topScreen(), binding);
}

}  // namespace
