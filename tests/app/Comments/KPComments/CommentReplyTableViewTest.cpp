/*
 * Checks the reply table by itself, with rows put in directly and no comment screen or server
 * behind it. fill() replaces the rows and lays the table out at once, so display settings go in
 * before it and cells or the footer are read after it. What a user does in a row or the header
 * leaves the table through function members that the tests set.
 */
#include "app/Comments/KPComments/CommentReplyTableView.h"

#include <gtest/gtest.h>

#include "../../General/Views/ViewsTestSupport.h"
#include "app/Comments/KPComments/KPCommentsDetailModel.h"
#include "app/Comments/TMComments/KPCommentsDetailCell.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableViewCell.h"

namespace {

class CommentReplyTableViewTest : public AppWindowFixture {
 protected:
  CommentReplyTableViewTest() {
    table = CommentReplyTableView::create({0, 0, 375, 500});
    table->setRefreshFooter(ui::RefreshFooter::create());
    rootController->view()->addSubview(table);
  }

  // Ids start at 100, so row 1 holds id 101. The forced layout makes the rows and the footer ready
  // to read on return; a count of 0 empties the table.
  void fill(int count) {
    CommentReplyTableView::Models models;
    for (int i = 0; i < count; ++i) {
      models.push_back(KPCommentsDetailModel::initWithDic(foundation::Value{
          {"id", std::to_string(100 + i)}, {"userid", "7"}, {"username", "读者"}, {"target_username", "楼主"},
          {"content", "reply"}, {"creat_at", "1500000000"}}));
    }
    table->setDataArray(std::move(models));
    table->reloadData();
    table->layoutIfNeeded();
  }

  std::shared_ptr<CommentReplyTableView> table;
};

// The footer shows under any reply (its state says whether more follow),
// and hides with none.
TEST_F(CommentReplyTableViewTest, TheFooterShowsUnderAnyReply) {
  fill(0);
  EXPECT_TRUE(table->refreshFooter()->isFooterHidden());
  fill(1);
  EXPECT_FALSE(table->refreshFooter()->isFooterHidden());
  fill(9);
  EXPECT_FALSE(table->refreshFooter()->isFooterHidden());
}

TEST_F(CommentReplyTableViewTest, OnlyTheFirstRowHidesItsLineAndTheMarkedRowIsYellow) {
  table->setIsTopBtnHide(true);
  // Marks row 1, which must be yellow while rows 0 and 2 stay clear.
  table->setIndexPathToDisplay(ui::IndexPath{0, 1});
  fill(3);
  for (long row = 0; row < 3; ++row) {
    auto cell = std::dynamic_pointer_cast<KPCommentsDetailCell>(table->cellForRowAtIndexPath(ui::IndexPath{0, row}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->lineView()->isHidden(), row == 0);
    EXPECT_EQ(cell->backgroundColor(), row == 1 ? graphics::Color::hex(0xfffce9) : graphics::Color::clear());
  }
  // With the top button hidden the header shrinks to 0.01, against 40 when it shows.
  EXPECT_DOUBLE_EQ(table->heightForHeaderInSection(*table, 0), 0.01);
}

TEST_F(CommentReplyTableViewTest, RowActionsReachTheirBlocks) {
  std::vector<std::string> calls;
  table->deleteBlock = [&](const std::string& id) { calls.push_back("delete " + id); };
  table->reportBlock = [&](const std::string& id) { calls.push_back("report " + id); };
  table->replyReply = [&](const std::string& id) { calls.push_back("reply " + id); };
  // The first argument picks the block: 0 deletes, 1 reports, 2 replies. The id is passed on
  // unchanged.
  table->didSelectAtSelectType(0, "1");
  table->didSelectAtSelectType(1, "2");
  table->didSelectAtSelectType(2, "3");
  EXPECT_EQ(calls, (std::vector<std::string>{"delete 1", "report 2", "reply 3"}));
  // An action without a block is dropped, so the list stays at three calls.
  table->deleteBlock = nullptr;
  table->didSelectAtSelectType(0, "4");
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(CommentReplyTableViewTest, TheToTopHeaderAsksForEarlierReplies) {
  int asked = 0;
  table->refreshPreData = [&](ui::Control&) { ++asked; };
  // isTopBtnHide is left alone here, which is why the header has its full height and its button.
  fill(2);
  EXPECT_DOUBLE_EQ(table->heightForHeaderInSection(*table, 0), 40);
  EXPECT_TRUE(ui::testing::showsText(table, "查看顶部"));
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(table, "toTopButton")));
  EXPECT_EQ(asked, 1);
}

}  // namespace
