/*
 * Checks a table view through what it asks for and what it shows. A fake source acts as both data
 * source and delegate and records the rows the table asks about, selects and displays; tests
 * compare those records with the resulting cells, frames and offsets. To change rows, a test edits
 * the source first and then tells the table, which reads the new counts and cells back from it.
 * Counters in the cell class reveal how many cells were built and reused. The last tests draw a
 * whole screen to a picture and check cell layout and row geometry on their own.
 */
#include "platform/ui/TableView.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableGeometry.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "testing/TemporarySandbox.h"

namespace {

using foundation::Point;
using foundation::Rect;
using ui::IndexPath;
using ui::TableView;
using ui::TableViewCell;
namespace driver = ui::testing;

// A cell with a badge that only some rows show; reuse must hide it again.
class BadgeCell : public TableViewCell {
 public:
  static std::shared_ptr<BadgeCell> create(ui::TableViewCellStyle style, std::string identifier) {
    // The constructor is private, so make_shared could not call it; the object is created with new
    // inside the class instead.
    auto cell = std::shared_ptr<BadgeCell>(new BadgeCell(style, std::move(identifier)));
    cell->badge = ui::Label::create(Rect{250, 10, 60, 20});
    cell->badge->setHidden(true);
    cell->contentView()->addSubview(cell->badge);
    cell->button = ui::Button::create(Rect{200, 0, 40, 44});
    cell->button->setTitle("Go");
    cell->contentView()->addSubview(cell->button);
    ++made;
    return cell;
  }
  // Resets only what the data source sets for some rows. The row text and the button handler need
  // no reset, because they are overwritten each time a cell is handed out.
  void prepareForReuse() override {
    TableViewCell::prepareForReuse();
    badge->setText("");
    badge->setHidden(true);
    ++reused;
  }

  std::shared_ptr<ui::Label> badge;
  std::shared_ptr<ui::Button> button;
  // The counters belong to the class and not to a table, so they add up over all tables in a test
  // and have to be reset between tests.
  static inline int made = 0;
  static inline int reused = 0;

 private:
  BadgeCell(ui::TableViewCellStyle style, std::string identifier) : TableViewCell(style, std::move(identifier)) {}
};

// One object plays both roles, and its public fields are the test's controls: rows, heights and
// titles go in, and the recorded index paths come out. Changing a field does not tell the table
// anything.
class Rows : public ui::TableViewDataSource, public ui::TableViewDelegate {
 public:
  // Starts as one empty section, so numbered() can append to sections[0] without creating it.
  std::vector<std::vector<std::string>> sections{{}};
  std::map<IndexPath, double> heights;
  std::vector<IndexPath> asked;
  std::vector<IndexPath> heightsAsked;
  std::vector<IndexPath> selected;
  std::vector<IndexPath> deselected;
  std::vector<IndexPath> displayed;
  std::vector<std::string> headerTitles;
  int buttonTaps = 0;

  static std::shared_ptr<Rows> numbered(long count) {
    auto rows = std::make_shared<Rows>();
    for (long i = 0; i < count; ++i) rows->sections[0].push_back("row " + std::to_string(i));
    return rows;
  }

