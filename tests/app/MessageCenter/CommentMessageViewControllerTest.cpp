// The comment messages screen as a user meets it: both lists paged from the
// stand-in servers, the reply bar, deleting one's own comment, reporting
// another's reply, opening threads and the read mark on return.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Comments/KPComments/AuthorCommentReplyViewController.h"
#include "app/Comments/KPComments/CommentReplyViewController.h"
#include "app/MessageCenter/MessageScreensTestSupport.h"
#include "app/MessageCenter/Model/MessageCommentModel.h"
#include "app/MessageCenter/Model/MessageCommentReplyModel.h"
#include "app/MessageCenter/View/CommentAboutMeTableViewCell.h"
#include "app/MessageCenter/View/CommentMessageTableViewCell.h"
#include "app/MessageCenter/View/MessageViews.h"
#include "app/MessageCenter/ViewController/CommentMessageViewController.h"
#include "app/Shared/CommentKit/CommentPlugInTabBarView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"

namespace {

using messagetest::MessageScreensFixture;

class CommentMessageViewControllerTest : public MessageScreensFixture {
 protected:
  std::shared_ptr<CommentMessageViewController> openComic() {
    auto screen = CommentMessageViewController::create(true);
    open(screen);
    return screen;
  }
  std::shared_ptr<CommentMessageTableViewCell> replyRow(const std::shared_ptr<CommentMessageViewController>& screen,
                                                        long row) {
    return std::dynamic_pointer_cast<CommentMessageTableViewCell>(
        ui::testing::showRow(screen->commentTabelView(), ui::IndexPath::forRow(row, 0)));
  }
  std::shared_ptr<CommentAboutMeTableViewCell> myRow(const std::shared_ptr<CommentMessageViewController>& screen,
                                                     long row) {
    return std::dynamic_pointer_cast<CommentAboutMeTableViewCell>(
        ui::testing::showRow(screen->abountMeTableView(), ui::IndexPath::forRow(row, 0)));
  }
  void showMine(const std::shared_ptr<CommentMessageViewController>& /*screen*/) {
    ASSERT_TRUE(ui::testing::tap(find("commentMessage.tab.mine")));
    advance(0.3);
    // The list's rows come into view, and with them its next page.
    waitForRequests();
  }
};

TEST_F(CommentMessageViewControllerTest, BothListsLoadAndTheRepliesPageOnNearTheEnd) {
  auto screen = openComic();
  EXPECT_EQ(_server->calls("get_comment_reply_user").front().parameter("userid"), kUser);
  EXPECT_EQ(_server->calls("get_comment_user").front().parameter("start"), "0");
  ASSERT_GE(rows(screen->commentTabelView()), 10);
  ASSERT_GT(rows(screen->abountMeTableView()), 0);
  auto cell = replyRow(screen, 0);
  ASSERT_TRUE(cell);
  const MessageCommentModel first = *screen->messageCommentArr().front();
  EXPECT_TRUE(ui::testing::showsText(cell, first.userName));
  EXPECT_EQ(cell->fromWhichBook()->text(), "来自漫画《" + first.title + "》");
  EXPECT_TRUE(ui::testing::showsText(cell, "回复"));
  EXPECT_TRUE(looksRight("message-comment-replies.png"));

  // Each list asks for its second page once, when its fourth row of ten
  // shows: the replies at once, the user's own comments once turned to.
  const auto replyPages = _server->calls("get_comment_reply_user");
  ASSERT_EQ(replyPages.size(), 2u);
  EXPECT_EQ(replyPages[1].parameter("start"), "10");
  EXPECT_EQ(_server->calls("get_comment_user").size(), 1u);
  ui::testing::showRow(screen->commentTabelView(), ui::IndexPath::forRow(19, 0));
  ui::testing::showRow(screen->commentTabelView(), ui::IndexPath::forRow(3, 0));
  waitForRequests();
  EXPECT_EQ(callCount("get_comment_reply_user"), 3u) << "the thirteenth row of twenty brought the third page";

  // A pull down replaces the rows with the first page.
  ASSERT_EQ(rows(screen->commentTabelView()), 30);
  screen->commentTabelView()->refreshHeader()->beginRefreshing();
  settle();
  waitForRequests();
  const auto pulls = _server->calls("get_comment_reply_user");
  EXPECT_TRUE(std::any_of(pulls.begin() + 3, pulls.end(), [](const auto& call) { return call.parameter("start") == "0"; }));
  EXPECT_GE(rows(screen->commentTabelView()), 10);
  EXPECT_EQ(screen->messageCommentArr().front()->commentid, first.commentid);

  showMine(screen);
  const auto minePages = _server->calls("get_comment_user");
  ASSERT_EQ(minePages.size(), 2u);
  EXPECT_EQ(minePages[1].parameter("start"), "10");
}

TEST_F(CommentMessageViewControllerTest, TabsAndSwipesSwitchTheListAndMoveTheUnderline) {
  auto screen = openComic();
  auto mine = std::dynamic_pointer_cast<ui::Button>(find("commentMessage.tab.mine"));
  auto replies = std::dynamic_pointer_cast<ui::Button>(find("commentMessage.tab.replies"));
  showMine(screen);
  EXPECT_EQ(screen->bigScrollView()->contentOffset().x, screen->bigScrollView()->frame().width());
  EXPECT_TRUE(mine->isSelected());
  EXPECT_FALSE(replies->isSelected());
  EXPECT_TRUE(looksRight("message-my-comments.png"));
  ASSERT_TRUE(ui::testing::fling(screen->bigScrollView(), {-0.6 * screen->bigScrollView()->frame().width(), 0}));
  EXPECT_EQ(screen->bigScrollView()->contentOffset().x, 0);
  EXPECT_TRUE(replies->isSelected());
  EXPECT_FALSE(mine->isSelected());
}

TEST_F(CommentMessageViewControllerTest, TheReplyBarAddressesTheReplierAndHidesAfterTheAnswer) {
  auto screen = openComic();
  auto cell = replyRow(screen, 0);
  ASSERT_TRUE(ui::testing::tap(cell->replyButton()));
  auto bar = screen->plugInTabBar();
  ASSERT_TRUE(bar);
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(bar->placeHolder()->text(), "你对" + screen->messageCommentArr().front()->userName + "说");
  ASSERT_TRUE(ui::testing::typeText("说得好"));
  ASSERT_TRUE(ui::testing::tap(bar->commentButton()));
  advance(CommentPlugInTabBarView::kSendDelay);
  waitForRequests();
  const auto sent = _server->lastCall("write_reply");
  EXPECT_EQ(sent.parameter("cid"), screen->messageCommentArr().front()->commentid);
  EXPECT_EQ(sent.parameter("mid"), screen->messageCommentArr().front()->reply);
  EXPECT_EQ(sent.parameter("content"), "说得好");
  EXPECT_TRUE(bar->isHidden());
  EXPECT_TRUE(toast("回复成功"));
}

TEST_F(CommentMessageViewControllerTest, DeletingOwnCommentRemovesItsRowAndReportingSendsTheReason) {
  auto screen = openComic();
  showMine(screen);
  const std::size_t before = screen->abouteMeCommentArr().size();
  const std::string deleted = screen->abouteMeCommentArr().front()->commentID;
  ASSERT_TRUE(ui::testing::tap(myRow(screen, 0)->deleteButton()));
  auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "是否删除该评论？");
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  waitForRequests();
  EXPECT_TRUE(toast(CommentMessageViewController::kCommentDeletedText));
  EXPECT_EQ(screen->abouteMeCommentArr().size(), before - 1);
  EXPECT_TRUE(std::none_of(screen->abouteMeCommentArr().begin(), screen->abouteMeCommentArr().end(),
                           [&](const auto& model) { return model->commentID == deleted; }));
  EXPECT_EQ(_server->lastCall("del_comment").parameter("commentid"), deleted);

