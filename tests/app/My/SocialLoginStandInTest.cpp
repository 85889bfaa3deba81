#include "platform/sdk/SocialLogin.h"

#include <gtest/gtest.h>

#include <vector>

#include "testing/MainLoopFixture.h"

namespace {

using sdk::SocialLogin;
using sdk::SocialLoginResult;
using sdk::SocialPlatform;

class SocialLoginStandInTest : public MainLoopFixture {
 protected:
  SocialLoginStandInTest() { SocialLogin::resetForTesting(); }
  ~SocialLoginStandInTest() override { SocialLogin::resetForTesting(); }

  void ask(SocialPlatform platform) {
    SocialLogin::shared().getUserInfo(platform, [this](const SocialLoginResult& result) { results.push_back(result); });
  }

  std::vector<SocialLoginResult> results;
};

TEST_F(SocialLoginStandInTest, ScriptAnswersOnceOnALaterTurnThenTheDefaultAccountAgain) {
  SocialLogin::shared().scriptAccount(SocialPlatform::qq, {"Q9", "脚本读者", "http://img/q9.png", ""});

  ask(SocialPlatform::qq);
  // No answer may come from inside the call itself; it arrives only once the loop runs.
  EXPECT_TRUE(results.empty());
  drain();
  ask(SocialPlatform::qq);
  drain();

  ASSERT_EQ(results.size(), 2u);
  EXPECT_EQ(results[0].status, SocialLoginResult::Status::success);
  EXPECT_EQ(results[0].account.uid, "Q9");
  EXPECT_EQ(results[0].account.platformName, "qq");
  // The first request used up the script, so the second gets the default account again.
  EXPECT_EQ(results[1].account.uid, SocialLogin::defaultAccount(SocialPlatform::qq).uid);
  EXPECT_EQ(SocialLogin::shared().calls(), (std::vector<std::string>{"login qq", "login qq"}));
}

TEST_F(SocialLoginStandInTest, CancelFailureAndMissingAppAnswerWithoutAnAccount) {
  SocialLogin::shared().scriptCancel(SocialPlatform::wechat);
  SocialLogin::shared().scriptFailure(SocialPlatform::qq, "授权失败");
  SocialLogin::shared().setInstalled(SocialPlatform::weibo, false);

  // Requests to different platforms don't replace each other: all three are answered, in the order
  // asked.
  ask(SocialPlatform::wechat);
  ask(SocialPlatform::qq);
  ask(SocialPlatform::weibo);
  drain();

  ASSERT_EQ(results.size(), 3u);
  EXPECT_EQ(results[0].status, SocialLoginResult::Status::cancelled);
  EXPECT_EQ(results[1].status, SocialLoginResult::Status::failed);
  EXPECT_EQ(results[1].errorMessage, "授权失败");
  EXPECT_EQ(results[2].errorMessage, "未安装客户端");
  EXPECT_TRUE(results[2].account.uid.empty());
}

TEST_F(SocialLoginStandInTest, SecondRequestReplacesAnUnansweredOneAndResetDropsAnswers) {
  ask(SocialPlatform::qq);
  ask(SocialPlatform::qq);
  drain();
  // Two requests to the same platform give one answer, because the second took the place of the
  // first.
  EXPECT_EQ(results.size(), 1u);

  ask(SocialPlatform::wechat);
  // The reset comes before the loop has run, so the WeChat answer is still pending and is dropped;
  // the count stays at 1.
  SocialLogin::resetForTesting();
  drain();
  EXPECT_EQ(results.size(), 1u);
}

}  // namespace
