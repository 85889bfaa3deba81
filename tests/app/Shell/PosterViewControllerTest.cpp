/*
 * Drives a web screen from the outside and checks what it loads, what its title bar shows, how a
 * failed load is retried and when a page's scripts may steer the app. Tests open a screen in a
 * navigation stack of its own, feed its web view links or script messages, and read the effects
 * off recorders: the list of opened comics, the share posts, the application's opened URLs and the
 * scripts run in the page. Whether messages count depends on the address shown at that moment,
 * compared with the servers in the settings.
 */
#include <gtest/gtest.h>

#include "app/BaseScreens/CustomNavigationController.h"
#include "app/BaseScreens/FatherViewController.h"
#include "app/Home/PosterViewController.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Time.h"
#include "testing/AppStandInServers.h"
#include "tests/app/Shell/ShellTestSupport.h"
#include "tools/devserver/DevServer.h"

namespace {

using foundation::Value;

// Every open() replaces navigation and pageWindow, while opened keeps growing through the test, so
// a check after a loop covers all the screens opened in it.
class PosterViewControllerTest : public ShellTestFixture {
 protected:
  PosterViewControllerTest() {
    // Stands in for the real comic page: it notes the id and hands back a plain screen. It
    // captures the fixture, so it must not be called once the test object is gone.
    AppScreens::shared().comicDetail = [this](const std::string& id) {
      opened.push_back("comic " + id);
      return FatherViewController::create("comic " + id);
    };
    // Gives the device field of the JSGetUserInfo reply a known value, which the bridge test looks
    // for.
    foundation::UserDefaults::standardUserDefaults().setString("key_My_UUID", "DEVICE-9");
  }

  // Address and title are set before the push, so the screen has them when it appears. It lies
  // above a plain root screen, and the load may still be running on return; tests that need the
  // finished page wait for isLoading() to end.
  std::shared_ptr<PosterViewController> open(const std::string& url, const std::string& title = {}) {
    auto page = PosterViewController::create();
    page->setUrl(url);
    page->setTitle(title);
    navigation = CustomNavigationController::create(FatherViewController::create("home"));
    pageWindow = ui::testing::makeWindow(navigation);
    navigation->pushViewController(page, false);
    drain();
    return page;
  }

  // Lets a whole transition pass before reading the stack, so a push started by a message just
  // delivered has had its time.
  std::shared_ptr<ui::ViewController> top() {
    ui::testing::advance(ui::NavigationController::kTransitionDuration);
    return navigation->topViewController();
  }

  // Every bridge message, as a page's script posts them.
  void postEveryMessage(ui::WebView& web) {
    // The order matters to the reader of top(): ocNavigateTo pushes a comic first and stNavigateTo
    // pushes last, so the next web page ends up on top.
    web.deliverScriptMessage("ocNavigateTo", Value{{"view_type", "0"}, {"bid", "12"}});
    web.deliverScriptMessage("socailShare", Value{{"platform", "QQ"}, {"title", "t"}, {"url", "http://127.0.0.1:8765/s"}});
    web.deliverScriptMessage("JSGetUserInfo", Value{{"callback", "onUser"}});
    web.deliverScriptMessage("openUrl", Value{{"url", "https://www.example.com/"}});
    web.deliverScriptMessage("stNavigateTo", Value{{"url", "http://127.0.0.1:8765/next"}, {"title", "下一页"}});
  }

  std::shared_ptr<ui::NavigationController> navigation;
  std::shared_ptr<ui::Window> pageWindow;
  std::vector<std::string> opened;
  static const std::vector<sdk::SharePost>& shared() { return sdk::SocialShareService::shared().posts(); }
};

TEST_F(PosterViewControllerTest, LoadsItsPageAndShowsItsTitle) {
  auto page = open("http://127.0.0.1:8765/huodong/11cnzy/", "活动");
  auto web = page->webView();
  // Exactly one request: setting the address and showing the screen must not each start a load.
  ASSERT_EQ(web->loadedRequests().size(), 1u);
  EXPECT_EQ(web->url(), "http://127.0.0.1:8765/huodong/11cnzy/");
  auto title = std::dynamic_pointer_cast<ui::Label>(page->navigationItem()->titleView());
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->text(), "活动");
  EXPECT_TRUE(ui::testing::showsText(pageWindow, "活动"));
}

