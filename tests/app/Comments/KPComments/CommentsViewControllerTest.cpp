/*
 * Drives the book comment screen against a scripted server and checks the requests it sends, the
 * records it holds and what it shows. Each test scripts its replies first, logs in if the case
 * needs a user, then opens the screen, because opening it already sends the first requests. The
 * JSON builders at the top feed both the all list and the hot list, which page separately but
 * share the flag that starts automatic paging. Later taps, scrolls and direct calls are followed
 * by a wait, so that the checks read the state after the reply.
 */
#include "app/Comments/KPComments/CommentsViewController.h"

#include <filesystem>

#include "app/Comments/CommentSharePlugInTabBarView.h"
#include "app/Comments/KPComments/CommentReplyViewController.h"
#include "app/Comments/KPComments/NormalCommentBar.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/General/Views/ReplyStates.h"
#include "app/My/KPLoginViewController.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Comments/KPComments/KPCommentsTestSupport.h"

namespace {

using foundation::Value;

// Builds one comment record as the server would send it, with numbers as strings and the text
// percent-encoded around the id. The id also goes into the user name, so commentJson(1, "77") can
// be found on screen as 读者1. The praise count starts at 3 and unpraised unless a test says
// otherwise, which is why the tests look for a button titled "3".
std::string commentJson(int id, const std::string& userid, const std::string& support = "3",
                        const std::string& isPraise = "0") {
  const std::string n = std::to_string(id);
  return R"({"id":")" + n + R"(","userid":")" + userid + R"(","username":"读者)" + n +
         R"(","content":"%E7%AC%AC)" + n + R"(%E6%9D%A1%E8%AF%84%E8%AE%BA[哈哈]","creat_at":"1500000000",)" +
         R"("support":")" + support + R"(","is_praise":")" + isPraise +
         R"(","reply_count":"2","user_type":"0","top_index":"0","user_lv_title":{"exp_lv_id":"3"},)" +
         R"("user_title":{"cur_title":"元老"}})";
}

// Wraps count records, numbered from first, in a page whose end is the cursor for the next
// request. For example, pageJson(1, 3, "3") holds comments 1 to 3, and the page after it is asked
// for with start=3. An end of "0" means that nothing follows.
std::string pageJson(int first, int count, const std::string& end, const std::string& userid = "77") {
  return kpcommentstest::commentPageJson(first, count, end, [&](int id) { return commentJson(id, userid); });
}

// Returns the first button below root with this exact title, or null if there is none. The praise
// button is found by its count, so a lookup after a praise must ask for the new number. Rows with
// equal counts match alike, and tests with several rows therefore search inside one cell.
std::shared_ptr<ui::Button> buttonTitled(const std::shared_ptr<ui::View>& root, const std::string& title) {
  for (const auto& button : ui::testing::findAll<ui::Button>(root)) {
    if (button->currentTitle() == title) return button;
  }
  return nullptr;
}

class CommentsViewControllerTest : public kpcommentstest::CommentScreensFixture {
 protected:
  // Sets the book and the optional first page before the push, since the screen decides on being
  // shown whether it must fetch the all list itself. A null firstPage leaves the array unset and
  // makes it ask. The wait means that a test starts with the opening requests already answered, so
  // replies for them must be scripted before this call.
  std::shared_ptr<CommentsViewController> open(std::shared_ptr<Value> firstPage = nullptr,
                                               const std::string& firstEnd = "") {
    auto screen = CommentsViewController::create();
    screen->setBookId("501");
    if (firstPage) screen->setCommentsArr(firstPage);
    screen->setFirstEnd(firstEnd);
    screen->setNovelInfoPlistDic(Value{{"title", "海上漫画"}});
    push(screen);
    waitForRequests();
    return screen;
  }
};

