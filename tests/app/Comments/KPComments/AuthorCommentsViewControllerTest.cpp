// The author zone list as a reader uses it: the handed-over page, paging,
// opening a detail, deleting and reporting.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Comments/KPComments/AuthorCommentReplyViewController.h"
#include "app/Comments/KPComments/AuthorCommentsViewController.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/My/KPLoginViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "tests/app/Comments/KPComments/KPCommentViewsTestSupport.h"

namespace {

using foundation::Value;

// Ids are 100 + index, so row 0 is "100" and row 1 is "101". An answer differs in mes_id, in reply
// "42" as the id of the answered comment, and in the quoted reply_data. The content mixes "+" and
// "%20" so that both encodings of a space occur.
Value authorZoneItem(int index, bool answers = false) {
  Value item{{"id", std::to_string(100 + index)}, {"userid", "5"},       {"username", "作者"},
             {"head", ""},                        {"user_type", "1"},    {"creat_at", "1000"},
             {"content", "author+note%20" + std::to_string(index)},     {"mes_id", answers ? "1" : "0"},
             {"reply", answers ? "42" : "0"}};
  if (answers) item["reply_data"] = Value{{"username", "读者"}, {"content", "my%20question"}};
  return item;
}

// Odd indexes are answers. A list of two therefore has a plain post in row 0 and an answer in row
// 1, which the tests below rely on.
std::vector<Value> authorZoneItems(int count) {
  std::vector<Value> items;
  for (int i = 0; i < count; ++i) items.push_back(authorZoneItem(i, i % 2 == 1));
  return items;
}

// A server page holds plain posts only. Its end is a number, while the screen reports end() as a
// string, so 0 has to come back as "0".
std::string authorZonePage(int from, int count, int end) {
  Value list = Value::array();
  for (int i = from; i < from + count; ++i) list.push_back(authorZoneItem(i));
  return foundation::writeJSON(Value{{"code", 0}, {"data", Value{{"end", end}, {"data", list}}}});
}

class AuthorCommentsViewControllerTest : public kpcommentviewstest::KPCommentsFixture {
 protected:
  // The default end "0" marks the handed-over list as complete, so a test that expects paging must
  // pass another cursor. The table appears some time after the push, hence the wait for its
  // superview.
  std::shared_ptr<AuthorCommentsViewController> open(std::vector<Value> items, std::string end = "0") {
    auto screen = AuthorCommentsViewController::create();
    screen->setBookId("7");
    screen->setCommentsArr(std::move(items));
    screen->setFirstEnd(std::move(end));
    push(screen);
    EXPECT_TRUE(runUntil([&] { return screen->commentsTableView() && screen->commentsTableView()->superview(); }));
    drain();
    return screen;
  }
  // Takes the last button found in the cell as the delete or report button, so a button added
  // behind it in the row would break the tests that use this. Returns null if the row has no cell
  // or no button.
  std::shared_ptr<ui::Button> rowButton(const std::shared_ptr<AuthorCommentsViewController>& screen, long row) {
    auto cell = screen->commentsTableView()->cellForRowAtIndexPath({0, row});
    if (!cell) return nullptr;
    auto buttons = ui::testing::findAll<ui::Button>(cell);
    return buttons.empty() ? nullptr : buttons.back();
  }
};

TEST_F(AuthorCommentsViewControllerTest, ShowsTheHandedOverPageWithoutARequest) {
  auto screen = open(authorZoneItems(3), "3");
  EXPECT_TRUE(ui::testing::showsText(_window, "作者专区"));
  EXPECT_EQ(screen->commentsTableView()->numberOfRowsInSection(0), 3);
  EXPECT_EQ(screen->end(), "3");
  // The items were handed over by the opener, so showing them must cost no request, even though
  // the end "3" says that more could follow.
  EXPECT_EQ(_server.requests().size(), 0u);
  EXPECT_TRUE(_navigation->view()->isUserInteractionEnabled());
  ui::testing::renderToPNG(_window, _sandbox.home() / "author-zone.png");
}

TEST_F(AuthorCommentsViewControllerTest, RowHeightsFollowTheTexts) {
  const double width = kWidth;
  const Value plain = authorZoneItem(0);
  const Value answer = authorZoneItem(1, true);
  // One-line texts are 20.27 high: a plain row adds 70, an answer with its
  // one-line quote 100.
  EXPECT_NEAR(AuthorCommentsViewController::rowHeight(plain, width), 20.2725 + 70, 1e-3);
  // The plain row comes to 90.2725 points and the answer, with two texts, to 140.545.
  EXPECT_NEAR(AuthorCommentsViewController::rowHeight(answer, width), 20.2725 + 20.2725 + 100, 1e-3);
  auto screen = open({plain, answer});
  // Both rows are by the same author and only the answer quotes a reader, so the reader's name
  // must occur once.
  EXPECT_EQ(ui::testing::findAllByText(screen->view(), "读者").size(), 1u);
}

TEST_F(AuthorCommentsViewControllerTest, LastPageAfterPullShowsTheEndInTheFooter) {
  // Opened without a page, the screen asks for the first page itself.
  answer("get_author_comment", authorZonePage(0, 2, 0));
  // An empty list makes the screen load by itself, although the end "0" would stop a request for
  // more rows.
  auto screen = open({});
  ASSERT_TRUE(runUntil([&] { return sent("get_author_comment") == 1; }));
  waitForRequests();
  ASSERT_TRUE(runUntil([&] { return screen->commentsTableView()->numberOfRowsInSection(0) == 2; }));
  advance(3);
  screen->commentsTableView()->refreshHeader()->beginRefreshing();
  advance(1);
  ASSERT_TRUE(runUntil([&] { return sent("get_author_comment") == 2; }));
  waitForRequests();
  drain();
  // The pull brings the same two items again. Still having two rows shows that the first page
  // replaces the list instead of being added to it.
  EXPECT_EQ(screen->commentsTableView()->numberOfRowsInSection(0), 2);
  EXPECT_EQ(lastSent("get_author_comment").param("start"), "0");
  EXPECT_EQ(lastSent("get_author_comment").param("userid"), "0");
  EXPECT_FALSE(screen->commentsTableView()->refreshHeader()->isRefreshing());
  EXPECT_TRUE(toast("没有更多消息了"));
  EXPECT_FALSE(screen->commentsTableView()->refreshFooter()->isFooterHidden());
  EXPECT_EQ(screen->commentsTableView()->refreshFooter()->state(), ui::RefreshState::noMoreData);
}

// Eight rows of about 90 points: the second row, seventh from the end, is
// on screen at once; seven rows never ask by themselves.
TEST_F(AuthorCommentsViewControllerTest, SeventhRowFromTheEndAsksForTheNextPageOnce) {
  // The reply is held back so that the first request is still under way when the table reloads and
  // shows the trigger row a second time.
  _server.route("/app/")
      .query("a", "get_author_comment")
      .reply(testsupport::ScriptedReply::html(authorZonePage(8, 2, 0)))
      .hold();
  // The trigger is row count - 7, which is row 1 for eight rows. For seven it would be row 0, and
  // that one must not ask.
  auto seven = open(authorZoneItems(7), "7");
  drain();
  EXPECT_EQ(sent("get_author_comment"), 0u);
  // The server counts requests for all screens together, so the first list is taken away before
  // the second one is measured.
  _navigation->popViewController(false);
  settle();

  auto screen = open(authorZoneItems(8), "8");
  ASSERT_TRUE(runUntil([&] { return _server.heldCount() == 1; }));
  // Shows the trigger row again while the request is pending; a second request here would load the
  // same page twice.
  screen->commentsTableView()->reloadData();
  drain();
  EXPECT_EQ(sent("get_author_comment"), 1u);
  EXPECT_EQ(lastSent("get_author_comment").param("start"), "8");
  _server.release();
  // The next page is added to the list, 8 + 2 = 10 rows, and its end replaces the old cursor "8".
  ASSERT_TRUE(runUntil([&] { return screen->commentsTableView()->numberOfRowsInSection(0) == 10; }));
  EXPECT_EQ(screen->end(), "0");
}

TEST_F(AuthorCommentsViewControllerTest, AListThatEndedAtZeroIsNotAskedAgain) {
  // The scripted page would change the row count if it were ever fetched, so a request that slips
  // through is noticed in two ways.
  answer("get_author_comment", authorZonePage(0, 8, 0));
  // Eight rows: the trigger row shows at once, but the list has ended.
  auto screen = open(authorZoneItems(8), "0");
  drain();
  EXPECT_EQ(sent("get_author_comment"), 0u);
  // Asking directly goes past the trigger row, so this checks that the loading method itself stops
  // at end "0" and shows the footer's final state.
  screen->loadReplyMoreData();
  waitForRequests();
  EXPECT_EQ(sent("get_author_comment"), 0u);
  EXPECT_EQ(screen->commentsTableView()->numberOfRowsInSection(0), 8);
  EXPECT_TRUE(toast("没有更多消息了"));
  EXPECT_FALSE(screen->commentsTableView()->refreshFooter()->isFooterHidden());
  EXPECT_EQ(screen->commentsTableView()->refreshFooter()->state(), ui::RefreshState::noMoreData);
}

// Nobody is logged in, so row 0 is not the reader's own and its button reports. The report needs
// no login either.
TEST_F(AuthorCommentsViewControllerTest, OwnRowDeletesOthersReportWithoutLogin) {
  answer("report_comment", R"({"code":0})");
  auto screen = open(authorZoneItems(2));
  auto button = rowButton(screen, 0);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->currentTitle().value_or(""), "举报");
  ASSERT_TRUE(ui::testing::tap(button));
  auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert.has_value());
  EXPECT_EQ(alert->title, "举报原因选择");
  // The reason chosen travels as a number: this one is sent as type "3", together with the id of
  // row 0.
  ASSERT_TRUE(ui::testing::pressAlertButton("其他"));
  waitForRequests();
  EXPECT_EQ(lastSent("report_comment").part("type")->content, "3");
  EXPECT_EQ(lastSent("report_comment").part("commentid")->content, "100");
  EXPECT_TRUE(toast("举报成功，我们会尽快核实"));
}

