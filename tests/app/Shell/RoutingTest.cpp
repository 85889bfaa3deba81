#include <gtest/gtest.h>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Home/PosterViewController.h"
#include "app/Routes/LinkURL.h"
#include "app/Shell/PushRouting.h"
#include "app/Shell/ReturnLinkRouting.h"
#include "app/Shell/UniversalLinkRouting.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Time.h"
#include "tests/app/Shell/ShellTestSupport.h"

namespace {

using foundation::Value;
using Destination = AppRoute::Destination;

AppRoute route(Destination destination, std::string id = {}, std::string chapter = {}, std::string url = {}) {
  AppRoute made;
  made.destination = destination;
  made.id = std::move(id);
  made.chapterID = std::move(chapter);
  made.url = std::move(url);
  return made;
}

// A route that a table expects, in constants until its test runs, so that a
// table costs nothing at the program's start.
struct ExpectedRoute {
  Destination destination = Destination::none;
  const char* id = "";
  const char* chapter = "";
  const char* url = "";

  AppRoute made() const { return route(destination, id, chapter, url); }
};

struct PushCase {
  const char* payload;
  ExpectedRoute expected;
};
// Names a case by its payload (gtest would otherwise dump its bytes for each case at start-up).
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.payload; }

class PushRoutingTable : public ::testing::TestWithParam<PushCase> {};

TEST_P(PushRoutingTable, RoutesThePayload) {
  auto payload = foundation::parseJSON(GetParam().payload);
  ASSERT_TRUE(payload);
  EXPECT_EQ(PushRouting::routeForPayload(*payload), GetParam().expected.made()) << GetParam().payload;
}

constinit const PushCase kPushCases[] = {
    {R"({"push2p": "12", "data_value": "340"})", {Destination::comicReader, "12", "340"}},
    {R"({"push2p": 12, "data_value": 340})", {Destination::comicReader, "12", "340"}},
    {R"({"push2p": "12"})", {Destination::comicDetail, "12"}},
    {R"({"push2p": "0", "data_value": "340"})", {}},
    {R"({"notice": 1, "data_type": "1", "data_value": "7"})", {Destination::comicDetail, "7"}},
    {R"({"notice": {"data_type": 3, "data_value": "9"}})", {Destination::novelDetail, "9"}},
    {R"({"notice": {"data_type": "4", "data_value": "5"}})", {Destination::verticalComicDetail, "5"}},
    {R"({"notice": {"data_type": "2", "data_value": "https://x.example/a?b=1"}})",
     {Destination::webPage, "", "", "https://x.example/a?b=1"}},
    {R"({"notice": {"data_type": "2", "data_value": "javascript:void 0"}})", {}},
    {R"({"notice": {"data_type": "5", "data_value": "9"}})", {}},
    {R"({"notice": {"data_type": "", "data_value": "9"}})", {}},
    {R"({"activity": "http://127.0.0.1:8765/huodong/1/"})",
     {Destination::webPage, "", "", "http://127.0.0.1:8765/huodong/1/"}},
    {R"({"activity_nv": "https://n.example/p"})", {Destination::webPage, "", "", "https://n.example/p"}},
    {R"({"activity": "file:///etc/passwd"})", {}},
    {R"({"aps": {"alert": "hi"}})", {}},
    {R"([1, 2])", {}},
    // An id is a whole number or the payload leads nowhere.
    {R"({"push2p": "1' OR '1'='1"})", {}},
    {R"({"push2p": "12abc", "data_value": "340"})", {}},
    {R"({"push2p": "12", "data_value": "340<script>"})", {}},
    {R"({"push2p": "12", "data_value": "-3"})", {}},
    {R"({"push2p": "12", "data_value": "0"})", {Destination::comicDetail, "12"}},
    {R"({"push2p": "12", "data_value": ""})", {Destination::comicDetail, "12"}},
    {R"({"push2p": " 12"})", {}},
    {R"({"push2p": "+12"})", {}},
    {R"({"push2p": "0012"})", {Destination::comicDetail, "12"}},
    {R"({"push2p": 12.5})", {}},
    {R"({"push2p": 12.0})", {Destination::comicDetail, "12"}},
    {R"({"push2p": true})", {}},
    {R"({"push2p": [12]})", {}},
    {R"({"push2p": "99999999999999999999"})", {}},
    {R"({"push2p": 18446744073709551615})", {}},
    {R"({"notice": {"data_type": "1", "data_value": "7\"<script>"}})", {}},
    {R"({"notice": {"data_type": "3", "data_value": -9}})", {}},
    {R"({"notice": {"data_type": "4", "data_value": "5.0"}})", {}},
};