// A site out of reach shows the failed-load picture, not an empty page; a tap
// on the picture loads the page again.
TEST_F(PosterViewControllerTest, APageThatFailsToLoadSaysSoAndLoadsAgainOnATap) {
  // Nothing is expected to listen on port 1 of this machine, so the load fails without needing a
  // network.
  auto page = open("http://127.0.0.1:1/unreachable", "作者投稿");
  auto web = page->webView();
  ASSERT_TRUE(runUntil([&] { return !web->isLoading(); }));
  drain();
  auto retry = ui::testing::findByAccessibilityId(pageWindow, "tipsPicture");
  ASSERT_NE(retry, nullptr) << "a failed page reads as an empty one";
  EXPECT_TRUE(ui::testing::showsText(pageWindow, "页面加载失败，请点击图片重新加载"));
  for (const auto& finding : ui::testing::checkScreen()) ADD_FAILURE() << ui::testing::describe(finding);
  // Still one request before the tap, so the second one below comes from the tap and not from an
  // automatic retry.
  ASSERT_EQ(web->loadedRequests().size(), 1u);
  ASSERT_TRUE(ui::testing::tap(retry));
  EXPECT_EQ(web->loadedRequests().size(), 2u);
  EXPECT_EQ(web->loadedRequests().back().url, "http://127.0.0.1:1/unreachable");
}

TEST_F(PosterViewControllerTest, WithoutATitleShowsTheLogo) {
  auto page = open("http://127.0.0.1:8765/a");
  auto titleView = page->navigationItem()->titleView();
  ASSERT_NE(titleView, nullptr);
  EXPECT_EQ(titleView->accessibilityIdentifier(), "naviLogo");
}

TEST_F(PosterViewControllerTest, OnlyWebAddressesLoad) {
  // The last entry has a web scheme but no host, so checking the scheme alone would not be enough
  // to pass.
  for (const char* url : {"file:///etc/passwd", "javascript:void(0)", "itms-apps://x", "", "http://"}) {
    auto page = open(url);
    EXPECT_TRUE(page->webView()->loadedRequests().empty()) << url;
  }
  auto page = open("https://127.0.0.1/ok");
  // A link inside a loaded page goes through the same filter, so the address stays at the page
  // opened before.
  page->webView()->tapLink("file:///etc/hosts");
  drain();
  EXPECT_EQ(page->webView()->url(), "https://127.0.0.1/ok");
}

TEST_F(PosterViewControllerTest, TheAppsOwnPagesUseTheBridge) {
  auto page = open("http://127.0.0.1:8765/huodong/1/");
  ASSERT_TRUE(page->isBridgeEnabled());
  postEveryMessage(*page->webView());

  EXPECT_EQ(opened, std::vector<std::string>{"comic 12"});
  ASSERT_EQ(shared().size(), 1u);
  EXPECT_EQ(shared()[0].platform, sdk::SharePlatform::qq);
  // Of the five messages only JSGetUserInfo answers by running a script in the page.
  ASSERT_EQ(page->webView()->evaluatedScripts().size(), 1u);
  const std::string& script = page->webView()->evaluatedScripts()[0];
  // The reply calls the function named in the message, with an object as argument. The fields are
  // looked up as substrings, so their order is free.
  EXPECT_TRUE(script.starts_with("onUser({")) << script;
  EXPECT_NE(script.find("\"device\":\"DEVICE-9\""), std::string::npos) << script;
  EXPECT_NE(script.find("\"userid\":\"0\""), std::string::npos) << script;
  EXPECT_EQ(ui::Application::shared()->openedURLs(), std::vector<std::string>{"https://www.example.com/"});
  // The cast gives null if the comic's plain screen were on top instead.
  auto next = std::dynamic_pointer_cast<PosterViewController>(top());
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->url(), "http://127.0.0.1:8765/next");
  EXPECT_EQ(next->title(), "下一页");
}

TEST_F(PosterViewControllerTest, OtherPagesLoadWithTheBridgeOff) {
  // The app is set to its servers at http://127.0.0.1:8765/: another host,
  // port or scheme is not one of them, on this machine or not.
  for (const char* url : {"http://ads.example/promo", "https://127.0.0.1.evil.example/", "http://localhost.evil/",
                          "http://localhost/", "http://localhost:8765/huodong/1/", "http://127.0.0.1:8766/huodong/1/",
                          "http://127.0.0.1/huodong/1/", "https://127.0.0.1:8765/huodong/1/", "http://[::1]:8765/"}) {
    auto page = open(url);
    page->webView()->stopLoading();  // the hosts are made up: nothing is fetched
    // The page itself is still requested; only its messages are ignored.
    ASSERT_EQ(page->webView()->loadedRequests().size(), 1u) << url;
    EXPECT_FALSE(page->isBridgeEnabled()) << url;
    postEveryMessage(*page->webView());
    EXPECT_TRUE(page->webView()->evaluatedScripts().empty()) << url;
    EXPECT_EQ(top(), page) << url;
  }
  // Checked once after the loop, since the three recorders gather whatever any of the nine
  // addresses let through.
  EXPECT_TRUE(opened.empty());
  EXPECT_TRUE(shared().empty());
  EXPECT_TRUE(ui::Application::shared()->openedURLs().empty());
}

