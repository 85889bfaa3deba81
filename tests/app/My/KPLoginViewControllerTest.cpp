/*
 * Drives the login screen through its widgets and checks what reaches the test server, the stored
 * login and the navigation stack. A typical test stores a remembered login or scripts a platform
 * SDK, opens the screen, types or taps by accessibility id, then waits for a notification or a
 * user id before it looks at the results. That order matters, because the screen reads the
 * remembered login when it is created and replies come back asynchronously. UserManager,
 * UserLoginInfo and the SDK objects are shared, so what a test sets up there is seen by the screen
 * without being passed to it.
 */
#include "app/My/KPLoginViewController.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/General/User/UserLoginInfo.h"
#include "app/My/AccountScreenTestSupport.h"
#include "app/My/SocialLoginButtons.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/foundation/Crypto.h"
#include "platform/graphics/Image.h"
#include "platform/net/TransfersInFlight.h"
#include "platform/sdk/SocialLogin.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ScreenExpectations.h"

using foundation::Value;

namespace {

class KPLoginViewControllerTest : public accounttest::AccountScreenFixture {
 protected:
  // The factory reads the remembered login, so a test that wants the fields filled in has to call
  // rememberAccountLogin before this. The returned pointer lets a test compare the screen with
  // topScreen() later.
  std::shared_ptr<KPLoginViewController> openLogin() {
    auto login = KPLoginViewController::loginVCWithLocalData();
    push(login);
    return login;
  }

