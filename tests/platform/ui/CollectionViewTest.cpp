/*
 * Drives a collection view with a flow layout through layout, cell reuse, batch changes,
 * selection, scrolling, reordering and paging, and compares the results with frames worked out by
 * hand. A test builds its grid with makeGrid, which wires one Items object in as both data source
 * and delegate and runs the first layout, so cells have been asked for by the time it returns.
 * Items records what the view asks and reports, and the tests read those records or clear them
 * before the step they measure. When a test changes the rows in Items itself, it has to tell the
 * view about the same change, while a reorder makes the view call Items to move the row.
 */
#include "platform/ui/CollectionView.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Touches.h"

namespace {

using foundation::Point;
using foundation::Rect;
using foundation::Size;
using ui::CollectionView;
using ui::CollectionViewCell;
using ui::CollectionViewFlowLayout;
using ui::IndexPath;
namespace driver = ui::testing;

// Carries two labels that are filled differently: the title is rewritten on each fill, the mark
// only for item 0. A mark that turns up on another item therefore shows that a reused cell was not
// reset.
class TileCell : public CollectionViewCell {
 public:
  static std::shared_ptr<TileCell> create(const Rect& frame) {
    auto cell = std::shared_ptr<TileCell>(new TileCell(frame));
    cell->title = ui::Label::create(Rect{0, 0, 100, 30});
    cell->contentView()->addSubview(cell->title);
    cell->mark = ui::Label::create(Rect{0, 40, 100, 30});
    cell->contentView()->addSubview(cell->mark);
    // Counts cells constructed, not cells handed out, so the reuse test can tell a recycled cell
    // from a new one.
    ++made;
    return cell;
  }
  // Resets the mark alone, because cellForItemAtIndexPath overwrites the title on each fill but
  // has no branch that clears the mark.
  void prepareForReuse() override {
    CollectionViewCell::prepareForReuse();
    mark->setText("");
  }
  std::shared_ptr<ui::Label> title;
  std::shared_ptr<ui::Label> mark;
  static inline int made = 0;

 private:
  explicit TileCell(const Rect& frame) : CollectionViewCell(frame) {}
};

class HeaderView : public ui::CollectionReusableView {
 public:
  static std::shared_ptr<HeaderView> create(const Rect& frame) {
    auto view = std::shared_ptr<HeaderView>(new HeaderView(frame));
    view->label = ui::Label::create(Rect{0, 0, 200, 20});
    view->addSubview(view->label);
    return view;
  }
  std::shared_ptr<ui::Label> label;

 private:
  explicit HeaderView(const Rect& frame) : CollectionReusableView(frame) {}
};

// Answers the view from plain vectors and keeps a log of its calls. The section and item numbers
// index those vectors unchecked, so a path that is out of step with the data is undefined
// behaviour, not a failed expectation.
class Items : public ui::CollectionViewDataSource, public ui::CollectionViewDelegateFlowLayout {
 public:
  // Starts with one empty section rather than none, which is what lets numbered() push into
  // sections[0].
  std::vector<std::vector<std::string>> sections{{}};
  std::vector<IndexPath> asked;
  std::vector<IndexPath> selected;
  std::vector<std::pair<IndexPath, IndexPath>> moves;
  std::vector<std::string> kindsAsked;
  // Holds sizes for chosen items; a path without an entry falls back to the flow layout delegate's
  // default answer.
  std::map<IndexPath, Size> sizes;
  bool movable = true;

  static std::shared_ptr<Items> numbered(long count) {
    auto items = std::make_shared<Items>();
    for (long i = 0; i < count; ++i) items->sections[0].push_back("item " + std::to_string(i));
    return items;
  }

