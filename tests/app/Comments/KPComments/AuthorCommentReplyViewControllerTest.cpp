// The author-zone comment detail as a reader uses it: the replies around the
// reply that opened it, the marked reply, prompts with the floor number,
// sending, deleting, and the author zone list that opens it.
#include "app/Comments/KPComments/AuthorCommentReplyViewController.h"

#include <filesystem>
#include <vector>

#include "app/Comments/KPComments/AuthorCommentsViewController.h"
#include "app/Comments/KPComments/CommentReplyTableView.h"
#include "app/Comments/KPComments/KPCommentsDetailModel.h"
#include "app/Comments/TMComments/KPCommentsDetailCell.h"
#include "app/Comments/TMComments/TMCommentsDetailHeader.h"
#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Typing.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Comments/KPComments/KPCommentsTestSupport.h"

namespace {

using foundation::Value;

// The main comment as the opening screen hands it over. The default userid "5" matters to the
// delete test, which logs in as the same user, and floor_id "3" is the source of "(3#)" in the
// prompts.
Value authorMain(const std::string& userid = "5") {
  return Value{{"id", "300"},       {"userid", userid},   {"username", "作者"},   {"floor_id", "3"},
               {"content", "%E6%9B%B4%E6%96%B0%E5%95%A6"}, {"creat_at", "1500000000"}, {"support", "2"},
               {"is_praise", "0"},  {"user_type", "1"},   {"mes_id", "0"},        {"reply", "0"}};
}

// Builds replies with consecutive ids, so reply n sits at row n - first: with first 21, id 22 is
// row 1. The start and end values are the page's cursors; a start of "20" is what the next request
// for earlier replies sends.
std::string authorReplyPage(int first, int count, const std::string& start, const std::string& end) {
  Value list = Value::array();
  for (int i = first; i < first + count; ++i) {
    const std::string n = std::to_string(i);
    list.push_back(Value{{"id", n},
                         {"userid", "78"},
                         {"username", "读者" + n},
                         {"content", "%E5%9B%9E%E5%A4%8D" + n},
                         {"creat_at", "1500000000"},
                         {"target_username", "作者"}});
  }
  return foundation::writeJSON(Value{{"code", 0}, {"data", Value{{"start", start}, {"end", end}, {"data", list}}}});
}

// Looks for a multipart part first and falls back to a plain parameter, so the tests do not depend
// on which way the form was encoded.
std::string authorSentField(const testsupport::RecordedRequest& request, const std::string& name) {
  if (const auto* part = request.part(name)) return part->content;
  return request.param(name);
}

// markedRows recognises the marked reply by this background alone, so it must equal the colour the
// table uses.
const graphics::Color kMarkedColor = graphics::Color::hex(0xfffce9);

class AuthorCommentReplyViewControllerTest : public kpcommentstest::CommentScreensFixture {
 protected:
  // The comment, the start id and the callback are set before the push, so that the screen has
  // them for its first request. That request is answered by the time this returns, which means a
  // test must script its answers before calling it.
  std::shared_ptr<AuthorCommentReplyViewController> open(const std::string& startID, const Value& main = authorMain()) {
    auto screen = AuthorCommentReplyViewController::create();
    screen->setCommentDic(main);
    screen->setStartID(startID);
    screen->setRfBackBlock([this] { ++_rfBacks; });
    push(screen);
    waitForRequests();
    return screen;
  }
  // Reads the table's data and not its cells, so replies scrolled out of view are included.
  std::vector<std::string> rowIDs(const std::shared_ptr<AuthorCommentReplyViewController>& screen) {
    std::vector<std::string> ids;
    for (const auto& model : screen->commentReplyTV()->dataArray()) ids.push_back(model->ID);
    return ids;
  }
  // The rows shown with the marked background.
  std::vector<long> markedRows(const std::shared_ptr<AuthorCommentReplyViewController>& screen) {
    // Rows without a cell are skipped. An empty result therefore means that no row which has a
    // cell is marked, not that the table has no row to display.
    std::vector<long> rows;
    auto table = screen->commentReplyTV();
    for (long row = 0; row < table->numberOfRowsInSection(0); ++row) {
      auto cell = table->cellForRowAtIndexPath({0, row});
      if (cell && cell->backgroundColor() == kMarkedColor) rows.push_back(row);
    }
    return rows;
  }
  // The middle of the part of the table that shows rows (inside its insets).
  static double visibleMiddle(const CommentReplyTableView& table) {
    // The result is in content coordinates, so it compares directly with rectForRowAtIndexPath.
    // With offset 100, insets 20 and 40 and height 660 it is 100 + 20 + 600 / 2 = 420.
    const auto& inset = table.contentInset();
    return table.contentOffset().y + inset.top + (table.bounds().height() - inset.top - inset.bottom) / 2;
  }
  std::string prompt(const std::shared_ptr<AuthorCommentReplyViewController>& screen) {
    return screen->plugInTabBar()->placeHolder()->text();
  }

