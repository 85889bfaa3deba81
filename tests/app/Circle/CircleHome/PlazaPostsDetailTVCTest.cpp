// The post page driven as a user drives it, against the stand-in servers:
// the post with its text, pictures, tags and counts; the comments paging to
// their end; writing a comment and a reply; praising; deleting or reporting
// the post; the login screen for a logged-out user; and the post's links.
#include "app/Circle/CircleHome/PlazaPostsDetailTVC.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Circle/CircleHome/PlazaPostsCommentDetailVC.h"
#include "app/Circle/CircleHome/PlazaPostsDetailCell.h"
#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/Circle/CircleHome/PostCommentInputBar.h"
#include "app/ComicSquare/PlazaTestSupport.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/View/PlazaTableCell.h"
#include "platform/foundation/Dates.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Typing.h"
#include "testing/ScreenExpectations.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;

// Post 60013 of circle 801: by user 303, a link in its text, two pictures
// (300x300 and 360x240), two tags, 6 comments counted, 23 comment rows and 26
// praises. Post 60029 of the same circle is user 102's. Post 60017 (circle
// 805, user 303) has 5 comment rows, one of them counted.
constexpr const char* kOthersPost = "60013";
constexpr const char* kOwnPost = "60029";
constexpr const char* kShortPost = "60017";
constexpr const char* kComments = "get_comment_list";

class PlazaPostsDetailTVCTest : public plazatest::PlazaFixture {
 protected:
  // Some tests replace screens with functions that refer to their own local variables. The reset
  // drops those functions, so that no later test can call them.
  ~PlazaPostsDetailTVCTest() override {
    _page.reset();
    _root.reset();
    AppScreens::resetForTesting();
  }

  // The plain root screen stays below each post page, so a test can go back to it, and can tell
  // that a page closed itself by finding the root on top.
  void SetUp() override {
    PlazaFixture::SetUp();
    _root = FatherViewController::create("圈子");
    _navigation = ui::NavigationController::create(_root);
    _navigation->navigationBar()->setTranslucent(false);
    _window = ui::testing::makeWindow(_navigation);
  }

  // Opens the post through its route and waits for the post and its first
  // comments.
  std::shared_ptr<PlazaPostsDetailTVC> open(const std::string& id) {
    // The count is taken before the page opens, so a post opened a second time waits for its own
    // comment request and is not satisfied by an earlier one.
    const std::size_t pages = callCount(kComments);
    auto screen = AppScreens::shared().postDetail(id);
    auto page = std::dynamic_pointer_cast<PlazaPostsDetailTVC>(screen);
    // A fatal assertion cannot be used in a function that returns a value, so a failure is
    // recorded here and null is returned; the tests check the result before they use the page.
    EXPECT_TRUE(page);
    if (!page) return nullptr;
    _navigation->pushViewController(page, false);
    settle();
    // Having the post and a new comment request is not enough, since the reply may still be on its
    // way; the next wait lasts until the network handler holds no request.
    EXPECT_TRUE(waitForEveryReply([&] { return !page->workInfoDic().empty() && callCount(kComments) > pages; }));
    EXPECT_TRUE(waitFor(idle));
    drain();
    _page = page;
    return page;
  }
  static bool idle() { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }
  std::shared_ptr<ui::ViewController> top() const { return _navigation->topViewController(); }
  // A failed assertion in here ends only this helper, and the calling test goes on with whatever
  // was typed.
  void typeComment(const std::shared_ptr<PostCommentInputBar>& bar, const std::string& text) {
    ASSERT_TRUE(ui::testing::tap(bar->commentTF()));
    ASSERT_TRUE(ui::testing::typeText(text));
  }
  // This reads the page kept by open(), so a post must be open first. The result is null when the
  // row's cell is of another type, which the tests check before using it.
  std::shared_ptr<PlazaPostsDetailCell> row(long index) {
    return std::dynamic_pointer_cast<PlazaPostsDetailCell>(ui::testing::showRow(_page->tableView(), {0, index}));
  }