// Without a handed-over page the screen asks for three things: the all list from 0, the number of
// hot comments, and the hot list. The two lists get different sizes, 3 and 2, so that a mix-up
// between them would show in the array checks.
TEST_F(CommentsViewControllerTest, OpenedWithoutAPageAsksForBothLists) {
  answer("get_comment_list270", pageJson(1, 3, "3"));
  answerHot("12", pageJson(50, 2, "2"));
  auto screen = open();

  const auto all = last("get_comment_list270");
  EXPECT_EQ(all.param("bid"), "501");
  EXPECT_EQ(all.param("start"), "0");
  EXPECT_EQ(all.param("type"), "0");
  EXPECT_EQ(all.param("commentid"), "0");
  EXPECT_EQ(all.param("chapterid"), "0");
  // The hot number request names the book "bookid", while the all list request uses "bid".
  EXPECT_EQ(last("get_hot_comment_num").param("bookid"), "501");
  EXPECT_EQ(last("get_hot_comment").param("start"), "0");

  EXPECT_TRUE(shows("评论列表"));
  EXPECT_TRUE(shows("读者1"));
  // The title comes from cur_title in the record; the label puts a space on either side of it.
  EXPECT_TRUE(shows(" 元老 "));
  EXPECT_EQ(screen->storeCommentArray().size(), 3u);
  EXPECT_EQ(screen->hotCommentArray().size(), 2u);
  EXPECT_EQ(screen->end(), "3");
  EXPECT_EQ(screen->toolBar()->hotCommentNumLabel()->text(), "12");
  EXPECT_FALSE(screen->toolBar()->hotCommentNumLabel()->isHidden());
  // The row: text height plus 90.
  auto table = screen->commentsTableView();
  EXPECT_GT(table->rectForRowAtIndexPath({0, 0}).height(), 90);
}

// A page passed in by the caller takes the place of the first request for the all list, while the
// hot list is still fetched. The handed-over end "3" then serves as the start of the next page.
TEST_F(CommentsViewControllerTest, AHandedOverPageIsShownWithoutARequestAndPagesOnFromItsEnd) {
  answer("get_comment_list270", pageJson(10, 2, "12"));
  answerHot("0", pageJson(0, 0, "0"));
  auto first = std::make_shared<Value>(Value::array());
  // The records go in as parsed JSON values, not as models, because that is the form in which the
  // caller hands them over.
  for (int i = 1; i <= 3; ++i) first->push_back(Value::parse(commentJson(i, "77")));
  auto screen = open(first, "3");

  EXPECT_EQ(count("get_comment_list270"), 0u);
  EXPECT_EQ(count("get_hot_comment"), 1u);
  EXPECT_TRUE(shows("读者3"));
  EXPECT_TRUE(screen->toolBar()->hotCommentNumLabel()->isHidden());

  screen->loadReplyMoreData();
  waitForRequests();
  EXPECT_EQ(last("get_comment_list270").param("start"), "3");
  // The next page is appended: 3 rows handed over plus comments 10 and 11 make 5. The cursor moves
  // on to that page's own end, "12".
  EXPECT_EQ(screen->storeCommentArray().size(), 5u);
  EXPECT_EQ(screen->end(), "12");
}

TEST_F(CommentsViewControllerTest, ABookWithoutCommentsShowsBothEmptyPictures) {
  answer("get_comment_list270", pageJson(0, 0, "0"));
  answerHot("0", pageJson(0, 0, "0"));
  auto screen = open();
  EXPECT_TRUE(shows("这里空空的~快去组成评论吧"));
  // The hot list's empty text is the beginning of the all list's one. This check holds because
  // shows() does not accept a mere part of a longer text, so it proves that the hot picture is not
  // visible yet.
  EXPECT_FALSE(shows("这里空空的"));
  ASSERT_TRUE(ui::testing::tap(screen->toolBar()->hotCommentBtn()));
  // Gives the sideways move to the hot page time to finish before the check for visible text.
  advance(0.3);
  EXPECT_TRUE(shows("这里空空的"));
}

