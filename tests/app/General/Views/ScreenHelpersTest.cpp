/*
 * Exercises the helpers that screens share for toasts, progress and waiting HUDs, network and
 * login checks, the network-error picture and the reward after sharing. A test sets the state
 * those helpers read, such as the overridden network status or the logged-in user, calls a helper
 * and then looks at the window or the screen's view. That state lives in shared objects, so the
 * fixture puts it back afterwards. The sharing tests add a local server and wait for the reply to
 * be handled before they look for the announcement and the level toast.
 */
#include "app/General/Categorys/UIViewControllerKP_helper.h"

#include <gtest/gtest.h>

#include "app/General/Categorys/HudHelpers.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/General/Views/KPTaskSucessView.h"
#include "app/My/KPLoginViewController.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/sdk/NotificationPermission.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Touches.h"
#include "testing/AppStandInServers.h"
#include "testing/LocalServer.h"
#include "testing/RepliesInFlight.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

namespace {

using Helper = UIViewControllerKP_helper;
using testsupport::ScriptedReply;
using ui::ProgressHUD;
using ui::testing::advance;
using ui::testing::hudText;

// Puts a screen inside a navigation controller before each test, since some helpers need a window
// to draw on or a controller to push from.
class ScreenHelpersTest : public AppWindowFixture {
 protected:
  ScreenHelpersTest() { screen = showScreenInNavigation(); }
  // These settings belong to process-wide objects that outlive the test, so an override left in
  // place would change the outcome of tests run later.
  ~ScreenHelpersTest() override {
    net::Reachability::shared()->setOverrideStatus(std::nullopt);
    UserManager::sharedManager().setUserModel(nullptr);
    sdk::NotificationPermission::resetForTesting();
    MHXfrSettings::resetToDefaults();
    APPSetManager::resetForTesting();
  }

  apptest::RepliesInFlight _repliesInFlight;

  static void network(net::Reachability::Status status) { net::Reachability::shared()->setOverrideStatus(status); }
  // Takes the id as text because the login check has to judge odd values such as "abc" and "-3".
  static void logIn(const std::string& userid) {
    auto model = UserDataModel::create();
    model->setUserid(userid);
    UserManager::sharedManager().setUserModel(model);
  }
  std::shared_ptr<ProgressHUD> toastOn(const std::shared_ptr<ui::View>& view) { return ProgressHUD::HUDForView(view); }
  // Looks the picture up by tag on every call, so it finds a replacement too and gives null once
  // the picture is gone.
  std::shared_ptr<ui::View> errorPicture() { return screen->view()->viewWithTag(Helper::kErrorImageTag); }