  std::shared_ptr<FatherViewController> _root;
  std::shared_ptr<PlazaPostsDetailTVC> _page;
};

TEST_F(PlazaPostsDetailTVCTest, ThePostShowsItsTextPicturesTagsAndCounts) {
  struct Case {
    const char* viewer;  // "" logged out
    const char* action;  // the corner button's title; "" for the moderator's arrow
  };
  // The corner button depends on who looks: a logged-out user and user 102 may report, the writer
  // 303 may delete, and 101 gets a button without a title.
  for (const Case& c : {Case{"", "举报"}, Case{"102", "举报"}, Case{"303", "删除"}, Case{"101", ""}}) {
    SCOPED_TRACE(c.viewer);
    // Without this the login of one pass would carry over to the next, and the logged-out case
    // would depend on what ran before it.
    UserManager::resetForTesting();
    if (*c.viewer) apptest::logIn(c.viewer);
    auto page = open(kOthersPost);
    ASSERT_TRUE(page);
    EXPECT_EQ(_server->lastCall("get_plaza_work_info").parameter("works_id"), kOthersPost);
    EXPECT_TRUE(ui::testing::showsText(_window, "分享一个上色教程", ui::testing::TextMatch::contains));
    EXPECT_TRUE(ui::testing::showsText(_window, "网页链接", ui::testing::TextMatch::contains));
    EXPECT_TRUE(shows("圈友303"));
    // The label follows the 23 comments there are to list, not the 6 counted on the post.
    EXPECT_TRUE(shows("已有23条评论"));
    EXPECT_EQ(page->praiseCountLabel()->text(), "26");
    EXPECT_FALSE(page->praiseButton()->isSelected());

    // Each picture keeps its shape across the header's width.
    ASSERT_EQ(page->pictureViews().size(), 2u);
    const auto first = page->pictureViews()[0]->frame();
    const auto second = page->pictureViews()[1]->frame();
    // The 300x300 picture is as high as it is wide. The 360x240 one is two thirds as high as it is
    // wide, so at a width of 360 it takes 240, and it starts exactly where the first ends.
    EXPECT_DOUBLE_EQ(first.height(), first.width());
    EXPECT_DOUBLE_EQ(second.height(), second.width() * 240 / 360);
    EXPECT_DOUBLE_EQ(second.y(), first.maxY());
    EXPECT_TRUE(ui::testing::isVisible(*page->pictureViews()[0]));
    EXPECT_EQ(page->tagButtons().size(), 2u);

    EXPECT_EQ(page->deleteOrReportButton()->title().value_or(""), c.action);
    ASSERT_EQ(page->dataArr().size(), 10u);
    // Below the pictures, the post's floor and then the first comment's.
    ASSERT_TRUE(row(0));
    EXPECT_TRUE(shows("1楼"));
    EXPECT_TRUE(shows("2楼"));
    // The page is taken off the stack and released, so the next viewer gets a newly built one
    // rather than buttons set up for the last viewer.
    _navigation->popToRootViewController(false);
    settle();
    _page.reset();
  }
}

// The post's time reads in China time, as the circle's list shows it, with
// the device in New York.
TEST_F(PlazaPostsDetailTVCTest, ThePostsTimeReadsInChinaTimeWhereverTheDeviceIs) {
  // The zone is set back in a destructor, so that it is restored even when a failed assertion
  // leaves the test early.
  struct DeviceZone {
    DeviceZone() { foundation::Dates::setDeviceTimeZone("America/New_York"); }
    ~DeviceZone() { foundation::Dates::resetDeviceTimeZone(); }
  } zone;
  // This first visit only reads the post's time. The page is then closed, because the label must
  // be made after the clock has moved.
  auto page = open(kOthersPost);
  ASSERT_TRUE(page);
  const auto time = static_cast<double>(foundation::integerValue(page->workInfoDic(), "time"));
  _navigation->popToRootViewController(false);
  settle();
  _page.reset();
  // A day later, the post was written yesterday.
  clock().setNow(time + 86400);
  // China keeps one offset all year, so a day of 86400 seconds later the clock time is the same
  // and only the day's word changes. A post of 20:00 there would read 07:00 or 08:00 if the
  // device's zone were used.
  ASSERT_TRUE(open(kOthersPost));
  EXPECT_TRUE(shows("昨天" + foundation::Dates::format(time, "HH:mm", "Asia/Shanghai")));
  EXPECT_EQ(PlazaTableCell::timeWithTimestamp(std::to_string(static_cast<long long>(time))),
            foundation::Dates::format(time, "yyyy-MM-dd HH:mm", "Asia/Shanghai"));
}

