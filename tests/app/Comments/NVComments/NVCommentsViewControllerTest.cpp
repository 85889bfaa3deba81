// The novel comment list against the stand-in servers: the first page handed
// over or requested, the hot page and its count, paging, row layout and
// heights, praising, posting, deleting and reporting (logged in and out),
// and a picture of the list to look at.
//
// Fixture novel 5002 has 4 comments, newest first, praised 0, 11, 22 and
// 33 times; the last three are hot.
#include "app/Comments/NVComments/NVCommentsViewController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "app/Comments/CommentSharePlugInTabBarView.h"
#include "app/Comments/KPComments/CommentReplyTableView.h"
#include "app/Comments/KPComments/NormalCommentBar.h"
#include "app/Comments/NVComments/NVCommentReplyViewController.h"
#include "app/Comments/TMComments/TMCommentsDetailHeader.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/My/KPLoginViewController.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "platform/foundation/Text.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "testing/AppStandInServers.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Comments/NVComments/NVCommentsTestSupport.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/DevRequest.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"

namespace {

using foundation::Value;

// The tests open a real list screen, drive it by taps on its rows or by calling its methods
// directly, and check the outcome in three places: the calls the server recorded, the comment
// models in dataArray, and what the rows, alerts and badge show. Answers and layout arrive while
// the test runs the clock, so a test waits with waitForRequests, advance or drain before it reads
// a result. The logged-in user is app-wide state that the screen picks up again on appearance,
// which is why several tests log in and then call viewWillAppear before they look at a row's
// buttons.
constexpr const char* kNovel = "5002";

class NVCommentsViewControllerTest : public nvcommentstest::NovelCommentScreensFixture {
 protected:
  // C++ runs this body before the base destructor, so the test's own reference is dropped while
  // the window and the servers still exist.
  ~NVCommentsViewControllerTest() override { _list.reset(); }

  // Runs until every request is answered and every layout applied.
  void waitForRequests() { waitForRequestsOver(0.5); }

  // The id, the page and its end marker are set before the push, because the screen decides from
  // them whether to request a first page. With the defaults it asks the server; with a page in
  // `first` it shows that page instead.
  void open(std::vector<Value> first = {}, const std::string& end = "") {
    _list = NVCommentsViewController::create();
    _list->bookId = kNovel;
    _list->commentsArr = std::move(first);
    _list->firstEnd = end;
    push(_list);
    waitForRequests();
  }
  // Showing a row scrolls its table, so the list may stand elsewhere after this call.
  std::shared_ptr<ui::TableViewCell> row(long index, bool hot = false) {
    return ui::testing::showRow(hot ? _list->commentsHotTableView() : _list->commentsTableView(), {0, index});
  }
  // A row's button by its id, "nvCommentPraise.<row>"; the row is scrolled into view.
  std::shared_ptr<ui::Button> buttonAt(long index, const std::string& name) {
    // The row number is part of the id, so row 1 is searched for "nvCommentPraise.1". The result
    // is null when the row or the id is missing or the view is no button, so callers should check
    // it before use.
    auto cell = row(index);
    if (!cell) return nullptr;
    return std::dynamic_pointer_cast<ui::Button>(
        ui::testing::findByAccessibilityId(cell, name + "." + std::to_string(index)));
  }
  // The comment a user of the given id wrote, through the server.
  std::string writeAs(const std::string& userid, const std::string& text) {
    // The login outlasts this call, and the delete tests rely on that to own the comment they
    // remove. The id returned is that of whatever heads the list after the wait, which is the new
    // comment as long as the post succeeded.
    apptest::logIn(userid);
    _list->postCommentText(text);
    waitForRequests();
    return _list->dataArray().empty() ? std::string() : _list->dataArray().front()->ID;
  }