  long numberOfSectionsInTableView(TableView&) override { return static_cast<long>(sections.size()); }
  long numberOfRowsInSection(TableView&, long section) override {
    return static_cast<long>(sections[static_cast<std::size_t>(section)].size());
  }
  std::shared_ptr<TableViewCell> cellForRowAtIndexPath(TableView& table, const IndexPath& path) override {
    asked.push_back(path);
    // The cast is unchecked, so each table using this source must register BadgeCell under "row".
    auto cell = std::static_pointer_cast<BadgeCell>(table.dequeueReusableCell("row", path));
    const std::string& text = sections[static_cast<std::size_t>(path.section)][static_cast<std::size_t>(path.row)];
    cell->textLabel()->setText(text);
    // There is no else branch to hide the badge on other rows; that rests on prepareForReuse
    // having run on a recycled cell.
    if (path.row == 0) {
      cell->badge->setText("NEW");
      cell->badge->setHidden(false);
    }
    // The handler is assigned, not added, so a reused cell still counts a tap once. It holds a
    // bare pointer to this source, which must therefore outlive taps on its cells; the fixture's
    // rows member keeps it alive.
    cell->button->onClick = [this](ui::Control&) { ++buttonTaps; };
    return cell;
  }
  std::string titleForHeaderInSection(TableView&, long section) override {
    // The title list may be shorter than the section list. Sections beyond its end get an empty
    // title, and these take no header space: 10000 untitled rows measure exactly 10000 * 44.
    return section < static_cast<long>(headerTitles.size()) ? headerTitles[static_cast<std::size_t>(section)] : "";
  }
  double heightForRowAtIndexPath(TableView& table, const IndexPath& path) override {
    heightsAsked.push_back(path);
    auto found = heights.find(path);
    // A row without an entry of its own falls back to the table's common height, 44 in these
    // tests.
    return found != heights.end() ? found->second : table.rowHeight();
  }
  void didSelectRowAtIndexPath(TableView&, const IndexPath& path) override { selected.push_back(path); }
  void didDeselectRowAtIndexPath(TableView&, const IndexPath& path) override { deselected.push_back(path); }
  void willDisplayCell(TableView&, TableViewCell&, const IndexPath& path) override { displayed.push_back(path); }
};

class TableViewTest : public ListTestFixture {
 protected:
  void SetUp() override {
    BadgeCell::made = 0;
    BadgeCell::reused = 0;
  }

  // Keeps the source in the fixture and returns a table that has already been laid out. The cell
  // class is registered before layout, since layout asks the source for cells and the source
  // dequeues them under "row". Rows asked for during this first layout are already in the source's
  // record, so tests clear it before measuring a later step.
  std::shared_ptr<TableView> makeTable(std::shared_ptr<Rows> source,
                                       ui::TableViewStyle style = ui::TableViewStyle::plain) {
    rows = std::move(source);
    auto table = TableView::create({0, 0, 320, 480}, style);
    table->registerClass<BadgeCell>("row");
    table->setDataSource(rows);
    table->setDelegate(rows);
    root->addSubview(table);
    root->layoutIfNeeded();
    return table;
  }

  // Covers visible rows only, from top to bottom, so it equals the whole content only when all
  // rows fit in 480 points.
  static std::vector<std::string> texts(TableView& table) {
    std::vector<std::string> result;
    for (const auto& cell : table.visibleCells()) result.push_back(cell->textLabel()->text());
    return result;
  }

  std::shared_ptr<Rows> rows;
};

TEST_F(TableViewTest, TenThousandRowsAskOnlyForAScreenfulOfCells) {
  auto table = makeTable(Rows::numbered(10000));
  // 480 points of 44-point rows: rows 0 to 10 are (partly) in view.
  EXPECT_EQ(rows->asked.size(), 11u);
  EXPECT_EQ(table->contentSize().height, 10000 * 44);
  EXPECT_EQ(table->visibleCells().size(), 11u);

  rows->asked.clear();
  // The jump passes over thousands of rows at once. The view then spans 220000 to 220480, which
  // touches rows 5000 to 5010, so again eleven cells are asked for and the rows in between are
  // never requested.
  table->setContentOffset({0, 5000 * 44});
  EXPECT_EQ(table->indexPathsForVisibleRows().front(), IndexPath::forRow(5000, 0));
  EXPECT_EQ(rows->asked.size(), 11u);
  EXPECT_LE(BadgeCell::made, 12) << "cells that scrolled away are reused";
  EXPECT_EQ(table->subviews().size(), 11u) << "only the visible cells are in the table";
}

TEST_F(TableViewTest, ReusedCellsKeepNoStaleContent) {
  auto table = makeTable(Rows::numbered(100));
  auto first = table->cellForRowAtIndexPath(IndexPath::forRow(0, 0));
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(driver::showsText(root, "NEW"));

  // The view now starts at 1320, while row 0 ended at 44, so the cell that carried the badge has
  // left the screen and may serve another row.
  driver::scrollTo(table, {0, 44 * 30});
  EXPECT_GT(BadgeCell::reused, 0);
  EXPECT_FALSE(driver::showsText(root, "NEW")) << "the badge of row 0 must not come back on another row";
  EXPECT_TRUE(driver::showsText(root, "row 30"));
  EXPECT_LE(BadgeCell::made, 13);
}

TEST_F(TableViewTest, DeletingARowMovesTheRowsBelowUpAndKeepsTheirCells) {
  auto table = makeTable(Rows::numbered(20));
  // Kept so the test can tell a moved cell from a new one with the same text: after the deletion
  // the very same object must sit at row 2.
  auto below = table->cellForRowAtIndexPath(IndexPath::forRow(3, 0));
  Rect rowTwoFrame = table->rectForRowAtIndexPath(IndexPath::forRow(2, 0));
  // Forgets the eleven rows of the first layout. Ten of their cells survive the deletion, so the
  // only request left is for index 10, where the former row 11 now stands.
  rows->asked.clear();

  // The source drops the row first, because the table takes its new count of 19 from there.
  rows->sections[0].erase(rows->sections[0].begin() + 2);
  table->deleteRowsAtIndexPaths({IndexPath::forRow(2, 0)}, ui::TableViewRowAnimation::automatic);

  EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(2, 0)), below);
  EXPECT_EQ(below->frame(), rowTwoFrame);
  EXPECT_EQ(texts(*table)[2], "row 3");
  EXPECT_EQ(table->numberOfRowsInSection(0), 19);
  EXPECT_EQ(table->contentSize().height, 19 * 44);
  // Only the row that came into view at the bottom is new.
  EXPECT_EQ(rows->asked, (std::vector<IndexPath>{IndexPath::forRow(10, 0)}));
}

