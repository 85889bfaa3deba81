// The report management of a circle driven as a moderator drives it,
// against the stand-in servers: the circle page's management menu by role,
// both report lists loading at once, deleting, ignoring and restoring as
// rows move between the pending and the deleted list, opening a reported
// item or its author, and the server's refusal shown to a user who no
// longer moderates.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/ComicSquare/PlazaTestSupport.h"
#include "app/Circle/CircleHome/PlazaPersonPageCover.h"
#include "app/Circle/CircleHome/PlazaPersonPageTableVC.h"
#include "app/Circle/CircleHome/PlazaPostsCommentDetailVC.h"
#include "app/Circle/CircleHome/PlazaPostsDetailTVC.h"
#include "app/Circle/CircleManage/CircleReportListModel.h"
#include "app/Circle/CircleManage/ViewControllers/CircleReportDeletedTableViewCell.h"
#include "app/Circle/CircleManage/ViewControllers/CircleReportFirstViewController.h"
#include "app/Circle/CircleManage/CircleManageAlertViewController.h"
#include "app/Circle/CircleManage/MemberManageViewController.h"
#include "app/Circle/CircleManage/ViewControllers/CircleReportListViewController.h"
#include "app/Circle/CircleManage/ViewControllers/CircleReportPendingTableViewCell.h"
#include "app/Circle/CircleManage/ViewControllers/CircleReportSecondViewController.h"
#include "app/General/Views/KPNaviBar.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/General/Views/ZYButton.h"
#include "app/My/PersonalHomePageController.h"
#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/graphics/Image.h"
#include "platform/net/NetError.h"
#include "platform/ui/AlertPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/HeldAction.h"
#include "testing/ReplyGate.h"

namespace {

constexpr const char* kWaitList = "plaza_get_report_wait_list";
constexpr const char* kDeletedList = "plaza_get_report_del_list";

class CircleReportScreensTest : public plazatest::PlazaFixture {
 protected:
  // The report screen of circle 801 for its master, both lists loaded.
  std::shared_ptr<CircleReportListViewController> openReports(const std::string& circle = "801") {
    apptest::logIn("101");
    auto screen = CircleReportListViewController::initWithCircleID(circle);
    // As the app's navigation bar: opaque, with the screen below it.
    _navigation = ui::NavigationController::create(screen);
    _navigation->navigationBar()->setTranslucent(false);
    _window = ui::testing::makeWindow(_navigation);
    EXPECT_TRUE(waitForEveryReply([&] { return callCount(kWaitList) == 1 && callCount(kDeletedList) == 1; }));
    waitForReplies();
    return screen;
  }
  // Until every request sent has had its reply handled.
  void waitForReplies() {
    EXPECT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
    drain();
  }
  template <class Cell>
  std::shared_ptr<Cell> row(const std::shared_ptr<ui::TableView>& table, long index) {
    table->layoutIfNeeded();
    return std::dynamic_pointer_cast<Cell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(index, 0)));
  }
  std::shared_ptr<CircleReportPendingTableViewCell> pendingRow(const std::shared_ptr<CircleReportListViewController>& screen,
                                                               long index) {
    return row<CircleReportPendingTableViewCell>(screen->pendingPage()->tableView(), index);
  }
  // The first pending row whose record passes keep.
  long pendingIndex(const std::shared_ptr<CircleReportListViewController>& screen,
                    bool (*keep)(const CircleReportListModel&)) {
    const auto& records = screen->pendingPage()->dataArray();
    for (std::size_t i = 0; i < records.size(); ++i) {
      if (keep(*records[i])) return static_cast<long>(i);
    }
    ADD_FAILURE() << "no such row";
    return 0;
  }
  // Chooses a menu action; its handler runs once the menu has gone.
  void choose(const std::string& action) {
    ASSERT_TRUE(ui::testing::pressAlertButton(action));
    advance(ui::ViewController::kPresentationDuration + 0.01);
    settle();
  }
  // Answers the confirmation card; its action's request goes out at once,
  // and the card is gone before a toast of the answer would end.
  void confirm() {
    settle();
    ASSERT_TRUE(ui::testing::tap(find("circleManageAlertConfirm")));
    advance(CircleManageAlertViewController::kCloseDelay + 0.01);
  }
};