TEST_F(PosterViewControllerTest, TheBridgeFollowsThePageShownNow) {
  auto page = open("http://127.0.0.1:8765/start");
  page->webView()->setHoldsLoads(true);  // the host is made up: nothing is fetched
  page->webView()->tapLink("http://elsewhere.example/page");
  drain();
  // The same screen had the bridge at its first address, so the answer must follow the link and
  // not be kept from when the screen opened.
  EXPECT_FALSE(page->isBridgeEnabled());
  page->webView()->deliverScriptMessage("JSGetUserInfo", Value::object());
  EXPECT_TRUE(page->webView()->evaluatedScripts().empty());

  // The app set to a server there.
  MHXfrSettings::shared().setNovelBase("http://elsewhere.example/novel");
  // No reload happens in between: changing the setting is enough, so the settings are consulted on
  // each call.
  EXPECT_TRUE(page->isBridgeEnabled());
}

// The pages of the servers the app is set to, and only those, use the
// bridge: here the stand-in servers on a port of their own.
TEST_F(PosterViewControllerTest, PagesOfTheConfiguredServersUseTheBridge) {
  auto server = apptest::startStandInServers();
  ASSERT_TRUE(server);
  const std::string root = server->rootURL();  // "http://127.0.0.1:PORT/"
  // Cuts the digits between the last colon and the closing slash. For a root of 22 characters with
  // that colon at index 16, the port starts at 17 and is 22 - 16 - 2 = 4 characters long.
  const std::string port = root.substr(root.rfind(':') + 1, root.size() - root.rfind(':') - 2);
  const std::string poster = "/rilo_app/huodong/11cnzy/";

  auto page = open(MHXfrSettings::shared().comicBase() + "huodong/11cnzy/");
  ASSERT_TRUE(runUntil([&] { return !page->webView()->isLoading(); }));
  EXPECT_EQ(page->webView()->title(), "精彩活动") << "the stand-in's page is in";
  ASSERT_TRUE(page->isBridgeEnabled());
  page->webView()->deliverScriptMessage("ocNavigateTo", Value{{"view_type", "0"}, {"bid", "12"}});
  EXPECT_EQ(opened, std::vector<std::string>{"comic 12"});

  // The same server under a name the app was not given, and the default
  // server the app is no longer set to.
  for (const std::string& url : {"http://localhost:" + port + poster, "http://127.0.0.1:8765" + poster}) {
    auto other = open(url);
    ASSERT_TRUE(runUntil([&] { return !other->webView()->isLoading(); }));
    EXPECT_FALSE(other->isBridgeEnabled()) << url;
    // Uses 13 instead of 12, so a message that slipped through would show as a second entry in
    // opened.
    other->webView()->deliverScriptMessage("ocNavigateTo", Value{{"view_type", "0"}, {"bid", "13"}});
    EXPECT_EQ(top(), other) << url;
  }
  EXPECT_EQ(opened, std::vector<std::string>{"comic 12"});

  // Set by the options to that name, the app lets its pages use the bridge.
  MHXfrSettings::shared().configure({"--comic-api", "http://localhost:" + port + "/rilo_app/"});
  auto named = open("http://localhost:" + port + poster);
  ASSERT_TRUE(runUntil([&] { return !named->webView()->isLoading(); }));
  EXPECT_TRUE(named->isBridgeEnabled());
  EXPECT_TRUE(AppShellSettings::shared().isOwnWebHost("localhost"));
}

TEST_F(PosterViewControllerTest, BridgeMessagesAreCheckedBeforeUse) {
  auto page = open("http://127.0.0.1:8765/start");
  auto& web = *page->webView();
  // A bare string instead of an object with a url field; the scheme is refused in either form.
  web.deliverScriptMessage("openUrl", Value("itms-apps://itunes.apple.com/app/id1"));
  web.deliverScriptMessage("openUrl", Value{{"url", "tel:10086"}});
  web.deliverScriptMessage("stNavigateTo", Value{{"url", "file:///etc/passwd"}});
  // This message and the next each have one bad field: an unknown view_type with a good bid, then
  // a good view_type with a bid that is no number.
  web.deliverScriptMessage("ocNavigateTo", Value{{"view_type", "7"}, {"bid", "12"}});
  web.deliverScriptMessage("ocNavigateTo", Value{{"view_type", "0"}, {"bid", "x"}});
  // The callback is not a plain function name, so it is not run. The reply is still sent, but to
  // JSGetUserInfoCallback, hence one script below.
  web.deliverScriptMessage("JSGetUserInfo", Value{{"callback", "alert(1);x"}});
  EXPECT_TRUE(ui::Application::shared()->openedURLs().empty());
  EXPECT_TRUE(opened.empty());
  EXPECT_EQ(top(), page);
  ASSERT_EQ(web.evaluatedScripts().size(), 1u);
  EXPECT_TRUE(web.evaluatedScripts()[0].starts_with("JSGetUserInfoCallback({")) << web.evaluatedScripts()[0];
}

}  // namespace