TEST_F(TableViewTest, BatchedUpdatesApplyDeletionsBeforeInsertionsAtEndUpdates) {
  auto table = makeTable(Rows::numbered(5));
  auto rowThree = table->cellForRowAtIndexPath(IndexPath::forRow(3, 0));
  rows->asked.clear();

  table->beginUpdates();
  // The source is brought to its final state at once, while the table only collects the changes
  // until endUpdates.
  rows->sections[0].erase(rows->sections[0].begin() + 1);
  rows->sections[0].insert(rows->sections[0].begin(), "fresh");
  // The deleted index counts in the old order and the inserted one in the new order. Old row 1
  // goes and "fresh" becomes row 0, whichever of the two calls comes first.
  table->deleteRowsAtIndexPaths({IndexPath::forRow(1, 0)}, ui::TableViewRowAnimation::fade);
  table->insertRowsAtIndexPaths({IndexPath::forRow(0, 0)}, ui::TableViewRowAnimation::top);
  EXPECT_TRUE(rows->asked.empty()) << "nothing happens before endUpdates";
  table->endUpdates();

  EXPECT_EQ(texts(*table), (std::vector<std::string>{"fresh", "row 0", "row 2", "row 3", "row 4"}));
  EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(3, 0)), rowThree) << "row 3 lost one above, gained one";
  // The four surviving rows keep their cells, so only the inserted row is requested.
  EXPECT_EQ(rows->asked, (std::vector<IndexPath>{IndexPath::forRow(0, 0)}));
}

TEST_F(TableViewTest, SectionUpdatesAndRowReloads) {
  auto source = Rows::numbered(2);
  source->sections.push_back({"b0", "b1"});
  auto table = makeTable(source);
  auto sectionOneCell = table->cellForRowAtIndexPath(IndexPath::forRow(0, 1));

  rows->sections.insert(rows->sections.begin(), {"new"});
  table->insertSections({0}, ui::TableViewRowAnimation::automatic);
  // The new section 0 moves the former section 1 to index 2, and its cell moves along without
  // being asked for again.
  EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(0, 2)), sectionOneCell);

  rows->asked.clear();
  // Changing the source's text alone does not touch the cell on screen; the reload below makes the
  // table ask for this one row again.
  rows->sections[2][1] = "b1 changed";
  table->reloadRowsAtIndexPaths({IndexPath::forRow(1, 2)}, ui::TableViewRowAnimation::none);
  EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(1, 2))->textLabel()->text(), "b1 changed");
  EXPECT_EQ(rows->asked, (std::vector<IndexPath>{IndexPath::forRow(1, 2)}));

  rows->sections.erase(rows->sections.begin());
  table->deleteSections({0}, ui::TableViewRowAnimation::automatic);
  EXPECT_EQ(table->numberOfSections(), 2);
  // With the front section removed, the same cell is back under its first index path after two
  // moves.
  EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(0, 1)), sectionOneCell);
}

