// The comic history grid and the novel bookcase page's own switching bar,
// which no screen of the bookcase tab builds: used as a user would, by
// tapping their items and buttons.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/BOOK/BookDetail/KPBaseBookDetailViewController.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"
#include "app/BookCase/HistoryCollectionView.h"
#include "app/BookCase/NVCasePageBar.h"
#include "app/BookCase/NVCaseViewController.h"
#include "app/BookCase/NVCollectionCollectionView.h"
#include "app/BookCase/NVHistoryCollectionView.h"
#include "app/Shared/Collection/BookCaseCell.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Lists.h"
#include "tests/app/BookCase/BookCaseTestSupport.h"

namespace {

// Puts the history grid on a plain screen inside a navigation stack and taps its cells, checking
// what the grid collects, reports or opens. A test describes its rows as pairs of comic id and
// view type; openGrid turns them into items, and cellAt fetches a cell again whenever its present
// state is needed. Outside edit mode a tap pushes a detail page, which topScreen reads once the
// transition is over. The last test does not use the grid: it shows the novel page with its
// switching bar and compares the bar with the paged view beneath it.
class HistoryCollectionViewTest : public casetest::BookCaseFixture {
 protected:
  std::shared_ptr<HistoryCollectionView> openGrid(std::vector<std::pair<std::string, std::string>> rows) {
    _screen = ui::ViewController::create();
    // Each call builds a new navigation stack and window, so a test that opens several grids
    // starts each one with its own screen on top.
    show(_screen);
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->setItemSize({100, 170});
    auto grid = HistoryCollectionView::initWithFrame({0, 0, 375, 600}, layout);
    std::vector<std::shared_ptr<BookCaseItem>> items;
    for (const auto& [bid, viewType] : rows) {
      auto item = std::make_shared<BookCaseItem>();
      item->bid = bid;
      item->view_type = viewType;
      // The title is derived from the id, so id 1004 gives 书1004, and a test can recognise the row
      // again on the page it opens.
      item->title = "书" + bid;
      items.push_back(item);
    }
    grid->setDataArray(items);
    _screen->view()->addSubview(grid);
    // The cells and the empty text are checked right after this returns, so the reload and the
    // layout are both forced here instead of waiting for a turn of the loop.
    grid->reloadData();
    grid->layoutIfNeeded();
    return grid;
  }
  std::shared_ptr<BookCaseCell> cellAt(const std::shared_ptr<HistoryCollectionView>& grid, long item) {
    return std::dynamic_pointer_cast<BookCaseCell>(ui::testing::showItem(grid, ui::IndexPath::forItem(item, 0)));
  }
  std::shared_ptr<ui::ViewController> topScreen() { return _navigation->topViewController(); }

