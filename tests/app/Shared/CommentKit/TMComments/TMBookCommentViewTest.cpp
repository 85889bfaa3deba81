// The comment block of the vertical-comic detail page: its four states,
// their heights, the author-zone button on an author comment first, and
// the taps it reports.
#include <gtest/gtest.h>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/User/UserManager.h"
#include "app/Shared/CommentKit/TMComments/TMBookCommentView.h"
#include "app/Shared/CommentKit/TMComments/TMCommentAuthorCell.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentsListCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/AppStandInServers.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::Value;

// Records what the block reports to its delegate: counters for calls without an argument, and ids
// in arrival order for calls that name a comment. Tests compare exact totals, so a second report
// of the same tap or height change also fails them.
struct BlockEvents : TMBookCommentViewDelegate {
  int heights = 0;
  int more = 0;
  int author = 0;
  int reload = 0;
  std::vector<std::string> cells;
  void clickedCommentCell(const std::shared_ptr<TMCommentModel>& model) override { cells.push_back(model->ID); }
  void clickedAuthorDivisionBtn() override { ++author; }
  void clickedMoreBtn() override { ++more; }
  void clickedReloadCommentBtn() override { ++reload; }
  std::vector<std::string> reports;
  std::vector<std::string> deletes;
  void clickedReportBtn(const std::string& commentid) override { reports.push_back(commentid); }
  void clickedDeleteCommentBtn(const std::string& commentid) override { deletes.push_back(commentid); }
  void adjustHeight() override { ++heights; }
};

class TMBookCommentViewTest : public MainLoopFixture {
 protected:
  // The block sits at the origin of _root, so a row's frame in the block can be used directly as a
  // tap point in _root.
  void SetUp() override {
    _block = TMBookCommentView::initWithFrame({0, 0, 375, 500});
    _events = std::make_shared<BlockEvents>();
    _block->setDelegate(_events);
    _root->addSubview(_block);
  }
  // Ends the login made by the report-and-delete test, so that user 42 is not still signed in when
  // another test starts.
  void TearDown() override { UserManager::resetForTesting(); }
  // Builds a model the way an answer would, through initWithDic. The default userid "77" differs
  // from the "42" that one test logs in with, so such a comment counts as someone else's.
  static std::shared_ptr<TMCommentModel> comment(const std::string& id, bool author, const std::string& userid = "77") {
    return TMCommentModel::initWithDic(Value{{"id", id},
                                             {"content", "comment " + id},
                                             {"user_type", author ? "1" : "0"},
                                             {"username", "user" + id},
                                             {"userid", userid}});
  }
  // A row of a one-line comment ("comment 1"), with or without the author
  // mark: its 20.27 of text and 85.
  static constexpr double kOneLineRow = 20.2725 + 85;
  // Returns the first button whose title contains the text, or nullptr. Matching a part lets a
  // test look for the zone button whatever count its title carries; a button without a title is
  // compared as an empty string.
  std::shared_ptr<ui::Button> button(std::string_view text) {
    for (const auto& candidate : ui::testing::findAll<ui::Button>(_block)) {
      if (candidate->currentTitle().value_or("").find(text) != std::string::npos) return candidate;
    }
    return nullptr;
  }

  // Declared before the views, so it is constructed before them and destroyed after them.
  ui::testing::UIStateReset _reset;
  std::shared_ptr<ui::View> _root = ui::View::create({0, 0, 375, 2000});
  std::shared_ptr<TMBookCommentView> _block;
  std::shared_ptr<BlockEvents> _events;
};

