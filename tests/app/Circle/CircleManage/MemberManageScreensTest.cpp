// The member pages of a circle driven as a user drives them, against the
// stand-in servers: the master's member management with revoking, the
// pending applications passed and refused, the circle profile's apply row
// for each kind of viewer, and applying.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/ComicSquare/PlazaTestSupport.h"
#include "app/Circle/CircleHome/PlazaPersonPageTableVC.h"
#include "app/Circle/CircleManage/ApplySmallMasterViewController.h"
#include "app/Circle/CircleManage/CircleDatumViewController.h"
#include "app/Circle/CircleManage/MemberManageCellStyleTitleValue.h"
#include "app/Circle/CircleManage/MemberManageCellStyleValue1.h"
#include "app/Circle/CircleManage/MemberManageCellStyleValue2.h"
#include "app/Circle/CircleManage/MemberManageModel.h"
#include "app/Circle/CircleManage/MemberManageTable.h"
#include "app/Circle/CircleManage/BannedPostListViewController.h"
#include "app/Circle/CircleManage/CircleManageAlertViewController.h"
#include "app/Circle/CircleManage/MemberManageViewController.h"
#include "app/Circle/CircleManage/SmallMasterListViewController.h"
#include "app/Circle/CircleManage/SmallMasterModel.h"
#include "app/Circle/CircleManage/SmallMasterTableViewCell.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextView.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/net/Reachability.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Typing.h"
#include "testing/ScreenExpectations.h"

