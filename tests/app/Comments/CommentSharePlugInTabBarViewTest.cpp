/*
 * Drives a comment bar with three share toggles through focus, taps and typing on the 375 x 667
 * test screen, then reads back its frame, the toast, the analytics events and the texts in `sent`.
 * The fixture builds one bar per test and parks it at the bottom. Time moves only through
 * `advance`, so a test steps past a slide or a delay before it checks the result.
 */
#include "app/Comments/CommentSharePlugInTabBarView.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/Shared/CommentKit/ChatFaceView.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/WindowDriver.h"
#include "tests/app/Comments/CommentBarTestSupport.h"

namespace {

class CommentSharePlugInTabBarViewTest : public CommentBarFixture {
 protected:
  CommentSharePlugInTabBarViewTest() {
    service().setHoldsPosts(true);
    bar = place(CommentSharePlugInTabBarView::create());
  }

  // Looks through the bar's direct subviews only. The result is null when no view has the tag, or
  // when the first one that does is not a button.
  std::shared_ptr<ui::Button> toggle(long tag) {
    for (const auto& view : bar->subviews()) {
      if (view->tag() == tag) return std::dynamic_pointer_cast<ui::Button>(view);
    }
    return nullptr;
  }
  // A failed assertion here ends only this helper; the calling test runs on.
  void tapToggle(long tag) { ASSERT_TRUE(ui::testing::tap(toggle(tag))); }

  std::shared_ptr<CommentSharePlugInTabBarView> bar;
};

TEST_F(CommentSharePlugInTabBarViewTest, ShareRowSitsBetweenInputRowAndKeyboardOrPanel) {
  ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
  // The 51-high input row and the 55-high share row stack on top of the keyboard.
  EXPECT_EQ(top(*bar), kKeyboardTop - 51 - 55);
  EXPECT_TRUE(ui::testing::showsText(bar, "同时分享到"));
  EXPECT_TRUE(ui::testing::isVisible(*toggle(1000)));

  ASSERT_TRUE(ui::testing::tap(bar->faceButton()));
  advance(CommentPlugInTabBarView::kMoveDuration);
  // The face panel is 253 high, under the row and the share choices.
  EXPECT_EQ(top(*bar), kScreenHeight - 253 - 51 - 55);
  EXPECT_EQ(bar->faceView()->frame(), ui::Rect(0, 51 + 55, kScreenWidth, 253));

  ASSERT_TRUE(ui::testing::tap(bar->faceButton()));
  bar->plugInTextField()->resignFirstResponder();
  advance(CommentPlugInTabBarView::kMoveDuration);
  // With neither keyboard nor panel the share row takes no room: 667 - 51 = 616.
  EXPECT_EQ(top(*bar), kScreenHeight - 51);
}

TEST_F(CommentSharePlugInTabBarViewTest, TogglesFormACentredGroupAndFlipOnTap) {
  ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
  // Three 22.5-wide toggles make 67.5 and two gaps of 10 make 20, so the group starts at (375 -
  // 87.5) / 2 = 143.75 and steps by 32.5.
  const double left = (kScreenWidth - 67.5 - 20) * 0.5;
  for (long i = 0; i < 3; ++i) {
    EXPECT_EQ(toggle(1000 + i)->frame(), ui::Rect(left + 32.5 * static_cast<double>(i), 73.5, 22.5, 22.5));
    EXPECT_FALSE(toggle(1000 + i)->isSelected());
  }
  tapToggle(1001);
  EXPECT_TRUE(toggle(1001)->isSelected());
  tapToggle(1001);
  EXPECT_FALSE(toggle(1001)->isSelected());
  // The caption is not a control: tapping it ticks nothing.
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(bar, "同时分享到")));
  EXPECT_FALSE(toggle(1000)->isSelected());
}

TEST_F(CommentSharePlugInTabBarViewTest, CommentShareStartsTheOneMatchingShare) {
  struct Case {
    bool sina, qqZone, weChat;
    const char* firstAnnouncement;
  };
  // With all three ticked, QQ空间 is the one announced first.
  const Case cases[] = {
      {false, false, true, "正在分享到微信朋友圈"},
      {true, false, false, "正在分享到新浪微博"},
      {false, true, false, "正在分享到QQ空间"},
      {true, true, true, "正在分享到QQ空间"},
  };
  ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstAnnouncement);
    sdk::Analytics::shared().clearRecords();
    // The same bar serves every case, so ticks from the last round must go or a single-choice case
    // would start with several.
    for (long tag = 1000; tag <= 1002; ++tag) toggle(tag)->setSelected(false);
    if (c.sina) tapToggle(1000);
    if (c.qqZone) tapToggle(1001);
    if (c.weChat) tapToggle(1002);
    bar->title = "海贼";
    bar->commentContent = "好看";
    bar->showViewController = rootController;
    bar->commentShare();
    EXPECT_EQ(toast(), c.firstAnnouncement);
    EXPECT_EQ(eventCount(CommentSharePlugInTabBarView::kShareEvent), 1u);
    advance(10);
  }
}

TEST_F(CommentSharePlugInTabBarViewTest, NothingTickedSharesNothingAndTicksOutliveASentComment) {
  bar->commentShare();
  EXPECT_EQ(toast(), "");
  EXPECT_EQ(eventCount(CommentSharePlugInTabBarView::kShareEvent), 0u);

  ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
  ASSERT_TRUE(ui::testing::typeText("好"));
  tapToggle(1002);
  ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
  advance(1);
  EXPECT_EQ(sent, std::vector<std::string>{"好"});
  // Neither sending nor ending the edit clears a tick.
  bar->StopEdit();
  EXPECT_TRUE(toggle(1002)->isSelected());
}

TEST_F(CommentSharePlugInTabBarViewTest, BurstOfTapsSendsOnce) {
  ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
  ASSERT_TRUE(ui::testing::typeText("第一"));
  // Taps fall at 0, 0.5 and 1 second. Nothing is sent by 1.5, so each tap restarts the one-second
  // wait, and the single send comes at 2.
  for (int tap = 0; tap < 3; ++tap) {
    ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
    advance(0.5);
  }
  EXPECT_TRUE(sent.empty());
  advance(0.5);
  EXPECT_EQ(sent, std::vector<std::string>{"第一"});
}

TEST_F(CommentSharePlugInTabBarViewTest, BarWithFacePanelIsWrittenForALook) {
  ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
  ASSERT_TRUE(ui::testing::typeText("这一话[Zibb子-大笑]"));
  tapToggle(1000);
  ASSERT_TRUE(ui::testing::tap(bar->faceButton()));
  advance(CommentPlugInTabBarView::kMoveDuration);
  const auto path = foundation::Sandbox::temporaryDirectory() / "comment-share-bar.png";
  // The picture can't be written unless its folder exists; one already there is fine.
  std::filesystem::create_directories(path.parent_path());
  ASSERT_TRUE(ui::testing::renderWindowToPNG(window, path));
  ui::testing::keepScreenshot(path, "comments-share-bar.png");
}

}  // namespace
