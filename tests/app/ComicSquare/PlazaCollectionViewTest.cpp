// The grid of collected plaza works, used by tapping its covers: the empty
// hint, checking works in edit mode, and opening a work otherwise.
#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "app/ComicSquare/View/PlazaCollectionView.h"
#include "app/NVWorksDetail/ViewController/NVWorksDetailViewController.h"
#include "app/Shared/Collection/BookCaseCell.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/testing/Lists.h"
#include "tests/app/ComicSquare/PlazaTestSupport.h"

namespace {

// Each test gets a fresh fixture from gtest, so _reports starts empty and holds just the reports
// of the grids that test opened.
class PlazaCollectionViewTest : public plazatest::PlazaFixture {
 protected:
  // Works as (work id, entry id).
  std::shared_ptr<PlazaCollectionView> openGrid(const std::vector<std::pair<std::string, std::string>>& works) {
    // Each call makes and shows a new screen, so a test can open a second grid that shares no view
    // with the first. _screen keeps the latest one.
    _screen = ui::ViewController::create();
    show(_screen);
    settle();
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->setItemSize({99, 170});
    auto grid = PlazaCollectionView::initWithFrame({0, 0, 375, 600}, layout);
    std::vector<std::shared_ptr<BookCaseItem>> items;
    for (const auto& [worksID, bid] : works) {
      auto item = std::make_shared<BookCaseItem>();
      item->ID = worksID;
      item->bid = bid;
      item->title = "作品" + worksID;
      // 1 is the unchecked state; a tap in edit mode turns it to 2 and a second tap turns it back
      // to 1.
      item->editState = 1;
      items.push_back(item);
    }
    grid->setDataArray(items);
    grid->setDeleteBlock([this](bool checked, long count) { _reports.emplace_back(checked, count); });
    _screen->view()->addSubview(grid);
    grid->reloadData();
    grid->layoutIfNeeded();
    return grid;
  }
  std::shared_ptr<BookCaseCell> cellAt(const std::shared_ptr<PlazaCollectionView>& grid, long item) {
    return std::dynamic_pointer_cast<BookCaseCell>(ui::testing::showItem(grid, ui::IndexPath::forItem(item, 0)));
  }

  std::shared_ptr<ui::ViewController> _screen;
  std::vector<std::pair<bool, long>> _reports;
};

// The hint needs both an empty data array and an idle spinner. The test reloads and lays out after
// each change before it reads the label.
TEST_F(PlazaCollectionViewTest, TheHintShowsForAnEmptyGridUnlessWorksAreLoading) {
  openGrid({});
  EXPECT_TRUE(shows(PlazaCollectionView::kEmptyText));

  auto grid = openGrid({{"5001", "71"}});
  EXPECT_TRUE(grid->tipLabel()->isHidden());
  EXPECT_TRUE(cellAt(grid, 0)->detailLabel()->isHidden());
  EXPECT_TRUE(cellAt(grid, 0)->imageView()->clipsToBounds());
  // The spinner starts before the works go, so at the next reload the grid is empty but still
  // loading.
  grid->plazaCollectionActiview()->startAnimating();
  grid->setDataArray({});
  grid->reloadData();
  grid->layoutIfNeeded();
  EXPECT_TRUE(grid->tipLabel()->isHidden());
  grid->plazaCollectionActiview()->stopAnimating();
  grid->reloadData();
  grid->layoutIfNeeded();
  EXPECT_FALSE(grid->tipLabel()->isHidden());
}

// indexArray holds entry ids and currentArray holds item positions. Items 0 and 2 must give 71 and
// 73, so the skipped middle item shows that each id is taken from its own position.
TEST_F(PlazaCollectionViewTest, CheckingWhileLoggedInCollectsEntryIdsAndUncheckingGivesThemBack) {
  auto grid = openGrid({{"5001", "71"}, {"5002", "72"}, {"5003", "73"}});
  grid->setLoginState(true);
  grid->setEdite(true);
  ASSERT_TRUE(ui::testing::tap(cellAt(grid, 0)));
  ASSERT_TRUE(ui::testing::tap(cellAt(grid, 2)));
  EXPECT_EQ(grid->indexArray(), (std::vector<std::string>{"71", "73"}));
  EXPECT_EQ(grid->currentArray(), (std::vector<long>{0, 2}));
  EXPECT_EQ(cellAt(grid, 2)->checkImageView()->image(), graphics::Image::named(BookCaseCell::kCheckedImage));
  EXPECT_EQ(grid->dataArray()[2]->editState, 2u);

  ASSERT_TRUE(ui::testing::tap(cellAt(grid, 2)));
  ASSERT_TRUE(ui::testing::tap(cellAt(grid, 0)));
  EXPECT_TRUE(grid->indexArray().empty());
  EXPECT_TRUE(grid->currentArray().empty());
  EXPECT_EQ(grid->dataArray()[0]->editState, 1u);
  // The taps on 0, 2, 2, 0 leave 1, 2, 1 and 0 works checked. The flag stays true after the first
  // uncheck because item 0 is still checked.
  const std::vector<std::pair<bool, long>> expected{{true, 1}, {true, 2}, {true, 1}, {false, 0}};
  EXPECT_EQ(_reports, expected);
  // Nothing opened meanwhile.
  EXPECT_EQ(_navigation->topViewController(), _screen);
}

// Logged out, the position is still collected but the entry id is not. The report is true with 0:
// the flag goes with the checked positions, the count with the entry ids.
TEST_F(PlazaCollectionViewTest, CheckingWhileLoggedOutReportsNoEntryIds) {
  auto grid = openGrid({{"5001", "71"}});
  grid->setEdite(true);
  ASSERT_TRUE(ui::testing::tap(cellAt(grid, 0)));
  EXPECT_TRUE(grid->indexArray().empty());
  EXPECT_EQ(grid->currentArray(), (std::vector<long>{0}));
  EXPECT_EQ(_reports, (std::vector<std::pair<bool, long>>{{true, 0}}));
}

// Item 1 has work id 5002 and entry id 72; the page must get the work id, and no check may be
// reported.
TEST_F(PlazaCollectionViewTest, ATapOutsideEditModeOpensTheWork) {
  auto grid = openGrid({{"5001", "71"}, {"5002", "72"}});
  ASSERT_TRUE(ui::testing::tap(cellAt(grid, 1)));
  settle();
  auto page = std::dynamic_pointer_cast<NVWorksDetailViewController>(_navigation->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->works_id(), "5002");
  EXPECT_TRUE(page->hidesBottomBarWhenPushed());
  EXPECT_TRUE(_reports.empty());
}

}  // namespace