  std::shared_ptr<NVCommentsViewController> _list;
};

TEST_F(NVCommentsViewControllerTest, FromTheReaderTheFirstPageIsRequestedAndTheHotPageFilled) {
  open();
  EXPECT_EQ(_server->lastCall("get_comment").parameter("start"), "0");
  EXPECT_EQ(_server->lastCall("get_comment").parameter("bid"), kNovel);
  EXPECT_EQ(_list->dataArray().size(), 4u);
  EXPECT_EQ(_list->hotCommentArray().size(), 3u);
  // The count is a string with a request of its own, get_hot_comment_num, so it can arrive apart
  // from the three hot comments checked above.
  EXPECT_EQ(_list->hotCommentNum(), "3");
  auto badge = _list->toolBar()->hotCommentNumLabel();
  ASSERT_TRUE(badge);
  EXPECT_EQ(badge->text(), "3");
  EXPECT_TRUE(ui::testing::isVisible(*badge));
  EXPECT_EQ(_list->commentsTableView()->numberOfRowsInSection(0), 4);
  EXPECT_TRUE(ui::testing::showsText(_window, "评论列表"));
  EXPECT_EQ(_list->end(), "0");
}

TEST_F(NVCommentsViewControllerTest, AHandedOverPageIsShownWithoutARequest) {
  // A handed-over page holds raw reply values under the server's own keys, such as "creat_at"; the
  // screen turns them into models.
  Value first{{"id", "900"}, {"userid", "105"}, {"username", "读者甲"}, {"content", "先到先得"},
              {"creat_at", "1700000000"}, {"support", "2"}, {"reply_count", "1"}};
  open({first}, "10");
  EXPECT_EQ(callCount("get_comment"), 0u);
  // Only the first page of all comments is handed over, so the hot page and its count are still
  // requested.
  EXPECT_EQ(callCount("get_hot_comment"), 1u);
  EXPECT_EQ(callCount("get_hot_comment_num"), 1u);
  ASSERT_EQ(_list->dataArray().size(), 1u);
  EXPECT_EQ(_list->end(), "10");
  // The value handed over has no "top_index", so this "0" is filled in by the app when the model
  // is made.
  EXPECT_EQ(_list->dataArray()[0]->top_index, "0");
}

TEST_F(NVCommentsViewControllerTest, TheSeventhRowFromTheEndLoadsTheNextPageOnce) {
  open();
  ASSERT_EQ(_list->dataArray().size(), 4u);
  // With four comments the trigger row would be 4 - 7 = -3, which no row has, so showing a row
  // asks for nothing.
  row(0);
  waitForRequests();
  EXPECT_EQ(callCount("get_comment"), 1u) << "four comments never load more by themselves";

  // Eleven comments: a first page of ten, then the visible row at 10 - 7
  // asks for the rest once; a last page ("end" 0) is never asked again.
  for (int i = 0; i < 7; ++i) writeAs("104", "第" + std::to_string(i) + "条");
  // Row 9 is the last of the first ten, so the table has to scroll towards the rest. The eleventh
  // comment is there only if the second page was loaded and appended.
  row(9);
  waitForRequests();
  ASSERT_EQ(_list->dataArray().size(), 11u);
  // A set drops repeated ids, so its size reaches 11 only if the two pages do not overlap.
  std::set<std::string> ids;
  for (const auto& comment : _list->dataArray()) ids.insert(comment->ID);
  EXPECT_EQ(ids.size(), 11u) << "no comment twice";
  std::size_t fromTen = 0;
  // Loads of the first page carry start "0" and are left out here, so the count covers only the
  // request for the second page.
  for (const auto& call : _server->calls("get_comment")) fromTen += call.parameter("start") == "10" ? 1 : 0;
  EXPECT_EQ(fromTen, 1u);
}

TEST_F(NVCommentsViewControllerTest, RowsLayOutNameBadgesAndCounts) {
  open();
  const double width = ui::Screen::mainScreen().bounds().size.width;
  auto cell = row(0);
  ASSERT_TRUE(cell);
  auto name = ui::testing::findByAccessibilityId(cell, "nvCommentName");
  ASSERT_TRUE(name);
  EXPECT_DOUBLE_EQ(name->frame().minX(), 70) << "no pin";
  // The name gives way to the controls on its right: on a screen 375 wide it may take at most 375
  // - 210 = 165.
  EXPECT_LE(name->frame().width(), width - 210);
  auto praise = buttonAt(0, "nvCommentPraise");
  ASSERT_TRUE(praise);
  EXPECT_EQ(praise->title().value_or(""), "0");
  EXPECT_FALSE(praise->isSelected());
  auto action = buttonAt(0, "nvCommentDeleteOrReport");
  ASSERT_TRUE(action);
  EXPECT_EQ(action->title().value_or(""), "举报") << "nobody is logged in";
  // A one-line comment: its 20.27 of text, plus 90.
  const TMCommentModel& comment = *_list->dataArray()[0];
  // The height checked next holds for a single line of text. This guard makes a longer fixture
  // comment fail here, with its reason, rather than as a puzzling height.
  ASSERT_LT(foundation::text::composedCharacterCount(comment.content), 12u) << "a served comment of one line";
  EXPECT_NEAR(NVCommentsViewController::heightForComment(comment), 20.2725 + 90, 1e-3);
}

TEST_F(NVCommentsViewControllerTest, PraiseNeedsALoginThenCountsUpAndBack) {
  open();
  auto praise = buttonAt(1, "nvCommentPraise");
  ASSERT_TRUE(praise);
  ASSERT_EQ(praise->title().value_or(""), "11");
  ASSERT_TRUE(ui::testing::tap(praise));
  // The login screen is pushed with an animation; the extra 0.05 s makes sure the transition is
  // over before the top screen is read.
  advance(ui::NavigationController::kTransitionDuration + 0.05);
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(_navigation->topViewController()));
  EXPECT_EQ(callCount("give_comment_praise"), 0u);
  _navigation->popViewController(false);

