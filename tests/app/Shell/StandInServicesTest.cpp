/*
 * Checks the in-process push, notification permission and advertising services that the app tests
 * rely on, and the comparison of version numbers. The services are shared objects, so tests talk
 * to them directly and the fixture resets them first. Results of alias and permission requests
 * wait on the manual main loop, so a test sees them only after drain().
 */
#include <gtest/gtest.h>

#include "app/Shell/AppStoreVersionCheck.h"
#include "platform/sdk/AdConversion.h"
#include "platform/sdk/NotificationPermission.h"
#include "platform/sdk/PushService.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::Value;

// Built on the plain main loop fixture because no app is launched. The reset runs before each
// test, so the order of the tests does not matter.
class StandInServicesTest : public MainLoopFixture {
 protected:
  StandInServicesTest() {
    sdk::PushService::resetForTesting();
    sdk::NotificationPermission::resetForTesting();
    sdk::AdConversion::resetForTesting();
  }
};

TEST_F(StandInServicesTest, PushAliasResultsComeLaterWithTheirCode) {
  auto& push = sdk::PushService::shared();
  std::vector<std::string> results;
  push.setAlias("42", [&](int code, const std::string& alias) { results.push_back(std::to_string(code) + " " + alias); });
  // The callback must not run inside setAlias(), so a caller can finish its own work before the
  // result comes.
  EXPECT_TRUE(results.empty());
  drain();
  EXPECT_EQ(push.alias(), "42");

  // The code stays in force for later requests until it is set again, which is why it goes back to
  // 0 before the alias is deleted.
  push.setAliasResultCode(6002);
  push.setAlias("43", [&](int code, const std::string& alias) { results.push_back(std::to_string(code) + " " + alias); });
  drain();
  EXPECT_EQ(push.alias(), "42");  // a failed bind keeps the old alias
  push.setAliasResultCode(0);
  push.deleteAlias([&](int code, const std::string&) { results.push_back("deleted " + std::to_string(code)); });
  drain();
  EXPECT_EQ(push.alias(), "");
  EXPECT_EQ(results, (std::vector<std::string>{"0 42", "6002 43", "deleted 0"}));
  // The log holds what was asked, not what succeeded, so the failed bind of 43 is in it.
  EXPECT_EQ(push.calls(), (std::vector<std::string>{"alias 42", "alias 43", "unalias"}));
}

// Writes down what it hears, as a word and the payload's JSON, and returns the presentation the
// test chose.
class RecordingPushDelegate : public sdk::PushServiceDelegate {
 public:
  unsigned pushServiceWillPresent(const Value& payload) override {
    heard.push_back("present " + payload.dump());
    return answer;
  }
  void pushServiceDidReceiveResponse(const Value& payload, const std::string& action) override {
    heard.push_back(action + " " + payload.dump());
  }
  // Read at each delivery, so a test can change it between two messages.
  unsigned answer = sdk::PushPresentation::kNone;
  std::vector<std::string> heard;
};

TEST_F(StandInServicesTest, PushDeliversToItsDelegate) {
  auto& push = sdk::PushService::shared();
  EXPECT_EQ(push.deliverInForeground(Value{{"a", 1}}), sdk::PushPresentation::kNone);  // nobody listens
  auto delegate = std::make_shared<RecordingPushDelegate>();
  push.setDelegate(delegate);
  push.deliverInForeground(Value{{"a", 1}});
  delegate->answer = sdk::PushPresentation::kAlert;
  push.deliverInForeground(Value{{"a", 2}});
  push.deliverResponse(Value{{"a", 3}}, "reject");
  // Without an action given, the delegate hears "default".
  push.deliverResponse(Value{{"a", 4}});
  EXPECT_EQ(delegate->heard, (std::vector<std::string>{"present {\"a\":1}", "present {\"a\":2}",
                                                       "reject {\"a\":3}", "default {\"a\":4}"}));
  // All messages reached the delegate, but only the one with a = 2 was delivered in the foreground
  // while the answer was kAlert, so it alone is presented.
  ASSERT_EQ(push.presentedAlerts().size(), 1u);
  EXPECT_EQ(push.presentedAlerts()[0], (Value{{"a", 2}}));
}

TEST_F(StandInServicesTest, NotificationPermissionAsksOnceAndFollowsTheSettings) {
  auto& permission = sdk::NotificationPermission::shared();
  using sdk::NotificationType;
  EXPECT_EQ(permission.status(), sdk::NotificationAuthorizationStatus::notDetermined);
  // Set before the request, as it stands for what the user will press. Allowing nothing makes the
  // status denied once the loop has run.
  permission.setUserAnswer(NotificationType::kNone);
  std::vector<bool> answers;
  permission.requestAuthorization(NotificationType::kAll, [&](bool granted, unsigned) { answers.push_back(granted); });
  EXPECT_TRUE(answers.empty());
  drain();
  EXPECT_EQ(permission.status(), sdk::NotificationAuthorizationStatus::denied);

  permission.setUserAnswer(NotificationType::kAll);  // not asked again
  permission.requestAuthorization(NotificationType::kAll, [&](bool granted, unsigned) { answers.push_back(granted); });
  drain();
  // The second request still gets its callback, but with the first refusal rather than the new
  // answer.
  EXPECT_EQ(answers, (std::vector<bool>{false, false}));

  // A change in the settings needs no request and lifts the earlier refusal; only the two given
  // types are then allowed.
  permission.setAllowedTypes(NotificationType::kBadge | NotificationType::kAlert);
  EXPECT_TRUE(permission.isEnabled());
  EXPECT_EQ(permission.allowedTypes(), NotificationType::kBadge | NotificationType::kAlert);
}

TEST_F(StandInServicesTest, TheAdvertisingIdentifierIsStable) {
  auto& conversion = sdk::AdConversion::shared();
  const std::string first = conversion.advertisingIdentifier();
  EXPECT_EQ(first.size(), 36u);
  EXPECT_EQ(conversion.advertisingIdentifier(), first);
  conversion.reportActivation("1");
  EXPECT_EQ(conversion.reports(), std::vector<std::string>{"1"});
}

// order is the expected sign: 1 when left is newer, -1 when it is older and 0 when both are equal.
struct VersionCase {
  const char* left;
  const char* right;
  int order;
};

TEST(AppStoreVersionCheckCompare, ComparesNumberByNumber) {
  // Parts compare as numbers, so 1.10 is above 1.9 because 10 is more than 9, though as text it
  // would sort lower. Missing parts count as 0, which makes 1.0.0 equal to 1 and an empty version
  // equal to 0.
  const std::vector<VersionCase> cases{
      {"1.0", "1.0", 0},   {"1.0", "1", 0},       {"1.0.0", "1", 0},  {"1.10", "1.9", 1},
      {"1.9", "1.10", -1}, {"2.0", "10.0", -1},   {"1.2.1", "1.2", 1}, {"", "0", 0},
      {"3.1.0", "3.1.1", -1}};
  for (const VersionCase& test : cases) {
    const int order = AppStoreVersionCheck::compareVersions(test.left, test.right);
    // Reduces the result to its sign, so any positive or negative number will do: 5 gives 1 - 0 =
    // 1 and -3 gives 0 - 1 = -1.
    EXPECT_EQ((order > 0) - (order < 0), test.order) << test.left << " vs " << test.right;
  }
}

}  // namespace
