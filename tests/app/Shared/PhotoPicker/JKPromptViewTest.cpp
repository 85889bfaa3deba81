/*
 * Shows short picture-and-text prompts in a bare window and checks when they appear and leave.
 * Prompts share one current slot, so a newer one pushes out the older, and the hide step of either
 * clears whatever the slot then holds. The tests move the main loop's clock forward and look at
 * the window at chosen moments.
 */
#include "app/Shared/PhotoPicker/JKPromptView.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/ui/ImageView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"
#include "testing/ScreenExpectations.h"

namespace {

class JKPromptViewTest : public MainLoopFixture {
 protected:
  JKPromptViewTest() : window(ui::testing::makeWindow(controller)) {}

  long promptsOnScreen() const {
    const auto views = ui::testing::allViews(window);
    return std::count_if(views.begin(), views.end(), [](const auto& view) {
      return std::dynamic_pointer_cast<JKPromptView>(view) && ui::testing::isVisible(*view);
    });
  }

  ui::testing::UIStateReset reset;
  // Must stay declared before window: members are built in declaration order, and the constructor
  // passes controller to makeWindow.
  std::shared_ptr<ui::ViewController> controller = ui::ViewController::create();
  std::shared_ptr<ui::Window> window;
};

TEST_F(JKPromptViewTest, APromptShowsItsPictureAndTextThenLeaves) {
  JKPromptView::showWithImageName("picker_alert_sigh", "最多选择9张照片");
  advance(0.35);
  EXPECT_TRUE(testsupport::seesText("最多选择9张照片"));
  auto picture = ui::testing::findFirst<ui::ImageView>(JKPromptView::current());
  EXPECT_TRUE(testsupport::seesPicture(picture));
  EXPECT_TRUE(testsupport::screenLooksRight());
  advance(JKPromptView::kShowTime);
  EXPECT_FALSE(testsupport::seesText("最多选择9张照片"));
  EXPECT_EQ(promptsOnScreen(), 0);
}

TEST_F(JKPromptViewTest, TwoPromptsWithinTheirTimeLeaveNothingBehind) {
  JKPromptView::showWithImageName("picker_alert_sigh", "最多选择9张照片");
  advance(1);
  JKPromptView::showWithImageName("picker_alert_sigh", "最多选择3张照片");
  advance(0.35);
  EXPECT_EQ(JKPromptView::current()->message(), "最多选择3张照片");
  EXPECT_FALSE(testsupport::seesText("最多选择9张照片")) << "the earlier prompt left with its slot";
  EXPECT_TRUE(testsupport::seesText("最多选择3张照片"));
  EXPECT_EQ(promptsOnScreen(), 1);
  advance(1.0);  // the first prompt's two seconds are over: its hide step takes the slot's prompt
  EXPECT_FALSE(JKPromptView::current());
  EXPECT_EQ(promptsOnScreen(), 0);
  // Counted from the first prompt, the second appears at 1 s and is taken away at 2 s by the first
  // one's hide step. Its own step falls due at 3 s and finds the slot empty; by now, at 4.35 s,
  // both have run.
  advance(2);
  EXPECT_FALSE(JKPromptView::current());
  EXPECT_FALSE(testsupport::seesText("最多选择9张照片"));
  EXPECT_FALSE(testsupport::seesText("最多选择3张照片"));
  EXPECT_EQ(promptsOnScreen(), 0);
}

}  // namespace
