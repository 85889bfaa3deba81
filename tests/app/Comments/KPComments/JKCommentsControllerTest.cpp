/*
 * Drives the older comment list in its two modes, all comments and author zone, against a scripted
 * server. A test hands the screen a ready first page together with its end cursor, so requests
 * begin only with paging, refreshing, posting, deleting, reporting or opening an author's answer.
 * The fixture records what the screen reports back to its caller: how often it asked for a refresh
 * and which comment was posted. Reply scripts, login and network state have to be in place before
 * the action that depends on them.
 */
#include "app/Comments/KPComments/JKCommentsController.h"

#include <filesystem>
#include <limits>

#include "app/Comments/KPComments/AuthorCommentReplyViewController.h"
#include "app/Comments/KPComments/CommentReplyViewController.h"
#include "app/Comments/KPComments/CommentsBodyView.h"
#include "app/Comments/KPComments/CommentsCell.h"
#include "app/Comments/KPComments/CommentsHeaderView.h"
#include "app/My/KPLoginViewController.h"
#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "app/Shared/CommentKit/CustemFaceLabel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "platform/foundation/Text.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/Screen.h"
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

// Builds one record in the form this list uses, a plain value with string fields. The id also
// serves as floor number and as part of the user name, so comment 1 shows as 老读者1 and 1#. The
// default content mixes percent escapes, a "+" and a face code, so height checks cover all three.
Value olderComment(int id, const std::string& userid, const std::string& content = "%E5%A5%BD%E7%9C%8B+%E5%93%88[哈哈]") {
  const std::string n = std::to_string(id);
  return Value{{"id", n},
               {"userid", userid},
               {"username", "老读者" + n},
               {"head", ""},
               {"user_type", "0"},
               {"creat_at", "1500000000"},
               {"floor_id", n},
               {"content", content},
               {"reply_count", "4"}};
}

// Returns count records with ids running up from first. Zero gives an empty array, which stands
// for a next page without rows.
Value olderPage(int first, int count, const std::string& userid = "77") {
  Value list = Value::array();
  for (int i = 0; i < count; ++i) list.push_back(olderComment(first + i, userid));
  return list;
}

// Puts a page in the server's envelope: code 0, and under data the end cursor beside the rows. The
// cursor is text here; the test for a numeric end builds its own envelope.
std::string olderPageJson(int first, int count, const std::string& end) {
  return Value{{"code", 0}, {"data", Value{{"end", end}, {"data", olderPage(first, count)}}}}.dump();
}

// Computes the height a comment text should take, using the label's own measuring with the font
// size of 14 and no limit on height. Content that cannot be decoded is measured as it stands.
// Expected row heights are this value plus fixed margins, so they hold at any screen width.
double faceTextHeight(const std::string& content, double width) {
  const std::string text = foundation::text::percentDecode(content).value_or(content);
  return CustemFaceLabel::GetLabelSize(text, {width, std::numeric_limits<float>::max()},
                                       graphics::Font::systemFont(14))
      .height;
}

class JKCommentsControllerTest : public kpcommentstest::CommentScreensFixture {
 protected:
  // Everything is set before the push, since the screen builds itself from the type and the
  // handed-over page. Unlike the waiting kind of helper, it returns at once: with a page in hand,
  // opening sends no request. Both callbacks write into the fixture, and the counter runs on if a
  // test opens several screens.
  std::shared_ptr<JKCommentsController> open(int type, const Value& firstPage, const std::string& firstEnd) {
    auto screen = JKCommentsController::create();
    screen->setType(type);
    screen->setBookId("501");
    screen->setCommentsArr(firstPage);
    screen->setFirstEnd(firstEnd);
    screen->setRefBlock([this] { ++_refreshed; });
    screen->setCommentsVCBackToDetailBlock([this](const Value& posted) { _posted = posted; });
    push(screen);
    return screen;
  }
  // Scrolls the row into view and returns its cell. The result is null if the cell is of another
  // class, and a cell from an earlier call may no longer show the same row after scrolling.
  std::shared_ptr<CommentsCell> row(const std::shared_ptr<JKCommentsController>& screen, long index) {
    return std::dynamic_pointer_cast<CommentsCell>(
        ui::testing::showRow(screen->commentsTableView(), ui::IndexPath::forRow(index, 0)));
  }
  // The width that row heights are derived from, so that the expected values follow the simulated
  // screen.
  double W() const { return ui::Screen::mainScreen().bounds().width(); }