  std::shared_ptr<ui::ViewController> _screen;
};

TEST_F(HistoryCollectionViewTest, TheEmptyTextShowsForAnEmptyGridUnlessRowsAreLoading) {
  auto grid = openGrid({});
  EXPECT_TRUE(shows(HistoryCollectionView::kEmptyText));

  auto filled = openGrid({{"1001", "0"}});
  EXPECT_TRUE(filled->tipLabel()->isHidden());
  // While the spinner turns, the text stays as it was.
  filled->historyActiview()->startAnimating();
  filled->setDataArray({});
  filled->reloadData();
  filled->layoutIfNeeded();
  EXPECT_TRUE(filled->tipLabel()->isHidden());
  filled->historyActiview()->stopAnimating();
  EXPECT_TRUE(filled->historyActiview()->isHidden());
  // The rows were already empty before the spinner stopped, so this second reload is what lets the
  // grid decide about the text again.
  filled->reloadData();
  filled->layoutIfNeeded();
  EXPECT_FALSE(filled->tipLabel()->isHidden());
}

TEST_F(HistoryCollectionViewTest, TicksInEditModeCollectTheRowsAndReportTheirCount) {
  auto grid = openGrid({{"1001", "0"}, {"1002", "1"}, {"1003", "0"}});
  grid->setEdite(true);
  std::vector<std::pair<bool, long>> reports;
  // The block refers to the local list, which outlives all the taps made below.
  grid->setDeleteBlock([&](bool selected, long count) { reports.emplace_back(selected, count); });

  ASSERT_TRUE(ui::testing::tap(cellAt(grid, 0)));
  ASSERT_TRUE(ui::testing::tap(cellAt(grid, 2)));
  // The two lists run side by side: one holds the comic ids, the other the item positions, both in
  // the order of ticking.
  EXPECT_EQ(grid->indexArray(), (std::vector<std::string>{"1001", "1003"}));
  EXPECT_EQ(grid->currentArray(), (std::vector<long>{0, 2}));
  // The cell is fetched again after the taps, so the check reads the one now shown at that
  // position.
  auto ticked = cellAt(grid, 2);
  EXPECT_FALSE(ticked->checkImageView()->isHidden());
  EXPECT_EQ(ticked->checkImageView()->image(), graphics::Image::named(BookCaseCell::kCheckedImage));

  ASSERT_TRUE(ui::testing::tap(cellAt(grid, 0)));
  ASSERT_TRUE(ui::testing::tap(cellAt(grid, 2)));
  EXPECT_TRUE(grid->indexArray().empty());
  EXPECT_EQ(cellAt(grid, 2)->checkImageView()->image(), graphics::Image::named(BookCaseCell::kUncheckedImage));
  // Ticking two rows reports counts 1 and 2, and unticking them reports 1 and 0, all with true.
  // Reaching zero adds one more report, false with 0, so the last untick accounts for two entries.
  const std::vector<std::pair<bool, long>> expected{{true, 1}, {true, 2}, {true, 1}, {true, 0}, {false, 0}};
  EXPECT_EQ(reports, expected);
  // Nothing opened meanwhile.
  EXPECT_EQ(topScreen(), _screen);
}

TEST_F(HistoryCollectionViewTest, ATapOutsideEditModeOpensTheDetailPageOfTheRowsKind) {
  struct Case {
    std::string viewType;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    bool (*isKind)(const std::shared_ptr<ui::ViewController>&);
  };
  const std::vector<Case> cases{
      {"0", [](const std::shared_ptr<ui::ViewController>& s) { return std::dynamic_pointer_cast<BookDetailViewController>(s) != nullptr; }},
      {"1", [](const std::shared_ptr<ui::ViewController>& s) { return std::dynamic_pointer_cast<TMBookDetailViewController>(s) != nullptr; }},
      {"7", [](const std::shared_ptr<ui::ViewController>& s) {
         // A cast to the base class also succeeds for both derived pages, so they have to be ruled
         // out by name to prove that an unknown view type opens the base page itself.
         return std::dynamic_pointer_cast<KPBaseBookDetailViewController>(s) != nullptr &&
                !std::dynamic_pointer_cast<BookDetailViewController>(s) && !std::dynamic_pointer_cast<TMBookDetailViewController>(s);
       }},
  };
  for (const Case& c : cases) {
    auto grid = openGrid({{"1004", c.viewType}});
    grid->setLoginState(true);
    ASSERT_TRUE(ui::testing::tap(cellAt(grid, 0)));
    // The pushed page is read only after the transition time has passed.
    settle();
    auto opened = std::dynamic_pointer_cast<KPBaseBookDetailViewController>(topScreen());
    ASSERT_TRUE(opened) << c.viewType;
    EXPECT_TRUE(c.isKind(opened)) << c.viewType;
    // The row's title travels with the push, so the detail page has it in its basic info without
    // asking the server.
    EXPECT_EQ(foundation::stringValue(opened->basicInfoDic(), "title"), "书1004");
  }
}

TEST_F(HistoryCollectionViewTest, ThePageBarTurnsThePagesAndFollowsTheNovelUpdateFlag) {
  auto page = NVCaseViewController::create();
  show(page);
  // The page does not have this layout just from being shown; it is built on request and then laid
  // out, so that the frames below are real.
  page->buildPageSwitchingLayout();
  page->view()->layoutIfNeeded();
  auto bar = page->pageBar();
  ASSERT_TRUE(bar);
  EXPECT_TRUE(shows(NVCasePageBar::kCollectionTitle));
  EXPECT_TRUE(shows(NVCasePageBar::kHistoryTitle));
  EXPECT_TRUE(bar->collectionButton()->isSelected());
  const double width = page->view()->bounds().width();
  // The buttons start at a quarter and at half of the width: on a page 375 wide, at 93.75 and
  // 187.5. The underline therefore has to travel a quarter of the width between them.
  EXPECT_EQ(bar->collectionButton()->frame().x(), width / 4);
  EXPECT_EQ(bar->historyButton()->frame().x(), width / 2);
  // Both grids side by side in the paged view.
  EXPECT_EQ(page->collectionView()->superview(), page->pageScrollView());
  EXPECT_EQ(page->historyView()->frame().x(), width);

  // Only the distance moved is compared, so the test does not depend on how far the underline is
  // inset under its button.
  const double lineBefore = bar->underline()->frame().x();
  ASSERT_TRUE(ui::testing::tap(bar->historyButton()));
  // The extra half second leaves room for the paged view to finish scrolling as well as the
  // underline.
  advance(NVCasePageBar::kUnderlineDuration + 0.5);
  EXPECT_TRUE(bar->historyButton()->isSelected());
  EXPECT_FALSE(bar->collectionButton()->isSelected());
  EXPECT_DOUBLE_EQ(bar->underline()->frame().x() - lineBefore, width / 4);
  EXPECT_DOUBLE_EQ(page->pageScrollView()->contentOffset().x, width);

  EXPECT_TRUE(bar->updateDot()->isHidden());
  // No loop turn lies between setting the flag and reading the dot, so the bar must react within
  // the call to set.
  MyCollectInfoMgr::shareInstance().isNVUpdate().set(true);
  EXPECT_FALSE(bar->updateDot()->isHidden());
  MyCollectInfoMgr::shareInstance().isNVUpdate().set(false);
  EXPECT_TRUE(bar->updateDot()->isHidden());
}

}  // namespace
