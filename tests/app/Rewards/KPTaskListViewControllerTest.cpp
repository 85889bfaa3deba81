// The daily tasks as a user meets them from the My page: the level card, the
// tasks with their rewards and done state, the point bill, and where each
// "去完成" leads.
#include <gtest/gtest.h>

#include "app/My/ZibbKeLaBillViewController.h"
#include "app/Rewards/KPTaskListTableViewCell.h"
#include "app/Rewards/KPTaskListViewController.h"
#include "app/Rewards/KPTaskListViewHeaderView.h"
#include "app/Routes/AppScreens.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "app/XFR/QuickAsy.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Shared/Wallet/WalletTestSupport.h"

namespace {

using foundation::Value;
using wallettest::WalletFixture;

class KPTaskListViewControllerTest : public WalletFixture {
 protected:
  // Pushes the screen, lets its requests finish and then lets the interface settle, so tests can
  // read views straight away. The order matters: the rows are built from the replies.
  std::shared_ptr<KPTaskListViewController> open() {
    auto screen = std::dynamic_pointer_cast<KPTaskListViewController>(AppScreens::shared().taskList());
    _navigation->pushViewController(screen, false);
    waitForRequests();
    settle();
    return screen;
  }
  // Null when no such button is on screen, so tests assert it before use. The task id is part of
  // the view's id: "1" looks for "taskGo1".
  std::shared_ptr<ui::Button> goButton(const std::string& id) {
    return std::dynamic_pointer_cast<ui::Button>(find("taskGo" + id));
  }
};

TEST_F(KPTaskListViewControllerTest, ShowsTheLevelAndTheDailyTasks) {
  logIn("101");
  auto screen = open();
  EXPECT_TRUE(shows("任务"));
  EXPECT_TRUE(shows("账单"));
  EXPECT_EQ(_server->lastCall("get_member_socre_read").parameter("userid"), "101");
  EXPECT_FALSE(_server->lastCall("get_member_task_info").parameter("sign").empty());
  // The level card: level 5 of the stand-in, 40 of 100 experience.
  EXPECT_EQ(screen->currentLevel(), 5);
  // The level is also written to the user defaults, as text, so it can be read without this
  // screen.
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey("key_ExpLVID"), "5");
  EXPECT_TRUE(shows("当前"));
  EXPECT_TRUE(shows("下一级"));
  EXPECT_EQ(labelText("taskExpCount"), "40/100");
  EXPECT_TRUE(shows("解锁专属头像框"));
  // 40 of 100 experience fills 0.4 of the track. The widths are compared with a tolerance because
  // the product is rounded.
  EXPECT_NEAR(find("taskExpFill")->frame().width(), find("taskExpTrack")->frame().width() * 0.4, 1e-9);
  // The tasks.
  EXPECT_TRUE(shows("每日任务"));
  for (const char* title : {"签到", "分享任意一部漫画／小说", "阅读任意一部漫画／小说", "在广场为任意一部作品点赞"}) {
    EXPECT_TRUE(shows(title)) << title;
  }
  ASSERT_TRUE(goButton("1"));
  // The selected state carries "done": an unselected button reads "去完成", a selected one "已完成".
  EXPECT_FALSE(goButton("1")->isSelected());
  EXPECT_TRUE(shows("去完成"));