namespace {

// Member management and the circle profile both load with this action, so its call counts cover
// both pages. The is_master parameter tells them apart: "1" from member management, "0" from the
// profile.
constexpr const char* kInfo = "get_circle_info_more";
// User 101 is this circle's master. The tests count on it starting with the two assistants 301 and
// 302 and twelve pending applications.
constexpr const char* kMasterCircle = "801";

class MemberManageScreensTest : public plazatest::PlazaFixture {
 protected:
  // Usable only for a user who is allowed to see the page, because it waits for the owner that the
  // reply brings. A refused user never gets one.
  std::shared_ptr<MemberManageViewController> openMemberManage() {
    auto page = MemberManageViewController::initWithCircleID(kMasterCircle);
    show(page);
    // ASSERT_TRUE can't be used in a function that returns a value, so a failed wait is reported
    // here but the page is still returned and the test goes on.
    EXPECT_TRUE(waitFor([&] { return !page->ownerArray().empty(); }));
    drain();
    return page;
  }
  std::shared_ptr<CircleDatumViewController> openProfile(const std::string& circle) {
    auto page = CircleDatumViewController::initWithCircleId(circle);
    show(page);
    EXPECT_TRUE(waitFor([&] { return !page->ownerArray().empty(); }));
    drain();
    return page;
  }
  // Gives the cell at a place, or null when there is no cell or it is of another class, so callers
  // assert the result before using it. The section comes first here, while forRow takes the row
  // first.
  template <class Cell>
  std::shared_ptr<Cell> row(const std::shared_ptr<ui::TableView>& table, long section, long index) {
    table->layoutIfNeeded();
    return std::dynamic_pointer_cast<Cell>(table->cellForRowAtIndexPath(ui::IndexPath::forRow(index, section)));
  }
  // The confirmation card's question, whichever way the card is drawn.
  bool cardAsks(const std::string& question) { return shows(question); }
  // Answers the question on the card and moves time just past its closing delay, so the card is
  // gone before the test goes on. When no confirm button can be tapped it returns false and leaves
  // the time as it is.
  bool confirmCard() {
    if (!ui::testing::tap(find("circleManageAlertConfirm"))) return false;
    advance(CircleManageAlertViewController::kCloseDelay + 0.01);
    return true;
  }
  // Waits until the action's reply came and was handled.
  void waitForReply(const std::string& action, std::size_t count) {
    // The count is the running total for the action in this test, so the second revoke waits for
    // 2, not 1. A call seen by the server is too early to check the page; the second wait holds on
    // until the network handler has no item left. A failed assertion here ends only this helper,
    // not the test that called it.
    ASSERT_TRUE(waitForCalls(action, count));
    ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
    drain();
  }
};

TEST_F(MemberManageScreensTest, MemberManagementSendsTheLoggedInUserAndListsTheCircle) {
  apptest::logIn("101");
  auto page = openMemberManage();
  const auto call = _server->lastCall(kInfo);
  EXPECT_EQ(call.parameter("userid"), "101");
  EXPECT_EQ(call.parameter("is_master"), "1");
  EXPECT_EQ(call.parameter("cid"), kMasterCircle);

  auto table = page->datumTableView();
  // The section numbers matter to the other tests: section 3 holds the assistants, one row each,
  // and section 4 starts with the applications row and its count badge.
  EXPECT_EQ(table->numberOfSections(), 6);
  EXPECT_TRUE(shows("同人绘画圈"));
  EXPECT_TRUE(shows("读者小明"));
  ASSERT_EQ(page->userArray().size(), 2u);
  EXPECT_TRUE(shows("圈友301"));
  EXPECT_TRUE(shows("圈友302"));
  auto applications = row<MemberManageCellStyleTitleValue>(table, 4, 0);
  ASSERT_TRUE(applications);
  EXPECT_EQ(applications->titleLabel()->text(), "小圈主申请");
  // The badge shows all pending applications, the same twelve that the application list later
  // loads as a page of ten and a page of two.
  EXPECT_EQ(applications->appleyNumLabel()->text(), "12");
  EXPECT_FALSE(applications->appleyNumLabel()->isHidden());

  ASSERT_TRUE(ui::testing::tap(find("memberBannedEntry")));
  settle();
  ASSERT_TRUE(std::dynamic_pointer_cast<BannedPostListViewController>(_navigation->topViewController()));
  // Back to member management, since the picture below is taken of whatever the window shows.
  _navigation->popViewController(false);
  settle();

  // The tap on the entry may leave the table scrolled, so it goes back to the top, and the
  // pictures must have come before the window is drawn to a file.
  table->setContentOffset({0, 0});
  ASSERT_TRUE(waitForPictures());
  const auto path = _sandbox.path("member-manage.png");
  ASSERT_TRUE(ui::testing::renderToPNG(_window, path, 1));
  EXPECT_TRUE(testsupport::screenLooksRight());
  EXPECT_TRUE(testsupport::seesText("同人绘画圈"));
  EXPECT_TRUE(testsupport::seesText("小圈主申请"));
  ui::testing::keepScreenshot(path, "member-manage");
}

TEST_F(MemberManageScreensTest, AnotherUserGetsNoMemberManagement) {
  apptest::logIn("102");
  // Opened by hand instead of with openMemberManage, whose wait for an owner would run out here.
  auto page = MemberManageViewController::initWithCircleID(kMasterCircle);
  show(page);
  ASSERT_TRUE(waitForCalls(kInfo, 1));
  waitForReply(kInfo, 1);
  EXPECT_EQ(_server->lastCall(kInfo).parameter("userid"), "102");
  // A reply without a code counts as 0 and fails this check, so the server must have sent a real
  // refusal.
  EXPECT_NE(_server->lastCall(kInfo).code.value_or(0), 0);
  EXPECT_TRUE(page->ownerArray().empty());
  EXPECT_TRUE(shows("暂无小圈主"));
}

TEST_F(MemberManageScreensTest, RevokingAnAssistantAfterTheCard) {
  apptest::logIn("101");
  auto page = openMemberManage();
  auto assistant = row<MemberManageCellStyleValue2>(page->datumTableView(), 3, 0);
  ASSERT_TRUE(assistant);
  EXPECT_EQ(assistant->model()->userid, "301");
  ASSERT_TRUE(ui::testing::tap(assistant->revokeButton()));
  settle();
  EXPECT_TRUE(cardAsks("确定要撤销圈友301的小圈主职务吗？"));
  ASSERT_TRUE(confirmCard());
  waitForReply("apply_out", 1);
  // The request names the member in to_userid; userid is the parameter that carries the viewer in
  // the other calls.
  EXPECT_EQ(_server->lastCall("apply_out").parameter("to_userid"), "301");
  EXPECT_TRUE(showsToast("撤销成功"));
  // The assistant leaves the array as soon as the reply is handled; the test asks the server for a
  // fresh list only further down.
  ASSERT_EQ(page->userArray().size(), 1u);
  EXPECT_EQ(page->userArray().front()->userid, "302");

  // The server agrees: a fresh load lists one assistant, and revoking the
  // same user again is refused with its message.
  page->refreshDate();
  waitForReply(kInfo, 2);
  ASSERT_EQ(page->userArray().size(), 1u);
  // The row of 301 is gone and can't be tapped any more. The test calls the delegate method
  // itself, as the revoke button would, with a model built from just the id and the name the card
  // needs.
  page->memberManageDidClickedRevokeButtonWithModel(MemberManageModel::initWithDic({{"userid", "301"}, {"nickname", "圈友301"}}));
  settle();
  ASSERT_TRUE(confirmCard());
  waitForReply("apply_out", 2);
  EXPECT_TRUE(showsToast("该用户不是小圈主"));
}

TEST_F(MemberManageScreensTest, ApplicationsPageAndDecisionsReachMemberManagementAndTheProfile) {
  apptest::logIn("101");
  auto page = openMemberManage();
  ASSERT_TRUE(ui::testing::tap(find("memberApplyEntry")));
  settle();
  auto list = std::dynamic_pointer_cast<SmallMasterListViewController>(_navigation->topViewController());
  ASSERT_TRUE(list);
  // The first page has ten applications. Pulling up adds the remaining two, and only then does the
  // footer report that there is no more.
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 10; }));
  drain();
  EXPECT_EQ(list->tableView()->refreshFooter()->state(), ui::RefreshState::idle);
  pullUp(list->tableView(), "apply_list");
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 12; }));
  EXPECT_EQ(list->tableView()->refreshFooter()->state(), ui::RefreshState::noMoreData);

  // Refusing the newest application removes its card.
  list->tableView()->setContentOffset({0, 0});
  auto first = row<SmallMasterTableViewCell>(list->tableView(), 0, 0);
  ASSERT_TRUE(first);
  // A copy of the id, taken before the card is refused, because afterwards the front of the list
  // is another applicant.
  const std::string refused = first->model()->userid;
  EXPECT_TRUE(first->topVerticalLineView()->isHidden());
  ASSERT_TRUE(ui::testing::tap(first->refuseButton()));
  settle();
  EXPECT_TRUE(cardAsks("确定要拒绝圈友" + refused + "的小圈主申请吗？"));
  ASSERT_TRUE(confirmCard());
  waitForReply("apply_operation", 1);
  // operation_type carries the decision: "0" refuses and "1", checked further down, passes.
  EXPECT_EQ(_server->lastCall("apply_operation").parameter("operation_type"), "0");
  EXPECT_TRUE(showsToast("拒绝申请成功"));
  // Each handled application leaves the list without a new load: twelve become eleven after the
  // refusal and ten after the pass.
  ASSERT_EQ(list->dataArray().size(), 11u);
  EXPECT_NE(list->dataArray().front()->userid, refused);

  // Passing the next one makes an assistant.
  auto next = row<SmallMasterTableViewCell>(list->tableView(), 0, 0);
  ASSERT_TRUE(next);
  // Row 0 was fetched again after the refusal, so this is the applicant who stood second before.
  const std::string passed = next->model()->userid;
  ASSERT_TRUE(ui::testing::tap(next->agreeButton()));
  settle();
  ASSERT_TRUE(confirmCard());
  waitForReply("apply_operation", 2);
  EXPECT_EQ(_server->lastCall("apply_operation").parameter("operation_type"), "1");
  EXPECT_TRUE(showsToast("通过申请成功"));
  EXPECT_EQ(list->dataArray().size(), 10u);

  // A second later member management loads again.
  const std::size_t loads = callCount(kInfo);
  advance(SmallMasterListViewController::kRefreshMemberListDelay);
  waitForReply(kInfo, loads + 1);
  // Two assistants and the one just passed make three. Of the twelve applications one was refused
  // and one passed, which leaves "10"; the refused one adds no assistant.
  ASSERT_EQ(page->userArray().size(), 3u);
  EXPECT_EQ(page->apply_num(), "10");
  _navigation->popViewController(false);
  settle();
  EXPECT_TRUE(shows("圈友" + passed));

  // The profile is a separate page with its own load, so it shows that the new assistant is known
  // to the server and not just to member management.
  auto profile = CircleDatumViewController::initWithCircleId(kMasterCircle);
  _navigation->pushViewController(profile, false);
  ASSERT_TRUE(waitFor([&] { return profile->userArray().size() == 3; }));
  drain();
  EXPECT_TRUE(shows("圈友" + passed));
}