// The hot page lies beside the all list, out of sight at opening: a failed
// hot list says so there, never as the empty picture, and its tap asks again.
TEST_F(CommentsViewControllerTest, AFailedHotListSaysSoInTheHotPageAndAsksAgain) {
  answer("get_comment_list270", pageJson(1, 3, "3"));
  // The number and the list are separate requests. Here the number says 2 while the list fails, so
  // the screen cannot take the list to be empty.
  answer("get_hot_comment_num", R"({"code":0,"data":{"hot_num":"2"}})");
  answer("get_hot_comment", R"({"code":5,"msg":"热门维护中"})");
  auto screen = open();
  ASSERT_TRUE(ui::testing::tap(screen->toolBar()->hotCommentBtn()));
  advance(0.3);
  EXPECT_FALSE(shows("这里空空的"));
  auto retry = find("sectionRetry.hotComments");
  ASSERT_TRUE(retry);
  EXPECT_TRUE(ui::testing::isVisible(*retry));
  // The server's own message is looked for as part of a longer text, since the retry view may put
  // other words around it.
  EXPECT_TRUE(ui::testing::showsText(_window, "热门维护中", ui::testing::TextMatch::contains));
  EXPECT_TRUE(screen->hotCommentArray().empty());

  answer("get_hot_comment", pageJson(50, 2, "0"));
  // The count is taken before the tap, so the later comparison shows that the tap itself caused a
  // new request.
  const std::size_t asked = count("get_hot_comment");
  ASSERT_TRUE(ui::testing::tap(retry));
  waitForRequests();
  ASSERT_TRUE(runUntil([&] { return screen->hotCommentArray().size() == 2; }));
  drain();
  EXPECT_GT(count("get_hot_comment"), asked);
  EXPECT_FALSE(find("sectionRetry.hotComments"));
}

// Paging starts when row count minus 7 comes into view. With 10 rows that is index 3, which is
// visible on opening, so the second request has already gone out when open() returns. The empty
// second page with end "0" then closes the list.
TEST_F(CommentsViewControllerTest, TheSeventhRowFromTheEndLoadsTheNextPageOnce) {
  answerInTurn("get_comment_list270", {pageJson(1, 10, "10"), pageJson(0, 0, "0")});
  answerHot("0", pageJson(0, 0, "0"));
  auto screen = open();
  // Row 3 of 10 shows at once, so the next page is asked for right away.
  EXPECT_EQ(count("get_comment_list270"), 2u);
  EXPECT_EQ(last("get_comment_list270").param("start"), "10");
  EXPECT_TRUE(toast("没有更多消息了"));
  auto table = screen->commentsTableView();
  // The end stays in view and says so.
  EXPECT_FALSE(table->refreshFooter()->isFooterHidden());
  EXPECT_EQ(table->refreshFooter()->state(), ui::RefreshState::noMoreData);

  // Scrolling to the very bottom passes the trigger row again. The count must stay at 2, because a
  // list that has ended sends nothing more.
  ui::testing::scrollTo(table, {0, table->contentSize().height - table->frame().height()});
  waitForRequests();
  EXPECT_EQ(count("get_comment_list270"), 2u);
}

// Pins down the exact row that starts paging. With 30 rows the trigger is index 30 - 7 = 23, far
// enough down that opening the screen sends one request only.
TEST_F(CommentsViewControllerTest, TheNextPageIsAskedWhenTheSeventhRowFromTheEndShows) {
  answerInTurn("get_comment_list270", {pageJson(1, 30, "30"), pageJson(31, 2, "0")});
  answerHot("0", pageJson(0, 0, "0"));
  auto screen = open();
  ASSERT_EQ(screen->storeCommentArray().size(), 30u);
  EXPECT_EQ(count("get_comment_list270"), 1u);
  auto table = screen->commentsTableView();
  const double height = table->bounds().height();
  // Row 22, the eighth from the end, fully shown with row 23 still below.
  const double eighthShown = table->rectForRowAtIndexPath({0, 22}).maxY() - height - 1;
  // A positive offset proves that the rows are taller than the screen up to this point. Otherwise
  // row 23 might show without any scrolling and the next check would mean nothing.
  ASSERT_GT(eighthShown, 0);
  ui::testing::scrollTo(table, {0, eighthShown});
  waitForRequests();
  EXPECT_EQ(count("get_comment_list270"), 1u);
  // One point of row 23, the seventh from the end, comes into view.
  ui::testing::scrollTo(table, {0, table->rectForRowAtIndexPath({0, 23}).minY() - height + 1});
  waitForRequests();
  EXPECT_EQ(count("get_comment_list270"), 2u);
  // The cursor is the "end" of the first page, which here equals its number of rows.
  EXPECT_EQ(last("get_comment_list270").param("start"), "30");
}

