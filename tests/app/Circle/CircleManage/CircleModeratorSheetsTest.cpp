// The moderator sheets driven as a user drives them, against the stand-in
// servers: the rows by viewer (master, assistant, member, own post or
// comment) and pin state, each row's request and what the list or page
// does with the reply, a member's request refused with the server's
// message, the network check of every row, a closed caller, and a picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "app/Circle/CircleHome/PlazaAnnounceModel.h"
#include "app/Circle/CircleHome/PlazaAnnouncementCell.h"
#include "app/Circle/CircleHome/PlazaCommentRowCell.h"
#include "app/Circle/CircleHome/PlazaPersonPageTableVC.h"
#include "app/Circle/CircleHome/PlazaPostsDetailCommentModel.h"
#include "app/Circle/CircleHome/PlazaPostsDetailTVC.h"
#include "app/Circle/CircleManage/CircleCommentSheetViewController.h"
#include "app/Circle/CircleManage/CirclePostSheetViewController.h"
#include "app/ComicSquare/PlazaTestSupport.h"
#include "app/General/Views/ZYButton.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/net/TransfersInFlight.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/AppStandInServers.h"
#include "testing/ScreenExpectations.h"

namespace moderator_sheets_test {

using foundation::Value;
using Rows = std::vector<std::string>;

const Rows kOthersPostRows = {"设为置顶", "删除并禁言15天", "删除并禁言1天", "删除", "取消"};

// Post 60013 of circle 801 is by user 303; its comments are by others.
constexpr const char* kOthersPost = "60013";

class RecordingPostDelegate : public CirclePostSheetDelegate {
 public:
  void circlePostSheetChooseDeleteWithReturnData(const Value& reply, const std::string& postId) override {
    replies.push_back(reply);
    ids.push_back(postId);
  }
  std::vector<Value> replies;
  std::vector<std::string> ids;
};

class CircleModeratorSheetsTest : public plazatest::PlazaFixture {
 protected:
  ~CircleModeratorSheetsTest() override { _page.reset(); }

  // No request of the handler's nor any other transfer (the login's syncs) on its way.
  static bool networkIdle() {
    return MHXfrNetworkHandler::sharedInstance()->networkItems().empty() && net::transfersInFlight() == 0;
  }

  std::shared_ptr<PlazaPersonPageTableVC> openCircle(const std::string& viewer, const std::string& circleID,
                                                     const std::string& role) {
    apptest::logIn(viewer);
    auto page = PlazaPersonPageTableVC::create(circleID);
    show(page);
    EXPECT_TRUE(waitFor([&] { return page->masterInfo() == role && !page->posts().empty(); }));
    // Every first request answered, so no late page replaces the list.
    EXPECT_TRUE(waitFor(networkIdle));
    drain();
    _page = page;
    return page;
  }
  // The row of the first post whose author is (or is not) the user.
  std::shared_ptr<PlazaAnnouncementCell> postRow(const std::string& user, bool own) {
    const auto& posts = _page->posts();
    for (std::size_t index = 0; index < posts.size(); ++index) {
      if ((posts[index]->userid == user) != own) continue;
      const ui::IndexPath path{1, static_cast<long>(index)};
      ui::testing::showRow(_page->tableView(), path);
      // Scrolling there can ask for the next page; its reply would move the
      // rows under the finger.
      EXPECT_TRUE(waitFor(networkIdle));
      drain();
      return std::dynamic_pointer_cast<PlazaAnnouncementCell>(ui::testing::showRow(_page->tableView(), path));
    }
    return nullptr;
  }
  Rows openSheetOn(const std::shared_ptr<PlazaAnnouncementCell>& row) {
    EXPECT_TRUE(row);
    if (!row) return {};
    EXPECT_TRUE(ui::testing::tap(row->delOrRepOrAdministerBtn()));
    settle();
    const auto alert = ui::testing::visibleAlert();
    return alert ? alert->buttons : Rows{};
  }
  void choose(const std::string& title) {
    ASSERT_TRUE(ui::testing::pressAlertButton(title));
    advance(ui::ViewController::kPresentationDuration + 0.01);
    drain();
  }