  long numberOfSectionsInCollectionView(CollectionView&) override { return static_cast<long>(sections.size()); }
  long numberOfItemsInSection(CollectionView&, long section) override {
    return static_cast<long>(sections[static_cast<std::size_t>(section)].size());
  }
  std::shared_ptr<CollectionViewCell> cellForItemAtIndexPath(CollectionView& view, const IndexPath& path) override {
    asked.push_back(path);
    // The static cast is unchecked and relies on makeGrid having registered TileCell under "tile".
    auto cell = std::static_pointer_cast<TileCell>(view.dequeueReusableCell("tile", path));
    cell->title->setText(sections[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.item())]);
    // Sets the mark for item 0 and leaves it alone otherwise, so clearing it is up to
    // prepareForReuse.
    if (path.item() == 0) cell->mark->setText("FIRST");
    return cell;
  }
  std::shared_ptr<ui::CollectionReusableView> viewForSupplementaryElementOfKind(CollectionView& view,
                                                                               const std::string& kind,
                                                                               const IndexPath& path) override {
    kindsAsked.push_back(kind);
    auto header = std::static_pointer_cast<HeaderView>(view.dequeueReusableSupplementaryView(kind, "head", path));
    // A null header is passed back to the view as it is, without a label to fill.
    if (header) header->label->setText("Section " + std::to_string(path.section));
    return header;
  }
  bool canMoveItemAtIndexPath(CollectionView&, const IndexPath&) override { return movable; }
  // Takes the string out before putting it back, so the target index counts positions after the
  // removal. Moving 0 to 2 in {item 0, item 1, item 2} leaves {item 1, item 2} and then inserts at
  // 2, giving {item 1, item 2, item 0}. The text is copied first because erase destroys the
  // original, and source and target may be the same vector.
  void moveItemAtIndexPath(CollectionView&, const IndexPath& from, const IndexPath& to) override {
    moves.emplace_back(from, to);
    auto& source = sections[static_cast<std::size_t>(from.section)];
    std::string moved = source[static_cast<std::size_t>(from.item())];
    source.erase(source.begin() + from.item());
    auto& target = sections[static_cast<std::size_t>(to.section)];
    target.insert(target.begin() + to.item(), moved);
  }
  void didSelectItemAtIndexPath(CollectionView&, const IndexPath& path) override { selected.push_back(path); }
  Size sizeForItemAtIndexPath(CollectionView& view, ui::CollectionViewLayout& layout, const IndexPath& path) override {
    auto found = sizes.find(path);
    if (found != sizes.end()) return found->second;
    return CollectionViewDelegateFlowLayout::sizeForItemAtIndexPath(view, layout, path);
  }
};

class CollectionViewTest : public ListTestFixture {
 protected:
  // The counter is static and outlives a test, so it has to go back to zero before the next one
  // counts.
  void SetUp() override { TileCell::made = 0; }

  // Leaves the layout and the data source in the fixture, so a test can change them after the view
  // exists. A second call replaces both members, and from then on they belong to the newest grid.
  // The view is 320 by 480 with spacings of 10, which the expected frames below build on.
  std::shared_ptr<CollectionView> makeGrid(std::shared_ptr<Items> source, Size itemSize = {100, 100}) {
    items = std::move(source);
    layout = CollectionViewFlowLayout::create();
    layout->setItemSize(itemSize);
    layout->setMinimumLineSpacing(10);
    layout->setMinimumInteritemSpacing(10);
    auto view = CollectionView::create({0, 0, 320, 480}, layout);
    // Both registrations come before the layout pass, since filling the view dequeues by these
    // identifiers.
    view->registerClass<TileCell>("tile");
    view->registerSupplementaryClass<HeaderView>(CollectionView::kSectionHeader, "head");
    view->setDataSource(items);
    view->setDelegate(items);
    root->addSubview(view);
    root->layoutIfNeeded();
    return view;
  }

  static std::string titleAt(CollectionView& view, const IndexPath& path) {
    auto cell = std::static_pointer_cast<TileCell>(view.cellForItemAtIndexPath(path));
    return cell ? cell->title->text() : "<none>";
  }

  // The titles of the visible cells in their on-screen order.
  static std::vector<std::string> titlesByPosition(CollectionView& view) {
    auto cells = view.visibleCells();
    // Sorts by y and then by x, which is reading order, so the tests do not depend on the order
    // visibleCells happens to use.
    std::sort(cells.begin(), cells.end(), [](const auto& a, const auto& b) {
      return std::make_pair(a->frame().y(), a->frame().x()) < std::make_pair(b->frame().y(), b->frame().x());
    });
    std::vector<std::string> titles;
    for (const auto& cell : cells) titles.push_back(std::static_pointer_cast<TileCell>(cell)->title->text());
    return titles;
  }

  std::shared_ptr<Items> items;
  std::shared_ptr<CollectionViewFlowLayout> layout;
};