TEST_F(TableViewTest, ScrollToRowPlacesItAsAsked) {
  auto table = makeTable(Rows::numbered(100));
  struct Case {
    ui::TableViewScrollPosition position;
    long row;
    double expectedY;
  };
  // The order matters, because the cases share one table and "none" depends on the offset left by
  // the case before. Row 99 leaves the view at 4400 - 480 = 3920, so row 3 lies above it and the
  // view moves to 132. Row 5, at 220 to 264, is then inside 132 to 612 and nothing moves.
  const Case cases[] = {
      {ui::TableViewScrollPosition::top, 50, 50 * 44},
      {ui::TableViewScrollPosition::bottom, 50, 51 * 44 - 480},
      {ui::TableViewScrollPosition::middle, 50, 50 * 44 + 22 - 240},
      {ui::TableViewScrollPosition::top, 99, 100 * 44 - 480},  // held by the end of the content
      {ui::TableViewScrollPosition::none, 3, 3 * 44},          // above the view: to the top edge
      {ui::TableViewScrollPosition::none, 5, 3 * 44},          // already in view: no move
  };
  for (const Case& c : cases) {
    table->scrollToRowAtIndexPath(IndexPath::forRow(c.row, 0), c.position, false);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, c.expectedY) << "row " << c.row;
    EXPECT_NE(table->cellForRowAtIndexPath(IndexPath::forRow(c.row, 0)), nullptr);
  }

  table->scrollToRowAtIndexPath(IndexPath::forRow(80, 0), ui::TableViewScrollPosition::top, true);
  // An animated scroll needs time to pass, so it is given time to finish before the offset is
  // compared with 80 * 44 = 3520.
  advance(1);
  EXPECT_EQ(table->contentOffset().y, 80 * 44);
}

TEST_F(TableViewTest, TappingARowSelectsItButTappingItsButtonDoesNot) {
  auto table = makeTable(Rows::numbered(50));
  ASSERT_TRUE(driver::selectRow(table, IndexPath::forRow(2, 0)));
  EXPECT_EQ(rows->selected, (std::vector<IndexPath>{IndexPath::forRow(2, 0)}));
  EXPECT_EQ(table->indexPathForSelectedRow(), IndexPath::forRow(2, 0));
  EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath::forRow(2, 0))->isSelected());

  // Selecting a second row replaces the first, and the delegate hears of both: row 2 deselected,
  // row 40 selected.
  ASSERT_TRUE(driver::selectRow(table, IndexPath::forRow(40, 0)));
  EXPECT_EQ(rows->deselected, (std::vector<IndexPath>{IndexPath::forRow(2, 0)}));
  EXPECT_EQ(rows->selected.back(), IndexPath::forRow(40, 0));

  // Row 39 is next to the row just selected and should still be on screen. A tap on the button
  // inside it must reach the button's handler and leave the selection count at 2.
  auto cell = std::static_pointer_cast<BadgeCell>(table->cellForRowAtIndexPath(IndexPath::forRow(39, 0)));
  ASSERT_NE(cell, nullptr);
  ASSERT_TRUE(driver::tap(cell->button));
  EXPECT_EQ(rows->buttonTaps, 1);
  EXPECT_EQ(rows->selected.size(), 2u);

  table->deselectRowAtIndexPath(IndexPath::forRow(40, 0), true);
  EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
  EXPECT_EQ(rows->deselected.size(), 1u) << "deselecting by code tells no delegate";
}

TEST_F(TableViewTest, ADragOverARowDoesNotSelectIt) {
  auto table = makeTable(Rows::numbered(50));
  driver::scrollTo(table, {0, 200});
  EXPECT_TRUE(rows->selected.empty());
  // A touch lights the row before it is known to be a drag, so the highlight is checked as well as
  // the selection.
  for (const auto& cell : table->visibleCells()) EXPECT_FALSE(cell->isHighlighted());
}