TEST_F(MemberManageScreensTest, TheProfileApplyRowFollowsTheViewer) {
  // One viewer of one circle. The toast is read only where the row is offered, so the empty
  // strings of the first two cases are never compared.
  struct Case {
    const char* user;
    const char* circle;
    bool applyRow;
    const char* toast;  // nullptr: the tap opens a screen
  };
  const Case cases[] = {
      {"101", "801", false, ""},                             // the master
      {"301", "801", false, ""},                             // an assistant
      {"103", "801", true, "你已经申请过了，请耐心等待圈主审核"},  // applied before
      {"105", "802", true, "加入圈子后才能申请小圈主"},            // not a member
      {"102", "801", true, nullptr},                         // may apply
      {"0", "801", true, nullptr},                           // logged out: the login
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " in " + c.circle);
    // Each case starts logged out. Without this the last case would still run as user 102 from the
    // case before it.
    UserManager::resetForTesting();
    if (std::string(c.user) != "0") apptest::logIn(c.user);
    auto profile = openProfile(c.circle);
    // A viewer who is not logged in is sent as user "0", which is why the table uses "0" for that
    // case.
    EXPECT_EQ(_server->lastCall(kInfo).parameter("userid"), c.user);
    EXPECT_EQ(_server->lastCall(kInfo).parameter("is_master"), "0");
    // Checks the page's own answer and then what is really on the screen, so the two can't drift
    // apart.
    EXPECT_EQ(profile->showsApplyRow(), c.applyRow);
    EXPECT_EQ(shows("申请小圈主"), c.applyRow);
    if (!c.applyRow) {
      // The last assistant's row closes the list without a line.
      const long last = static_cast<long>(profile->userArray().size()) - 1;
      // On the profile the assistants are in section 3 as well. With two of them the last row has
      // index 1.
      auto cell = row<MemberManageCellStyleValue1>(profile->datumTableView(), 3, last);
      ASSERT_TRUE(cell);
      EXPECT_TRUE(cell->lineView()->isHidden());
      continue;
    }
    ASSERT_TRUE(ui::testing::tap(find("circleApplyRow")));
    settle();
    // Three outcomes of a tap: a toast with the profile still on top, some screen other than the
    // application form for a logged-out viewer, or the form itself.
    if (c.toast) {
      EXPECT_TRUE(showsToast(c.toast));
      EXPECT_EQ(_navigation->topViewController(), profile);
    } else if (std::string(c.user) == "0") {
      EXPECT_NE(_navigation->topViewController(), profile);
      EXPECT_FALSE(std::dynamic_pointer_cast<ApplySmallMasterViewController>(_navigation->topViewController()));
    } else {
      EXPECT_TRUE(std::dynamic_pointer_cast<ApplySmallMasterViewController>(_navigation->topViewController()));
    }
  }
}