  apptest::logIn("103");
  // The handler is called with the button itself, as a tap would do. Type "1" gives the praise and
  // takes the title from 11 to 12; the second call sends type "0" and brings the model's count
  // back to 11.
  _list->praiseBtnClick(*praise);
  waitForRequests();
  EXPECT_EQ(_server->lastCall("give_comment_praise").parameter("type"), "1");
  EXPECT_TRUE(praise->isSelected());
  EXPECT_EQ(praise->title().value_or(""), "12");
  EXPECT_EQ(_list->dataArray()[1]->is_praise, "1");

  _list->praiseBtnClick(*praise);
  waitForRequests();
  EXPECT_EQ(_server->lastCall("give_comment_praise").parameter("type"), "0");
  EXPECT_FALSE(praise->isSelected());
  EXPECT_EQ(_list->dataArray()[1]->support, "11");
}

TEST_F(NVCommentsViewControllerTest, WithdrawingAPraiseAtZeroSendsNothing) {
  open();
  apptest::logIn("103");
  auto praise = buttonAt(0, "nvCommentPraise");
  // Only the button is marked as praised, the model is not. The handler goes by the button's
  // state, so it treats the call as a withdrawal; as the count is already 0 it sends nothing and
  // stays at 0 instead of going to -1.
  praise->setSelected(true);
  _list->praiseBtnClick(*praise);
  waitForRequests();
  EXPECT_EQ(callCount("give_comment_praise"), 0u);
  EXPECT_FALSE(praise->isSelected());
  EXPECT_EQ(praise->title().value_or(""), "0");
}

TEST_F(NVCommentsViewControllerTest, PostingPutsTheCommentOnTopAndTellsTheOpener) {
  open();
  Value told;
  _list->commentsVCBackToDetailBlock = [&](const Value& posted) { told = posted; };
  _list->postCommentText("  ");
  EXPECT_EQ(callCount("write_comment"), 0u) << "logged out: the login screen instead";
  // Names the list as the target, so the login screen is taken off and the list is on top again
  // before the real post.
  _navigation->popToViewController(_list, false);

  const std::string id = writeAs("104", "写得真好");
  EXPECT_EQ(_server->lastCall("write_comment").parameter("content"), "写得真好");
  EXPECT_EQ(foundation::stringValue(told, "content"), "写得真好");
  ASSERT_FALSE(_list->dataArray().empty());
  EXPECT_EQ(_list->dataArray().front()->content, "写得真好");
  _list->viewWillAppear(false);  // the user id is read again on each appearance
  // The button shows delete only where the writer is the logged-in user. Row 0 was just written by
  // 104; row 1 is the fixture's newest comment, "750020" by 102, and can only be reported.
  EXPECT_EQ(buttonAt(0, "nvCommentDeleteOrReport")->title().value_or(""), "删除");
  EXPECT_EQ(buttonAt(1, "nvCommentDeleteOrReport")->title().value_or(""), "举报");
}