  std::shared_ptr<ui::ViewController> screen;
};

TEST_F(ScreenHelpersTest, ToastsSitWhereEachHelperPutsThem) {
  auto view = screen->view();
  const double height = view->frame().height();
  // Hidden on purpose: showing a message must also bring the screen's view back.
  screen->view()->setHidden(true);
  Helper::showMessage(*screen, "已收藏");
  EXPECT_FALSE(view->isHidden());
  auto low = toastOn(view);
  ASSERT_NE(low, nullptr);
  // The offset counts from the centre of the view. For a view 600 high it would be 231, which puts
  // the toast 69 above the bottom edge.
  EXPECT_DOUBLE_EQ(low->yOffset(), height / 2 - 69);
  EXPECT_EQ(low->label()->font(), graphics::Font::systemFont(13));
  EXPECT_DOUBLE_EQ(low->margin(), 10);
  EXPECT_FALSE(low->isUserInteractionEnabled());
  // One second on show, then the fade, and a little more to get past the end of both.
  advance(1 + ProgressHUD::kAnimationDuration + 0.01);
  EXPECT_EQ(low->superview(), nullptr);

  Helper::showCenterMessage(*screen, "正在分享到QQ空间", 2);
  // The same reckoning from the top: in a view 600 high, -100 from the centre is 200 below the
  // upper edge.
  EXPECT_DOUBLE_EQ(toastOn(view)->yOffset(), 200 - height / 2);
  Helper::showCenterMessage(*screen, "分享到QQ空间成功", 2);
  // The second message replaces the first on the same view, unlike the window toasts in the next
  // test, which stack.
  EXPECT_EQ(ProgressHUD::allHUDsForView(view).size(), 1u);
  EXPECT_EQ(hudText(window), "分享到QQ空间成功");
}

TEST_F(ScreenHelpersTest, WindowToastsStackAndLastTheirTime) {
  Helper::showCenterWindowMessage(*screen, "第一条", 2);
  // The later toast has the shorter time, so its end uncovers the first one, which must keep its
  // own two seconds.
  Helper::showCenterWindowMessage(*screen, "第二条", 1);
  auto huds = ProgressHUD::allHUDsForView(window);
  ASSERT_EQ(huds.size(), 2u);
  EXPECT_EQ(huds[0]->labelText(), "第一条");
  EXPECT_DOUBLE_EQ(huds[0]->yOffset(), 0);
  advance(1.01);
  EXPECT_EQ(hudText(window), "第一条");
  advance(1);
  EXPECT_EQ(hudText(window), "");
}

TEST_F(ScreenHelpersTest, ProgressRingThenSuccess) {
  Helper::showMBHudProgressH(*screen, 0.3, "上传中");
  auto ring = toastOn(window);
  ASSERT_NE(ring, nullptr);
  EXPECT_EQ(ring->mode(), ui::ProgressHUDMode::annularDeterminate);
  EXPECT_FLOAT_EQ(static_cast<float>(ring->progress()), 0.3f);
  Helper::showMBHudProgressH(*screen, 0.8, "上传中 2/3");
  // The second call updates the HUD that is already up, so the pointer taken earlier also shows
  // the new progress and text.
  EXPECT_EQ(ProgressHUD::allHUDsForView(window).size(), 1u);
  EXPECT_FLOAT_EQ(static_cast<float>(ring->progress()), 0.8f);
  EXPECT_EQ(ring->labelText(), "上传中 2/3");

  Helper::showMBHudSuccess(*screen, "上传成功", "共3张");
  // Success reuses the ring's HUD and swaps the ring for a picture, which is why the old pointer
  // is checked again.
  EXPECT_EQ(ring->mode(), ui::ProgressHUDMode::customView);
  EXPECT_EQ(hudText(window), "上传成功\n共3张");
  EXPECT_EQ(ring->detailsLabelFont(), graphics::Font::systemFont(11));
  ASSERT_NE(std::dynamic_pointer_cast<ui::ImageView>(ring->customView()), nullptr);
  // Just short of one second the message must still stand; the next step goes past the second and
  // the fade.
  advance(0.99);
  EXPECT_EQ(hudText(window), "上传成功\n共3张");
  advance(0.02 + ProgressHUD::kAnimationDuration);
  EXPECT_EQ(ring->superview(), nullptr);

  // Empty details add no second line, so the text read back has no trailing newline.
  Helper::showMBHudError(*screen, "上传失败", "");
  EXPECT_EQ(hudText(window), "上传失败");
  advance(1.5);
  EXPECT_EQ(hudText(window), "");
}

TEST_F(ScreenHelpersTest, ProgressLeavesAToastOnTheWindowAlone) {
  HudHelpers::show("复制链接成功", 2);
  Helper::showMBHudProgressH(*screen, 0.5, "上传中");
  EXPECT_EQ(hudText(window), "复制链接成功");
  // The HUD found on the window is still the toast with its custom view; the progress call neither
  // turned it into a ring nor covered it.
  EXPECT_EQ(toastOn(window)->mode(), ui::ProgressHUDMode::customView);
}

TEST_F(ScreenHelpersTest, WaitingHUDShowsAgainAfterHiding) {
  Helper::showHUD(*screen);
  auto first = Helper::hud(*screen);
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->dimBackground());
  EXPECT_TRUE(ui::testing::isHUDShowing(window));
  Helper::hideHUD(*screen);
  EXPECT_FALSE(ui::testing::isHUDShowing(window));
  EXPECT_EQ(Helper::hud(*screen), nullptr);
  Helper::showHUD(*screen);
  // The first HUD is still held here, so its address cannot be reused and the comparison really
  // proves that a new one was made.
  EXPECT_NE(Helper::hud(*screen), first);
  EXPECT_TRUE(ui::testing::isHUDShowing(window));
}

