/*
 * Exercises the share panel from opening to the report of a finished share. Opening places a card
 * over the screen and adds a button for each available platform once the card's animation has run.
 * Tapping a platform sends the share, and a confirmed answer hands a short word to the share type
 * block; copying a link or cancelling reports none. The fixture's open replaces screen, panel and
 * keys but leaves words alone, so words gathers the reports of all panels in a test unless it is
 * cleared.
 */
#include "app/General/Views/CustomSharedView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Snapshot.h"
#include "tests/app/General/Views/ShareTestSupport.h"

namespace {

using ui::testing::advance;

class CustomSharedViewTest : public ShareFixture {
 protected:
  // Opens a panel over a screen as the detail pages do.
  std::shared_ptr<CustomSharedView> open(foundation::Size screenSize = {320, 568}) {
    screen = showScreenInNavigation(screenSize);
    panel = CustomSharedView::CustomSharedViewcreateSharedViewWithFrame(screen->navigationController()->view()->frame());
    keys = {panel->ShareToSina(),  panel->ShareToWechatTimeline(), panel->ShareToWechatSession(),
            panel->ShareToQzone(), panel->ShareToQQ(),             panel->ShareToCopyLink()};
    // The keys go in by reference and come back without the platforms whose apps are missing,
    // which is why they are kept in the fixture and checked there.
    panel->createSharedViewWithViewController(screen, keys);
    panel->setTitle("我的漫画");
    panel->setText("快来看");
    panel->setUrl("https://brimel.example/comic/7");
    panel->setImage(graphics::Image::named("icon_mine_avatar"));
    panel->setShareTypeBlock([this](const std::string& word) { words.push_back(word); });
    // The buttons are added when the opening animation ends, so a tap sent earlier would find
    // none.
    advance(CustomSharedView::kAnimationDuration);
    return panel;
  }

