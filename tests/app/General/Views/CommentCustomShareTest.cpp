/*
 * Runs share operations across Qzone, the WeChat timeline and Weibo and checks their timing,
 * messages and analytics events. The service holds its posts until a test finishes them with a
 * response, which lets the test look between steps; Weibo requests go through a separate object
 * and are answered with answerPost. An operation goes on to its next platform once an answer
 * arrives, whatever that answer is. A confirmed platform counts its own event, and an operation
 * that reaches its end counts once if at least one platform confirmed.
 */
#include "app/General/Utility/CommentCustomShare.h"

#include <gtest/gtest.h>

#include "platform/graphics/Image.h"
#include "platform/ui/testing/HudDriver.h"
#include "tests/app/General/Views/ShareTestSupport.h"

namespace {

using ui::testing::advance;

constexpr const char* kQzoneEvent = "event_discuss_share_success_qzone_num";
constexpr const char* kTimelineEvent = "event_discuss_share_success_circleoffriends_num";
constexpr const char* kWeiboEvent = "event_discuss_share_success_weibo_num";

class CommentCustomShareTest : public ShareFixture {
 protected:
  CommentCustomShareTest() {
    // Must be on before a share starts: a held post stays open until finishPost, so the steps do
    // not run on by themselves.
    service().setHoldsPosts(true);
    share = CommentCustomShare::create();
    share->setTitle("海贼");
    share->setUrl("https://brimel.example/b/9");
    share->setText("我评论了海贼");
    share->setCommentContent("太好看了");
    share->setImage(graphics::Image::named("icon_mine_avatar"));
    share->setShowViewController(rootController);
  }

  std::string message() { return ui::testing::hudText(window); }
  std::size_t posts() { return service().posts().size(); }
  // Weibo requests are not among the service's posts, so the two counts are checked apart.
  std::size_t weiboPosts() { return microBlog().sentRequests().size(); }