TEST_F(TableViewTest, AFingerThatPansAcrossARowDropsTheHighlightAndSelectsNothing) {
  auto table = makeTable(Rows::numbered(50));
  auto cell = table->cellForRowAtIndexPath(IndexPath::forRow(3, 0));
  ASSERT_NE(cell, nullptr);
  // The start lies halfway down a 44-point row, so the vertical moves of at most 3 points below
  // never leave the row. Any lost highlight is due to distance moved, not to reaching another row.
  const Point start = cell->convertPoint({100, 22}, nullptr);

  struct Case {
    const char* name;
    std::vector<Point> path;  // moves from start
    bool selects;
  };
  // Every point is an offset from the start, not from the point before it. The third case
  // therefore ends where it began and still selects nothing: once the finger has gone 15 points
  // away, coming back does not restore the tap.
  const Case cases[] = {
      {"a swipe left", {{-60, 0}}, false},
      {"a swipe right", {{60, 2}}, false},
      {"past the slop and back", {{0, 0}, {-15, 0}, {0, 0}}, false},
      {"a wobble within the slop", {{4, 3}, {-3, 2}}, true},
  };
  for (const Case& c : cases) {
    // All cases use the same table, so the record is emptied to keep one case's selection out of
    // the next.
    rows->selected.clear();
    auto finger = driver::Finger::down(root, start);
    EXPECT_TRUE(cell->isHighlighted()) << c.name;
    for (Point by : c.path) finger.moveTo({start.x + by.x, start.y + by.y}, 0.1, 4);
    // Checked while the finger is still down, so a lost highlight comes from the movement and not
    // from the release.
    EXPECT_EQ(cell->isHighlighted(), c.selects) << c.name;
    finger.up();
    EXPECT_EQ(rows->selected, c.selects ? std::vector<IndexPath>{IndexPath::forRow(3, 0)} : std::vector<IndexPath>{})
        << c.name;
    // Sideways movement must not scroll the table, not even by the 2 or 3 vertical points in some
    // paths.
    EXPECT_EQ(table->contentOffset(), Point(0, 0)) << c.name;
  }
}

TEST_F(TableViewTest, RowHeightsFromTheDelegateAndLookupsByPoint) {
  auto source = Rows::numbered(4);
  // Set before the table is made, because the first layout already asks for the heights.
  source->heights[IndexPath::forRow(1, 0)] = 100;
  source->heights[IndexPath::forRow(2, 0)] = 10;
  auto table = makeTable(source);
  // Rows 0 and 1 take 44 + 100 points, so row 2 starts at 144. It ends at 154, and row 3 then runs
  // to 198.
  EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(2, 0)), (Rect{0, 144, 320, 10}));
  EXPECT_EQ(table->indexPathForRowAtPoint({10, 143.5}), IndexPath::forRow(1, 0));
  EXPECT_EQ(table->indexPathForRowAtPoint({10, 144}), IndexPath::forRow(2, 0));
  // A row's bottom edge is not part of it, so 198, the end of the last row, belongs to no row.
  EXPECT_EQ(table->indexPathForRowAtPoint({10, 198}), std::nullopt);
  EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(1, 0))->frame().height(), 100);
}

TEST_F(TableViewTest, EstimatedHeightsMeasureOnlyTheRowsComingIntoView) {
  // Builds the table by hand instead of through makeTable, so the estimate is in place before the
  // data source is set and the first layout runs.
  rows = Rows::numbered(1000);
  auto table = TableView::create({0, 0, 320, 480});
  table->registerClass<BadgeCell>("row");
  table->setEstimatedRowHeight(44);
  table->setDataSource(rows);
  table->setDelegate(rows);
  root->addSubview(table);
  root->layoutIfNeeded();
  // An exact content height would need all 1000 row heights; with an estimate the delegate is
  // asked only for rows near the view.
  EXPECT_LT(rows->heightsAsked.size(), 20u);
  EXPECT_EQ(table->visibleCells().size(), 11u);
}

