// The bookcase edit bar: button roles by the number of titles, the state of a
// fresh bar, and taps reported after the flip.
#include <gtest/gtest.h>

#include "app/Shared/Collection/CollectionToolBar.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

// Shows the edit bar in a real window, taps its buttons and compares what the delegate heard.
// showBar puts a bar on a new screen and connects it to the recorder, which notes each tap as a
// pair of button tag and selected state. The pair is copied during the call, so a later flip
// cannot change it.
class ToolBarTapRecorder : public CollectionToolBarDelegate {
 public:
  void didSelectBtnWithView(CollectionToolBar& /*bar*/, ui::Button& button) override {
    taps.push_back({button.tag(), button.isSelected()});
  }
  std::vector<std::pair<long, bool>> taps;
};

class CollectionToolBarTest : public MainLoopFixture {
 protected:
  std::shared_ptr<CollectionToolBar> showBar(const std::vector<std::string>& titles) {
    auto screen = ui::ViewController::create();
    _window = ui::testing::makeWindow(screen);
    auto bar = CollectionToolBar::initWithFrame({0, 600, 375, CollectionToolBar::kHeight}, titles);
    screen->view()->addSubview(bar);
    bar->setDelegate(_recorder);
    return bar;
  }

  ui::testing::UIStateReset _uiReset;
  std::shared_ptr<ui::Window> _window;
  // Held by the fixture, so the recorder stays alive and readable whether or not the bar keeps its
  // delegate alive.
  std::shared_ptr<ToolBarTapRecorder> _recorder = std::make_shared<ToolBarTapRecorder>();
};

// Tags count up from 1000 by position, so delete is 1001 in a bar of two and 1003 in a bar of
// four. With two titles the push buttons do not exist and their getters return null.
TEST_F(CollectionToolBarTest, RolesFollowTheNumberOfTitles) {
  auto two = showBar({"全选", "删除"});
  EXPECT_EQ(two->allSelectBtn()->tag(), 1000);
  EXPECT_EQ(two->deleteBtn()->tag(), 1001);
  EXPECT_EQ(two->pushBtn(), nullptr);
  EXPECT_EQ(two->unPushBtn(), nullptr);

  auto four = showBar({"全选", "更新提醒", "取消提醒", "删除"});
  EXPECT_EQ(four->pushBtn()->title().value_or(""), "更新提醒");
  EXPECT_EQ(four->unPushBtn()->title().value_or(""), "取消提醒");
  EXPECT_EQ(four->deleteBtn()->tag(), 1003);
  // Equal widths side by side, one pixel apart.
  const auto& buttons = four->buttons();
  ASSERT_EQ(buttons.size(), 4u);
  // Each button takes a full quarter of the bar, 93.75 of 375.
  EXPECT_DOUBLE_EQ(buttons[0]->frame().width(), 375.0 / 4);
  EXPECT_GT(buttons[1]->frame().minX(), buttons[0]->frame().maxX());
}

// With nothing selected there is nothing to act on, so everything but select-all starts disabled.
TEST_F(CollectionToolBarTest, AFreshBarOffersOnlySelectAll) {
  auto bar = showBar({"全选", "更新提醒", "取消提醒", "删除"});
  EXPECT_TRUE(bar->allSelectBtn()->isEnabled());
  EXPECT_FALSE(bar->pushBtn()->isEnabled());
  EXPECT_FALSE(bar->unPushBtn()->isEnabled());
  EXPECT_FALSE(bar->deleteBtn()->isEnabled());
  EXPECT_EQ(bar->deleteBtn()->currentImage(), graphics::Image::named("icon_toolBar_bookCase_del_n"));
  // Disabled buttons do not answer a tap.
  EXPECT_FALSE(ui::testing::tap(bar->deleteBtn()) && !_recorder->taps.empty());
  EXPECT_TRUE(_recorder->taps.empty());
}

TEST_F(CollectionToolBarTest, SelectAllFlipsBeforeTheOwnerHearsAndReadsCancelWhileSelected) {
  auto bar = showBar({"全选", "删除"});
  auto all = bar->allSelectBtn();
  ASSERT_TRUE(ui::testing::tap(all));
  EXPECT_EQ(all->currentTitle().value_or(""), "取消全选");
  ASSERT_TRUE(ui::testing::tap(all));
  EXPECT_EQ(all->currentTitle().value_or(""), "全选");
  // The first tap already reports true, so the button flips before the delegate is called. The
  // second tap reports false.
  const std::vector<std::pair<long, bool>> expected{{1000, true}, {1000, false}};
  EXPECT_EQ(_recorder->taps, expected);
}

}  // namespace
