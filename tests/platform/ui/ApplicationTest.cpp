/*
 * Drives the application object through launch, background and foreground, links, notification
 * registration and status bar state. A recording delegate turns each callback into a short line of
 * text, so comparing one list checks the callbacks, their order and their arguments together.
 * Posted notifications go into a second list. Registration answers arrive on a later turn of the
 * loop, so those tests call drain() before reading them, while state changes and links are
 * reported inside the call.
 */
#include "platform/ui/Application.h"

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/Window.h"

namespace {

using ui::Application;
using ui::ApplicationState;

// A missing key gives an empty string, so it looks the same to the caller as a key that holds one.
std::string field(const foundation::Value& value, const char* key) {
  const foundation::Value* found = foundation::find(value, key);
  return found ? foundation::stringValue(*found) : std::string();
}

class RecordingAppDelegate : public ui::ApplicationDelegate {
 public:
  bool applicationDidFinishLaunching(Application&, const foundation::Value& options) override {
    events.push_back("launch " + field(options, "source"));
    // Set by the test, to see whether the answer comes back out of launch().
    return launchAnswer;
  }
  void applicationDidBecomeActive(Application&) override { events.push_back("active"); }
  void applicationWillResignActive(Application&) override { events.push_back("resign"); }
  void applicationDidEnterBackground(Application&) override { events.push_back("background"); }
  void applicationWillEnterForeground(Application&) override { events.push_back("foreground"); }
  void applicationWillTerminate(Application&) override { events.push_back("terminate"); }
  bool applicationOpenURL(Application&, const std::string& url, const foundation::Value&) override {
    events.push_back("open " + url);
    // Accepts some links and refuses others, so a test can tell that the answer is passed on and
    // not made up by the application.
    return url.starts_with("wb");
  }
  void applicationDidRegisterForRemoteNotifications(Application&, const std::string& token) override {
    // Only the length goes into the list, so the comparison does not depend on the token's
    // content; the full text is kept in deviceToken.
    events.push_back("token " + std::to_string(token.size()));
    deviceToken = token;
  }
  void applicationDidFailToRegisterForRemoteNotifications(Application&, const std::string& error) override {
    events.push_back("token error " + error);
  }
  void applicationDidRegisterUserNotificationSettings(Application&, unsigned types) override {
    events.push_back("settings " + std::to_string(types));
  }
  void applicationDidReceiveRemoteNotification(Application&, const foundation::Value& userInfo) override {
    events.push_back("push " + field(userInfo, "id"));
  }

  bool launchAnswer = true;
  std::vector<std::string> events;
  std::string deviceToken;
};

class ApplicationTest : public ControllerTestFixture {
 protected:
  // Member initializers run before this body, so the application and the delegate both exist by
  // now.
  ApplicationTest() { application->setDelegate(delegate); }

  // Watches the application's notifications.
  void observe(const char* name) {
    subscriptions.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
        name, [this, name](const foundation::Notification&) { notifications.push_back(name); }));
  }

  std::shared_ptr<Application> application = Application::shared();
  // The fixture owns the delegate, since the application holds it only weakly; see the last test.
  std::shared_ptr<RecordingAppDelegate> delegate = std::make_shared<RecordingAppDelegate>();
  std::vector<foundation::Subscription> subscriptions;
  std::vector<std::string> notifications;
};

TEST_F(ApplicationTest, LaunchTellsTheDelegateThenBecomesActive) {
  // Both observers are added before launch(), because its notifications are posted during the
  // call.
  observe(Application::kDidFinishLaunchingNotification);
  observe(Application::kDidBecomeActiveNotification);
  delegate->launchAnswer = false;
  // The delegate's false comes back as the result but does not stop the launch: the application
  // still becomes active.
  EXPECT_FALSE(application->launch(foundation::Value{{"source", "push"}}));
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"launch push", "active"}));
  EXPECT_EQ(application->applicationState(), ApplicationState::active);
  EXPECT_EQ(notifications, (std::vector<std::string>{Application::kDidFinishLaunchingNotification,
                                                     Application::kDidBecomeActiveNotification}));
}

TEST_F(ApplicationTest, GoesToTheBackgroundAndComesBack) {
  application->launch();
  // Forgets the launch callbacks, so the list below starts at the change to the background.
  delegate->events.clear();
  observe(Application::kWillResignActiveNotification);
  observe(Application::kDidEnterBackgroundNotification);
  observe(Application::kWillEnterForegroundNotification);

  application->enterBackground();
  EXPECT_EQ(application->applicationState(), ApplicationState::background);
  // A repeated call in the background changes nothing: the lists below hold one resign and one
  // background entry.
  application->enterBackground();
  // Coming from the background, this reports foreground first and active second.
  application->becomeActive();
  EXPECT_EQ(application->applicationState(), ApplicationState::active);
  application->terminate();
  EXPECT_EQ(delegate->events,
            (std::vector<std::string>{"resign", "background", "foreground", "active", "terminate"}));
  EXPECT_EQ(notifications, (std::vector<std::string>{Application::kWillResignActiveNotification,
                                                     Application::kDidEnterBackgroundNotification,
                                                     Application::kWillEnterForegroundNotification}));
}