bool isPost(const CircleReportListModel& record) { return record.target_type == "0"; }
bool isReply(const CircleReportListModel& record) { return record.target_id != record.link_id; }

TEST_F(CircleReportScreensTest, TheManagementMenuFollowsTheRole) {
  struct Case {
    const char* userid;
    const char* circle;
    std::vector<std::string> menu;  // empty: no "管理"
  };
  const Case cases[] = {{"101", "801", {"举报管理", "成员管理", "取消"}},
                        {"101", "802", {"举报管理", "取消"}},
                        {"102", "801", {}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.userid) + " in " + c.circle);
    apptest::logIn(c.userid);
    auto page = PlazaPersonPageTableVC::create(c.circle);
    show(page);
    ASSERT_TRUE(waitFor([&] { return !page->masterInfo().empty() && page->masterInfo() != "none"; }));
    drain();
    EXPECT_EQ(page->cover()->manageButton()->isHidden(), c.menu.empty());
    EXPECT_EQ(find("circleTopBarManage")->isHidden(), c.menu.empty());
    if (c.menu.empty()) continue;

    ASSERT_TRUE(ui::testing::tap(page->cover()->manageButton()));
    settle();
    const auto menu = ui::testing::visibleAlert();
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->buttons, c.menu);
    EXPECT_TRUE(page->postInvitationButton()->isHidden());
    if (c.menu.size() == 3) {
      choose("成员管理");
      auto members = std::dynamic_pointer_cast<MemberManageViewController>(_navigation->topViewController());
      ASSERT_TRUE(members);
      EXPECT_EQ(members->circleID(), c.circle);
      _navigation->popViewController(false);
      settle();
    } else {
      choose("举报管理");
      auto reports = std::dynamic_pointer_cast<CircleReportListViewController>(_navigation->topViewController());
      ASSERT_TRUE(reports);
      EXPECT_EQ(reports->circleID(), c.circle);
    }
  }
}

TEST_F(CircleReportScreensTest, CancellingTheMenuBringsThePostButtonBack) {
  apptest::logIn("101");
  auto page = PlazaPersonPageTableVC::create("801");
  show(page);
  ASSERT_TRUE(waitFor([&] { return page->masterInfo() == "1"; }));
  drain();
  ASSERT_TRUE(ui::testing::tap(page->cover()->manageButton()));
  settle();
  choose("取消");
  EXPECT_FALSE(page->postInvitationButton()->isHidden());
}

