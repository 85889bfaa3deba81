/*
 * Drives the chapter comment screen inside a navigation stack against scripted server answers,
 * then checks the requests it sent and what it shows. A test scripts its answers first and then
 * calls open(), because opening the screen already sends the list and hot-count requests. The
 * screen keeps two lists, all comments and hot comments, each with its own array and table; open()
 * leaves the all list in view and showHotPage() turns to the other. Requests stay recorded on the
 * server, so count() and last() can tell a first load from a reload or a further page.
 */
#include "app/Comments/KPComments/ChapterCommentsViewController.h"

#include <filesystem>

#include "app/Comments/CommentSharePlugInTabBarView.h"
#include "app/Comments/KPComments/CommentReplyViewController.h"
#include "app/Comments/KPComments/NormalCommentBar.h"
#include "app/My/KPLoginViewController.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Typing.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Comments/KPComments/KPCommentsTestSupport.h"

namespace {

using foundation::Value;

// The id goes into the id, the user name and the content, so id 5 gives a row by 章读者5 that a test
// can find on screen. Numbers are sent as JSON strings. The userid decides whose comment it is: a
// row of the logged-in user offers 删除.
std::string chapterCommentJson(int id, const std::string& userid) {
  const std::string n = std::to_string(id);
  return R"({"id":")" + n + R"(","userid":")" + userid + R"(","username":"章读者)" + n +
         R"(","content":"%E7%AC%AC)" + n + R"(%E6%9D%A1[哈哈]","creat_at":"1500000000","support":"2",)" +
         R"("is_praise":"0","reply_count":"1","user_type":"0","top_index":"0","user_lv_title":{"exp_lv_id":"2"},)" +
         R"("user_title":{"cur_title":""},"chapterid":"7702"})";
}

// Ids run upwards from first. The value of end is what the screen sends as start for the following
// page. The default user 77 differs from the user 9 the tests log in as, so rows belong to
// somebody else unless a test passes "9".
std::string chapterPageJson(int first, int count, const std::string& end, const std::string& userid = "77") {
  return kpcommentstest::commentPageJson(first, count, end, [&](int id) { return chapterCommentJson(id, userid); });
}

class ChapterCommentsViewControllerTest : public kpcommentstest::CommentScreensFixture {
 protected:
  // The book, the chapter and the title are set before the push, since the first requests carry
  // the ids. The title is used later, in the text a post offers for sharing.
  std::shared_ptr<ChapterCommentsViewController> open() {
    auto screen = ChapterCommentsViewController::create();
    screen->setBookId("501");
    screen->setChapterID("7702");
    screen->setIsCommentLogin(0);
    screen->setNovelInfoPlistDic(Value{{"title", "海上漫画"}});
    push(screen);
    waitForRequests();
    return screen;
  }

  // Taps the hot button and lets 0.3 s pass, so that callers read positions after the switch. A
  // failed tap ends only this helper, not the calling test.
  void showHotPage(const std::shared_ptr<ChapterCommentsViewController>& screen) {
    ASSERT_TRUE(ui::testing::tap(screen->toolBar()->hotCommentBtn()));
    advance(0.3);
  }
};

