// The hit list and the rank screens as a user uses them against the stand-in
// servers: the circle page's hit button opens the pop-up, whose "使用" spends
// the user's tickets and lifts the circle; its "查看" opens the rank detail
// with the contributors' preview, which leads to the contribution rank that
// pages until its end.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/Circle/CircleHome/PlazaPersonPageTableVC.h"
#include "app/Circle/CircleHome/ZibbQuanRankViewController.h"
#include "app/Circle/CircleManage/ContributionTableViewCell.h"
#include "app/Circle/CircleManage/ContributionViewController.h"
#include "app/Circle/CircleManage/PlazaDailyTaskView.h"
#include "app/Circle/CircleManage/PlazaHitAndTaskModel.h"
#include "app/Circle/CircleManage/PlazaHitViewController.h"
#include "app/Circle/CircleManage/PlazaRankDetailVC.h"
#include "app/Circle/CircleManage/RuleViewController.h"
#include "app/ComicSquare/PlazaTestSupport.h"
#include "app/General/Views/ZYButton.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/DrawnParts.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/WebView.h"
#include "testing/ScreenExpectations.h"

namespace {

using foundation::Value;

constexpr const char* kUse = "circle_use_ticket";
constexpr const char* kHitState = "do_circle_hit_rank";
constexpr const char* kContribution = "get_contribution_rank";

class HitAndRankScreensTest : public plazatest::PlazaFixture {
 protected:
  std::shared_ptr<PlazaPersonPageTableVC> openCircle(const std::string& circle) {
    auto page = PlazaPersonPageTableVC::create(circle);
    show(page);
    EXPECT_TRUE(waitFor([&] { return page->isMember() && !page->posts().empty(); }));
    drain();
    return page;
  }
  std::shared_ptr<PlazaHitViewController> popupOf(const std::shared_ptr<ui::ViewController>& screen) {
    for (const auto& child : screen->childViewControllers()) {
      if (auto popup = std::dynamic_pointer_cast<PlazaHitViewController>(child)) return popup;
    }
    return nullptr;
  }
  std::shared_ptr<PlazaRankDetailVC> openRankDetail(const std::string& circle) {
    auto page = openCircle(circle);
    EXPECT_TRUE(ui::testing::tap(find("circleRankDetail")));
    EXPECT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<PlazaRankDetailVC>(_navigation->topViewController()) != nullptr; }));
    settle();
    auto detail = std::dynamic_pointer_cast<PlazaRankDetailVC>(_navigation->topViewController());
    EXPECT_TRUE(waitFor([&] { return detail && !detail->allRankArr().empty(); }));
    drain();
    return detail;
  }
  std::shared_ptr<ContributionTableViewCell> row(const std::shared_ptr<ui::TableView>& table, long section, long index) {
    table->layoutIfNeeded();
    return std::dynamic_pointer_cast<ContributionTableViewCell>(
        table->cellForRowAtIndexPath(ui::IndexPath::forRow(index, section)));
  }
};

TEST_F(HitAndRankScreensTest, TheHitPopupSpendsTheTicketsAndLiftsTheCircle) {
  // User 101 is a member of circle 803, third this week and 132 tickets
  // behind 802; the user holds a stock of 12 and one earned by a comment.
  apptest::logIn("101");
  auto page = openCircle("803");
  ASSERT_TRUE(ui::testing::tap(find("circleHitButton")));
  ASSERT_TRUE(waitFor([&] { return popupOf(page) != nullptr; }));
  auto popup = popupOf(page);
  EXPECT_EQ(popup->view()->window(), _window);
  EXPECT_TRUE(shows("为喜欢的圈子应援吧"));
  EXPECT_EQ(popup->hitRankNumLabel()->text(), "3");
  EXPECT_EQ(popup->workTitleLabel()->text(), "追番日常圈");
  EXPECT_EQ(popup->gapVitalityLabel()->text(), "离上一名差 132 Zibb票");
  EXPECT_EQ(popup->zibbTicketMultiple()->text(), "* 13");
  EXPECT_EQ(popup->dailyTaskView()->row(1).countLabel->text(), "0/2");
  const std::string week = popup->vitalityLabel()->text();
  EXPECT_EQ(week, "本周Zibb票 351");

  ASSERT_TRUE(waitForPictures());

  const auto path = _sandbox.path("hit-popup.png");
  ASSERT_TRUE(ui::testing::renderToPNG(_window, path, 1));
  EXPECT_TRUE(testsupport::screenLooksRight());
  EXPECT_TRUE(testsupport::seesText("为喜欢的圈子应援吧"));
  EXPECT_TRUE(testsupport::seesText("追番日常圈"));
  ui::testing::keepScreenshot(path, "hit-popup");

  ASSERT_TRUE(ui::testing::tap(popup->useButton()));
  ASSERT_TRUE(waitForCalls(kUse, 1));
  ASSERT_TRUE(waitFor([&] { return popup->vitalityLabel()->text() == "本周Zibb票 364"; }));
  EXPECT_EQ(_server->lastCall(kUse).parameter("plazaid"), "803");
  EXPECT_TRUE(showsToast("使用成功,Zibb票+13"));
  EXPECT_EQ(popup->zibbTicketMultiple()->text(), "*0");
  EXPECT_EQ(popup->gapVitalityLabel()->text(), "离上一名差 119 Zibb票");
  // The task rows keep what they showed.
  EXPECT_EQ(popup->dailyTaskView()->row(1).countLabel->text(), "0/2");

  // A tap on the dimmed area does nothing; the close button closes.
  ASSERT_TRUE(ui::testing::tapAt(_window, {20, _window->bounds().height() - 20}));
  EXPECT_EQ(popupOf(page), popup);
  ASSERT_TRUE(ui::testing::tap(popup->dismissButton()));
  EXPECT_EQ(popupOf(page), nullptr);
  EXPECT_EQ(popup->view()->superview(), nullptr);
  EXPECT_FALSE(shows("为喜欢的圈子应援吧"));

  // The next hit asks again: nothing left to spend.
  ASSERT_TRUE(ui::testing::tap(find("circleHitButton")));
  ASSERT_TRUE(waitFor([&] { return popupOf(page) != nullptr; }));
  EXPECT_EQ(popupOf(page)->zibbTicketMultiple()->text(), "* 0");
}

