// The novel list model, row and table: what a row shows for a reply item,
// the badge rule, the topic header and the footer's visibility.
#include <gtest/gtest.h>

#include "app/NovelHome/NVListTableView.h"
#include "app/Shared/BookLists/NVListCell.h"
#include "app/Shared/BookLists/NVListModel.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::Value;

// Follows a novel from reply item to model to row, then reads back the labels, frames and badge
// name. The table is tested apart from the rows, for its row height, the height of its topic
// header and the way a reload changes footer and separators. Rows are built without a table, so
// what they show comes from the model alone. Expected sizes are written in layout units and scaled
// by the screen width, as the views scale theirs.
class NVListTableViewTest : public MainLoopFixture {
 protected:
  // The model is set right after creation, so texts and frames can be read at once, with no window
  // or table in between.
  static std::shared_ptr<NVListCell> cellFor(const Value& item) {
    auto cell = NVListCell::create(ui::TableViewCellStyle::defaultStyle, NVListCell::kReuseIdentifier);
    cell->setListModel(NVListModel::initWithDic(item));
    return cell;
  }
  // One unit is 1/720 of the screen width: on a screen 360 points wide it would be 0.5, making a
  // 205-unit row 102.5 points high.
  static double unit() { return ui::Screen::mainScreen().bounds().width() / 720; }
};

TEST_F(NVListTableViewTest, AModelKeepsTheReplyTextsAndLeavesMissingKeysUnset) {
  // The id goes in as a number and must come out as text, and the description key fills content. A
  // missing author stays unset, which is not the same as an empty text.
  auto model = NVListModel::initWithDic(
      Value{{"bookid", 5003}, {"title", "长夜"}, {"description", "简介"}, {"status_bz", "1"}, {"unknown", "x"}});
  EXPECT_EQ(model->bookid, "5003");
  EXPECT_EQ(model->title, "长夜");
  EXPECT_EQ(model->content, "简介");
  EXPECT_FALSE(model->author.has_value());
  // The way back writes content under description again and leaves out both the unset fields and
  // the unknown key.
  const Value info = model->basicInfoDic();
  EXPECT_EQ(info, (Value{{"bookid", "5003"}, {"title", "长夜"}, {"description", "简介"}, {"status_bz", "1"}}));
}

TEST_F(NVListTableViewTest, ARowShowsTheNovelAndItsUpdateTimeInChinaTime) {
  auto cell = cellFor(Value{{"title", "长夜"},
                            {"author", "某作者"},
                            {"description", "一部小说。"},
                            {"update_chapter_name", "第10章"},
                            {"updatetime", "0"}});
  EXPECT_EQ(cell->titleLabel()->text(), "长夜");
  EXPECT_EQ(cell->authorLabel()->text(), "某作者");
  EXPECT_EQ(cell->contentLabel()->text(), "一部小说。");
  EXPECT_EQ(cell->gxNumLabel()->text(), "第10章");
  // Second 0 is 1970-01-01 00:00 UTC, which is 08:00 at UTC+8.
  EXPECT_EQ(cell->gxTimeLabel()->text(), "01-01 08:00");
  // 1700000000 is 2023-11-14 22:13:20 UTC; eight hours more pass midnight into the 15th, and the
  // seconds are dropped.
  EXPECT_EQ(NVListCell::timeWithStr("1700000000"), "11-15 06:13");
  const double u = unit();
  EXPECT_DOUBLE_EQ(cell->thumbImageView()->frame().x(), 36 * u);
  EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().x(), 341 * u);
  EXPECT_DOUBLE_EQ(cell->titleLabel()->frame().width(), 370 * u);
  EXPECT_DOUBLE_EQ(cell->bg_view()->frame().height(), 215 * u);
}