// A screen that hides the navigation bar draws its own back button in its
// place: the waiting HUD covers the screen below it, not the button.
TEST_F(ScreenHelpersTest, WaitingHUDLeavesTheBackButtonInReach) {
  screen->navigationController()->setNavigationBarHidden(true, false);
  int backTaps = 0;
  auto back = ui::Button::create(ui::Rect{10, 30, 23, 23});
  back->onClick = [&](ui::Control&) { ++backTaps; };
  screen->view()->addSubview(back);
  auto below = ui::Button::create(ui::Rect{10, 300, 100, 40});
  screen->view()->addSubview(below);
  Helper::showHUD(*screen);
  ASSERT_TRUE(Helper::hud(*screen));
  // The button ends at 53, so a HUD that starts at 64 leaves it free, while the other button at
  // 300 lies underneath.
  EXPECT_DOUBLE_EQ(Helper::hud(*screen)->frame().y(), 64);
  EXPECT_TRUE(ui::testing::tap(back));
  EXPECT_EQ(backTaps, 1);
  EXPECT_FALSE(ui::testing::tap(below)) << "the HUD still keeps the waiting screen from taps";
}

TEST_F(ScreenHelpersTest, WaitingHUDGoesWhenItsScreenDoes) {
  Helper::showHUD(*screen);
  ASSERT_TRUE(ui::testing::isHUDShowing(window));
  // Pushes without animation, so the HUD has to be gone as soon as the call returns.
  screen->navigationController()->pushViewController(ui::ViewController::create(), false);
  EXPECT_FALSE(ui::testing::isHUDShowing(window));
  EXPECT_EQ(Helper::hud(*screen), nullptr);
}

TEST_F(ScreenHelpersTest, NetworkAndLoginChecks) {
  network(net::Reachability::Unknown);
  // An unknown status counts as connected; NotReachable is what makes the check fail.
  EXPECT_TRUE(Helper::APIHook(*screen, false));
  network(net::Reachability::NotReachable);
  EXPECT_FALSE(Helper::APIHook(*screen, false));
  EXPECT_EQ(hudText(window), Helper::kOfflineText);

  network(net::Reachability::ViaWiFi);
  EXPECT_FALSE(Helper::APIHook(*screen, true));
  EXPECT_EQ(hudText(window), Helper::kLoginFirstText);
  // The toast comes first and the login screen follows within a second, so the clock must move
  // before looking for it.
  advance(1);
  EXPECT_NE(std::dynamic_pointer_cast<KPLoginViewController>(ui::testing::visibleViewController(*window)), nullptr);

  // A negative id passes as logged in while text that is no number does not; an id of "0" is
  // covered by the sharing tests.
  logIn("-3");
  EXPECT_TRUE(Helper::LoginHook(*screen));
  logIn("abc");
  EXPECT_FALSE(Helper::LoginHook(*screen));
  logIn("12");
  EXPECT_TRUE(Helper::APIHook(*screen, true));
  EXPECT_EQ(Helper::getNetWorkStaus(), 2);
}

TEST_F(ScreenHelpersTest, EmptyTexts) {
  EXPECT_TRUE(Helper::isEmpty(std::nullopt));
  EXPECT_TRUE(Helper::isEmpty(std::string("")));
  // Spaces, tabs and line breaks alone count as empty, but blanks around a letter do not.
  EXPECT_TRUE(Helper::isEmpty(std::string(" \n\t \r\n")));
  EXPECT_FALSE(Helper::isEmpty(std::string("  a  ")));
}

