// The hot page and the author page of the vertical-comic comment screen
// against the stand-in servers: the first page and its rows, a row opening
// its thread, the delete flow (success and refusal), the report reason sent,
// the load-failure picture and its retry, and the chapter header.
#include <gtest/gtest.h>

#include "app/BOOK/BookDetail/VerticalComic/VerticalDetailTestSupport.h"
#include "app/Comments/TMComments/TMCommentListSlide.h"
#include "app/Comments/TMComments/TMCommentsAuthorController.h"
#include "app/Comments/TMComments/TMCommentsDetailControler.h"
#include "app/Comments/TMComments/TMCommentsHeaderView.h"
#include "app/Comments/TMComments/TMHotCommentController.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentsListCell.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"

namespace {

using verticaltest::VerticalDetailFixture;

// Pushes the pages onto a navigation stack, lets them send their requests and checks both ends:
// the parameters the server recorded, and the rows, alerts or toasts that follow. Replies arrive
// later, so the tests wait for rows, a call count or a finished reply before they read a result.
// The list's models are shared objects: a thread opened from a row reports back through blocks
// that change the same model or remove it from the list. The slide's static state is reset around
// each test.
constexpr int kVerticalBook = 3;

class TMHotCommentControllerTest : public VerticalDetailFixture {
 protected:
  TMHotCommentControllerTest() { TMCommentListSlide::resetForTesting(); }
  ~TMHotCommentControllerTest() override { TMCommentListSlide::resetForTesting(); }

  // Everything is set before the push, because opening the page sends the first request with these
  // values. Load type 1 also needs the chapter's id and title; without it the request carries
  // chapter "0", the whole book.
  std::shared_ptr<TMHotCommentController> openHot(const std::string& bookId, unsigned long loadType = 0) {
    auto page = TMHotCommentController::create();
    page->setEdgeTop(40);
    page->setBookid(bookId);
    page->setBookTitle("书");
    page->setBookThumb("http://127.0.0.1/cover.jpg");
    page->setLoadType(loadType);
    if (loadType == 1) {
      page->setChapterid("5");
      page->setChapterTitle("第五话");
    }
    _navigation->pushViewController(page, true);
    settle();
    return page;
  }
  // Waits for the models and for the table's own row count, as the tests go on to use both.
  bool waitForRows(const std::shared_ptr<TMHotCommentController>& page) {
    return waitFor([&] { return !page->dataArray().empty() && page->tableView()->numberOfRowsInSection(0) > 0; });
  }
  // Gives null when the row's cell is of another kind, so callers check it before use.
  std::shared_ptr<TMCommentsListCell> row(const std::shared_ptr<ui::TableView>& table, long index) {
    return std::dynamic_pointer_cast<TMCommentsListCell>(ui::testing::showRow(table, ui::IndexPath::forRow(index, 0)));
  }
};

TEST_F(TMHotCommentControllerTest, TheFirstPageListsTheHotCommentsOfTheWholeBook) {
  const auto& book = comic(kVerticalBook);
  auto page = openHot(book.id);
  ASSERT_TRUE(waitForRows(page));
  const auto request = _server->lastCall("get_hot_comment_list260");
  EXPECT_EQ(request.parameter("chapterid"), "0");
  EXPECT_EQ(request.parameter("start"), "0");
  EXPECT_EQ(request.parameter("ui"), "");
  EXPECT_EQ(request.parameter("bid"), book.id);
  EXPECT_FALSE(page->headerView());
  EXPECT_DOUBLE_EQ(page->tableView()->frame().minY(), 0);

  auto first = row(page->tableView(), 0);
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->lineView()->isHidden());
  // How many comments there are depends on the served data, so the second row is checked only if
  // it exists.
  if (page->dataArray().size() > 1) {
    EXPECT_FALSE(row(page->tableView(), 1)->lineView()->isHidden());
  }
  // A one-line comment: its 20.27 of text and 85 of the row.
  const auto& model = page->dataArray().front();
  // Guards the height below, which holds only for a single line of text: 20.2725 + 85 = 105.2725.
  ASSERT_LT(foundation::text::composedCharacterCount(model->mainCommentStr()), 15u) << "a served comment of one line";
  EXPECT_NEAR(page->tableView()->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(), 20.2725 + 85, 1e-3);
  EXPECT_FALSE(page->tableView()->refreshFooter()->isFooterHidden());
}

