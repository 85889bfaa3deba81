// The rank pieces on their own: which contributors the preview strip shows
// and which slot says "我", the gap texts, the daily-task tracks, the scroll
// height of the rank detail, and the contribution rows.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Circle/CircleManage/ContributionPreviewSlots.h"
#include "app/Circle/CircleManage/ContributionTableViewCell.h"
#include "app/Circle/CircleManage/PlazaDailyTaskView.h"
#include "app/Circle/CircleManage/PlazaHitAndTaskModel.h"
#include "app/Circle/CircleManage/PlazaHitTexts.h"
#include "app/Circle/CircleManage/PlazaRankDetailVC.h"
#include "app/Circle/CircleManage/ZibbQuanRankView.h"
#include "app/General/Views/LineDashView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::Value;
using Slots = ContributionPreviewSlots;

TEST(ContributionPreviewSlotsTest, SlotCountFollowsTheScreenWidth) {
  // Both limits count: nine contributors are cut to seven slots at width 375 and to five at 320,
  // while three contributors fill only three slots.
  EXPECT_EQ(Slots::slots(9, 375, std::nullopt, 0).size(), 7u);
  EXPECT_EQ(Slots::slots(9, 320, std::nullopt, 0).size(), 5u);
  EXPECT_EQ(Slots::slots(3, 375, std::nullopt, 0).size(), 3u);
  const auto podium = Slots::slots(4, 375, std::nullopt, 0);
  // Only the first three places have a border of their own; from the fourth on it is left unset,
  // which is not the same as an empty string.
  EXPECT_EQ(podium[0].border, "faf21b");
  EXPECT_EQ(podium[1].border, "c9c9c9");
  EXPECT_EQ(podium[2].border, "e9803a");
  EXPECT_EQ(podium[3].border, std::nullopt);
}

TEST(ContributionPreviewSlotsTest, TheUsersPlaceMarksItsSlot) {
  // The place counts from 1, while mineSlot and mineEntry are indexes from 0, so place 3 belongs
  // to slot 2.
  struct Case {
    long place;
    double width;
    std::size_t count;
    std::size_t mineSlot;
    // The entry is the index in the contributor list that the marked slot shows. It can differ
    // from the slot on the narrow strip: place 6 of nine sits in slot 4 but shows entry 5, and
    // place 12 of 23 shows entry 22.
    std::size_t mineEntry;
  };
  const Case cases[] = {
      {3, 375, 9, 2, 2},    // in place of the bronze border
      {12, 375, 23, 6, 6},  // capped to the wide strip's last slot
      {12, 320, 23, 4, 22}, // the narrow strip shows the user's own, the last entry
      {5, 320, 9, 4, 4},
      {6, 320, 9, 4, 5},
      {6, 320, 5, 4, 4},    // no sixth entry: the slot keeps its own
  };
  for (const Case& c : cases) {
    const auto mySlot = Slots::mySlotForPlace(c.place, c.width);
    ASSERT_EQ(mySlot, c.mineSlot) << c.place << " at " << c.width;
    // The place is passed along with the slot because the slot is already capped. At width 320
    // places 5, 6 and 12 all give slot 4, and only the place tells which entry it must show.
    const auto slots = Slots::slots(c.count, c.width, mySlot, c.place);
    // The loop skips slots that are not marked, so a strip without a mark would pass it unnoticed.
    // The count makes sure that exactly one slot is the user's.
    std::size_t marked = 0;
    for (std::size_t index = 0; index < slots.size(); ++index) {
      if (!slots[index].isMine) continue;
      ++marked;
      EXPECT_EQ(index, c.mineSlot);
      EXPECT_EQ(slots[index].entry, c.mineEntry) << c.place << " at " << c.width;
      // The user's own colour wins over a podium border, as the first case shows with place 3.
      EXPECT_EQ(slots[index].border, Slots::kMineColor);
    }
    EXPECT_EQ(marked, 1u);
  }
  // Place 0 means the user has no place, so no slot is marked.
  EXPECT_EQ(Slots::mySlotForPlace(0, 375), std::nullopt);
}

TEST(PlazaHitTextsTest, TheGapLineReadsFirstPlaceOrTheTicketsMissing) {
  // A gap of "0" is read as being first, not as being level with the place above.
  EXPECT_EQ(PlazaHitTexts::gapText("0", PlazaHitTexts::Spacing::spaced), "暂为本周第一");
  EXPECT_EQ(PlazaHitTexts::gapText("15", PlazaHitTexts::Spacing::spaced), "离上一名差 15 Zibb票");
  // The two spacings differ only in the blanks around the number; the rank rows further down
  // expect the tight form.
  EXPECT_EQ(PlazaHitTexts::gapText("12", PlazaHitTexts::Spacing::tight), "离上一名差12Zibb票");
  const auto line = PlazaHitTexts::ticketLine("本周Zibb票", "340", 12);
  EXPECT_EQ(line.string(), "本周Zibb票 340");
  // The first and the last character stand for the two parts of the line: the caption in grey, the
  // number in yellow.
  EXPECT_EQ(line.attributesAt(0).foregroundColor, PlazaHitTexts::color("999999"));
  EXPECT_EQ(line.attributesAt(line.length() - 1).foregroundColor, PlazaHitTexts::color("ffc107"));
}