TEST_F(CommentsViewControllerTest, TheHotListsAutomaticNextPageEndsSilentlyOnlyOnAnEmptyList) {
  // An empty list ends quietly, the footer saying so; a page whose "data"
  // is no list at all is a failure: the rows stay and the list's end offers
  // the retry.
  const struct {
    // The name goes into the trace, so a failure tells which of the two replies caused it.
    const char* name;
    std::string lastPage;
    // Null means that no toast is expected, since the automatic next page of the hot list ends
    // without one.
    const char* toastShown;
    // Tells the two endings apart: a failure leaves the footer idle with its retry shown, while a
    // true end sets it to noMoreData.
    bool failure;
  } cases[] = {{"empty list", pageJson(0, 0, "0"), nullptr, false},
               {"no list", R"({"code":0,"data":{"end":"0","data":"none"}})", ReplyStates::kFailedText, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The server's record of requests is emptied for each case, so the counts below start from
    // zero although the fixture is shared by the loop.
    _server.clearRequests();
    // One row is too few to start paging in the all list, which keeps the shared trigger flag free
    // for the hot list.
    answer("get_comment_list270", pageJson(1, 1, "1"));
    answerInTurn("get_hot_comment", {pageJson(50, 10, "10"), c.lastPage});
    answer("get_hot_comment_num", R"({"code":0,"data":{"hot_num":"10"}})");
    auto screen = open();
    // The hot list's end comes into view once the user turns to it.
    EXPECT_EQ(count("get_hot_comment"), 1u);
    ASSERT_TRUE(ui::testing::tap(screen->toolBar()->hotCommentBtn()));
    waitForRequests();
    EXPECT_EQ(count("get_hot_comment"), 2u);
    EXPECT_EQ(last("get_hot_comment").param("start"), "10");
    EXPECT_FALSE(toast("没有更多消息了"));
    if (c.toastShown) {
      EXPECT_TRUE(toast(c.toastShown));
    }
    auto footer = screen->commentsHotTableView()->refreshFooter();
    EXPECT_FALSE(footer->isFooterHidden());
    EXPECT_EQ(footer->state(), c.failure ? ui::RefreshState::idle : ui::RefreshState::noMoreData);
    EXPECT_EQ(RefreshFooterRetry::isShowingFailure(*footer), c.failure);
    // Neither ending may touch the rows already loaded, so the first 10 stay in both cases.
    EXPECT_EQ(screen->hotCommentArray().size(), 10u);
    // Lets the toast of this case run out before the next one checks for toasts.
    advance(3);
  }
}

TEST_F(CommentsViewControllerTest, AListThatEndedAtZeroIsNotAskedAgain) {
  // A full first page whose "end" is 0 (text or number) is the whole list:
  // the paging trigger fires at once, and asking from 0 would repeat it.
  // The two lists share one trigger flag, so each is tried on its own.
  struct Case {
    bool hotList;
    bool endAsNumber;
  };
  for (const Case c : {Case{false, false}, Case{false, true}, Case{true, false}, Case{true, true}}) {
    SCOPED_TRACE(std::string(c.hotList ? "hot" : "all") + (c.endAsNumber ? " number" : " text"));
    // Makes a full page of 10 rows that is also the last one. For the number case it swaps the
    // nine characters "end":"0" for the same key with a bare 0. The text must occur exactly like
    // that in the page, because replace() throws when find() comes back with npos.
    auto lastPage = [&](int first) {
      std::string json = pageJson(first, 10, "0");
      if (c.endAsNumber) json.replace(json.find(R"("end":"0")"), 9, R"("end":0)");
      return json;
    };
    _server.clearRequests();
    // The list under test gets the ten rows; the other one gets a single row or none, so that it
    // does not take the shared trigger flag.
    answer("get_comment_list270", c.hotList ? pageJson(1, 1, "1") : lastPage(1));
    answer("get_hot_comment_num", R"({"code":0,"data":{"hot_num":"10"}})");
    answer("get_hot_comment", c.hotList ? lastPage(50) : pageJson(0, 0, "0"));
    auto screen = open();
    const std::string action = c.hotList ? "get_hot_comment" : "get_comment_list270";
    auto table = c.hotList ? screen->commentsHotTableView() : screen->commentsTableView();
    // Reads the array anew at each call, so the same lambda serves before and after the extra
    // paging call.
    const auto rows = [&] { return (c.hotList ? screen->hotCommentArray() : screen->storeCommentArray()).size(); };
    EXPECT_EQ(count(action), 1u);
    EXPECT_EQ(rows(), 10u);
    EXPECT_FALSE(table->refreshFooter()->isFooterHidden());
    EXPECT_EQ(table->refreshFooter()->state(), ui::RefreshState::noMoreData);

    // A pull on the footer ends the list the same way.
    advance(3);
    // These calls stand for the user's pull. For the hot list, true asks for the closing message,
    // which its automatic paging leaves out. The row count checked afterwards would be 20 if the
    // first page were fetched and added again.
    if (c.hotList) {
      screen->loadHotReplyMoreDataIsShowMessage(true);
    } else {
      screen->loadReplyMoreData();
    }
    waitForRequests();
    EXPECT_EQ(count(action), 1u);
    EXPECT_EQ(rows(), 10u);
    EXPECT_TRUE(toast("没有更多消息了"));
  }
}

TEST_F(CommentsViewControllerTest, ASecondPraiseTapWaitsForTheFirstReply) {
  answer("get_comment_list270", pageJson(1, 1, "1"));
  answerHot("0", pageJson(0, 0, "0"));
  // The reply is held back until release(), which keeps the praise in flight for as long as the
  // test needs.
  _server.route("/app/").query("a", "give_comment_praise").reply(testsupport::ScriptedReply::html(R"({"code":0})")).hold();
  apptest::logIn("9");
  auto screen = open();

  auto button = buttonTitled(screen->commentsTableView(), "3");
  ASSERT_TRUE(button);
  ASSERT_TRUE(ui::testing::tap(button));
  // Waits until the request has reached the server. Tapping earlier could test a moment at which
  // nothing has been sent yet.
  ASSERT_TRUE(runUntil([&] { return _server.heldCount() == 1; }));
  ASSERT_EQ(MHXfrNetworkHandler::sharedInstance()->networkItems().size(), 1u);
  // The title still reads "3" at this point, because the count changes only with the reply, so the
  // same button can be tapped again.
  ASSERT_TRUE(ui::testing::tap(button));
  // The second tap sends nothing.
  EXPECT_EQ(MHXfrNetworkHandler::sharedInstance()->networkItems().size(), 1u);

  _server.release();
  waitForRequests();
  // One accepted praise makes 3 into 4. A second request slipping through would have changed the
  // count again.
  EXPECT_EQ(screen->storeCommentArray()[0]->support, "4");
  auto shown = buttonTitled(screen->commentsTableView(), "4");
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->isSelected());
  // Answered, the comment takes taps again.
  ASSERT_TRUE(ui::testing::tap(shown));
  ASSERT_TRUE(runUntil([&] { return _server.heldCount() == 1; }));
  EXPECT_EQ(count("give_comment_praise"), 2u);
  _server.release();
  waitForRequests();
  // The second accepted tap withdraws the praise, so the count goes back from 4 to 3.
  EXPECT_EQ(screen->storeCommentArray()[0]->support, "3");
}

