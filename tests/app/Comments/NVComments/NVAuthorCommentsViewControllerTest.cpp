// The novel author zone against the stand-in servers: the handed-over rows
// shown without a request, row heights and the answered comment's block,
// the end of the list, opening a thread, and reporting and deleting.
//
// Fixture novel 5002's author zone holds an answer to the newest comment
// ("mes_id" 1) and a notice.
#include "app/Comments/NVComments/NVAuthorCommentsViewController.h"

#include <gtest/gtest.h>

#include "app/Comments/NVComments/NVAuthorReplyViewController.h"
#include "app/General/Utility/SelectFaceString.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/Text.h"
#include "platform/net/NetError.h"
#include "platform/ui/Button.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "testing/AppStandInServers.h"
#include "tests/app/Comments/NVComments/NVCommentsTestSupport.h"

namespace {

using foundation::Value;

class NVAuthorCommentsViewControllerTest : public nvcommentstest::NovelCommentScreensFixture {
 protected:
  // Lets go of the screen before the base fixture's destructor runs.
  ~NVAuthorCommentsViewControllerTest() override { _zone.reset(); }

  void waitForRequests() { waitForRequestsOver(0.5); }

  // Opens the zone as the detail page does, with the server's first page.
  void open() {
    // The rows and the end marker must be in place before the push, because the screen shows them
    // without asking for them. The recorded calls are cleared after the helper's own fetch, so a
    // later count of get_author_comment holds only what the screen itself asked.
    Value page;
    fetchFirstPage(page);
    _zone = NVAuthorCommentsViewController::create();
    _zone->bookId = "5002";
    for (const Value& row : foundation::arrayValue(page, "data")) _zone->commentsArr.push_back(row);
    _zone->firstEnd = foundation::stringValue(page, "end");
    _server->clearCalls();
    push(_zone);
    waitForRequests();
  }
  // The first page as the server gives it, fetched as the detail page does.
  void fetchFirstPage(Value& page) {
    // The page comes back through a parameter because ASSERT_TRUE needs a function returning void.
    // It starts as an empty object, so after an error the caller finds no rows in it. Both
    // callbacks set done, which ends the wait either way, and they write to locals by reference,
    // so the function must not return before one of them has run.
    page = Value::object();
    bool done = false;
    NVXfrNetworkAPI::getAuthorCommentByUserid(
        Value("0"), Value("5002"), Value("0"), Value("0"), Value("0"),
        [&](Value& reply) {
          page = foundation::dictValue(reply, "data");
          done = true;
        },
        [&](const net::NetError&) { done = true; }, false);
    ASSERT_TRUE(runUntil([&] { return done; }));
  }
  std::shared_ptr<ui::TableViewCell> row(long index) {
    return ui::testing::showRow(_zone->commentsTableView(), {0, index});
  }
  // The identifier is matched by its prefix, as the part after the dot differs from row to row.
  // The result is null when the row holds no such button, so callers assert it before tapping.
  std::shared_ptr<ui::Button> actionOf(long index) {
    // Each row's button carries its comment's id.
    return std::dynamic_pointer_cast<ui::Button>(ui::testing::findView(row(index), [](const ui::View& view) {
      return view.accessibilityIdentifier().starts_with("nvAuthorCommentDeleteOrReport.");
    }));
  }

