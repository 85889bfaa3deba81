// The notification prompt's two rules and its card over a host that owns it.
#include <gtest/gtest.h>

#include "app/My/PermitPushViewController.h"
#include "platform/sdk/NotificationPermission.h"
#include "tests/app/My/MyPagesTestSupport.h"

namespace {

using foundation::Value;
using mytest::MyPagesFixture;

// Checks when the notification prompt may show and what happens when it is confirmed. Both rules
// read a stored count and time, the limits from the server and a clock that the fixture replaces
// with its own fixed number. Tests write the stored record relative to that number, so the hours
// since the last showing are exact. The last test shows the prompt and follows it through closing
// until prompt and host are both gone.
class PermitPushViewControllerTest : public MyPagesFixture {
 protected:
  void SetUp() override {
    MyPagesFixture::SetUp();
    sdk::NotificationPermission::resetForTesting();
    // The source captures this fixture, so TearDown takes it away again before the fixture is
    // destroyed.
    PermitPushViewController::setNowSource([this] { return now; });
  }
  void TearDown() override {
    PermitPushViewController::setNowSource(nullptr);
    sdk::NotificationPermission::resetForTesting();
  }
  void shownBefore(int count, std::int64_t secondsAgo) {
    foundation::UserDefaults::standardUserDefaults().setObject(
        PermitPushViewController::kPermitPushInfoKey,
        Value{{"count", std::to_string(count)}, {"time", std::to_string(now - secondsAgo)}});
  }
  void serverSays(const char* count, const char* again) {
    APPSetManager::sharedAPPSetManager().applyRemindConfig(
        Value{{"code", 0}, {"data", {{"notify_count", count}, {"notify_again", again}}}});
  }
  std::int64_t now = 1'800'000'000;
};

TEST_F(PermitPushViewControllerTest, TheRulesCountShowingsAndPauses) {
  struct Case {
    const char* name;
    int count;
    std::int64_t ago;
    bool ruleA;
    bool ruleB;
  };
  // The second and fourth rows mark the edges. At 7 days 1 hour the first rule still refuses while
  // the second agrees, and at exactly 168 hours, which is 7 days, the second refuses too. A count
  // of 0 passes both rules although its time is the present moment, and a count of 2 fails both
  // even after 30 days.
  const Case cases[] = {
      {"never shown", 0, 0, true, true},
      {"7 days 1 hour ago", 1, 7 * 86400 + 3600, false, true},
      {"8 days ago", 1, 8 * 86400, true, true},
      {"168 hours ago", 1, 168 * 3600, false, false},
      {"shown twice", 2, 30 * 86400, false, false},
  };
  for (const Case& c : cases) {
    shownBefore(c.count, c.ago);
    EXPECT_EQ(PermitPushViewController::PermitPushViewShouldShow(), c.ruleA) << c.name;
    EXPECT_EQ(PermitPushViewController::_PermitPushViewShouldShow(), c.ruleB) << c.name;
  }
}

TEST_F(PermitPushViewControllerTest, TheServerCanAllowMoreShowingsAndShorterPauses) {
  // The answer raises the limit to 5 showings and cuts the pause to 30 hours. Three earlier
  // showings now pass, 31 hours are enough, and exactly 30 are not.
  serverSays("5", "30");
  shownBefore(3, 31 * 3600);
  EXPECT_TRUE(PermitPushViewController::_PermitPushViewShouldShow());
  shownBefore(3, 30 * 3600);
  EXPECT_FALSE(PermitPushViewController::_PermitPushViewShouldShow());
  shownBefore(3, 2 * 86400);
  EXPECT_TRUE(PermitPushViewController::PermitPushViewShouldShow());
}

TEST_F(PermitPushViewControllerTest, NotificationsAllowedShowNothingAndRecordNothing) {
  sdk::NotificationPermission::shared().requestAuthorization(sdk::NotificationType::kAll);
  // The clock moves a little so that the answer to the permission request is in before the rule is
  // asked.
  advance(0.01);
  EXPECT_FALSE(PermitPushViewController::_PermitPushViewShouldShow());
  EXPECT_TRUE(foundation::UserDefaults::standardUserDefaults()
                  .dictionaryForKey(PermitPushViewController::kPermitPushInfoKey)
                  .empty());
}

TEST_F(PermitPushViewControllerTest, ConfirmingClosesASecondLaterWithTheCancelCallbackOnly) {
  auto host = FatherViewController::create("host");
  push(host);
  int cancelled = 0;
  int completed = 0;
  auto prompt = PermitPushViewController::showPermitPushViewOnVC(host, 1, std::string("null"), std::nullopt,
                                                                  std::nullopt, std::nullopt, [&] { ++completed; },
                                                                  [&] { ++cancelled; });
  ASSERT_TRUE(prompt->isShown());
  EXPECT_TRUE(shows(PermitPushViewController::kDefaultMainTitle));
  EXPECT_EQ(foundation::stringValue(foundation::UserDefaults::standardUserDefaults().dictionaryForKey(
                                        PermitPushViewController::kPermitPushInfoKey),
                                    "count"),
            "1");
  std::weak_ptr<PermitPushViewController> weakPrompt = prompt;
  // The test lets go of its own reference, so that the weak pointer tells whether anything else
  // still holds the prompt after it closes.
  prompt.reset();
  tapId("permitPush.confirm");
  // The tap by itself calls nothing back; the callback comes once the close delay has passed.
  EXPECT_EQ(cancelled, 0);
  advance(PermitPushViewController::kCloseDelay + 0.01);
  EXPECT_EQ(cancelled, 1);
  EXPECT_EQ(completed, 0);
  EXPECT_FALSE(shows(PermitPushViewController::kDefaultMainTitle));
  EXPECT_TRUE(weakPrompt.expired());
  // The host does not live on through its prompt.
  std::weak_ptr<ui::ViewController> weakHost = host;
  host.reset();
  // The navigation stack holds the host as well, so it has to be popped before the weak pointer
  // can expire.
  _navigation->popViewController(false);
  settle();
  EXPECT_TRUE(weakHost.expired());
}

}  // namespace
