// The barrage engine on the manual clock with a seeded random source: rows
// from the middle outwards, speeds by list length, handover of freed rows,
// loading, clearing, pausing and resuming.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "app/Barrage/BarrageCell.h"
#include "app/Barrage/BarrageDynamicAnimator.h"
#include "app/Barrage/BarrageItem.h"
#include "app/Barrage/BarrageLabel.h"
#include "app/Barrage/KPBarrageManager.h"
#include "platform/foundation/Random.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/BackingStore.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Pictures.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

// Works on an engine with five rows over a 320 by 500 overlay. Items wait in bufferStack, their
// labels move while they are in animatingStack, and a leaving label lets the next waiting item
// into its row. The tests step the clock and read these two lists, the cells in the view and the
// animator's behaviors.
class KPBarrageManagerTest : public MainLoopFixture {
 protected:
  static constexpr double kWidth = 320;
  static constexpr double kHeight = 500;

  KPBarrageManagerTest() { foundation::Random::seedForTesting(20261214); }
  ~KPBarrageManagerTest() override { foundation::Random::resetForTesting(); }

  // Also called from inside a test to get a fresh engine, so all the engine's settings belong
  // here. It does not seed the random source again.
  void SetUp() override {
    _engine = KPBarrageManager::create();
    _engine->view()->setFrame({0, 64, kWidth, kHeight});
    _engine->setColorEnable(true);
    _engine->setCountOfRow(5);
  }

  // Names carry the index, as in 弹幕0 and 弹幕1, so a failure shows which item it concerns.
  static BarrageItemList itemsNamed(std::size_t count, const std::string& prefix = "弹幕") {
    BarrageItemList items;
    for (std::size_t index = 0; index < count; ++index) {
      items.push_back(BarrageItem::create(prefix + std::to_string(index), graphics::Color::hex(0xff0000)));
    }
    return items;
  }

  // Gathers the cells among the overlay's subviews, in subview order, into a new vector. A caller
  // may therefore remove views while going through the result.
  std::vector<std::shared_ptr<BarrageCell>> cells() const {
    std::vector<std::shared_ptr<BarrageCell>> found;
    for (const auto& subview : _engine->view()->subviews()) {
      if (auto cell = std::dynamic_pointer_cast<BarrageCell>(subview)) found.push_back(cell);
    }
    return found;
  }
  // Speeds (points per second) of the labels moving now.
  std::vector<double> speeds() const {
    // Several behaviors can push one view and their velocities add up, so they are summed per
    // view; a label pushed twice shows as a faster one. Labels move left, so the sign is turned to
    // make speeds positive. The order follows the view pointers and stays the same while the same
    // views are moving.
    std::map<ui::View*, double> byView;
    for (const auto& behavior : _engine->dynamicAnimator()->behaviors()) {
      byView[behavior->item().get()] += -behavior->linearVelocity().x;
    }
    std::vector<double> result;
    for (const auto& [view, speed] : byView) result.push_back(speed);
    return result;
  }
  // Matches the item object itself, not its text, and gives null when that item has no cell in the
  // view.
  std::shared_ptr<BarrageCell> cellOf(const std::shared_ptr<BarrageItem>& item) const {
    for (const auto& cell : cells()) {
      if (cell->item() == item) return cell;
    }
    return nullptr;
  }

  testsupport::TemporarySandbox _sandbox;
  std::shared_ptr<KPBarrageManager> _engine;
};

// The first index takes row count / 2, and the following ones alternate above and below it. Five
// rows give 2, 1, 3, 0, 4, then start over at 2; six rows start at 3 and end at 0.
TEST_F(KPBarrageManagerTest, RowsFillFromTheMiddleOutwardsUpperNeighbourFirst) {
  struct Case {
    unsigned long rows;
    std::vector<long> expected;
  };
  const std::vector<Case> cases{{5, {2, 1, 3, 0, 4, 2}}, {6, {3, 2, 4, 1, 5, 0}}, {1, {0, 0}}};
  for (const auto& [rows, expected] : cases) {
    _engine->setCountOfRow(rows);
    for (std::size_t index = 0; index < expected.size(); ++index) {
      auto item = BarrageItem::create("x", graphics::Color::whiteColor());
      // Called here for the row it writes into the item. The value it returns is the row's centre,
      // which the next test checks.
      _engine->calcluateCenterYWithLabel(*item, static_cast<long>(index));
      EXPECT_EQ(item->rowIndex(), expected[index]) << rows << " rows, index " << index;
    }
  }
}