TEST_F(ChapterCommentsViewControllerTest, EveryListAsksForTheChapter) {
  answer("get_comment_list270", chapterPageJson(1, 3, "3"));
  // The hot count says 4 while the hot page brings 2 rows, so the checks below can tell the number
  // on the label from the size of the array.
  answerHot("4", chapterPageJson(50, 2, "2"));
  auto screen = open();

  const auto all = last("get_comment_list270");
  EXPECT_EQ(all.param("bid"), "501");
  EXPECT_EQ(all.param("start"), "0");
  EXPECT_EQ(all.param("type"), "2");
  EXPECT_EQ(all.param("chapterid"), "7702");
  // The key has to be absent altogether; an empty commentid would fail here.
  EXPECT_FALSE(all.hasParam("commentid"));
  const auto count = last("get_hot_comment_num");
  EXPECT_EQ(count.param("bookid"), "501");
  EXPECT_EQ(count.param("chapterid"), "7702");
  const auto hot = last("get_hot_comment");
  EXPECT_EQ(hot.param("bid"), "501");
  EXPECT_EQ(hot.param("start"), "0");
  EXPECT_EQ(hot.param("chapterid"), "7702");

  EXPECT_TRUE(shows("评论列表"));
  EXPECT_TRUE(shows("章读者1"));
  EXPECT_EQ(screen->storeCommentArray().size(), 3u);
  EXPECT_EQ(screen->hotCommentArray().size(), 2u);
  EXPECT_EQ(screen->end(), "3");
  EXPECT_EQ(screen->toolBar()->hotCommentNumLabel()->text(), "4");
  // Nothing to wait for: the navigation takes touches at once.
  EXPECT_TRUE(_navigation->view()->isUserInteractionEnabled());
}

TEST_F(ChapterCommentsViewControllerTest, TheAllTableEndsAboveTheInputBar) {
  answer("get_comment_list270", chapterPageJson(1, 1, "1"));
  answerHot("0", chapterPageJson(0, 0, "0"));
  auto screen = open();
  const double H = _window->frame().height();
  const double W = _window->frame().width();
  // In a window 667 high the scroll view and the hot table are 563 high, the all table is 512 and
  // the bar starts at 616. Only the all table gives up the bar's 51, because the bar leaves the
  // window on the hot page.
  EXPECT_DOUBLE_EQ(screen->bigScrollView()->frame().height(), H - 64 - 40);
  EXPECT_DOUBLE_EQ(screen->commentsTableView()->frame().height(), H - 64 - 40 - 51);
  EXPECT_DOUBLE_EQ(screen->commentsHotTableView()->frame().height(), H - 64 - 40);
  auto bar = screen->plugInTabBar();
  ASSERT_TRUE(bar);
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->frame(), (ui::Rect{0, H - 51, W, 51}));
}

TEST_F(ChapterCommentsViewControllerTest, AChapterWithoutCommentsShowsBothEmptyPictures) {
  answer("get_comment_list270", chapterPageJson(0, 0, "0"));
  // A hot count of 0 hides the number label instead of showing a 0.
  answerHot("0", chapterPageJson(0, 0, "0"));
  auto screen = open();
  EXPECT_TRUE(shows("这里空空的~快去组成评论吧"));
  EXPECT_TRUE(screen->toolBar()->hotCommentNumLabel()->isHidden());
  showHotPage(screen);
  EXPECT_TRUE(shows("这里空空的"));
}

TEST_F(ChapterCommentsViewControllerTest, TheAllListPagesOnWithinTheChapter) {
  // The pages are handed out in the order of the requests: ids 1 to 10 with end 10, then ids 11
  // and 12. The second request must therefore start at 10, and 10 + 2 rows give the 12 checked at
  // the end.
  answerInTurn("get_comment_list270", {chapterPageJson(1, 10, "10"), chapterPageJson(11, 2, "0")});
  answerHot("0", chapterPageJson(0, 0, "0"));
  auto screen = open();
  // Row 3 of 10 shows at once: the trigger asks for the next page.
  EXPECT_EQ(count("get_comment_list270"), 2u);
  const auto next = last("get_comment_list270");
  EXPECT_EQ(next.param("start"), "10");
  EXPECT_EQ(next.param("type"), "2");
  EXPECT_EQ(next.param("chapterid"), "7702");
  EXPECT_EQ(screen->storeCommentArray().size(), 12u);
  // The table is asked as well as the array: rows added without a reload would leave the two
  // apart.
  EXPECT_EQ(screen->commentsTableView()->numberOfRowsInSection(0), 12);
}