  int _refreshed = 0;
  Value _posted;
};

// Rows 0 and 1 belong to user 77 and row 2 to user 9, who is logged in. This gives both kinds of
// button in one list: report on the comments of others, delete on one's own.
TEST_F(JKCommentsControllerTest, AllCommentsShowTheHandedOverPageWithOwnAndOthersButtons) {
  apptest::logIn("9");
  Value page = olderPage(1, 2);
  page.push_back(olderComment(3, "9"));
  auto screen = open(CommentsCell::kAllCommentsType, page, "3");

  EXPECT_TRUE(_server.requests().empty());
  EXPECT_TRUE(shows("全部评论"));
  EXPECT_TRUE(shows("老读者1"));
  EXPECT_EQ(screen->end(), "3");
  auto bar = screen->plugInTabBar();
  ASSERT_TRUE(bar);
  // The input bar takes the lowest 40 points. The table gets what remains after that and the 64
  // points at the top, so the last row is not covered by the bar.
  EXPECT_EQ(bar->frame(), (ui::Rect{0, _window->frame().height() - 40, W(), 40}));
  EXPECT_EQ(screen->commentsTableView()->frame().height(), _window->frame().height() - 64 - 40);

  // Heights: the text at W - 95, decoded with "+" kept, plus 95.
  const double expected = faceTextHeight(foundation::stringValue(page[0], "content"), W() - 95) + 60 + 35;
  EXPECT_DOUBLE_EQ(screen->commentsTableView()->rectForRowAtIndexPath({0, 0}).height(), expected);

  auto other = row(screen, 0);
  ASSERT_TRUE(other);
  // The dictionary tells the screen what the row's button should do. A report needs the comment id
  // alone; a deletion, checked further down, also carries the userid.
  EXPECT_EQ(other->contentDic(), (Value{{"commentid", "1"}, {"type", "jubao"}}));
  EXPECT_TRUE(other->headerView()->replay()->isHidden());
  EXPECT_FALSE(other->bodyView()->isHidden());
  EXPECT_EQ(other->headerView()->floors()->text(), "1#");
  // Skips the first character of the label and reads the reply_count of 4 from the record.
  EXPECT_EQ(other->bodyView()->replyCount()->attributedText()->plainSubstring({1, 3}), " 4");
  // The body sits 4 below the time, from its left to 6 inside the row.
  const ui::Rect time = other->headerView()->time()->frame();
  const ui::Rect body = other->bodyView()->frame();
  EXPECT_DOUBLE_EQ(body.minY(), time.maxY() + 4);
  EXPECT_DOUBLE_EQ(body.minX(), time.minX());
  EXPECT_DOUBLE_EQ(body.maxX(), other->contentView()->bounds().width() - 6);
  EXPECT_DOUBLE_EQ(body.maxY(), other->contentView()->bounds().height());
  EXPECT_EQ(other->bodyView()->replay()->frame().minY(), 7);

  auto own = row(screen, 2);
  EXPECT_EQ(own->contentDic(), (Value{{"commentid", "3"}, {"type", "delete"}, {"userid", "9"}}));
  // The cell's button lies exactly over the one in the header.
  EXPECT_EQ(own->operateBtn()->frame(), own->headerView()->oprateBtn()->frame());
}

