// The comic comment detail as a reader uses it: opened from a list, from a
// message or by ids; replies paged both ways; replying, praising, deleting
// and reporting.
#include "app/Comments/KPComments/CommentReplyViewController.h"

#include <filesystem>
#include <vector>

#include "app/Comments/KPComments/AuthorCommentReplyViewController.h"
#include "app/Comments/KPComments/CommentReplyTableView.h"
#include "app/Comments/KPComments/KPCommentsDetailModel.h"
#include "app/Comments/TMComments/KPCommentsDetailCell.h"
#include "app/Comments/TMComments/TMCommentsDetailHeader.h"
#include "app/My/KPLoginViewController.h"
#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Typing.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Comments/KPComments/KPCommentsTestSupport.h"

namespace {

using foundation::Value;

// The default author 77 is not the user 9 the tests log in as, so the main comment is somebody
// else's unless a test passes "9".
Value mainComment(const std::string& userid = "77", const std::string& support = "3") {
  Value item{{"id", "500"},        {"bookid", "501"},     {"userid", userid},          {"username", "楼主"},
             {"content", "%E5%A5%BD%E7%9C%8B"},            {"creat_at", "1500000000"}, {"is_praise", "0"},
             {"reply_count", "2"}, {"user_type", "0"},    {"top_index", "0"}};
  // An empty support leaves the key out of the item. The screen takes a model without it as
  // incomplete and fetches the comment before its replies.
  if (!support.empty()) item["support"] = support;
  return item;
}

// The id shows in the name, so id 3 appears as 回复者3. User 78 is neither the main comment's author
// nor the user 9 the tests log in as, so such a row offers 举报; with "9" it offers 删除.
Value replyItem(int id, const std::string& userid = "78") {
  const std::string n = std::to_string(id);
  return Value{{"id", n},
               {"userid", userid},
               {"username", "回复者" + n},
               {"content", "%E7%AC%AC" + n + "%E6%9D%A1"},
               {"creat_at", "1500000000"},
               {"target_username", "楼主"}};
}

// start and end are the edges the server reports: end is sent to page on, start to page back.
// replyPage(21, 3, "20", "0") holds replies 21 to 23, with earlier ones before 20 and nothing
// after. A count of 0 gives an empty list.
std::string replyPage(int first, int count, const std::string& start, const std::string& end,
                      const std::string& userid = "78") {
  Value list = Value::array();
  for (int i = first; i < first + count; ++i) list.push_back(replyItem(i, userid));
  return foundation::writeJSON(Value{{"code", 0}, {"data", Value{{"start", start}, {"end", end}, {"data", list}}}});
}

// Looks for a body part first and falls back to a plain parameter, so a test can check a field
// without knowing which way the request carried it.
std::string sentField(const testsupport::RecordedRequest& request, const std::string& name) {
  if (const auto* part = request.part(name)) return part->content;
  return request.param(name);
}

// A test scripts the answers, opens the screen, acts on it through taps and drags, and then reads
// the recorded requests. The helpers wait for the network before they return, so the checks after
// them see the finished state.
class CommentReplyViewControllerTest : public kpcommentstest::CommentScreensFixture {
 protected:
  std::shared_ptr<CommentReplyViewController> open(const Value& main = mainComment()) {
    auto screen = CommentReplyViewController::create();
    screen->setBookID("501");
    screen->setMainCommentModel(TMCommentModel::initWithDic(main));
    // The block points back into the fixture, so the screen must not call it after the test has
    // ended.
    screen->setRfBackBlock([this] { ++_rfBacks; });
    return openScreen(screen);
  }
  // Kept apart from open() for tests that set the screen up differently, for instance by ids
  // instead of with a model.
  std::shared_ptr<CommentReplyViewController> openScreen(const std::shared_ptr<CommentReplyViewController>& screen) {
    push(screen);
    waitForRequests();
    return screen;
  }
  std::shared_ptr<CommentReplyTableView> table(const std::shared_ptr<CommentReplyViewController>& screen) {
    return screen->commentReplyTV();
  }
  // Reads the table's data and not its cells, so replies scrolled out of view count too.
  std::vector<std::string> rowIDs(const std::shared_ptr<CommentReplyViewController>& screen) {
    std::vector<std::string> ids;
    for (const auto& model : table(screen)->dataArray()) ids.push_back(model->ID);
    return ids;
  }
  std::shared_ptr<KPCommentsDetailCell> cell(const std::shared_ptr<CommentReplyViewController>& screen, long row) {
    return std::dynamic_pointer_cast<KPCommentsDetailCell>(table(screen)->cellForRowAtIndexPath({0, row}));
  }
  std::string prompt(const std::shared_ptr<CommentReplyViewController>& screen) {
    return screen->plugInTabBar()->placeHolder()->text();
  }
  // Types into the bar and taps send; the bar sends 1 s after the last tap.
  void typeAndSend(const std::shared_ptr<CommentReplyViewController>& screen, const std::string& text) {
    auto bar = screen->plugInTabBar();
    ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
    ASSERT_TRUE(ui::testing::typeText(text));
    ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
    advance(CommentPlugInTabBarView::kSendDelay + 0.05);
    waitForRequests();
  }
  // Drags 200 back from where the list stands. Unlike pullUp it does not scroll first, so the list
  // must already be at its top for the drag to work as a refresh.
  void pullDown(const std::shared_ptr<CommentReplyTableView>& list) {
    auto finger = ui::testing::beginDrag(list, {0, -200});
    ui::testing::release(finger, list);
    waitForRequests();
  }
  void pullUp(const std::shared_ptr<CommentReplyTableView>& list) {
    // A list shorter than its frame would give a negative offset: content 300 high in a frame of
    // 500 gives -200, which becomes 0.
    const double bottom = std::max(0.0, list->contentSize().height - list->frame().height());
    ASSERT_TRUE(ui::testing::scrollTo(list, {0, bottom}));
    auto finger = ui::testing::beginDrag(list, {0, 200});
    ui::testing::release(finger, list);
    waitForRequests();
  }

