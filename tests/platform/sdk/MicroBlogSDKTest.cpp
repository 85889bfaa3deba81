/*
 * Drives the shared MicroBlogSDK through registration, sending a request, receiving a response by
 * link and asking for a user profile. Sending works only after registerApp has accepted a key, and
 * it opens a URL through the shared Application, so the fixture resets both singletons around each
 * test. Profile answers arrive through the main loop, which drain() runs.
 */
#include "platform/sdk/MicroBlogSDK.h"

#include <gtest/gtest.h>

#include "platform/ui/Application.h"
#include "testing/MainLoopFixture.h"

namespace sdk {
namespace {

class Listener : public MicroBlogDelegate {
 public:
  void didReceiveWeiboResponse(const MicroBlogResponse& response) override { responses.push_back(response); }
  std::vector<MicroBlogResponse> responses;
};

class MicroBlogSDKTest : public MainLoopFixture {
 protected:
  MicroBlogSDKTest() {
    MicroBlogSDK::resetForTesting();
    ui::Application::resetForTesting();
  }
  ~MicroBlogSDKTest() override {
    MicroBlogSDK::resetForTesting();
    ui::Application::resetForTesting();
  }
  MicroBlogSDK& sdk() { return MicroBlogSDK::shared(); }
};

TEST_F(MicroBlogSDKTest, NothingIsSentBeforeRegistration) {
  // Neither this refused request nor the refused key may leave a trace: the single entry in
  // sentRequests() below comes from the accepted send alone.
  EXPECT_FALSE(sdk().sendRequest(MicroBlogRequest::authorizeRequest({"https://cb.example", "all"})));
  EXPECT_FALSE(sdk().registerApp(""));
  EXPECT_TRUE(sdk().registerApp("2748159064"));
  EXPECT_TRUE(sdk().sendRequest(MicroBlogRequest::authorizeRequest({"https://cb.example", "all"})));
  ASSERT_EQ(sdk().sentRequests().size(), 1u);
  EXPECT_EQ(sdk().sentRequests()[0].authorize.scope, "all");
  EXPECT_NE(sdk().sentRequests()[0].identifier, 0u);
  EXPECT_EQ(ui::Application::shared()->openedURLs().size(), 1u);
}

TEST_F(MicroBlogSDKTest, ResponsesComeBackOnceThroughTheAppsReturnLink) {
  sdk().registerApp("2748159064");
  Listener listener;
  MicroBlogResponse response;
  response.kind = MicroBlogResponse::Kind::authorize;
  response.userID = "42";
  response.accessToken = "t";
  std::string link = sdk().returnLinkFor(response);
  // Searching backwards from position 0 can only match at the start, so a result of 0 means the
  // link has this prefix.
  EXPECT_EQ(link.rfind("wb2748159064://response?id=", 0), 0u);
  EXPECT_TRUE(sdk().handleOpenURL(link, listener));
  ASSERT_EQ(listener.responses.size(), 1u);
  EXPECT_EQ(listener.responses[0].userID, "42");
  // The first call used the response up, so the same link is refused the second time.
  EXPECT_FALSE(sdk().handleOpenURL(link, listener));
  // These fail for different reasons: another app's key, an id that is not a number, and a foreign
  // scheme.
  for (const char* other : {"wb123://response?id=1", "wb2748159064://response?id=x", "wx1://pay"}) {
    EXPECT_FALSE(sdk().handleOpenURL(other, listener)) << other;
  }
}

TEST_F(MicroBlogSDKTest, ProfileRequestsAnswerLaterWithTheScriptedUser) {
  sdk().registerApp("k");
  std::vector<std::optional<MicroBlogUser>> answers;
  sdk().requestUserProfile("42", "t", [&](std::optional<MicroBlogUser> user) { answers.push_back(user); });
  EXPECT_TRUE(answers.empty());
  drain();
  ASSERT_EQ(answers.size(), 1u);
  // With no scripted user the callback still runs, once, with an empty optional.
  EXPECT_FALSE(answers[0].has_value());

  sdk().setUserProfileResult(MicroBlogUser{"", "读者", "https://img.example/a.png"});
  sdk().requestUserProfile("42", "t", [&](std::optional<MicroBlogUser> user) { answers.push_back(user); });
  drain();
  ASSERT_TRUE(answers[1].has_value());
  // The ID comes from the request, the screen name from the scripted user.
  EXPECT_EQ(answers[1]->userID, "42");
  EXPECT_EQ(answers[1]->screenName, "读者");
  EXPECT_EQ(sdk().profileQueries().size(), 2u);
}

}  // namespace
}  // namespace sdk