TEST_F(PlazaPostsDetailTVCTest, TheCommentsPageToTheirEndAndRenderToAPicture) {
  auto page = open(kOthersPost);
  ASSERT_TRUE(page);
  EXPECT_EQ(_server->lastCall(kComments).parameter("start"), "0");

  // The picture shows the end of the post and its first comments.
  ASSERT_TRUE(row(2));
  // Pictures arrive separately from the rows, and a snapshot taken before them would show empty
  // image views.
  ASSERT_TRUE(waitForPictures());
  const auto path = _sandbox.path("post-detail.png");
  ASSERT_TRUE(ui::testing::renderToPNG(_window, path, 1));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ui::testing::keepScreenshot(path, "post-detail");

  auto table = page->tableView();
  // Pages hold ten rows, so the list grows from 10 to 20 and then by the last 3 to 23. The last
  // request therefore starts at 20, and the footer closes after it.
  for (const std::size_t expected : {20u, 23u}) {
    pullUp(table, kComments);
    ASSERT_TRUE(waitFor([&] { return page->dataArr().size() == expected; }));
  }
  EXPECT_EQ(_server->lastCall(kComments).parameter("start"), "20");
  EXPECT_EQ(table->refreshFooter()->state(), ui::RefreshState::noMoreData);
  EXPECT_TRUE(showsToast("没有更多了"));
  // Row 22 is the 23rd comment but stands on floor 24, because the post itself is floor 1: a row's
  // floor is its index plus 2.
  auto last = row(22);
  ASSERT_TRUE(last);
  EXPECT_TRUE(shows("24楼"));
  EXPECT_TRUE(ui::testing::showsText(_window, "第23条评论：画得真好，期待下一张！", ui::testing::TextMatch::contains));

  // At the end a pull asks for nothing more.
  const std::size_t asked = callCount(kComments);
  ASSERT_TRUE(ui::testing::scrollTo(table, {0, table->contentSize().height}));
  drain();
  EXPECT_EQ(callCount(kComments), asked);
}