  // How often the screen called its rfBack block: once after a successful send or delete, not at
  // all after a failed one.
  int _rfBacks = 0;
};

TEST_F(CommentReplyViewControllerTest, OpenedFromAListAsksForTheFirstPageAtOnce) {
  answer("get_comment_reply", replyPage(1, 3, "0", "3"));
  auto screen = open();

  // The model handed in has its support count, so the comment itself is not fetched again.
  EXPECT_EQ(count("get_comment"), 0u);
  const auto first = last("get_comment_reply");
  EXPECT_EQ(first.param("id"), "500");
  EXPECT_EQ(first.param("start"), "0");
  EXPECT_EQ(first.param("type"), "1");
  EXPECT_TRUE(shows("评论详情"));
  EXPECT_TRUE(shows("楼主"));
  EXPECT_TRUE(shows("回复者3"));
  EXPECT_EQ(rowIDs(screen), (std::vector<std::string>{"1", "2", "3"}));
  EXPECT_EQ(screen->start(), "0");
  EXPECT_EQ(screen->end(), "3");
  // On this path the prompt starts with 对; once the comment was fetched or a target was tapped it
  // starts with 你对.
  EXPECT_EQ(prompt(screen), "  对 楼主 说：");
  // Until a reply is tapped, an answer goes to the main comment.
  EXPECT_EQ(screen->replyCommentID(), "500");
  EXPECT_FALSE(ui::StatusHUD::isVisible());
  // The header is as high as the main comment's text needs: one line
  // ("好看", 20.27) and 85 around it.
  auto header = screen->tableHeader();
  ASSERT_TRUE(header);
  EXPECT_NEAR(header->frame().height(), 20.2725 + 85, 1e-3);
}

TEST_F(CommentReplyViewControllerTest, AModelWithoutSupportFetchesTheMainCommentFirst) {
  // The fetched comment sits in an array inside a second data object. Its support of 9 shows
  // afterwards that the screen took over the fetched model.
  answer("get_comment", foundation::writeJSON(Value{
                            {"code", 0}, {"data", Value{{"data", Value::array({mainComment("77", "9")})}}}}));
  answer("get_comment_reply", replyPage(1, 1, "0", "0"));
  auto screen = open(mainComment("77", ""));

  const auto fetched = last("get_comment");
  EXPECT_EQ(fetched.param("c"), "Comment");
  EXPECT_EQ(fetched.param("commentid"), "500");
  EXPECT_EQ(fetched.param("bid"), "501");
  EXPECT_EQ(fetched.param("type"), "1");
  EXPECT_EQ(count("get_comment_reply"), 1u);
  EXPECT_EQ(screen->mainCommentModel()->support, "9");
  EXPECT_EQ(prompt(screen), "  你对 楼主 说：");
}

TEST_F(CommentReplyViewControllerTest, OpenedByIdsLoadsTheMainCommentFromTheRightServer) {
  struct Case {
    bool comic;
    std::string path;
  };
  // A comic comment must be asked for under /app/, a fiction comment under /novel/.
  for (const Case& c : {Case{true, "/app/"}, Case{false, "/novel/"}}) {
    SCOPED_TRACE(c.path);
    // Both bases lead to the same test server, so one request log covers both cases and the path
    // alone tells them apart.
    MHXfrSettings::shared().setNovelBase(_server.baseURL() + "novel/");
    // The log is not cleared between the cases, so the first request of this case is the one at
    // this index.
    const std::size_t before = _server.requests().size();
    auto screen = CommentReplyViewController::create();
    screen->setBookID("501");
    screen->setMainCommentID("500");
    screen->setIfComicOrFiction(c.comic);
    openScreen(screen);
    ASSERT_GT(_server.requests().size(), before);
    const auto asked = _server.requests()[before];
    // rfind with position 0 tests for a prefix: it gives 0 when the target starts with the path,
    // and npos otherwise.
    EXPECT_EQ(asked.target.rfind(c.path, 0), 0u) << asked.target;
    EXPECT_EQ(asked.param("commentid"), "500");
    _navigation->popToRootViewController(false);
    settle();
  }
}

TEST_F(CommentReplyViewControllerTest, OfflineOrWithoutAnyCommentTheScreenStaysEmpty) {
  // Set before the screen opens, since the screen checks the network as it loads. Offline it shows
  // the toast and builds neither bar nor table.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto offline = open();
  EXPECT_TRUE(toast("网络连接失败，请检查网络设置"));
  EXPECT_FALSE(offline->plugInTabBar());
  EXPECT_FALSE(offline->existingReplyTable());
  _navigation->popToRootViewController(false);
  settle();

  net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  // Empties the log, so the check below speaks for the second screen alone.
  _server.clearRequests();
  auto bare = CommentReplyViewController::create();
  // Only the comment id is set, without a book id or a model, and that is not enough to send any
  // request.
  bare->setMainCommentID("500");
  openScreen(bare);
  EXPECT_TRUE(_server.requests().empty());
  // No table ever comes; the bar names nobody.
  EXPECT_FALSE(bare->existingReplyTable());
  EXPECT_EQ(prompt(bare), "  对 (null) 说：");
  _navigation->popToRootViewController(false);
  settle();
  // Leaving a screen that never loaded must not leave a progress display behind.
  EXPECT_FALSE(ui::StatusHUD::isVisible());
}

TEST_F(CommentReplyViewControllerTest, AfterALoginHandOffTheBarsTextIsSent) {
  answer("get_comment_reply", replyPage(1, 1, "0", "0"));
  answer("write_reply", R"({"code":0,"data":{}})");
  auto screen = open();
  auto bar = screen->plugInTabBar();
  ASSERT_TRUE(ui::testing::focus(bar->plugInTextField()));
  ASSERT_TRUE(ui::testing::typeText("登录后发"));
  // A plain screen covers the detail here; what matters is that popping it brings the detail back
  // into view.
  push(FatherViewController::create("登录"));
  apptest::logIn("9");
  // With the flag at 2 the return to the screen sends the text in the bar, without a tap on send.
  // Login and flag must both be set before the pop. The flag is back at 0 afterwards, so a later
  // return does not send again.
  screen->setIsCommentLogin(2);
  _navigation->popViewController(false);
  settle();
  waitForRequests();
  EXPECT_EQ(sentField(last("write_reply"), "content"), "登录后发");
  EXPECT_EQ(sentField(last("write_reply"), "userid"), "9");
  EXPECT_EQ(screen->isCommentLogin(), 0);
}

TEST_F(CommentReplyViewControllerTest, PullingUpPagesOnFromEndUntilAPageEndsAtZero) {
  // Replies 1 to 12 with end 12, then 13 and 14 with end 0. The second request has to start at 12,
  // and 12 + 2 rows make 14.
  answerInTurn("get_comment_reply", {replyPage(1, 12, "0", "12"), replyPage(13, 2, "12", "0")});
  auto screen = open();
  auto list = table(screen);
  EXPECT_FALSE(list->refreshFooter()->isFooterHidden());

  pullUp(list);
  EXPECT_EQ(count("get_comment_reply"), 2u);
  EXPECT_EQ(last("get_comment_reply").param("start"), "12");
  EXPECT_EQ(last("get_comment_reply").param("type"), "1");
  EXPECT_EQ(rowIDs(screen).size(), 14u);
  EXPECT_EQ(rowIDs(screen).back(), "14");
  EXPECT_EQ(screen->end(), "0");

  // A page ending at 0 was the last: no request for the first page again.
  screen->getMoreReplyData();
  waitForRequests();
  // Still two requests: at end 0 the toast and the footer state come without asking the server.
  EXPECT_EQ(count("get_comment_reply"), 2u);
  EXPECT_TRUE(toast("没有更多消息了"));
  EXPECT_FALSE(list->refreshFooter()->isFooterHidden());
  EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::noMoreData);
  EXPECT_EQ(rowIDs(screen).size(), 14u);
}