  std::shared_ptr<NVAuthorCommentsViewController> _zone;
};

// The zone is filled by hand-over alone: two rows and no get_author_comment call. The height
// checks use the same rows, the answer at index 0 and the notice at index 1, and only the answer
// has the quoted block.
TEST_F(NVAuthorCommentsViewControllerTest, HandedOverRowsShowWithoutARequestAndMeasureBothTexts) {
  open();
  EXPECT_EQ(_server->calls("get_author_comment").size(), 0u);
  ASSERT_EQ(_zone->storeCommentArray().size(), 2u);
  EXPECT_TRUE(ui::testing::showsText(_window, "作者专区"));
  const double width = ui::Screen::mainScreen().bounds().size.width;
  EXPECT_DOUBLE_EQ(NVAuthorCommentsViewController::textWidth(), width - 91);
  const Value& answer = _zone->storeCommentArray()[0];
  const Value& notice = _zone->storeCommentArray()[1];
  // One-line texts are 20.27 high: a notice adds 70, an answer with its
  // one-line quote 100.
  for (const Value* row : {&notice, &answer, &foundation::dictValue(answer, "reply_data")}) {
    // The expected heights hold only while each text fits on one line. A longer fixture text fails
    // here with its reason instead of as an unexplained height below.
    ASSERT_LT(foundation::text::composedCharacterCount(foundation::stringValue(*row, "content")), 17u)
        << "a served text of one line";
  }
  EXPECT_NEAR(NVAuthorCommentsViewController::heightForRow(notice), 20.2725 + 70, 1e-3);
  // The answer's own line and the quoted line are both measured: 20.2725 + 20.2725 + 100 =
  // 140.545, against 90.2725 for the notice.
  EXPECT_NEAR(NVAuthorCommentsViewController::heightForRow(answer), 20.2725 + 20.2725 + 100, 1e-3);
  EXPECT_TRUE(ui::testing::findByAccessibilityId(row(0), "nvAuthorCommentReplyBlock"));
  EXPECT_FALSE(ui::testing::findByAccessibilityId(row(1), "nvAuthorCommentReplyBlock"));
}

TEST_F(NVAuthorCommentsViewControllerTest, APullDownAtTheEndShowsTheEndInTheFooter) {
  open();
  // The reload asks from 0 again and its rows replace the handed-over ones, so the count stays 2
  // instead of growing to 4. That page is also the last, which the footer has to show.
  _zone->loadReplyLatestData();
  waitForRequests();
  EXPECT_EQ(_server->lastCall("get_author_comment").parameter("start"), "0");
  EXPECT_EQ(_server->lastCall("get_author_comment").parameter("userid"), "0");
  EXPECT_EQ(_zone->storeCommentArray().size(), 2u);
  ASSERT_TRUE(_zone->commentsTableView()->refreshFooter());
  EXPECT_FALSE(_zone->commentsTableView()->refreshFooter()->isFooterHidden());
  EXPECT_EQ(_zone->commentsTableView()->refreshFooter()->state(), ui::RefreshState::noMoreData);
}

TEST_F(NVAuthorCommentsViewControllerTest, APullAfterTheLastPageAsksNothing) {
  open();
  // An end of "0" marks the last page. The test depends on it, so it is asserted before more is
  // asked for.
  ASSERT_EQ(_zone->firstEnd, "0");
  _zone->loadReplyMoreData();
  waitForRequests();
  // Asking from 0 would bring the same rows once more.
  EXPECT_EQ(_server->calls("get_author_comment").size(), 0u);
  EXPECT_EQ(_zone->storeCommentArray().size(), 2u);
  EXPECT_TRUE(toast("没有更多消息了"));
  EXPECT_FALSE(_zone->commentsTableView()->refreshFooter()->isFooterHidden());
  EXPECT_EQ(_zone->commentsTableView()->refreshFooter()->state(), ui::RefreshState::noMoreData);
}

TEST_F(NVAuthorCommentsViewControllerTest, AnAnswerOpensTheThreadOfTheCommentItAnswers) {
  open();
  const Value answer = _zone->storeCommentArray()[0];
  ASSERT_TRUE(ui::testing::selectRow(_zone->commentsTableView(), {0, 0}));
  waitForRequests();
  // The new screen is looked up only once the push animation has run its full time.
  advance(ui::NavigationController::kTransitionDuration + 0.05);
  auto thread = std::dynamic_pointer_cast<NVAuthorReplyViewController>(_navigation->topViewController());
  ASSERT_TRUE(thread);
  // Two ids of the answer are used: "reply" names the comment to load as the head of the thread,
  // and the answer's own "id" becomes the entry at which the thread opens.
  EXPECT_EQ(_server->lastCall("get_comment").parameter("commentid"), foundation::stringValue(answer, "reply"));
  EXPECT_EQ(foundation::stringValue(thread->commentDic, "id"), foundation::stringValue(answer, "reply"));
  EXPECT_EQ(thread->startID, foundation::stringValue(answer, "id"));
}

TEST_F(NVAuthorCommentsViewControllerTest, AReportNamesTheCommentNotItsWriter) {
  // User 104 did not write the notice, so its button offers 举报 and not a delete. The report must
  // carry the notice's own id, and the reason 其他 is sent as type 3.
  apptest::logIn("104");
  open();
  const Value notice = _zone->storeCommentArray()[1];
  auto action = actionOf(1);
  ASSERT_TRUE(action);
  EXPECT_EQ(action->title().value_or(""), "举报");
  ASSERT_TRUE(ui::testing::tap(action));
  drain();
  ASSERT_TRUE(ui::testing::pressAlertButton("其他"));
  waitForRequests();
  EXPECT_EQ(_server->lastCall("report_comment").parameter("commentid"), foundation::stringValue(notice, "id"));
  EXPECT_EQ(_server->lastCall("report_comment").parameter("type"), "3");
  EXPECT_TRUE(_window->gestureRecognizers().empty()) << "the recogniser goes with the alert";
}

}  // namespace