TEST_F(MemberManageScreensTest, ApplyingSendsTheReasonOnceAndClosesASecondLater) {
  apptest::logIn("102");
  auto profile = openProfile(kMasterCircle);
  ASSERT_TRUE(ui::testing::tap(find("circleApplyRow")));
  settle();
  auto apply = std::dynamic_pointer_cast<ApplySmallMasterViewController>(_navigation->topViewController());
  ASSERT_TRUE(apply);
  // The text before any typing has a full-width slash; the one set while typing has a plain slash.
  // They are different strings, so the expectations must not be made alike.
  EXPECT_EQ(apply->countLabel()->text(), "0／200");

  ASSERT_TRUE(ui::testing::tap(find("applySubmitButton")));
  EXPECT_TRUE(showsToast("申请理由不能为空"));
  // An empty reason is turned away on the device: the toast comes up and no request goes out.
  EXPECT_EQ(callCount("apply_circle"), 0u);

  ASSERT_TRUE(ui::testing::focus(apply->textView()));
  ASSERT_TRUE(ui::testing::typeText("我想帮圈主管理圈子"));
  // The counter counts characters and not bytes: these nine Chinese characters take 27 bytes in
  // UTF-8.
  EXPECT_EQ(apply->countLabel()->text(), "9/200");
  EXPECT_TRUE(apply->placeholderLabel()->isHidden());
  ASSERT_TRUE(ui::testing::tap(find("applySubmitButton")));
  waitForReply("apply_circle", 1);
  EXPECT_EQ(_server->lastCall("apply_circle").parameter("content"), "我想帮圈主管理圈子");
  EXPECT_EQ(_server->lastCall("apply_circle").parameter("cid"), kMasterCircle);
  EXPECT_TRUE(showsToast("申请成功"));
  // Success empties the field at once, but the screen stays on top until kCloseDelay has passed.
  // Only then is the profile back.
  EXPECT_EQ(apply->textView()->text(), "");
  EXPECT_EQ(_navigation->topViewController(), apply);
  advance(ApplySmallMasterViewController::kCloseDelay);
  settle();
  EXPECT_EQ(_navigation->topViewController(), profile);

  // The profile still offers the row; the server now refuses a second one.
  ASSERT_TRUE(ui::testing::tap(find("circleApplyRow")));
  settle();
  // A new form was pushed by the second tap, so the pointer has to be fetched again; the old one
  // belongs to the screen that closed.
  apply = std::dynamic_pointer_cast<ApplySmallMasterViewController>(_navigation->topViewController());
  ASSERT_TRUE(apply);
  ASSERT_TRUE(ui::testing::focus(apply->textView()));
  ASSERT_TRUE(ui::testing::typeText("再申请一次"));
  ASSERT_TRUE(ui::testing::tap(find("applySubmitButton")));
  waitForReply("apply_circle", 2);
  EXPECT_TRUE(showsToast("你已经申请过了，请耐心等待圈主审核"));
  // Unlike a success, a refusal leaves the typed reason in the field.
  EXPECT_EQ(apply->textView()->text(), "再申请一次");
}