// Covers a praise reply that arrives after the table has changed beneath it: first with the same
// record in a rebuilt row, then with new records from a refresh. The reply must follow the comment
// record, not the cell or the row index.
TEST_F(CommentsViewControllerTest, ALatePraiseReplyChangesOnlyTheRowStillShowingItsComment) {
  answer("get_comment_list270", pageJson(1, 3, "3"));
  answerHot("0", pageJson(0, 0, "0"));
  _server.route("/app/").query("a", "give_comment_praise").reply(testsupport::ScriptedReply::html(R"({"code":0})")).hold();
  apptest::logIn("9");
  auto screen = open();
  auto table = screen->commentsTableView();

  // Looks the cell up again at every call, because a reload may put a different cell in row 0. It
  // accepts either count, 3 before or 4 after the praise, and returns null when the row is not on
  // screen.
  auto firstRowPraise = [&]() -> std::shared_ptr<ui::Button> {
    auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0));
    if (!cell) return nullptr;
    return buttonTitled(cell, "3") ? buttonTitled(cell, "3") : buttonTitled(cell, "4");
  };
  ASSERT_TRUE(firstRowPraise());
  ASSERT_TRUE(ui::testing::tap(firstRowPraise()));
  ASSERT_TRUE(runUntil([&] { return _server.heldCount() == 1; }));
  // While the praise is on its way the list reloads: the first row is rebuilt.
  table->reloadData();
  // Forces the rows to be rebuilt now, so the reply surely meets the new cell and not the old one.
  table->layoutIfNeeded();

  _server.release();
  waitForRequests();
  auto shown = firstRowPraise();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->currentTitle(), "4");
  EXPECT_TRUE(shown->isSelected());
  // The other rows keep their own counts.
  for (long row : {1L, 2L}) {
    auto cell = table->cellForRowAtIndexPath(ui::IndexPath::forRow(row, 0));
    ASSERT_TRUE(cell);
    auto other = buttonTitled(cell, "3");
    ASSERT_TRUE(other) << row;
    EXPECT_FALSE(other->isSelected());
  }

  // After a refresh the list holds new records: a late reply for the old
  // one changes no row.
  ASSERT_TRUE(ui::testing::tap(firstRowPraise()));
  ASSERT_TRUE(runUntil([&] { return _server.heldCount() == 1; }));
  // The row is praised at 4, so the held request is a withdrawal. The refresh brings a fresh,
  // unpraised record for the same id with a count of 3.
  screen->loadReplyLatestData();
  // The praise is still held here, so the test waits for the refresh's own effects: a second list
  // request, three records, and row 0 back at "3".
  ASSERT_TRUE(runUntil(
      [&] {
        auto shown = firstRowPraise();
        return count("get_comment_list270") == 2 && screen->storeCommentArray().size() == 3 && shown &&
               shown->currentTitle() == "3";
      },
      10));
  _server.release();
  waitForRequests();
  // Both the new record and its button must stay at 3 and unselected. Applying the late withdrawal
  // to them would have changed the count a second time.
  EXPECT_EQ(screen->storeCommentArray()[0]->support, "3");
  auto fresh = firstRowPraise();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(fresh->currentTitle(), "3");
  EXPECT_FALSE(fresh->isSelected());
}