  ASSERT_TRUE(ui::testing::tap(find("commentMessage.tab.replies")));
  advance(0.3);
  auto cell = replyRow(screen, 0);
  const std::size_t replies = screen->messageCommentArr().size();
  ASSERT_NE(screen->messageCommentArr().front()->user_id, kUser);
  EXPECT_EQ(cell->deleteButton()->accessibilityLabel(), "举报");
  ASSERT_TRUE(ui::testing::tap(cell->deleteButton()));
  alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  for (const char* reason : {"取消", "色情", "灌水", "广告", "其他"}) {
    EXPECT_NE(std::find(alert->buttons.begin(), alert->buttons.end(), reason), alert->buttons.end()) << reason;
  }
  ASSERT_TRUE(ui::testing::pressAlertButton("广告"));
  waitForRequests();
  EXPECT_EQ(_server->lastCall("report_comment").parameter("type"), "2");
  EXPECT_TRUE(toast(CommentMessageViewController::kReportedText));
  EXPECT_EQ(screen->messageCommentArr().size(), replies) << "a report removes nothing";
}

TEST_F(CommentMessageViewControllerTest, ThreadsOpenFromTheRowsAndTheQuotedBoxMarksItsRowRead) {
  auto screen = openComic();
  ASSERT_TRUE(ui::testing::selectRow(screen->commentTabelView(), ui::IndexPath::forRow(0, 0)));
  waitForRequests();
  settle();
  auto thread = std::dynamic_pointer_cast<AuthorCommentReplyViewController>(visible());
  ASSERT_TRUE(thread);
  const auto fetch = _server->lastCall("get_comment");
  EXPECT_EQ(fetch.parameter("commentid"), screen->messageCommentArr().front()->reply);
  EXPECT_EQ(fetch.parameter("type"), "1");
  _navigation->popViewController(false);
  settle();
  waitForRequests();

  ASSERT_TRUE(ui::testing::tap(replyRow(screen, 1)->replyContentView()));
  waitForRequests();
  settle();
  ASSERT_TRUE(std::dynamic_pointer_cast<AuthorCommentReplyViewController>(visible()));
  _navigation->popViewController(false);
  settle();
  waitForRequests();
  EXPECT_EQ(screen->messageCommentArr().at(1)->read_state, "1");
  EXPECT_EQ(replyRow(screen, 1)->bigView()->backgroundColor(), MessageViews::color("e8e8e8"));

  showMine(screen);
  ASSERT_TRUE(ui::testing::tap(myRow(screen, 0)->clickContentButton()));
  settle();
  auto detail = std::dynamic_pointer_cast<CommentReplyViewController>(visible());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->mainQuestionId(), screen->abouteMeCommentArr().front()->commentID);
}

