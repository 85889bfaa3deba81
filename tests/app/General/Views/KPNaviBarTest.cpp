/*
 * Checks a bar of title buttons with an indicator that marks the selected one. A selection can
 * come from a tap, from setSelectIndex, or from a page scroll that settles, and it is reported to
 * the delegate. While pages scroll, changeSelectViewPositionWithOfSet moves the indicator, and
 * changeSelectViewEndPosition then decides whether it rests on a title.
 */
#include "app/General/Views/KPNaviBar.h"

#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

namespace {

using ui::testing::advance;

class Selections : public KPNaviBarDelegate {
 public:
  void didSelectBtnAtIndex(long index) override { indexes.push_back(index); }
  std::vector<long> indexes;
};

class KPNaviBarTest : public AppWindowFixture {
 protected:
  KPNaviBarTest() {
    bar = KPNaviBar::initWithTitles({"全部", "热门", "作者"});
    // Member initialisers run before the constructor body, so selections already exists here
    // although it is declared further down.
    bar->setDelegate(selections);
    rootController->view()->addSubview(bar);
  }
  double indicatorX() { return bar->selectView()->center().x; }

  std::shared_ptr<Selections> selections = std::make_shared<Selections>();
  std::shared_ptr<KPNaviBar> bar;
};

TEST_F(KPNaviBarTest, ThreeTitlesOnA375PointScreen) {
  EXPECT_EQ(bar->frame(), ui::Rect(0, 0, 375, 40));
  const auto& buttons = bar->toolBarBtns();
  ASSERT_EQ(buttons.size(), 3u);
  // The centres are multiples of 375 / 4 = 93.75: the width is divided by the number of titles
  // plus one.
  EXPECT_DOUBLE_EQ(buttons[0]->center().x, 93.75);
  EXPECT_DOUBLE_EQ(buttons[1]->center().x, 187.5);
  EXPECT_DOUBLE_EQ(buttons[2]->center().x, 281.25);
  EXPECT_DOUBLE_EQ(buttons[1]->frame().height(), 40);
  EXPECT_EQ(bar->selectView()->frame(), ui::Rect(93.75 - 42.5, 36, 85, 3));
  EXPECT_EQ(bar->selectIndex(), 0);
  // A new bar reports index 0 but has not disabled the first button or given it the selected
  // colour. That happens when an index is set.
  for (const auto& button : buttons) EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(buttons[0]->currentTitleColor(), graphics::Color::hex(0x999999));
}

TEST_F(KPNaviBarTest, TappingSelectsGlidesAndTells) {
  // Setting the index disables the first button, without which the tap below could select it.
  // Setting an index from code also tells the delegate, so the record is cleared before the taps.
  bar->setSelectIndex(0);
  selections->indexes.clear();
  ui::testing::tap(bar->toolBarBtns()[0]);
  EXPECT_TRUE(selections->indexes.empty());

  ui::testing::tap(bar->toolBarBtns()[2]);
  EXPECT_EQ(selections->indexes, std::vector<long>{2});
  EXPECT_FALSE(bar->toolBarBtns()[2]->isEnabled());
  EXPECT_TRUE(bar->toolBarBtns()[0]->isEnabled());
  EXPECT_EQ(bar->toolBarBtns()[2]->currentTitleColor(), graphics::Color::hex(0x333333));
  // No time has passed since the tap, so the presented indicator must still be short of its
  // target.
  EXPECT_LT(ui::testing::presentedFrame(*bar->selectView()).midX(), 281.25);
  advance(KPNaviBar::kMoveDuration);
  EXPECT_DOUBLE_EQ(ui::testing::presentedFrame(*bar->selectView()).midX(), 281.25);
}

TEST_F(KPNaviBarTest, FollowingAndSettlingOnThePages) {
  // Offsets are in pages, so 1.5 lies midway between the second and third titles, at 234.375.
  // Settling there selects nothing.
  bar->changeSelectViewPositionWithOfSet(1.5);
  EXPECT_DOUBLE_EQ(indicatorX(), (187.5 + 281.25) / 2);
  bar->changeSelectViewEndPosition();
  EXPECT_TRUE(selections->indexes.empty());

  // One page is 93.75 points, so this is 1.9 points off the second title and still counts as
  // resting on it. The next offset is 2.0 points off and adds no selection, so the distance must
  // be under 2 points.
  bar->changeSelectViewPositionWithOfSet(1 + 1.9 / 93.75);
  bar->changeSelectViewEndPosition();
  EXPECT_EQ(selections->indexes, std::vector<long>{1});
  bar->changeSelectViewPositionWithOfSet(1 + 2.0 / 93.75);
  bar->changeSelectViewEndPosition();
  EXPECT_EQ(selections->indexes, std::vector<long>{1});

  // Back on the first page the indicator returns under the first title.
  bar->changeSelectViewPositionWithOfSet(0);
  EXPECT_DOUBLE_EQ(indicatorX(), 93.75);
  bar->changeSelectViewEndPosition();
  EXPECT_EQ(selections->indexes, (std::vector<long>{1, 0}));
}

TEST_F(KPNaviBarTest, AnIndexWithoutAButtonEnablesAllAndStillTells) {
  bar->setSelectIndex(1);
  advance(1);
  bar->setSelectIndex(5);
  for (const auto& button : bar->toolBarBtns()) EXPECT_TRUE(button->isEnabled());
  EXPECT_EQ(bar->selectIndex(), 5);
  // With no button to move to, the indicator stays under the second title, while the index and the
  // delegate still receive 5.
  EXPECT_DOUBLE_EQ(indicatorX(), 187.5);
  EXPECT_EQ(selections->indexes, (std::vector<long>{1, 5}));
}

}  // namespace
