// The running app against the stand-in servers in this process, used as a
// new user would: the tabs not built yet say what they will hold, the My tab
// logs in and out through the login screen, a comic on the home answers a
// tap, and a shake offers to undo typing.
#include <gtest/gtest.h>

#include "app/My/CenterList/MineViewModel.h"
#include "app/My/KPLoginViewController.h"
#include "app/My/MineViewController.h"
#include "app/My/Setting/AppSetViewController.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/ui/AlertPanel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"
#include "tests/app/Shell/ShellTestSupport.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/FixtureData.h"

namespace {

// The base constructor installs a fake that holds start-up requests for the test to answer. This
// fixture takes it out again and points the app at a local server, so replies arrive through the
// app's own networking and tests wait for them with waitFor().
class ShellAsAUserTest : public ShellTestFixture {
 protected:
  // The base constructor has already reset MHXfrSettings, so the server root set here lasts for
  // the whole test. The shared network handler is dropped first, so none made for an earlier test
  // is reused. The address is read after start(), and a failed start is recorded without ending
  // the constructor, since EXPECT is not fatal.
  ShellAsAUserTest() {
    AppShellRequests::setShared(nullptr);
    MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
    devserver::DevServer::Options options;
    options.log = [](std::string_view) {};
    server = devserver::DevServer::create(options);
    EXPECT_TRUE(server->start());
    MHXfrSettings::shared().useServerRoot(server->rootURL());
  }

  // Runs before the base destructor: the app ends while its server and delegate still exist, then
  // the network handler goes, and the server goes last. The base then resets the settings that
  // still hold the server's address.
  ~ShellAsAUserTest() override {
    ui::Application::shared()->terminate();
    MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
    server.reset();
  }

  // Must come before any helper below, since window() and root() give null until launch() has made
  // the delegate.
  void start() {
    launch();
    passSplash();
  }
  // Lets pushes, pops and fades finish.
  void settle() { advance(ui::NavigationController::kTransitionDuration + 0.01); }
  bool waitFor(const std::function<bool()>& predicate) { return runUntil(predicate); }

  // Only visible buttons are searched, so the tab bar must be showing. The count check keeps the
  // index in range and the button order equal to the tab numbers. A failed ASSERT leaves this
  // helper alone; the calling test goes on.
  void openTab(std::size_t tab) {
    auto buttons = ui::testing::findAllVisible<ui::TabBarButton>(window());
    ASSERT_EQ(buttons.size(), std::size_t{AppScreens::tabCount});
    ASSERT_TRUE(ui::testing::tap(buttons[tab]));
    settle();
  }
  std::shared_ptr<ui::View> find(const std::string& identifier) {
    return ui::testing::findByAccessibilityId(window(), identifier);
  }
  // The null check must stay ahead of the visibility check, which dereferences the view. A view
  // that exists but is hidden or scrolled away fails here instead of taking a tap no user could
  // make.
  void tapId(const std::string& identifier) {
    auto view = find(identifier);
    ASSERT_NE(view, nullptr) << identifier;
    ASSERT_TRUE(ui::testing::isVisible(*view)) << identifier;
    EXPECT_TRUE(ui::testing::tap(view)) << identifier;
  }
  // typeText() names no field, so the text goes wherever the focus is; that is why the focus has
  // to succeed first.
  void typeInto(const std::string& identifier, const std::string& text) {
    auto field = find(identifier);
    ASSERT_NE(field, nullptr) << identifier;
    ASSERT_TRUE(ui::testing::focus(field)) << identifier;
    ASSERT_TRUE(ui::testing::typeText(text)) << identifier;
  }
  // A missing view and a view of another type both end as a null cast. They give a marker text
  // rather than "", so a test that expects an emptied field cannot pass because the field is gone.
  std::string textOf(const std::string& identifier) {
    auto* field = dynamic_cast<ui::TextField*>(find(identifier).get());
    return field ? field->text() : std::string("<no field>");
  }
  bool shows(const std::string& text) { return ui::testing::showsText(window(), text); }
  std::shared_ptr<ui::ViewController> visibleScreen() { return ui::testing::visibleViewController(*window()); }