TEST_F(AuthorCommentsViewControllerTest, DeleteSucceedsReloadsAndTellsTheOpener) {
  apptest::logIn("5");
  answer("del_comment", R"({"code":0})");
  // The page served after the deletion has one item, so a row count of 1 tells that the list was
  // updated.
  answer("get_author_comment", authorZonePage(1, 1, 0));
  auto screen = open(authorZoneItems(2));
  int told = 0;
  // refBlock is how the opener learns that a comment is gone; it must run once for one deletion.
  screen->refBlock = [&] { ++told; };
  auto button = rowButton(screen, 0);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->currentTitle().value_or(""), "删除");
  ASSERT_TRUE(ui::testing::tap(button));
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  waitForRequests();
  ASSERT_TRUE(runUntil([&] { return screen->commentsTableView()->numberOfRowsInSection(0) == 1; }));
  EXPECT_EQ(lastSent("del_comment").part("commentid")->content, "100");
  EXPECT_EQ(told, 1);
}

// Code 3 is a refusal although the request itself went through. The list must neither drop the row
// nor load again.
TEST_F(AuthorCommentsViewControllerTest, RefusedDeleteKeepsTheList) {
  apptest::logIn("5");
  answer("del_comment", R"({"code":3,"msg":"no"})");
  auto screen = open(authorZoneItems(2));
  ASSERT_TRUE(ui::testing::tap(rowButton(screen, 0)));
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  waitForRequests();
  EXPECT_EQ(screen->commentsTableView()->numberOfRowsInSection(0), 2);
  EXPECT_EQ(sent("get_author_comment"), 0u);
}