TEST(PlazaHitAndTaskModelTest, FieldsAreTheReplysTextsAndMissingOnesAreEmpty) {
  // Numbers and strings are mixed on purpose: 1 and "7" must both come out as text. The names
  // differ in places, as rank_num ends up in rankId.
  const auto model = PlazaHitAndTaskModel::initDataWithDic(
      Value{{"sign_num", 1}, {"user_ticket", "7"}, {"rank_num", 3}, {"count", "0"}, {"cdn", "http://img/"}});
  EXPECT_EQ(model->signNum, "1");
  EXPECT_EQ(model->userTicket, "7");
  EXPECT_EQ(model->rankId, "3");
  EXPECT_EQ(model->count, "0");
  EXPECT_EQ(model->cdn, "http://img/");
  EXPECT_EQ(model->worksNum, "");
}

class PlazaDailyTaskViewTest : public ::testing::Test {
 protected:
  ui::testing::UIStateReset _uiReset;
};

TEST_F(PlazaDailyTaskViewTest, TracksShowHowFarEachTaskIs) {
  using Progress = PlazaDailyTaskView::Progress;
  const graphics::Color reached = PlazaHitTexts::color("ffc107");
  const graphics::Color open = PlazaDailyTaskView::openDotColor();
  // The status is the number of steps done, given as text. The first task has one step and so
  // can't be half done; the other two have two steps.
  struct Case {
    std::size_t row;
    std::string status;
    Progress progress;
    std::string count;
  };
  // The last case goes past the goal: "3" of two steps counts as done, and the label shows the
  // number as it came, "3/2", without capping it.
  const Case cases[] = {
      {0, "0", Progress::open, "0/1"},    {0, "1", Progress::done, "1/1"},    {1, "0", Progress::open, "0/2"},
      {1, "1", Progress::half, "1/2"},    {1, "2", Progress::done, "2/2"},    {2, "1", Progress::half, "1/2"},
      {2, "3", Progress::done, "3/2"},
  };
  for (const Case& c : cases) {
    // The other two tasks stay at "0", so a change in the tested row can come only from its own
    // status.
    std::string statuses[3] = {"0", "0", "0"};
    statuses[c.row] = c.status;
    const auto view = PlazaDailyTaskView::create({}, statuses[0], statuses[1], statuses[2]);
    const auto& row = view->row(c.row);
    SCOPED_TRACE(std::to_string(c.row) + " " + c.status);
    EXPECT_EQ(row.progress, c.progress);
    EXPECT_EQ(row.countLabel->text(), c.count);
    // The start dot is coloured even when nothing is done yet; the end dot only when the task is
    // complete.
    EXPECT_EQ(row.startDot->fillColor(), reached);
    EXPECT_EQ(row.endDot->fillColor(), c.progress == Progress::done ? reached : open);
    // Only the tasks with two steps have a middle dot, so the pointer must be checked before it is
    // used.
    EXPECT_EQ(row.middleDot != nullptr, c.row > 0);
    if (row.middleDot) {
      EXPECT_EQ(row.middleDot->fillColor(), c.progress == Progress::half ? reached : open);
    }
    // Open has only the dashed line and done only the solid one. Half has both, and either pointer
    // can be null otherwise.
    EXPECT_EQ(row.solidLine != nullptr, c.progress != Progress::open);
    EXPECT_EQ(row.dashedLine != nullptr, c.progress != Progress::done);
    if (c.progress == Progress::half) {
      // Solid up to the middle dot, dashed from there.
      EXPECT_NEAR(row.dashedLine->frame().minX(), row.middleDot->path()->bounds().minX(), 0.01);
    }
  }
}

TEST(PlazaRankDetailVCTest, ScrollContentGrowsOnShortScreens) {
  // The height grows by a factor that depends on the screen: 480 times 1.2 is 576, 568 takes 1.1,
  // and from 667 on the content is as high as the screen.
  EXPECT_DOUBLE_EQ(PlazaRankDetailVC::contentHeightForScreenHeight(480), 576);
  EXPECT_DOUBLE_EQ(PlazaRankDetailVC::contentHeightForScreenHeight(568), 568 * 1.1);
  EXPECT_DOUBLE_EQ(PlazaRankDetailVC::contentHeightForScreenHeight(667), 667);
  EXPECT_DOUBLE_EQ(PlazaRankDetailVC::contentHeightForScreenHeight(736), 736);
}