  void openLoginFromTheMyTab() {
    openTab(AppScreens::myTab);
    tapId("my.login");
    settle();
    ASSERT_NE(std::dynamic_pointer_cast<KPLoginViewController>(visibleScreen()), nullptr);
  }

  std::unique_ptr<devserver::DevServer> server;
};

TEST_F(ShellAsAUserTest, TheMyTabLogsInAndOutThroughTheLoginScreen) {
  start();
  openTab(AppScreens::myTab);
  // Kept so that the later comparisons show the user returning to this very controller, not to a
  // new one of the same type.
  auto myTab = visibleScreen();
  ASSERT_NE(std::dynamic_pointer_cast<MineViewController>(myTab), nullptr);
  EXPECT_FALSE(root()->isTabBarHidden());
  EXPECT_TRUE(shows(MineViewController::kLoggedOutName));
  EXPECT_TRUE(ui::testing::isVisible(*find("my.login")));

  tapId("my.login");
  settle();
  ASSERT_NE(std::dynamic_pointer_cast<KPLoginViewController>(visibleScreen()), nullptr);
  EXPECT_TRUE(root()->isTabBarHidden());
  typeInto("login.account", "13800000101");
  typeInto("login.password", "123456");
  tapId("login.submit");
  // The login is answered by the server, so the user id changes only after some turns of the loop.
  // Only then does settle() have a closing transition to finish.
  ASSERT_TRUE(waitFor([] { return UserManager::userid() == "101"; }));
  settle();

  // Back on the My tab, which shows who is logged in and the entries.
  EXPECT_EQ(visibleScreen(), myTab);
  // The expected name comes from the server's own fixture data, so the test still holds if that
  // data changes. The pointer is used again after the logout.
  const devserver::FixtureUser* user = server->fixtures().user("101");
  ASSERT_NE(user, nullptr);
  EXPECT_TRUE(shows(user->nickname));
  EXPECT_FALSE(shows(MineViewController::kLoggedOutName));
  EXPECT_TRUE(shows("消息中心"));
  EXPECT_EQ(find("my.login"), nullptr);

  // Logging out from the settings list lands on the My tab again.
  tapId("my.setting");
  settle();
  auto settings = std::dynamic_pointer_cast<AppSetViewController>(visibleScreen());
  ASSERT_NE(settings, nullptr);
  // tapId() refuses a view that is not visible, so the row has to be scrolled into sight first.
  settings->scrollToLogout();
  tapId("appset.logout");
  settle();
  // "0" is the user id of a logged-out app, not an empty string.
  EXPECT_EQ(UserManager::userid(), "0");
  EXPECT_EQ(visibleScreen(), myTab);
  EXPECT_TRUE(shows(MineViewController::kLoggedOutName));
  EXPECT_FALSE(shows(user->nickname));
  EXPECT_TRUE(ui::testing::isVisible(*find("my.login")));
  // The server's record of the logout is waited for last, after the checks of what the user sees.
  EXPECT_TRUE(waitFor([&] { return !server->calls("login_out.php").empty(); }));
}

TEST_F(ShellAsAUserTest, TheMyTabFollowsALoginMadeElsewhere) {
  start();
  openTab(AppScreens::myTab);
  // The reply is handed straight to the user manager, and nothing advances the loop before the
  // checks, so the open tab has to follow the login within this call.
  UserManager::sharedManager().loginFinishWithReply(
      foundation::Value{{"code", 0}, {"data", {{"userid", "55"}, {"username", "别处登录"}}}});
  EXPECT_TRUE(shows("别处登录"));
  EXPECT_TRUE(shows("消息中心"));
  EXPECT_EQ(find("my.login"), nullptr);
}

TEST_F(ShellAsAUserTest, LoggedInTheTabsShowTheUnreadCountsAndTheMyTabOpensTheMessageCentre) {
  start();
  EXPECT_EQ(root()->badgeValue(AppScreens::myTab), std::nullopt);
  UserManager::sharedManager().loginFinishWithReply(foundation::Value{{"code", 0}, {"data", {{"userid", "101"}}}});
  advance(0);
  auto& center = MessageCenter::sharedMessageCenter();
  // The two counts feed different tabs and may arrive in either order, so both must be above zero.
  // Otherwise a badge could be compared with a count still at its start.
  ASSERT_TRUE(waitFor([&] { return center.totalNewNotiNum().get() > 0 && center.plazaCommentNum().get() > 0; }));
  // With no request left in flight, no late reply can change a count between reading the badge and
  // reading the centre.
  ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  drain();
  EXPECT_EQ(root()->badgeValue(AppScreens::myTab), std::to_string(center.totalNewNotiNum().get()));
  EXPECT_EQ(root()->badgeValue(AppScreens::circleTab), std::to_string(center.plazaCommentNum().get()));

  openTab(AppScreens::myTab);
  // The My page asks for the user's data again; tap once its rows settled.
  ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  drain();
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(find("my.table"), MineViewModel::kMessageTitle)));
  settle();
  EXPECT_TRUE(shows("消息中心"));
  // The first title proves little, as the logged-in My tab shows the same words. This row and the
  // hidden tab bar tell that the page really opened.
  EXPECT_TRUE(shows("系统通知"));
  EXPECT_TRUE(root()->isTabBarHidden());

  UserManager::sharedManager().exitLogin();
  EXPECT_EQ(root()->badgeValue(AppScreens::myTab), std::nullopt);
  EXPECT_EQ(root()->badgeValue(AppScreens::circleTab), std::nullopt);
  EXPECT_EQ(center.totalNewNotiNum().get(), 0);
  // Counted after the logout, so the polls made while logged in are included: if 3 were made, 120
  // more seconds must leave it at 3.
  const std::size_t asked = server->calls("get_system_notice_new_state").size();
  advance(120);
  drain();
  EXPECT_EQ(server->calls("get_system_notice_new_state").size(), asked) << "no polling after the logout";
}