TEST_F(PlazaPostsDetailTVCTest, AWrittenCommentShowsAndRaisesThePostsCount) {
  apptest::logIn("102");
  auto page = open(kShortPost);
  ASSERT_TRUE(page);
  ASSERT_EQ(page->dataArr().size(), 5u);
  EXPECT_TRUE(shows("已有5条评论"));
  auto bar = page->commentBar();
  // The send button and the praise button trade places: an empty, unused field shows praise, and
  // typed text shows send.
  EXPECT_TRUE(bar->sendButton()->isHidden());
  EXPECT_FALSE(page->praiseButton()->isHidden());

  // A blank comment is refused on the page.
  typeComment(bar, "   ");
  ASSERT_FALSE(bar->sendButton()->isHidden());
  EXPECT_TRUE(page->praiseButton()->isHidden());
  ASSERT_TRUE(ui::testing::tap(bar->sendButton()));
  EXPECT_TRUE(showsToast("评论内容不能为空"));
  EXPECT_EQ(callCount("write_comment"), 0u);
  EXPECT_FALSE(page->praiseButton()->isHidden());

  // The field is emptied first, so that the content sent can be compared exactly with the new text
  // alone.
  bar->commentTF()->setText("");
  typeComment(bar, "配色很舒服");
  // Opening the page has already asked for comments, so the reload is recognised as one request
  // more than this count.
  const std::size_t pages = callCount(kComments);
  ASSERT_TRUE(ui::testing::tap(bar->sendButton()));
  ASSERT_TRUE(waitForCalls("write_comment", 1));
  EXPECT_EQ(_server->lastCall("write_comment").parameter("work_id"), kShortPost);
  EXPECT_EQ(_server->lastCall("write_comment").parameter("content"), "配色很舒服");
  // The post reloads with its new count, and its comments from the start.
  ASSERT_TRUE(waitFor([&] { return page->existCommentLabel()->text() == "已有6条评论"; }));
  ASSERT_TRUE(waitForCalls(kComments, pages + 1));
  // A request seen by the server does not mean that its rows are in the list; the footer stops
  // refreshing only once the reply has been handled.
  ASSERT_TRUE(waitFor([&] { return !page->tableView()->refreshFooter()->isRefreshing(); }));
  drain();
  EXPECT_EQ(_server->lastCall(kComments).parameter("start"), "0");
  // User 102's first comment of the day in circle 805 earns a ticket.
  EXPECT_TRUE(showsToast("评论成功,Zibb票+1"));
  // The five rows become six, and the new one at index 5 stands on floor 7, again two more than
  // its index.
  ASSERT_EQ(page->dataArr().size(), 6u);
  EXPECT_EQ(page->dataArr().back()->username, "漫画迷");
  EXPECT_EQ(page->dataArr().back()->floor_id, "7");
  EXPECT_TRUE(bar->commentTF()->text().empty());
  EXPECT_FALSE(page->praiseButton()->isHidden());
  auto written = row(5);
  ASSERT_TRUE(written);
  EXPECT_TRUE(ui::testing::showsText(_window, "配色很舒服", ui::testing::TextMatch::contains));
  // The writer of the new comment is the logged-in user, so its row offers to delete where another
  // user's row would offer to report.
  EXPECT_EQ(written->deleteOrReportButton()->title().value_or(""), "删除");
  EXPECT_TRUE(shows("7楼"));
}

// The toast tells whether the comment earned a ticket: user 102 has made
// both of the day's ticketed comments in circle 801, none yet in 805.
TEST_F(PlazaPostsDetailTVCTest, TheCommentToastSaysWhetherATicketWasEarned) {
  struct Case {
    const char* post;
    const char* toast;
  };
  apptest::logIn("102");
  for (const Case& c : {Case{kShortPost, "评论成功,Zibb票+1"}, Case{kOthersPost, "评论成功"}}) {
    SCOPED_TRACE(c.post);
    auto page = open(c.post);
    ASSERT_TRUE(page);
    auto bar = page->commentBar();
    typeComment(bar, "配色很舒服");
    // Both passes share one server and its record of calls, so the count is read anew: the first
    // pass waits for one call, the second for two.
    const std::size_t written = callCount("write_comment");
    ASSERT_TRUE(ui::testing::tap(bar->sendButton()));
    ASSERT_TRUE(waitForCalls("write_comment", written + 1));
    ASSERT_TRUE(waitFor(idle));
    drain();
    EXPECT_TRUE(showsToast(c.toast));
    // Time moves on before the next post opens, so that the toast of this pass is not taken for
    // the next one's.
    advance(3);
    _navigation->popViewController(false);
    settle();
  }
}