TEST_F(NVCommentsViewControllerTest, DeletingTheOwnCommentReloadsTheAllList) {
  open();
  const std::string id = writeAs("104", "马上删除");
  _list->viewWillAppear(false);
  int refreshed = 0;
  _list->refBlock = [&] { ++refreshed; };
  ASSERT_TRUE(ui::testing::tap(buttonAt(0, "nvCommentDeleteOrReport")));
  // Lets the alert come up; before that there is no message to read and no button to press.
  drain();
  ASSERT_TRUE(ui::testing::visibleAlert());
  EXPECT_EQ(ui::testing::visibleAlert()->message, "是否删除该评论？");
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  waitForRequests();
  EXPECT_EQ(_server->lastCall("del_comment").parameter("commentid"), id);
  EXPECT_EQ(refreshed, 1);
  EXPECT_NE(_list->dataArray().front()->ID, id);
}

TEST_F(NVCommentsViewControllerTest, ARefusedDeleteKeepsTheCommentAndSaysNothing) {
  open();
  const std::string id = writeAs("104", "删不掉");
  _list->viewWillAppear(false);
  advance(3);
  // Replaces the server's answer for this action with a failure. The servers are started anew for
  // each test, so the other tests keep the normal answer.
  _server->router().action(devserver::ServerRole::novel, "BookComment", "del_comment",
                           [](const devserver::DevRequest&, devserver::ServerContext&) {
                             return devserver::DevReply::failure(3, "删除失败");
                           });
  int refreshed = 0;
  _list->refBlock = [&] { ++refreshed; };
  // Taken after the post and before the delete, so the comparison below shows whether the refused
  // delete alone caused a reload.
  const std::size_t listsAsked = _server->calls("get_comment").size();
  ASSERT_TRUE(ui::testing::tap(buttonAt(0, "nvCommentDeleteOrReport")));
  drain();
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  waitForRequests();
  EXPECT_EQ(_server->calls("del_comment").size(), 1u);
  EXPECT_FALSE(ui::testing::isHUDShowingText(_window, "删除评论成功"));
  EXPECT_EQ(refreshed, 0);
  EXPECT_EQ(_server->calls("get_comment").size(), listsAsked);
  ASSERT_FALSE(_list->dataArray().empty());
  EXPECT_EQ(_list->dataArray().front()->ID, id);
}

TEST_F(NVCommentsViewControllerTest, ReportSendsTheReasonAndCancelOfflineShowsTheNetworkToast) {
  open();
  apptest::logIn("104");
  _list->viewWillAppear(false);
  const std::string id = _list->dataArray()[1]->ID;
  ASSERT_TRUE(ui::testing::tap(buttonAt(1, "nvCommentDeleteOrReport")));
  drain();
  // The button pressed decides the type sent: this reason goes out as "2".
  ASSERT_TRUE(ui::testing::pressAlertButton("广告"));
  waitForRequests();
  EXPECT_EQ(_server->lastCall("report_comment").parameter("type"), "2");
  EXPECT_EQ(_server->lastCall("report_comment").parameter("commentid"), id);

  advance(2);
  ASSERT_TRUE(ui::testing::tap(buttonAt(1, "nvCommentDeleteOrReport")));
  drain();
  // The network goes away only once the alert is open, so the toast shows that the connection is
  // checked when a button is pressed, even for cancel. The count of 1 below is the earlier report.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  ASSERT_TRUE(ui::testing::pressAlertButton("取消"));
  drain();
  EXPECT_TRUE(toast("网络连接失败，请检查网络设置"));
  EXPECT_EQ(callCount("report_comment"), 1u);
}