TEST_F(CommentReplyViewControllerTest, AnEmptyLaterPageShowsTheEndInTheFooter) {
  // The end stays at 10 here, so the screen cannot know beforehand that nothing follows. It has to
  // ask, and the empty answer sets the footer to its final state.
  answerInTurn("get_comment_reply", {replyPage(1, 10, "0", "10"), replyPage(0, 0, "10", "10")});
  auto screen = open();
  screen->getMoreReplyData();
  waitForRequests();
  EXPECT_TRUE(toast("没有更多消息了"));
  EXPECT_FALSE(table(screen)->refreshFooter()->isFooterHidden());
  EXPECT_EQ(table(screen)->refreshFooter()->state(), ui::RefreshState::noMoreData);
  // The footer must also stop its refresh, or it would go on spinning over the end message.
  EXPECT_FALSE(table(screen)->refreshFooter()->isRefreshing());
}

TEST_F(CommentReplyViewControllerTest, PullingDownPutsEarlierRepliesFirstUntilTheTop) {
  // The thread opens in the middle: replies 21 to 23 with 20 as their start. Then come the 20
  // earlier ones, and last an empty page, which marks the top.
  answerInTurn("get_comment_reply",
               {replyPage(21, 3, "20", "0"), replyPage(1, 20, "0", "20"), replyPage(0, 0, "0", "0")});
  auto screen = open();
  auto list = table(screen);

  pullDown(list);
  ASSERT_EQ(count("get_comment_reply"), 2u);
  EXPECT_EQ(last("get_comment_reply").param("start"), "20");
  // Type 0 asks for the replies before start; type 1, used for opening and paging on, asks for
  // those after it.
  EXPECT_EQ(last("get_comment_reply").param("type"), "0");
  EXPECT_TRUE(toast("加载数据成功"));
  const auto ids = rowIDs(screen);
  ASSERT_EQ(ids.size(), 23u);
  EXPECT_EQ(ids.front(), "1");
  // The 20 earlier replies go in front in their own order, so the old first row, reply 21, moves
  // from index 0 to index 20.
  EXPECT_EQ(ids[20], "21");
  EXPECT_EQ(screen->start(), "0");
  EXPECT_FALSE(list->refreshHeader()->isRefreshing());

  // New rows have come in above, so the list is taken to its top before the next pull.
  ASSERT_TRUE(ui::testing::scrollTo(list, {0, 0}));
  pullDown(list);
  ASSERT_EQ(count("get_comment_reply"), 3u);
  // A start of 0 does not stop the request; only the empty answer tells the screen that it is at
  // the top.
  EXPECT_EQ(last("get_comment_reply").param("start"), "0");
  EXPECT_TRUE(toast("已经到顶啦"));
  EXPECT_TRUE(list->refreshHeader()->isHidden());
  EXPECT_EQ(rowIDs(screen).size(), 23u);

  // Hidden for good: another pull asks nothing.
  pullDown(list);
  EXPECT_EQ(count("get_comment_reply"), 3u);
}