  const auto picture = _sandbox.path("task-list.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, picture));
  ui::testing::keepScreenshot(picture, "task-list.png");
}

TEST_F(KPTaskListViewControllerTest, ADoneTaskSaysSoAndItsButtonDoesNothing) {
  logIn("101");
  auto screen = open();
  ASSERT_FALSE(goButton("1")->isSelected());
  // Signing in elsewhere finishes the first task; the screen asks again when it shows again.
  Value parameters = {{"userid", "101"}, {"ui", "0"}, {"ui_id", "0"}};
  // The sign is computed from the other parameters, so it goes in last; an entry changed
  // afterwards would no longer match it.
  parameters["sign"] = QuickAsy::getSign(parameters);
  bool signedIn = false;
  // Both callbacks end the wait, so a failed request does not hang the test. Whether the sign-in
  // worked shows later, when the first task reads as done.
  MHXfrNetworkHandler::sharedInstance()->httpEngine()->POST(
      MHXfrSettings::shared().comicBase() + "app/?c=LogicCommon&a=sign_in", parameters,
      [&](const std::shared_ptr<net::Task>&, const std::string&) { signedIn = true; },
      [&](const std::shared_ptr<net::Task>&, const net::NetError&) { signedIn = true; });
  waitUntil([&] { return signedIn; });
  // Covering the list with another screen and popping that makes the list appear again, which is
  // what triggers the new requests.
  _navigation->pushViewController(FatherViewController::create("其他"), false);
  settle();
  _navigation->popViewController(false);
  waitForRequests();
  settle();
  // Still four tasks: the second reply replaces the first instead of being added to it.
  ASSERT_EQ(screen->tasks().size(), 4u);
  EXPECT_TRUE(goButton("1")->isSelected());
  EXPECT_TRUE(shows("已完成"));
  ASSERT_TRUE(ui::testing::tap(goButton("1")));
  settle();
  // An undone task would have led away from the list; here the list must stay the visible screen.
  EXPECT_EQ(visible(), screen);
}

// A task paid elsewhere (a novel shared) reads done; the others still lead
// to where they are done.
TEST_F(KPTaskListViewControllerTest, APaidTaskShowsAsDone) {
  logIn("101");
  const int pointsBefore = _server->context().chapterShop().points("101");
  bool shared = false;
  // The share is reported through the network call itself, not through a screen, so the list has
  // no part in it and first learns of it from the server.
  NVXfrNetworkAPI::bookShareSuccessByUserid(
      Value("101"), Value("5001"), Value("1"), Value("0"), Value("0"), [&](Value&) { shared = true; },
      [&](const net::NetError&) { shared = true; }, false);
  waitUntil([&] { return shared; });
  // The wait above also ends on failure, so the risen points are the proof that the share was
  // paid. Without this check a failed call would look like a fault of the list.
  ASSERT_GT(_server->context().chapterShop().points("101"), pointsBefore);
  open();
  ASSERT_TRUE(goButton("2"));
  EXPECT_TRUE(goButton("2")->isSelected());
  // Only the paid task may change; a done state applied to the whole list would show here.
  for (const char* id : {"1", "4", "5"}) EXPECT_FALSE(goButton(id)->isSelected()) << id;
  EXPECT_TRUE(shows("已完成"));
  EXPECT_TRUE(shows("去完成"));
  EXPECT_TRUE(testsupport::screenLooksRight());
}

TEST_F(KPTaskListViewControllerTest, TheBillButtonOpensThePointBill) {
  logIn("101");
  open();
  ASSERT_TRUE(ui::testing::tap(find("taskBill")));
  waitForRequests();
  settle();
  auto bill = std::dynamic_pointer_cast<ZibbKeLaBillViewController>(visible());
  ASSERT_TRUE(bill);
  // The class alone does not settle it: the flag tells that the bill was opened for points.
  EXPECT_TRUE(bill->isPoint());
}

TEST_F(KPTaskListViewControllerTest, LoggedOutAsksNothing) {
  auto screen = open();
  // The check comes after open() has waited, so a late request would have been counted too.
  EXPECT_TRUE(_server->calls("get_member_socre_read").empty());
  EXPECT_TRUE(_server->calls("get_member_task_info").empty());
  EXPECT_FALSE(find("taskTable"));
}

TEST_F(KPTaskListViewControllerTest, FailedRequestsSayWhatFailed) {
  logIn("101");
  // The server stops only after the login, so the failing requests are those of the task screen.
  _server->stop();
  open();
  // Two requests fail, and which message is on screen depends on their order, so either one will
  // do.
  EXPECT_TRUE(toast("获取任务列表失败") || toast("获取等级信息失败"));
  EXPECT_FALSE(find("taskTable"));
}

// The tab root of the app: tasks lead to other tabs from the My tab.
class TaskRoutingTest : public WalletFixture {
 protected:
  void SetUp() override {
    // The base set-up comes first because it provides the app delegate that is given the new
    // window at the end.
    WalletFixture::SetUp();
    _tabs = ui::TabBarController::create();
    ui::TabBarController::Controllers stacks;
    // Four plain stacks take indexes 0 to 3, and the My stack is added last at index 4. The
    // expected tabs in the routing test depend on this order.
    for (int tab = 0; tab < 4; ++tab) {
      stacks.push_back(CustomNavigationController::create(FatherViewController::create("tab" + std::to_string(tab))));
    }
    _myRoot = FatherViewController::create("我的");
    _myStack = CustomNavigationController::create(_myRoot);
    stacks.push_back(_myStack);
    _tabs->setViewControllers(stacks);
    _tabs->setSelectedIndex(4);
    _tabWindow = ui::testing::makeWindow(_tabs);
    // Code that asks the app delegate for its window now gets the one holding the tabs, so a task
    // can switch between them.
    _appDelegate->setWindow(_tabWindow);
  }
  void TearDown() override {
    _tabs.reset();
    _tabWindow.reset();
  }