// An answer has a mes_id other than "0" and carries the answered comment in reply_data, which
// fills the cell's body. A plain post has mes_id "0" and no body. The delete button appears just
// on the logged-in user's own rows, so the two records differ in owner as well.
TEST_F(JKCommentsControllerTest, TheAuthorZoneShowsAnsweredCommentsAndOnlyOwnDeleteButtons) {
  apptest::logIn("9");
  Value answer = olderComment(1, "9", "%E8%B0%A2%E8%B0%A2");
  answer["mes_id"] = "5";
  answer["reply"] = "40";
  answer["reply_data"] = olderComment(40, "77");
  Value plain = olderComment(2, "30", "%E6%9B%B4%E6%96%B0%E5%95%A6");
  plain["mes_id"] = "0";
  auto screen = open(CommentsCell::kAuthorZoneType, Value{answer, plain}, "0");

  EXPECT_TRUE(shows("作者专区"));
  EXPECT_FALSE(screen->plugInTabBar());
  auto table = screen->commentsTableView();
  // An answer's height is its own text measured at W - 91, the answered text at W - 95, and 110
  // points for everything else. Without an answered comment, the second text falls away and the
  // fixed part shrinks to 70.
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(ui::IndexPath::forRow(0, 0)).height(),
                   faceTextHeight("%E8%B0%A2%E8%B0%A2", W() - 91) + 110 +
                       faceTextHeight(foundation::stringValue(answer["reply_data"], "content"), W() - 95));
  EXPECT_DOUBLE_EQ(table->rectForRowAtIndexPath(ui::IndexPath::forRow(1, 0)).height(),
                   faceTextHeight("%E6%9B%B4%E6%96%B0%E5%95%A6", W() - 91) + 70);

  auto first = row(screen, 0);
  EXPECT_FALSE(first->operateBtn()->isHidden());
  EXPECT_EQ(first->contentDic(), (Value{{"commentid", "1"}, {"type", "delete"}, {"userid", "9"}}));
  EXPECT_FALSE(first->bodyView()->isHidden());
  EXPECT_FALSE(first->headerView()->replay()->isHidden());
  EXPECT_EQ(first->headerView()->replay()->frame().minY(), 57);
  EXPECT_EQ(first->bodyView()->author()->text(), "老读者40");
  EXPECT_EQ(first->bodyView()->floors()->text(), "40#");
  // The body's text starts at 25 here and at 7 in the all comments mode, which leaves room for the
  // answered user's name and floor above it.
  EXPECT_EQ(first->bodyView()->replay()->frame().minY(), 25);
  const ui::Rect text = first->headerView()->replay()->frame();
  EXPECT_DOUBLE_EQ(first->bodyView()->frame().minY(), text.maxY() + 5);
  EXPECT_DOUBLE_EQ(first->bodyView()->frame().minX(), text.minX());

  // The same cell for another user's comment hides the button and the body; and back.
  first->layoutWithDictionary(plain, CommentsCell::kAuthorZoneType);
  EXPECT_TRUE(first->operateBtn()->isHidden());
  EXPECT_TRUE(first->bodyView()->isHidden());
  // Laying the answer out again proves that nothing hidden for the plain record stays hidden.
  // Table cells are reused, so each layout has to set both states.
  first->layoutWithDictionary(answer, CommentsCell::kAuthorZoneType);
  EXPECT_FALSE(first->operateBtn()->isHidden());
  EXPECT_FALSE(first->bodyView()->isHidden());
}