TEST_F(CommentReplyViewControllerTest, AFirstPageWithoutDataShowsTheHeaderAlone) {
  // data is an empty array here instead of an object with start, end and a list. The screen must
  // take it as no replies and still put up its table with the header.
  answer("get_comment_reply", R"({"code":0,"data":[]})");
  auto screen = open();
  EXPECT_TRUE(table(screen)->superview());
  EXPECT_TRUE(rowIDs(screen).empty());
  EXPECT_TRUE(shows("楼主"));
}

TEST_F(CommentReplyViewControllerTest, RepliesGoToTheCommentOrToTheTappedReply) {
  answer("get_comment_reply", replyPage(1, 2, "0", "0"));
  answer("write_reply", R"({"code":0,"msg":"回复成功","data":{}})");
  apptest::logIn("9");
  auto screen = open();
  std::vector<bool> detailReloads;
  // The reload block fires once for the send below, with true; both it and the flag are set before
  // the send.
  screen->setIsNeedReloadDetailVC(true);
  screen->setIsNeedReloadDetailVCBlock([&](bool reload) { detailReloads.push_back(reload); });

  typeAndSend(screen, "说得对");
  auto sent = last("write_reply");
  ASSERT_FALSE(sent.empty());
  EXPECT_EQ(sent.method, "POST");
  // cid names the comment being answered and mid the main comment of the thread. Both are 500
  // here; after a tap on reply 2 cid becomes 2 while mid stays 500.
  EXPECT_EQ(sentField(sent, "cid"), "500");
  EXPECT_EQ(sentField(sent, "mid"), "500");
  EXPECT_EQ(sentField(sent, "content"), "说得对");
  EXPECT_EQ(sentField(sent, "userid"), "9");
  EXPECT_EQ(_rfBacks, 1);
  EXPECT_EQ(detailReloads, std::vector<bool>{true});
  // One page from opening and one from the reload that follows a successful send.
  EXPECT_EQ(count("get_comment_reply"), 2u);
  EXPECT_EQ(screen->plugInTabBar()->GetCommentStr(), "");
  advance(0.6);
  EXPECT_TRUE(toast("回复成功"));

  // Rows count from 0 and replies from 1, so row 1 is reply 2.
  ASSERT_TRUE(ui::testing::tap(cell(screen, 1)->contentLabel()));
  EXPECT_EQ(prompt(screen), "  你对 回复者2 说：");
  EXPECT_EQ(screen->replyCommentID(), "2");
  typeAndSend(screen, "同意");
  sent = last("write_reply");
  EXPECT_EQ(sentField(sent, "cid"), "2");
  EXPECT_EQ(sentField(sent, "mid"), "500");
  // The target stays after the send; a tap on the header aims back at the comment.
  EXPECT_EQ(screen->replyCommentID(), "2");
  ASSERT_TRUE(ui::testing::tap(screen->tableHeader()->contentLabel()));
  EXPECT_EQ(screen->replyCommentID(), "500");
  EXPECT_EQ(prompt(screen), "  你对 楼主 说：");
}