TEST_F(AuthorCommentsViewControllerTest, TapBehindCancelsAndRemovesItsRecogniser) {
  auto screen = open(authorZoneItems(2));
  auto window = _window;
  // The window may already have recognisers of its own, so the test compares with the count before
  // the tap and not with zero.
  const std::size_t before = window->gestureRecognizers().size();
  ASSERT_TRUE(ui::testing::tap(rowButton(screen, 0)));
  EXPECT_EQ(window->gestureRecognizers().size(), before + 1);
  ASSERT_TRUE(ui::testing::pressAlertButton("取消"));
  drain();
  // The recogniser sits on the window, which outlives the alert. If cancelling left it there, one
  // more would pile up with each opening.
  EXPECT_EQ(window->gestureRecognizers().size(), before);
  EXPECT_EQ(sent("report_comment"), 0u);
}

// Tapping the quote opens the comment that was answered, "42", not the row's own "101". The row
// holds only part of that comment, so it is fetched first and the fetched data becomes commentDic.
TEST_F(AuthorCommentsViewControllerTest, QuotedBoxOpensTheAnsweredComment) {
  answer("get_comment",
         R"({"code":0,"data":{"data":[{"id":"42","userid":"9","content":"q"}],"end":0}})");
  auto screen = open(authorZoneItems(2));
  auto cell = screen->commentsTableView()->cellForRowAtIndexPath({0, 1});
  ASSERT_NE(cell, nullptr);
  auto box = ui::testing::findByAccessibilityId(cell, "authorQuotedBox");
  ASSERT_NE(box, nullptr);
  ASSERT_TRUE(ui::testing::tap(box));
  waitForRequests();
  settle();
  EXPECT_EQ(lastSent("get_comment").param("commentid"), "42");
  auto detail = std::dynamic_pointer_cast<AuthorCommentReplyViewController>(visible());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(foundation::stringValue(detail->commentDic(), "id"), "42");
  EXPECT_EQ(detail->startID(), "42");
}

// Selecting the row instead of its quote starts at the row's own id, "101". The detail opens even
// when the answered comment cannot be fetched, and commentDic is then empty.
TEST_F(AuthorCommentsViewControllerTest, RowOfAnAnswerOpensWithTheRowAsStart) {
  answer("get_comment", R"({"code":1})");
  auto screen = open(authorZoneItems(2));
  ASSERT_TRUE(ui::testing::selectRow(screen->commentsTableView(), {0, 1}));
  waitForRequests();
  settle();
  auto detail = std::dynamic_pointer_cast<AuthorCommentReplyViewController>(visible());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->startID(), "101");
  EXPECT_TRUE(detail->commentDic().empty());

  _navigation->popViewController(false);
  settle();
  // A plain post is itself the main comment. get_comment still answers with a failure, so the
  // dictionary seen here must come from the row.
  ASSERT_TRUE(ui::testing::selectRow(screen->commentsTableView(), {0, 0}));
  settle();
  detail = std::dynamic_pointer_cast<AuthorCommentReplyViewController>(visible());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->startID(), "100");
  EXPECT_EQ(foundation::stringValue(detail->commentDic(), "id"), "100");
}

}  // namespace