TEST_F(TMHotCommentControllerTest, ThePageIsTheScreenLessTheBarsAboveIt) {
  auto page = TMHotCommentController::create();
  page->setEdgeTop(40);
  page->setBookid(comic(kVerticalBook).id);
  // 563 on the 667-high screen. The edge is set before the view is first asked for, so its 40
  // points already count.
  EXPECT_DOUBLE_EQ(page->view()->frame().height(), 667 - 64 - 40);
}

TEST_F(TMHotCommentControllerTest, ARowOpensItsThreadAndAPraiseThereShowsInTheRow) {
  const auto& book = comic(kVerticalBook);
  auto page = openHot(book.id);
  ASSERT_TRUE(waitForRows(page));
  // A shared pointer of its own keeps the model usable after the thread's block has taken it out
  // of the list.
  const auto model = page->dataArray().front();
  ASSERT_TRUE(ui::testing::selectRow(page->tableView(), ui::IndexPath::forRow(0, 0)));
  settle();
  auto thread = std::dynamic_pointer_cast<TMCommentsDetailControler>(top());
  ASSERT_TRUE(thread);
  EXPECT_EQ(thread->commentid(), model->ID);
  EXPECT_EQ(thread->bookid(), book.id);
  EXPECT_EQ(thread->chapterThumb(), "http://127.0.0.1/cover.jpg");
  ASSERT_TRUE(thread->is_praiseBlock());
  // Called here as the thread would call it; the new values must land in the very model the list
  // shows.
  thread->is_praiseBlock()("1", "77");
  EXPECT_EQ(model->is_praise, "1");
  EXPECT_EQ(model->support, "77");
  ASSERT_TRUE(thread->reloadTableBlock());
  const auto before = page->dataArray().size();
  thread->reloadTableBlock()(model->ID);
  EXPECT_EQ(page->dataArray().size(), before - 1);
  // An id that matches no comment removes nothing.
  thread->reloadTableBlock()("no-such-comment");
  EXPECT_EQ(page->dataArray().size(), before - 1);
}

TEST_F(TMHotCommentControllerTest, DeletingAsksFirstRemovesTheRowOnCodeZeroAndKeepsItWhenRefused) {
  const auto& book = comic(kVerticalBook);
  auto page = openHot(book.id);
  ASSERT_TRUE(waitForRows(page));
  const auto count = page->dataArray().size();
  // Copied as a string, since the model leaves the list once the deletion succeeds.
  const std::string id = page->dataArray().front()->ID;

  // Logged out, the server refuses: the row stays, nothing is said.
  page->deleteComment(id);
  ASSERT_TRUE(ui::testing::isAlertVisible());
  EXPECT_EQ(ui::testing::visibleAlert()->title, "提示");
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("del_comment") == 1; }));
  // The request reaching the server is not enough: only after its reply has been handled does an
  // unchanged count prove that the row was kept.
  ASSERT_TRUE(runUntilQuiet([this] { return _repliesInFlight.none(); }));
  EXPECT_EQ(page->dataArray().size(), count);
  EXPECT_FALSE(showsToast("删除成功"));

  // Cancelled: nothing is sent.
  advance(1);
  page->deleteComment(id);
  ASSERT_TRUE(ui::testing::pressAlertButton("取消"));
  advance(1);
  // Still the one call of the refused attempt above.
  EXPECT_EQ(callCount("del_comment"), 1u);

  logIn("1");
  page->deleteComment(id);
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  // The row goes when the reply arrives, not when the button is pressed, hence the wait.
  ASSERT_TRUE(waitFor([&] { return page->dataArray().size() == count - 1; }));
  EXPECT_EQ(_server->lastCall("del_comment").parameter("commentid"), id);
  EXPECT_EQ(_server->lastCall("del_comment").parameter("userid"), "1");
  EXPECT_TRUE(showsToast("删除成功"));
}

TEST_F(TMHotCommentControllerTest, EachReportReasonSendsItsType) {
  const auto& book = comic(kVerticalBook);
  auto page = openHot(book.id);
  ASSERT_TRUE(waitForRows(page));
  const std::string id = page->dataArray().front()->ID;
  // The order matters: a reason's position is the type the server must receive, from "0" for the
  // first to "3" for the last.
  const char* reasons[] = {"色情", "灌水", "广告", "其他"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(reasons[i]);
    page->reportComment(id);
    EXPECT_EQ(ui::testing::visibleAlert()->title, "举报原因选择");
    ASSERT_TRUE(ui::testing::pressAlertButton(reasons[i]));
    ASSERT_TRUE(waitForEveryReply([&] { return callCount("report_comment") == static_cast<std::size_t>(i + 1); }));
    EXPECT_EQ(_server->lastCall("report_comment").parameter("type"), std::to_string(i));
    EXPECT_EQ(_server->lastCall("report_comment").parameter("commentid"), id);
    ASSERT_TRUE(waitFor([&] { return showsToast("举报成功，我们会尽快核实"); }));
    // Moves time on between rounds, since the next one looks for the same toast text and must not
    // find this one.
    advance(1.5);
  }
}