TEST_F(CommentReplyViewControllerTest, SendingNeedsALoginTextAndTheNetwork) {
  answer("get_comment_reply", replyPage(1, 1, "0", "0"));
  answer("write_reply", R"({"code":0,"data":{}})");
  auto screen = open();

  // Logged out: the login screen, the text stays in the bar.
  typeAndSend(screen, "你好");
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(visible()));
  EXPECT_EQ(screen->plugInTabBar()->GetCommentStr(), "你好");
  EXPECT_EQ(count("write_reply"), 0u);
  _navigation->popViewController(false);
  settle();

  apptest::logIn("9");
  // User and network are both fine at this point, so the empty text is the only reason why nothing
  // is sent.
  screen->postCommentText("");
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  // Now only the network is missing. The count of 0 below covers all three attempts: logged out,
  // empty and offline.
  screen->postCommentText("你好");
  EXPECT_TRUE(toast("网络连接失败，请检查网络设置"));
  waitForRequests();
  EXPECT_EQ(count("write_reply"), 0u);
}

TEST_F(CommentReplyViewControllerTest, AFailedSendEmptiesTheBarAndSaysSo) {
  answer("get_comment_reply", replyPage(1, 1, "0", "0"));
  apptest::logIn("9");
  auto screen = open();
  // Makes the request itself fail with status 500 and an empty body, so the screen has no message
  // from the server to show and uses its own.
  _server.route("/app/").query("a", "write_reply").reply(testsupport::ScriptedReply::html("").withStatus(500));
  typeAndSend(screen, "你好");
  EXPECT_EQ(count("write_reply"), 1u);
  EXPECT_TRUE(toast("评论失败"));
  // The list behind is told about successful sends only.
  EXPECT_EQ(_rfBacks, 0);
}