TEST_F(PlazaPostsDetailTVCTest, AReplyFromTheCommentPageShowsOnThePost) {
  apptest::logIn("102");
  auto page = open(kOthersPost);
  ASSERT_TRUE(page);
  const auto comment = page->dataArr().front();
  ASSERT_EQ(comment->reply_count, "14");
  ASSERT_TRUE(ui::testing::selectRow(page->tableView(), {0, 0}));
  settle();
  // Selecting a comment's row opens that comment's own page, which is known by the comment's id
  // and not by the post's.
  auto detail = std::dynamic_pointer_cast<PlazaPostsCommentDetailVC>(top());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->mainID(), comment->commentID);
  // The reply is sent only after the thread's first ten rows are in, so the rise from 14 to 15
  // starts from a loaded count.
  ASSERT_TRUE(waitFor([&] { return detail->dataArray().size() == 10u; }));
  drain();
  EXPECT_EQ(detail->commentCountLabel()->text(), "14");

  typeComment(detail->inputBar(), "同感");
  ASSERT_TRUE(ui::testing::tap(detail->inputBar()->sendButton()));
  ASSERT_TRUE(waitForCalls("write_reply", 1));
  ASSERT_TRUE(waitFor([&] { return detail->commentCountLabel()->text() == "15"; }));
  drain();
  // With no reply chosen first, the target is the main comment, so the request carries that
  // comment's id.
  EXPECT_EQ(_server->lastCall("write_reply").parameter("cid"), comment->commentID);

  _navigation->popViewController(false);
  settle();
  ASSERT_EQ(top(), page);
  // The post page was built before the reply and its row began at 14, so the 15 shows that the row
  // follows what happened on the comment's page.
  auto first = row(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->commentCountLabel()->text(), "15");

  // Opened again, the comment's page counts the reply too.
  ASSERT_TRUE(ui::testing::selectRow(page->tableView(), {0, 0}));
  settle();
  auto again = std::dynamic_pointer_cast<PlazaPostsCommentDetailVC>(top());
  ASSERT_TRUE(again);
  // The second page must be a new object; otherwise its 15 could be no more than the label left
  // over from the first visit.
  ASSERT_NE(again, detail);
  ASSERT_TRUE(waitFor([&] { return again->dataArray().size() == 10u; }));
  drain();
  EXPECT_EQ(again->commentCountLabel()->text(), "15");
}

// Praise works as a switch held per user: the count goes from 26 to 27 and back to 26, and each of
// the two taps sends one request.
TEST_F(PlazaPostsDetailTVCTest, PraiseCountsOncePerUser) {
  apptest::logIn("102");
  auto page = open(kOthersPost);
  ASSERT_TRUE(page);
  ASSERT_TRUE(ui::testing::tap(page->praiseButton()));
  ASSERT_TRUE(waitFor([&] { return page->praiseCountLabel()->text() == "27"; }));
  EXPECT_TRUE(page->praiseButton()->isSelected());
  EXPECT_EQ(_server->lastCall("praise").parameter("tid"), kOthersPost);

  // The server keeps the praise: a fresh page shows it praised.
  _navigation->popViewController(false);
  settle();
  page = open(kOthersPost);
  ASSERT_TRUE(page);
  EXPECT_EQ(page->praiseCountLabel()->text(), "27");
  EXPECT_TRUE(page->praiseButton()->isSelected());

  // The second tap takes it back instead of counting again.
  ASSERT_TRUE(ui::testing::tap(page->praiseButton()));
  // The button's state is awaited rather than the request, since the count may be read only after
  // the reply has changed the page.
  ASSERT_TRUE(waitFor([&] { return !page->praiseButton()->isSelected(); }));
  drain();
  EXPECT_EQ(page->praiseCountLabel()->text(), "26");
  EXPECT_EQ(callCount("praise"), 2u);
}