TEST_F(TMBookCommentViewTest, OneAuthorCommentCarriesTheZoneButtonOnItsBottomEdge) {
  auto model = comment("1", true);
  // The second argument is the number shown on the more button and the third the one on the zone
  // button. The total is 3 although a single model is passed, so the title does not come from the
  // size of the list.
  _block->showCommentListViewsWithCommentModels({model}, 3, 0);
  auto zone = button("进入作者专区(0) >>");
  ASSERT_NE(zone, nullptr);
  // The first row, an author's, grows by 9 and the button sits on its bottom.
  EXPECT_NEAR(zone->frame().midY(), kOneLineRow + 9, 1e-3);
  // With its middle at 114.27 and a height of 15, the button runs from 106.77 to 121.77, which
  // puts the more button at 136.77.
  EXPECT_DOUBLE_EQ(zone->frame().height(), 15);
  EXPECT_DOUBLE_EQ(zone->frame().midX(), 187.5);
  auto more = button("查看更多评论(3)");
  ASSERT_NE(more, nullptr);
  EXPECT_DOUBLE_EQ(more->frame().y(), zone->frame().maxY() + 15);
  EXPECT_DOUBLE_EQ(_block->frame().height(), more->frame().maxY() + 20);
  // Building one state reports its new height once, however many views were laid out for it.
  EXPECT_EQ(_events->heights, 1);

  ASSERT_TRUE(ui::testing::tap(zone));
  ASSERT_TRUE(ui::testing::tap(more));
  EXPECT_EQ(_events->author, 1);
  EXPECT_EQ(_events->more, 1);
}