TEST_F(NVCommentsViewControllerTest, ATapBehindTheAlertClosesItAsCancel) {
  open();
  apptest::logIn("104");
  _list->viewWillAppear(false);
  ASSERT_TRUE(ui::testing::tap(buttonAt(1, "nvCommentDeleteOrReport")));
  drain();
  ASSERT_TRUE(ui::testing::isAlertVisible());
  // The point lies in the window's corner, outside the alert's box, and so reaches the recogniser
  // behind it.
  ASSERT_TRUE(ui::testing::tapAt(_window, {5, 5}));
  advance(1);
  EXPECT_FALSE(ui::testing::isAlertVisible());
  EXPECT_EQ(callCount("report_comment"), 0u);
  // The recogniser is attached to the window, which outlives the alert, so closing the alert must
  // also remove it.
  EXPECT_TRUE(_window->gestureRecognizers().empty()) << "the recogniser goes with the alert";
}

TEST_F(NVCommentsViewControllerTest, TheHotTabSlidesTheInputBarAway) {
  open();
  auto bar = _list->plugInTabBar();
  ASSERT_TRUE(bar);
  const double height = ui::Screen::mainScreen().bounds().size.height;
  _list->didSelectBtnAtIndex(1);
  advance(0.2);
  EXPECT_DOUBLE_EQ(bar->frame().minY(), height);
  // The two lists lie side by side in the scroll view, each as wide as the screen's view, so the
  // hot page starts one width to the right.
  EXPECT_DOUBLE_EQ(_list->bigScrollView()->contentOffset().x, _list->view()->frame().width());
  _list->didSelectBtnAtIndex(0);
  advance(0.2);
  // The 51-high bar at the bottom again.
  EXPECT_DOUBLE_EQ(bar->frame().minY(), height - 51);
}

TEST_F(NVCommentsViewControllerTest, ARowOpensItsThreadWhosePraiseAndRepliesComeBack) {
  // The login comes before the screen opens, so the praise and the reply in the thread go to the
  // server instead of the login screen.
  apptest::logIn("105");
  open();
  const auto comment = _list->dataArray()[1];
  // Pins the fixture row the later numbers build on: "750021" starts with 11 praises and 1 reply,
  // so one more of each gives 12 and 2.
  ASSERT_EQ(comment->ID, "750021");
  ASSERT_TRUE(ui::testing::selectRow(_list->commentsTableView(), {0, 1}));
  advance(ui::NavigationController::kTransitionDuration + 0.05);
  waitForRequests();
  auto thread = std::dynamic_pointer_cast<NVCommentReplyViewController>(_navigation->topViewController());
  ASSERT_TRUE(thread);
  // Thread and list share one model object, so a change made in the thread is a change to the
  // list's comment.
  EXPECT_EQ(thread->mainCommentModel, comment);
  ASSERT_TRUE(thread->replyList());
  EXPECT_EQ(thread->replyList()->dataArray().size(), 1u);

  ASSERT_TRUE(ui::testing::tap(thread->mainHeader()->praiseBtn()));
  waitForRequests();
  // Counted after the praise has been answered, so the one extra load below belongs to the reply.
  const std::size_t listLoads = callCount("get_comment");
  thread->postCommentText("顶一下");
  waitForRequests();
  EXPECT_EQ(callCount("write_reply"), 1u);
  EXPECT_EQ(callCount("get_comment"), listLoads + 1) << "the list reloads after a reply";
  EXPECT_EQ(thread->replyList()->dataArray().size(), 2u);

  _navigation->popViewController(false);
  advance(ui::NavigationController::kTransitionDuration + 0.05);
  auto praise = buttonAt(1, "nvCommentPraise");
  ASSERT_TRUE(praise);
  EXPECT_EQ(praise->title().value_or(""), "12");
  EXPECT_TRUE(praise->isSelected());
  EXPECT_EQ(_list->dataArray()[1]->reply_count, "2");
}

// The requests are answered and the layouts applied when open() returns, so the picture shows
// filled rows.
TEST_F(NVCommentsViewControllerTest, RendersTheListToAPicture) {
  open();
  const auto rendered = _sandbox.path("nv-comments.png");
  EXPECT_TRUE(ui::testing::renderToPNG(_window, rendered));
  ui::testing::keepScreenshot(rendered, "nv-comments.png");
  EXPECT_TRUE(testsupport::screenLooksRight());
}

}  // namespace