TEST_F(JKCommentsControllerTest, OnlyListsOfMoreThanTwentyRowsPageOnByThemselves) {
  struct Case {
    int rows;
    std::size_t automaticRequests;
  };
  // The next page is empty but not the last one, so the footer may ask again.
  answer("get_comment", olderPageJson(0, 0, "40"));
  // 20 rows lie just below the limit and 21 just above it. The list's end cursor is set to the row
  // count, so the automatic request for 21 rows must carry start=21.
  for (const Case c : {Case{20, 0}, Case{21, 1}}) {
    SCOPED_TRACE(c.rows);
    _server.clearRequests();
    auto screen = open(CommentsCell::kAllCommentsType, olderPage(1, c.rows), std::to_string(c.rows));
    auto table = screen->commentsTableView();
    ui::testing::scrollTo(table, {0, table->contentSize().height - table->frame().height()});
    waitForRequests();
    EXPECT_EQ(count("get_comment"), c.automaticRequests);
    if (c.automaticRequests > 0) {
      EXPECT_EQ(last("get_comment").param("start"), std::to_string(c.rows));
      EXPECT_EQ(last("get_comment").param("type"), "0");
      EXPECT_EQ(last("get_comment").param("bid"), "501");
    }
    // Scrolling again asks for nothing more; the footer always asks.
    ui::testing::scrollTo(table, {0, 0});
    ui::testing::scrollTo(table, {0, table->contentSize().height - table->frame().height()});
    waitForRequests();
    // The empty page does not arm the trigger again, so a second pass over the rows adds no
    // request. The direct footer call below does not depend on the trigger and adds exactly one.
    EXPECT_EQ(count("get_comment"), c.automaticRequests);
    screen->loadReplyMoreData();
    waitForRequests();
    EXPECT_EQ(count("get_comment"), c.automaticRequests + 1);
    // Takes the screen off the stack, so the next case starts with its own list and no leftover
    // one beneath it.
    _navigation->popViewController(false);
    settle();
  }
}

// A page that brings rows makes automatic paging possible once more. The 21 rows and the next 3
// make 24, and the trigger row moves to index 24 - 7 = 17.
TEST_F(JKCommentsControllerTest, ANextPageWithRowsArmsTheTriggerAgain) {
  answerInTurn("get_comment", {olderPageJson(100, 3, "24"), olderPageJson(0, 0, "0")});
  auto screen = open(CommentsCell::kAllCommentsType, olderPage(1, 21), "21");
  auto table = screen->commentsTableView();
  ui::testing::scrollTo(table, {0, table->contentSize().height - table->frame().height()});
  waitForRequests();
  // At least one, not exactly one: row 17 may already be in view when the rows arrive, and then
  // the second request has gone out too. That page is empty, so the row count of 24 holds either
  // way.
  ASSERT_GE(count("get_comment"), 1u);
  EXPECT_EQ(screen->storeCommentArray().size(), 24u);
  // Row 17 is the seventh from the end of 24.
  ui::testing::showRow(table, ui::IndexPath::forRow(17, 0));
  waitForRequests();
  EXPECT_EQ(count("get_comment"), 2u);
  EXPECT_EQ(last("get_comment").param("start"), "24");
  EXPECT_EQ(screen->end(), "0");
}

TEST_F(JKCommentsControllerTest, AListThatEndedAtZeroIsNotAskedAgain) {
  // Whether the end came with the handed-over page or with a next page, as
  // text or as a number, the first page is never asked for again.
  Value numberEnd = Value{{"code", 0}, {"data", Value{{"end", 0}, {"data", olderPage(22, 3)}}}};
  struct Case {
    const char* name;
    std::string firstEnd;
    std::string nextPage;  // the reply to the one next page, if any is due
    std::size_t rows;
  };
  const Case cases[] = {{"handed over", "0", "", 21},
                        {"text", "21", olderPageJson(22, 3, "0"), 24},
                        {"number", "21", numberEnd.dump(), 24}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _server.clearRequests();
    // In the handed-over case no request is due. Should one be sent all the same, it would be
    // answered with the full first page, and the checks on requests and rows would both notice.
    answer("get_comment", c.nextPage.empty() ? olderPageJson(1, 21, "0") : c.nextPage);
    auto screen = open(CommentsCell::kAllCommentsType, olderPage(1, 21), c.firstEnd);
    auto table = screen->commentsTableView();
    ui::testing::scrollTo(table, {0, table->contentSize().height - table->frame().height()});
    waitForRequests();
    // The number of requests due: none when the handed-over page was the last, and one when a next
    // page must bring the ending.
    const std::size_t asked = c.nextPage.empty() ? 0 : 1;
    EXPECT_EQ(count("get_comment"), asked);
    ui::testing::scrollTo(table, {0, table->contentSize().height - table->frame().height()});
    // An explicit call to load more must respect the end as well. It gives the closing toast and
    // sends no request.
    screen->loadReplyMoreData();
    waitForRequests();
    EXPECT_EQ(count("get_comment"), asked);
    EXPECT_EQ(screen->storeCommentArray().size(), c.rows);
    EXPECT_TRUE(toast("没有更多消息了"));
    // This list hides its footer once it has ended.
    EXPECT_TRUE(table->refreshFooter()->isFooterHidden());
    _navigation->popViewController(false);
    settle();
  }
}