TEST_F(CircleReportScreensTest, RowsMoveBetweenThePendingAndTheDeletedList) {
  auto screen = openReports();
  auto pending = screen->pendingPage();
  auto deleted = screen->deletedPage();
  ASSERT_EQ(pending->dataArray().size(), 4u);
  EXPECT_TRUE(deleted->dataArray().empty());
  ASSERT_TRUE(deleted->emptyListImageView());
  EXPECT_EQ(deleted->emptyListImageView()->titleLabel()->text(), "这里空空的");
  EXPECT_TRUE(deleted->tableView()->refreshHeader()->isHidden());
  EXPECT_EQ(_server->lastCall(kWaitList).parameter("circleid"), "801");
  EXPECT_EQ(_server->lastCall(kWaitList).parameter("userid"), "101");
  const auto path = _sandbox.path("circle-reports.png");
  ASSERT_TRUE(ui::testing::renderToPNG(_window, path, 1));
  ui::testing::keepScreenshot(path, "circle-reports");

  // Ignoring: the row leaves, the deleted list is not told.
  const std::string ignored = pending->dataArray()[0]->idStr;
  ASSERT_TRUE(ui::testing::tap(pendingRow(screen, 0)->ignoreButton()));
  ASSERT_TRUE(waitFor([&] { return pending->dataArray().size() == 3; }));
  EXPECT_TRUE(showsToast("忽略成功"));
  EXPECT_EQ(_server->lastCall("plaza_pass_report").parameter("report_id"), ignored);
  EXPECT_EQ(callCount(kDeletedList), 1u);

  // Deleting a post after the card: the deleted list reloads while hidden.
  const long post = pendingIndex(screen, isPost);
  const std::string content = pending->dataArray()[static_cast<std::size_t>(post)]->past_content;
  ASSERT_TRUE(ui::testing::tap(pendingRow(screen, post)->deleteButton()));
  settle();
  EXPECT_TRUE(shows("删除帖子"));
  confirm();
  ASSERT_TRUE(waitFor([&] { return pending->dataArray().size() == 2; }));
  EXPECT_TRUE(showsToast("删除成功"));
  ASSERT_TRUE(waitFor([&] { return deleted->dataArray().size() == 1; }));
  EXPECT_EQ(callCount(kDeletedList), 2u);
  EXPECT_FALSE(deleted->emptyListImageView());
  EXPECT_EQ(deleted->dataArray()[0]->past_content, content);
  EXPECT_EQ(pending->tableView()->numberOfRowsInSection(0), 2);

  // The title bar jumps to the deleted page without a scroll animation.
  auto bar = screen->naviBar();
  ASSERT_TRUE(ui::testing::tap(bar->toolBarBtns()[1]));
  EXPECT_DOUBLE_EQ(screen->scrollView()->contentOffset().x, screen->view()->frame().width());
  EXPECT_EQ(bar->selectIndex(), 1);

  auto restored = row<CircleReportDeletedTableViewCell>(deleted->tableView(), 0);
  ASSERT_TRUE(restored);
  EXPECT_TRUE(restored->topVerticalLineView()->isHidden());
  EXPECT_TRUE(restored->bottomVerticalLineView()->isHidden());
  ASSERT_TRUE(ui::testing::tap(restored->renewButton()));
  ASSERT_TRUE(waitFor([&] { return deleted->dataArray().empty(); }));
  EXPECT_TRUE(showsToast("恢复成功"));
  // Restoring the last row shows no picture until a list reply says so.
  EXPECT_FALSE(deleted->emptyListImageView());

  // The restored post is back on the server; the pending list is not told.
  pending->tableView()->refreshHeader()->beginRefreshing();
  advance(1);
  ASSERT_TRUE(waitForCalls(kWaitList, 2));
  ASSERT_TRUE(waitFor([&] { return !pending->tableView()->refreshHeader()->isRefreshing(); }));
  EXPECT_EQ(pending->dataArray().size(), 2u);
}

TEST_F(CircleReportScreensTest, ACommentIsDeletedWithTheCommentCard) {
  auto screen = openReports();
  auto pending = screen->pendingPage();
  const long comment = pendingIndex(screen, [](const CircleReportListModel& record) {
    return !isPost(record) && !isReply(record);
  });
  ASSERT_TRUE(ui::testing::tap(pendingRow(screen, comment)->deleteButton()));
  settle();
  EXPECT_TRUE(shows("删除评论"));
  // Cancelling sends nothing.
  ASSERT_TRUE(ui::testing::tap(find("circleManageAlertCancel")));
  advance(CircleManageAlertViewController::kCloseDelay + 0.01);
  EXPECT_EQ(callCount("plaza_apply_report"), 0u);
  ASSERT_TRUE(ui::testing::tap(pendingRow(screen, comment)->deleteButton()));
  confirm();
  ASSERT_TRUE(waitFor([&] { return screen->deletedPage()->dataArray().size() == 1; }));
  EXPECT_EQ(pending->dataArray().size(), 3u);
  EXPECT_EQ(screen->deletedPage()->dataArray()[0]->target_type, "1");
}