class ContributionRowTest : public MainLoopFixture {
 protected:
  std::shared_ptr<ContributionTableViewCell> row() {
    auto cell = ContributionTableViewCell::initWithStyle(ui::TableViewCellStyle::defaultStyle, "circleCell");
    cell->setFrame({0, 0, 375, 74});
    return cell;
  }
  // Builds one entry of the ranking reply. use_ticket is the number of tickets shown in the row,
  // and count is the gap to the place above, not a number of entries.
  static Value entry(const std::string& place, const std::string& userid) {
    return Value{{"id", place}, {"userid", userid}, {"nickname", "圈友" + userid}, {"use_ticket", "40"},
                 {"count", "12"}, {"head", ""}};
  }
  ui::testing::UIStateReset _uiReset;
};

TEST_F(ContributionRowTest, PlacesShowMedalsOrNumbersAndOnlyTheOwnRowAGap) {
  auto cell = row();
  // One cell goes through all the places, as a reused row does, so the medal shown for "3" has to
  // be hidden again for "4". Place "0" is shown as a number like any other.
  for (const std::string place : {"1", "2", "3", "4", "0"}) {
    cell->refreshUIByisShowZibbPiaoCha(false, entry(place, "9"));
    const bool medal = place == "1" || place == "2" || place == "3";
    EXPECT_EQ(cell->rankImageView()->isHidden(), !medal) << place;
    EXPECT_EQ(cell->rankLabel()->isHidden(), medal) << place;
    if (!medal) {
      EXPECT_EQ(cell->rankLabel()->text(), place);
    }
    EXPECT_TRUE(cell->zibbPiaoChaLabel()->isHidden());
  }
  EXPECT_EQ(cell->zibbPiaoNumLabel()->text(), "40");
  EXPECT_EQ(cell->zibbPiaoLabel()->text(), "Zibb票");
  // The flag marks the viewer's own row. Only then is the gap label shown, with 12 taken from the
  // entry's count.
  cell->refreshUIByisShowZibbPiaoCha(true, entry("5", "9"));
  EXPECT_FALSE(cell->zibbPiaoChaLabel()->isHidden());
  EXPECT_EQ(cell->zibbPiaoChaLabel()->text(), "离上一名差12Zibb票");
  Value first = entry("1", "9");
  first["count"] = "0";
  cell->refreshUIByisShowZibbPiaoCha(true, first);
  EXPECT_EQ(cell->zibbPiaoChaLabel()->text(), "暂为本周第一");
  // The own row's name sits above the gap line, a list row's in the middle.
  EXPECT_DOUBLE_EQ(cell->cricleName()->frame().minY(), 23);
  // Going back to a list row must undo the layout of the own row: the name takes 73.5 of the 74
  // points again.
  cell->refreshUIByisShowZibbPiaoCha(false, first);
  EXPECT_DOUBLE_EQ(cell->cricleName()->frame().height(), 73.5);
}

TEST_F(ContributionRowTest, AReusedRowReportsTheUserItShowsOncePerTap) {
  auto cell = row();
  std::vector<std::string> tapped;
  // Set once, while the cell is filled three times after it. The block must be given the user
  // shown at the moment of the tap.
  cell->setTapCommentAvatarBlock([&](const std::string& userid) { tapped.push_back(userid); });
  // The cell is put into a window because the tap is sent as a touch to a view on the screen.
  auto screen = FatherViewController::create();
  auto window = ui::testing::makeWindow(screen);
  screen->view()->addSubview(cell);
  for (const std::string userid : {"301", "302", "303"}) {
    cell->refreshUIByisShowZibbPiaoCha(false, entry("4", userid));
    ASSERT_TRUE(ui::testing::tap(cell->headImageView()));
  }
  // The exact list checks two things: each tap names the user now shown, and refilling the cell
  // does not add another tap handler, which would report a user more than once.
  EXPECT_EQ(tapped, (std::vector<std::string>{"301", "302", "303"}));
}

TEST_F(ContributionRowTest, TheCircleThumbnailHasItsPictureAboveItsName) {
  auto thumb = ZibbQuanRankView::initWithFrame({0, 0, 90, 129});
  EXPECT_EQ(thumb->subviews().size(), 2u);
  EXPECT_EQ(thumb->subviews()[0], thumb->thumbView());
  EXPECT_EQ(thumb->thumbView()->frame(), (ui::Rect{0, 0, 90, 90}));
  // The name starts 12 points below the 90 point square, at 102, and ends at 117, which leaves 12
  // points of the 129 free.
  EXPECT_EQ(thumb->titleLable()->frame(), (ui::Rect{0, 102, 90, 15}));
}

}  // namespace