TEST_F(ApplicationTest, LinksToOtherAppsAreRecordedAndAnswered) {
  struct Case {
    std::string url;
    bool expected;
  };
  application->setCanOpenURL("weixin://", true);
  application->setCanOpenURL("mqq://", false);
  application->setCanOpenURL("weixin://dl/business", false);
  // The last two need no recorded answer: the web link is allowed by default and the unknown
  // scheme is refused.
  const std::vector<Case> cases = {
      {"weixin://app/wx123", true},
      {"weixin://dl/business/?t=1", false},
      {"mqq://im/chat", false},
      {"https://example.com/page", true},
      {"alipay://pay", false},
  };
  for (const Case& c : cases) EXPECT_EQ(application->canOpenURL(c.url), c.expected) << c.url;
  EXPECT_EQ(application->canOpenURLQueries().size(), cases.size());
  EXPECT_TRUE(application->openURL("https://example.com/help"));
  // A link that cannot be opened is refused but still recorded among the opened ones.
  EXPECT_FALSE(application->openURL("itms-apps://app/1"));
  EXPECT_EQ(application->openedURLs(),
            (std::vector<std::string>{"https://example.com/help", "itms-apps://app/1"}));
  // Opening a link does not count as a query, so the number is unchanged.
  EXPECT_EQ(application->canOpenURLQueries().size(), cases.size());
}

TEST_F(ApplicationTest, IncomingLinksGoToTheDelegate) {
  EXPECT_TRUE(application->handleOpenURL("wb2748159064://response"));
  // A refused link still reaches the delegate, as the event list shows. Neither call needs a
  // launch first.
  EXPECT_FALSE(application->handleOpenURL("other://x"));
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"open wb2748159064://response", "open other://x"}));
}

TEST_F(ApplicationTest, RemoteNotificationRegistrationAnswersOnALaterTurn) {
  application->registerForRemoteNotifications();
  EXPECT_TRUE(delegate->events.empty());
  drain();
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"token 32"}));
  EXPECT_TRUE(application->isRegisteredForRemoteNotifications());
  // Replaces the 32-character default token, and the next registration delivers it.
  application->setRemoteNotificationDeviceToken("abc");
  application->registerForRemoteNotifications();
  drain();
  EXPECT_EQ(delegate->deviceToken, "abc");

  // Clears the registration made above, so the final false shows that a failed attempt does not
  // register.
  application->unregisterForRemoteNotifications();
  application->setRemoteNotificationRegistrationError("no entitlement");
  application->registerForRemoteNotifications();
  drain();
  EXPECT_EQ(delegate->events.back(), "token error no entitlement");
  EXPECT_FALSE(application->isRegisteredForRemoteNotifications());

  // Delivered inside the call, without drain(), and even though registration has just failed.
  application->receiveRemoteNotification(foundation::Value{{"id", "42"}});
  EXPECT_EQ(delegate->events.back(), "push 42");
}

TEST_F(ApplicationTest, UserNotificationSettingsGrantWhatTheUserAllows) {
  EXPECT_EQ(application->currentUserNotificationTypes(), ui::UserNotificationType::kNone);
  application->setUserAllowsNotificationTypes(ui::UserNotificationType::kBadge | ui::UserNotificationType::kSound);
  application->registerUserNotificationSettings(ui::UserNotificationType::kAll);
  // The grant is what was asked for cut down to what the user allows: everything requested, badge
  // and sound allowed, so only these two remain. It can be read at once, while the delegate hears
  // of it after a turn of the loop, as the number 3.
  EXPECT_EQ(application->currentUserNotificationTypes(),
            ui::UserNotificationType::kBadge | ui::UserNotificationType::kSound);
  drain();
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"settings 3"}));
}

TEST_F(ApplicationTest, StatusBarBadgeAndKeyWindow) {
  // Switched off first, so that the style set on the application itself is the one that counts.
  application->setViewControllerBasedStatusBarAppearance(false);
  application->setStatusBarStyle(ui::StatusBarStyle::lightContent);
  EXPECT_EQ(application->statusBarStyle(), ui::StatusBarStyle::lightContent);
  EXPECT_EQ(application->statusBarFrame(), (foundation::Rect{0, 0, 375, 20}));
  application->setStatusBarHidden(true, ui::StatusBarAnimation::fade);
  // The frame is empty straight away, although the hiding was asked for with a fade.
  EXPECT_TRUE(application->statusBarFrame().isEmpty());

  application->setApplicationIconBadgeNumber(7);
  EXPECT_EQ(application->applicationIconBadgeNumber(), 7);

  auto window = ui::Window::create();
  // Creating a window does not make it the key window; makeKeyAndVisible() does.
  EXPECT_EQ(application->keyWindow(), nullptr);
  window->makeKeyAndVisible();
  EXPECT_EQ(application->keyWindow(), window);

  // A fresh application forgets all of it.
  Application::resetForTesting();
  auto fresh = Application::shared();
  // The fixture still holds the old object, so the new one cannot share its address and the
  // comparison is reliable.
  EXPECT_NE(fresh, application);
  EXPECT_EQ(fresh->applicationIconBadgeNumber(), 0);
  EXPECT_EQ(fresh->keyWindow(), nullptr);
  EXPECT_EQ(fresh->delegate(), nullptr);
}

TEST_F(ApplicationTest, DelegateIsHeldWeakly) {
  std::weak_ptr<RecordingAppDelegate> weak = delegate;
  delegate.reset();
  // The fixture's pointer was the only strong one. Had the application kept its own, the delegate
  // would still be alive here.
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(application->delegate(), nullptr);
  // With no delegate to ask, launch() answers true.
  EXPECT_TRUE(application->launch());
}

}  // namespace