TEST_F(TMBookCommentViewTest, TheSecondRowStartsUnderTheZoneButtonAtTheFirstRowsBottom) {
  auto first = comment("1", true);
  auto second = comment("2", true);
  auto third = comment("3", false);
  _block->showCommentListViewsWithCommentModels({first, second, third}, 10, 2);
  std::vector<std::shared_ptr<TMCommentsListBaseCell>> rows;
  // The cast to the shared base class keeps both kinds of row and drops the buttons. Indexing the
  // result by comment relies on the rows being added to the block in comment order.
  for (const auto& view : _block->subviews()) {
    if (auto row = std::dynamic_pointer_cast<TMCommentsListBaseCell>(view)) rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_NE(std::dynamic_pointer_cast<TMCommentAuthorCell>(rows[1]), nullptr);
  EXPECT_NE(std::dynamic_pointer_cast<TMCommentsListCell>(rows[2]), nullptr);
  // Rows touch with no gap, so the zone button takes no space of its own between the first and
  // second row.
  EXPECT_DOUBLE_EQ(rows[1]->frame().y(), rows[0]->frame().maxY());
  EXPECT_DOUBLE_EQ(rows[2]->frame().y(), rows[1]->frame().maxY());
  // A comment without the author mark keeps the plain height of 105.27, without the extra 9 of the
  // first author row.
  EXPECT_NEAR(rows[2]->frame().height(), kOneLineRow, 1e-3);
  int zones = 0;
  for (const auto& candidate : ui::testing::findAll<ui::Button>(_block)) {
    if (candidate->currentTitle().value_or("").find("进入作者专区") != std::string::npos) ++zones;
  }
  // Two of the three comments are by authors, yet only the first row brings the button.
  EXPECT_EQ(zones, 1);
  EXPECT_TRUE(rows[0]->lineView()->isHidden());
  // The quote box of an author row is light grey.
  EXPECT_EQ(std::dynamic_pointer_cast<TMCommentAuthorCell>(rows[0])->replyView()->backgroundColor(),
            UIColorUtilitys::changeColorToRGB("eeeeee"));
  // The button straddles the border, in front of the second row.
  auto zone = button("进入作者专区(2) >>");
  ASSERT_NE(zone, nullptr);
  // The hit may land on the button itself or on a view inside it, so either is accepted. A hit on
  // the second row would mean that the row lies in front and takes the tap.
  EXPECT_EQ(ui::testing::hitView(_root, ui::testing::tapPoint(*zone))->isDescendantOf(zone.get()) ||
                ui::testing::hitView(_root, ui::testing::tapPoint(*zone)) == zone,
            true);

  ui::testing::tapAt(_root, {100, rows[2]->frame().midY()});
  EXPECT_EQ(_events->cells, (std::vector<std::string>{"3"}));
}

TEST_F(TMBookCommentViewTest, APlainFirstCommentHasNoZoneButton) {
  auto model = comment("1", false);
  // The author count of 5 is passed on purpose: a count alone does not bring the zone button when
  // the first comment is a plain one.
  _block->showCommentListViewsWithCommentModels({model}, 1, 5);
  EXPECT_EQ(button("进入作者专区"), nullptr);
  auto more = button("查看更多评论(1)");
  ASSERT_NE(more, nullptr);
  // Without a zone button the same gap of 15 is measured from the row's bottom: 105.27 + 15 =
  // 120.27.
  EXPECT_NEAR(more->frame().y(), kOneLineRow + 15, 1e-3);
}

TEST_F(TMBookCommentViewTest, StatesSetTheirHeights) {
  // An empty list is still a list state: it keeps the more button, with a total of 0, and does not
  // turn into the no-comment view.
  _block->showCommentListViewsWithCommentModels({}, 0, 0);
  EXPECT_DOUBLE_EQ(_block->frame().height(), 75);
  ASSERT_NE(button("查看更多评论(0)"), nullptr);

  _block->showNoCommentView();
  auto enter = button("进入评论列表");
  ASSERT_NE(enter, nullptr);
  EXPECT_DOUBLE_EQ(_block->frame().height(), enter->frame().maxY() + 20);
  EXPECT_TRUE(ui::testing::showsText(_block, "这里空空的~快去组成评论吧"));
  ASSERT_TRUE(ui::testing::tap(enter));
  // The button of the empty state reports through the same call as the more button.
  EXPECT_EQ(_events->more, 1);

  _block->showFailueView();
  auto label = ui::testing::findByText(_block, "请点击图片重新进行加载");
  ASSERT_NE(label, nullptr);
  EXPECT_DOUBLE_EQ(_block->frame().height(), label->frame().maxY() + 20);
  // Half of 375 across and 124 down, in the area above the label that asks for a tap on the
  // picture.
  ui::testing::tapAt(_root, {187.5, 64 + 60});
  EXPECT_EQ(_events->reload, 1);
  // One report for each of the three states shown so far.
  EXPECT_EQ(_events->heights, 3);

  // Loading keeps the height and tells nobody; the next state hides the HUD.
  const double height = _block->frame().height();
  _block->startHud();
  EXPECT_DOUBLE_EQ(_block->frame().height(), height);
  EXPECT_EQ(_events->heights, 3);
  EXPECT_NE(ui::ProgressHUD::HUDForView(_block), nullptr);
  _block->showNoCommentView();
  EXPECT_EQ(ui::ProgressHUD::HUDForView(_block), nullptr);
}

TEST_F(TMBookCommentViewTest, RowsReportOthersCommentsAndDeleteTheUsersOwnByTheirIds) {
  // The login comes before the rows are shown, because their button titles depend on who is signed
  // in: comment 11 belongs to user 77 and gets the report title, comment 12 to user 42 and gets
  // the delete title.
  apptest::logIn("42");
  _block->showCommentListViewsWithCommentModels({comment("11", false), comment("12", false, "42")}, 2, 0);
  std::vector<std::shared_ptr<TMCommentsListBaseCell>> rows;
  for (const auto& view : _block->subviews()) {
    if (auto row = std::dynamic_pointer_cast<TMCommentsListBaseCell>(view)) rows.push_back(row);
  }
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->reportOrDeleteBtn()->currentTitle(), "举报");
  EXPECT_EQ(rows[1]->reportOrDeleteBtn()->currentTitle(), "删除");
  // Each button lies inside a row that opens its comment when tapped, so the taps also check that
  // the row does not react as well.
  ASSERT_TRUE(ui::testing::tap(rows[0]->reportOrDeleteBtn()));
  ASSERT_TRUE(ui::testing::tap(rows[1]->reportOrDeleteBtn()));
  EXPECT_EQ(_events->reports, (std::vector<std::string>{"11"}));
  EXPECT_EQ(_events->deletes, (std::vector<std::string>{"12"}));
  EXPECT_TRUE(_events->cells.empty()) << "the buttons do not open the comment";
}

}  // namespace