  std::shared_ptr<PlazaPersonPageTableVC> _page;
};

TEST_F(CircleModeratorSheetsTest, TheRowsFollowTheViewersRoleAndThePin) {
  // The master of 801 and the assistant of 802 see the same sheet on
  // someone else's post; on their own post no ban rows.
  for (const char* circle : {"801", "802"}) {
    SCOPED_TRACE(circle);
    auto page = openCircle("101", circle, circle == std::string("801") ? "1" : "2");
    auto others = postRow("101", false);
    ASSERT_TRUE(others);
    Rows expected = kOthersPostRows;
    if (others->plazaModel()->isNotice != "0") expected[0] = "取消置顶";
    EXPECT_EQ(openSheetOn(others), expected);
    EXPECT_TRUE(ui::testing::visibleAlert()->actionSheet);
    choose("取消");
    EXPECT_FALSE(ui::testing::isAlertVisible());
    if (auto own = postRow("101", true)) {
      const Rows rows = openSheetOn(own);
      EXPECT_EQ(rows, (Rows{own->plazaModel()->isNotice != "0" ? "取消置顶" : "设为置顶", "删除", "取消"}));
      choose("取消");
    }
  }
  // A plain member gets the report question on others' posts.
  openCircle("102", "801", "0");
  EXPECT_EQ(openSheetOn(postRow("102", false)), (Rows{"色情", "广告", "灌水", "其他", "取消"}));
  EXPECT_EQ(ui::testing::visibleAlert()->title, "举报原因选择");
  ASSERT_TRUE(ui::testing::pressAlertButton("取消"));
  advance(1);

  // Any pinned value other than 0 offers to unpin.
  apptest::logIn("101");
  for (unsigned long pinned : {0ul, 1ul, 2ul}) {
    auto sheet = CirclePostSheetViewController::showPostCommentSheetWithUserid("303", pinned, "801", "60013");
    sheet->show();
    settle();
    ASSERT_TRUE(ui::testing::isAlertVisible());
    EXPECT_EQ(ui::testing::visibleAlert()->buttons.front(), pinned ? "取消置顶" : "设为置顶");
    choose("取消");
  }
}

TEST_F(CircleModeratorSheetsTest, BansAndPinsReachTheServerAndTheList) {
  auto page = openCircle("101", "801", "1");
  struct Case {
    const char* row;
    const char* day;
    const char* toast;
  };
  for (const Case& c : {Case{"删除并禁言15天", "15", "删除并禁言15天"}, Case{"删除并禁言1天", "1", "删除并禁言1天"},
                        Case{"删除", "0", "删除成功"}}) {
    SCOPED_TRACE(c.row);
    auto row = postRow("101", false);
    ASSERT_TRUE(row);
    const std::string postID = row->plazaModel()->idStr;
    const std::size_t sent = callCount("add_prohibit");
    openSheetOn(row);
    choose(c.row);
    ASSERT_TRUE(waitForCalls("add_prohibit", sent + 1));
    const auto call = _server->lastCall("add_prohibit");
    EXPECT_EQ(call.parameter("target_type"), "0");
    EXPECT_EQ(call.parameter("target_id"), postID);
    EXPECT_EQ(call.parameter("day"), c.day);
    EXPECT_EQ(call.parameter("userid"), "101");
    // Showing a row may have paged on, so the list is checked by id.
    ASSERT_TRUE(waitFor([&] {
      return std::none_of(page->posts().begin(), page->posts().end(),
                          [&](const auto& post) { return post->idStr == postID; });
    }));
    EXPECT_TRUE(showsToast(c.toast));
  }

  // Pinning asks for the circle and its posts again.
  auto row = postRow("101", false);
  ASSERT_TRUE(row);
  const bool pinned = row->plazaModel()->isNotice != "0";
  const std::size_t infos = callCount("get_circle_info");
  openSheetOn(row);
  choose(pinned ? "取消置顶" : "设为置顶");
  const char* action = pinned ? "out_notice" : "set_notice";
  ASSERT_TRUE(waitForCalls(action, 1));
  EXPECT_EQ(_server->lastCall(action).parameter("cid"), "801");
  EXPECT_EQ(_server->lastCall(action).parameter("tid"), row->plazaModel()->idStr);
  EXPECT_TRUE(waitFor([&] { return showsToast(pinned ? "取消置顶成功" : "设置置顶成功"); }));
  ASSERT_TRUE(waitForCalls("get_circle_info", infos + 1));
}

TEST_F(CircleModeratorSheetsTest, TheServerRefusesAViewerWhoNoLongerModerates) {
  auto page = openCircle("101", "801", "1");
  auto row = postRow("101", false);
  ASSERT_TRUE(row);
  const std::size_t count = page->posts().size();
  openSheetOn(row);
  // The role was taken away while the sheet showed.
  apptest::logIn("102");
  choose("删除");
  ASSERT_TRUE(waitForCalls("add_prohibit", 1));
  EXPECT_EQ(_server->lastCall("add_prohibit").parameter("userid"), "102");
  EXPECT_NE(_server->lastCall("add_prohibit").code.value_or(0), 0);
  ASSERT_TRUE(waitFor([&] { return showsToast("没有管理权限"); }));
  EXPECT_EQ(page->posts().size(), count);

  // The reply reaches the delegate whatever its code, with the post id.
  auto delegate = std::make_shared<RecordingPostDelegate>();
  auto sheet = CirclePostSheetViewController::showPostCommentSheetWithUserid("303", 0, "801", kOthersPost);
  sheet->delegate = delegate;
  sheet->show();
  settle();
  choose("删除");
  ASSERT_TRUE(waitFor([&] { return !delegate->replies.empty(); }));
  EXPECT_EQ(foundation::stringValue(delegate->replies[0], "msg"), "没有管理权限");
  EXPECT_EQ(delegate->ids, std::vector<std::string>{kOthersPost});
}

TEST_F(CircleModeratorSheetsTest, EveryRowChecksTheNetworkFirst) {
  apptest::logIn("101");
  show(FatherViewController::create("圈子"));
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  for (const std::string& title : kOthersPostRows) {
    SCOPED_TRACE(title);
    auto post = CirclePostSheetViewController::showPostCommentSheetWithUserid("303", 0, "801", kOthersPost);
    post->show();
    settle();
    choose(title);
    EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
    advance(2);
  }
  for (const std::string title : {"删除并禁言15天", "删除并禁言1天", "删除", "取消"}) {
    SCOPED_TRACE(title);
    auto comment = CircleCommentSheetViewController::showCircleCommentSheetWithUserid("303", "60013001");
    comment->show();
    settle();
    choose(title);
    EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
    advance(2);
  }
  EXPECT_EQ(callCount("add_prohibit") + callCount("set_notice"), 0u);
  // An unknown network counts as online.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::Unknown);
  auto post = CirclePostSheetViewController::showPostCommentSheetWithUserid("303", 0, "801", kOthersPost);
  post->show();
  settle();
  choose("删除");
  ASSERT_TRUE(waitForCalls("add_prohibit", 1));
}

TEST_F(CircleModeratorSheetsTest, AClosedCallerHearsNothing) {
  apptest::logIn("101");
  show(FatherViewController::create("圈子"));
  auto delegate = std::make_shared<RecordingPostDelegate>();
  auto sheet = CirclePostSheetViewController::showPostCommentSheetWithUserid("303", 0, "801", kOthersPost);
  sheet->delegate = delegate;
  sheet->show();
  sheet.reset();
  settle();
  choose("删除");
  std::weak_ptr<RecordingPostDelegate> gone = delegate;
  delegate.reset();
  ASSERT_TRUE(waitForCalls("add_prohibit", 1));
  ASSERT_TRUE(waitFor(networkIdle));
  drain();
  EXPECT_TRUE(gone.expired());
}

TEST_F(CircleModeratorSheetsTest, TheCommentSheetOnThePostPageDeletesAndBans) {
  apptest::logIn("101");
  auto root = FatherViewController::create("圈子");
  show(root);
  auto page = std::dynamic_pointer_cast<PlazaPostsDetailTVC>(AppScreens::shared().postDetail(kOthersPost));
  ASSERT_TRUE(page);
  _navigation->pushViewController(page, false);
  settle();
  ASSERT_TRUE(waitFor([&] { return page->dataArr().size() == 10; }));
  drain();
  const auto comment = page->dataArr().front();
  auto row = std::dynamic_pointer_cast<PlazaCommentRowCell>(ui::testing::showRow(page->tableView(), {0, 0}));
  ASSERT_TRUE(row);
  ASSERT_TRUE(ui::testing::tap(row->deleteOrReportButton()));
  settle();
  ASSERT_TRUE(ui::testing::isAlertVisible());
  EXPECT_EQ(ui::testing::visibleAlert()->buttons, (Rows{"删除并禁言15天", "删除并禁言1天", "删除", "取消"}));

  // A picture of the sheet over the post.
  ASSERT_TRUE(waitForPictures());
  const auto path = _sandbox.path("moderator-sheet.png");
  ASSERT_TRUE(ui::testing::renderToPNG(_window, path, 1));
  EXPECT_TRUE(testsupport::screenLooksRight());
  EXPECT_TRUE(testsupport::seesText("删除并禁言15天"));
  ui::testing::keepScreenshot(path, "moderator-sheet");

  choose("删除并禁言1天");
  ASSERT_TRUE(waitForCalls("add_prohibit", 1));
  const auto call = _server->lastCall("add_prohibit");
  EXPECT_EQ(call.parameter("target_type"), "1");
  EXPECT_EQ(call.parameter("target_id"), comment->commentID);
  EXPECT_EQ(call.parameter("day"), "1");
  EXPECT_EQ(call.code.value_or(-1), 0);
  ASSERT_TRUE(waitFor([&] { return page->dataArr().empty() || page->dataArr().front() != comment; }));
  EXPECT_TRUE(showsToast("删除并禁言1天成功"));
}

}  // namespace moderator_sheets_test
