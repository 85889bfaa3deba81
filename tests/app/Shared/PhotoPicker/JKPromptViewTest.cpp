#include "app/Shared/PhotoPicker/JKPromptView.h"

#include <gtest/gtest.h>

#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

class JKPromptViewTest : public MainLoopFixture {};

TEST_F(JKPromptViewTest, TheFirstPromptsHideStepReleasesWhicheverPromptHoldsTheSlot) {
  ui::testing::UIStateReset reset;
  auto controller = ui::ViewController::create();
  auto window = ui::testing::makeWindow(controller);
  JKPromptView::showWithImageName("picker_alert_sigh", "最多选择9张照片");
  advance(1);
  JKPromptView::showWithImageName("picker_alert_sigh", "最多选择3张照片");
  EXPECT_EQ(JKPromptView::current()->message(), "最多选择3张照片");
  advance(1.4);  // the first prompt's two seconds are over
  EXPECT_FALSE(JKPromptView::current());
  advance(2);
  EXPECT_FALSE(JKPromptView::current());
}

}  // namespace