TEST_F(CommentReplyViewControllerTest, TheHeaderPraisesTheMainCommentAndHandsTheCountBack) {
  answer("get_comment_reply", replyPage(1, 1, "0", "0"));
  answer("give_comment_praise", R"({"code":0})");
  apptest::logIn("9");
  auto screen = open();
  std::vector<std::string> handed;
  // The block gets the new state as strings: the praise flag 1 and the support count, raised from
  // 3 to 4.
  screen->setIs_praiseBlock([&](const std::string& praised, const std::string& support) {
    handed = {praised, support};
  });
  ASSERT_TRUE(ui::testing::tap(screen->tableHeader()->praiseBtn()));
  waitForRequests();
  EXPECT_EQ(sentField(last("give_comment_praise"), "type"), "1");
  EXPECT_EQ(sentField(last("give_comment_praise"), "commentid"), "500");
  EXPECT_EQ(handed, (std::vector<std::string>{"1", "4"}));
  // The model changes along with the block's values, so the screen and its caller agree.
  EXPECT_EQ(screen->mainCommentModel()->is_praise, "1");
}

TEST_F(CommentReplyViewControllerTest, DeletesActOnlyWhenTheServerAgrees) {
  struct Case {
    std::string name;
    std::string reply;
    bool ownMain;  // delete the main comment instead of the own reply
    bool popped;
    std::string toastText;
    int rfBacks;
    // Requests for reply pages in the whole case, opening included: 1 means no reload, 2 means one
    // reload after the delete.
    std::size_t replyPages;
    std::vector<std::string> deletedIDs;
  };
  // Deleting the main comment closes the screen, so nothing is reloaded. Deleting a reply keeps
  // the screen open and loads the first page again. A code other than 0 shows the server's own
  // message and reports no deleted id.
  const std::vector<Case> cases = {
      {"main comment", R"({"code":0,"data":{"reply":0}})", true, true, "删除评论成功", 1, 1, {"500"}},
      {"reply", R"({"code":0,"data":{"reply":"7"}})", false, false, "删除回复成功", 1, 2, {"1"}},
      {"refused", R"({"code":4,"msg":"不能删除"})", false, false, "不能删除", 0, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The cases share one fixture, so requests and the callback count are reset before each of
    // them.
    _server.clearRequests();
    _rfBacks = 0;
    // The reply belongs to user 9 in all the cases; only the owner of the main comment changes.
    answer("get_comment_reply", replyPage(1, 1, "0", "0", "9"));
    answer("del_comment", c.reply);
    apptest::logIn("9");
    auto screen = open(mainComment(c.ownMain ? "9" : "77"));
    std::vector<std::string> deleted;
    screen->setDeleteCommentIDBlock([&](const std::string& id) { deleted.push_back(id); });

    // The cast gives both branches the same pointer type, as the conditional operator needs.
    auto button = c.ownMain ? std::static_pointer_cast<ui::View>(screen->tableHeader()->reportOrDeleteBtn())
                            : ui::testing::findByText(cell(screen, 0), "删除");
    ASSERT_TRUE(ui::testing::tap(button));
    ASSERT_TRUE(ui::testing::isAlertVisible());
    EXPECT_EQ(ui::testing::visibleAlert()->message, "是否删除该评论？");
    ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
    waitForRequests();
    // A pop may still be under way when the answer is in; visible() is only meaningful once it has
    // ended.
    settle();
    EXPECT_EQ(sentField(last("del_comment"), "commentid"), c.ownMain ? "500" : "1");
    EXPECT_EQ(sentField(last("del_comment"), "userid"), "9");
    EXPECT_EQ(visible() != screen, c.popped);
    EXPECT_TRUE(toast(c.toastText));
    EXPECT_EQ(_rfBacks, c.rfBacks);
    EXPECT_EQ(count("get_comment_reply"), c.replyPages);
    EXPECT_EQ(deleted, c.deletedIDs);
    _navigation->popToRootViewController(false);
    settle();
  }
}

TEST_F(CommentReplyViewControllerTest, LoggedOutDeleteAndReportOpenTheLoginScreen) {
  answer("get_comment_reply", replyPage(1, 1, "0", "0"));
  auto screen = open();
  for (const char* action : {"report", "delete"}) {
    SCOPED_TRACE(action);
    // The methods are called directly, without a row's button. The login check comes before the
    // alert, so no alert may be up in either case.
    if (std::string(action) == "report") screen->reportComment("1");
    else screen->deleteComment("1");
    settle();
    EXPECT_FALSE(ui::testing::isAlertVisible());
    EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(visible()));
    _navigation->popViewController(false);
    settle();
  }
}