TEST_F(TableViewTest, PlainSectionHeadersStayPinnedWhileTheirRowsScroll) {
  auto source = Rows::numbered(20);
  source->sections.push_back({"x", "y"});
  source->headerTitles = {"First", "Second"};
  auto table = makeTable(source);
  // The section's title adds a 28-point header above row 0.
  EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath::forRow(0, 0)).y(), 28);
  EXPECT_TRUE(driver::showsText(root, "First"));

  table->setContentOffset({0, 300});
  auto header = table->headerViewForSection(0);
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->frame().y(), 300) << "pinned to the top edge";

  // Near the end of section 0 its header is pushed up by the next one.
  double sectionEnd = table->rectForSection(0).maxY();
  // Only 10 points of section 0 are left below the top edge, fewer than the header's 28. Its
  // header therefore moves up by 18 to end with the section and does not cover the next one.
  table->setContentOffset({0, sectionEnd - 10});
  EXPECT_EQ(table->headerViewForSection(0)->frame().maxY(), sectionEnd);

  // Shares the source with the plain table and scrolls to the same 300, where the plain style kept
  // its header. Here there is no view for it any more.
  auto grouped = makeTable(source, ui::TableViewStyle::grouped);
  grouped->setContentOffset({0, 300});
  EXPECT_EQ(grouped->headerViewForSection(0), nullptr) << "grouped headers scroll away";
}

TEST_F(TableViewTest, TableHeaderViewPushesTheRowsDown) {
  auto table = makeTable(Rows::numbered(3));
  // The view keeps its height of 150 but is stretched from 100 to the table's width of 320.
  table->setTableHeaderView(ui::View::create({0, 0, 100, 150}));
  EXPECT_EQ(table->tableHeaderView()->frame(), (Rect{0, 0, 320, 150}));
  EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath::forRow(0, 0))->frame().y(), 150);
  EXPECT_EQ(table->contentSize().height, 150 + 3 * 44);
  table->setTableFooterView(ui::View::create({0, 0, 100, 30}));
  // The footer follows the last row at 150 + 132 = 282 and is not placed at the bottom of the
  // 480-point view.
  EXPECT_EQ(table->tableFooterView()->frame().y(), 150 + 3 * 44);
}

TEST_F(TableViewTest, ReloadDataAsksAgainAndClearsSelection) {
  auto table = makeTable(Rows::numbered(3));
  table->selectRowAtIndexPath(IndexPath::forRow(1, 0), false, ui::TableViewScrollPosition::none);
  // Two rows remain, so index 1 would still be valid. The selection is thus cleared by the reload
  // itself and not because its row is gone.
  rows->sections[0] = {"a", "b"};
  table->reloadData();
  EXPECT_EQ(table->numberOfRowsInSection(0), 2);
  EXPECT_EQ(texts(*table), (std::vector<std::string>{"a", "b"}));
  EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
  for (const auto& cell : table->visibleCells()) EXPECT_FALSE(cell->isSelected());
}

TEST_F(TableViewTest, CommittingAnEditGoesToTheDataSource) {
  class Editable : public Rows {
   public:
    std::vector<IndexPath> committed;
    bool canEditRowAtIndexPath(TableView&, const IndexPath& path) override { return path.row != 0; }
    // The table only passes the edit on; the source removes its own row and then reports the
    // deletion. Erasing first keeps its count in step with what the table is told. Styles other
    // than remove are ignored.
    void commitEditingStyle(TableView& table, ui::TableViewCellEditingStyle style, const IndexPath& path) override {
      if (style != ui::TableViewCellEditingStyle::remove) return;
      committed.push_back(path);
      sections[0].erase(sections[0].begin() + path.row);
      table.deleteRowsAtIndexPaths({path}, ui::TableViewRowAnimation::left);
    }
  };
  auto source = std::make_shared<Editable>();
  source->sections[0] = {"keep", "drop", "stay"};
  auto table = makeTable(source);
  // Row 0 is not editable, so the call returns false and the source never sees a commit, as its
  // record below confirms.
  EXPECT_FALSE(table->commitEditingOfRow(IndexPath::forRow(0, 0)));
  EXPECT_TRUE(table->commitEditingOfRow(IndexPath::forRow(1, 0)));
  EXPECT_EQ(source->committed, (std::vector<IndexPath>{IndexPath::forRow(1, 0)}));
  EXPECT_EQ(texts(*table), (std::vector<std::string>{"keep", "stay"}));
}