INSTANTIATE_TEST_SUITE_P(Payloads, PushRoutingTable, ::testing::ValuesIn(kPushCases));

struct LinkCase {
  const char* url;
  ExpectedRoute expected;
};
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.url; }

class UniversalLinkTable : public ::testing::TestWithParam<LinkCase> {
 protected:
  UniversalLinkTable() { AppShellSettings::resetToDefaults(); }
};

TEST_P(UniversalLinkTable, RoutesTheLink) {
  EXPECT_EQ(UniversalLinkRouting::routeForLink(LinkURL(GetParam().url)), GetParam().expected.made())
      << GetParam().url;
}

constinit const LinkCase kLinkCases[] = {
    {"http://127.0.0.1:8765/share?bid=21&view_type=0", {Destination::comicDetail, "21"}},
    {"http://127.0.0.1/share?bid=21&view_type=1", {Destination::verticalComicDetail, "21"}},
    {"https://127.0.0.1/s?view_type=2&bid=21", {Destination::novelDetail, "21"}},
    // Only the hosts of the servers the app is set to are its own.
    {"https://localhost/s?view_type=2&bid=21", {}},
    {"http://127.0.0.2:8765/share?bid=21&view_type=0", {}},
    {"http://127.0.0.1:8765/p?bid=30&view_type=3", {Destination::postDetail, "30"}},
    {"http://127.0.0.1:8765/p?bid=30&book_type=1", {Destination::novelDetail, "30"}},
    {"http://127.0.0.1:8765/p?bid=30&book_type=2", {Destination::verticalComicDetail, "30"}},
    {"http://127.0.0.1:8765/p?bid=30&book_type=0", {Destination::comicDetail, "30"}},
    {"http://127.0.0.1:8765/p?bid=30", {Destination::comicDetail, "30"}},
    {"http://127.0.0.1:8765/p?bid=30&view_type=9", {}},
    {"http://127.0.0.1:8765/p?bid=30&book_type=x", {}},
    {"http://127.0.0.1:8765/p?bid=abc&view_type=0", {}},
    {"http://127.0.0.1:8765/p?view_type=0", {}},
    {"http://evil.example/share?bid=21&view_type=0", {}},
    {"http://127.0.0.1.evil.example/share?bid=21", {}},
    // An id is a whole number or the link leads nowhere.
    {"http://127.0.0.1:8765/share?bid=1%27%22%3Cscript%3E&view_type=0", {}},
    {"http://127.0.0.1:8765/share?bid=1'\"<script>&view_type=2", {}},
    {"http://127.0.0.1:8765/share?bid=1%27%20OR%20%271%27=%271", {}},
    {"http://127.0.0.1:8765/share?bid=12abc&view_type=0", {}},
    {"http://127.0.0.1:8765/share?bid=-12&view_type=0", {}},
    {"http://127.0.0.1:8765/share?bid=%2B12&view_type=0", {}},
    {"http://127.0.0.1:8765/share?bid=%2012&view_type=0", {}},
    {"http://127.0.0.1:8765/share?bid=12%20&view_type=0", {}},
    {"http://127.0.0.1:8765/share?bid=1.5&view_type=0", {}},
    {"http://127.0.0.1:8765/share?bid=0&view_type=0", {}},
    {"http://127.0.0.1:8765/share?bid=&view_type=0", {}},
    {"http://127.0.0.1:8765/share?bid=99999999999999999999&view_type=0", {}},
    {"http://127.0.0.1:8765/share?bid=%EF%BC%91%EF%BC%92&view_type=0", {}},
    {"http://127.0.0.1:8765/share?bid=0012&view_type=2", {Destination::novelDetail, "12"}},
    {"http://127.0.0.1:8765/share?bid=12&bid=13x&view_type=1", {Destination::verticalComicDetail, "12"}},
};

INSTANTIATE_TEST_SUITE_P(Links, UniversalLinkTable, ::testing::ValuesIn(kLinkCases));

