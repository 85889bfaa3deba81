// The pull-to-switch components as a finger drives them: a finger holds the
// page list while its offset moves, then lets go.
#include <gtest/gtest.h>

#include "app/BOOK/RXRRefresh.h"
#include "app/BOOK/UIScrollViewRXRRefresh.h"
#include "app/General/Views/ViewsTestSupport.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Scrolling.h"

namespace {

using foundation::Point;
using ui::RefreshState;
using ui::testing::advance;

// Each test builds a list in the fixture's window, attaches refresh components and moves the
// offset. Time passes through advance(), so animation and callback delays are checked at chosen
// moments.
class RXRRefreshTest : public AppWindowFixture {
 protected:
  // The list is 667 high, so content of height h can scroll to h - 667 before it is pulled past
  // its end.
  std::shared_ptr<ui::ScrollView> makeList(foundation::Size content) {
    auto list = ui::ScrollView::create({0, 0, 375, 667});
    list->setContentSize(content);
    rootController->view()->addSubview(list);
    list->layoutIfNeeded();
    return list;
  }
  // A finger down that has started dragging; offsets set while it holds
  // the list count as the pull, and pullTo moves the finger itself.
  ui::testing::Finger grab(const std::shared_ptr<ui::ScrollView>& list) {
    // The two moves are 20 and -20, which add up to zero: the drag gets under way without a
    // lasting pull in either direction.
    auto finger = ui::testing::beginDrag(list, {0, 20});
    ui::testing::continueDrag(finger, {0, -20}, 1);
    return finger;
  }
  // Moves the finger a little at a time until the offset passes y (rubber
  // banding makes the content follow slower than the finger).
  static void pullTo(ui::testing::Finger& finger, const std::shared_ptr<ui::ScrollView>& list, double y) {
    // The step is negative when the target lies below the current offset. The 400-move cap ends
    // the loop if rubber banding keeps the offset from reaching y; the caller's next expectation
    // then shows it.
    const double step = y < list->contentOffset().y ? -3 : 3;
    for (int i = 0; i < 400 && (step < 0 ? list->contentOffset().y > y : list->contentOffset().y < y); ++i) {
      ui::testing::continueDrag(finger, {0, step}, 1);
    }
  }
  static void titled(const std::shared_ptr<RXRRefresh>& component) {
    component->setTitle("idle", RefreshState::idle);
    component->setTitle("pulled", RefreshState::pulling);
  }
  // Counts block runs. Where a header and a footer share it, the header adds 1 and the footer 10,
  // so the total tells which one ran.
  int calls = 0;
};

TEST_F(RXRRefreshTest, TopHeaderFollowsThePullAndSwitchesWhenLetGo) {
  auto list = makeList({375, 2000});
  auto header = UIScrollViewRXRRefresh::addRXRTopHeaderWithRefreshingBlock(*list, [this] { ++calls; });
  titled(header);
  EXPECT_EQ(header->frame(), foundation::Rect(0, -54, 375, 54));
  EXPECT_EQ(header->stateLabel()->text(), "idle");

  auto finger = grab(list);
  pullTo(finger, list, -60);
  EXPECT_EQ(header->state(), RefreshState::pulling);
  EXPECT_EQ(header->stateLabel()->text(), "pulled");
  // Going back from -60 to -50 crosses the 54-point threshold again, so the header must drop to
  // idle while the finger is still down.
  pullTo(finger, list, -50);
  EXPECT_EQ(header->state(), RefreshState::idle);
  EXPECT_EQ(header->stateLabel()->text(), "idle");
  pullTo(finger, list, -60);
  finger.up();
  advance(0.02);
  // Letting go switches state and opens the top inset within 0.02 s, but the block runs later: not
  // by 0.22 s, yet by 0.32 s.
  EXPECT_EQ(header->state(), RefreshState::refreshing);
  EXPECT_EQ(list->contentInset().top, 54);
  advance(0.2);
  EXPECT_EQ(calls, 0);
  advance(0.1);
  EXPECT_EQ(calls, 1);

  header->endRefreshing();
  // Ending is not immediate. The header still counts as refreshing until a short delay, under 0.06
  // s here, has passed.
  EXPECT_TRUE(header->isRefreshing());
  advance(0.06);
  EXPECT_EQ(header->state(), RefreshState::idle);
  EXPECT_EQ(list->contentInset().top, 0);
}

// The header needs strictly more than 54 points, while the footer accepts exactly 54.
TEST_F(RXRRefreshTest, ExactlyFiftyFourPointsIsTooShortAboveButEnoughBelow) {
  auto list = makeList({375, 1000});
  auto header = UIScrollViewRXRRefresh::addRXRTopHeaderWithRefreshingBlock(*list, [this] { ++calls; });
  auto footer = UIScrollViewRXRRefresh::addRXRBottomFooterWithRefreshingBlock(*list, [this] { calls += 10; });
  auto finger = grab(list);
  list->setContentOffset({0, -54});
  EXPECT_EQ(header->state(), RefreshState::idle);
  list->setContentOffset({0, -54.5});
  EXPECT_EQ(header->state(), RefreshState::pulling);
  list->setContentOffset({0, -30});
  EXPECT_EQ(header->state(), RefreshState::idle);
  // 1000 - 667 = 333 is the end; 54 past it.
  list->setContentOffset({0, 333 + 53.5});
  EXPECT_EQ(footer->state(), RefreshState::idle);
  list->setContentOffset({0, 333 + 54});
  EXPECT_EQ(footer->state(), RefreshState::pulling);
  finger.cancel();
  auto pull = grab(list);
  // Puts the list back at its end, so the second pull starts there and goes 60 points past it.
  list->setContentOffset({0, 333});
  pullTo(pull, list, 333 + 60);
  pull.up();
  advance(0.3);
  // A total of 10 means the footer's block ran once and the header's did not run at all.
  EXPECT_EQ(calls, 10);
}

TEST_F(RXRRefreshTest, FootersFollowTheEndOfTheContent) {
  auto list = makeList({375, 300});
  auto footer = UIScrollViewRXRRefresh::addBottomFooter(*list);
  // Content of 300 is shorter than the list, so the footer sits at the list's bottom edge, 667.
  // Once the content is 900 high, the footer moves to its end.
  EXPECT_EQ(footer->frame().y(), 667);
  list->setContentSize({375, 900});
  EXPECT_EQ(footer->frame().y(), 900);

  auto sideways = makeList({1125, 667});
  auto right = UIScrollViewRXRRefresh::addRightFooter(*sideways);
  auto left = UIScrollViewRXRRefresh::addLeftHeader(*sideways);
  // The right footer starts where the content ends, at x = 1125, and the left header lies just
  // before x = 0. Both are 54 wide and as high as the list.
  EXPECT_EQ(right->frame(), foundation::Rect(1125, 0, 54, 667));
  EXPECT_EQ(left->frame(), foundation::Rect(-54, 0, 54, 667));
  EXPECT_TRUE(sideways->alwaysBounceHorizontal());
  EXPECT_FALSE(sideways->alwaysBounceVertical());
}

TEST_F(RXRRefreshTest, SidewaysTextsStandAsAColumn) {
  auto list = makeList({750, 667});
  auto left = UIScrollViewRXRRefresh::addLeftHeader(*list);
  left->setTitle("右\n拉\n进\n入", RefreshState::idle);
  // Four characters and three line breaks make 7, which is the line count expected of the label.
  EXPECT_EQ(left->stateLabel()->numberOfLines(), 7);
}

TEST_F(RXRRefreshTest, ASecondHeaderReplacesTheFirst) {
  auto list = makeList({375, 1000});
  auto first = UIScrollViewRXRRefresh::addTopHeader(*list);
  auto second = UIScrollViewRXRRefresh::addTopHeader(*list);
  EXPECT_EQ(first->superview(), nullptr);
  EXPECT_EQ(second->superview(), list);
  EXPECT_EQ(UIScrollViewRXRRefresh::topHeader(*list), second);
  UIScrollViewRXRRefresh::removeAll(*list);
  EXPECT_EQ(UIScrollViewRXRRefresh::topHeader(*list), nullptr);
  EXPECT_EQ(second->superview(), nullptr);
}

TEST_F(RXRRefreshTest, APullRightAfterEndRefreshingIsIgnored) {
  auto list = makeList({375, 2000});
  auto header = UIScrollViewRXRRefresh::addRXRTopHeaderWithRefreshingBlock(*list, [this] { ++calls; });
  {
    auto finger = grab(list);
    pullTo(finger, list, -60);
    finger.up();
  }
  // Long enough for the delayed block to have run once before the refresh is ended.
  advance(0.4);
  EXPECT_EQ(calls, 1);
  header->endRefreshing();
  // This offset is well past the threshold but arrives while the header is still ending. It must
  // neither restart the refresh nor keep it from going idle.
  list->setContentOffset({0, -80});
  EXPECT_TRUE(header->isRefreshing());
  advance(0.06);
  EXPECT_EQ(header->state(), RefreshState::idle);
  EXPECT_EQ(calls, 1);
}

}  // namespace