TEST_F(CommentReplyViewControllerTest, ReportSendsTheReasonAndEveryDismissalEndsTheTapBehindWatch) {
  answer("get_comment_reply", replyPage(1, 2, "0", "0"));
  answer("report_comment", R"({"code":0})");
  apptest::logIn("9");
  auto screen = open();
  auto window = ui::Application::shared()->keyWindow();
  // The watch for taps behind the alert is one extra gesture recognizer on the key window. The
  // checks below measure it against this number, so other recognizers do not matter.
  const auto recognizersBefore = window->gestureRecognizers().size();

  // A tap behind the alert cancels it.
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(cell(screen, 1), "举报")));
  ASSERT_TRUE(ui::testing::isAlertVisible());
  EXPECT_EQ(ui::testing::visibleAlert()->title, "举报原因选择");
  // The watch must begin with the alert and end with it; one left over would go on reacting to
  // taps all over the window.
  EXPECT_EQ(window->gestureRecognizers().size(), recognizersBefore + 1);
  // A point near the window's corner, outside the alert.
  ASSERT_TRUE(ui::testing::tapAt(window, {5, 5}));
  advance(0.5);
  EXPECT_FALSE(ui::testing::isAlertVisible());
  EXPECT_EQ(window->gestureRecognizers().size(), recognizersBefore);

  // "取消" sends nothing and also ends the watch.
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(cell(screen, 1), "举报")));
  ASSERT_TRUE(ui::testing::pressAlertButton("取消"));
  advance(0.5);
  EXPECT_EQ(window->gestureRecognizers().size(), recognizersBefore);
  EXPECT_EQ(count("report_comment"), 0u);

  // Each reason sends its type.
  const std::vector<std::string> reasons = {"色情", "灌水", "广告", "其他"};
  for (std::size_t i = 0; i < reasons.size(); ++i) {
    ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(cell(screen, 1), "举报")));
    ASSERT_TRUE(ui::testing::pressAlertButton(reasons[i]));
    waitForRequests();
    EXPECT_EQ(sentField(last("report_comment"), "type"), std::to_string(i));
    // Row 1 holds reply 2.
    EXPECT_EQ(sentField(last("report_comment"), "commentid"), "2");
    EXPECT_EQ(window->gestureRecognizers().size(), recognizersBefore);
  }
  EXPECT_TRUE(toast("举报成功，我们会尽快核实"));

  // An alert still up when the screen goes: the watch goes with the screen.
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(cell(screen, 1), "举报")));
  EXPECT_EQ(window->gestureRecognizers().size(), recognizersBefore + 1);
  _navigation->popToRootViewController(false);
  settle();
  // The test's own pointer would keep the screen alive, and the watch is removed only when the
  // screen goes.
  screen.reset();
  drain();
  EXPECT_EQ(window->gestureRecognizers().size(), recognizersBefore);
  // The alert outlives the screen, so its button has to work with the screen already gone. The
  // press also takes the alert down before the test ends.
  ASSERT_TRUE(ui::testing::pressAlertButton("取消"));
  advance(0.5);
}

TEST_F(CommentReplyViewControllerTest, TheBarHidesUnderACoveringScreenAndGoesWithTheScreen) {
  answer("get_comment_reply", replyPage(1, 1, "0", "0"));
  auto screen = open();
  // A weak pointer, so that the test itself does not keep the bar alive after the screen has gone.
  std::weak_ptr<CommentPlugInTabBarView> bar = screen->plugInTabBar();
  ASSERT_TRUE(bar.lock());
  EXPECT_FALSE(bar.lock()->isHidden());
  // At the bottom of the window, one 51-high input row.
  EXPECT_DOUBLE_EQ(bar.lock()->frame().minY(), _window->frame().height() - 51);
  // The bar is hidden as soon as another screen covers this one, and shown again on the way back.
  push(FatherViewController::create("别处"));
  EXPECT_TRUE(bar.lock()->isHidden());
  _navigation->popViewController(false);
  settle();
  EXPECT_FALSE(bar.lock()->isHidden());
  _navigation->popToRootViewController(false);
  settle();
  screen.reset();
  drain();
  // Either end will do: the bar is destroyed, or it still exists but has been taken out of its
  // superview.
  EXPECT_FALSE(bar.lock() && bar.lock()->superview());
}

