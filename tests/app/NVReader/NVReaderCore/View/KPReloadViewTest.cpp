#include "app/NVReader/NVReaderCore/View/KPReloadView.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

class KPReloadViewTest : public MainLoopFixture {
 protected:
  ui::testing::UIStateReset _ui;
};

TEST_F(KPReloadViewTest, WaitsWithTheHudThenOffersTheReloadButton) {
  auto root = ui::View::create({{0, 0}, {375, 667}});
  auto reload = KPReloadView::create(root->bounds());
  root->addSubview(reload);
  EXPECT_EQ(reload->backgroundColor(), graphics::Color::whiteColor());

  reload->showHud();
  ASSERT_TRUE(reload->hud());
  EXPECT_TRUE(reload->hud()->isShowing());
  EXPECT_TRUE(reload->hud()->dimBackground());
  EXPECT_TRUE(reload->reloadBtn()->isHidden());

  int taps = 0;
  reload->showReloadButtonWithClickHandler([&taps] { ++taps; });
  ui::testing::advance(1);
  EXPECT_FALSE(reload->isHidden());
  EXPECT_FALSE(reload->hud() && reload->hud()->isShowing());
  auto button = ui::testing::findByText(root, "点击重新加载");
  ASSERT_TRUE(button);
  EXPECT_NEAR(reload->reloadBtn()->frame().midX(), 375 / 2.0, 0.5);
  EXPECT_TRUE(ui::testing::tap(button));
  EXPECT_EQ(taps, 1);

  reload->showHud();
  EXPECT_TRUE(reload->reloadBtn()->isHidden());
  EXPECT_TRUE(reload->hud()->isShowing());
}

TEST_F(KPReloadViewTest, ATapWithoutAHandlerDoesNothing) {
  auto reload = KPReloadView::create({{0, 0}, {375, 667}});
  reload->showReloadButtonWithClickHandler(nullptr);
  EXPECT_TRUE(ui::testing::tap(reload->reloadBtn()));
}

}  // namespace
