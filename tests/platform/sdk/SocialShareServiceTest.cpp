/*
 * Exercises the shared SocialShareService: platform names, share data, posts and their answers,
 * registrations and install checks. A post is stored when postSNS is called, while its callback
 * waits for the main loop or, when posts are held, for finishPost. The service also lists calls
 * made to it as short texts, which the tests compare. Install state is shared with SocialLogin, so
 * the fixture resets both singletons around each test.
 */
#include "platform/sdk/SocialShareService.h"

#include <gtest/gtest.h>

#include "platform/foundation/DebugLog.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/SocialLogin.h"
#include "platform/ui/ViewController.h"
#include "testing/MainLoopFixture.h"

namespace sdk {
namespace {

class SocialShareServiceTest : public MainLoopFixture {
 protected:
  SocialShareServiceTest() { reset(); }
  ~SocialShareServiceTest() override { reset(); }
  static void reset() {
    SocialShareService::resetForTesting();
    SocialLogin::resetForTesting();
  }
  SocialShareService& service() { return SocialShareService::shared(); }
};

TEST_F(SocialShareServiceTest, PlatformWords) {
  // Each pair is checked in both directions, so a word must lead back to the platform it came
  // from.
  for (auto [platform, word] : std::vector<std::pair<SharePlatform, std::string>>{
           {SharePlatform::sina, "sina"},
           {SharePlatform::qq, "qq"},
           {SharePlatform::wechatSession, "weixin_hy"},
           {SharePlatform::wechatTimeline, "weixin_pyq"},
           {SharePlatform::qzone, "qzone"},
           {SharePlatform::tencentWeibo, "tx_weibo"}}) {
    EXPECT_EQ(sharePlatformName(platform), word);
    EXPECT_EQ(sharePlatformNamed(word), platform);
  }
  EXPECT_EQ(sharePlatformNamed("facebook"), std::nullopt);
}

TEST_F(SocialShareServiceTest, PostsCarryThePlatformDataAndAnswerLater) {
  // postSNS takes no title or URL. They are set per platform beforehand, and the post picks up
  // what is set for its own platform.
  service().setShareTitle(SharePlatform::qq, "标题");
  service().setShareUrl(SharePlatform::qq, "https://brimel.example/1");
  auto presenter = ui::ViewController::create();
  std::vector<int> codes;
  service().postSNS(SharePlatform::qq, "内容", graphics::Image::solidColor(graphics::Color::black()), presenter,
                    [&](int code) { codes.push_back(code); });
  EXPECT_TRUE(codes.empty());
  drain();
  EXPECT_EQ(codes, std::vector<int>{kResponseSuccess});
  ASSERT_EQ(service().posts().size(), 1u);
  EXPECT_EQ(service().posts()[0].title, "标题");
  EXPECT_EQ(service().posts()[0].url, "https://brimel.example/1");
  EXPECT_EQ(service().posts()[0].content, "内容");
  // The post holds its presenter weakly; lock() succeeds here because the local pointer keeps the
  // controller alive.
  EXPECT_EQ(service().posts()[0].presenter.lock(), presenter);

  // The data stays until the next share to that platform sets it again.
  service().postSNS(SharePlatform::qq, "again", nullptr, presenter, nullptr);
  // The second post can be read without a drain(), since storing it does not wait for the answer.
  // It was made with no image and no callback.
  EXPECT_EQ(service().posts()[1].title, "标题");
  EXPECT_EQ(service().shareData(SharePlatform::qzone).title, "");
  // Reading shareData() adds no entry; only the setters and the posts appear, each with the
  // platform's word.
  EXPECT_EQ(service().calls(), (std::vector<std::string>{"setShareTitle qq", "setShareUrl qq", "postSNS qq",
                                                         "postSNS qq"}));
}

TEST_F(SocialShareServiceTest, SettingsDecideTheAnswer) {
  std::vector<int> codes;
  auto record = [&](int code) { codes.push_back(code); };
  service().setResponseCode(kResponseCancel);
  // A code set for one platform wins over the general one, so qq answers with cancel and qzone
  // with failure.
  service().setResponseCode(SharePlatform::qzone, kResponseFailure);
  service().postSNS(SharePlatform::qq, "", nullptr, nullptr, record);
  service().postSNS(SharePlatform::qzone, "", nullptr, nullptr, record);
  drain();
  EXPECT_EQ(codes, (std::vector<int>{kResponseCancel, kResponseFailure}));

  codes.clear();
  // While posts are held, drain() delivers no answers and both stay pending.
  service().setHoldsPosts(true);
  service().postSNS(SharePlatform::wechatTimeline, "", nullptr, nullptr, record);
  service().postSNS(SharePlatform::wechatSession, "", nullptr, nullptr, record);
  drain();
  EXPECT_EQ(service().pendingPostCount(), 2u);
  // finishPost runs the callback itself, with the code given here and not the ones set above. With
  // two posts pending, the third call finds none and returns false. Both posts share one callback,
  // so codes shows the order of the finishPost calls, not which post each one answered.
  EXPECT_TRUE(service().finishPost(kResponseSuccess));
  EXPECT_TRUE(service().finishPost(kResponseCancel));
  EXPECT_FALSE(service().finishPost(kResponseSuccess));
  EXPECT_EQ(codes, (std::vector<int>{kResponseSuccess, kResponseCancel}));
}

TEST_F(SocialShareServiceTest, KeepsTheRegistrationsWithoutLoggingTheirKeys) {
  foundation::DebugLog::Capture log;
  EXPECT_FALSE(service().isStarted());
  EXPECT_EQ(service().platformApp(SocialPlatform::qq), std::nullopt);

  service().setAppKey("service-key-1");
  service().setPlatform(SocialPlatform::qq, {"qq-id-1", "qq-secret-1", "https://brimel.example/qq"});
  service().setPlatform(SocialPlatform::wechat, {"wx-id-1", "wx-secret-1", ""});
  // A second registration for the same platform replaces the first as a whole, while wechat keeps
  // its own.
  service().setPlatform(SocialPlatform::qq, {"qq-id-2", "qq-secret-2", ""});

  EXPECT_TRUE(service().isStarted());
  EXPECT_EQ(service().appKey(), "service-key-1");
  EXPECT_EQ(service().platformApp(SocialPlatform::qq), (SocialPlatformApp{"qq-id-2", "qq-secret-2", ""}));
  EXPECT_EQ(service().platformApp(SocialPlatform::wechat), (SocialPlatformApp{"wx-id-1", "wx-secret-1", ""}));
  EXPECT_EQ(service().platformApp(SocialPlatform::weibo), std::nullopt);
  // Both qq registrations are listed, by method and platform only, without their values.
  EXPECT_EQ(service().calls(),
            (std::vector<std::string>{"setAppKey", "setPlatform qq", "setPlatform wechat", "setPlatform qq"}));
  // The word "secret" is part of all three platform secrets, so one search covers them. The
  // platform IDs are not searched for.
  for (const std::string& line : log.lines()) {
    EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    EXPECT_EQ(line.find("service-key"), std::string::npos) << line;
  }

  SocialShareService::resetForTesting();
  EXPECT_FALSE(service().isStarted());
  EXPECT_EQ(service().platformApp(SocialPlatform::wechat), std::nullopt);
}

TEST_F(SocialShareServiceTest, InstallChecksAgreeWithTheSocialLogin) {
  EXPECT_TRUE(service().isWXAppInstalled());
  EXPECT_TRUE(service().isQQInstalled());
  service().setWXAppInstalled(false);
  EXPECT_FALSE(service().isWXAppInstalled());
  // The change goes through the service and is seen in SocialLogin; the next lines check the
  // opposite direction with qq.
  EXPECT_FALSE(SocialLogin::shared().isInstalled(SocialPlatform::wechat));
  SocialLogin::shared().setInstalled(SocialPlatform::qq, false);
  EXPECT_FALSE(service().isQQInstalled());
  EXPECT_EQ(service().calls().back(), "isQQInstalled");
}

}  // namespace
}  // namespace sdk