TEST_F(CircleReportScreensTest, IgnoringTwiceBeforeTheAnswerRemovesOneRow) {
  // The answers wait until both taps were made: a tap lets the main loop run.
  auto answersGate = std::make_shared<testsupport::ReplyGate>();
  const testsupport::ReplyGate::Opener opensAtTheEnd(answersGate);
  ASSERT_TRUE(testsupport::holdAction(_server->router(), devserver::ServerRole::comic, "Plaza_2_9/PlazaReport",
                                      "plaza_pass_report", answersGate));
  auto screen = openReports();
  auto pending = screen->pendingPage();
  auto first = pendingRow(screen, 0);
  ASSERT_TRUE(ui::testing::tap(first->ignoreButton()));
  ASSERT_TRUE(ui::testing::tap(first->ignoreButton()));
  ASSERT_TRUE(waitFor([&] { return answersGate->waiting() == 2; }));
  answersGate->open();
  ASSERT_TRUE(waitForCalls("plaza_pass_report", 2));
  waitForReplies();
  // One answer says the report was handled before: no second row goes.
  EXPECT_EQ(pending->dataArray().size(), 3u);
  int handledBefore = 0;
  for (const auto& call : _server->calls("plaza_pass_report")) handledBefore += call.code.value_or(-1) == 68;
  EXPECT_EQ(handledBefore, 1);
}

// A report another moderator handled while the list was open: the server
// answers that it was handled before and the row leaves all the same.
TEST_F(CircleReportScreensTest, AReportHandledByAnotherModeratorLeavesTheList) {
  struct Case {
    const char* name;
    bool deleting;
  };
  auto screen = openReports();
  auto pending = screen->pendingPage();
  std::size_t rows = pending->dataArray().size();
  ASSERT_EQ(rows, 4u);
  for (const Case& c : {Case{"ignore", false}, Case{"delete", true}}) {
    SCOPED_TRACE(c.name);
    const std::string reportID = pending->dataArray()[0]->idStr;
    // Assistant moderator 301 ignores the first report from another phone.
    const std::size_t passesBefore = callCount("plaza_pass_report");
    MHXfrNetworkAPI::plazaPassReportByUserid(
        foundation::Value("301"), foundation::Value(reportID), foundation::Value("0"), foundation::Value("0"), "",
        [](foundation::Value&) {}, [](const net::NetError&) {}, false);
    ASSERT_TRUE(waitForCalls("plaza_pass_report", passesBefore + 1));
    waitForReplies();
    ASSERT_EQ(pending->dataArray().size(), rows);

    auto first = pendingRow(screen, 0);
    if (c.deleting) {
      ASSERT_TRUE(ui::testing::tap(first->deleteButton()));
      confirm();
    } else {
      ASSERT_TRUE(ui::testing::tap(first->ignoreButton()));
    }
    ASSERT_TRUE(waitFor([&] { return pending->dataArray().size() == rows - 1; }));
    --rows;
    EXPECT_TRUE(showsToast("该举报已被处理"));
    const char* action = c.deleting ? "plaza_apply_report" : "plaza_pass_report";
    EXPECT_EQ(_server->lastCall(action).code.value_or(-1), 68);
    for (const auto& record : pending->dataArray()) EXPECT_NE(record->idStr, reportID);
    EXPECT_EQ(pending->tableView()->numberOfRowsInSection(0), static_cast<long>(rows));
    waitForReplies();
    advance(3);
  }
  // Nothing was deleted by this moderator.
  EXPECT_TRUE(screen->deletedPage()->dataArray().empty());
}