// The count and the selected state move after a reply with code 0. With any other code, here 1,
// they stay as they were, so the row never shows a praise the server refused.
TEST_F(CommentsViewControllerTest, PraiseTogglesOnlyAfterTheServerAgrees) {
  answer("get_comment_list270", pageJson(1, 1, "1"));
  answerHot("0", pageJson(0, 0, "0"));
  answer("give_comment_praise", R"({"code":0})");
  apptest::logIn("9");
  auto screen = open();

  auto praiseButton = [&] {
    return buttonTitled(screen->commentsTableView(), "3");
  };
  ASSERT_TRUE(praiseButton());
  ASSERT_TRUE(ui::testing::tap(praiseButton()));
  waitForRequests();
  // The type sent is the wanted new state: "1" to praise, and "0" further down to withdraw.
  EXPECT_EQ(last("give_comment_praise").part("type")->content, "1");
  EXPECT_EQ(last("give_comment_praise").part("commentid")->content, "1");
  EXPECT_EQ(screen->storeCommentArray()[0]->support, "4");
  EXPECT_EQ(screen->storeCommentArray()[0]->is_praise, "1");
  auto shown = buttonTitled(screen->commentsTableView(), "4");
  ASSERT_TRUE(shown);
  EXPECT_TRUE(shown->isSelected());

  answer("give_comment_praise", R"({"code":1})");
  ASSERT_TRUE(ui::testing::tap(shown));
  waitForRequests();
  EXPECT_EQ(last("give_comment_praise").part("type")->content, "0");
  EXPECT_TRUE(shown->isSelected());
  EXPECT_EQ(screen->storeCommentArray()[0]->support, "4");
}