TEST_F(ChapterCommentsViewControllerTest, TheHotListsAutomaticNextPageToastsEvenForAnEmptyPage) {
  answer("get_comment_list270", chapterPageJson(1, 1, "1"));
  // Two hot pages are needed in order, so the list and the count are scripted one by one here
  // instead of through answerHot.
  answerInTurn("get_hot_comment", {chapterPageJson(50, 10, "10"), chapterPageJson(0, 0, "0")});
  answer("get_hot_comment_num", R"({"code":0,"data":{"hot_num":"10"}})");
  auto screen = open();
  // Ten hot rows are loaded, but their page is not in view yet, so the trigger has not fired.
  EXPECT_EQ(count("get_hot_comment"), 1u);
  // Turned to, row 3 of 10 shows at once: the trigger asks for the next
  // page, which is empty.
  showHotPage(screen);
  waitForRequests();
  EXPECT_EQ(count("get_hot_comment"), 2u);
  const auto next = last("get_hot_comment");
  EXPECT_EQ(next.param("start"), "10");
  EXPECT_EQ(next.param("chapterid"), "7702");
  EXPECT_TRUE(toast("没有更多消息了"));
  auto hot = screen->commentsHotTableView();
  EXPECT_FALSE(hot->refreshFooter()->isFooterHidden());
  EXPECT_EQ(hot->refreshFooter()->state(), ui::RefreshState::noMoreData);
  // The empty page must leave the ten rows already loaded in place.
  EXPECT_EQ(screen->hotCommentArray().size(), 10u);

  // The trigger stays off until a page with rows arrives.
  showHotPage(screen);
  // The offset that puts the last row at the bottom edge: content 1200 high in a table 500 high
  // gives 700. Row 3 has been shown by then, and the count must still be 2.
  ui::testing::scrollTo(hot, {0, hot->contentSize().height - hot->frame().height()});
  waitForRequests();
  EXPECT_EQ(count("get_hot_comment"), 2u);
}

TEST_F(ChapterCommentsViewControllerTest, APostGoesUnderTheChapterAndSharesTheChapterLink) {
  answer("get_comment_list270", chapterPageJson(1, 1, "1"));
  answerHot("0", chapterPageJson(0, 0, "0"));
  answer("write_comment", R"({"code":0,"data":{"id":"900","bid":"501","username":"我"}})");
  // The login comes before the send; without it the send would open the login screen, as the next
  // test shows.
  apptest::logIn("9");
  auto screen = open();
  auto bar = screen->plugInTabBar();
  ASSERT_TRUE(bar);

  ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
  ASSERT_TRUE(ui::testing::typeText("这一话好看"));
  ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
  // The bar holds a send back for kSendDelay, so time has to move past it before there is a
  // request to wait for.
  advance(CommentPlugInTabBarView::kSendDelay + 0.1);
  waitForRequests();

  const auto post = last("write_comment");
  // Stops the test when nothing was posted, before the parts of the request are dereferenced.
  ASSERT_FALSE(post.empty());
  EXPECT_EQ(post.method, "POST");
  EXPECT_EQ(post.part("chapterid")->content, "7702");
  EXPECT_EQ(post.part("bid")->content, "501");
  EXPECT_EQ(post.part("userid")->content, "9");
  EXPECT_EQ(post.part("content")->content, "这一话好看");
  EXPECT_TRUE(toast("评论成功"));
  // The first page is asked for again.
  EXPECT_EQ(count("get_comment_list270"), 2u);
  EXPECT_EQ(last("get_comment_list270").param("start"), "0");
  // The chapter goes into the link as catid. The base comes from the running test server, so the
  // check does not depend on its address.
  EXPECT_EQ(bar->url, _server.baseURL() + "index.php?m=web_app&c=index&a=show&bid=501&catid=7702");
  EXPECT_EQ(bar->title, "海上漫画");
  EXPECT_EQ(bar->text, "我在Brimel漫画里评论了《海上漫画》:这一话好看");
  EXPECT_EQ(bar->commentContent, "这一话好看");
  EXPECT_EQ(bar->plugInTextField()->text(), "");
}

