// The novel comment detail against the stand-in servers: opening with a
// record, with a record lacking its praise count and with ids only;
// answering the comment or a reply; praise, report and delete from the
// header and the rows, logged in and out; paging both ways; and a picture
// of the screen to look at.
#include "app/Comments/NVComments/NVCommentReplyViewController.h"

#include <filesystem>
#include <set>

#include "app/My/KPLoginViewController.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Comments/NVComments/NVReplyThreadTestSupport.h"

namespace {

using foundation::Value;
using nvreplytest::fixtureComment;

class NVCommentReplyViewControllerTest : public nvreplytest::ReplyThreadFixture {
 protected:
  // Opens with the comment's record already in hand, the way that needs no request for the comment
  // as long as the record holds its praise count.
  std::shared_ptr<NVCommentReplyViewController> open(const Value& comment) {
    auto screen = NVCommentReplyViewController::create();
    screen->mainCommentModel = TMCommentModel::initWithDic(comment);
    push(screen);
    return screen;
  }
  // Opens without a record, so the screen has to fetch the comment itself. The flag picks the
  // source: true asks the comic API through get_comment_list270, false the novel API through
  // get_comment.
  std::shared_ptr<NVCommentReplyViewController> openWithIds(const std::string& commentID, bool fromComicAPI) {
    auto screen = NVCommentReplyViewController::create();
    screen->bookID = nvreplytest::kNovel;
    screen->mainCommentID = commentID;
    screen->ifComicOrFiction = fromComicAPI;
    push(screen);
    return screen;
  }
  // Looks only at the top of the stack, so a test has to go back before checking for the next
  // login.
  bool loginIsShown() const { return std::dynamic_pointer_cast<KPLoginViewController>(_navigation->topViewController()) != nullptr; }
  void backTo(const std::shared_ptr<ui::ViewController>& screen) {
    _navigation->popToViewController(screen, false);
    settleTransition();
  }
};

TEST_F(NVCommentReplyViewControllerTest, OpenedWithARecordTheRepliesLoadFromTheStart) {
  // The replies are asked from "0" with type 1, the value that also pages down later. Type 0 is
  // used for paging up.
  auto screen = open(fixtureComment(2));
  EXPECT_EQ(callCount("get_comment"), 0u) << "a record with its praise count is not loaded again";
  ASSERT_EQ(callCount("get_comment_reply"), 1u);
  EXPECT_EQ(lastParameter("get_comment_reply", "id"), "750022");
  EXPECT_EQ(lastParameter("get_comment_reply", "start"), "0");
  EXPECT_EQ(lastParameter("get_comment_reply", "type"), "1");
  EXPECT_EQ(lastParameter("get_comment_reply", "userid"), "0");

  EXPECT_TRUE(ui::testing::showsText(_window, "评论详情"));
  // A handed-over record gives the prompt 对 with the name. The longer 你对 appears once a reply or
  // the comment has been tapped, or when the comment was fetched by the screen.
  EXPECT_EQ(placeholder(*screen), "  对 追更党 说：");
  ASSERT_EQ(replyIDs(*screen), (std::vector<std::string>{"87500220", "87500221"}));
  const auto& first = *listOf(*screen)->dataArray()[0];
  EXPECT_EQ(first.mainCommentUserName, "追更党");
  EXPECT_EQ(first.mainCommentStr(), "对 追更党 说：同感！");
  auto list = listOf(*screen);
  EXPECT_EQ(list->superview(), screen->view());
  EXPECT_EQ(list->tableHeaderView(), screen->mainHeader());
  // The header shows the very model the screen holds, not a second one, so a change through one is
  // seen through the other.
  EXPECT_EQ(screen->mainHeader()->dataModel(), screen->mainCommentModel);
  EXPECT_EQ(screen->mainHeader()->praiseBtn()->title().value_or(""), "22");
  EXPECT_FALSE(list->refreshFooter()->isFooterHidden()) << "the footer shows under any reply";
  EXPECT_EQ(row(*screen, 1)->nameLabel()->text(), "追更党");
}

TEST_F(NVCommentReplyViewControllerTest, ARecordWithoutItsPraiseCountIsLoadedFirst) {
  Value comment = fixtureComment(1);
  // Without "support" the record counts as incomplete. The screen loads the comment again by its
  // id, and only the loaded model has the count, here 11.
  comment.erase("support");
  auto screen = open(comment);
  ASSERT_EQ(callCount("get_comment"), 1u);
  EXPECT_EQ(lastParameter("get_comment", "bid"), nvreplytest::kNovel);
  EXPECT_EQ(lastParameter("get_comment", "commentid"), "750021");
  EXPECT_EQ(lastParameter("get_comment", "type"), "1");
  EXPECT_EQ(lastParameter("get_comment", "start"), "0");
  ASSERT_TRUE(screen->mainCommentModel);
  EXPECT_EQ(screen->mainCommentModel->support, "11");
  // The header has to show the loaded model too, not the incomplete one it was opened with.
  EXPECT_EQ(screen->mainHeader()->dataModel(), screen->mainCommentModel);
  EXPECT_EQ(replyIDs(*screen), (std::vector<std::string>{"87500210"}));
  EXPECT_EQ(placeholder(*screen), "  你对 夜猫子 说：");
}

TEST_F(NVCommentReplyViewControllerTest, WithIdsTheCommentComesFromTheChosenAPI) {
  // Three openings share one server, so the counts add up: the second one, through the comic API,
  // must leave get_comment at 1.
  auto novel = openWithIds("750022", false);
  EXPECT_EQ(callCount("get_comment"), 1u);
  EXPECT_EQ(callCount("get_comment_list270"), 0u);
  ASSERT_TRUE(novel->mainCommentModel);
  EXPECT_EQ(novel->mainCommentModel->username, "追更党");
  EXPECT_EQ(replyIDs(*novel).size(), 2u);
  EXPECT_EQ(placeholder(*novel), "  你对 追更党 说：");
  backTo(_root);

  openWithIds("750022", true);
  EXPECT_EQ(callCount("get_comment_list270"), 1u);
  EXPECT_EQ(lastParameter("get_comment_list270", "commentid"), "750022");
  EXPECT_EQ(callCount("get_comment"), 1u);
  backTo(_root);

  // The earlier openings have already asked for replies, so the count is taken just before the
  // third one and compared with itself.
  const std::size_t asked = callCount("get_comment_reply");
  auto lacking = NVCommentReplyViewController::create();
  push(lacking);
  EXPECT_EQ(callCount("get_comment_reply"), asked) << "without a record or both ids nothing loads";
  // Without a comment the reply list is not even built, so callers have to expect null here.
  EXPECT_FALSE(lacking->replyList());
}

TEST_F(NVCommentReplyViewControllerTest, AReplyAnswersTheTappedReplyThenTheTappedComment) {
  apptest::logIn("105");
  Value comment = fixtureComment(2);
  auto screen = open(comment);
  int reloads = 0;
  std::vector<bool> detailReloads;
  screen->rfBackBlock = [&] { ++reloads; };
  // The detail block is set together with its flag, and one sent reply then calls it once with
  // true, beside the single call of rfBackBlock.
  screen->isNeedReloadDetailVC = true;
  screen->isNeedReloadDetailVCBlock = [&](bool reload) { detailReloads.push_back(reload); };

  ASSERT_TRUE(ui::testing::tap(row(*screen, 0)->contentLabel()));
  EXPECT_EQ(placeholder(*screen), "  你对 夜猫子 说：");
  EXPECT_EQ(screen->replyCommentID(), "87500220");
  typeAndSend(*screen, "说得好");
  ASSERT_EQ(callCount("write_reply"), 1u);
  // cid names what is answered, the tapped reply, while mid stays the comment the thread belongs
  // to. Only an answer to the comment itself has the same id in both, as the second message shows.
  EXPECT_EQ(lastParameter("write_reply", "cid"), "87500220");
  EXPECT_EQ(lastParameter("write_reply", "mid"), "750022");
  EXPECT_EQ(lastParameter("write_reply", "content"), "说得好");
  EXPECT_EQ(lastParameter("write_reply", "userid"), "105");
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(detailReloads, std::vector<bool>{true});
  ASSERT_EQ(replyIDs(*screen).size(), 3u) << "the first page again, with the new reply";
  // The server stored the tapped reply as the one answered, so the row names its writer and not
  // the writer of the main comment.
  EXPECT_EQ(listOf(*screen)->dataArray().back()->mainCommentStr(), "对 夜猫子 说：说得好");
  // A sent text must leave the input empty, while the choice of whom to answer is kept, so a
  // further message would go to the same reply.
  EXPECT_EQ(screen->plugInTabBar()->GetCommentStr(), "");
  EXPECT_EQ(placeholder(*screen), "  你对 夜猫子 说：") << "the choice stays";
  // The success message is looked for only after this wait.
  advance(nvreplytest::ReplyThreadFixture::kTestMessageWait);
  EXPECT_TRUE(toast("回复成功"));

  // Tapping the comment in the header replaces the earlier choice, so the next message goes out
  // with cid and mid both 750022.
  ASSERT_TRUE(ui::testing::tap(screen->mainHeader()->contentLabel()));
  EXPECT_EQ(placeholder(*screen), "  你对 追更党 说：");
  typeAndSend(*screen, "再说一句");
  EXPECT_EQ(lastParameter("write_reply", "cid"), "750022");
  EXPECT_EQ(lastParameter("write_reply", "mid"), "750022");
}

// Four ways to act while logged out each have to end at the login screen. The test returns to the
// thread after each one, or the login screen left on top would satisfy the next check as well.
TEST_F(NVCommentReplyViewControllerTest, LoggedOutSendingReportingAndDeletingAskForALogin) {
  auto screen = open(fixtureComment(2));
  typeAndSend(*screen, "好");
  EXPECT_TRUE(loginIsShown()) << "send";
  backTo(screen);
  ASSERT_TRUE(ui::testing::tap(screen->mainHeader()->reportOrDeleteBtn()));
  settleTransition();
  EXPECT_TRUE(loginIsShown()) << "the header's report";
  backTo(screen);
  ASSERT_TRUE(ui::testing::tap(row(*screen, 0)->reportOrDeleteBtn()));
  settleTransition();
  EXPECT_TRUE(loginIsShown()) << "a reply's report";
  backTo(screen);
  // Called directly, since a logged-out reader sees a report and not a delete on this reply.
  screen->deleteComment("87500220");
  settleTransition();
  EXPECT_TRUE(loginIsShown()) << "delete";
  backTo(screen);
  EXPECT_FALSE(ui::testing::isAlertVisible());
  // The three counts are added up so that one check shows that nothing was sent by any of the four
  // tries.
  EXPECT_EQ(callCount("write_reply") + callCount("report_comment") + callCount("del_comment"), 0u);
}

TEST_F(NVCommentReplyViewControllerTest, APraiseInTheHeaderGoesBackToTheOpener) {
  apptest::logIn("105");
  auto screen = open(fixtureComment(1));
  std::vector<std::pair<std::string, std::string>> told;
  // Collects each pair of state and count in order, so the test sees how often the opener was told
  // as well as what.
  screen->is_praiseBlock = [&](const std::string& state, const std::string& count) { told.emplace_back(state, count); };
  auto praise = screen->mainHeader()->praiseBtn();
  ASSERT_TRUE(ui::testing::tap(praise));
  // The first praise has to be answered before the second tap, which then takes it back: type 1
  // raises the count from 11 to 12, and type 0 lowers it to 11 again.
  waitForRequests();
  EXPECT_EQ(lastParameter("give_comment_praise", "commentid"), "750021");
  EXPECT_EQ(lastParameter("give_comment_praise", "type"), "1");
  ASSERT_TRUE(ui::testing::tap(praise));
  waitForRequests();
  EXPECT_EQ(lastParameter("give_comment_praise", "type"), "0");
  EXPECT_EQ(told, (std::vector<std::pair<std::string, std::string>>{{"1", "12"}, {"0", "11"}}));
  EXPECT_EQ(praise->title().value_or(""), "11");
}

TEST_F(NVCommentReplyViewControllerTest, AReportSendsTheChosenReasonAndAnyDismissalDropsTheRecogniser) {
  apptest::logIn("105");
  auto screen = open(fixtureComment(2));
  struct Case {
    std::string button;
    std::string type;  // empty: nothing is sent
  };
  // Each choice opens a prompt of its own on the same reply. 灌水 goes out as type 1 and 其他 as type
  // 3, while 取消 must send nothing.
  for (const Case& choice : {Case{"灌水", "1"}, Case{"其他", "3"}, Case{"取消", ""}}) {
    SCOPED_TRACE(choice.button);
    // Counted anew each time because the requests of earlier rounds stay on record.
    const std::size_t before = callCount("report_comment");
    ASSERT_TRUE(ui::testing::tap(row(*screen, 0)->reportOrDeleteBtn()));
    drain();
    ASSERT_TRUE(ui::testing::visibleAlert());
    EXPECT_EQ(ui::testing::visibleAlert()->title, "举报原因选择");
    // While the prompt is up the window carries an extra recogniser, the one that closes it on a
    // tap outside. Every way of closing has to remove it, or it would stay on the window and go on
    // catching taps.
    EXPECT_FALSE(_window->gestureRecognizers().empty());
    ASSERT_TRUE(pressAlert(choice.button));
    EXPECT_TRUE(_window->gestureRecognizers().empty());
    if (!choice.type.empty()) {
      EXPECT_TRUE(toast("举报成功，我们会尽快核实"));
    }
    // Time passes before the count is read, so a request sent late after 取消 would still be
    // noticed.
    advance(1);
    if (choice.type.empty()) {
      EXPECT_EQ(callCount("report_comment"), before);
      continue;
    }
    ASSERT_EQ(callCount("report_comment"), before + 1);
    EXPECT_EQ(lastParameter("report_comment", "type"), choice.type);
    EXPECT_EQ(lastParameter("report_comment", "commentid"), "87500220");
    EXPECT_EQ(lastParameter("report_comment", "userid"), "105");
  }

  ASSERT_TRUE(ui::testing::tap(screen->mainHeader()->reportOrDeleteBtn()));
  drain();
  ASSERT_TRUE(ui::testing::isAlertVisible());
  // The point lies near the window's corner, outside the prompt.
  ASSERT_TRUE(ui::testing::tapAt(_window, {5, 5}));
  advance(1);
  EXPECT_FALSE(ui::testing::isAlertVisible()) << "a tap behind closes the prompt";
  EXPECT_TRUE(_window->gestureRecognizers().empty());
  // Two in all, from 灌水 and 其他: neither 取消 nor the tap outside has sent one.
  EXPECT_EQ(callCount("report_comment"), 2u);
}

TEST_F(NVCommentReplyViewControllerTest, DeletingOwnReplyReloadsTheThread) {
  apptest::logIn("105");
  // The reply is written before the screen opens, so it comes with the first page as the third
  // row. Being the reader's own, it offers 删除 instead of a report.
  const std::string mine = writeReplyAs("105", "750022", "我的回复");
  auto screen = open(fixtureComment(2));
  std::vector<std::string> deleted;
  int reloads = 0;
  screen->deleteCommentIDBlock = [&](const std::string& id) { deleted.push_back(id); };
  screen->rfBackBlock = [&] { ++reloads; };
  ASSERT_EQ(replyIDs(*screen).size(), 3u);
  auto button = row(*screen, 2)->reportOrDeleteBtn();
  EXPECT_EQ(button->currentTitle().value_or(""), "删除");
  ASSERT_TRUE(ui::testing::tap(button));
  drain();
  ASSERT_TRUE(ui::testing::visibleAlert());
  EXPECT_EQ(ui::testing::visibleAlert()->message, "是否删除该评论？");
  ASSERT_TRUE(pressAlert("删除"));
  // After the confirmation the deleted id goes to the opener, rfBackBlock runs once, and the
  // thread is loaded again without the reply. The screen stays open, unlike after deleting the
  // main comment.
  EXPECT_EQ(lastParameter("del_comment", "commentid"), mine);
  EXPECT_EQ(deleted, std::vector<std::string>{mine});
  EXPECT_EQ(reloads, 1);
  EXPECT_TRUE(toast("删除回复成功"));
  EXPECT_EQ(replyIDs(*screen), (std::vector<std::string>{"87500220", "87500221"}));
  EXPECT_EQ(_navigation->topViewController(), screen);
  EXPECT_TRUE(_window->gestureRecognizers().empty());
}

TEST_F(NVCommentReplyViewControllerTest, DeletingTheOwnCommentClosesTheScreen) {
  apptest::logIn("105");
  Value written;
  // The comment is really written on the server, which also fills in the record. The screen
  // therefore opens with an id that user 105 may delete.
  const std::string id = writeCommentAs("105", "要删的评论", &written);
  ASSERT_FALSE(id.empty());
  auto screen = open(written);
  std::vector<std::string> deleted;
  int reloads = 0;
  screen->deleteCommentIDBlock = [&](const std::string& gone) { deleted.push_back(gone); };
  screen->rfBackBlock = [&] { ++reloads; };
  auto button = screen->mainHeader()->reportOrDeleteBtn();
  // The selected state of the header's button stands for delete.
  ASSERT_TRUE(button->isSelected()) << "the own comment offers delete";
  ASSERT_TRUE(ui::testing::tap(button));
  ASSERT_TRUE(pressAlert("删除"));
  // Deleting the main comment leaves nothing to show, so the screen pops itself. The move has to
  // settle before the top of the stack is read.
  settleTransition();
  EXPECT_EQ(deleted, std::vector<std::string>{id});
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(_navigation->topViewController(), _root);
  EXPECT_TRUE(toast("删除评论成功"));
}

TEST_F(NVCommentReplyViewControllerTest, ARefusedDeleteTellsNobody) {
  apptest::logIn("105");
  auto screen = open(fixtureComment(2));
  std::vector<std::string> deleted;
  int reloads = 0;
  screen->deleteCommentIDBlock = [&](const std::string& id) { deleted.push_back(id); };
  screen->rfBackBlock = [&] { ++reloads; };
  // The method is called directly because a row by another writer offers only a report.
  screen->deleteComment("87500220");  // written by someone else: the server refuses
  ASSERT_TRUE(pressAlert("删除"));
  // The request does go out, and the refusal shows only in what follows: neither block runs, no
  // success message appears, and the rows and the screen stay as they were.
  EXPECT_EQ(callCount("del_comment"), 1u);
  EXPECT_TRUE(deleted.empty());
  EXPECT_EQ(reloads, 0);
  EXPECT_FALSE(toast("删除回复成功"));
  EXPECT_EQ(replyIDs(*screen).size(), 2u);
  EXPECT_EQ(_navigation->topViewController(), screen);
}

TEST_F(NVCommentReplyViewControllerTest, RepliesPageDownToTheLastPageAndStopAtTheTop) {
  // Twelve replies are more than one page of ten, which leaves two for the second page.
  for (int i = 0; i < 12; ++i) writeReplyAs("105", "750020", "第" + std::to_string(i) + "条回复");
  auto screen = open(fixtureComment(0));
  auto list = listOf(*screen);
  ASSERT_EQ(replyIDs(*screen).size(), 10u);
  EXPECT_FALSE(list->refreshFooter()->isFooterHidden()) << "ten replies show the footer";
  // The end marker is the start of the next request: "10" after the first page, then "0" once the
  // last page has come.
  EXPECT_EQ(screen->end(), "10");

  pullUp(list);
  ASSERT_EQ(callCount("get_comment_reply"), 2u);
  EXPECT_EQ(lastParameter("get_comment_reply", "start"), "10");
  EXPECT_EQ(lastParameter("get_comment_reply", "type"), "1");
  const auto ids = replyIDs(*screen);
  ASSERT_EQ(ids.size(), 12u);
  // A set drops repeated ids, so twelve in it prove that the second page added new replies and
  // none twice.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), 12u);
  EXPECT_EQ(screen->end(), "0");

  // The last page came: neither a pull nor a call asks again.
  pullUp(list);
  // Called directly as well, because the pull alone could be stopped by the footer before it
  // reaches this method. Neither may raise the count of 2.
  screen->getMoreReplyData();
  drain();
  EXPECT_TRUE(toast(NVReplyThreadViewController::kNoMoreText));
  waitForRequests();
  EXPECT_EQ(callCount("get_comment_reply"), 2u);
  EXPECT_EQ(replyIDs(*screen).size(), 12u);

  // Upwards the screen does ask once, from "0" with type 0, although it already began at the
  // start. The empty answer brings the message, hides the header and leaves the rows as they are.
  pullDown(list);
  ASSERT_EQ(callCount("get_comment_reply"), 3u);
  EXPECT_EQ(lastParameter("get_comment_reply", "start"), "0");
  EXPECT_EQ(lastParameter("get_comment_reply", "type"), "0");
  EXPECT_TRUE(toast(NVReplyThreadViewController::kTopText));
  EXPECT_TRUE(list->refreshHeader()->isHidden());
  EXPECT_EQ(replyIDs(*screen), ids);
}

TEST_F(NVCommentReplyViewControllerTest, OfflineAtOpeningOnlyTheTitleShows) {
  // The override has to be set before the screen opens, because the network is checked while it is
  // being built.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto screen = open(fixtureComment(2));
  EXPECT_TRUE(toast("网络连接失败，请检查网络设置"));
  EXPECT_TRUE(ui::testing::showsText(_window, "评论详情"));
  // Neither the input bar nor the list exists after an offline opening, so code using them must
  // allow for null.
  EXPECT_FALSE(screen->plugInTabBar());
  EXPECT_FALSE(screen->replyList());
  EXPECT_EQ(callCount("get_comment_reply"), 0u);
}

TEST_F(NVCommentReplyViewControllerTest, TheInputBarGoesWithTheScreen) {
  auto screen = open(fixtureComment(2));
  // Held weakly so that the test does not keep the bar alive itself. Each lock lasts for one
  // statement only.
  std::weak_ptr<CommentPlugInTabBarView> bar = screen->plugInTabBar();
  ASSERT_TRUE(bar.lock());
  EXPECT_TRUE(ui::testing::isVisible(*bar.lock()));
  screen->reportComment("87500220");  // logged out: the login screen covers it
  settleTransition();
  EXPECT_TRUE(bar.lock()->isHidden()) << "hidden while another screen shows";
  backTo(screen);
  EXPECT_FALSE(bar.lock()->isHidden());
  backTo(_root);
  // The screen has left the stack, but the test still owns it. Dropping that last hold and running
  // the pending work lets the bar go with it.
  screen.reset();
  drain();
  EXPECT_FALSE(bar.lock()) << "removed when the screen ends";
}

TEST_F(NVCommentReplyViewControllerTest, RendersTheThreadToAPicture) {
  apptest::logIn("105");
  // The reply answers another reply and holds a face code, so the picture covers the text naming
  // the answered writer and the face within a line.
  writeReplyAs("105", "750022", "我也这么觉得[微笑]", "87500220");
  auto screen = open(fixtureComment(2));
  ASSERT_EQ(replyIDs(*screen).size(), 3u);
  const auto rendered = _sandbox.path("nv-comment-reply.png");
  EXPECT_TRUE(ui::testing::renderToPNG(_window, rendered));
  ui::testing::keepScreenshot(rendered, "nv-comment-reply.png");
  // The earlier steps only prove that a picture was written. What it looks like is judged here.
  EXPECT_TRUE(testsupport::screenLooksRight());
}

}  // namespace