TEST_F(PlazaPostsDetailTVCTest, OnlyTheWriterDeletesAndThePageCloses) {
  apptest::logIn("102");
  auto others = open(kOthersPost);
  ASSERT_TRUE(others);
  ASSERT_EQ(others->deleteOrReportButton()->title().value_or(""), "举报");
  ASSERT_TRUE(ui::testing::tap(others->deleteOrReportButton()));
  ASSERT_TRUE(ui::testing::isAlertVisible());
  EXPECT_EQ(ui::testing::visibleAlert()->title, "举报原因选择");
  // Cancelling the choice of a reason must send neither a report nor a deletion and must leave the
  // page open.
  ASSERT_TRUE(ui::testing::pressAlertButton("取消"));
  advance(1);
  drain();
  EXPECT_EQ(callCount("delete_works_status"), 0u);
  EXPECT_EQ(callCount("plaza_add_report"), 0u);
  EXPECT_EQ(top(), others);
  _navigation->popViewController(false);
  settle();

  // The text is declared before the observation whose function writes to it, so it is destroyed
  // after it and is there for as long as the observation lasts.
  std::string deleted;
  auto observation = foundation::NotificationCenter::defaultCenter().addObserver(
      PlazaPostsDetailTVC::kPostDeletedNotification,
      [&](const auto& notification) { deleted = foundation::stringValue(notification.userInfo, "commentID"); });
  auto own = open(kOwnPost);
  ASSERT_TRUE(own);
  ASSERT_EQ(own->deleteOrReportButton()->title().value_or(""), "删除");
  ASSERT_TRUE(ui::testing::tap(own->deleteOrReportButton()));
  settle();
  // Deleting asks through an alert drawn in the app's own views, so it is found by its name and
  // not through the driver used for the report's alert.
  ASSERT_TRUE(find("circleManageAlert"));
  EXPECT_TRUE(shows("确定要删除该帖子吗？"));
  ASSERT_TRUE(ui::testing::tap(find("circleManageAlertConfirm")));
  advance(1);
  ASSERT_TRUE(waitForCalls("delete_works_status", 1));
  EXPECT_EQ(_server->lastCall("delete_works_status").parameter("works_id"), kOwnPost);
  // A call without a code becomes -1 and fails the check, so only a request that was really
  // answered with 0 passes.
  EXPECT_EQ(_server->lastCall("delete_works_status").code.value_or(-1), 0);
  ASSERT_TRUE(waitFor([&] { return top() == _root; }));
  settle();
  // The key is called "commentID", yet what it carries here is the id of the deleted post.
  EXPECT_EQ(deleted, kOwnPost);
}

// A report names what it is about: target type 0 for the post, 1 for one
// of its comments; the reason is the chosen button's place from 0.
TEST_F(PlazaPostsDetailTVCTest, AReportSendsThePostOrACommentWithItsOwnTargetType) {
  apptest::logIn("102");
  auto page = open(kOthersPost);
  ASSERT_TRUE(page);
  std::string commentID;
  struct Case {
    // The button is given as a function because a comment's button exists only once its row is
    // shown, and the target id is a pointer because the comment's id is filled in by that same
    // function.
    std::function<std::shared_ptr<ui::Button>()> button;
    const char* reason;
    const char* targetType;
    const std::string* targetID;
    const char* causeType;
  };
  const std::string postID = kOthersPost;
  const Case cases[] = {
      {[&] { return page->deleteOrReportButton(); }, "色情", "0", &postID, "0"},
      {[&] {
         auto comment = row(0);
         // An assertion cannot end the test from inside a function that returns a button, so a
         // missing row gives null and the loop's own check fails on it.
         if (!comment) return std::shared_ptr<ui::Button>();
         commentID = comment->postDetailModel()->commentID;
         return comment->deleteOrReportButton();
       },
       "其他", "1", &commentID, "3"},
  };
  std::size_t sent = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.targetType);
    // This call has to come before the target id is read, since for the comment it also stores the
    // id.
    auto button = c.button();
    ASSERT_TRUE(button);
    ASSERT_EQ(button->title().value_or(""), "举报");
    ASSERT_TRUE(ui::testing::tap(button));
    ASSERT_TRUE(ui::testing::isAlertVisible());
    EXPECT_EQ(ui::testing::visibleAlert()->title, "举报原因选择");
    ASSERT_TRUE(ui::testing::pressAlertButton(c.reason));
    // The number rises with each pass, so the second report is not mistaken for the first: one
    // call is awaited, then two.
    ASSERT_TRUE(waitForCalls("plaza_add_report", ++sent));
    const auto call = _server->lastCall("plaza_add_report");
    EXPECT_EQ(call.parameter("target_type"), c.targetType);
    EXPECT_EQ(call.parameter("target_id"), *c.targetID);
    EXPECT_EQ(call.parameter("cause_type"), c.causeType);
    EXPECT_EQ(call.parameter("userid"), "102");
    ASSERT_TRUE(waitFor([&] { return showsToast("举报成功，我们会尽快核实"); }));
    // Both passes wait for the same words, so the first toast is given time to go before the
    // second report is sent.
    advance(2);
  }
}