TEST(LinkURLOrigin, SchemeHostAndPortAsTheyCompare) {
  const std::pair<const char*, const char*> cases[] = {
      {"http://127.0.0.1:8765/rilo_app/", "http://127.0.0.1:8765"},
      {"HTTP://LocalHost/a?b=1", "http://localhost:80"},
      {"https://127.0.0.1/x", "https://127.0.0.1:443"},
      {"http://user:pass@127.0.0.1:08765/", "http://127.0.0.1:8765"},
      {"http://[::1]:8080/p", "http://[::1]:8080"},
      {"http://127.0.0.1:port/", "http://127.0.0.1:port"},
      {"file:///etc/passwd", ""},
      {"http:///x", ""},
      {"itms-apps://itunes.apple.com/app", ""},
  };
  for (const auto& [url, origin] : cases) EXPECT_EQ(LinkURL(url).origin(), origin) << url;
  EXPECT_EQ(LinkURL("http://[::1]:8080/p").host(), "[::1]");
}

struct ReturnCase {
  const char* url;
  ReturnLinkTarget expected;
};
void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.url; }

class ReturnLinkTable : public ::testing::TestWithParam<ReturnCase> {};

TEST_P(ReturnLinkTable, SplitsAtTheSchemeSeparator) {
  EXPECT_EQ(ReturnLinkRouting::targetFor(GetParam().url), GetParam().expected) << GetParam().url;
}

constinit const ReturnCase kReturnCases[] = {
    {"wx0a1b2c3d4e5f6a7b://pay/?returnKey=&ret=0", ReturnLinkTarget::weChatPay},
    {"wx0a1b2c3d4e5f6a7b://oauth?code=1", ReturnLinkTarget::shareService},
    {"brimel://safepay/?%7B%22memo%22%7D", ReturnLinkTarget::alipay},
    {"wb2748159064://response?id=1", ReturnLinkTarget::weibo},
    {"wb2748159064://safepay/", ReturnLinkTarget::alipay},
    {"tencent1105000001://qzapp/mqzone/0", ReturnLinkTarget::shareService},
    {"wxpay", ReturnLinkTarget::shareService},
    {"", ReturnLinkTarget::shareService},
};

INSTANTIATE_TEST_SUITE_P(Links, ReturnLinkTable, ::testing::ValuesIn(kReturnCases));

// --- Routing inside the running app ---

class AppRoutingTest : public ShellTestFixture {
 protected:
  AppRoutingTest() {
    AppScreens::shared().comicDetail = [this](const std::string& id) { return made("comic " + id); };
    AppScreens::shared().novelDetail = [this](const std::string& id) { return made("novel " + id); };
    AppScreens::shared().bookReading = [this](const std::string& book, const std::string& chapter) {
      return made("reader " + book + "/" + chapter);
    };
    launch();
    passSplash();
  }

  std::shared_ptr<ui::ViewController> made(const std::string& name) {
    opened.push_back(name);
    return FatherViewController::create(name);
  }

  std::shared_ptr<ui::ViewController> top() {
    ui::testing::advance(ui::NavigationController::kTransitionDuration);
    return root()->selectedNavigationController()->topViewController();
  }

  std::vector<std::string> opened;
};

TEST_F(AppRoutingTest, AnOpenedNotificationOpensItsScreenOnTheSelectedTab) {
  root()->setSelectedIndex(2);
  sdk::PushService::shared().deliverResponse(Value{{"notice", {{"data_type", "3"}, {"data_value", "41"}}}});
  EXPECT_EQ(opened, std::vector<std::string>{"novel 41"});
  EXPECT_EQ(top()->title(), "novel 41");
  EXPECT_EQ(root()->selectedNavigationController(), root()->navigationControllerAt(2));
}

TEST_F(AppRoutingTest, TheAcceptActionOpensAndTheRejectActionDoesNot) {
  const Value payload{{"push2p", "5"}, {"data_value", "77"}};
  sdk::PushService::shared().deliverResponse(payload, AppDelegate::kPushRejectAction);
  EXPECT_TRUE(opened.empty());
  sdk::PushService::shared().deliverResponse(payload, AppDelegate::kPushAcceptAction);
  EXPECT_EQ(opened, std::vector<std::string>{"reader 5/77"});
}

TEST_F(AppRoutingTest, AForegroundNotificationShowsAnAlertAndOpensNothing) {
  auto shown = sdk::PushService::shared().deliverInForeground(Value{{"push2p", "5"}});
  EXPECT_NE(shown & sdk::PushPresentation::kAlert, 0u);
  EXPECT_EQ(sdk::PushService::shared().presentedAlerts().size(), 1u);
  EXPECT_TRUE(opened.empty());
}