TEST_F(ScreenHelpersTest, NotificationCheckAndNetworkReminder) {
  EXPECT_FALSE(Helper::apnsJudgeOpen(*screen));
  EXPECT_EQ(hudText(window), Helper::kNotificationsOffText);
  sdk::NotificationPermission::shared().requestAuthorization(sdk::NotificationType::kAll);
  // Lets the answer to the permission request arrive before the second check.
  drain();
  EXPECT_TRUE(Helper::apnsJudgeOpen(*screen));

  struct Case {
    bool remind;
    net::Reachability::Status status;
    const char* text;
  };
  APPSetManager::resetForTesting();
  APPSetManager::sharedAPPSetManager().loadAppSet();
  // The reminder setting matters on mobile data alone: offline shows its text even with the
  // setting off, and Wi-Fi shows nothing even with it on.
  for (const Case& c : {Case{true, net::Reachability::ViaWWAN, Helper::kMobileDataText},
                        Case{false, net::Reachability::ViaWWAN, ""},
                        Case{false, net::Reachability::NotReachable, Helper::kOfflineText},
                        Case{true, net::Reachability::ViaWiFi, ""}}) {
    // Lets the toast of the previous case run out, as hudText() would otherwise read it in a case
    // that expects none.
    advance(2);
    APPSetManager::sharedAPPSetManager().setAppMobileNetworkRemind(c.remind);
    drain();
    // Confirms that the setting has arrived, so that a wrong text below points to the helper and
    // not to the setup.
    ASSERT_EQ(APPSetManager::sharedAPPSetManager().appMobileNetworkRemind(), c.remind);
    network(c.status);
    Helper::showNetWorkCondation(*screen);
    EXPECT_EQ(hudText(window), c.text) << c.remind << " " << c.status;
  }
}

// A screen that loads again from the network-error picture.
class ReloadingScreen : public ui::ViewController, public KPNetErrorRefreshing {
 public:
  static std::shared_ptr<ReloadingScreen> create() { return std::shared_ptr<ReloadingScreen>(new ReloadingScreen()); }
  void netErrorRefreshRequest() override {
    // Runs the shared handling first and then counts, so a tap made offline is counted although
    // the picture stays.
    UIViewControllerKP_helper::netErrorRefreshRequest(*this);
    ++reloads;
  }
  int reloads = 0;
};

TEST_F(ScreenHelpersTest, NetworkErrorPictureAndItsTap) {
  network(net::Reachability::ViaWiFi);
  auto behind = ui::Label::create({20, 100, 200, 30});
  behind->setText("旧的内容");
  screen->view()->addSubview(behind);
  ASSERT_TRUE(testsupport::seesText("旧的内容"));
  // On Wi-Fi this check puts up no picture, whereas isRequestError() below does so whatever the
  // network status.
  Helper::isNetError(*screen);
  EXPECT_EQ(errorPicture(), nullptr);
  Helper::isRequestError(*screen);
  auto first = errorPicture();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->frame(), screen->view()->bounds());
  EXPECT_TRUE(ui::testing::showsText(window, Helper::kErrorImageText));
  EXPECT_FALSE(testsupport::seesText("旧的内容")) << "what the picture stands for does not show through it";
  Helper::isRequestError(*screen);
  // A second failure replaces the picture instead of stacking another. The old one is still held
  // by this test, so the two addresses cannot coincide.
  EXPECT_NE(errorPicture(), first);
  EXPECT_EQ(first->superview(), nullptr);

  network(net::Reachability::NotReachable);
  ui::testing::tap(errorPicture());
  // A tap while offline leaves a picture up; once the network is back, the next tap takes it away.
  EXPECT_NE(errorPicture(), nullptr);
  network(net::Reachability::ViaWWAN);
  ui::testing::tap(errorPicture());
  EXPECT_EQ(errorPicture(), nullptr);

  auto reloading = ReloadingScreen::create();
  showRoot(reloading);
  network(net::Reachability::NotReachable);
  Helper::isNetError(*reloading);
  ui::testing::tap(reloading->view()->viewWithTag(Helper::kErrorImageTag));
  // The tap reaches the screen's own override through KPNetErrorRefreshing, and since the network
  // is still down the picture remains.
  EXPECT_EQ(reloading->reloads, 1);
  EXPECT_NE(reloading->view()->viewWithTag(Helper::kErrorImageTag), nullptr);
  Helper::removeErrorImage(*reloading);
  EXPECT_EQ(reloading->view()->viewWithTag(Helper::kErrorImageTag), nullptr);
}

