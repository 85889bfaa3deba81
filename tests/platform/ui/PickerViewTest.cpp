/*
 * Checks a two-wheel picker: its layout, selection by code, selection by spinning, and reloading
 * with fewer rows. Calendar serves as both data source and delegate, supplying the counts, titles
 * and widths and recording the reported selections. The geometry checks rest on wheels 216 points
 * high with rows of 32.
 */
#include "platform/ui/PickerView.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ListTestSupport.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"

namespace {

using foundation::Point;
using foundation::Rect;
using ui::PickerView;
namespace driver = ui::testing;

class Calendar : public ui::PickerViewDataSource, public ui::PickerViewDelegate {
 public:
  long months = 12;
  long days = 31;
  std::vector<std::pair<long, long>> picked;

  long numberOfComponentsInPickerView(PickerView&) override { return 2; }
  long numberOfRowsInComponent(PickerView&, long component) override { return component == 0 ? months : days; }
  std::string titleForRow(PickerView&, long row, long component) override {
    return (component == 0 ? "Month " : "Day ") + std::to_string(row + 1);
  }
  // A width of 0 leaves the component what remains: in a picker 320 wide the second wheel gets 320
  // - 200 = 120.
  double widthForComponent(PickerView&, long component) override { return component == 0 ? 200 : 0; }
  // Records pairs as row first, then component, so {30, 1} is row 30 of the day wheel.
  void didSelectRow(PickerView&, long row, long component) override { picked.emplace_back(row, component); }
};

class PickerViewTest : public ListTestFixture {
 protected:
  PickerViewTest() {
    // The height of 0 is replaced by the picker's default height. The calendar used below already
    // exists, since member initialisers run before the constructor's body.
    picker = PickerView::create({0, 264, 320, 0});
    picker->setDataSource(calendar);
    picker->setDelegate(calendar);
    root->addSubview(picker);
    root->layoutIfNeeded();
  }

  std::shared_ptr<PickerView> picker;
  std::shared_ptr<Calendar> calendar = std::make_shared<Calendar>();
};

TEST_F(PickerViewTest, ComponentsRowsAndWidths) {
  EXPECT_EQ(picker->frame().height(), PickerView::kDefaultHeight);
  EXPECT_EQ(picker->numberOfComponents(), 2);
  EXPECT_EQ(picker->numberOfRowsInComponent(1), 31);
  EXPECT_EQ(picker->wheelForComponent(0)->frame(), (Rect{0, 0, 200, 216}));
  EXPECT_EQ(picker->wheelForComponent(1)->frame(), (Rect{200, 0, 120, 216}));
  EXPECT_EQ(picker->selectedRowInComponent(0), 0);
  EXPECT_TRUE(driver::showsText(root, "Month 1"));
  // Row 0 is centred at 108, so row 3 is centred at 108 + 3 * 32 = 204 and partly inside the 216
  // points; row 8 would be at 364, well outside.
  EXPECT_TRUE(driver::showsText(root, "Month 4")) << "rows above and below the middle show too";
  EXPECT_FALSE(driver::showsText(root, "Month 9"));
}

TEST_F(PickerViewTest, SelectingByCodeMovesTheWheelAndTellsNoOne) {
  picker->selectRow(5, 0, false);
  EXPECT_EQ(picker->selectedRowInComponent(0), 5);
  // Row 5 sits in the middle band: its centre at the wheel's centre.
  Point center = picker->viewForRow(5, 0)->convertPoint(picker->viewForRow(5, 0)->bounds().center(), picker.get());
  // Half of the wheel's height of 216.
  EXPECT_DOUBLE_EQ(center.y, 108);
  EXPECT_TRUE(driver::showsText(root, "Month 6"));
  picker->selectRow(8, 0, true);
  advance(1);
  EXPECT_EQ(picker->selectedRowInComponent(0), 8);
  EXPECT_TRUE(calendar->picked.empty());
}

TEST_F(PickerViewTest, SpinningAWheelLandsOnARowAndReportsIt) {
  auto wheel = picker->wheelForComponent(0);
  // Moves 74 points from row 0. 74 / 32 is about 2.3, so the wheel settles on row 2 and reports it
  // once.
  driver::scrollTo(wheel, {0, wheel->contentOffset().y + 2 * 32 + 10});
  EXPECT_EQ(picker->selectedRowInComponent(0), 2);
  EXPECT_EQ(calendar->picked, (std::vector<std::pair<long, long>>{{2, 0}}));
  // A row is centred when the offset is row * 32 - 92, where 92 is (216 - 32) / 2. Row 2 therefore
  // rests at -28, and adding 92 gives a multiple of 32.
  EXPECT_EQ(std::fmod(wheel->contentOffset().y + (216 - 32) / 2.0, 32), 0) << "rests on a row";

  // 12 points is under the half row of 16, so the wheel returns to row 2; the selection has not
  // changed and nothing more is reported.
  driver::scrollTo(wheel, {0, wheel->contentOffset().y + 12});
  EXPECT_EQ(picker->selectedRowInComponent(0), 2) << "less than half a row goes back";
  EXPECT_EQ(calendar->picked.size(), 1u);

  // Far more than 31 rows can take up, so the wheel stops at the last one, index 30.
  driver::fling(picker->wheelForComponent(1), {0, 5000});
  EXPECT_EQ(picker->selectedRowInComponent(1), 30);
  EXPECT_EQ(calendar->picked.back(), (std::pair<long, long>{30, 1}));
}

TEST_F(PickerViewTest, ReloadingKeepsTheSelectionWithinTheRows) {
  // Index 30 is the 31st day. After the reload with 28 rows it is out of range, and the selection
  // moves to the last valid index, 27, titled "Day 28".
  picker->selectRow(30, 1, false);
  calendar->days = 28;
  picker->reloadComponent(1);
  EXPECT_EQ(picker->numberOfRowsInComponent(1), 28);
  EXPECT_EQ(picker->selectedRowInComponent(1), 27);
  EXPECT_EQ(picker->viewForRow(28, 1), nullptr);
  EXPECT_EQ(std::static_pointer_cast<ui::Label>(picker->viewForRow(27, 1))->text(), "Day 28");
}

}  // namespace