TEST_F(MemberManageScreensTest, TheReasonStopsAt200CharactersTypedAtItsEnd) {
  apptest::logIn("102");
  auto apply = ApplySmallMasterViewController::initWithCircleId(kMasterCircle);
  show(apply);
  ASSERT_TRUE(ui::testing::focus(apply->textView()));
  // Five characters too many: the first 200 stay and the rest are dropped. A one-byte letter is
  // used so that size() equals the number of characters.
  ASSERT_TRUE(ui::testing::typeText(std::string(205, 'a')));
  EXPECT_EQ(apply->textView()->text().size(), 200u);
  EXPECT_EQ(apply->countLabel()->text(), "200/200");
  // Deleting all 200 must bring back both the zero count and the placeholder, which typing had
  // hidden.
  ASSERT_TRUE(ui::testing::deleteBackward(200));
  EXPECT_EQ(apply->countLabel()->text(), "0/200");
  EXPECT_FALSE(apply->placeholderLabel()->isHidden());
}

TEST_F(MemberManageScreensTest, RefreshNotificationsNeverListAnAssistantTwice) {
  apptest::logIn("101");
  auto page = openMemberManage();
  auto& center = foundation::NotificationCenter::defaultCenter();
  // The notification empties the page before its reload is answered. That is what keeps the reply
  // from being added to the old rows.
  center.post(SmallMasterListViewController::kRefreshMemberListNotification);
  // Emptied at once, before the new reply fills the page.
  EXPECT_TRUE(page->userArray().empty());
  EXPECT_EQ(page->apply_num(), "0");
  // Posted while the first reload is still unanswered, so two replies arrive for a page that was
  // emptied beforehand. If both were simply added there would be four assistants and two owners
  // instead of two and one.
  center.post(SmallMasterListViewController::kRefreshMemberListNotification);
  // Three calls: the load on opening and one for each notification.
  waitForReply(kInfo, 3);
  EXPECT_EQ(page->userArray().size(), 2u);
  EXPECT_EQ(page->ownerArray().size(), 1u);
  EXPECT_EQ(page->apply_num(), "12");
}