TEST_F(KPBarrageManagerTest, RowCentresAreEqualBandsOverTheOverlay) {
  // Each of the five rows is 500 / 5 = 100 points high, so row r is centred at r * 100 + 50. The
  // expected values follow the filling order 2, 1, 3, 0, 4, which starts at 250.
  const std::vector<double> expected{250, 150, 350, 50, 450};
  for (std::size_t index = 0; index < expected.size(); ++index) {
    auto item = BarrageItem::create("x", graphics::Color::whiteColor());
    EXPECT_DOUBLE_EQ(_engine->calcluateCenterYWithLabel(*item, static_cast<long>(index)), expected[index]);
  }
}

// Three items fit into five rows, so all of them start at once and nobody waits. The rows are
// again the middle one, the one above and the one below.
TEST_F(KPBarrageManagerTest, ShortListStartsEveryLabelInTheMiddleRowsAtTheSlowerSpeeds) {
  auto items = itemsNamed(3);
  _engine->prepareForNewDataSoure(items, "101", true);
  ASSERT_EQ(cells().size(), 3u);
  EXPECT_EQ(items[0]->rowIndex(), 2);
  EXPECT_EQ(items[1]->rowIndex(), 1);
  EXPECT_EQ(items[2]->rowIndex(), 3);
  for (const auto& cell : cells()) {
    // Just beyond the right edge, centred on its row.
    EXPECT_DOUBLE_EQ(cell->frame().x(), kWidth);
    EXPECT_NEAR(cell->center().y, cell->item()->centerY(), 0.01);
  }
  for (const double speed : speeds()) {
    EXPECT_GE(speed, 150);
    EXPECT_LE(speed, 249);
  }
  EXPECT_TRUE(_engine->bufferStack().empty());
  EXPECT_EQ(_engine->animatingStack().size(), 3u);
}

// With five rows the wider range starts at ten items: nine still stay within 150 to 249, ten may
// reach 349. Only five labels move at first, however long the list is.
TEST_F(KPBarrageManagerTest, SpeedsSpreadWiderOnlyForListsOfTwiceTheRows) {
  struct Case {
    std::size_t count;
    double fastest;
  };
  for (const auto& [count, fastest] : std::vector<Case>{{7, 249}, {9, 249}, {10, 349}, {40, 349}}) {
    bool sawAboveSlowRange = false;
    for (int attempt = 0; attempt < 8; ++attempt) {
      // A new engine for each attempt, while the random source runs on from its seed, so the eight
      // attempts draw different speeds.
      SetUp();
      _engine->prepareForNewDataSoure(itemsNamed(count), "101", true);
      const auto moving = speeds();
      EXPECT_EQ(moving.size(), 5u);
      for (const double speed : moving) {
        EXPECT_GE(speed, 150);
        EXPECT_LE(speed, fastest) << count << " items";
        if (speed > 249) sawAboveSlowRange = true;
      }
    }
    // The upper bound is already checked for each label. This makes sure that the long lists
    // really use the faster part of the range, which a bound alone would not show.
    if (fastest > 249) {
      EXPECT_TRUE(sawAboveSlowRange) << count << " items";
    }
  }
}

