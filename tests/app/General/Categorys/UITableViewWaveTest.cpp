/*
 * Runs the wave animation of a table reload on the test's own clock and looks at the rows between
 * steps. The fixture fills a table with equal rows and lays it out; a test then starts the wave,
 * drains the main loop so that the reload takes place, and moves time forward with advance. Rows
 * start hidden and appear one after another, each sliding past its home position before it
 * settles.
 */
#include "app/General/Categorys/UITableViewWave.h"

#include <gtest/gtest.h>

#include "platform/ui/IndexPath.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

class Rows : public ui::TableViewDataSource {
 public:
  long numberOfRowsInSection(ui::TableView&, long) override { return 20; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath&) override {
    if (auto cell = table.dequeueReusableCell("row")) return cell;
    return ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, "row");
  }
};

class UITableViewWaveTest : public MainLoopFixture {
 protected:
  // The members declared below are already built when this body runs. Row height and data source
  // must be set before reloadData, which works from them.
  UITableViewWaveTest() {
    table->setRowHeight(100);
    table->setDataSource(rows);
    root->addSubview(table);
    table->reloadData();
    table->layoutIfNeeded();
  }

  ui::testing::UIStateReset _reset;
  std::shared_ptr<Rows> rows = std::make_shared<Rows>();
  std::shared_ptr<ui::View> root = ui::View::create({0, 0, 320, 480});
  std::shared_ptr<ui::TableView> table = ui::TableView::create({0, 0, 320, 480});
};

TEST_F(UITableViewWaveTest, VisibleRowsSlideInOneAfterAnother) {
  UITableViewWave::reloadDataAnimateWithWave(table, 1);
  drain();
  table->layoutIfNeeded();
  const std::vector<ui::IndexPath> visible = table->indexPathsForVisibleRows();
  // Rows 100 points high in a table of 480 leave four whole rows and a part of the fifth.
  ASSERT_EQ(visible.size(), 5u);
  EXPECT_FALSE(table->isHidden());
  for (const auto& row : visible) EXPECT_TRUE(table->cellForRowAtIndexPath(row)->isHidden());

  advance(0.1);
  const auto first = table->cellForRowAtIndexPath(visible[0]);
  const auto second = table->cellForRowAtIndexPath(visible[1]);
  EXPECT_FALSE(first->isHidden());
  EXPECT_TRUE(second->isHidden());
  // Heading for 2 points left of home first.
  EXPECT_EQ(first->center().x, 160 - 2);

  advance(1);
  for (const auto& row : visible) EXPECT_FALSE(table->cellForRowAtIndexPath(row)->isHidden());
  EXPECT_EQ(first->center().x, 160);
  EXPECT_EQ(second->center().x, 160);
}

TEST_F(UITableViewWaveTest, AGoneTableStopsTheWave) {
  UITableViewWave::reloadDataAnimateWithWave(table, 1);
  drain();
  advance(0.15);  // the first row is sliding
  // A weak pointer lets the test watch the cell without keeping it alive itself.
  const std::weak_ptr<ui::TableViewCell> sliding = table->visibleCells().front();
  // The superview owns the table as well as the fixture does, so both references must go before
  // the table can be destroyed in mid-wave.
  table->removeFromSuperview();
  table.reset();
  advance(1);
  // Nothing of the wave keeps the table's rows alive.
  EXPECT_TRUE(sliding.expired());
}

}  // namespace