TEST_F(MemberManageScreensTest, ACircleWithoutApplicationsShowsTheEmptyPicture) {
  // User "302" masters circle 802, where nobody applied.
  apptest::logIn("302");
  auto list = SmallMasterListViewController::initWithCircleID("802");
  show(list);
  // The array is empty before the reply too, so waiting for the reply is what gives the next check
  // its meaning.
  waitForReply("apply_list", 1);
  EXPECT_TRUE(list->dataArray().empty());
  ASSERT_TRUE(list->emptyListImageView());
  EXPECT_TRUE(shows("这里空空的"));
  // With nothing to list, both pulling down and pulling up are taken away, not only the footer.
  EXPECT_TRUE(list->tableView()->refreshHeader()->isHidden());
  EXPECT_TRUE(list->tableView()->refreshFooter()->isHidden());
}

TEST_F(MemberManageScreensTest, TheCirclePageOpensTheProfileFromItsAvatarWhenOnline) {
  auto circle = PlazaPersonPageTableVC::create(kMasterCircle);
  show(circle);
  // The avatar shows once the circle has come.
  ASSERT_TRUE(waitFor([&] { return circle->circleLoaded(); }));
  drain();
  // The page looks at the connection when the avatar is tapped, so the status is set just before
  // each tap. Offline the tap brings only the toast and the circle page stays on top.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  ASSERT_TRUE(ui::testing::tap(find("circleAvatar")));
  settle();
  EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
  EXPECT_EQ(_navigation->topViewController(), circle);

  net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  ASSERT_TRUE(ui::testing::tap(find("circleAvatar")));
  settle();
  auto profile = std::dynamic_pointer_cast<CircleDatumViewController>(_navigation->topViewController());
  ASSERT_TRUE(profile);
  // The profile is opened for the circle whose avatar was tapped, and the wait below shows that it
  // then loads that circle's assistants.
  EXPECT_EQ(profile->cid(), kMasterCircle);
  ASSERT_TRUE(waitFor([&] { return profile->userArray().size() == 2; }));
}

TEST(MemberManageTexts, CardNamesAndApplicationTimes) {
  // Five characters stay as they are. The ellipsis starts at six: that name is kept whole and
  // still gets one, and a name of seven characters is cut to its first six.
  EXPECT_EQ(MemberManageTable::cardName("圈友123"), "圈友123");
  EXPECT_EQ(MemberManageTable::cardName("圈友1234"), "圈友1234…");
  EXPECT_EQ(MemberManageTable::cardName("圈友12345"), "圈友1234…");
  // 01:20 UTC on 15 March 2016 is 09:20 in China.
  EXPECT_EQ(SmallMasterTableViewCell::timeText("1458004800"), "03-15\n09:20");
}

}  // namespace