// Five of the twelve items start at once and seven wait for a row to come free. The loop then
// checks on each frame that no row is shared and that the list order is kept.
TEST_F(KPBarrageManagerTest, EachLeavingLabelHandsItsRowToTheNextWaitingItem) {
  auto items = itemsNamed(12);
  _engine->prepareForNewDataSoure(items, "101", true);
  EXPECT_EQ(cells().size(), 5u);
  std::set<std::shared_ptr<BarrageItem>> launched;
  // At most 720 frames, twelve seconds on the manual clock. The loop ends early once nothing waits
  // and nothing moves, and the checks after it fail if that was not reached.
  for (int frame = 0; frame < 60 * 12 && !(_engine->bufferStack().empty() && _engine->animatingStack().empty());
       ++frame) {
    advance(1.0 / 60);
    // One moving label per row at a time.
    std::set<long> rows;
    for (const auto& item : _engine->animatingStack()) {
      // The insert reports false when the row is already in the set, which means two moving labels
      // in one row.
      EXPECT_TRUE(rows.insert(item->rowIndex()).second) << "row " << item->rowIndex() << " twice";
      launched.insert(item);
    }
    // Waiting items enter in list order.
    if (!_engine->bufferStack().empty()) {
      const auto firstWaiting = std::find(items.begin(), items.end(), _engine->bufferStack().front());
      // Whatever stands before the first waiting item must have been seen moving or have given its
      // row on already. Otherwise an item was passed over.
      for (auto earlier = items.begin(); earlier != firstWaiting; ++earlier) {
        EXPECT_TRUE(launched.count(*earlier) || (*earlier)->isTriggerNextItem());
      }
    }
  }
  EXPECT_EQ(launched.size(), 12u);
  EXPECT_TRUE(_engine->bufferStack().empty());
  EXPECT_TRUE(_engine->animatingStack().empty());
  // Empty lists do not yet say that the views are gone, so a little more time passes before the
  // overlay and the animator are checked.
  advance(0.1);
  EXPECT_TRUE(cells().empty());
  EXPECT_FALSE(_engine->dynamicAnimator()->isRunning());
}

// The identifier decides, not the list: a second load for "101" is ignored even with other items
// and with run set. The old three items, their cells and their positions stay as they are.
TEST_F(KPBarrageManagerTest, LoadingTheLoadedPageAgainChangesNothing) {
  _engine->prepareForNewDataSoure(itemsNamed(3), "101", true);
  advance(0.5);
  const auto before = cells();
  const double x = before.front()->frame().x();
  _engine->prepareForNewDataSoure(itemsNamed(4, "新"), "101", true);
  EXPECT_EQ(cells(), before);
  EXPECT_EQ(_engine->items().size(), 3u);
  EXPECT_DOUBLE_EQ(before.front()->frame().x(), x);
}

// The page's identifier survives a rerun, and the new comment, first in its list, takes the middle
// row. The old labels count as having handed on their rows, so none of them lets another item in
// as it leaves.
TEST_F(KPBarrageManagerTest, RerunClearsTheOverlayAndRunsTheNewCommentAloneInTheMiddleRow) {
  auto old = itemsNamed(3);
  _engine->prepareForNewDataSoure(old, "101", true);
  advance(0.5);
  auto mine = itemsNamed(1, "我的");
  _engine->rerunWhenDataSourceModified(mine);
  EXPECT_EQ(_engine->currentAnimatingIdentifier(), std::optional<std::string>("101"));
  EXPECT_EQ(mine[0]->rowIndex(), 2);
  for (const auto& item : old) EXPECT_TRUE(item->isTriggerNextItem());
  // The old labels are pushed out at twice the overlay's width a second.
  advance(0.5);
  ASSERT_EQ(cells().size(), 1u);
  EXPECT_EQ(cells().front()->item(), mine[0]);
}

// With run off, the new list only waits. Labels of the old page keep moving, and it is their
// leaving that brings in the new items, one for each freed row.
TEST_F(KPBarrageManagerTest, LoadingWithoutRunLeavesMovingLabelsAndHandsTheirRowsToTheNewList) {
  _engine->prepareForNewDataSoure(itemsNamed(2, "旧"), "101", true);
  auto next = itemsNamed(3, "新");
  _engine->prepareForNewDataSoure(next, "102", false);
  EXPECT_EQ(cells().size(), 2u);
  EXPECT_EQ(_engine->bufferStack().size(), 3u);
  // Stops at the first handover, when the waiting list drops from three to two, and gives up after
  // five seconds.
  for (int frame = 0; frame < 60 * 5 && _engine->bufferStack().size() == 3; ++frame) advance(1.0 / 60);
  // The first label to leave handed its row to the first item of the new list.
  ASSERT_EQ(_engine->bufferStack().size(), 2u);
  EXPECT_TRUE(cellOf(next[0]));
}