// A grid whose tiles show their number on a colour of their own.
class Tiles : public ui::CollectionViewDataSource {
 public:
  long numberOfItemsInSection(ui::CollectionView&, long) override { return 12; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const IndexPath& path) override {
    auto cell = view.dequeueReusableCell("tile", path);
    static const graphics::Color colors[] = {graphics::Color::hex(0xffc107), graphics::Color::hex(0x4caf50),
                                             graphics::Color::hex(0x2196f3), graphics::Color::hex(0xf52550)};
    // Colours repeat every four tiles, so items 0, 4 and 8 share the first one.
    cell->contentView()->setBackgroundColor(colors[path.item() % 4]);
    // A reused cell already has its label, found by tag 7, and only a new cell gets one. Adding
    // one each time would stack labels and leave old numbers showing. The cast relies on tag 7
    // being used for labels only.
    auto label = std::static_pointer_cast<ui::Label>(cell->contentView()->viewWithTag(7));
    if (!label) {
      label = ui::Label::create(Rect{0, 0, 94, 30});
      label->setTag(7);
      label->setTextAlignment(graphics::TextAlignment::center);
      label->setTextColor(graphics::Color::whiteColor());
      cell->contentView()->addSubview(label);
    }
    // Indexes start at 0 and the shown numbers at 1, so the last item, 11, reads "Tile 12".
    label->setText("Tile " + std::to_string(path.item() + 1));
    return cell;
  }
};

// A table with its pull header pulled, a grid and a field with its
// placeholder, drawn to a PNG a person can look at. The picture goes to
// $BRIMEL_SNAPSHOT_DIR when that is set, else to a temporary folder.
TEST_F(TableViewTest, RendersATablePulledDownAGridAndAFieldToAPicture) {
  // Replaces the fixture's root with a taller one made for this picture; everything added below
  // goes into it.
  root = ui::View::create({0, 0, 320, 568});
  root->setBackgroundColor(graphics::Color::whiteColor());

  auto field = ui::TextField::create({10, 20, 300, 36});
  field->setBorderStyle(ui::TextBorderStyle::roundedRect);
  field->setPlaceholder("Search comics and novels");
  field->setFont(graphics::Font::systemFont(15));
  root->addSubview(field);

  auto source = Rows::numbered(30);
  rows = source;
  auto table = TableView::create({0, 64, 320, 250});
  table->registerClass<BadgeCell>("row");
  table->setDataSource(rows);
  table->setDelegate(rows);
  root->addSubview(table);
  table->setRefreshHeader(ui::RefreshHeader::create());
  root->layoutIfNeeded();
  for (const auto& cell : table->visibleCells()) {
    cell->setAccessoryType(ui::TableViewCellAccessoryType::disclosureIndicator);
  }
  // Hold the pull past the header's height.
  auto finger = driver::beginDrag(table, {0, -40});
  while (table->contentOffset().y > -70) driver::continueDrag(finger, {0, -10}, 1);
  // The finger stays down until the picture is drawn and the texts are checked, so the header
  // appears in this state with the wording that belongs to it.
  ASSERT_EQ(table->refreshHeader()->state(), ui::RefreshState::pulling);

  auto tiles = std::make_shared<Tiles>();
  auto layout = ui::CollectionViewFlowLayout::create();
  // Three tiles fit across: 3 * 94 + 2 * 5 + 2 * 8 = 308 of 320 points. Twelve tiles make four
  // rows, the last starting at 8 + 3 * 65 = 203, so it is partly visible in the 248-point grid and
  // "Tile 12" can be found.
  layout->setItemSize({94, 60});
  layout->setMinimumInteritemSpacing(5);
  layout->setMinimumLineSpacing(5);
  layout->setSectionInset({8, 8, 8, 8});
  auto grid = ui::CollectionView::create({0, 320, 320, 248}, layout);
  grid->setBackgroundColor(graphics::Color::hex(0xf6f6f6));
  grid->registerClass<ui::CollectionViewCell>("tile");
  grid->setDataSource(tiles);
  root->addSubview(grid);

  testsupport::TemporarySandbox sandbox;
  std::filesystem::path path = sandbox.home() / "ui-lists.png";
  ASSERT_TRUE(driver::renderToPNG(root, path, 2));
  auto picture = graphics::Image::fromFile(path);
  ASSERT_NE(picture, nullptr);
  // Drawn at scale 2, 320 points become 640 pixels, and the point sampled below is doubled
  // likewise: 55 to 110 across. It lies 45 points down the tile, under the 30-point label, so no
  // letter covers the colour.
  EXPECT_EQ(picture->pixelWidth(), 640);
  // The first tile's colour at its middle (8 + 47, 320 + 8 + 45 points).
  EXPECT_EQ(picture->colorAt(110, 2 * 373), graphics::Color::hex(0xffc107));
  EXPECT_TRUE(driver::showsText(root, "Search comics and novels"));
  EXPECT_TRUE(driver::showsText(root, "松开立即刷新"));
  EXPECT_TRUE(driver::showsText(root, "Tile 12"));
  driver::release(finger, table);
  // Has to run while the sandbox still exists, since the picture lies in its home folder.
  ui::testing::keepScreenshot(path, "ui-lists.png");
}