TEST_F(CircleReportScreensTest, TheCardOpensTheReportedItemAndTheAvatarItsAuthor) {
  auto screen = openReports();
  auto pending = screen->pendingPage();

  const long reply = pendingIndex(screen, isReply);
  const auto replyRecord = pending->dataArray()[static_cast<std::size_t>(reply)];
  auto replyRow = pendingRow(screen, reply);
  EXPECT_EQ(replyRow->typeImageView()->image(), graphics::Image::named("icon_circle_commentType"));
  ASSERT_TRUE(ui::testing::tap(replyRow->whiteBackgroundView()));
  ASSERT_TRUE(waitFor([&] { return _navigation->topViewController() != screen; }));
  auto thread = std::dynamic_pointer_cast<PlazaPostsCommentDetailVC>(_navigation->topViewController());
  ASSERT_TRUE(thread);
  EXPECT_EQ(thread->mainID(), replyRecord->link_id);
  // The thread asks for the page around the reported reply (the anchor is
  // let go once that row shows, so it is read from the request).
  ASSERT_TRUE(waitForCalls("get_comment_reply", 1));
  EXPECT_EQ(_server->lastCall("get_comment_reply").parameter("start"), replyRecord->target_id);
  EXPECT_EQ(_server->lastCall("get_comment_reply").parameter("type"), "3");
  EXPECT_EQ(_server->lastCall("get_comment").parameter("cid"), replyRecord->link_id);
  _navigation->popViewController(false);
  settle();

  const long post = pendingIndex(screen, isPost);
  auto postRow = pendingRow(screen, post);
  EXPECT_EQ(postRow->typeImageView()->image(), graphics::Image::named("icon_circle_postType"));
  ASSERT_TRUE(ui::testing::tap(postRow->whiteBackgroundView()));
  ASSERT_TRUE(waitFor([&] { return _navigation->topViewController() != screen; }));
  auto detail = std::dynamic_pointer_cast<PlazaPostsDetailTVC>(_navigation->topViewController());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->worksID(), pending->dataArray()[static_cast<std::size_t>(post)]->link_id);
  _navigation->popViewController(false);
  settle();

  ASSERT_TRUE(ui::testing::tap(pendingRow(screen, 0)->thumbImageView()));
  settle();
  auto author = std::dynamic_pointer_cast<PersonalHomePageController>(_navigation->topViewController());
  ASSERT_TRUE(author);
  EXPECT_EQ(author->personalID(), pending->dataArray()[0]->past_userid);
  // The pages opened and closed above leave no request behind.
  ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  drain();
}

TEST_F(CircleReportScreensTest, ARefusalFromTheServerIsShownAndTheRowStays) {
  auto screen = openReports();
  auto pending = screen->pendingPage();
  // The user is no longer a moderator of the circle.
  apptest::logIn("102");
  ASSERT_TRUE(ui::testing::tap(pendingRow(screen, 0)->ignoreButton()));
  ASSERT_TRUE(waitFor([&] { return showsToast("没有管理权限"); }));
  EXPECT_EQ(_server->lastCall("plaza_pass_report").code.value_or(-1), 17);
  EXPECT_EQ(pending->dataArray().size(), 4u);
}

TEST_F(CircleReportScreensTest, AMembersListIsRefusedAndShowsNothing) {
  apptest::logIn("102");
  auto screen = CircleReportListViewController::initWithCircleID("801");
  show(screen);
  ASSERT_TRUE(waitForEveryReply([&] { return callCount(kWaitList) == 1 && callCount(kDeletedList) == 1; }));
  waitForReplies();
  EXPECT_TRUE(screen->pendingPage()->dataArray().empty());
  EXPECT_FALSE(screen->pendingPage()->emptyListImageView());
  EXPECT_EQ(_server->lastCall(kWaitList).code.value_or(-1), 17);
}

TEST(CircleReportRecordTest, FillsKnownKeysAndShowsChinaTime) {
  auto record = CircleReportListModel::create();
  record->setValuesForKeysWithDictionary(foundation::Value{
      {"target_type", 1}, {"target_id", "9"}, {"past_time", "0"}, {"num", 3}, {"unknown", "x"}, {"link_id", "8"}});
  EXPECT_EQ(record->idStr, "");
  EXPECT_EQ(record->target_type, "1");
  EXPECT_EQ(record->num, "3");
  EXPECT_EQ(record->link_id, "8");
  EXPECT_FALSE(record->isPost());
  EXPECT_EQ(CircleReportCardCell::timeText(record->past_time), "01-01\n08:00");
  EXPECT_DOUBLE_EQ(CircleReportCardCell::getCellHeightWithModel(*record), 142);
  record->past_content = "一段很长的举报内容，一段很长的举报内容，一段很长的举报内容，一段很长的举报内容";
  EXPECT_GT(CircleReportCardCell::getCellHeightWithModel(*record), 142 + 13);
}

}  // namespace