// A pause keeps the labels in the view but stops them: a full second changes no position. Resuming
// gives each of the three a speed again, and all of them go on to the left from where they stood.
TEST_F(KPBarrageManagerTest, PauseFreezesLabelsAndResumeMovesThemAtNewSpeeds) {
  _engine->prepareForNewDataSoure(itemsNamed(3), "101", true);
  advance(0.5);
  _engine->pasume();
  EXPECT_TRUE(_engine->isPaused());
  std::vector<double> frozen;
  for (const auto& cell : cells()) frozen.push_back(cell->frame().x());
  advance(1);
  for (std::size_t index = 0; index < cells().size(); ++index) EXPECT_DOUBLE_EQ(cells()[index]->frame().x(), frozen[index]);

  _engine->resume();
  EXPECT_EQ(speeds().size(), 3u);
  advance(0.1);
  for (std::size_t index = 0; index < cells().size(); ++index) EXPECT_LT(cells()[index]->frame().x(), frozen[index]);
}

// A resume without a pause must add no behavior. A second push on the same label would add to the
// first, and speeds would return larger sums than before.
TEST_F(KPBarrageManagerTest, ResumeWhileMovingAddsNoSpeed) {
  _engine->prepareForNewDataSoure(itemsNamed(3), "101", true);
  advance(0.2);
  const auto before = speeds();
  const auto behaviors = _engine->dynamicAnimator()->behaviors().size();
  _engine->resume();
  EXPECT_EQ(_engine->dynamicAnimator()->behaviors().size(), behaviors);
  EXPECT_EQ(speeds(), before);
}

// After invalidAllBH the engine has neither an identifier nor items, so a resume finds nothing to
// launch. The cells are taken out by hand first, so that a new one would be noticed.
TEST_F(KPBarrageManagerTest, ResumeAfterForgettingThePageLaunchesNothing) {
  _engine->prepareForNewDataSoure(itemsNamed(3), "101", true);
  _engine->pasume();
  _engine->invalidAllBH();
  advance(1);
  for (const auto& cell : cells()) cell->removeFromSuperview();
  _engine->resume();
  EXPECT_TRUE(cells().empty());
  EXPECT_FALSE(_engine->currentAnimatingIdentifier());
  EXPECT_TRUE(_engine->items().empty());
}

// With this setting the labels go within the call itself: the clock does not advance between
// clearing and checking. A rerun without it pushes them out over time instead.
TEST_F(KPBarrageManagerTest, ClearingAtOnceRemovesEveryLabel) {
  _engine->setRemovePreItemsWithoutBH(true);
  _engine->prepareForNewDataSoure(itemsNamed(3), "101", true);
  _engine->removeAllBH();
  EXPECT_TRUE(cells().empty());
  EXPECT_FALSE(_engine->dynamicAnimator()->isRunning());
}

// A label gets a border one point wide only when its item has a border colour. The colour setting
// is read when the cell is made, so the same red item turns white in a cell made after the switch.
// An empty text yields null instead of a cell.
TEST_F(KPBarrageManagerTest, LabelColoursAndFrames) {
  auto item = BarrageItem::create("红色", graphics::Color::hex(0xff0000));
  auto framed = BarrageItem::create("我的", graphics::Color::hex(0x00ff00));
  framed->setBorderColor(graphics::Color::hex(0xffc107));
  auto coloured = _engine->configCellWithItem(item);
  ASSERT_TRUE(coloured);
  EXPECT_EQ(coloured->textColor(), graphics::Color::hex(0xff0000));
  EXPECT_DOUBLE_EQ(coloured->contentLabel()->layer()->borderWidth(), 0);

  auto withBorder = _engine->configCellWithItem(framed);
  EXPECT_DOUBLE_EQ(withBorder->contentLabel()->layer()->borderWidth(), 1);
  EXPECT_EQ(withBorder->contentLabel()->layer()->borderColor(), graphics::Color::hex(0xffc107));

  _engine->setColorEnable(false);
  EXPECT_EQ(_engine->configCellWithItem(item)->textColor(), graphics::Color::whiteColor());

  // An empty text has no size: no label.
  EXPECT_FALSE(_engine->configCellWithItem(BarrageItem::create("", graphics::Color::whiteColor())));
}