TEST(MessageCommentRecordsTest, RecordsReadTheirItemsAndDecodeTheirTexts) {
  const foundation::Value item{{"id", 5},
                               {"content", "%E5%A5%BD"},
                               {"userid", "102"},
                               {"reply", "90"},
                               {"user_lv_title", {{"exp_lv_id", "3"}}},
                               {"reply_data", {{"id", "90"}, {"content", "plain"}, {"floor_id", "2"}}}};
  auto model = MessageCommentModel::initWithDic(item);
  EXPECT_EQ(model->commentid, "5");
  EXPECT_EQ(model->mainCommentStr(), "好");
  EXPECT_EQ(model->replyCommentStr(), "plain");
  EXPECT_EQ(model->replyID, "90");
  EXPECT_EQ(model->exp_lv_id, "3");
  auto bare = MessageCommentModel::initWithDic(foundation::Value{{"content", "%E5%A5"}});
  EXPECT_EQ(bare->replyCommentStr(), std::nullopt) << "no answered comment, no second text";
  EXPECT_EQ(bare->mainCommentStr(), "") << "a broken escape";
  EXPECT_EQ(bare->exp_lv_id, "");
  auto mine = MessageCommentReplyModel::initWithDic(item);
  EXPECT_EQ(mine->commentID, "5");
  EXPECT_EQ(mine->maxWidth(), model->maxWidth() - 14);
}

}  // namespace