TEST_F(CommentReplyViewControllerTest, RendersTheThreadToAPicture) {
  // An end of 0 makes these four replies the complete thread.
  answer("get_comment_reply", replyPage(1, 4, "0", "0"));
  open();
  const auto picture = _sandbox.home() / "comment-thread.png";
  ASSERT_TRUE(ui::testing::renderToPNG(_window, picture));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ui::testing::keepScreenshot(picture, "comment-thread.png");
}

// Against the stand-in servers: a fixture comment whose id ends in 3 has 21
// replies, paged by 20.
class CommentReplyStandInTest : public kpcommentstest::CommentScreensFixture {
 protected:
  // The base fixture is set up first, then the servers start. Without them no test here can load
  // anything, hence the ASSERT.
  void SetUp() override {
    CommentScreensFixture::SetUp();
    _standIn = apptest::startStandInServers();
    ASSERT_TRUE(_standIn);
  }
  // A template because the two tests open screens of different classes; it needs only
  // existingReplyTable() from them.
  template <typename Screen>
  void openAndWait(const std::shared_ptr<Screen>& screen) {
    push(screen);
    // The table is missing until the first answer arrives, so it is checked for null before its
    // rows are counted.
    ASSERT_TRUE(runUntil(
        [&] { return screen->existingReplyTable() && !screen->existingReplyTable()->dataArray().empty(); }, 10));
    waitIdle();
  }
  // Waits until the network handler has no requests left, then runs queued work, lets 0.3 s pass
  // and runs what that set going. Without this, a check could fall between an answer and its
  // effect on the screen.
  void waitIdle() {
    ASSERT_TRUE(runUntil([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
    drain();
    advance(0.3);
    drain();
  }

  // Owning the servers here keeps them running for the whole test.
  std::unique_ptr<devserver::DevServer> _standIn;
};

TEST_F(CommentReplyStandInTest, AThreadPagesItsRepliesAndTakesANewOne) {
  apptest::logIn("102");
  Value main = mainComment("101", "5");
  // The id ends in 3, so the thread has 21 replies: 20 on the first page and one on the second.
  main["id"] = "90003";
  main["bookid"] = "1001";
  auto screen = CommentReplyViewController::create();
  screen->setMainCommentModel(TMCommentModel::initWithDic(main));
  openAndWait(screen);
  auto table = screen->existingReplyTable();
  EXPECT_EQ(table->dataArray().size(), 20u);
  EXPECT_EQ(screen->end(), "20");

  screen->getMoreReplyData();
  // The second page adds the last reply to the 20 already there, and its end of 0 closes the
  // thread.
  ASSERT_TRUE(runUntil([&] { return table->dataArray().size() == 21u; }));
  waitIdle();
  EXPECT_EQ(screen->end(), "0");

  screen->writeComment("第一次来");
  // The send loads the first page again, which replaces the rows: the count drops from 21 to 20
  // and the new reply is not among them yet.
  ASSERT_TRUE(runUntil([&] { return table->dataArray().size() == 20u; }));
  waitIdle();
  screen->getMoreReplyData();
  // The server now holds 21 + 1 replies, so paging on once more gives 22, with the new one last.
  ASSERT_TRUE(runUntil([&] { return table->dataArray().size() == 22u; }));
  waitIdle();
  EXPECT_EQ(table->dataArray().back()->content, "第一次来");
}

TEST_F(CommentReplyStandInTest, AnAuthorThreadOpensOnThePageOfItsReply) {
  Value main = mainComment("101", "5");
  main["id"] = "90003";
  main["floor_id"] = "1";
  auto screen = AuthorCommentReplyViewController::create();
  // This screen takes the main comment as a raw dictionary instead of a model.
  screen->setCommentDic(main);
  // The id of the reply to open at, not an offset. Both values are set before the push, because
  // the first request depends on them.
  screen->setStartID("99000315");
  openAndWait(screen);
  auto table = screen->existingReplyTable();
  // The page of 20 that holds the reply.
  ASSERT_EQ(table->dataArray().size(), 20u);
  EXPECT_EQ(table->dataArray().front()->ID, "99000300");
  ASSERT_TRUE(table->indexPathToDisplay());
  // The page starts at reply 99000300, so reply 99000315 stands in row 15; that row is the one
  // marked for display.
  EXPECT_EQ(table->indexPathToDisplay()->row, 15);
}

}  // namespace