// The setting is looked up each time fillColor is asked, and the label's own text colour is left
// alone. That is why "1" brings the red back without setting it again, and a missing setting
// counts as on.
TEST_F(KPBarrageManagerTest, TheColourSwitchFillsEveryLabelWhite) {
  auto label = BarrageLabel::create();
  label->setTextColor(graphics::Color::hex(0xff0000));
  EXPECT_EQ(label->fillColor(), graphics::Color::hex(0xff0000));
  foundation::UserDefaults::standardUserDefaults().setString(BarrageLabel::kDanmuColorKey, "0");
  EXPECT_EQ(label->fillColor(), graphics::Color::whiteColor());
  foundation::UserDefaults::standardUserDefaults().setString(BarrageLabel::kDanmuColorKey, "1");
  EXPECT_EQ(label->fillColor(), graphics::Color::hex(0xff0000));
}

// Leaving the parent is enough to stop the animator; no separate clearing is needed.
TEST_F(KPBarrageManagerTest, RemovingTheEngineStopsEveryMotion) {
  auto parent = ui::ViewController::create();
  parent->addChildViewController(_engine);
  _engine->prepareForNewDataSoure(itemsNamed(3), "101", true);
  _engine->removeFromParentViewController();
  EXPECT_FALSE(_engine->dynamicAnimator()->isRunning());
  EXPECT_TRUE(parent->childViewControllers().empty());
}

// A wave of labels has its outlined text drawn off the main thread before it
// enters: the frame that shows the labels copies their drawings, which match
// the screen drawn afresh, and so do they later, moved on whole pixels.
TEST_F(KPBarrageManagerTest, AWaveEntersWithItsLabelsDrawnAhead) {
  // Declared first, so it is destroyed last, after the window and the controllers made below.
  ui::testing::UIStateReset ui;
  auto reader = ui::ViewController::create();
  auto window = ui::testing::makeWindow(reader, {kWidth, 600});
  reader->addChildViewController(_engine);
  reader->view()->addSubview(_engine->view());
  // Rows whose centres fall between device pixels.
  _engine->view()->setFrame({0, 64, kWidth, 499});
  ASSERT_TRUE(ui::WindowCompositor::shared().drawFrame(2));
  _engine->prepareForNewDataSoure(itemsNamed(5), "101", true);
  ASSERT_EQ(cells().size(), 5u);
  // Runs the queued drawing jobs now. They have to finish before the next frame, or the labels
  // would be drawn during that frame and drewAfresh would be true.
  executor().runAll();
  for (const double seconds : {0.25, 0.5}) {
    SCOPED_TRACE(seconds);
    // The steps add up, so the frames are taken at 0.25 and 0.75 seconds. Even the slowest label,
    // at 150 points a second, has come 37.5 points into view by the first.
    advance(seconds);
    const graphics::BitmapContext* drawn = ui::WindowCompositor::shared().drawFrame(2);
    ASSERT_TRUE(drawn);
    for (const auto& cell : cells()) {
      // A label still beyond the edge would tell nothing about copied drawings, so the test stops
      // here in that case.
      ASSERT_LT(cell->frame().x(), kWidth) << "the label is in sight";
      EXPECT_FALSE(cell->contentLabel()->layer()->backingStore()->drewAfresh()) << cell->item()->text();
    }
    // Draws the same screen again without the prepared drawings, as the reference. The two
    // pictures must be identical, which shows that copying moves no text by a fraction of a pixel.
    const auto fresh = ui::testing::renderScreenAfresh(2);
    ASSERT_TRUE(fresh);
    const auto difference = ui::testing::comparePictures(*drawn->image(), *fresh);
    EXPECT_TRUE(difference.identical()) << difference.description();
  }
  _engine->removeFromParentViewController();
}

}  // namespace