TEST_F(HitAndRankScreensTest, WithoutTicketsThePopupSendsNothingAndClosesOnce) {
  apptest::logIn("103");
  auto screen = FatherViewController::create();
  _navigation = ui::NavigationController::create(screen);
  _window = ui::testing::makeWindow(_navigation, {320, 480});
  int used = 0;
  int cancelled = 0;
  auto model = PlazaHitAndTaskModel::initDataWithDic(
      Value{{"user_ticket", "0"}, {"count", "0"}, {"rank_num", "1"}, {"comment_num", "1"}, {"sign_num", "1"}});
  auto popup = PlazaHitViewController::showHitViewOn(screen, model, "801", [&] { ++used; }, [&] { ++cancelled; });
  EXPECT_EQ(popup->gapVitalityLabel()->text(), "暂为本周第一");
  EXPECT_EQ(popup->dailyTaskView()->row(0).progress, PlazaDailyTaskView::Progress::done);
  EXPECT_EQ(popup->dailyTaskView()->row(1).progress, PlazaDailyTaskView::Progress::half);
  // A 480-point screen draws the 285-point card at 0.8, the close button on
  // its top edge.
  EXPECT_NEAR(popup->backgroundView()->frame().width(), 228, 0.01);
  EXPECT_NEAR(popup->dismissButton()->frame().maxY(), popup->backgroundView()->frame().minY(), 0.01);

  ASSERT_TRUE(ui::testing::tap(popup->useButton()));
  drain();
  EXPECT_EQ(used, 1);
  EXPECT_TRUE(showsToast("Zibb票不足"));
  EXPECT_EQ(callCount(kUse), 0u);

  // Up to 40 points above the close button still closes, once.
  const ui::Rect close = popup->dismissButton()->frame();
  ASSERT_TRUE(ui::testing::tapAt(_window, {close.midX(), close.minY() - 30}));
  EXPECT_EQ(cancelled, 1);
  EXPECT_TRUE(screen->childViewControllers().empty());
  EXPECT_EQ(popup->view()->superview(), nullptr);
}

TEST_F(HitAndRankScreensTest, ASwipeAcrossTheRankRowOpensNothingAndATapBesideItsButtonOpensTheDetail) {
  apptest::logIn("101");
  auto page = openCircle("803");
  const auto examine = find("circleRankDetail");
  const auto title = ui::testing::findByText(_window, "圈子排行 本周排行");
  ASSERT_TRUE(examine);
  ASSERT_TRUE(title);
  const ui::Rect button = examine->convertRect(examine->bounds(), nullptr);
  const double row = button.midY();
  const double titleMiddle = title->convertRect(title->bounds(), nullptr).midX();
  const struct {
    const char* name;
    double from;
    double to;
  } swipes[] = {
      {"from the widened touch area into the button", button.minX() - 150, button.minX() + 10},
      {"from the widened touch area to its edge", button.minX() - 190, button.minX() - 40},
      {"from the title across the row", titleMiddle, button.minX() + 20},
  };
  const std::size_t asked = callCount(kHitState);
  for (const auto& swipe : swipes) {
    ui::testing::drag(_window, {swipe.from, row}, {swipe.to, row}, 0.1, 5);
    ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
    settle();
    drain();
    EXPECT_EQ(callCount(kHitState), asked) << swipe.name;
    EXPECT_TRUE(_navigation->topViewController() == page) << swipe.name << " opened another screen";
  }

  // The button's touch area reaches 200 points to its left: a tap there opens the detail.
  EXPECT_EQ(ui::testing::hitView(_window, {button.minX() - 150, row}), examine);
  ASSERT_TRUE(ui::testing::tapAt(_window, {button.minX() - 150, row}));
  EXPECT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<PlazaRankDetailVC>(_navigation->topViewController()) != nullptr; }));
}