  std::shared_ptr<CommentCustomShare> share;
};

TEST_F(CommentCustomShareTest, WeiboSentenceNamesTheBookQuotesTheCommentAndLinks) {
  EXPECT_EQ(share->weiboSentence(), "我在#Brimel漫画#里评论了#海贼# :太好看了  阅读请戳:https://brimel.example/b/9");
}

TEST_F(CommentCustomShareTest, ThreePlatformsAllConfirmed) {
  share->shareToThreePlatforms();
  share.reset();  // the steps keep the operation alive
  EXPECT_EQ(message(), "正在分享到QQ空间");
  // The message is up at once, but the first post goes out after 2 seconds; the steps of 1.99 and
  // 0.01 pin that.
  advance(1.99);
  EXPECT_EQ(posts(), 0u);
  advance(0.01);
  ASSERT_EQ(posts(), 1u);
  EXPECT_EQ(service().posts()[0].platform, sdk::SharePlatform::qzone);
  EXPECT_EQ(service().posts()[0].title, "海贼");
  EXPECT_EQ(service().posts()[0].url, "https://brimel.example/b/9");
  EXPECT_EQ(service().posts()[0].content, "我评论了海贼");

  service().finishPost(sdk::kResponseSuccess);
  EXPECT_EQ(eventCount(kQzoneEvent), 1u);
  EXPECT_EQ(message(), "正在分享到微信朋友圈");
  // The second step waits 3 seconds after the first answer, not 2.
  advance(2.99);
  EXPECT_EQ(posts(), 1u);
  advance(0.01);
  ASSERT_EQ(posts(), 2u);
  EXPECT_EQ(service().posts()[1].platform, sdk::SharePlatform::wechatTimeline);

  service().finishPost(sdk::kResponseSuccess);
  EXPECT_EQ(eventCount(kTimelineEvent), 1u);
  EXPECT_EQ(message(), "正在分享到新浪微博");
  // No time has passed since the timeline answer: as the third step, Weibo goes out at once.
  ASSERT_EQ(weiboPosts(), 1u);
  EXPECT_EQ(microBlog().sentRequests()[0].message.text, "我在#Brimel漫画#里评论了#海贼# :太好看了  阅读请戳:https://brimel.example/b/9");

  answerPost(true);
  EXPECT_EQ(message(), "分享到新浪微博成功");
  EXPECT_EQ(eventCount(kWeiboEvent), 1u);
  EXPECT_EQ(eventCount(CommentCustomShare::kOperationEvent), 1u);
  EXPECT_EQ(eventCount(kQzoneEvent), 1u);
  EXPECT_EQ(eventCount(kTimelineEvent), 1u);
  // The half second leaves room for the message to disappear after its time is up.
  advance(CommentCustomShare::kSuccessMessage + 0.5);
  EXPECT_EQ(message(), "");
}

TEST_F(CommentCustomShareTest, ThreePlatformsWithoutWeChatAndWeiboCancelled) {
  service().setWXAppInstalled(false);
  share->shareToThreePlatforms();
  advance(2);
  service().finishPost(sdk::kResponseSuccess);
  EXPECT_EQ(eventCount(kQzoneEvent), 1u);
  EXPECT_EQ(message(), "正在分享到新浪微博");
  // With WeChat left out, Weibo becomes the second step and takes the 3 second wait of that step.
  advance(2.99);
  EXPECT_EQ(weiboPosts(), 0u);
  advance(0.01);
  EXPECT_EQ(weiboPosts(), 1u);
  answerPost(false);
  // The cancelled Weibo share has no event of its own, but Qzone was confirmed, so the operation
  // still counts.
  EXPECT_EQ(eventCount(CommentCustomShare::kOperationEvent), 1u);
  EXPECT_EQ(eventCount(kWeiboEvent), 0u);
  EXPECT_EQ(posts(), 1u);
}

TEST_F(CommentCustomShareTest, ThreePlatformsWithNeitherAppWaitsThenSharesToWeibo) {
  service().setWXAppInstalled(false);
  service().setQQInstalled(false);
  share->shareToThreePlatforms();
  // With both apps missing, the first 2 seconds pass without a message; the Weibo message and
  // request then come together.
  EXPECT_EQ(message(), "");
  advance(1.99);
  EXPECT_EQ(message(), "");
  advance(0.01);
  EXPECT_EQ(message(), "正在分享到新浪微博");
  EXPECT_EQ(weiboPosts(), 1u);
  answerPost(true);
  EXPECT_EQ(eventCount(kWeiboEvent), 1u);
  EXPECT_EQ(eventCount(CommentCustomShare::kOperationEvent), 1u);
  EXPECT_EQ(message(), "分享到新浪微博成功");
}

TEST_F(CommentCustomShareTest, WeiboAndQzoneWithoutQQIsWeiboAlone) {
  service().setQQInstalled(false);
  share->shareToSinaAndQQZone();
  EXPECT_EQ(message(), "正在分享到新浪微博");
  advance(1.99);
  EXPECT_EQ(weiboPosts(), 0u);
  advance(0.01);
  EXPECT_EQ(weiboPosts(), 1u);
  answerPost(false);
  // Weibo was the single step and was cancelled, so nothing was confirmed and the operation does
  // not count.
  EXPECT_EQ(eventCount(CommentCustomShare::kOperationEvent), 0u);
  // A cancelled share shows no message.
  advance(ui::ProgressHUD::kAnimationDuration);
  EXPECT_EQ(message(), "");
}

TEST_F(CommentCustomShareTest, QzoneAndWeChatEndWhenWeChatIsMissingAtTheSecondStep) {
  share->shareToQQZoneAndWeChatFriend();
  // WeChat goes away after the operation has begun. The second step is still announced, but no
  // post follows, and the operation stops without its event although Qzone was confirmed.
  service().setWXAppInstalled(false);
  advance(2);
  service().finishPost(sdk::kResponseSuccess);
  EXPECT_EQ(message(), "正在分享到微信朋友圈");
  EXPECT_EQ(eventCount(kQzoneEvent), 1u);
  advance(3);
  // Goes well past the 3 second wait, to show that the post is not merely late.
  advance(10);
  EXPECT_EQ(posts(), 1u);
  EXPECT_EQ(eventCount(CommentCustomShare::kOperationEvent), 0u);
}

TEST_F(CommentCustomShareTest, QzoneAndWeChatBothConfirmedCountTheOperationOnce) {
  share->shareToQQZoneAndWeChatFriend();
  advance(2);
  // A failed answer moves the operation on just as a success does.
  service().finishPost(sdk::kResponseFailure);
  EXPECT_EQ(message(), "正在分享到微信朋友圈");
  advance(3);
  ASSERT_EQ(posts(), 2u);
  // The timeline post carries no title, even though the share has one.
  EXPECT_EQ(service().posts()[1].title, "");
  service().finishPost(sdk::kResponseSuccess);
  EXPECT_EQ(eventCount(kQzoneEvent), 0u);
  EXPECT_EQ(eventCount(kTimelineEvent), 1u);
  EXPECT_EQ(eventCount(CommentCustomShare::kOperationEvent), 1u);
}

TEST_F(CommentCustomShareTest, FailuresEverywhereCountNothing) {
  share->shareToSinaAndWeChatFriend();
  advance(2);
  service().finishPost(sdk::kResponseCancel);
  EXPECT_EQ(message(), "正在分享到新浪微博");
  advance(3);
  answerPost(false);
  // Looks at all records and not at single events, so an event of any name would fail the test.
  EXPECT_TRUE(sdk::Analytics::shared().records().empty());
}

TEST_F(CommentCustomShareTest, SinglePlatformsWithMissingAppsDoNothing) {
  service().setQQInstalled(false);
  service().setWXAppInstalled(false);
  share->shareToQQZone();
  share->shareToWeChatFriend();
  // Longer than the 2 and 3 second waits of the other tests, so a delayed post would show up here.
  advance(10);
  EXPECT_EQ(message(), "");
  EXPECT_EQ(posts(), 0u);

  // The same object can share again: the calls made without the apps left nothing behind that
  // blocks it.
  service().setQQInstalled(true);
  share->shareToQQZone();
  EXPECT_EQ(message(), "正在分享到QQ空间");
  advance(2);
  service().finishPost(sdk::kResponseSuccess);
  EXPECT_EQ(message(), "分享到QQ空间成功");
  EXPECT_EQ(eventCount(kQzoneEvent), 1u);
  EXPECT_EQ(eventCount(CommentCustomShare::kOperationEvent), 1u);
}

}  // namespace