// A record can say it is praised while its count is 0. Taking one away would give -1, so the
// screen clears the praise on its own side, leaves the count at 0 and sends no request.
TEST_F(CommentsViewControllerTest, WithdrawingAPraiseCountedAtZeroSendsNothing) {
  answer("get_comment_list270", kpcommentstest::commentPageJson(1, 1, "1", [](int id) {
    return commentJson(id, "77", "0", "1");
  }));
  answerHot("0", pageJson(0, 0, "0"));
  answer("give_comment_praise", R"({"code":0})");
  apptest::logIn("9");
  auto screen = open();
  auto button = buttonTitled(screen->commentsTableView(), "0");
  ASSERT_TRUE(button);
  ASSERT_TRUE(button->isSelected());
  ASSERT_TRUE(ui::testing::tap(button));
  waitForRequests();
  EXPECT_EQ(count("give_comment_praise"), 0u);
  EXPECT_FALSE(button->isSelected());
  EXPECT_EQ(button->currentTitle(), "0");
  EXPECT_EQ(screen->storeCommentArray()[0]->is_praise, "0");
  EXPECT_EQ(screen->storeCommentArray()[0]->support, "0");
  // Praised again, the count goes from 0 to 1 through the server.
  ASSERT_TRUE(ui::testing::tap(button));
  waitForRequests();
  EXPECT_EQ(count("give_comment_praise"), 1u);
  EXPECT_EQ(screen->storeCommentArray()[0]->support, "1");
}

// No logIn() comes before open(), so the tap on report must lead to the login screen and must not
// bring up the choice of reasons first.
TEST_F(CommentsViewControllerTest, LoggedOutActionsOpenTheLoginScreen) {
  answer("get_comment_list270", pageJson(1, 1, "1"));
  answerHot("0", pageJson(0, 0, "0"));
  auto screen = open();
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(screen->commentsTableView(), "举报")));
  settle();
  EXPECT_FALSE(ui::testing::isAlertVisible());
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(visible()));
}

TEST_F(CommentsViewControllerTest, DeletingOwnCommentReloadsTheAllList) {
  // The comments belong to user 9, the one who is logged in. That is what makes the rows offer 删除
  // in place of 举报.
  answer("get_comment_list270", pageJson(1, 2, "2", "9"));
  answerHot("0", pageJson(0, 0, "0"));
  answer("del_comment", R"({"code":0,"data":{"reply":0}})");
  apptest::logIn("9");
  auto screen = open();
  int refreshed = 0;
  screen->setRefBlock([&] { ++refreshed; });

  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(screen->commentsTableView(), "删除")));
  ASSERT_TRUE(ui::testing::isAlertVisible());
  EXPECT_EQ(ui::testing::visibleAlert()->title, "提示");
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  waitForRequests();
  EXPECT_EQ(last("del_comment").method, "POST");
  EXPECT_EQ(count("del_comment"), 1u);
  // One request from opening and one from the reload after the deletion.
  EXPECT_EQ(count("get_comment_list270"), 2u);
  EXPECT_EQ(refreshed, 1);
  EXPECT_TRUE(toast("删除评论成功"));
}

TEST_F(CommentsViewControllerTest, ReportSendsTheChosenReasonAndATapBehindCancels) {
  answer("get_comment_list270", pageJson(1, 1, "1"));
  answerHot("0", pageJson(0, 0, "0"));
  answer("report_comment", R"({"code":0})");
  apptest::logIn("9");
  auto screen = open();
  auto window = ui::Application::shared()->keyWindow();
  // While the reasons are shown, the window carries one extra recognizer for taps behind the
  // alert. Both ways of closing it must take that recognizer off again, or they would pile up with
  // each report.
  const auto recognizersBefore = window->gestureRecognizers().size();

  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(screen->commentsTableView(), "举报")));
  ASSERT_TRUE(ui::testing::isAlertVisible());
  EXPECT_EQ(window->gestureRecognizers().size(), recognizersBefore + 1);
  // The point lies near the window's corner, outside the alert, so it counts as a tap behind it.
  ASSERT_TRUE(ui::testing::tapAt(window, {5, 5}));
  advance(0.5);
  EXPECT_FALSE(ui::testing::isAlertVisible());
  EXPECT_EQ(window->gestureRecognizers().size(), recognizersBefore);
  EXPECT_EQ(count("report_comment"), 0u);

  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(screen->commentsTableView(), "举报")));
  ASSERT_TRUE(ui::testing::pressAlertButton("灌水"));
  waitForRequests();
  EXPECT_EQ(window->gestureRecognizers().size(), recognizersBefore);
  // A missing part gives an empty string here, so the check fails cleanly and does not dereference
  // null.
  EXPECT_EQ(last("report_comment").part("type") ? last("report_comment").part("type")->content : "", "1");
  EXPECT_EQ(last("report_comment").part("commentid")->content, "1");
  EXPECT_TRUE(toast("举报成功，我们会尽快核实"));
}