  // Works like open() of the other fixture, but pushes onto the My stack, because a task has to
  // leave that stack when it leads elsewhere.
  std::shared_ptr<KPTaskListViewController> openTasks() {
    auto screen = std::dynamic_pointer_cast<KPTaskListViewController>(AppScreens::shared().taskList());
    _myStack->pushViewController(screen, false);
    waitForRequests();
    settle();
    return screen;
  }
  // These screens live in the window made here, so the search starts there.
  std::shared_ptr<ui::View> findInTabs(const std::string& id) {
    return ui::testing::findByAccessibilityId(_tabWindow, id);
  }

  std::shared_ptr<ui::TabBarController> _tabs;
  std::shared_ptr<FatherViewController> _myRoot;
  std::shared_ptr<ui::NavigationController> _myStack;
  std::shared_ptr<ui::Window> _tabWindow;
};

TEST_F(TaskRoutingTest, EachTaskLeadsWhereItIsDone) {
  logIn("101");
  struct Case {
    const char* taskId;
    std::size_t tab;
  };
  // Task 1 stays on the My tab, 2 and 4 lead to the first tab, and 5 leads to the fourth.
  for (const Case& c : {Case{"1", 4}, Case{"2", 0}, Case{"4", 0}, Case{"5", 3}}) {
    // The previous round may have switched tabs, so each one starts again from the My tab.
    _tabs->setSelectedIndex(4);
    openTasks();
    ASSERT_TRUE(ui::testing::tap(findInTabs("taskGo" + std::string(c.taskId)))) << c.taskId;
    settle();
    EXPECT_EQ(_tabs->selectedIndex(), c.tab) << c.taskId;
    // Only the root is left: the task list was popped as well as left. Otherwise it would still be
    // waiting on the My tab, and the next round would push a second one over it.
    EXPECT_EQ(_myStack->viewControllers().size(), 1u) << c.taskId;
  }
}

TEST(KPTaskListTableViewCellTest, TitlesByTaskId) {
  EXPECT_EQ(KPTaskListTableViewCell::taskName(1), "签到");
  // An id without a title gives an empty text, both for the gap at 3 and for 9.
  EXPECT_EQ(KPTaskListTableViewCell::taskName(3), "");
  EXPECT_EQ(KPTaskListTableViewCell::taskName(9), "");
}

class KPTaskListViewHeaderViewTest : public ::testing::Test {
 protected:
  // The view starts 190 high, but the layout call sets the height from its content, so the tests
  // may compare the frame as soon as this returns. No window or server is involved.
  std::shared_ptr<KPTaskListViewHeaderView> header(long long cur, long long next, const Value& nextLevel) {
    auto view = KPTaskListViewHeaderView::create({0, 0, 375, 190});
    view->layoutSubviewsWithCurrentLevelInfo({{KPTaskListViewHeaderView::kIconImageNameKey, "icon_level_3"}}, cur, next, nextLevel);
    return view;
  }
  // Searches below the given view, since these headers are in no window. Null means the part was
  // not built, which is how the missing bar is recognised.
  static std::shared_ptr<ui::View> part(const std::shared_ptr<ui::View>& root, const char* id) {
    return ui::testing::findByAccessibilityId(root, id);
  }
  ui::testing::UIStateReset _uiReset;
};

TEST_F(KPTaskListViewHeaderViewTest, TheBarAndTheCardFollowTheExperience) {
  const Value next{{KPTaskListViewHeaderView::kIconImageNameKey, "icon_level_4"}};
  // No experience to gain: no bar; "下一级" sits under the current badge.
  auto flat = header(10, 0, next);
  EXPECT_FALSE(part(flat, "taskExpCount"));
  EXPECT_FALSE(part(flat, "taskExpFill"));
  EXPECT_FALSE(ui::testing::showsText(flat, "EXP"));
  // More than the level needs: the fill is as wide as the track.
  auto full = header(150, 100, next);
  EXPECT_TRUE(ui::testing::showsText(full, "150/100"));
  EXPECT_DOUBLE_EQ(part(full, "taskExpFill")->frame().width(), part(full, "taskExpTrack")->frame().width());
  // No rewards: the header ends 17 below the next badge (inside the card 4 down).
  const double nextBottom = part(full, "taskNextLevel")->frame().maxY();
  // The badge's bottom edge is measured inside the card, so the card's own offset of 4 is added
  // before the 17 below it.
  EXPECT_DOUBLE_EQ(full->frame().height(), 4 + nextBottom + 17);
  // Rewards stack under the next badge and lengthen the card.
  auto rewarded = header(10, 100, Value{{KPTaskListViewHeaderView::kIconImageNameKey, "icon_level_4"},
                                        {"reward", Value::array({Value{{"description", "头像框"}},
                                                                 Value{{"description", "每日签到加成"}}})}});
  EXPECT_GT(rewarded->frame().height(), full->frame().height());
  EXPECT_TRUE(ui::testing::showsText(rewarded, "每日签到加成"));
}

}  // namespace