TEST_F(ShellAsAUserTest, AComicOnTheHomeOpensItsDetailPage) {
  start();
  ASSERT_EQ(root()->selectedIndex(), std::size_t{AppScreens::comicTab});
  std::string title;
  // Takes the first fixture comic whose title is on screen and keeps that title for the tap. The
  // test therefore does not depend on which comics the home lists or in what order.
  ASSERT_TRUE(waitFor([&] {
    for (const auto& comic : server->fixtures().comics()) {
      if (shows(comic.title)) {
        title = comic.title;
        return true;
      }
    }
    return false;
  }));

  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(window(), title)));
  settle();
  EXPECT_FALSE(ui::testing::isHUDShowingText(window(), "漫画详情页即将上线，敬请期待"));
  // Two controllers are the home at the bottom of the stack and the page the tap pushed.
  EXPECT_EQ(root()->navigationControllerAt(AppScreens::comicTab)->viewControllers().size(), 2u);
}

// shake() is expected to return true in every case here, even when switched off or with nothing to
// undo, so only the alert tells the cases apart.
TEST_F(ShellAsAUserTest, AShakeOffersToUndoTypingOnlyOnceTheAppAllowsIt) {
  start();
  openLoginFromTheMyTab();
  typeInto("login.account", "13800000101");
  auto application = ui::Application::shared();

  application->setApplicationSupportsShakeToEdit(false);
  EXPECT_TRUE(application->shake());
  EXPECT_FALSE(ui::testing::isAlertVisible());

  application->setApplicationSupportsShakeToEdit(true);
  EXPECT_TRUE(application->shake());
  auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "撤销键入");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"取消", "撤销"}));
  ASSERT_TRUE(ui::testing::pressAlertButton("取消"));
  advance(ui::AlertPanel::kAnimationDuration);
  EXPECT_EQ(textOf("login.account"), "13800000101");

  // Cancelling kept both the text and the undo step, so a second shake offers it again. Undoing
  // then removes the whole typed text at once, not one character.
  EXPECT_TRUE(application->shake());
  ASSERT_TRUE(ui::testing::pressAlertButton("撤销"));
  advance(ui::AlertPanel::kAnimationDuration);
  EXPECT_EQ(textOf("login.account"), "");

  // Nothing typed since: a shake offers nothing.
  EXPECT_TRUE(application->shake());
  EXPECT_FALSE(ui::testing::isAlertVisible());
}

}  // namespace
