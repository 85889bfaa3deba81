// The comment praise list and the plaza comment messages as a user meets
// them, and a praise given through the servers reaching the praised user.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/Comments/KPComments/CommentReplyViewController.h"
#include "app/MessageCenter/Model/CommentPraisedModel.h"
#include "app/MessageCenter/PalzaComment/MyPalzaCommentViewController.h"
#include "app/MessageCenter/PalzaComment/MyPalzaReplyTableViewCell.h"
#include "app/MessageCenter/PalzaComment/WorkReplyModel.h"
#include "app/MessageCenter/View/KPCommentPraisedCellAboutFictionAndComic.h"
#include "app/NVWorksDetail/Model/WorkFloorModel.h"
#include "app/NVWorksDetail/ViewController/NVCommentDetailViewController.h"
#include "app/MessageCenter/ViewController/KPCommentPraisedViewController.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "app/MessageCenter/MessageScreensTestSupport.h"

namespace {

using foundation::Value;
using messagetest::MessageScreensFixture;

class PraiseMessagesTest : public MessageScreensFixture {};

TEST_F(PraiseMessagesTest, PagesEndWithAToastAndTheBoxOpensThePraisedComment) {
  auto screen = KPCommentPraisedViewController::create(0);
  open(screen);
  auto table = screen->commentPraisedTableView();
  ASSERT_EQ(rows(table), 10);
  EXPECT_TRUE(shows("漫画评论的赞"));
  auto cell = std::dynamic_pointer_cast<KPCommentPraisedCellAboutFictionAndComic>(
      ui::testing::showRow(table, ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(cell);
  EXPECT_TRUE(ui::testing::showsText(cell, "赞了你的评论"));
  EXPECT_TRUE(looksRight("message-comment-praise.png"));
  // The label wraps the record's title, so a title X has to read 来自《X》. The expected text comes
  // from the list's own first record and follows the fixtures if they change.
  EXPECT_EQ(cell->fromLabel()->text(), "来自《" + screen->praisedDataArray().front()->title + "》");

  // pages is the servers' total of list requests so far, the ones before the loop included, not
  // the number of turns taken. The limit of 20 ends the paging if the closing toast does not come,
  // and the assertion after the loop then fails.
  std::size_t pages = callCount("get_comment_praise_list");
  while (!toast(KPCommentPraisedViewController::kNoMoreText) && pages < 20) {
    screen->loadMoreFooter();
    waitForRequests();
    pages = callCount("get_comment_praise_list");
  }
  ASSERT_TRUE(toast(KPCommentPraisedViewController::kNoMoreText));
  const long all = rows(table);
  // start is an offset in rows, not a page number. It equals the rows held at the end, so the last
  // request asked for what follows the final row and added nothing.
  EXPECT_EQ(_server->lastCall("get_comment_praise_list").parameter("start"), std::to_string(all));

  // The first row is looked up again because the table has loaded more since, and the cell from
  // before the paging need not be the one now showing.
  cell = std::dynamic_pointer_cast<KPCommentPraisedCellAboutFictionAndComic>(
      ui::testing::showRow(table, ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(ui::testing::tap(cell->contentAndPraisePersonView()));
  settle();
  auto detail = std::dynamic_pointer_cast<CommentReplyViewController>(visible());
  ASSERT_TRUE(detail);
  EXPECT_TRUE(detail->ifComicOrFiction());
  // The detail deleted the comment: its first row leaves the list.
  const std::string praised = screen->praisedDataArray().front()->ID;
  // The block is called directly, in place of a deletion made by hand in the detail. The id was
  // copied into its own string first, since the call takes the front record out of the list.
  detail->deleteCommentIDBlock()(praised);
  EXPECT_EQ(rows(table), all - 1);
}

TEST_F(PraiseMessagesTest, APraiseGivenThroughTheServersReachesThePraisedUser) {
  const std::string before = std::to_string(callCount("get_comment_prais_new_state"));
  auto& center = MessageCenter::sharedMessageCenter();
  // This call sends a request, and the number is read from the centre's stored value, so
  // waitForRequests() has to come between the two. The result is the baseline for the count + 1 at
  // the end.
  center.latestComicCommentPraisedNumber();
  waitForRequests();
  const std::int64_t count = center.comicCommentPraisedNum().get();
  // Another fixture user praises one of 101's comments.
  const std::string comment = _server->fixtures().comments().front().id;
  // The praise can raise 101's count only if the comment belongs to 101, so the fixture is checked
  // before the praise is sent.
  ASSERT_EQ(_server->fixtures().comments().front().userId, kUser);
  // The request goes straight through the API with 102 as the giver, because the app itself is
  // logged in as 101 and has to stay so to see its own count rise.
  MHXfrNetworkAPI::postGive_comment_praiseByUserid(Value("102"), Value(comment), Value("1"), Value("0"), Value("0"),
                                                   nullptr, MHXfrFailureBlock::nothingWaits(), false);
  waitForRequests();
  center.latestComicCommentPraisedNumber();
  waitForRequests();
  EXPECT_EQ(center.comicCommentPraisedNum().get(), count + 1);
}

TEST(PraiseRecordTest, TheTitleBadgeShowsFromTwoCharactersAndTheTimeReadsAsItsDisplayText) {
  // The record has a numeric id, a null content and a one-character title. The model has to turn
  // them into the string "7", an empty comment and a title too short for a badge.
  auto model = CommentPraisedModel::initWithDic(Value{{"id", 7}, {"content", nullptr}, {"user_title", {{"cur_title", "老"}}}});
  EXPECT_EQ(model->ID, "7");
  EXPECT_EQ(model->mainCommentStr(), "");
  EXPECT_FALSE(model->event_time.empty()) << "a missing time shows as time 0";
  auto cell = KPCommentPraisedCellAboutFictionAndComic::create();
  // The cell is in no window or table that would size it, so it gets a frame by hand before its
  // labels are measured.
  cell->setFrame({0, 0, 375, 200});
  // The check walks the cell afresh at each call, so the count describes the record set last.
  const auto squeezed = [&] {
    const auto findings = ui::testing::checkViewTree(cell);
    return std::count_if(findings.begin(), findings.end(), [](const auto& finding) {
      return finding.kind == ui::testing::FindingKind::squeezedView;
    });
  };
  // 老 is one character but three bytes in UTF-8, so the limit of two has to be counted in
  // characters. Below it the badge takes no width, and that must not be reported as a squeezed
  // view.
  cell->setComicDataModel(*model);
  EXPECT_EQ(cell->appellationLabel()->frame().width(), 0);
  // Without width its border would still draw a sliver after the level badge.
  EXPECT_FALSE(ui::testing::isVisible(*cell->appellationLabel()));
  EXPECT_EQ(squeezed(), 0);
  // title_id holds the badge's text. Three characters pass the limit, and the same cell is filled
  // again, so this also shows that a hidden badge comes back when a cell is reused.
  model->title_id = "老读者";
  cell->setComicDataModel(*model);
  EXPECT_EQ(cell->appellationLabel()->frame().width(), 45);
  EXPECT_TRUE(ui::testing::isVisible(*cell->appellationLabel()));
  EXPECT_EQ(squeezed(), 0);
}

class PlazaMessagesTest : public MessageScreensFixture {
 protected:
  // A reply row shows "writer 回复 target ：text".
  bool showsPart(const std::string& text) const {
    // The row puts names around the text, so an exact match would miss it.
    return ui::testing::showsText(_window, text, ui::testing::TextMatch::contains);
  }
};

TEST_F(PlazaMessagesTest, BothTabsLoadUnreadDotsShowAndAnEntryOpensItsDetail) {
  auto screen = MyPalzaCommentViewController::create();
  open(screen);
  // Both tables are filled by opening the screen, before the second tab has been tapped.
  EXPECT_EQ(rows(screen->workReplyTableView()), 6);
  EXPECT_EQ(rows(screen->commentReplyTableView()), 3);
  EXPECT_FALSE(screen->workReplyIsReadView()->isHidden());
  EXPECT_FALSE(screen->commentReplyIsReadView()->isHidden());
  // Rows count from 0, so row 4 is the fifth entry.
  auto cell = std::dynamic_pointer_cast<MyPalzaReplyTableViewCell>(
      ui::testing::showRow(screen->workReplyTableView(), ui::IndexPath::forRow(4, 0)));
  ASSERT_TRUE(cell);
  // The fifth latest comment on the user's newest commented work.
  EXPECT_EQ(cell->floorCount()->text(), "第35楼");
  EXPECT_TRUE(looksRight("message-plaza-comments.png"));

  screen->workRefreshFooter();
  waitForRequests();
  EXPECT_TRUE(toast(MyPalzaCommentViewController::kNoMoreText)) << "the next works page starts where it ends";
  EXPECT_EQ(rows(screen->workReplyTableView()), 6);

  // After the visit to the replies tab neither dot may remain, the one on the works tab included.
  ASSERT_TRUE(ui::testing::tap(find("palza.tab.replies")));
  advance(0.3);
  EXPECT_TRUE(screen->workReplyIsReadView()->isHidden());
  EXPECT_TRUE(screen->commentReplyIsReadView()->isHidden());
  ASSERT_TRUE(ui::testing::selectRow(screen->commentReplyTableView(), ui::IndexPath::forRow(0, 0)));
  settle();
  EXPECT_NE(visible(), screen) << "the entry opens its comment's detail";
}

// Keeps the order of the detail's list, because the caller checks which reply comes first.
std::vector<std::string> replyIDs(const NVCommentDetailViewController& detail) {
  std::vector<std::string> ids;
  for (const auto& reply : detail.dataArr()) ids.push_back(reply->rid);
  return ids;
}

TEST_F(PlazaMessagesTest, EachEntryOpensTheCommentItNamesWithItsReplies) {
  auto screen = MyPalzaCommentViewController::create();
  open(screen);

  // A comment on the user's work: the comment and its replies.
  ASSERT_FALSE(screen->workDataArr().empty());
  // The record behind row 0 is kept before the tap, so that the detail can be compared with the
  // entry that opened it.
  const auto comment = screen->workDataArr().front();
  ASSERT_TRUE(ui::testing::selectRow(screen->workReplyTableView(), ui::IndexPath::forRow(0, 0)));
  settle();
  auto detail = std::dynamic_pointer_cast<NVCommentDetailViewController>(visible());
  ASSERT_TRUE(detail);
  waitForRequests();
  // A detail can open and still find no comment, which it would report with this toast. Checking
  // the screen's type alone would not notice that.
  EXPECT_FALSE(toast("评论不存在或已删除"));
  EXPECT_TRUE(shows(comment->mainCommentStr()));
  EXPECT_FALSE(detail->dataArr().empty()) << "the comment's replies";
  EXPECT_TRUE(showsPart(detail->dataArr().front()->rContent));

  // The replies tab belongs to the list screen, so the detail has to be left before the second
  // half can tap it.
  ASSERT_TRUE(ui::testing::tap(find("backButton")));
  settle();
  advance(2);

  // A reply to the user's comment: the thread opens at that reply.
  ASSERT_TRUE(ui::testing::tap(find("palza.tab.replies")));
  advance(0.3);
  ASSERT_FALSE(screen->commentDataArr().empty());
  const auto reply = screen->commentDataArr().front();
  ASSERT_TRUE(ui::testing::selectRow(screen->commentReplyTableView(), ui::IndexPath::forRow(0, 0)));
  settle();
  detail = std::dynamic_pointer_cast<NVCommentDetailViewController>(visible());
  ASSERT_TRUE(detail);
  waitForRequests();
  EXPECT_FALSE(toast("评论不存在或已删除"));
  const auto ids = replyIDs(*detail);
  ASSERT_FALSE(ids.empty());
  // Finding the reply somewhere in the thread is not enough: its id has to be the first one.
  EXPECT_EQ(ids.front(), reply->ids);
  EXPECT_TRUE(showsPart(reply->mainCommentStr()));
}

TEST(PlazaRecordTest, UnreadMarksFloorsAndWidthsReadAsTheListsNeed) {
  // Zero means unread whether it comes as a number or as a string. "1" and a missing state both
  // count as read.
  for (const auto& [state, unread] : std::vector<std::pair<Value, bool>>{
           {Value(0), true}, {Value("0"), true}, {Value("1"), false}, {Value(), false}}) {
    Value item{{"id", "1"}};
    // A null state stands for a record without the key, so the key is left out instead of being
    // set to null.
    if (!state.is_null()) item["read_state"] = state;
    EXPECT_EQ(WorkReplyModel::initWithDataDic(item)->isUnread(), unread) << foundation::writeJSON(item);
  }
  // The content arrives percent-encoded: %E5%A5%BD are the three UTF-8 bytes of 好.
  auto model = WorkReplyModel::initWithDataDic(Value{{"content", "%E5%A5%BD"}});
  EXPECT_EQ(model->mainCommentStr(), "好");
  auto cell = MyPalzaReplyTableViewCell::create("workReplyCell", true);
  cell->setDataModel(model);
  EXPECT_EQ(cell->floorCount()->text(), "第1楼") << "a missing floor is floor 1";
}

}  // namespace