TEST_F(TMHotCommentControllerTest, AFailedFirstPageShowsOneRetryPicture) {
  auto page = openHot("999999");
  ASSERT_TRUE(waitFor([&] { return page->imageView_loadFailue() != nullptr; }));
  auto picture = page->imageView_loadFailue();
  EXPECT_TRUE(ui::testing::showsText(picture, TMHotCommentController::kLoadFailueText));
  // A second failure without a tap changes nothing.
  page->showloadFailueCommentImageView();
  // The same object, so no second picture was laid over the first.
  EXPECT_EQ(page->imageView_loadFailue(), picture);

  const auto calls = callCount("get_hot_comment_list260");
  ASSERT_TRUE(ui::testing::tap(picture));
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_hot_comment_list260") == calls + 1; }));
  // The retry fails too and puts up a new picture. Holding the old one keeps it alive, so the new
  // one cannot have the same address and the comparison is reliable.
  ASSERT_TRUE(waitFor([&] { return page->imageView_loadFailue() != picture && page->imageView_loadFailue(); }));
}

TEST_F(TMHotCommentControllerTest, ChapterModeShowsTheChapterHeaderAboveTheList) {
  const auto& book = comic(kVerticalBook);
  auto page = openHot(book.id, 1);
  auto header = page->headerView();
  ASSERT_TRUE(header);
  EXPECT_TRUE(header->isShow());
  EXPECT_EQ(header->titleLabel()->text(), "第五话");
  // No count was given to the page, so the header starts from zero.
  EXPECT_EQ(header->commentNumLabel()->text(), "0条评论");
  EXPECT_TRUE(header->chapterBtn()->isHidden());
  // Under the 54-high chapter header.
  EXPECT_DOUBLE_EQ(page->tableView()->frame().minY(), 54);
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_hot_comment_list260") >= 1; }));
  EXPECT_EQ(_server->lastCall("get_hot_comment_list260").parameter("chapterid"), "5");
}

TEST_F(TMHotCommentControllerTest, TheAuthorPageListsTheAuthorsCommentsAndOpensTheAnsweredThread) {
  const auto& book = comic(kVerticalBook);
  auto page = TMCommentsAuthorController::create();
  page->setEdgeTop(40);
  page->setBookid(book.id);
  page->setBookTitle("书");
  _navigation->pushViewController(page, true);
  settle();
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_author_comment") >= 1; }));
  const auto request = _server->lastCall("get_author_comment");
  EXPECT_EQ(request.parameter("start"), "0");
  EXPECT_EQ(request.parameter("bid"), book.id);
  // Nobody is logged in here, which is sent as user "0".
  EXPECT_EQ(request.parameter("userid"), "0");
  // The served book may have no author comments, so either rows or the empty picture ends the
  // wait.
  ASSERT_TRUE(waitFor([&] { return !page->dataArray().empty() || page->emptyImageView() != nullptr; }));
  if (page->dataArray().empty()) {
    EXPECT_TRUE(page->tableView()->refreshFooter()->isFooterHidden());
    return;
  }
  const auto model = page->dataArray().front();
  ASSERT_TRUE(ui::testing::selectRow(page->tableView(), ui::IndexPath::forRow(0, 0)));
  settle();
  auto thread = std::dynamic_pointer_cast<TMCommentsDetailControler>(top());
  ASSERT_TRUE(thread);
  // A mes_id of 1 or more marks an answer, and the row then opens the thread named in reply. With
  // "12" that is reply; with "0" it is the comment's own ID.
  const bool answers = foundation::intValue(foundation::Value(model->mes_id)) >= 1;
  EXPECT_EQ(thread->commentid(), answers ? model->reply : model->ID);
  // Unlike the hot page, the author page hands the thread no praise block.
  EXPECT_FALSE(thread->is_praiseBlock());
}

}  // namespace
