// Lists make cells only where they can show: a list sized to its whole
// content on a scrolling page, or on a pager's page off to the side, makes
// the cells that page or pager lets through, and makes the others as they
// scroll into view.
#include "platform/ui/ListShownPart.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "ListTestSupport.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"

namespace {

using foundation::Rect;
using ui::IndexPath;

class TwentyRows : public ui::TableViewDataSource {
 public:
  explicit TwentyRows(long count) : _count(count) {}
  long numberOfRowsInSection(ui::TableView&, long) override { return _count; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const IndexPath& path) override {
    return table.dequeueReusableCell("row", path);
  }

 private:
  long _count;
};

class CountedItems : public ui::CollectionViewDataSource {
 public:
  explicit CountedItems(long count) : _count(count) {}
  long numberOfItemsInSection(ui::CollectionView&, long) override { return _count; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const IndexPath& path) override {
    return view.dequeueReusableCell("item", path);
  }

 private:
  long _count;
};

std::vector<long> rowsWithCells(ui::TableView& table) {
  std::vector<long> rows;
  for (const auto& path : table.indexPathsForVisibleRows()) rows.push_back(path.row);
  std::sort(rows.begin(), rows.end());
  return rows;
}

std::vector<long> itemsWithCells(ui::CollectionView& grid) {
  std::vector<long> items;
  for (const auto& path : grid.indexPathsForVisibleItems()) items.push_back(path.item());
  std::sort(items.begin(), items.end());
  return items;
}

std::vector<long> numbersFrom(long from, long to) {
  std::vector<long> values;
  for (long value = from; value <= to; ++value) values.push_back(value);
  return values;
}

class ListShownPartTest : public ListTestFixture {
 protected:
  ListShownPartTest() : window(ui::Window::create({0, 0, 320, 480})) {}

  // Twenty rows of 50 points, the table as tall as all of them.
  std::shared_ptr<ui::TableView> wholeTable(double top) {
    auto table = ui::TableView::create({0, top, 320, 1000}, ui::TableViewStyle::plain);
    table->setRowHeight(50);
    table->registerCell("row", [](const std::string& id) {
      return ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, id);
    });
    table->setDataSource(rows);
    return table;
  }

  // CountedItems of 100 x 100 in rows of three, 110 points apart.
  std::shared_ptr<ui::CollectionView> grid(const Rect& frame, long count) {
    auto layout = ui::CollectionViewFlowLayout::create();
    layout->setItemSize({100, 100});
    layout->setMinimumLineSpacing(10);
    layout->setMinimumInteritemSpacing(10);
    auto view = ui::CollectionView::create(frame, layout);
    view->registerCell("item", [](const std::string&) { return ui::CollectionViewCell::create({0, 0, 100, 100}); });
    itemSources.push_back(std::make_shared<CountedItems>(count));
    view->setDataSource(itemSources.back());
    return view;
  }

  void settle() {
    window->layoutIfNeeded();
    drain();
    window->layoutIfNeeded();
  }

  std::shared_ptr<ui::Window> window;
  std::shared_ptr<TwentyRows> rows = std::make_shared<TwentyRows>(20);
  std::vector<std::shared_ptr<CountedItems>> itemSources;
};

TEST_F(ListShownPartTest, AWholeTableOnAScrollingPageMakesTheRowsThePageShowsAndMoreAsItScrolls) {
  auto page = ui::ScrollView::create({0, 0, 320, 480});
  page->setContentSize({320, 1200});
  window->addSubview(page);
  auto table = wholeTable(200);
  page->addSubview(table);
  settle();
  // The page shows the table's first 280 points.
  EXPECT_EQ(rowsWithCells(*table), numbersFrom(0, 5));

  page->setContentOffset({0, 500});
  settle();
  // Now its points 300 to 780.
  EXPECT_EQ(rowsWithCells(*table), numbersFrom(6, 15));
  for (const auto& cell : table->visibleCells()) EXPECT_EQ(cell->superview(), table);

  page->setContentOffset({0, 720});
  settle();
  EXPECT_EQ(rowsWithCells(*table), numbersFrom(10, 19));
}

TEST_F(ListShownPartTest, AListOnAPagersPageOffToTheSideMakesNoCellsUntilThePagerReachesIt) {
  auto pager = ui::ScrollView::create({0, 0, 320, 480});
  pager->setPagingEnabled(true);
  pager->setContentSize({640, 480});
  window->addSubview(pager);
  auto first = grid({0, 0, 320, 480}, 30);
  auto second = grid({320, 0, 320, 480}, 30);
  pager->addSubview(first);
  pager->addSubview(second);
  settle();
  EXPECT_EQ(itemsWithCells(*first), numbersFrom(0, 14));
  EXPECT_TRUE(itemsWithCells(*second).empty());

  // Half way: both pages show their left or right half.
  pager->setContentOffset({160, 0});
  settle();
  EXPECT_EQ(itemsWithCells(*first), (std::vector<long>{1, 2, 4, 5, 7, 8, 10, 11, 13, 14}));
  EXPECT_EQ(itemsWithCells(*second), (std::vector<long>{0, 1, 3, 4, 6, 7, 9, 10, 12, 13}));

  pager->setContentOffset({320, 0});
  settle();
  EXPECT_TRUE(itemsWithCells(*first).empty());
  EXPECT_EQ(itemsWithCells(*second), numbersFrom(0, 14));
}

// A list in a list's row shows whole with its row: the outer list makes
// rows only where they show already.
TEST_F(ListShownPartTest, AListInsideAListsRowKeepsAllItsCellsWhileTheRowShows) {
  auto outer = ui::TableView::create({0, 0, 320, 480}, ui::TableViewStyle::plain);
  window->addSubview(outer);
  auto inner = grid({0, 400, 320, 340}, 9);
  outer->addSubview(inner);
  settle();
  EXPECT_EQ(itemsWithCells(*inner), numbersFrom(0, 8));
}

TEST_F(ListShownPartTest, AListOutOfAnyWindowMakesCellsForAllItsBounds) {
  auto page = ui::ScrollView::create({0, 0, 320, 480});
  page->setContentSize({320, 1200});
  auto table = wholeTable(200);
  page->addSubview(table);
  page->layoutIfNeeded();
  EXPECT_EQ(rowsWithCells(*table), numbersFrom(0, 19));

  // Joining a window, it keeps only what shows.
  window->addSubview(page);
  settle();
  EXPECT_EQ(rowsWithCells(*table), numbersFrom(0, 5));
}

}  // namespace