TEST_F(HitAndRankScreensTest, TheRankDetailShowsTheContributorsAndSpends) {
  // User 101 gave circle 801 the twelfth most tickets: on a wide screen the
  // seventh avatar carries "我".
  apptest::logIn("101");
  auto detail = openRankDetail("801");
  ASSERT_TRUE(detail);
  EXPECT_EQ(_server->lastCall(kContribution).parameter("map_type"), "1");
  EXPECT_EQ(detail->myRank(), 6u);
  ASSERT_TRUE(find("contributionMine"));
  EXPECT_TRUE(find("contributionSlot6"));
  EXPECT_FALSE(find("contributionSlot7"));
  EXPECT_EQ(detail->hitRankNumLabel()->text(), "1");
  EXPECT_EQ(detail->gapVitalityLabel()->text(), "暂为本周第一");
  EXPECT_EQ(detail->dailyTaskView()->row(1).progress, PlazaDailyTaskView::Progress::half);
  EXPECT_TRUE(shows("排行详情"));

  ASSERT_TRUE(waitForPictures());

  const auto path = _sandbox.path("rank-detail.png");
  ASSERT_TRUE(ui::testing::renderToPNG(_window, path, 1));
  EXPECT_TRUE(testsupport::screenLooksRight());
  EXPECT_TRUE(testsupport::seesText("排行详情"));
  EXPECT_TRUE(testsupport::seesText("暂为本周第一"));
  ui::testing::keepScreenshot(path, "rank-detail");
  // The emblem rising over the card is a whole disc, ending above the card's
  // title that its picture's frame reaches into.
  const auto card = detail->weekendRankView();
  auto emblem = std::dynamic_pointer_cast<ui::ImageView>(ui::testing::findView(card, [](const ui::View& view) {
    auto picture = dynamic_cast<const ui::ImageView*>(&view);
    return picture && picture->image() == graphics::Image::named("icon_hit_zibb");
  }));
  ASSERT_TRUE(emblem);
  const foundation::Rect disc = ui::testing::opaqueBounds(emblem->image());
  const foundation::Size canvas = emblem->image()->size();
  EXPECT_GT(disc.minY(), 0) << "the disc is cut flat at its top";
  EXPECT_LT(disc.maxY(), canvas.height) << "the disc is cut flat at its bottom";
  auto title = std::dynamic_pointer_cast<ui::Label>(ui::testing::findByText(card, "本周排行"));
  ASSERT_TRUE(title);
  const double discBottom = emblem->convertRect(emblem->bounds(), nullptr).minY() +
                            disc.maxY() * emblem->bounds().height() / canvas.height;
  const double titleTop = title->convertRect(title->drawnText().rows.front().rect, nullptr).minY();
  EXPECT_LT(discBottom, titleTop) << "the disc touches the title";

  const std::size_t states = callCount(kHitState);
  ASSERT_TRUE(ui::testing::tap(detail->useButton()));
  ASSERT_TRUE(waitForCalls(kHitState, states + 1));
  ASSERT_TRUE(waitFor([&] { return detail->vitalityLabel()->text() == "Zibb票 1508"; }));
  EXPECT_TRUE(showsToast("使用成功,Zibb票+13"));
  EXPECT_EQ(detail->zibbTicketMultiple()->text(), "*0");
  // Every ticket is spent: another tap is refused on the page.
  advance(3);
  const std::size_t uses = callCount(kUse);
  ASSERT_TRUE(ui::testing::tap(detail->useButton()));
  drain();
  EXPECT_TRUE(showsToast("Zibb票不足"));
  EXPECT_EQ(callCount(kUse), uses);
  EXPECT_EQ(callCount(kHitState), states + 1);
  EXPECT_EQ(detail->vitalityLabel()->text(), "Zibb票 1508");

  ASSERT_TRUE(ui::testing::tap(find("rankDetailCircleRankButton")));
  settle();
  ASSERT_TRUE(std::dynamic_pointer_cast<ZibbQuanRankViewController>(_navigation->topViewController()));
  _navigation->popViewController(false);
  settle();
  ASSERT_TRUE(ui::testing::tap(find("rankDetailRulesButton")));
  settle();
  auto rules = std::dynamic_pointer_cast<RuleViewController>(_navigation->topViewController());
  ASSERT_TRUE(rules);
  EXPECT_TRUE(shows("打榜规则"));
  EXPECT_EQ(rules->webView()->url(), RuleViewController::rulesURL());
  EXPECT_NE(RuleViewController::rulesURL().find("/work_agreement/"), std::string::npos);
}

