/*
 * Checks where two further login screens lead once a login succeeds: back to a screen that accepts
 * the hand-off, or simply to the one below. WaitingScreen plays that receiver, and the fixture's
 * logIn() fills in the form and waits until user 101 is in and the transitions are over. The
 * stored login and the navigation stack are then compared.
 */
#include "app/My/LoginViewController.h"

#include <gtest/gtest.h>

#include <vector>

#include "app/General/User/UserLoginInfo.h"
#include "app/My/AccountScreenTestSupport.h"
#include "app/My/LoginHandOff.h"
#include "app/My/ThirdLogInViewController.h"

using foundation::Value;

namespace {

// A comment screen that waits for a login (isCommentLogin 1 -> 2).
class WaitingScreen : public FatherViewController, public LoginHandOff {
 public:
  static std::shared_ptr<WaitingScreen> create(int isCommentLogin) {
    auto screen = std::shared_ptr<WaitingScreen>(new WaitingScreen());
    screen->isCommentLogin = isCommentLogin;
    return screen;
  }
  // Accepts once: state 1 becomes 2 and keeps the data, while 0 and 2 answer false, which sends
  // the login looking further or closing itself.
  bool takeLoginHandOff(const Value& data) override {
    if (isCommentLogin != 1) return false;
    isCommentLogin = 2;
    handedOver = data;
    return true;
  }
  int isCommentLogin = 0;
  Value handedOver;
};

class LoginViewControllerTest : public accounttest::AccountScreenFixture {
 protected:
  void logIn() {
    type("login.account", "13800000101");
    type("login.password", "123456");
    tapId("login.submit");
    // A failing ASSERT here leaves only this helper, so the calling test still runs on to its own
    // checks.
    ASSERT_TRUE(waitFor([] { return UserManager::userid() == "101"; }));
    settle();
  }
};

TEST_F(LoginViewControllerTest, GoesBackToTheScreenWaitingForTheLogin) {
  auto waiting = WaitingScreen::create(1);
  push(waiting);
  // Lies between the login and the waiting screen and declines, so the login has to search past
  // the nearest screen.
  push(WaitingScreen::create(0));
  int prompts = 0;
  auto login = LoginViewController::create();
  login->setPromptBlock([&] { ++prompts; });
  push(login);

  logIn();

  EXPECT_EQ(prompts, 1);
  EXPECT_EQ(topScreen(), waiting);
  EXPECT_EQ(waiting->isCommentLogin, 2);
  EXPECT_EQ(foundation::stringValue(waiting->handedOver, "userid"), "101");
}

TEST_F(LoginViewControllerTest, WithoutAWaitingScreenItClosesItself) {
  push(WaitingScreen::create(0));
  auto below = topScreen();
  push(LoginViewController::create());

  logIn();

  EXPECT_EQ(topScreen(), below);
  EXPECT_EQ(foundation::stringValue(UserLoginInfo::loginInfo(), "pwd"), "123456");
}

TEST_F(LoginViewControllerTest, RememberBoxOffKeepsOnlyTheAccount) {
  UserLoginInfo::rememberAccountLogin("13800000101", std::string("123456"));
  push(LoginViewController::create());
  EXPECT_EQ(textOf("login.password"), "123456");

  // The box starts on, as the filled-in password shows, so one tap turns it off.
  tapId("login.remember");
  logIn();

  EXPECT_EQ(UserLoginInfo::loginInfo(), Value::parse(R"({"username": "13800000101"})"));
}

TEST_F(LoginViewControllerTest, PlatformLoginsCloseTheOlderAndTheThirdPartyScreens) {
  push(LoginViewController::create());
  tapId("login.wechat");
  ASSERT_TRUE(waitFor([] { return UserManager::userid() != "0"; }));
  settle();
  EXPECT_EQ(topScreen(), _root);

  // Puts the id back to "0", which the next wait relies on.
  UserManager::sharedManager().exitLogin();
  push(ThirdLogInViewController::create());
  tapId("login.qq");
  ASSERT_TRUE(waitFor([] { return UserManager::userid() != "0"; }));
  settle();
  EXPECT_EQ(topScreen(), _root);
  EXPECT_EQ(foundation::stringValue(UserLoginInfo::loginInfoThird(), "platform"), "qq");
}

}  // namespace
