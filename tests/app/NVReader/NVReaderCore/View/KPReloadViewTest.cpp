/*
 * Checks the view shown while content loads and after loading fails. It moves between two states:
 * showHud() shows a progress HUD and hides the reload button, and
 * showReloadButtonWithClickHandler() ends the HUD and shows the button, with a message if one is
 * given. The tests go round this cycle, tap the buttons and hide the view in mid-wait.
 */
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
  // Leaves time for the HUD to go before it is checked.
  ui::testing::advance(1);
  EXPECT_FALSE(reload->isHidden());
  // Accepts either outcome: the HUD may be gone altogether or still held but no longer showing.
  EXPECT_FALSE(reload->hud() && reload->hud()->isShowing());
  auto button = ui::testing::findByText(root, "点击重新加载");
  ASSERT_TRUE(button);
  EXPECT_NEAR(reload->reloadBtn()->frame().midX(), 375 / 2.0, 0.5);
  EXPECT_TRUE(ui::testing::tap(button));
  EXPECT_EQ(taps, 1);

  // A second wait after a failure has to hide the button again, or it could be tapped while
  // loading.
  reload->showHud();
  EXPECT_TRUE(reload->reloadBtn()->isHidden());
  EXPECT_TRUE(reload->hud()->isShowing());
}

TEST_F(KPReloadViewTest, AFailureSaysTheServersWordsBesideAWayBack) {
  auto root = ui::View::create({{0, 0}, {375, 667}});
  auto reload = KPReloadView::create(root->bounds());
  root->addSubview(reload);
  int backs = 0;
  reload->setBackHandler([&backs] { ++backs; });
  reload->showHud();
  // Setting a back handler is not enough to show the button; it appears only with the failure.
  EXPECT_FALSE(ui::testing::isVisible(*reload->backBtn()));

  reload->showReloadButtonWithClickHandler([] {}, "服务器正在维护");
  ui::testing::advance(1);
  // The given words are put before the usual button text, joined by a full-width comma.
  EXPECT_TRUE(ui::testing::showsText(root, "服务器正在维护，点击重新加载"));
  EXPECT_NEAR(reload->reloadBtn()->frame().midX(), 375 / 2.0, 0.5);
  ASSERT_TRUE(ui::testing::isVisible(*reload->backBtn()));
  EXPECT_TRUE(ui::testing::tap(reload->backBtn()));
  EXPECT_EQ(backs, 1);

  // Without words, the plain button.
  reload->showReloadButtonWithClickHandler([] {});
  EXPECT_TRUE(ui::testing::showsText(root, "点击重新加载"));
}

TEST_F(KPReloadViewTest, HidingTheViewEndsItsHud) {
  auto root = ui::View::create({{0, 0}, {375, 667}});
  auto reload = KPReloadView::create(root->bounds());
  root->addSubview(reload);
  reload->showHud();
  ASSERT_TRUE(reload->hud()->isShowing());
  reload->setHidden(true);
  EXPECT_FALSE(reload->hud()->isShowing());
}

TEST_F(KPReloadViewTest, ATapWithoutAHandlerDoesNothing) {
  auto reload = KPReloadView::create({{0, 0}, {375, 667}});
  // A null handler is allowed: the button can still be tapped, and the tap has no effect.
  reload->showReloadButtonWithClickHandler(nullptr);
  EXPECT_TRUE(ui::testing::tap(reload->reloadBtn()));
}

}  // namespace