// Checks how the leftover width of a line is divided. The gap between items grows beyond the
// minimum of 10 until the line is full, and a short last line reuses the columns of the full lines
// above it.
TEST_F(CollectionViewTest, FlowLayoutFillsLinesAndSharesOutTheSpaceLeft) {
  struct Case {
    const char* name;
    Size itemSize;
    ui::EdgeInsets inset;
    long count;
    std::vector<Rect> expected;  // the first items
    Size contentSize;
  };
  // Three 90-wide items leave 320 - 270 = 50, so the gaps are 25 and the columns start at 0, 115
  // and 230. With side insets of 10, two 140-wide items leave 300 - 280 = 20, which puts the
  // second at 10 + 140 + 20 = 170. Two 90-wide items on a single line get the whole 140 as their
  // gap. An item 400 wide is centred at (320 - 400) / 2 = -40.
  const Case cases[] = {
      // The last line keeps the columns above it.
      {"three fill the width exactly", {100, 100}, {}, 4,
       {{0, 0, 100, 100}, {110, 0, 100, 100}, {220, 0, 100, 100}, {0, 110, 100, 100}}, {320, 210}},
      {"two per line share the leftover", {140, 50}, {5, 10, 5, 10}, 3,
       {{10, 5, 140, 50}, {170, 5, 140, 50}, {10, 65, 140, 50}}, {320, 120}},
      {"a last line of two under three", {90, 40}, {}, 5,
       {{0, 0, 90, 40}, {115, 0, 90, 40}, {230, 0, 90, 40}, {0, 50, 90, 40}, {115, 50, 90, 40}}, {320, 90}},
      {"one line of two shares the width", {90, 40}, {}, 2, {{0, 0, 90, 40}, {230, 0, 90, 40}}, {320, 40}},
      {"too wide for the line: one each, centred", {400, 30}, {}, 2, {{-40, 0, 400, 30}, {-40, 40, 400, 30}},
       {320, 70}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto view = makeGrid(Items::numbered(c.count), c.itemSize);
    // makeGrid has already laid the view out without the inset, so the next layout pass has to
    // pick up the change.
    layout->setSectionInset(c.inset);
    view->layoutIfNeeded();
    for (std::size_t i = 0; i < c.expected.size(); ++i) {
      auto attributes = view->layoutAttributesForItemAtIndexPath(IndexPath::forItem(static_cast<long>(i), 0));
      // Stops the case here, because the next line dereferences the optional.
      ASSERT_TRUE(attributes.has_value());
      EXPECT_EQ(attributes->frame(), c.expected[i]) << "item " << i;
    }
    EXPECT_EQ(view->contentSize(), c.contentSize);
    // Takes the grid out of the root so the next case starts without it.
    view->removeFromSuperview();
  }
}

// With horizontal scrolling a line is a column, so the line spacing separates columns and the
// leftover height is shared inside them. The attributes are queried straight after the layout is
// changed, without a layoutIfNeeded call, and must already reflect the change.
TEST_F(CollectionViewTest, HorizontalFlowRunsColumnsAndHeadersGoFirst) {
  auto view = makeGrid(Items::numbered(5), {100, 150});
  layout->setScrollDirection(ui::CollectionViewScrollDirection::horizontal);
  layout->setHeaderReferenceSize({30, 0});
  // 480 high: three 150-point items fit a column with 15 points between them.
  EXPECT_EQ(view->layoutAttributesForItemAtIndexPath(IndexPath::forItem(0, 0))->frame(), (Rect{30, 0, 100, 150}));
  EXPECT_EQ(view->layoutAttributesForItemAtIndexPath(IndexPath::forItem(1, 0))->frame(), (Rect{30, 165, 100, 150}));
  // Item 3 opens the second column: 30 for the header, 100 for the first column and 10 of line
  // spacing make 140.
  EXPECT_EQ(view->layoutAttributesForItemAtIndexPath(IndexPath::forItem(3, 0))->frame(), (Rect{140, 0, 100, 150}));
  // The second column ends at 140 + 100 = 240, and the height stays that of the view.
  EXPECT_EQ(view->contentSize(), (Size{240, 480}));
  EXPECT_TRUE(driver::showsText(root, "Section 0"));
}

TEST_F(CollectionViewTest, OnlyTheItemsInViewAreAskedForAndCellsAreReused) {
  auto view = makeGrid(Items::numbered(3000));
  // Lines at 0, 110, 220, 330, 440: five lines of three in 480 points.
  EXPECT_EQ(items->asked.size(), 15u);
  EXPECT_EQ(view->visibleCells().size(), 15u);
  EXPECT_TRUE(driver::showsText(root, "FIRST"));

  items->asked.clear();
  driver::scrollTo(view, {0, 110 * 500});
  EXPECT_EQ(view->indexPathsForVisibleItems().front(), IndexPath::forItem(1500, 0));
  // Fifteen cells fill the screen and the bound allows six more, two lines' worth. Building new
  // cells for the fifteen items that come into view would give 30.
  EXPECT_LE(TileCell::made, 21);
  EXPECT_FALSE(driver::showsText(root, "FIRST")) << "prepareForReuse cleared the mark";
  EXPECT_TRUE(driver::showsText(root, "item 1500"));
}

TEST_F(CollectionViewTest, DelegateSizesAndIndexPathForPoint) {
  auto source = Items::numbered(4);
  // Set before makeGrid, whose first layout already asks for the sizes.
  source->sizes[IndexPath::forItem(1, 0)] = {200, 60};
  auto view = makeGrid(source);
  // Item 0 and 1 share a line 100 high (item 1 centred in it).
  EXPECT_EQ(view->layoutAttributesForItemAtIndexPath(IndexPath::forItem(1, 0))->frame(), (Rect{120, 20, 200, 60}));
  // Item 1 starts at 100 + 20 = 120, because the two items use 300 of 320 and the rest becomes the
  // gap, and at y (100 - 60) / 2 = 20. The point (130, 50) lies inside that frame, while (130, 10)
  // is in its line but above it.
  EXPECT_EQ(view->indexPathForItemAtPoint({130, 50}), IndexPath::forItem(1, 0));
  EXPECT_EQ(view->indexPathForItemAtPoint({130, 10}), std::nullopt) << "above the shorter item";
  EXPECT_EQ(view->indexPathForItemAtPoint({10, 150}), IndexPath::forItem(2, 0));
}

// Deletions are given as positions before the update and insertions as positions after it.
// Dropping index 1 and adding at 6 turns items 0 to 8 into 0, 2, 3, 4, 5, 6, added, 7, 8.
TEST_F(CollectionViewTest, DeletingAndInsertingItemsKeepsTheCellsOfItemsThatStay) {
  auto view = makeGrid(Items::numbered(9));
  auto four = view->cellForItemAtIndexPath(IndexPath::forItem(4, 0));
  items->asked.clear();

  // The data and the calls to the view change inside one block, so the view compares a consistent
  // count before and after: nine both times.
  view->performBatchUpdates([&] {
    items->sections[0].erase(items->sections[0].begin() + 1);
    items->sections[0].insert(items->sections[0].begin() + 6, "added");
    view->deleteItemsAtIndexPaths({IndexPath::forItem(1, 0)});
    view->insertItemsAtIndexPaths({IndexPath::forItem(6, 0)});
  });
  // Item 4 has moved up to index 3 and must keep the very same cell object, now in the first
  // column of the second line.
  EXPECT_EQ(view->cellForItemAtIndexPath(IndexPath::forItem(3, 0)), four);
  EXPECT_EQ(four->frame(), (Rect{0, 110, 100, 100}));
  EXPECT_EQ(titleAt(*view, IndexPath::forItem(6, 0)), "added");
  // The added item is the one path asked for, so the cells of the items that stayed were moved and
  // not refilled.
  EXPECT_EQ(items->asked, (std::vector<IndexPath>{IndexPath::forItem(6, 0)}));

  // The same change without a batch: the data shrinks first, so its count is already right when
  // the view is told.
  items->sections[0].pop_back();
  view->deleteItemsAtIndexPaths({IndexPath::forItem(8, 0)});
  EXPECT_EQ(view->numberOfItemsInSection(0), 8);
  EXPECT_EQ(view->visibleCells().size(), 8u);
}

TEST_F(CollectionViewTest, TappingAnItemSelectsIt) {
  auto view = makeGrid(Items::numbered(60));
  ASSERT_TRUE(driver::selectItem(view, IndexPath::forItem(4, 0)));
  ASSERT_TRUE(driver::selectItem(view, IndexPath::forItem(50, 0)));
  EXPECT_EQ(items->selected, (std::vector<IndexPath>{IndexPath::forItem(4, 0), IndexPath::forItem(50, 0)}));
  // The delegate heard of both taps, but the view keeps one selection and the second tap replaces
  // the first.
  EXPECT_EQ(view->indexPathsForSelectedItems(), (std::vector<IndexPath>{IndexPath::forItem(50, 0)}));
  EXPECT_TRUE(view->cellForItemAtIndexPath(IndexPath::forItem(50, 0))->isSelected());
}

TEST_F(CollectionViewTest, AFingerThatPansAcrossAnItemDropsTheHighlightAndSelectsNothing) {
  // Three items a line fill the width: a sideways drag scrolls nothing.
  auto view = makeGrid(Items::numbered(30));
  auto cell = view->cellForItemAtIndexPath(IndexPath::forItem(4, 0));
  ASSERT_NE(cell, nullptr);

  struct Case {
    const char* name;
    Point from;  // in the cell
    Point to;
    bool selects;
  };
  // The points are in the cell's own 100 by 100 space. Both swipes cover 70 points and still end
  // inside the cell, so lifting over the item is not enough to select it; the wobble covers about
  // 6 points and still counts as a tap.
  const Case cases[] = {
      {"a swipe left inside the item", {85, 50}, {15, 50}, false},
      {"a swipe right inside the item", {15, 40}, {85, 45}, false},
      {"a wobble within the slop", {50, 50}, {55, 46}, true},
  };
  for (const Case& c : cases) {
    items->selected.clear();
    auto finger = driver::Finger::down(root, cell->convertPoint(c.from, nullptr));
    EXPECT_TRUE(cell->isHighlighted()) << c.name;
    finger.moveTo(cell->convertPoint(c.to, nullptr), 0.1, 4);
    // Checked before the finger lifts, so it is the movement that drops the highlight and not the
    // end of the touch.
    EXPECT_EQ(cell->isHighlighted(), c.selects) << c.name;
    finger.up();
    EXPECT_EQ(items->selected, c.selects ? std::vector<IndexPath>{IndexPath::forItem(4, 0)} : std::vector<IndexPath>{})
        << c.name;
  }
}

TEST_F(CollectionViewTest, ScrollToItemPlacesIt) {
  auto view = makeGrid(Items::numbered(300));
  view->scrollToItemAtIndexPath(IndexPath::forItem(30, 0), ui::CollectionViewScrollPosition::top, false);
  EXPECT_EQ(view->contentOffset().y, 1100);
  view->scrollToItemAtIndexPath(IndexPath::forItem(30, 0), ui::CollectionViewScrollPosition::centeredVertically,
                                false);
  // The item's centre is at 1100 + 50 and half the view's height is 240, which gives 910.
  EXPECT_EQ(view->contentOffset().y, 1150 - 240);
  EXPECT_NE(view->cellForItemAtIndexPath(IndexPath::forItem(30, 0)), nullptr);
}

// While the finger is down the view rearranges its cells and leaves the data alone; lifting
// reports a single move, from the first place to the last.
TEST_F(CollectionViewTest, LongPressReorderReportsFromAndTo) {
  auto view = makeGrid(Items::numbered(9));
  view->setInstallsStandardGestureForInteractiveMovement(true);
  Point itemZero = driver::tapPoint(*view->cellForItemAtIndexPath(IndexPath::forItem(0, 0)));
  Point itemTwo = driver::tapPoint(*view->cellForItemAtIndexPath(IndexPath::forItem(2, 0)));

  auto finger = driver::Finger::down(root, itemZero);
  // The finger rests while the clock runs, and the extra 0.05 takes the wait clearly past the
  // press duration.
  advance(CollectionView::kReorderPressDuration + 0.05);
  ASSERT_TRUE(view->isMovingItem());
  // Past half of item 1 (its left edge is 110): the items make room.
  finger.moveTo({itemZero.x + 70, itemZero.y}, 0.1, 5);
  EXPECT_EQ(view->interactiveMovementTarget(), IndexPath::forItem(1, 0));
  finger.moveTo(itemTwo, 0.2, 10);
  EXPECT_EQ(view->interactiveMovementTarget(), IndexPath::forItem(2, 0));
  // The held cell is over item 2's place, so the first cell in reading order is now item 1.
  EXPECT_EQ(titlesByPosition(*view)[0], "item 1") << "item 1 took the free place";
  EXPECT_TRUE(items->moves.empty()) << "the data source hears of it when the finger lifts";
  finger.up();

  EXPECT_EQ(items->moves, (std::vector<std::pair<IndexPath, IndexPath>>{
                              {IndexPath::forItem(0, 0), IndexPath::forItem(2, 0)}}));
  EXPECT_FALSE(view->isMovingItem());
  // The view and the data agree after the drop because Items applies the move by removing first
  // and inserting afterwards.
  EXPECT_EQ(titleAt(*view, IndexPath::forItem(2, 0)), "item 0");
  EXPECT_EQ(titlesByPosition(*view),
            (std::vector<std::string>{"item 1", "item 2", "item 0", "item 3", "item 4", "item 5", "item 6", "item 7",
                                      "item 8"}));
}

TEST_F(CollectionViewTest, ReorderNeedsAMovableItemAndCancelRestoresTheOrder) {
  auto view = makeGrid(Items::numbered(9));
  items->movable = false;
  // The data source's refusal makes the call return false, and the same call for a movable item
  // then succeeds below.
  EXPECT_FALSE(view->beginInteractiveMovementForItemAtIndexPath(IndexPath::forItem(0, 0)));

  items->movable = true;
  ASSERT_TRUE(view->beginInteractiveMovementForItemAtIndexPath(IndexPath::forItem(5, 0)));
  view->updateInteractiveMovementTargetPosition({50, 50});
  EXPECT_EQ(view->interactiveMovementTarget(), IndexPath::forItem(0, 0));
  // Cancelling after the target had moved to item 0 must report nothing and put item 5 back in the
  // third column of the second line, at (220, 110).
  view->cancelInteractiveMovement();
  EXPECT_TRUE(items->moves.empty());
  EXPECT_EQ(titleAt(*view, IndexPath::forItem(5, 0)), "item 5");
  EXPECT_EQ(view->cellForItemAtIndexPath(IndexPath::forItem(5, 0))->frame(), (Rect{220, 110, 100, 100}));

  ASSERT_TRUE(view->beginInteractiveMovementForItemAtIndexPath(IndexPath::forItem(5, 0)));
  // The x of 160 is in the second column (110 to 210) and the y of 270 in the third line (220 to
  // 320), so the target is 2 * 3 + 1 = 7.
  view->updateInteractiveMovementTargetPosition({160, 270});
  view->endInteractiveMovement();
  EXPECT_EQ(items->moves, (std::vector<std::pair<IndexPath, IndexPath>>{
                              {IndexPath::forItem(5, 0), IndexPath::forItem(7, 0)}}));
}

TEST_F(CollectionViewTest, HoldingAnItemNearTheBottomEdgeScrollsTheContent) {
  auto view = makeGrid(Items::numbered(90));
  ASSERT_TRUE(view->beginInteractiveMovementForItemAtIndexPath(IndexPath::forItem(0, 0)));
  // Ten points above the bottom edge of the 480-high view, with thirty lines of content to scroll
  // through.
  view->updateInteractiveMovementTargetPosition({50, 470});
  advance(0.5);
  EXPECT_GT(view->contentOffset().y, 100);
  // No new position was given, yet the target changes because the content moves beneath the held
  // point.
  EXPECT_NE(view->interactiveMovementTarget(), IndexPath::forItem(0, 0));
  // Positions are in content coordinates, so the offset is added to reach the middle of the
  // visible part.
  view->updateInteractiveMovementTargetPosition({50, view->contentOffset().y + 240});
  double stopped = view->contentOffset().y;
  advance(0.5);
  EXPECT_EQ(view->contentOffset().y, stopped) << "away from the edge it stops";
  view->endInteractiveMovement();
}

TEST_F(CollectionViewTest, HorizontalPagingLandsOnPages) {
  auto source = Items::numbered(4);
  auto view = makeGrid(source, {320, 480});
  layout->setScrollDirection(ui::CollectionViewScrollDirection::horizontal);
  // Removes the 10 points set by makeGrid; with them, items would start at multiples of 330 and
  // drift away from the 320-wide pages.
  layout->setMinimumLineSpacing(0);
  view->setPagingEnabled(true);
  view->layoutIfNeeded();
  EXPECT_EQ(view->contentSize(), (Size{1280, 480}));
  driver::fling(view, {80, 0});
  EXPECT_EQ(view->contentOffset().x, 320);
  // Exactly one visible item means the offset landed on a page, with no strip of a neighbour
  // showing.
  EXPECT_EQ(view->indexPathsForVisibleItems(), (std::vector<IndexPath>{IndexPath::forItem(1, 0)}));
}

}  // namespace