  // Counts how often the screen told its opener that the thread changed.
  int _rfBacks = 0;
};

TEST_F(AuthorCommentReplyViewControllerTest, OpensOnTheRepliesAroundTheStartAndMarksIt) {
  // Ids run from 1 to 40, so the start "21" is row 20. With that many rows the marked one has
  // others on both sides and can be scrolled to the middle.
  answer("get_comment_reply", authorReplyPage(1, 40, "0", "40"));
  auto screen = open("21");

  const auto asked = last("get_comment_reply");
  EXPECT_EQ(asked.param("id"), "300");
  EXPECT_EQ(asked.param("start"), "21");
  EXPECT_EQ(asked.param("type"), "3");
  // The main comment was handed over as a dictionary, so it must not be fetched again.
  EXPECT_EQ(count("get_comment"), 0u);
  EXPECT_TRUE(shows("评论详情"));
  EXPECT_EQ(screen->tableHeader()->nameLabel()->text(), "作者");
  EXPECT_FALSE(ui::StatusHUD::isVisible());
  EXPECT_EQ(rowIDs(screen).size(), 40u);
  EXPECT_EQ(screen->end(), "40");
  auto table = screen->commentReplyTV();
  ASSERT_TRUE(table->indexPathToDisplay());
  EXPECT_EQ(table->indexPathToDisplay()->row, 20);
  // The marked reply sits in the middle of the view.
  const ui::Rect row = table->rectForRowAtIndexPath({0, 20});
  EXPECT_NEAR(row.midY(), visibleMiddle(*table), 1.0);
  EXPECT_EQ(markedRows(screen), std::vector<long>{20});
}

TEST_F(AuthorCommentReplyViewControllerTest, AStartThatNoReplyHasMarksNothing) {
  // The ids are 1 to 5, so the start "0" matches none of them. The table must then stay at its top
  // and keep no index path to display.
  answer("get_comment_reply", authorReplyPage(1, 5, "0", "0"));
  auto screen = open("0");
  EXPECT_FALSE(screen->commentReplyTV()->indexPathToDisplay());
  EXPECT_TRUE(markedRows(screen).empty());
  EXPECT_NEAR(screen->commentReplyTV()->contentOffset().y, 0, 0.01);
}

TEST_F(AuthorCommentReplyViewControllerTest, EarlierRepliesKeepTheMarkOnTheSameReply) {
  // The answers are served in this order: the opening page with replies 21 to 23, then the 20
  // earlier ones. The marked reply 22 moves from row 1 to row 1 + 20 = 21, so the index path has
  // to be worked out again after rows are put in front.
  answerInTurn("get_comment_reply", {authorReplyPage(21, 3, "20", "0"), authorReplyPage(1, 20, "0", "20")});
  auto screen = open("22");
  auto table = screen->commentReplyTV();
  EXPECT_EQ(table->indexPathToDisplay()->row, 1);

  // The table opened around the marked reply, so it is brought to the top first; only from there
  // does the drag pull the refresh header.
  ASSERT_TRUE(ui::testing::scrollTo(table, {0, 0}));
  auto finger = ui::testing::beginDrag(table, {0, -200});
  ui::testing::release(finger, table);
  waitForRequests();
  // Earlier replies are asked for with type "0" and the start cursor of the page already held,
  // while opening the screen uses type "3" and the start id.
  EXPECT_EQ(last("get_comment_reply").param("type"), "0");
  EXPECT_EQ(last("get_comment_reply").param("start"), "20");
  ASSERT_EQ(rowIDs(screen).size(), 23u);
  ASSERT_TRUE(table->indexPathToDisplay());
  EXPECT_EQ(table->indexPathToDisplay()->row, 21);
  EXPECT_FALSE(table->refreshHeader()->isRefreshing());
}

// isShowAnimation works as a one-time flag. It is off while another screen covers this one, is set
// on return, and is cleared once the next reload has scrolled to the marked reply.
TEST_F(AuthorCommentReplyViewControllerTest, ComingBackScrollsToTheMarkedReplyOnce) {
  answer("get_comment_reply", authorReplyPage(1, 40, "0", "40"));
  auto screen = open("21");
  auto table = screen->commentReplyTV();
  ASSERT_TRUE(ui::testing::scrollTo(table, {0, 0}));
  EXPECT_NEAR(table->contentOffset().y, 0, 0.01);

  push(FatherViewController::create("别处"));
  EXPECT_FALSE(table->isShowAnimation());
  _navigation->popViewController(false);
  settle();
  EXPECT_TRUE(table->isShowAnimation());
  // The scroll hangs on a reload followed by a layout pass, and the half second lets it finish
  // before the position is read.
  table->reloadData();
  table->layoutIfNeeded();
  drain();
  advance(0.5);
  EXPECT_FALSE(table->isShowAnimation());
  const ui::Rect row = table->rectForRowAtIndexPath({0, 20});
  EXPECT_NEAR(row.midY(), visibleMiddle(*table), 1.0);
}

// The start is the main comment's own id, "300", which no reply on the page has.
TEST_F(AuthorCommentReplyViewControllerTest, PromptsCarryTheFloorAndRepliesGoIntoTheThread) {
  answer("get_comment_reply", authorReplyPage(1, 2, "0", "0"));
  answer("write_reply", R"({"code":0,"data":{}})");
  apptest::logIn("9");
  auto screen = open("300");
  EXPECT_EQ(prompt(screen), "  对 作者(3#) 说：");

  // The first row holds reply 1. Its data has no floor_id, so its prompt carries only the name,
  // while the main comment's prompt adds the floor.
  auto cell = std::dynamic_pointer_cast<KPCommentsDetailCell>(screen->commentReplyTV()->cellForRowAtIndexPath({0, 0}));
  ASSERT_TRUE(cell);
  ASSERT_TRUE(ui::testing::tap(cell->contentLabel()));
  EXPECT_EQ(prompt(screen), "  你对 读者1 说：");
  // Tapping the main comment turns the target back from reply 1. Without this step the text below
  // would be addressed to that reply and not to comment 300.
  ASSERT_TRUE(ui::testing::tap(screen->tableHeader()->contentLabel()));
  EXPECT_EQ(prompt(screen), "  你对 作者(3#) 说：");

  auto bar = screen->plugInTabBar();
  ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
  ASSERT_TRUE(ui::testing::typeText("辛苦了"));
  ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
  // The bar sends only after kSendDelay, so the clock has to pass that point before there is a
  // request to wait for.
  advance(CommentPlugInTabBarView::kSendDelay + 0.05);
  waitForRequests();
  const auto sent = last("write_reply");
  EXPECT_EQ(authorSentField(sent, "cid"), "300");
  EXPECT_EQ(authorSentField(sent, "mid"), "300");
  EXPECT_EQ(authorSentField(sent, "content"), "辛苦了");
  // A successful send tells the opener once and loads the thread anew from the same start id,
  // which makes two page requests in all: one on opening and one after sending.
  EXPECT_EQ(_rfBacks, 1);
  EXPECT_EQ(count("get_comment_reply"), 2u);
  EXPECT_EQ(last("get_comment_reply").param("type"), "3");
  EXPECT_EQ(last("get_comment_reply").param("start"), "300");
}

TEST_F(AuthorCommentReplyViewControllerTest, AFailedSendKeepsTheTextAndSaysNothing) {
  answer("get_comment_reply", authorReplyPage(1, 2, "0", "0"));
  apptest::logIn("9");
  auto screen = open("1");
  // Only the send fails, with status 500; the replies were already loaded. The reader's text must
  // stay in the bar so that it can be sent again, and no failure toast appears.
  _server.route("/app/").query("a", "write_reply").reply(testsupport::ScriptedReply::html("").withStatus(500));
  auto bar = screen->plugInTabBar();
  ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
  ASSERT_TRUE(ui::testing::typeText("辛苦了"));
  ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
  advance(CommentPlugInTabBarView::kSendDelay + 0.05);
  waitForRequests();
  EXPECT_EQ(count("write_reply"), 1u);
  EXPECT_EQ(bar->GetCommentStr(), "辛苦了");
  EXPECT_FALSE(toast("评论失败"));
}

// Logging in as "5" makes the reader the author of the main comment, so the header's button offers
// deletion.
TEST_F(AuthorCommentReplyViewControllerTest, DeletingTheMainCommentPopsAndARefusalKeepsIt) {
  answer("get_comment_reply", authorReplyPage(1, 1, "0", "0"));
  answer("del_comment", R"({"code":2,"msg":"删除失败啦"})");
  apptest::logIn("5");
  auto screen = open("300");
  ASSERT_TRUE(ui::testing::tap(screen->tableHeader()->reportOrDeleteBtn()));
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  waitForRequests();
  // Any effect of a refused delete would show here: the screen stays, the server's own msg is
  // shown, and the opener is not told.
  EXPECT_EQ(visible(), screen);
  EXPECT_TRUE(toast("删除失败啦"));
  EXPECT_EQ(_rfBacks, 0);

  // The same button is used a second time, which also proves that the refusal left the screen able
  // to try again.
  answer("del_comment", R"({"code":0,"data":{"reply":0}})");
  ASSERT_TRUE(ui::testing::tap(screen->tableHeader()->reportOrDeleteBtn()));
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  waitForRequests();
  settle();
  EXPECT_EQ(authorSentField(last("del_comment"), "commentid"), "300");
  // After success the screen leaves the stack and the opener is told exactly once, so it can drop
  // the comment from its list.
  EXPECT_NE(visible(), screen);
  EXPECT_TRUE(toast("删除评论成功"));
  EXPECT_EQ(_rfBacks, 1);
}

// Follows the callback from the other side: here the list itself opens the detail and has to
// install the block that reloads it.
TEST_F(AuthorCommentReplyViewControllerTest, TheAuthorZoneListReloadsAfterItsThreadChanged) {
  answer("get_comment_reply", authorReplyPage(1, 1, "0", "0"));
  answer("get_author_comment", foundation::writeJSON(Value{
                                   {"code", 0}, {"data", Value{{"end", "0"}, {"data", Value::array({authorMain()})}}}}));
  auto list = AuthorCommentsViewController::create();
  list->setBookId("501");
  list->setCommentsArr({authorMain()});
  list->setFirstEnd("0");
  push(list);
  // The list's table is not there as soon as the screen is pushed, so the test waits until it
  // exists and has a superview before selecting a row.
  ASSERT_TRUE(runUntil([&] { return list->commentsTableView() && list->commentsTableView()->superview(); }));
  drain();
  ASSERT_TRUE(ui::testing::selectRow(list->commentsTableView(), {0, 0}));
  settle();
  waitForRequests();
  auto detail = std::dynamic_pointer_cast<AuthorCommentReplyViewController>(visible());
  ASSERT_TRUE(detail);
  EXPECT_EQ(last("get_comment_reply").param("start"), "300");
  ASSERT_TRUE(detail->rfBackBlock());
  const std::size_t pagesBefore = count("get_author_comment");
  // Calling the block directly stands in for a sent reply or a deletion in the thread. The list
  // must answer with one new request, from start "0", which is its first page.
  detail->rfBackBlock()();
  waitForRequests();
  EXPECT_EQ(count("get_author_comment"), pagesBefore + 1);
  EXPECT_EQ(last("get_author_comment").param("start"), "0");
}

// Start "4" is row 3 of eight, so the picture includes the marked background as well as plain
// rows.
TEST_F(AuthorCommentReplyViewControllerTest, RendersTheThreadToAPicture) {
  answer("get_comment_reply", authorReplyPage(1, 8, "0", "0"));
  open("4");
  const auto picture = _sandbox.home() / "author-thread.png";
  ASSERT_TRUE(ui::testing::renderToPNG(_window, picture));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ui::testing::keepScreenshot(picture, "author-thread.png");
}

}  // namespace