TEST_F(CommentsViewControllerTest, PostingSendsTheTextAndHandsTheCommentBack) {
  answer("get_comment_list270", pageJson(1, 1, "1"));
  answerHot("0", pageJson(0, 0, "0"));
  // The reply holds no "content". The text checked in the handed-back comment must therefore come
  // from what was posted, joined with the id the server gave.
  answer("write_comment", R"({"code":0,"data":{"id":"900","bid":"501","username":"我","time":"1500000000"}})");
  apptest::logIn("9");
  auto screen = open();
  Value handedBack;
  screen->setCommentsVCBackToDetailBlock([&](const Value& posted) { handedBack = posted; });

  screen->postCommentText("好看[哈哈]");
  waitForRequests();
  const auto post = last("write_comment");
  ASSERT_FALSE(post.empty());
  EXPECT_EQ(post.part("content")->content, "好看[哈哈]");
  EXPECT_EQ(post.part("bid")->content, "501");
  EXPECT_EQ(post.part("chapterid")->content, "0");
  EXPECT_EQ(foundation::stringValue(handedBack, "id"), "900");
  EXPECT_EQ(foundation::stringValue(handedBack, "content"), "好看[哈哈]");
  // A successful post reloads the all list: one request from opening, one after posting.
  EXPECT_EQ(count("get_comment_list270"), 2u);

  screen->postCommentText("  ");
  EXPECT_TRUE(toast("评论内容不能为空"));
}

TEST_F(CommentsViewControllerTest, TheHotTabHidesTheInputBarAndATapOpensTheDetail) {
  answer("get_comment_list270", pageJson(1, 2, "2"));
  answerHot("3", pageJson(50, 1, "1"));
  auto screen = open();
  auto bar = screen->plugInTabBar();
  ASSERT_TRUE(bar);
  ASSERT_TRUE(ui::testing::tap(screen->toolBar()->hotCommentBtn()));
  advance(0.3);
  // On the hot page the input bar rests with its top at the window's lower edge, just out of view,
  // while the scroll view stands one window width to the right.
  EXPECT_DOUBLE_EQ(bar->frame().minY(), _window->frame().height());
  EXPECT_DOUBLE_EQ(screen->bigScrollView()->contentOffset().x, _window->frame().width());

  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(screen->commentsHotTableView(), "读者50")));
  settle();
  auto detail = std::dynamic_pointer_cast<CommentReplyViewController>(visible());
  ASSERT_TRUE(detail);
  // The detail gets the very same model object, not a copy with equal fields.
  EXPECT_EQ(detail->mainCommentModel(), screen->hotCommentArray()[0]);
  EXPECT_EQ(detail->bookID(), "501");
  EXPECT_TRUE(bar->isHidden());
  // Calls the block as the detail screen would after a praise, with the new state first and the
  // count second. The hot list's record must take over the count of 8.
  detail->is_praiseBlock()("1", "8");
  EXPECT_EQ(screen->hotCommentArray()[0]->support, "8");
}

TEST_F(CommentsViewControllerTest, RendersTheListToAPicture) {
  answer("get_comment_list270", pageJson(1, 4, "4"));
  answerHot("15000", pageJson(50, 1, "1"));
  // The returned pointer is not needed, since the pushed screen stays on the navigation stack
  // while it is drawn.
  open();
  const auto picture = _sandbox.home() / "comment-list.png";
  ASSERT_TRUE(ui::testing::renderToPNG(_window, picture));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ui::testing::keepScreenshot(picture, "comment-list.png");
}

}  // namespace