TEST_F(PlazaPostsDetailTVCTest, LoggedOutPraiseAndCommentOpenTheLoginScreen) {
  int logins = 0;
  // A plain screen stands in for the login, and the counter tells how often the page asked for it,
  // which the top screen alone would not show.
  AppScreens::shared().login = [&]() -> AppScreens::Screen {
    ++logins;
    return FatherViewController::create("登录");
  };
  auto page = open(kOthersPost);
  ASSERT_TRUE(page);
  ASSERT_TRUE(ui::testing::tap(page->praiseButton()));
  settle();
  EXPECT_EQ(logins, 1);
  EXPECT_NE(top(), page);
  _navigation->popViewController(false);
  settle();
  ASSERT_EQ(top(), page);

  typeComment(page->commentBar(), "想说点什么");
  ASSERT_TRUE(ui::testing::tap(page->commentBar()->sendButton()));
  settle();
  EXPECT_EQ(logins, 2);
  EXPECT_NE(top(), page);
  // Both actions stop at the login screen before any request is made, so a logged-out user's
  // praise or comment never reaches the server.
  EXPECT_EQ(callCount("praise"), 0u);
  EXPECT_EQ(callCount("write_comment"), 0u);
}

TEST_F(PlazaPostsDetailTVCTest, ALinkOpensOnlyHttpAddresses) {
  // The post's text carries a web address and an ftp one.
  auto& router = _server->router();
  // The existing handler is fetched before its name is taken over, and the new one keeps its own
  // copy, so it can call the old handler without calling itself.
  auto postInfo = router.actionHandler(devserver::ServerRole::comic, "Plaza_2_9/PlazaWorks", "get_plaza_work_info");
  ASSERT_TRUE(postInfo);
  router.action(devserver::ServerRole::comic, "Plaza_2_9/PlazaWorks", "get_plaza_work_info",
                [postInfo](const devserver::DevRequest& request, devserver::ServerContext& context) {
                  devserver::DevReply reply = postInfo(request, context);
                  // The usual reply is taken apart and only the post's text is changed, so the
                  // pictures, counts and ids stay as the server gave them.
                  Value data = foundation::dictValue(foundation::parseJSON(reply.body).value_or(Value::object()), "data");
                  data["work_info"]["content"] = "看 https://a.example.com/x 和 ftp://b.example.org 吧";
                  return devserver::DevReply::success(data);
                });
  std::vector<std::string> opened;
  AppScreens::shared().webPage = [&](const std::string& url) -> AppScreens::Screen {
    opened.push_back(url);
    return FatherViewController::create("网页");
  };
  auto page = open(kOthersPost);
  ASSERT_TRUE(page);
  // Layout is forced before the link views are counted, since they have to be placed in the label
  // before they can be tapped.
  page->view()->layoutIfNeeded();
  const auto links = page->contentLabel()->attachmentContentViews();
  ASSERT_EQ(links.size(), 2u);

  // A tap on the text beside the links closes the keyboard.
  typeComment(page->commentBar(), "看");
  // A hidden praise button is the sign that text is being typed, so its return after the tap shows
  // that the bar has left that state.
  ASSERT_TRUE(page->praiseButton()->isHidden());
  ASSERT_TRUE(ui::testing::tapAvoidingControls(page->contentLabel()));
  EXPECT_FALSE(page->praiseButton()->isHidden());
  EXPECT_FALSE(page->commentBar()->commentTF()->isFirstResponder());
  EXPECT_TRUE(opened.empty());

  ASSERT_TRUE(ui::testing::tap(links[0]));
  settle();
  EXPECT_EQ(opened, std::vector<std::string>{"https://a.example.com/x"});
  EXPECT_NE(top(), page);
  _navigation->popViewController(false);
  settle();

  // The ftp address is drawn as a link like the other, but a tap on it asks for no web page: the
  // list keeps its single entry and the post stays on top.
  ASSERT_TRUE(ui::testing::tap(links[1]));
  settle();
  EXPECT_EQ(opened.size(), 1u);
  EXPECT_EQ(top(), page);
}

}  // namespace