// Two directions of loading: a next page without rows ends the list but keeps what is shown, and a
// refresh starts again from 0 and replaces the rows. After the refresh the 3 old rows are gone and
// comments 30 and 31 stand alone.
TEST_F(JKCommentsControllerTest, AnEmptyNextPageEndsTheListAndAPullRefreshesFromTheStart) {
  answer("get_comment", olderPageJson(0, 0, "0"));
  auto screen = open(CommentsCell::kAllCommentsType, olderPage(1, 3), "3");
  auto table = screen->commentsTableView();
  screen->loadReplyMoreData();
  waitForRequests();
  EXPECT_TRUE(toast("没有更多消息了"));
  EXPECT_TRUE(table->refreshFooter()->isFooterHidden());
  EXPECT_EQ(screen->storeCommentArray().size(), 3u);

  answer("get_comment", olderPageJson(30, 2, "2"));
  screen->loadReplyLatestData();
  waitForRequests();
  EXPECT_EQ(last("get_comment").param("start"), "0");
  ASSERT_EQ(screen->storeCommentArray().size(), 2u);
  EXPECT_EQ(foundation::stringValue(screen->storeCommentArray()[0], "id"), "30");
  EXPECT_TRUE(shows("老读者31"));
}

TEST_F(JKCommentsControllerTest, ReportingAndDeletingGoThroughTheRowButtons) {
  answer("report_comment", R"({"code":0})");
  answer("del_comment", R"({"code":0})");
  // Answers the reload that follows the deletion. It holds one row, so the drop from 2 rows to 1
  // at the end shows that the reload took place.
  answer("get_comment", olderPageJson(1, 1, "0"));
  apptest::logIn("9");
  Value page = olderPage(1, 1);
  page.push_back(olderComment(2, "9"));
  auto screen = open(CommentsCell::kAllCommentsType, page, "0");
  auto window = ui::Application::shared()->keyWindow();
  // Each alert adds a recognizer to the window for taps behind it. The count is compared after the
  // cancelled reports and again at the very end, so one left behind in any path would be noticed.
  const auto recognizers = window->gestureRecognizers().size();

  // Cancel, a tap behind, then each reason by its button.
  ASSERT_TRUE(ui::testing::tap(row(screen, 0)->operateBtn()));
  ASSERT_TRUE(ui::testing::isAlertVisible());
  EXPECT_EQ(ui::testing::visibleAlert()->title, "举报原因选择");
  ASSERT_TRUE(ui::testing::pressAlertButton("取消"));
  ASSERT_TRUE(ui::testing::tap(row(screen, 0)->operateBtn()));
  ASSERT_TRUE(ui::testing::tapAt(window, {5, 5}));
  advance(0.5);
  EXPECT_FALSE(ui::testing::isAlertVisible());
  EXPECT_EQ(window->gestureRecognizers().size(), recognizers);
  EXPECT_EQ(count("report_comment"), 0u);
  // The server wants the reason as a number, counted in the order of the buttons from 0.
  const std::vector<std::pair<std::string, std::string>> reasons = {
      {"色情", "0"}, {"灌水", "1"}, {"广告", "2"}, {"其他", "3"}};
  for (const auto& [reason, type] : reasons) {
    ASSERT_TRUE(ui::testing::tap(row(screen, 0)->operateBtn()));
    ASSERT_TRUE(ui::testing::pressAlertButton(reason));
    waitForRequests();
    EXPECT_EQ(last("report_comment").part("type")->content, type);
    EXPECT_EQ(last("report_comment").part("commentid")->content, "1");
    // The userid sent is the person reporting, user 9, and not the comment's writer, who is user
    // 77.
    EXPECT_EQ(last("report_comment").part("userid")->content, "9");
  }
  EXPECT_TRUE(toast("举报成功，我们会尽快核实"));

  ASSERT_TRUE(ui::testing::tap(row(screen, 1)->operateBtn()));
  EXPECT_EQ(ui::testing::visibleAlert()->title, "提示");
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  waitForRequests();
  EXPECT_EQ(last("del_comment").part("commentid")->content, "2");
  EXPECT_TRUE(toast("删除评论成功"));
  // Reports do not call the refresh callback; the one call counted here comes from the deletion.
  EXPECT_EQ(_refreshed, 1);
  EXPECT_EQ(last("get_comment").param("start"), "0");
  EXPECT_EQ(screen->storeCommentArray().size(), 1u);
  EXPECT_EQ(window->gestureRecognizers().size(), recognizers);
}