TEST_F(HitAndRankScreensTest, TheContributionRankPagesUntilItsEndAndRefreshes) {
  apptest::logIn("102");
  auto detail = openRankDetail("801");
  ASSERT_TRUE(detail);
  ASSERT_TRUE(ui::testing::tap(find("contributionMoreButton")));
  settle();
  auto list = std::dynamic_pointer_cast<ContributionViewController>(_navigation->topViewController());
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return list->contributionListArr().size() == 10; }));
  drain();
  auto table = list->tableView();
  EXPECT_EQ(table->numberOfRowsInSection(0), 1);
  auto own = row(table, 0, 0);
  ASSERT_TRUE(own);
  EXPECT_EQ(own->zibbPiaoChaLabel()->text(), "离上一名差5Zibb票");
  EXPECT_FALSE(own->zibbPiaoChaLabel()->isHidden());
  EXPECT_TRUE(row(table, 1, 1)->zibbPiaoChaLabel()->isHidden());
  EXPECT_DOUBLE_EQ(list->heightForHeaderInSection(*table, 1), 44);

  pullUp(table, kContribution);
  EXPECT_EQ(list->contributionListArr().size(), 20u);
  EXPECT_EQ(_server->lastCall(kContribution).parameter("start"), "10");
  pullUp(table, kContribution);
  EXPECT_EQ(list->contributionListArr().size(), 23u);
  EXPECT_TRUE(showsToast("没有更多了"));
  ASSERT_TRUE(waitFor([&] { return table->refreshFooter()->state() == ui::RefreshState::noMoreData; }));

  const std::size_t before = callCount(kContribution);
  table->refreshHeader()->beginRefreshing();
  advance(1);
  ASSERT_TRUE(waitForCalls(kContribution, before + 1));
  ASSERT_TRUE(waitFor([&] { return list->contributionListArr().size() == 10 && !table->refreshHeader()->isRefreshing(); }));
  EXPECT_EQ(_server->lastCall(kContribution).parameter("start"), "0");
  drain();
  EXPECT_NE(table->refreshFooter()->state(), ui::RefreshState::noMoreData);

  // An avatar opens that user's home page.
  auto first = row(table, 1, 0);
  ASSERT_TRUE(first);
  ASSERT_TRUE(ui::testing::tap(first->headImageView()));
  settle();
  EXPECT_NE(_navigation->topViewController(), list);
}

TEST_F(HitAndRankScreensTest, OfflineTheContributionRankStaysEmpty) {
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto list = ContributionViewController::create();
  show(list);
  drain();
  EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
  EXPECT_EQ(list->tableView(), nullptr);
  EXPECT_EQ(callCount(kContribution), 0u);
}

}  // namespace

namespace {

class HitPopupScaleTest : public plazatest::PlazaFixture {};

TEST_F(HitPopupScaleTest, ShortScreensShrinkTheCard) {
  struct Case {
    double height;
    double cardWidth;
  };
  // The card is 285 wide: below 667 and above 550 at 0.9 (256.5); below 550
  // at 0.8 (228); 550 itself as it is.
  for (const Case c : {Case{736, 285}, Case{667, 285}, Case{600, 256.5}, Case{568, 256.5}, Case{550, 285},
                       Case{480, 228}}) {
    auto screen = FatherViewController::create();
    _navigation = ui::NavigationController::create(screen);
    _window = ui::testing::makeWindow(_navigation, {320, c.height});
    auto popup = PlazaHitViewController::showHitViewOn(
        screen, PlazaHitAndTaskModel::initDataWithDic(Value::object()), "801", nullptr, nullptr);
    EXPECT_NEAR(popup->backgroundView()->frame().width(), c.cardWidth, 0.01) << c.height;
    EXPECT_NEAR(popup->dismissButton()->frame().maxY(), popup->backgroundView()->frame().minY(), 0.01) << c.height;
    popup->dismissTipsViewController();
  }
}

}  // namespace
