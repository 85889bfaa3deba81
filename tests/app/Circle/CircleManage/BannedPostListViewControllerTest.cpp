// The banned list driven as a user drives it, against the stand-in
// servers: the circle's bans with their times, lifting one through the
// card (the row goes, the server forgets the ban), a refused list for a
// member, and a list reply without a list hiding the refresh controls.
#include "app/Circle/CircleManage/BannedPostListViewController.h"

#include <gtest/gtest.h>

#include <string>

#include "app/Circle/CircleManage/BannedPostModel.h"
#include "app/ComicSquare/PlazaTestSupport.h"
#include "app/General/Categorys/NSDateUility.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Lists.h"
#include "testing/AppStandInServers.h"
#include "tools/devserver/RequestRouter.h"

namespace banned_list_test {

using foundation::Value;

class BannedPostListViewControllerTest : public plazatest::PlazaFixture {
 protected:
  std::shared_ptr<BannedPostListViewController> open(const std::string& viewer, const std::string& circleID) {
    apptest::logIn(viewer);
    const std::size_t asked = callCount("get_circle_silence_list");
    auto list = BannedPostListViewController::initWithCircleID(circleID);
    // Under an opaque bar, as the app's.
    _navigation = ui::NavigationController::create(list);
    _navigation->navigationBar()->setTranslucent(false);
    _window = ui::testing::makeWindow(_navigation);
    EXPECT_TRUE(waitForCalls("get_circle_silence_list", asked + 1));
    EXPECT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
    drain();
    return list;
  }
  std::shared_ptr<BannedPostTableViewCell> row(const std::shared_ptr<BannedPostListViewController>& list, long index) {
    return std::dynamic_pointer_cast<BannedPostTableViewCell>(ui::testing::showRow(list->bannedTableView(), {0, index}));
  }
};

TEST_F(BannedPostListViewControllerTest, TheMasterLiftsABanThroughTheCard) {
  auto list = open("101", "801");
  EXPECT_TRUE(shows("禁言列表"));
  EXPECT_EQ(_server->lastCall("get_circle_silence_list").parameter("starttime"), "0");
  EXPECT_EQ(_server->lastCall("get_circle_silence_list").parameter("plazaid"), "801");
  ASSERT_EQ(list->dataArray().size(), 2u);
  auto first = row(list, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->nameLabel()->text(), "圈友304");
  const auto model = list->dataArray().front();
  EXPECT_EQ(first->timeLabel()->text(),
            NSDateUility::normalStringWithDate(static_cast<double>(std::atoll(model->prohibit_creattiem.c_str()))));
  // The only page: the footer says there is no more.
  EXPECT_EQ(list->bannedTableView()->refreshFooter()->state(), ui::RefreshState::noMoreData);
  EXPECT_FALSE(list->emptyListImageView());

  // Cancelling the card sends nothing.
  ASSERT_TRUE(ui::testing::tap(first->relieveButton()));
  EXPECT_TRUE(shows("确定要解除用户圈友304的禁言吗？"));
  ASSERT_TRUE(ui::testing::tap(find("circleManageAlertCancel")));
  EXPECT_EQ(callCount("del_user_silence"), 0u);

  ASSERT_TRUE(ui::testing::tap(first->relieveButton()));
  ASSERT_TRUE(ui::testing::tap(find("circleManageAlertConfirm")));
  ASSERT_TRUE(ui::testing::tap(find("circleManageAlertConfirm")));
  ASSERT_TRUE(waitForCalls("del_user_silence", 1));
  EXPECT_EQ(_server->lastCall("del_user_silence").parameter("to_userid"), "304");
  EXPECT_EQ(_server->lastCall("del_user_silence").parameter("plazaid"), "801");
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 1; }));
  EXPECT_TRUE(showsToast("解除成功"));
  advance(1);
  drain();
  // The card sent once.
  EXPECT_EQ(callCount("del_user_silence"), 1u);
  EXPECT_EQ(list->dataArray().front()->userid, "303");

  // The server forgot the ban: a pull-down lists the other one only.
  list->bannedTableView()->refreshHeader()->beginRefreshing();
  advance(1);
  ASSERT_TRUE(waitForCalls("get_circle_silence_list", 2));
  ASSERT_TRUE(waitFor([&] { return !list->bannedTableView()->refreshHeader()->isRefreshing(); }));
  drain();
  ASSERT_EQ(list->dataArray().size(), 1u);
  EXPECT_EQ(list->dataArray().front()->userid, "303");

  // Lifting the last ban leaves an empty table without the picture.
  ASSERT_TRUE(ui::testing::tap(row(list, 0)->relieveButton()));
  ASSERT_TRUE(ui::testing::tap(find("circleManageAlertConfirm")));
  ASSERT_TRUE(waitFor([&] { return list->dataArray().empty(); }));
  EXPECT_FALSE(list->emptyListImageView());
}

TEST_F(BannedPostListViewControllerTest, AMemberIsRefusedWithTheServersMessage) {
  auto list = open("102", "801");
  EXPECT_TRUE(list->dataArray().empty());
  EXPECT_TRUE(showsToast("没有管理权限"));
  ASSERT_TRUE(list->emptyListImageView());
  EXPECT_TRUE(shows("这里空空的"));
  // A second refusal keeps one picture.
  list->requestData();
  ASSERT_TRUE(waitForCalls("get_circle_silence_list", 2));
  ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  drain();
  EXPECT_EQ(ui::testing::findAll<KPShowEmptyImgageView>(_window).size(), 1u);
}

TEST_F(BannedPostListViewControllerTest, AReplyWithoutAListHidesTheRefreshControls) {
  _server->router().action(devserver::ServerRole::comic, "Plaza_2_9/PlazaHitRankings", "get_circle_silence_list",
                           [](const devserver::DevRequest&, devserver::ServerContext&) {
                             return devserver::DevReply::success(Value{{"data", ""}, {"endtime", 0}});
                           });
  auto list = open("101", "801");
  EXPECT_TRUE(list->dataArray().empty());
  ASSERT_TRUE(list->emptyListImageView());
  EXPECT_TRUE(list->bannedTableView()->refreshHeader()->isHidden());
  EXPECT_TRUE(list->bannedTableView()->refreshFooter()->isHidden());
}

}  // namespace banned_list_test