TEST(TableViewCellTest, AValue1CellGivesItsTextTheRoomItsDetailLeaves) {
  // Holds a width too small for comfort, the same width with no detail, and a wider row with a
  // long detail, so both labels compete for room in different ways.
  struct Case {
    double width;
    std::string text;
    std::string detail;
  };
  // A third of a narrow screen, as a side list of chapters has, and a whole row.
  for (const Case& row : {Case{125, "第1话 相遇", "12"}, Case{125, "第1话 相遇", ""}, Case{200, "设置", "1024.5 MB"}}) {
    auto cell = ui::TableViewCell::create(ui::TableViewCellStyle::value1, "cell");
    cell->setFrame({0, 0, row.width, 44});
    cell->textLabel()->setText(row.text);
    cell->textLabel()->setFont(graphics::Font::systemFont(12));
    cell->detailTextLabel()->setText(row.detail);
    cell->layoutIfNeeded();
    const auto text = cell->textLabel()->frame();
    const auto detail = cell->detailTextLabel()->frame();
    // The two labels may touch but not overlap, and the next check keeps the detail inside the
    // content view, so the text cannot gain room by pushing the detail out.
    EXPECT_LE(text.maxX(), detail.x()) << row.text << " | " << row.detail;
    EXPECT_LE(detail.maxX(), cell->contentView()->bounds().width()) << row.detail;
    EXPECT_TRUE(driver::checkViewTree(cell, "Cell").empty()) << row.text << " | " << row.detail;
  }
}

TEST(TableGeometryTest, FindsRowsBetweenPositionsAcrossSections) {
  ui::TableGeometry geometry;
  // The arguments are the table header's height, then header, footer and row heights for each
  // section, then the table footer's height. They add up to 20 + 75 + 0 + 50 + 15 = 160.
  geometry.reset(20, {{10, 5, {30, 30}}, {0, 0, {}}, {10, 0, {40}}}, 15);
  // Header 0-20; section 0: header 20-30, rows 30-60, 60-90, footer 90-95;
  // section 1 empty at 95; section 2: header 95-105, row 105-145; footer to 160.
  EXPECT_EQ(geometry.contentHeight(), 160);
  EXPECT_EQ(geometry.rowTop(IndexPath::forRow(0, 2)), 105);
  // This range covers the table header and nearly all of the first section header; the first row
  // starts at 30.
  EXPECT_EQ(geometry.rowsBetween(0, 29.9), std::vector<IndexPath>{});
  // Rows that are only partly inside count too: the first ends at 60 and the last starts at 105.
  // The empty section between them adds nothing.
  EXPECT_EQ(geometry.rowsBetween(59, 106),
            (std::vector<IndexPath>{IndexPath::forRow(0, 0), IndexPath::forRow(1, 0), IndexPath::forRow(0, 2)}));
  EXPECT_EQ(geometry.rowAt(60), IndexPath::forRow(1, 0)) << "a row's top edge belongs to it";
  EXPECT_EQ(geometry.rowAt(92), std::nullopt) << "footers are not rows";

  // Growing a row from 30 to 50 moves everything below it by 20, across sections too: 105 becomes
  // 125 and the total of 160 becomes 180.
  geometry.setRowHeight(IndexPath::forRow(0, 0), 50);
  EXPECT_EQ(geometry.rowTop(IndexPath::forRow(0, 2)), 125);
  EXPECT_EQ(geometry.contentHeight(), 180);
}

}  // namespace
