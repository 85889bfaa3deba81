// The author-zone comment detail against the stand-in servers: the thread
// opened at one entry, which is marked and brought back into view, earlier
// pages that move the mark, answering, and deleting a reply.
#include "app/Comments/NVComments/NVAuthorReplyViewController.h"

#include "app/My/PersonalHomePageController.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "platform/graphics/Color.h"
#include "tests/app/Comments/NVComments/NVReplyThreadTestSupport.h"

namespace {

using foundation::Value;
using nvreplytest::fixtureComment;

class NVAuthorReplyViewControllerTest : public nvreplytest::ReplyThreadFixture {
 protected:
  // Both values are set before the push, because the first request for replies goes out as the
  // screen opens and already carries startID.
  std::shared_ptr<NVAuthorReplyViewController> open(const Value& comment, const std::string& startID) {
    auto screen = NVAuthorReplyViewController::create();
    screen->commentDic = comment;
    screen->startID = startID;
    push(screen);
    return screen;
  }
  // Twelve replies of 路人甲 under the first fixture comment, oldest first.
  std::vector<std::string> writeTwelveReplies() {
    std::vector<std::string> ids;
    // The replies are written one after another, so ids[i] belongs to the text numbered i, and the
    // tests can work out pages and marked rows from the index.
    for (int i = 0; i < 12; ++i) ids.push_back(writeReplyAs("105", "750020", "第" + std::to_string(i) + "条回复"));
    return ids;
  }
  // Gives the row the list means to display, or nothing when no entry is marked, so a test can
  // compare it with a plain number.
  static std::optional<long> markedRow(const NVAuthorReplyViewController& screen) {
    const auto& marked = screen.replyList()->indexPathToDisplay();
    return marked ? std::optional<long>(marked->row) : std::nullopt;
  }
  static bool isYellow(const ui::TableViewCell& cell) { return cell.backgroundColor() == graphics::Color::hex(0xfffce9); }
  // Whether the row lies wholly inside the list's visible part.
  static bool rowIsInView(CommentReplyTableView& list, long index) {
    // The row's rectangle and the content offset are both in the list's content coordinates, so
    // they compare directly. A row cut by the upper or lower edge does not count as in view.
    const ui::Rect row = list.rectForRowAtIndexPath({0, index});
    const double top = list.contentOffset().y;
    return row.minY() >= top && row.maxY() <= top + list.bounds().height();
  }
};

TEST_F(NVAuthorReplyViewControllerTest, TheThreadOpensAtTheEntryAndMarksIt) {
  const auto ids = writeTwelveReplies();
  // Opening at ids[7] brings two replies before it as well: the list runs from ids[5] to ids[11],
  // seven rows, and the entry lands on row 7 - 5 = 2. Type 3 is the request for a page around an
  // entry.
  auto screen = open(fixtureComment(0), ids[7]);
  ASSERT_EQ(callCount("get_comment_reply"), 1u);
  EXPECT_EQ(lastParameter("get_comment_reply", "id"), "750020");
  EXPECT_EQ(lastParameter("get_comment_reply", "start"), ids[7]);
  EXPECT_EQ(lastParameter("get_comment_reply", "type"), "3");
  EXPECT_EQ(lastParameter("get_comment_reply", "userid"), "0");
  EXPECT_EQ(callCount("get_comment"), 0u);

  EXPECT_TRUE(ui::testing::showsText(_window, "评论详情"));
  EXPECT_EQ(placeholder(*screen), "  对 漫画迷(4#) 说：");
  EXPECT_EQ(screen->mainHeader()->dataModel()->ID, "750020");
  EXPECT_EQ(screen->mainHeader()->dataModel()->username, "漫画迷");
  EXPECT_EQ(replyIDs(*screen), std::vector<std::string>(ids.begin() + 5, ids.end()));
  EXPECT_EQ(listOf(*screen)->dataArray()[0]->mainCommentUserName, "漫画迷");
  ASSERT_EQ(markedRow(*screen), 2);
  EXPECT_TRUE(isYellow(*row(*screen, 2)));
  EXPECT_FALSE(isYellow(*row(*screen, 1)));
  // The flag allows one scroll to the mark, and building the first rows has already spent it.
  EXPECT_FALSE(listOf(*screen)->isShowAnimation()) << "the first rows built used the scroll";
}

TEST_F(NVAuthorReplyViewControllerTest, AnEntryThatAnswersNothingMarksNothing) {
  // The entry is the comment itself, whose id matches none of its replies. The thread then loads
  // as usual, with no yellow row and no scrolling.
  auto screen = open(fixtureComment(2), "750022");
  EXPECT_EQ(lastParameter("get_comment_reply", "start"), "750022");
  ASSERT_EQ(replyIDs(*screen).size(), 2u);
  EXPECT_FALSE(markedRow(*screen));
  EXPECT_FALSE(isYellow(*row(*screen, 0)));
  EXPECT_FALSE(isYellow(*row(*screen, 1)));
  EXPECT_DOUBLE_EQ(listOf(*screen)->contentOffset().y, 0);
}

TEST_F(NVAuthorReplyViewControllerTest, EarlierPagesMoveTheMarkAndComingBackBringsItIntoView) {
  const auto ids = writeTwelveReplies();
  // Opened at the newest reply, the list holds ids[9] to ids[11] with the mark on row 2, and start
  // is "9", the place from which earlier replies are asked.
  auto screen = open(fixtureComment(0), ids[11]);
  auto list = listOf(*screen);
  ASSERT_EQ(replyIDs(*screen), std::vector<std::string>(ids.begin() + 9, ids.end()));
  EXPECT_EQ(screen->start(), "9");
  ASSERT_EQ(markedRow(*screen), 2);

  // The pull puts the nine earlier replies on top, so the mark has to move from row 2 to 2 + 9 =
  // 11 to stay on the same reply. Start falls to "0", yet the header stays until a further pull
  // finds nothing.
  pullDown(list);
  EXPECT_EQ(lastParameter("get_comment_reply", "start"), "9");
  EXPECT_EQ(lastParameter("get_comment_reply", "type"), "0");
  EXPECT_TRUE(toast(NVReplyThreadViewController::kEarlierLoadedText));
  EXPECT_EQ(replyIDs(*screen), ids) << "the earlier replies above the shown ones";
  EXPECT_EQ(screen->start(), "0");
  ASSERT_EQ(markedRow(*screen), 11);
  EXPECT_FALSE(list->refreshHeader()->isRefreshing());
  EXPECT_FALSE(list->refreshHeader()->isHidden());

  // Away to a personal page and back: the next rows built bring the mark into view.
  ASSERT_TRUE(ui::testing::scrollTo(list, {0, 0}));
  // Makes sure the marked row really is out of sight, or the later check that it came into view
  // would prove nothing.
  ASSERT_FALSE(rowIsInView(*list, 11));
  auto home = PersonalHomePageController::create();
  _navigation->pushViewController(home, false);
  settleTransition();
  EXPECT_FALSE(list->isShowAnimation());
  _navigation->popViewController(false);
  settleTransition();
  // The small scroll makes the list build rows after the return, and that triggers the one jump to
  // the mark. Settling lets the jump finish before the position is read, and the flag is off again
  // afterwards.
  ASSERT_TRUE(ui::testing::scrollTo(list, {0, 80}));
  ASSERT_TRUE(ui::testing::settle(list));
  EXPECT_TRUE(rowIsInView(*list, 11));
  EXPECT_FALSE(list->isShowAnimation());

  // With start at "0" nothing earlier exists: the pull says so, hides the header and leaves the
  // rows alone.
  pullDown(list);
  EXPECT_TRUE(toast(NVReplyThreadViewController::kTopText));
  EXPECT_TRUE(list->refreshHeader()->isHidden());
  EXPECT_EQ(replyIDs(*screen), ids);
}

TEST_F(NVAuthorReplyViewControllerTest, AReplyReloadsTheThreadAtTheOpeningEntry) {
  apptest::logIn("105");
  auto screen = open(fixtureComment(2), "87500221");
  int reloads = 0;
  screen->rfBackBlock = [&] { ++reloads; };
  EXPECT_EQ(placeholder(*screen), "  对 追更党(2#) 说：");
  // Tapping a reply makes it the one to answer, and tapping the header turns back to the comment.
  // Hence cid and mid are both 750022 when the text is sent.
  ASSERT_TRUE(ui::testing::tap(row(*screen, 0)->contentLabel()));
  EXPECT_EQ(placeholder(*screen), "  你对 夜猫子 说：");
  ASSERT_TRUE(ui::testing::tap(screen->mainHeader()->contentLabel()));
  EXPECT_EQ(placeholder(*screen), "  你对 追更党(2#) 说：");
  typeAndSend(*screen, "作者你好");
  EXPECT_EQ(lastParameter("write_reply", "cid"), "750022");
  EXPECT_EQ(lastParameter("write_reply", "mid"), "750022");
  EXPECT_EQ(reloads, 1);
  ASSERT_EQ(callCount("get_comment_reply"), 2u);
  // The reload keeps the entry the screen was opened with and does not start from the beginning.
  // The new reply goes to the end, so there are three rows and the mark stays on row 1.
  EXPECT_EQ(lastParameter("get_comment_reply", "start"), "87500221");
  EXPECT_EQ(lastParameter("get_comment_reply", "type"), "3");
  EXPECT_EQ(replyIDs(*screen).size(), 3u);
  EXPECT_EQ(markedRow(*screen), 1);
}

TEST_F(NVAuthorReplyViewControllerTest, DeletingOwnReplyReloadsAtTheOpeningEntry) {
  apptest::logIn("105");
  // Written before the screen opens, the reply follows the two of the fixture comment, which puts
  // it, and the mark, on row 2.
  const std::string mine = writeReplyAs("105", "750022", "作者的回答");
  auto screen = open(fixtureComment(2), mine);
  int reloads = 0;
  screen->rfBackBlock = [&] { ++reloads; };
  ASSERT_EQ(markedRow(*screen), 2);
  ASSERT_TRUE(ui::testing::tap(row(*screen, 2)->reportOrDeleteBtn()));
  ASSERT_TRUE(pressAlert("删除"));
  EXPECT_EQ(lastParameter("del_comment", "commentid"), mine);
  EXPECT_TRUE(toast("删除回复成功"));
  EXPECT_EQ(reloads, 1);
  // The reload still asks from the deleted reply's id. The server answers with the two remaining
  // replies, and as none has that id, the mark goes.
  EXPECT_EQ(lastParameter("get_comment_reply", "start"), mine);
  EXPECT_EQ(replyIDs(*screen).size(), 2u);
  EXPECT_FALSE(markedRow(*screen)) << "the entry is gone";
  EXPECT_TRUE(_window->gestureRecognizers().empty());
}

TEST_F(NVAuthorReplyViewControllerTest, WithoutACommentTheScreenStillOpens) {
  // Neither commentDic nor startID is set. The prompt shows an empty name and floor, the header is
  // still built, and the one request brings no replies.
  auto screen = NVAuthorReplyViewController::create();
  push(screen);
  EXPECT_EQ(placeholder(*screen), "  对 (#) 说：");
  ASSERT_TRUE(screen->mainHeader());
  EXPECT_EQ(callCount("get_comment_reply"), 1u);
  EXPECT_TRUE(replyIDs(*screen).empty());
}

}  // namespace
