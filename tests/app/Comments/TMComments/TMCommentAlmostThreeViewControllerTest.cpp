// The chapter-end comment block against the stand-in servers: what it asks,
// the rows of both styles, the see-more title, its height reports, and
// praise, report and delete on its rows.
#include <gtest/gtest.h>

#include "app/BOOK/BookDetail/VerticalComic/VerticalDetailTestSupport.h"
#include "app/Comments/TMComments/TMCommentAlmostThreeViewController.h"
#include "app/Comments/TMComments/TMCommentEmptyCell.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentsListCell.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"

namespace {

// The tests build the block for a comic, put its view on the root screen and check what it
// requested, which rows it shows and what it reported back. The block tells its owner about a
// selected comment, a changed height and a tap on the see-more button through three callbacks,
// which the fixture records in its members. The comment list and the comment count come from
// separate requests, so a test waits for both before it reads rows, title or height. Praise,
// report and delete then work on the loaded models, without fetching the list again after a
// delete.
constexpr int kAlmostThreeTestComic = 3;

class TMCommentAlmostThreeTest : public verticaltest::VerticalDetailFixture {
 protected:
  // The callbacks write into the fixture, so the block must not call them once the test object is
  // gone. A chapter of nullopt stands for the comic as a whole.
  std::shared_ptr<TMCommentAlmostThreeViewController> makeBlock(unsigned long style,
                                                                std::optional<std::string> chapter) {
    auto block = TMCommentAlmostThreeViewController::VCWithBookId(
        comic(kAlmostThreeTestComic).id, style, chapter,
        [this](const std::shared_ptr<TMCommentModel>& model) { _selected.push_back(model->ID); },
        [this] { ++_adjusts; }, [this](const std::string& count) { _more.push_back(count); });
    // The readers show the block in a footer with no navigation bar above it.
    _navigation->setNavigationBarHidden(true, false);
    _root->addChildViewController(block);
    _root->view()->addSubview(block->view());
    return block;
  }
  // Needs at least one comment as well as the count, so it never succeeds for a comic or chapter
  // without comments; tests that may meet one wait for the calls instead.
  bool waitForRows(const std::shared_ptr<TMCommentAlmostThreeViewController>& block) {
    return waitFor([&] { return !block->dataArray().empty() && block->commentNum().has_value(); });
  }
  std::vector<std::string> _selected;
  std::vector<std::string> _more;
  int _adjusts = 0;
};

TEST_F(TMCommentAlmostThreeTest, TheBookPathAsksTypeZeroAndTheSummaryCount) {
  auto block = makeBlock(0, std::nullopt);
  // Read before waiting: the missing chapter is already turned into "0" when the block is made,
  // and goes out as "0" in the list request.
  EXPECT_EQ(block->chapterId(), "0");
  ASSERT_TRUE(waitForRows(block));
  const auto list = _server->lastCall("get_comment_list230");
  EXPECT_EQ(list.parameter("type"), "0");
  EXPECT_EQ(list.parameter("start"), "0");
  EXPECT_EQ(list.parameter("chapterid"), "0");
  EXPECT_EQ(callCount("get_comment_simple"), 1u);
  EXPECT_EQ(callCount("get_chapter_comment_num"), 0u);

  auto table = block->tableView();
  const long rows = table->numberOfRowsInSection(0);
  // The block shows three comments at most, though it may hold more: four loaded give three rows,
  // two give two.
  EXPECT_EQ(rows, std::min<long>(3, static_cast<long>(block->dataArray().size())));
  // Style 0: a one-line comment's 20.27 of text, plus 90.
  const auto& first = block->dataArray()[0];
  ASSERT_LT(foundation::text::composedCharacterCount(first->content), 12u) << "a served comment of one line";
  EXPECT_NEAR(block->heightForRowAtIndexPath(*table, ui::IndexPath::forRow(0, 0)), 20.2725 + 90, 1e-3);
  // The view ends where the content ends.
  EXPECT_DOUBLE_EQ(block->view()->frame().height(), table->tableFooterView()->frame().maxY());
  EXPECT_GE(_adjusts, 1);
  // The number is part of the title only when it is above zero, as in "查看更多评论 (4)" for a count of
  // "4".
  if (std::stol(*block->commentNum()) > 0) {
    EXPECT_EQ(block->footButton()->currentTitle(), "查看更多评论 (" + *block->commentNum() + ")");
  }
  ui::testing::tap(block->footButton());
  // The callback receives the count as the same string the block holds, not a number parsed from
  // it.
  EXPECT_EQ(_more, (std::vector<std::string>{*block->commentNum()}));
  ASSERT_TRUE(ui::testing::selectRow(table, ui::IndexPath::forRow(0, 0)));
  EXPECT_EQ(_selected, (std::vector<std::string>{first->ID}));
}

TEST_F(TMCommentAlmostThreeTest, AChapterAsksTypeTwoAndTheChapterCountWithListRows) {
  const auto& chapter = comic(kAlmostThreeTestComic).chapters.front();
  auto block = makeBlock(1, chapter.id);
  // Waits for the count and for the list request, not for rows, because the chapter may have no
  // comments.
  ASSERT_TRUE(waitForEveryReply([&] { return block->commentNum().has_value() && callCount("get_comment_list230") == 1; }));
  drain();
  EXPECT_EQ(_server->lastCall("get_comment_list230").parameter("type"), "2");
  EXPECT_EQ(_server->lastCall("get_comment_list230").parameter("chapterid"), chapter.id);
  EXPECT_EQ(callCount("get_chapter_comment_num"), 1u);
  auto table = block->tableView();
  auto cell = ui::testing::showRow(table, ui::IndexPath::forRow(0, 0));
  // Both outcomes are accepted, as the fixture decides whether this chapter has comments: none
  // gives a single empty row 199 high, otherwise the rows are list cells with their separator line
  // hidden.
  if (block->dataArray().empty()) {
    EXPECT_NE(std::dynamic_pointer_cast<TMCommentEmptyCell>(cell), nullptr);
    EXPECT_DOUBLE_EQ(block->heightForRowAtIndexPath(*table, ui::IndexPath::forRow(0, 0)), 199);
  } else {
    auto row = std::dynamic_pointer_cast<TMCommentsListCell>(cell);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(row->lineView()->isHidden());
  }
}

TEST_F(TMCommentAlmostThreeTest, NoCommentShowsOneEmptyRowAndANeutralButton) {
  // The selection and see-more callbacks are null here, so the block has to cope without them;
  // only height changes are recorded.
  auto block = TMCommentAlmostThreeViewController::VCWithBookId("999999", 0, std::string("0"), nullptr,
                                                                [this] { ++_adjusts; }, nullptr);
  _root->view()->addSubview(block->view());
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_comment_list230") == 1 && callCount("get_comment_simple") == 1; }));
  drain();
  auto table = block->tableView();
  EXPECT_EQ(table->numberOfRowsInSection(0), 1);
  EXPECT_NE(std::dynamic_pointer_cast<TMCommentEmptyCell>(ui::testing::showRow(table, ui::IndexPath::forRow(0, 0))),
            nullptr);
  EXPECT_EQ(block->footButton()->currentTitle(), "查看更多评论");
  // The empty row takes 199 and the rest of the table 49.02, which makes 248.02 in all.
  EXPECT_NEAR(block->view()->frame().height(), 199 + 49 + 0.02, 0.05);
  // Taken after the first layout has settled, so only a report caused by the reload would raise
  // it.
  const int adjusts = _adjusts;
  block->tableView()->reloadData();
  EXPECT_EQ(_adjusts, adjusts) << "an unchanged height tells nobody";
  // A tap on the empty row does nothing (no block set, no crash).
  ui::testing::selectRow(table, ui::IndexPath::forRow(0, 0));
}

TEST_F(TMCommentAlmostThreeTest, DeletingTheSecondShowsTheNextAndAsksTheCountAgain) {
  auto block = makeBlock(0, std::nullopt);
  ASSERT_TRUE(waitForRows(block));
  // Deleting the second of three visible rows brings the fourth comment into view, so there must
  // be one.
  if (block->dataArray().size() < 4) GTEST_SKIP() << "the fixture comic has fewer than four comments";
  logIn("105");
  const std::string second = block->dataArray()[1]->ID;
  const std::string fourth = block->dataArray()[3]->ID;
  block->deleteCommentWithCommentID(second);
  // The first count request came with loading the block; the second is the one the delete causes.
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_comment_simple") == 2; }));
  drain();
  EXPECT_EQ(_server->lastCall("del_comment").parameter("commentid"), second);
  // The comment is taken out of the loaded array, so the others move up: what was at index 3 is
  // now at index 2 and fills the third row.
  EXPECT_EQ(block->dataArray()[2]->ID, fourth);
  EXPECT_EQ(callCount("get_comment_list230"), 1u) << "the list is not fetched again";
  EXPECT_TRUE(waitFor([&] { return showsToast("删除成功"); }));
}

TEST_F(TMCommentAlmostThreeTest, StyleZeroRowsReportThroughTheAlertWithoutALoginCheck) {
  auto block = makeBlock(0, std::nullopt);
  ASSERT_TRUE(waitForRows(block));
  auto table = block->tableView();
  auto cell = ui::testing::showRow(table, ui::IndexPath::forRow(0, 0));
  ASSERT_NE(cell, nullptr);
  std::shared_ptr<ui::Button> report;
  // The button is found by its title, so the test depends on the row offering report and not
  // another action.
  for (const auto& candidate : ui::testing::findAll<ui::Button>(cell)) {
    if (candidate->currentTitle() == "举报") report = candidate;
  }
  ASSERT_NE(report, nullptr);
  ASSERT_TRUE(ui::testing::tap(report));
  ASSERT_TRUE(ui::testing::pressAlertButton("色情"));
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("report_comment") == 1; }));
  // This reason is sent as type "0". The user id is "0" too, because nobody is logged in.
  EXPECT_EQ(_server->lastCall("report_comment").parameter("type"), "0");
  EXPECT_EQ(_server->lastCall("report_comment").parameter("userid"), "0") << "no login check on these rows";
}

TEST_F(TMCommentAlmostThreeTest, WithdrawingAPraiseCountedZeroChangesTheRowAtOnce) {
  auto block = makeBlock(0, std::nullopt);
  ASSERT_TRUE(waitForRows(block));
  auto model = block->dataArray()[0];
  // Sets the model by hand to praised with a count of zero, then reloads so that the row is filled
  // from it.
  model->support = "0";
  model->is_praise = "1";
  block->tableView()->reloadData();
  auto cell = ui::testing::showRow(block->tableView(), ui::IndexPath::forRow(0, 0));
  auto praise = std::dynamic_pointer_cast<ui::Button>(
      ui::testing::findByAccessibilityId(cell, "TMCommentAlmostThree.praise"));
  ASSERT_NE(praise, nullptr);
  EXPECT_TRUE(praise->isSelected());
  ASSERT_TRUE(ui::testing::tap(praise));
  // Nothing is waited for after the tap, so the button and the model must change within the tap
  // itself. With a count of 0 there is no praise to take off, and the server is not asked.
  EXPECT_FALSE(praise->isSelected());
  EXPECT_EQ(model->is_praise, "0");
  EXPECT_EQ(callCount("give_comment_praise"), 0u);
}

}  // namespace
