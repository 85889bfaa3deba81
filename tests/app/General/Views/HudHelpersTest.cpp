/*
 * Checks the helpers that put short messages on screen through ProgressHUD: text toasts and icon
 * toasts that leave by themselves, and a message HUD that its caller must hide. A null view means
 * the key window in the calls made here. The tests find the HUD through its host view and step the
 * clock around the expected end, so both leaving early and staying too long fail.
 */
#include "app/General/Categorys/HudHelpers.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/testing/HudDriver.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

namespace {

using ui::ProgressHUD;
using ui::testing::advance;
using ui::testing::hudText;

class HudHelpersTest : public AppWindowFixture {};

TEST_F(HudHelpersTest, TextToastSitsLowOnTheKeyWindowAndGoesAfterItsTime) {
  auto behind = ui::Button::create({100, 300, 175, 60});
  int taps = 0;
  behind->addTarget(ui::ControlEvents::touchUpInside, [&](ui::Control&) { ++taps; });
  rootController->view()->addSubview(behind);

  HudHelpers::show("复制链接成功", 2);

  auto hud = ProgressHUD::HUDForView(window);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->frame(), window->bounds());
  // A third of the 667-point window height, about 222.33 points.
  EXPECT_DOUBLE_EQ(hud->yOffset(), 667.0 / 3);
  EXPECT_EQ(hud->label()->font(), graphics::Font::systemFont(12));
  EXPECT_EQ(hud->mode(), ui::ProgressHUDMode::customView);
  EXPECT_EQ(hud->indicator(), nullptr);
  EXPECT_EQ(hudText(window), "复制链接成功");
  // The toast lets touches through to the screen.
  ui::testing::tap(behind);
  EXPECT_EQ(taps, 1);

  advance(1.9);
  EXPECT_EQ(hudText(window), "复制链接成功");
  // This completes the requested 2 s, then allows for the fade-out and a 0.01 s margin. Checking
  // at exactly 2 s would find the HUD still fading.
  advance(0.1 + ProgressHUD::kAnimationDuration + 0.01);
  EXPECT_EQ(hudText(window), "");
  EXPECT_EQ(hud->superview(), nullptr);
}

TEST_F(HudHelpersTest, SecondToastReplacesTheFirstAtOnce) {
  HudHelpers::show("first", 2);
  auto first = ProgressHUD::HUDForView(window);
  HudHelpers::show("second", 2);

  // No time passes between the two calls, so the first HUD must be removed synchronously. An
  // animated hide would leave both in the window and fail the count below.
  EXPECT_EQ(first->superview(), nullptr);
  EXPECT_EQ(ProgressHUD::allHUDsForView(window).size(), 1u);
  EXPECT_EQ(hudText(window), "second");
}

TEST_F(HudHelpersTest, RemovingEarlierHUDsTakesOnlyDirectSubviewsOfTheKeyWindow) {
  // This HUD is a descendant of the window but not its direct child. A recursive sweep would take
  // it too and remove a HUD that belongs to a screen.
  auto deep = ProgressHUD::create(rootController->view());
  rootController->view()->addSubview(deep);
  deep->show(false);
  auto direct = ProgressHUD::create(window);
  window->addSubview(direct);
  direct->show(false);

  HudHelpers::removePreHUDInView(nullptr);

  EXPECT_EQ(direct->superview(), nullptr);
  EXPECT_EQ(deep->superview(), rootController->view());
}

TEST_F(HudHelpersTest, IconToastsShowTheirPictureForSevenTenths) {
  auto view = rootController->view();
  HudHelpers::showSuccess("已保存", view);
  auto hud = ProgressHUD::HUDForView(view);
  ASSERT_NE(hud, nullptr);
  auto icon = std::dynamic_pointer_cast<ui::ImageView>(hud->customView());
  ASSERT_NE(icon, nullptr);
  EXPECT_FALSE(icon->image()->isEmpty());
  EXPECT_EQ(hudText(window), "已保存");

  // The checks fall at 0.69 s and 0.71 s. Unlike the text toast above, no animation time is added,
  // so the text must be gone almost exactly at 0.7 s.
  advance(0.69);
  EXPECT_EQ(hudText(window), "已保存");
  advance(0.02);
  EXPECT_EQ(hudText(window), "");

  HudHelpers::showError("失败", nullptr);
  auto onWindow = ProgressHUD::HUDForView(window);
  ASSERT_NE(onWindow, nullptr);
  EXPECT_EQ(onWindow->labelText(), "失败");
}

TEST_F(HudHelpersTest, MessageHUDStaysUntilItsCallerHidesIt) {
  auto hud = HudHelpers::showMessag("请稍候", nullptr);
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->mode(), ui::ProgressHUDMode::indeterminate);
  EXPECT_TRUE(hud->dimBackground());

  // Half a minute without a change shows that no timer is attached. The hide below is not
  // animated, so the HUD is detached without another clock step.
  advance(30);
  EXPECT_EQ(hudText(window), "请稍候");
  hud->hide(false);
  EXPECT_EQ(hud->superview(), nullptr);
}

}  // namespace