// Derives from the screen fixture so that its destructor also resets the comic base set here,
// after the server member has been destroyed.
class ShareRewardTest : public ScreenHelpersTest {
 protected:
  // The base ends in a slash and the request's path brings another, hence the double slash in the
  // paths scripted below.
  ShareRewardTest() { MHXfrSettings::shared().setComicBase(server.url("/rilo_app/")); }

  void share(const std::string& reply) {
    server.reply("/rilo_app//app/", ScriptedReply::html(reply));
    // Counted before the call, because a test may share several times and must wait for the
    // request of this one.
    std::size_t before = server.requestCount();
    Helper::sharedSuceessPostToGetSocre(*screen, "qq", "321");
    ASSERT_TRUE(runUntil([&] { return server.requestCount() > before; }));
    // The item leaves the handler once its reply has been handled.
    ASSERT_TRUE(runUntil([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  }
  std::shared_ptr<KPTaskSucessView> announcement() { return ui::testing::findFirst<KPTaskSucessView>(window); }

  testsupport::LocalServer server;
};

TEST_F(ShareRewardTest, AnnouncementAndLevelToastFromTheReply) {
  // Somebody has to be logged in, or the helper sends no request and share() would fail waiting
  // for it.
  logIn("88");
  // The code and the experience come as strings here and as numbers in the next test; both forms
  // must be accepted.
  share(R"({"code":"0","data":{"get_score":{"record":"完成任务 分享漫画","add_score":10,"add_exp":"5",
            "reward":[{"id":1}],"exp_lv_id":7}}})");
  auto request = server.lastRequest("/rilo_app//app/");
  EXPECT_EQ(request.param("c"), "BookDetail");
  EXPECT_EQ(request.param("a"), "share_success");
  ASSERT_NE(announcement(), nullptr);
  EXPECT_TRUE(ui::testing::showsText(window, "分享漫画"));
  EXPECT_EQ(hudText(window), "升到7级");
  // The level is stored as text even though the reply gives it as a number.
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey(Helper::kExpLevelKey), "7");
}

TEST_F(ShareRewardTest, RepliesWithoutARewardShowLessOrNothing) {
  logIn("88");
  share(R"({"code":0,"data":{"get_score":{"record":"完成任务 分享漫画","add_score":10,"add_exp":5,"reward":[]}}})");
  EXPECT_NE(announcement(), nullptr);
  EXPECT_EQ(hudText(window), "");
  // The key must be absent altogether: a reply with an empty reward list still shows the card but
  // stores no level.
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().objectForKey(Helper::kExpLevelKey), foundation::Value());
  // Announcements stay until tapped, so this one is removed by hand; otherwise the checks for null
  // below would find it.
  announcement()->removeFromSuperview();

  share(R"({"code":0,"data":{"get_score":{}}})");
  EXPECT_EQ(announcement(), nullptr);
  // A nonzero code suppresses everything, even though the reply carries a record and a reward.
  share(R"({"code":1,"data":{"get_score":{"record":"x","reward":[1]}}})");
  EXPECT_EQ(announcement(), nullptr);
  EXPECT_EQ(hudText(window), "");
}

TEST_F(ShareRewardTest, NobodyLoggedInSendsNothing) {
  // An id of "0" counts as nobody, although a user model is set.
  logIn("0");
  Helper::sharedSuceessPostToGetSocre(*screen, "qq", "321");
  drain();
  // Waits until no replies are in flight before counting, so that a request sent late would still
  // be noticed.
  ASSERT_TRUE(runUntilQuiet([this] { return _repliesInFlight.none(); }));
  EXPECT_EQ(server.requestCount(), 0u);
}

}  // namespace