TEST_F(JKCommentsControllerTest, OfflineAlertsSendNothingAndLoggedOutButtonsOpenTheLogin) {
  apptest::logIn("9");
  auto screen = open(CommentsCell::kAllCommentsType, olderPage(1, 1), "0");
  // Makes the app see no network, whatever the machine running the test has. It is set after
  // opening, so just the alert's actions are affected.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  ASSERT_TRUE(ui::testing::tap(row(screen, 0)->operateBtn()));
  // The offline check comes before the choice is looked at, so even the cancel button leads to the
  // network toast.
  ASSERT_TRUE(ui::testing::pressAlertButton("取消"));
  EXPECT_TRUE(toast("网络连接失败，请检查网络设置"));
  ASSERT_TRUE(ui::testing::tap(row(screen, 0)->operateBtn()));
  ASSERT_TRUE(ui::testing::pressAlertButton("灌水"));
  waitForRequests();
  EXPECT_EQ(count("report_comment"), 0u);

  UserManager::resetForTesting();
  // Called by hand because the screen is already showing. Its rows must deal with the changed
  // login state before the button is tapped again.
  screen->viewWillAppear(false);
  ASSERT_TRUE(ui::testing::tap(row(screen, 0)->operateBtn()));
  settle();
  EXPECT_FALSE(ui::testing::isAlertVisible());
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(visible()));
}

TEST_F(JKCommentsControllerTest, APostShowsTheServersMessageThenSuccessAndReloads) {
  // The reply has both a message and the new id but no text, so the content of the posted comment
  // has to be added by the screen.
  answer("write_comment", R"({"code":0,"msg":"审核后可见","data":{"id":"900","bid":"501"}})");
  answer("get_comment", olderPageJson(1, 2, "0"));
  apptest::logIn("9");
  auto screen = open(CommentsCell::kAllCommentsType, olderPage(1, 1), "0");
  auto bar = screen->plugInTabBar();
  ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
  ASSERT_TRUE(ui::testing::typeText("老版也好看"));
  ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
  // The bar waits for its send delay before it passes the text on. Stepping slightly past it
  // avoids checking at the very moment the delay ends.
  advance(CommentPlugInTabBarView::kSendDelay + 0.1);
  waitForRequests();

  const auto post = last("write_comment");
  ASSERT_FALSE(post.empty());
  EXPECT_EQ(post.part("content")->content, "老版也好看");
  EXPECT_EQ(post.part("bid")->content, "501");
  EXPECT_EQ(post.part("chapterid")->content, "0");
  EXPECT_EQ(post.part("userid")->content, "9");
  EXPECT_TRUE(toast("评论成功"));
  EXPECT_EQ(foundation::stringValue(_posted, "id"), "900");
  EXPECT_EQ(foundation::stringValue(_posted, "content"), "老版也好看");
  EXPECT_EQ(_refreshed, 1);
  EXPECT_EQ(last("get_comment").param("start"), "0");
  // The list now holds the 2 rows of the reload, not the old row with the new comment added to it.
  EXPECT_EQ(screen->storeCommentArray().size(), 2u);
  // The field is emptied after success, so the same text cannot be sent twice by accident.
  EXPECT_EQ(bar->plugInTextField()->text(), "");
}