TEST_F(NVListTableViewTest, TheBadgeFollowsTheSerialStatusAndTheUpdateCode) {
  struct Case {
    const char* status;
    Value gxType;
    std::string expected;
  };
  // The update code matters with status 1, where 6 and 10 have pictures of their own while 0, 11
  // and a missing code fall back to the serial badge. With status 2 or 3, code 6 changes nothing.
  const Case cases[] = {
      {"1", "6", "icon_tab_1"},         {"1", "10", "icon_tab_10"},       {"1", "0", "icon_lianzaizhong"},
      {"1", "11", "icon_lianzaizhong"}, {"1", Value(), "icon_lianzaizhong"}, {"2", "6", "icon_stopped"},
      {"3", "6", "icon_finished"},
  };
  for (const Case& c : cases) {
    Value item{{"status_bz", c.status}};
    // A null code leaves the key out of the item, so the case tests a missing key and not a null
    // value.
    if (!c.gxType.is_null()) item["gx_type"] = c.gxType;
    EXPECT_EQ(NVListCell::badgeImageName(*NVListModel::initWithDic(item)), c.expected)
        << c.status << " " << c.gxType.dump();
  }
}

TEST_F(NVListTableViewTest, RowsAre205UnitsHigh) {
  auto table = NVListTableView::create({0, 0, 375, 600}, ui::TableViewStyle::grouped);
  EXPECT_DOUBLE_EQ(table->heightForRowAtIndexPath(*table, ui::IndexPath::forRow(0, 0)), 205 * unit());
}

TEST_F(NVListTableViewTest, TheTopicHeaderHeightNeedsAPictureKeyAndADescription) {
  const double u = unit();
  EXPECT_EQ(NVListTableView::getSectionHeaderHeightWithDic(Value()), 0);
  EXPECT_EQ(NVListTableView::getSectionHeaderHeightWithDic(Value{{"description", "说明"}}), 0);
  EXPECT_EQ(NVListTableView::getSectionHeaderHeightWithDic(Value{{"thumb", "http://x/a.png"}}), 0);
  EXPECT_EQ(NVListTableView::getSectionHeaderHeightWithDic(Value{{"thumb", ""}, {"description", ""}}), 0);
  // An empty picture address still counts as a present key, so this height is the text's share
  // alone; a real address adds 300 units to it.
  const double text = NVListTableView::getSectionHeaderHeightWithDic(Value{{"thumb", ""}, {"description", "说明"}});
  EXPECT_GT(text, 0);
  EXPECT_DOUBLE_EQ(
      NVListTableView::getSectionHeaderHeightWithDic(Value{{"thumb", "http://x/a.png"}, {"description", "说明"}}),
      text + 300 * u);
  EXPECT_DOUBLE_EQ(
      NVListTableView::getSectionHeaderHeightWithDic(Value{{"thumb", "http://x/a.png"}, {"description", ""}}), 300 * u);
}

TEST_F(NVListTableViewTest, TheFirstRowsShowTheFooterAndLaterReloadsNeverHideIt) {
  auto table = NVListTableView::create({0, 0, 375, 600}, ui::TableViewStyle::grouped);
  auto footer = ui::RefreshFooter::create();
  // Hidden by hand first, so the footer's later appearance must come from the table's reload.
  footer->setFooterHidden(true);
  table->setRefreshFooter(footer);
  table->reloadData();
  table->layoutIfNeeded();
  EXPECT_TRUE(footer->isFooterHidden());
  EXPECT_EQ(table->separatorStyle(), ui::TableViewCellSeparatorStyle::none);

  table->setDataArray({NVListModel::initWithDic(Value{{"title", "甲"}})});
  table->reloadData();
  table->layoutIfNeeded();
  EXPECT_FALSE(footer->isFooterHidden());
  EXPECT_EQ(table->separatorStyle(), ui::TableViewCellSeparatorStyle::singleLine);

  // Emptying the list removes the separators but leaves the footer shown: separators follow the
  // current rows, while the footer stays once it has appeared.
  table->setDataArray({});
  table->reloadData();
  table->layoutIfNeeded();
  EXPECT_FALSE(footer->isFooterHidden());
  EXPECT_EQ(table->separatorStyle(), ui::TableViewCellSeparatorStyle::none);
}

}  // namespace