TEST_F(AppRoutingTest, AnOlderSystemsNotificationOpensOnlyWhenTheAppWasNotInUse) {
  auto app = ui::Application::shared();
  app->receiveRemoteNotification(Value{{"push2p", "5"}});
  EXPECT_TRUE(opened.empty());
  app->enterBackground();
  app->receiveRemoteNotification(Value{{"push2p", "5"}});
  EXPECT_EQ(opened, std::vector<std::string>{"comic 5"});
}

TEST_F(AppRoutingTest, AWebNotificationOpensTheInAppPage) {
  sdk::PushService::shared().deliverResponse(Value{{"activity", "http://127.0.0.1:8765/huodong/2/"}});
  auto page = std::dynamic_pointer_cast<PosterViewController>(top());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->url(), "http://127.0.0.1:8765/huodong/2/");
}

TEST_F(AppRoutingTest, AMissingPageOpensNothingAndSaysItIsComing) {
  AppScreens::shared().verticalComicDetail = nullptr;
  sdk::PushService::shared().deliverResponse(Value{{"notice", {{"data_type", "4"}, {"data_value", "5"}}}});
  EXPECT_EQ(root()->selectedNavigationController()->viewControllers().size(), 1u);
  EXPECT_TRUE(ui::testing::isHUDShowingText(window(), "漫画详情页即将上线，敬请期待"));
}

TEST_F(AppRoutingTest, UniversalLinksOfOwnHostsOpenTheirBook) {
  auto app = ui::Application::shared();
  EXPECT_TRUE(app->handleOpenURL("http://127.0.0.1:8765/share?bid=9&view_type=0"));
  EXPECT_FALSE(app->handleOpenURL("http://other.example/share?bid=9&view_type=0"));
  EXPECT_EQ(opened, std::vector<std::string>{"comic 9"});
}

TEST_F(AppRoutingTest, ALinkOrPushWithAnIdThatIsNoWholeNumberOpensNothing) {
  auto app = ui::Application::shared();
  EXPECT_FALSE(app->handleOpenURL("http://127.0.0.1:8765/share?bid=1%27%22%3Cscript%3E&view_type=2"));
  sdk::PushService::shared().deliverResponse(Value{{"push2p", "1' OR '1'='1"}, {"data_value", "3"}});
  sdk::PushService::shared().deliverResponse(Value{{"notice", {{"data_type", "3"}, {"data_value", "9<b>"}}}});
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(root()->selectedNavigationController()->viewControllers().size(), 1u);
}

TEST_F(AppRoutingTest, ReturnLinksGoToTheirServices) {
  std::vector<std::string> heard;
  auto& services = AppServices::shared();
  services.weChatPayReturn = [&](const std::string& url) {
    heard.push_back("wechat " + url);
    return true;
  };
  services.alipayReturn = [&](const std::string& url) { heard.push_back("alipay " + url); };
  auto app = ui::Application::shared();
  EXPECT_TRUE(app->handleOpenURL("wx1://pay/?ret=0"));
  EXPECT_TRUE(app->handleOpenURL("brimel://safepay/?x"));
  EXPECT_FALSE(app->handleOpenURL("tencent1://qzapp"));  // no share service link handling yet
  EXPECT_EQ(heard, (std::vector<std::string>{"wechat wx1://pay/?ret=0", "alipay brimel://safepay/?x"}));

  // A Weibo return reaches the Weibo helper through the micro-blog SDK.
  sdk::MicroBlogResponse response;
  response.kind = sdk::MicroBlogResponse::Kind::sendMessage;
  bool shareHeard = false;
  KPSinaHelper::sina().setShareSuccessHandler([&](bool) { shareHeard = true; });
  const std::string weiboLink = sdk::MicroBlogSDK::shared().returnLinkFor(response);
  ASSERT_TRUE(weiboLink.starts_with("wb")) << weiboLink;
  EXPECT_TRUE(app->handleOpenURL(weiboLink));
  EXPECT_TRUE(shareHeard);
}

TEST_F(AppRoutingTest, LoginBindsTheUserAsPushAliasAndLogoutUnbindsIt) {
  UserManager::sharedManager().loginFinishWithReply(Value{{"code", 0}, {"data", {{"userid", "321"}}}});
  drain();
  EXPECT_EQ(sdk::PushService::shared().alias(), "321");
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey("Alias"), "321");

  foundation::NotificationCenter::defaultCenter().post(UserManager::kLoginExitNotification);
  drain();
  EXPECT_EQ(sdk::PushService::shared().alias(), "");
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey("Alias"), "");
}

}  // namespace