  // Returns straight after the tap without waiting for a reply. A caller that needs the outcome
  // must wait for it, while a refusal made on the spot can be checked at once.
  void logIn(const std::string& account, const std::string& password) {
    type("login.account", account);
    type("login.password", password);
    tapId("login.submit");
  }
};

struct AccountCase {
  const char* name;
  const char* account;
};

class KPLoginByAccountTest : public KPLoginViewControllerTest, public ::testing::WithParamInterface<AccountCase> {};

// Follows one successful login from the typed text to the request, the notification, the stored
// login and the closed screen, once with a phone number and once with an email address.
TEST_P(KPLoginByAccountTest, LogsInRemembersTheLoginAndCloses) {
  // The recorder has to exist before the tap, or a quick reply could post the notification
  // unheard.
  accounttest::NotificationRecorder finished("loginFinish");
  auto login = openLogin();

  logIn(GetParam().account, "123456");
  ASSERT_TRUE(waitFor([&] { return finished.count == 1; }));
  // The notification can come before the closing transition has ended, so the stack is only
  // compared after settling.
  settle();

  EXPECT_EQ(UserManager::userid(), "101");
  // The notification carries the server's reply itself: the result code at the top and the user
  // under "data".
  EXPECT_EQ(foundation::intValue(finished.objects[0], "code"), 0);
  EXPECT_EQ(foundation::stringValue(finished.objects[0]["data"], "userid"), "101");
  EXPECT_EQ(topScreen(), _root);
  EXPECT_TRUE(showsToast("登录成功"));
  // The remembered password is the text as typed, because it has to fill the field again next
  // time. Only the request below carries its MD5.
  EXPECT_EQ(UserLoginInfo::loginInfo(), Value({{"username", GetParam().account}, {"pwd", "123456"}}));

  const auto call = _server->lastCall("login.php");
  EXPECT_EQ(call.method, "POST");
  EXPECT_EQ(call.parameter("username"), GetParam().account);
  EXPECT_EQ(call.parameter("pwd"), foundation::Crypto::md5Hex("123456"));
  EXPECT_EQ(call.parameter("ui"), "0");
  EXPECT_TRUE(call.hasParameter("sign"));
  EXPECT_EQ(call.code, 0);
}

INSTANTIATE_TEST_SUITE_P(PhoneAndEmail, KPLoginByAccountTest,
                         ::testing::Values(AccountCase{"Phone", "13800000101"},
                                           AccountCase{"Email", "reader1@brimel.test"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KPLoginViewControllerTest, RefusesBadInputWithoutARequest) {
  struct Case {
    const char* account;
    const char* password;
    const char* toast;
  };
  // Each row fails one check: no account, a word that is neither number nor address, a number of
  // ten digits where the accepted one has eleven, and no password.
  const Case cases[] = {
      {"", "123456", "请输入手机号或邮箱"},
      {"reader1", "123456", "请输入正确的手机号或邮箱"},
      {"1380000010", "123456", "请输入正确的手机号或邮箱"},
      {"13800000101", "", "请输入密码"},
  };
  openLogin();
  // One screen serves all the rows, so each pass has to type both fields, even the empty ones, to
  // replace what the row before left there.
  for (const auto& c : cases) {
    type("login.account", c.account);
    type("login.password", c.password);
    tapId("login.submit");
    EXPECT_TRUE(showsToast(c.toast)) << c.account << " / " << c.password;
  }
  // Checked once after the loop, so a request slipping out for any of the rows would fail the
  // test.
  EXPECT_TRUE(_server->calls("login.php").empty());
}

TEST_F(KPLoginViewControllerTest, WrongPasswordClearsItForgetsItAndPostsLoginExit) {
  // This account logs in with 123456 elsewhere in these tests, so the remembered oldpass1 is a
  // password the server refuses.
  UserLoginInfo::rememberAccountLogin("13800000101", std::string("oldpass1"));
  accounttest::NotificationRecorder exited("loginExit");
  auto login = openLogin();
  EXPECT_EQ(textOf("login.password"), "oldpass1");

  // Nothing is typed first: the filled-in fields are submitted as they are, which is how an
  // outdated stored password would be sent.
  tapId("login.submit");
  ASSERT_TRUE(waitFor([&] { return exited.count == 1; }));

  EXPECT_TRUE(showsToast("密码错误"));
  EXPECT_EQ(textOf("login.password"), "");
  EXPECT_EQ(topScreen(), login);
  EXPECT_EQ(UserManager::userid(), "0");
  // Only the password has to be gone from the store. If it stayed, the next login screen would
  // fill in the refused one again.
  EXPECT_FALSE(foundation::hasKey(UserLoginInfo::loginInfo(), "pwd"));
}

TEST_F(KPLoginViewControllerTest, UnknownAccountShowsTheServersMessage) {
  openLogin();
  logIn("13999999999", "123456");
  // The toast is the only sign of this refusal the test looks for, so it is what the wait polls.
  ASSERT_TRUE(waitFor([&] { return showsToast("账号不存在"); }));
  EXPECT_EQ(UserManager::userid(), "0");
}

TEST_F(KPLoginViewControllerTest, OfflineShowsTheNetworkToastAndSendsNothing) {
  // Set before the screen opens, so both the opening and the tap run offline. The checks after the
  // tap do not wait, which means the refusal must happen within the tap itself.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  openLogin();
  logIn("13800000101", "123456");
  EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
  EXPECT_TRUE(_server->calls("login.php").empty());
}

TEST_F(KPLoginViewControllerTest, RememberedLoginIsFilledInAndReceiptsAreSentAgain) {
  UserLoginInfo::rememberAccountLogin("13800000102", std::string("123456"));
  std::vector<std::shared_ptr<ui::ViewController>> hooked;
  // The hook is replaced before the screen opens and records the screen it is given, so a call
  // made too early, twice or for another screen shows up in the list.
  AppServices::shared().checkUnconfirmedReceipts = [&](const std::shared_ptr<ui::ViewController>& screen) {
    hooked.push_back(screen);
  };
  auto login = openLogin();
  EXPECT_EQ(login->prefilledAccount(), "13800000102");
  EXPECT_EQ(textOf("login.account"), "13800000102");
  EXPECT_EQ(textOf("login.password"), "123456");

  tapId("login.submit");
  ASSERT_TRUE(waitFor([] { return UserManager::userid() == "102"; }));

  // Exactly one call is expected, and it must name the login screen, even though that screen
  // closes after a successful login.
  ASSERT_EQ(hooked.size(), 1u);
  EXPECT_EQ(hooked[0], login);
}

TEST_F(KPLoginViewControllerTest, StaysLoggedInAcrossARestart) {
  openLogin();
  logIn("13800000103", "123456");
  ASSERT_TRUE(waitFor([] { return UserManager::userid() == "103"; }));

  // Dropping both shared objects plays the part of a restart: the id, mobile number and status
  // checked below can only come from something that outlives them.
  UserManager::resetForTesting();
  foundation::UserDefaults::resetStandardUserDefaults();
  ASSERT_TRUE(UserManager::sharedManager().loginUserArchiver());

  EXPECT_EQ(UserManager::userid(), "103");
  EXPECT_EQ(UserManager::sharedManager().userModel()->mobile(), "13800000103");
  EXPECT_EQ(defaults().stringForKey("LOGIN_STATUS"), "Login");
}

struct PlatformCase {
  const char* name;
  sdk::SocialPlatform platform;
  const char* identifier;
  const char* platformWord;
};

class KPLoginByPlatformTest : public KPLoginViewControllerTest, public ::testing::WithParamInterface<PlatformCase> {};

TEST_P(KPLoginByPlatformTest, LogsInWithThePlatformsAccount) {
  // Stored so that the end of the test can show it being wiped. Without it, the empty loginInfo()
  // would prove nothing.
  UserLoginInfo::rememberAccountLogin("13800000101", std::string("123456"));
  // QQ and WeChat answer the tap from a scripted account. Weibo needs a second step from the test,
  // the return link, so it is set up and answered separately.
  const bool weibo = GetParam().platform == sdk::SocialPlatform::weibo;
  if (weibo) {
    // Weibo answers through its own app: the return link, then the profile.
    KPSinaHelper::registerApp();
    sdk::MicroBlogSDK::shared().setUserProfileResult(sdk::MicroBlogUser{"uid-77", "平台读者", "http://img/77.png"});
  } else {
    sdk::SocialLogin::shared().scriptAccount(GetParam().platform, {"uid-77", "平台读者", "http://img/77.png", ""});
  }
  accounttest::NotificationRecorder finished("loginFinish");
  openLogin();

  tapId(GetParam().identifier);
  // The link has to come after the tap, since it answers the authorize request the tap sends. The
  // profile set earlier then supplies the name and picture.
  if (weibo) {
    sdk::MicroBlogResponse response;
    response.kind = sdk::MicroBlogResponse::Kind::authorize;
    response.userID = "uid-77";
    response.accessToken = "token";
    ASSERT_TRUE(KPSinaHelper::handleOpenURL(sdk::MicroBlogSDK::shared().returnLinkFor(response)));
  }
  ASSERT_TRUE(waitFor([&] { return finished.count == 1; }));
  settle();

  // The server picks the id for a platform user, so the test only asks that there is one.
  EXPECT_NE(UserManager::userid(), "0");
  EXPECT_EQ(UserManager::sharedManager().userModel()->username(), "平台读者");
  EXPECT_EQ(topScreen(), _root);
  const auto call = _server->lastCall("login_platform.php");
  // The word sent need not match the test's label: Weibo goes out as "sina".
  EXPECT_EQ(call.parameter("platform"), GetParam().platformWord);
  EXPECT_EQ(call.parameter("uid"), "uid-77");
  EXPECT_EQ(call.parameter("name"), "平台读者");
  EXPECT_EQ(call.parameter("head"), "http://img/77.png");
  EXPECT_TRUE(call.hasParameter("sign"));
  // A platform login replaces the remembered account login, so the two stores do not both hold a
  // login afterwards.
  EXPECT_TRUE(UserLoginInfo::loginInfo().empty());
  EXPECT_EQ(foundation::stringValue(UserLoginInfo::loginInfoThird(), "uid"), "uid-77");
}

INSTANTIATE_TEST_SUITE_P(Platforms, KPLoginByPlatformTest,
                         ::testing::Values(PlatformCase{"Weibo", sdk::SocialPlatform::weibo, "login.weibo", "sina"},
                                           PlatformCase{"QQ", sdk::SocialPlatform::qq, "login.qq", "qq"},
                                           PlatformCase{"WeChat", sdk::SocialPlatform::wechat, "login.wechat",
                                                        "wechat"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(KPLoginViewControllerTest, EachThirdPartyButtonShowsItsServicesGlyphWithItsNameUnderIt) {
  openLogin();
  // The pointers are only compared for identity, to catch two buttons sharing one image object.
  std::vector<const graphics::Image*> glyphs;
  for (const auto platform : {sdk::SocialPlatform::weibo, sdk::SocialPlatform::qq, sdk::SocialPlatform::wechat}) {
    const std::string caption = SocialLoginButtons::caption(platform);
    auto button = std::dynamic_pointer_cast<ui::Button>(find(SocialLoginButtons::identifier(platform)));
    ASSERT_TRUE(button) << caption;
    // The image view's frame is compared below, and it is only up to date after a layout pass.
    button->layoutIfNeeded();
    EXPECT_TRUE(testsupport::seesPicture(button->imageView())) << caption;
    const auto glyph = button->currentImage();
    ASSERT_TRUE(glyph) << caption;
    EXPECT_EQ(glyph->size(), (ui::Size{SocialLoginButtons::kButtonSize, SocialLoginButtons::kButtonSize}))
        << caption << " fills its round button";
    EXPECT_EQ(button->imageView()->frame(), button->bounds()) << caption;
    glyphs.push_back(glyph.get());
    EXPECT_TRUE(testsupport::seesText(caption)) << caption;
  }
  EXPECT_NE(glyphs[0], glyphs[1]);
  EXPECT_NE(glyphs[1], glyphs[2]);
  const auto picture = _sandbox.path("login.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, picture));
  ui::testing::keepScreenshot(picture, "login.png");
  EXPECT_TRUE(testsupport::screenLooksRight());
}

TEST_F(KPLoginViewControllerTest, CancelledOrFailedPlatformLoginLeavesTheUserLoggedOut) {
  KPSinaHelper::registerApp();
  auto login = openLogin();
  // Weibo opens its app; a user who abandons it there never comes back.
  tapId("login.weibo");
  // The request went out, yet no HUD may be up: with no answer ever coming back, nothing would
  // take it down.
  EXPECT_EQ(sdk::MicroBlogSDK::shared().sentRequests().size(), 1u);
  EXPECT_TRUE(ui::testing::visibleHUDs(_window).empty());

  sdk::SocialLogin::shared().scriptCancel(sdk::SocialPlatform::qq);
  tapId("login.qq");
  drain();
  EXPECT_TRUE(ui::testing::visibleHUDs(_window).empty());

  // The third way to fail is a missing app, which is the only one of the three expected to tell
  // the user something.
  sdk::SocialLogin::shared().setInstalled(sdk::SocialPlatform::wechat, false);
  tapId("login.wechat");
  drain();
  EXPECT_TRUE(showsToast("未安装客户端"));

  EXPECT_EQ(UserManager::userid(), "0");
  EXPECT_EQ(topScreen(), login);
  EXPECT_TRUE(_server->calls("login_platform.php").empty());
}

TEST_F(KPLoginViewControllerTest, SamePlatformAccountComesBackAsTheSameUser) {
  openLogin();
  tapId("login.qq");
  ASSERT_TRUE(waitFor([] { return UserManager::userid() != "0"; }));
  const std::string first = UserManager::userid();
  // Besides ending the session this must put the id back to "0", or the second wait below would
  // pass at once on the first login's id.
  UserManager::sharedManager().exitLogin();

  // The first login closed its screen, so the second needs a new one.
  push(KPLoginViewController::loginVCWithLocalData());
  tapId("login.qq");
  ASSERT_TRUE(waitFor([] { return UserManager::userid() != "0"; }));
  EXPECT_EQ(UserManager::userid(), first);
}

TEST_F(KPLoginViewControllerTest, LogoutReachesTheStandInServer) {
  openLogin();
  type("login.account", "13800000105");
  type("login.password", "123456");
  tapId("login.submit");
  ASSERT_TRUE(waitFor([] { return UserManager::userid() == "105"; }));
  EXPECT_EQ(defaults().stringForKey("key_ExpLVID"), "9");
  accounttest::NotificationRecorder exited("loginExit");

  UserManager::sharedManager().exitLogin();

  // No wait here: the notification is posted within exitLogin(), while the stored level is cleared
  // later and has to be waited for.
  EXPECT_EQ(exited.count, 1);
  ASSERT_TRUE(waitFor([&] { return defaults().stringForKey("key_ExpLVID").empty(); }));
  const auto call = _server->lastCall("login_out.php");
  // The request must still name user 105, although the user is already being logged out when it is
  // sent.
  EXPECT_EQ(call.parameter("userid"), "105");
  EXPECT_EQ(call.parameter("ui"), "dengchu");
}

TEST_F(KPLoginViewControllerTest, LeavingWhileWaitingTakesTheWaitingHUDAlong) {
  auto login = openLogin();
  type("login.account", "13800000101");
  type("login.password", "123456");
  tapId("login.submit");
  // Read right after the tap, before anything lets the reply in, so the waiting HUD is still up.
  const auto huds = ui::testing::visibleHUDs(_window);
  ASSERT_FALSE(huds.empty());
  ASSERT_EQ(huds.front().kind, ui::testing::HudInfo::Kind::progressHUD);
  // Holding the view keeps it alive after its removal, so the test can still ask whether it sits
  // in a window.
  const std::shared_ptr<ui::View> waiting = huds.front().view;

  login->doBack();
  // Gives up the test's own reference, so it does not keep the screen alive while the reply is on
  // its way.
  login.reset();
  settle();
  // The login's reply and every transfer it started (the collections'
  // syncs) have been answered, however busy the machine.
  ASSERT_TRUE(waitFor([] {
    return UserManager::userid() == "101" && MHXfrNetworkHandler::sharedInstance()->networkItems().empty() &&
           net::transfersInFlight() == 0;
  }));
  drain();
  // A reply that beat the screen's leaving shows its toast on the window,
  // which goes by itself; the waiting HUD would stay.
  advance(10);

  EXPECT_EQ(topScreen(), _root);
  EXPECT_FALSE(waiting->window());
  EXPECT_TRUE(ui::testing::visibleHUDs(_window).empty());
}

}  // namespace