  std::vector<std::string> captions() const {
    std::vector<std::string> shown;
    for (const auto& label : ui::testing::findAllVisible<ui::Label>(panel->bgView())) {
      // Captions are set at 11 points, which tells them from other labels on the card.
      if (label->font() == graphics::Font::systemFont(11)) shown.push_back(label->text());
    }
    return shown;
  }
  // The caption is a label of its own, so its button is found by place: the button's bottom edge
  // meets the top of the label, and both start at the same x. Returns null when the caption or
  // such a button is absent.
  std::shared_ptr<ui::Button> buttonAbove(const std::string& caption) const {
    auto label = ui::testing::findByText(panel->bgView(), caption);
    if (!label) return nullptr;
    for (const auto& button : ui::testing::findAll<ui::Button>(panel->bgView())) {
      const ui::Rect frame = button->frame();
      // Widths such as 280 / 6 are not exact in binary, so the edges are compared with a
      // tolerance.
      if (std::abs(frame.maxY() - label->frame().y()) < 1e-6 && std::abs(frame.x() - label->frame().x()) < 1e-6) {
        return button;
      }
    }
    return nullptr;
  }
  void tapPlatform(const std::string& caption) {
    auto button = buttonAbove(caption);
    // A failed ASSERT leaves this helper but not the test that called it.
    ASSERT_NE(button, nullptr) << caption;
    // The tap goes through the window and its hit testing, so a view covering the button would
    // catch it.
    ui::testing::tapAt(window, ui::testing::tapPoint(*button));
  }

  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<CustomSharedView> panel;
  std::vector<std::string> keys;
  std::vector<std::string> words;
};

TEST_F(CustomSharedViewTest, SixPlatformsOnA320By568Screen) {
  open();
  auto card = panel->bgView();
  EXPECT_EQ(panel->superview(), screen->navigationController()->view());
  EXPECT_EQ(card->tag(), CustomSharedView::kCardTag);
  // The card is 320 - 2 * 20 = 280 wide and 320 / 2 + 40 = 200 high; centred on the screen, it
  // starts at (568 - 200) / 2 = 184.
  EXPECT_EQ(card->frame(), ui::Rect(20, 184, 280, 200));
  EXPECT_EQ(captions(), (std::vector<std::string>{"新浪微博", "朋友圈", "微信", "QQ空间", "QQ", "复制链接"}));
  // A button is a sixth of the card wide, about 46.67 points. With three to a row the centres fall
  // at 46.67, 140 and 233.33, and the two rows lie 90 points apart.
  const double side = 280.0 / 6;
  struct Expected {
    const char* caption;
    double x;
    double y;
  };
  for (const Expected& e : {Expected{"新浪微博", side, 45}, Expected{"朋友圈", 140, 45},
                            Expected{"微信", 280 - side, 45}, Expected{"QQ空间", side, 135},
                            Expected{"QQ", 140, 135}, Expected{"复制链接", 280 - side, 135}}) {
    auto button = buttonAbove(e.caption);
    ASSERT_NE(button, nullptr) << e.caption;
    EXPECT_NEAR(button->center().x, e.x, 1e-9) << e.caption;
    EXPECT_NEAR(button->center().y, e.y, 1e-9) << e.caption;
    EXPECT_NEAR(button->frame().width(), side, 1e-9);
    EXPECT_DOUBLE_EQ(ui::testing::findByText(card, e.caption)->frame().height(), 20);
  }

  auto path = std::filesystem::temp_directory_path() / "brimel-share-panel.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(window, path));
  ui::testing::keepScreenshot(path, "general-share-panel.png");
  std::filesystem::remove(path);
}

TEST_F(CustomSharedViewTest, MissingAppsHaveNoButtons) {
  service().setWXAppInstalled(false);
  open();
  EXPECT_EQ(captions(), (std::vector<std::string>{"新浪微博", "QQ空间", "QQ", "复制链接"}));
  // Four platforms still need two rows, so the card keeps the height it has for six. The fourth
  // button opens the second row, in the first column.
  EXPECT_DOUBLE_EQ(panel->bgView()->frame().height(), 320.0 / 2 + 40);
  EXPECT_NEAR(buttonAbove("复制链接")->center().x, 280.0 / 6, 1e-9);
  // The panel dropped the two WeChat keys from the six passed in.
  EXPECT_EQ(keys.size(), 4u);

  panel->removeFromSuperview();
  // WeChat is still missing from above. Taking QQ away removes Qzone as well, which leaves two
  // keys and a single row.
  service().setQQInstalled(false);
  open();
  EXPECT_EQ(captions(), (std::vector<std::string>{"新浪微博", "复制链接"}));
  EXPECT_EQ(keys, (std::vector<std::string>{"_ShareToSina", "_ShareToCopyLink"}));
  // One row makes the card 320 / 4 + 20 = 100 high, with the button centres 10 points above its
  // middle, at 40.
  EXPECT_DOUBLE_EQ(panel->bgView()->frame().height(), 320.0 / 4 + 20);
  EXPECT_NEAR(buttonAbove("新浪微博")->center().y, 100.0 / 2 - 10, 1e-9);
}

TEST_F(CustomSharedViewTest, ButtonsComeWhenTheCardHasOpened) {
  // The fixture's open is not used here, because it waits for the animation and would miss the
  // moment without buttons.
  screen = showScreenInNavigation({320, 568});
  panel = CustomSharedView::create(screen->navigationController()->view()->frame());
  keys = {panel->ShareToSina(), panel->ShareToCopyLink()};
  panel->createSharedViewWithViewController(screen, keys);
  EXPECT_TRUE(ui::testing::findAll<ui::Button>(panel).empty());
  advance(CustomSharedView::kAnimationDuration);
  EXPECT_EQ(ui::testing::findAll<ui::Button>(panel).size(), 2u);
}

TEST_F(CustomSharedViewTest, ConfirmedWeChatShareReportsOnceCancelledReportsNothing) {
  open();
  // The answer is set before the tap, so the post is confirmed with no further call from the test.
  service().setResponseCode(sdk::SharePlatform::wechatSession, sdk::kResponseSuccess);
  tapPlatform("微信");
  advance(CustomSharedView::kAnimationDuration);
  EXPECT_EQ(panel->superview(), nullptr);
  ASSERT_EQ(service().posts().size(), 1u);
  const auto& post = service().posts()[0];
  EXPECT_EQ(post.platform, sdk::SharePlatform::wechatSession);
  EXPECT_EQ(post.title, "我的漫画");
  EXPECT_EQ(post.url, "https://brimel.example/comic/7");
  EXPECT_EQ(post.content, "快来看");
  // The post holds its presenter weakly, and it must be the screen, not the panel, which has
  // already left the view tree.
  EXPECT_EQ(post.presenter.lock(), screen);
  EXPECT_EQ(words, std::vector<std::string>{"weixin_hy"});

  open();
  service().setResponseCode(sdk::SharePlatform::wechatSession, sdk::kResponseCancel);
  tapPlatform("微信");
  advance(1);
  // The list still holds the first share's entry and nothing more, so the cancelled share added
  // none.
  EXPECT_EQ(words, std::vector<std::string>{"weixin_hy"});
}

TEST_F(CustomSharedViewTest, EveryPlatformReportsItsWord) {
  struct Case {
    const char* caption;
    sdk::SharePlatform platform;
    const char* word;
    // False for the timeline, whose post goes out with an empty title.
    bool titled;
  };
  for (const Case& c : {Case{"朋友圈", sdk::SharePlatform::wechatTimeline, "weixin_pyq", false},
                        Case{"QQ空间", sdk::SharePlatform::qzone, "qzone", true},
                        Case{"QQ", sdk::SharePlatform::qq, "qq", true}}) {
    SCOPED_TRACE(c.caption);
    // Clears the posts of the case before, so posts()[0] belongs to this one.
    sdk::SocialShareService::resetForTesting();
    words.clear();
    open();
    tapPlatform(c.caption);
    advance(1);
    ASSERT_EQ(service().posts().size(), 1u);
    EXPECT_EQ(service().posts()[0].platform, c.platform);
    EXPECT_EQ(service().posts()[0].title, c.titled ? "我的漫画" : "");
    EXPECT_EQ(words, std::vector<std::string>{c.word});
  }
}

TEST_F(CustomSharedViewTest, WeiboGoesThroughTheWeiboHelper) {
  open();
  tapPlatform("新浪微博");
  // No time is stepped between tap and request: Weibo is asked at once, without waiting for the
  // panel to close.
  ASSERT_EQ(microBlog().sentRequests().size(), 1u);
  const auto& request = microBlog().sentRequests()[0];
  EXPECT_EQ(request.kind, sdk::MicroBlogRequest::Kind::sendMessage);
  EXPECT_EQ(request.message.text, "快来看");
  ASSERT_TRUE(request.message.imageObject.has_value());
  EXPECT_FALSE(request.message.imageObject->imageData.empty());
  // Sending is not yet sharing: the word waits until the answer confirms it.
  EXPECT_TRUE(words.empty());
  EXPECT_TRUE(answerPost(true));
  EXPECT_EQ(words, std::vector<std::string>{"sina"});
}

TEST_F(CustomSharedViewTest, CopyLinkAndATapOnTheDimmedArea) {
  open();
  tapPlatform("复制链接");
  EXPECT_EQ(ui::Pasteboard::general().string(), std::optional<std::string>("https://brimel.example/comic/7"));
  EXPECT_EQ(ui::testing::hudText(window), "复制链接成功");
  EXPECT_TRUE(words.empty());
  advance(1);

  open();
  int below = 0;
  // This button lies under the panel where the tap lands. The card begins at y 184, so {160, 50}
  // is on the dimmed area, which must take the touch and close the panel without passing it on.
  auto behind = ui::Button::create({0, 0, 320, 100});
  behind->addTarget(ui::ControlEvents::touchUpInside, [&](ui::Control&) { ++below; });
  screen->view()->addSubview(behind);
  ui::testing::tapAt(window, {160, 50});
  EXPECT_EQ(below, 0);
  // The panel stays in the tree while it animates away; the steps stop 0.01 before and 0.01 after
  // the end.
  advance(CustomSharedView::kAnimationDuration - 0.01);
  EXPECT_EQ(panel->superview(), screen->navigationController()->view());
  advance(0.02);
  EXPECT_EQ(panel->superview(), nullptr);
  EXPECT_TRUE(service().posts().empty());
}

TEST_F(CustomSharedViewTest, HeadlessSharesByPlatformName) {
  // Made without a frame and never put on screen: it shares by platform name on behalf of the
  // controller it is given.
  auto headless = CustomSharedView::create();
  screen = showScreenInNavigation();
  headless->setViewController(screen);
  headless->setUrl("https://brimel.example/page");
  headless->setShareTypeBlock([this](const std::string& word) { words.push_back(word); });
  headless->shareToPlatforms("COPY");
  EXPECT_EQ(ui::Pasteboard::general().string(), std::optional<std::string>("https://brimel.example/page"));
  EXPECT_EQ(ui::testing::hudText(window), "该链接已复制");

  headless->shareToPlatforms("WEIXIN_CIRCLE");
  // An unknown name is passed over without a post or a word, so the two calls leave one of each.
  headless->shareToPlatforms("FACEBOOK");
  advance(1);
  ASSERT_EQ(service().posts().size(), 1u);
  EXPECT_EQ(service().posts()[0].platform, sdk::SharePlatform::wechatTimeline);
  EXPECT_EQ(words, std::vector<std::string>{"weixin_pyq"});
  EXPECT_EQ(headless->superview(), nullptr);
}

TEST_F(CustomSharedViewTest, AScreenWithoutANavigationControllerTakesThePanelItself) {
  panel = CustomSharedView::create(rootController->view()->frame());
  keys = {panel->ShareToSina()};
  // With a navigation controller the panel goes into that controller's view; this screen has none,
  // so its own view takes it.
  panel->createSharedViewWithViewController(rootController, keys);
  EXPECT_EQ(panel->superview(), rootController->view());
}

TEST_F(CustomSharedViewTest, TheServiceScreensConfirmedShareIsTencentWeibo) {
  open();
  // Calls the callback directly, with no button tapped. The confirmed answer reports its word, and
  // the failure after it adds nothing.
  panel->didFinishShare(sdk::kResponseSuccess);
  panel->didFinishShare(sdk::kResponseFailure);
  EXPECT_EQ(words, std::vector<std::string>{"tx_weibo"});
  EXPECT_TRUE(panel->closeOauthWebViewController());
}

}  // namespace