// Three reasons not to send, each with its own answer: logged out opens the login screen and keeps
// the text, blank text and a missing network each give a toast. The request count at the end
// covers all three.
TEST_F(JKCommentsControllerTest, PostingLoggedOutKeepsTheTextAndBlankOrOfflineSendsNothing) {
  auto screen = open(CommentsCell::kAllCommentsType, olderPage(1, 1), "0");
  auto bar = screen->plugInTabBar();
  ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
  ASSERT_TRUE(ui::testing::typeText("还没登录"));
  screen->postCommentText("还没登录");
  settle();
  EXPECT_EQ(screen->cacheForCommentText(), "还没登录");
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(visible()));
  _navigation->popViewController(false);
  settle();

  apptest::logIn("9");
  // Spaces and line breaks alone count as empty.
  screen->postCommentText(" \n ");
  EXPECT_TRUE(toast("评论内容不能为空"));
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  screen->postCommentText("断网");
  EXPECT_TRUE(toast("网络连接失败，请检查网络设置"));
  waitForRequests();
  EXPECT_EQ(count("write_comment"), 0u);
}

// The list keeps plain values while the detail screen works with a model, so the id and name
// checks show that the chosen record was converted, and that it was row 1 and not row 0.
TEST_F(JKCommentsControllerTest, ARowOpensTheCommentDetail) {
  auto screen = open(CommentsCell::kAllCommentsType, olderPage(1, 2), "0");
  ASSERT_TRUE(ui::testing::selectRow(screen->commentsTableView(), ui::IndexPath::forRow(1, 0)));
  settle();
  auto detail = std::dynamic_pointer_cast<CommentReplyViewController>(visible());
  ASSERT_TRUE(detail);
  ASSERT_TRUE(detail->mainCommentModel());
  EXPECT_EQ(detail->mainCommentModel()->ID, "2");
  EXPECT_EQ(detail->mainCommentModel()->username, "老读者2");
}