TEST_F(ChapterCommentsViewControllerTest, TextTypedWhileLoggedOutStaysAfterTheLogin) {
  answer("get_comment_list270", chapterPageJson(1, 1, "1"));
  answerHot("0", chapterPageJson(0, 0, "0"));
  auto screen = open();
  auto bar = screen->plugInTabBar();
  ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
  ASSERT_TRUE(ui::testing::typeText("先登录"));
  ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
  advance(CommentPlugInTabBarView::kSendDelay + 0.1);
  settle();
  ASSERT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(visible()));
  EXPECT_EQ(screen->cacheForCommentText(), "先登录");

  // The login happens while the login screen is still on top, so the comment screen finds a
  // logged-in user when it comes back. It restores the text but does not send it by itself.
  apptest::logIn("9");
  _navigation->popViewController(false);
  settle();
  waitForRequests();
  EXPECT_EQ(visible(), screen);
  EXPECT_EQ(count("write_comment"), 0u);
  EXPECT_EQ(bar->plugInTextField()->text(), "先登录");
  EXPECT_FALSE(bar->isHidden());
}

TEST_F(ChapterCommentsViewControllerTest, DeletingReloadsTheChapterAndATapOpensTheDetail) {
  // The comment belongs to user 9, who logs in below; that is why its row has a 删除 button.
  answer("get_comment_list270", chapterPageJson(1, 1, "1", "9"));
  answerHot("1", chapterPageJson(60, 1, "1"));
  answer("del_comment", R"({"code":0})");
  apptest::logIn("9");
  auto screen = open();

  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(screen->commentsTableView(), "删除")));
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  waitForRequests();
  EXPECT_EQ(last("del_comment").part("commentid")->content, "1");
  EXPECT_TRUE(toast("删除评论成功"));
  // One request from opening and one from the reload. The scripted page still holds comment 1, so
  // the test looks at the request and not for a missing row.
  EXPECT_EQ(count("get_comment_list270"), 2u);
  EXPECT_EQ(last("get_comment_list270").param("chapterid"), "7702");

  showHotPage(screen);
  auto bar = screen->plugInTabBar();
  // On the hot page the bar's top lies exactly on the window's lower edge: it is moved out of
  // view, not hidden.
  EXPECT_DOUBLE_EQ(bar->frame().minY(), _window->frame().height());
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(screen->commentsHotTableView(), "章读者60")));
  settle();
  auto detail = std::dynamic_pointer_cast<CommentReplyViewController>(visible());
  ASSERT_TRUE(detail);
  // The detail gets the very model object of the hot list, so both screens work on the same
  // comment.
  EXPECT_EQ(detail->mainCommentModel(), screen->hotCommentArray()[0]);
  EXPECT_EQ(detail->bookID(), "501");
  EXPECT_TRUE(bar->isHidden());

  // Back on the hot page the bar shows, where the page switch put it.
  _navigation->popViewController(false);
  settle();
  EXPECT_FALSE(bar->isHidden());
  EXPECT_DOUBLE_EQ(bar->frame().minY(), _window->frame().height());
}

TEST_F(ChapterCommentsViewControllerTest, RendersTheChapterListToAPicture) {
  answer("get_comment_list270", chapterPageJson(1, 4, "4"));
  answerHot("3", chapterPageJson(50, 1, "1"));
  open();
  const auto picture = _sandbox.home() / "chapter-comment-list.png";
  // The picture must exist before it can be kept, hence the ASSERT; the look of the screen is only
  // an EXPECT, so a wrong-looking picture is still kept.
  ASSERT_TRUE(ui::testing::renderToPNG(_window, picture));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ui::testing::keepScreenshot(picture, "chapter-comment-list.png");
}

}  // namespace