// The answered comment has to be fetched before an answer's detail can open, while a plain post
// opens from the data at hand. The two rows cover both paths.
TEST_F(JKCommentsControllerTest, AnAuthorAnswerOpensItsDetailOnceTheAnsweredCommentArrives) {
  Value answer = olderComment(1, "30");
  answer["mes_id"] = "5";
  answer["reply"] = "40";
  answer["reply_data"] = olderComment(40, "77");
  Value plain = olderComment(2, "30");
  plain["mes_id"] = "0";
  auto screen = open(CommentsCell::kAuthorZoneType, Value{answer, plain}, "0");

  // A request that fails pushes nothing.
  _server.route("/app/").query("a", "get_comment_list270").reply(testsupport::ScriptedReply::empty(500));
  ASSERT_TRUE(ui::testing::selectRow(screen->commentsTableView(), ui::IndexPath::forRow(0, 0)));
  waitForRequests();
  settle();
  // After the failed fetch the list is still on top, and the row can be chosen again.
  EXPECT_EQ(visible(), screen);

  _server.route("/app/")
      .query("a", "get_comment_list270")
      .reply(testsupport::ScriptedReply::html(olderPageJson(40, 1, "0")));
  ASSERT_TRUE(ui::testing::selectRow(screen->commentsTableView(), ui::IndexPath::forRow(0, 0)));
  waitForRequests();
  settle();
  const auto request = last("get_comment_list270");
  // Type "1" asks for a single comment by its id, and 40 is taken from the answer, not from the
  // row's own id.
  EXPECT_EQ(request.param("type"), "1");
  EXPECT_EQ(request.param("commentid"), "40");
  EXPECT_EQ(request.param("start"), "0");
  auto detail = std::dynamic_pointer_cast<AuthorCommentReplyViewController>(visible());
  ASSERT_TRUE(detail);
  EXPECT_EQ(foundation::stringValue(detail->commentDic(), "id"), "40");
  // The detail is about comment 40, but startID keeps the id of the row that led there. For the
  // plain post below, both are the same, 2.
  EXPECT_EQ(detail->startID(), "1");
  _navigation->popViewController(false);
  settle();

  // No wait for requests is needed here, since this row opens its detail without a fetch.
  ASSERT_TRUE(ui::testing::selectRow(screen->commentsTableView(), ui::IndexPath::forRow(1, 0)));
  settle();
  detail = std::dynamic_pointer_cast<AuthorCommentReplyViewController>(visible());
  ASSERT_TRUE(detail);
  EXPECT_EQ(foundation::stringValue(detail->commentDic(), "id"), "2");
  EXPECT_EQ(detail->startID(), "2");
}

// Opening with an empty page and no end sends nothing by itself: the single request counted comes
// from the refresh. It goes to the author zone's own action and not to get_comment.
TEST_F(JKCommentsControllerTest, TheAuthorZoneRefreshesFromItsOwnPath) {
  answer("get_author_comment", olderPageJson(70, 2, "0"));
  auto screen = open(CommentsCell::kAuthorZoneType, Value::array(), "");
  EXPECT_EQ(screen->combineUrlString(), _server.baseURL() + JKCommentsController::kDefaultAuthorZonePath);
  screen->loadReplyLatestData();
  waitForRequests();
  EXPECT_EQ(count("get_author_comment"), 1u);
  EXPECT_EQ(last("get_author_comment").param("bid"), "501");
  EXPECT_EQ(screen->storeCommentArray().size(), 2u);
}

TEST_F(JKCommentsControllerTest, RendersBothModesToPictures) {
  apptest::logIn("9");
  Value page = olderPage(1, 2);
  page.push_back(olderComment(3, "9"));
  Value answer = olderComment(4, "9", "%E8%B0%A2%E8%B0%A2%E6%94%AF%E6%8C%81");
  answer["user_type"] = "1";
  answer["mes_id"] = "5";
  answer["reply_data"] = olderComment(40, "77");
  Value plain = olderComment(5, "30", "%E6%AF%8F%E5%91%A8%E6%9B%B4%E6%96%B0");
  plain["user_type"] = "1";
  const std::vector<std::pair<int, Value>> modes = {{CommentsCell::kAllCommentsType, page},
                                                    {CommentsCell::kAuthorZoneType, Value{answer, plain}}};
  // Each mode gets its own screen, which is popped before the next one opens. The type number is
  // part of the file name, so the second picture does not overwrite the first.
  for (const auto& [type, rows] : modes) {
    auto screen = open(type, rows, "0");
    const auto picture = _sandbox.home() / ("older-comments-" + std::to_string(type) + ".png");
    ASSERT_TRUE(ui::testing::renderToPNG(_window, picture));
    EXPECT_TRUE(testsupport::screenLooksRight());
    ui::testing::keepScreenshot(picture, picture.filename().string());
    _navigation->popViewController(false);
    settle();
  }
}

}  // namespace
