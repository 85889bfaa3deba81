// The recharge screen as a user meets it: the balance, the six packs, the
// amount to pay, buying a pack through the store stand-in, and the bills
// that list the recharge afterwards.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/My/KPLoginViewController.h"
#include "app/My/Recharge/RechargeCustomAmountView.h"
#include "app/My/Recharge/RechargeRewardViewController.h"
#include "app/My/Recharge/RechargeView.h"
#include "app/My/Recharge/RewardModel.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/General/Views/ReplyStates.h"
#include "app/My/Recharge/RewardTableViewCell.h"
#include "app/My/TokenBillListTableViewCell.h"
#include "app/My/UserBindPhoneViewController.h"
#include "app/My/ZibbKeLaBillViewController.h"
#include "app/Routes/AppScreens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Typing.h"
#include "testing/HeldAction.h"
#include "testing/ReplyGate.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Shared/Wallet/WalletTestSupport.h"

namespace {

using foundation::Value;
using wallettest::WalletFixture;

class RechargeRewardViewControllerTest : public WalletFixture {
 protected:
  std::shared_ptr<RechargeRewardViewController> open(long coinCount = 0, std::function<void(bool)> recharged = {}) {
    auto screen = std::dynamic_pointer_cast<RechargeRewardViewController>(
        AppScreens::shared().recharge(coinCount, std::move(recharged)));
    _navigation->pushViewController(screen, false);
    waitForRequests();
    settle();
    return screen;
  }
  bool tap(const std::string& identifier) { return ui::testing::tap(find(identifier)); }
  bool submitEnabled() {
    auto submit = std::dynamic_pointer_cast<ui::Button>(find("rechargeSubmit"));
    return submit && submit->isEnabled();
  }
};

TEST_F(RechargeRewardViewControllerTest, ShowsBalancePacksAndTheAmountToPay) {
  logIn("101");
  AppServices::shared().isNotInReviewStatus = [] { return true; };
  open();
  EXPECT_TRUE(shows("充值Zibb币"));
  EXPECT_EQ(labelText("rechargeBalance"), "100");
  for (int i = 0; i < 6; ++i) EXPECT_TRUE(find("rechargeGoods" + std::to_string(i)));
  EXPECT_TRUE(shows("5000Zibb币"));
  EXPECT_TRUE(shows("¥50元"));
  // The third pack is chosen at once.
  EXPECT_EQ(labelText("rechargeAmount"), "需要支付：50 元");
  EXPECT_TRUE(submitEnabled());
  EXPECT_EQ(labelText("rechargeContact"), "充值遇到问题请联系客服QQ:800012345");
  EXPECT_TRUE(shows("为确保账户安全,充值前请绑定手机"));

  ASSERT_TRUE(tap("rechargeGoods0"));
  EXPECT_EQ(labelText("rechargeAmount"), "需要支付：6 元");
  // A tap on the chosen pack changes nothing.
  ASSERT_TRUE(tap("rechargeGoods0"));
  EXPECT_EQ(labelText("rechargeAmount"), "需要支付：6 元");

  const auto picture = _sandbox.path("recharge-screen.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, picture));
  EXPECT_TRUE(testsupport::screenLooksRight());
  EXPECT_TRUE(testsupport::seesText("需要支付：6 元"));
  ui::testing::keepScreenshot(picture, "recharge-screen.png");
}

TEST_F(RechargeRewardViewControllerTest, BuyingAPackRaisesTheBalanceAndShowsInTheBills) {
  logIn("101");
  bool recharged = false;
  auto screen = open(100, [&](bool success) { recharged = success; });
  ASSERT_TRUE(tap("rechargeGoods1"));
  ASSERT_TRUE(tap("rechargeSubmit"));
  waitForRequests();
  ASSERT_EQ(_server->calls("prepare_buy").size(), 1u);
  EXPECT_EQ(_server->lastCall("prepare_buy").parameter("buy_count"), "3000");
  EXPECT_EQ(sdk::InAppPurchase::shared().purchases(), std::vector<std::string>{"brimel_money_3000daibi"});
  EXPECT_FALSE(screen->isWaiting());
  EXPECT_TRUE(recharged);
  EXPECT_EQ(coinsOf("101"), 3100);
  EXPECT_EQ(labelText("rechargeBalance"), "3100");
  EXPECT_TRUE(_navigation->view()->isUserInteractionEnabled());
  EXPECT_TRUE(shows("充值成功"));
  advance(3.1);

  // The coin bill lists the recharge with its order.
  _navigation->pushViewController(AppScreens::shared().coinBills(), false);
  waitForRequests();
  settle();
  EXPECT_TRUE(shows("Zibb币账单"));
  EXPECT_TRUE(shows("+3000"));
  EXPECT_TRUE(shows("充值"));
  EXPECT_TRUE(shows("订单号:"));
  const auto picture = _sandbox.path("coin-bill.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, picture));
  ui::testing::keepScreenshot(picture, "coin-bill.png");
  EXPECT_TRUE(testsupport::screenLooksRight());
  EXPECT_TRUE(testsupport::seesText("+3000"));
}

TEST_F(RechargeRewardViewControllerTest, WaysOut) {
  // Logged out: the pay button opens the login screen and sends nothing.
  auto screen = open();
  ASSERT_TRUE(tap("rechargeSubmit"));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(visible()));
  EXPECT_TRUE(_server->calls("prepare_buy").empty());
  _navigation->popToViewController(screen, false);

  // A phone must be bound first.
  logIn("103");
  _server->context().setSetting("prepare_buy.code", "51");
  ASSERT_TRUE(tap("rechargeSubmit"));
  waitForRequests();
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<UserBindPhoneViewController>(visible()));
  EXPECT_FALSE(screen->isWaiting());
  _navigation->popToViewController(screen, false);

  // The store cancel ends the wait and leaves the screen usable.
  _server->context().setSetting("prepare_buy.code", "0");
  sdk::InAppPurchase::shared().setNextOutcome(sdk::StoreOutcome::cancelled());
  ASSERT_TRUE(tap("rechargeSubmit"));
  waitForRequests();
  advance(ui::StatusHUD::kFadeDuration + 0.05);
  EXPECT_FALSE(screen->isWaiting());
  EXPECT_TRUE(submitEnabled());
  EXPECT_FALSE(ui::StatusHUD::isVisible());
  EXPECT_EQ(coinsOf("103"), 300);

  // A re-sent receipt of another order only refreshes the balance.
  foundation::NotificationCenter::defaultCenter().post(AppStoreHelper::kStopRechargeNotification,
                                                       Value{{"coinCount", "900"}, {"restoreOrder", "YES"}});
  EXPECT_EQ(labelText("rechargeBalance"), "900");
}

TEST_F(RechargeRewardViewControllerTest, APurchaseWaitingForApprovalFreesTheScreen) {
  logIn("101");
  bool recharged = true;
  auto screen = open(100, [&](bool success) { recharged = success; });
  sdk::InAppPurchase::shared().setNextOutcome(sdk::StoreOutcome::deferred());
  ASSERT_TRUE(tap("rechargeGoods0"));
  ASSERT_TRUE(tap("rechargeSubmit"));
  waitForRequests();
  advance(ui::StatusHUD::kFadeDuration + 0.05);
  EXPECT_FALSE(screen->isWaiting());
  EXPECT_FALSE(recharged);
  EXPECT_FALSE(ui::StatusHUD::isVisible());
  EXPECT_TRUE(_navigation->view()->isUserInteractionEnabled());
  const auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "等待批准");
  ASSERT_TRUE(ui::testing::pressAlertButton("Close"));
  advance(1);
  EXPECT_TRUE(submitEnabled());
  EXPECT_TRUE(testsupport::screenLooksRight());
  EXPECT_EQ(sdk::InAppPurchase::shared().transactions().size(), 1u);

  // Approved while the screen shows: the balance rises, once.
  sdk::InAppPurchase::shared().settleDeferred(sdk::StoreOutcome::purchased());
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 700);
  EXPECT_EQ(labelText("rechargeBalance"), "700");
  advance(3.1);

  // Another purchase waits; the app ends before the answer and starts again.
  ASSERT_TRUE(tap("rechargeSubmit"));
  waitForRequests();
  ASSERT_TRUE(ui::testing::pressAlertButton("Close"));
  advance(1);
  // The way back is open.
  screen->doBack();
  settle();
  EXPECT_EQ(visible(), _root);
  screen.reset();
  restartApp();
  AppServices::shared().checkUnconfirmedReceipts(_root);
  waitForRequests();
  auto again = open(700);
  sdk::InAppPurchase::shared().settleDeferred(sdk::StoreOutcome::purchased());
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 1300);
  EXPECT_EQ(labelText("rechargeBalance"), "1300");
  EXPECT_EQ(_server->calls("buy_end").size(), 2u);
  EXPECT_TRUE(sdk::InAppPurchase::shared().transactions().empty());
  EXPECT_FALSE(again->isWaiting());
}

// The store approves a deferred purchase by itself, thirty seconds of app
// time later, as BRIMEL_STORE_OUTCOME "deferred:approved:30" has it: the
// waiting order is credited once, on the screen that is showing.
TEST_F(RechargeRewardViewControllerTest, ADeferredPurchaseTheStoreApprovesLaterIsCreditedOnce) {
  logIn("101");
  auto screen = open(100);
  const auto outcome = sdk::StoreOutcome::parse("deferred:approved:30");
  ASSERT_TRUE(outcome);
  sdk::InAppPurchase::shared().setNextOutcome(*outcome);
  ASSERT_TRUE(tap("rechargeGoods0"));
  ASSERT_TRUE(tap("rechargeSubmit"));
  waitForRequests();
  const auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "等待批准");
  ASSERT_TRUE(ui::testing::pressAlertButton("Close"));
  advance(29);
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 100);
  EXPECT_EQ(labelText("rechargeBalance"), "100");
  EXPECT_TRUE(_server->calls("buy_end").empty());

  advance(1.5);
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 700);
  EXPECT_EQ(labelText("rechargeBalance"), "700");
  advance(3.1);
  EXPECT_TRUE(testsupport::screenLooksRight());
  // Later time credits nothing more.
  advance(60);
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 700);
  EXPECT_EQ(_server->calls("buy_end").size(), 1u);
  EXPECT_TRUE(sdk::InAppPurchase::shared().transactions().empty());
  EXPECT_TRUE(_server->context().chapterShop().openRecharges("101").empty());
  EXPECT_FALSE(screen->isWaiting());
}

// While a purchase waits for its confirmation, the confirmation of an older
// order only refreshes the balance: the wait goes on until this purchase's
// own answer.
TEST_F(RechargeRewardViewControllerTest, AnOlderOrdersConfirmationDoesNotEndThePurchasesWait) {
  auto gate = std::make_shared<testsupport::ReplyGate>();
  const testsupport::ReplyGate::Opener opensAtTheEnd(gate);
  ASSERT_TRUE(testsupport::holdAction(_server->router(), devserver::ServerRole::pay, "Pay", "buy_end", gate));
  logIn("101");
  std::vector<bool> results;
  auto screen = open(100, [&](bool success) { results.push_back(success); });
  ASSERT_TRUE(tap("rechargeGoods1"));
  ASSERT_TRUE(tap("rechargeSubmit"));
  waitUntil([&] { return gate->waiting() == 1; });
  ASSERT_TRUE(screen->isWaiting());

  foundation::NotificationCenter::defaultCenter().post(AppStoreHelper::kStopRechargeNotification,
                                                       Value{{"coinCount", "900"}, {"restoreOrder", "YES"}});
  drain();
  EXPECT_EQ(labelText("rechargeBalance"), "900");
  EXPECT_TRUE(screen->isWaiting());
  EXPECT_TRUE(results.empty());
  EXPECT_TRUE(ui::StatusHUD::isVisible());
  EXPECT_FALSE(_navigation->view()->isUserInteractionEnabled());

  gate->open();
  waitForRequests();
  EXPECT_FALSE(screen->isWaiting());
  EXPECT_EQ(results, std::vector<bool>{true});
  EXPECT_EQ(labelText("rechargeBalance"), "3100");
  EXPECT_TRUE(_navigation->view()->isUserInteractionEnabled());
}

// Packs tapped in turn, each answered by the store as the case says; the
// last one is charged as the app is killed, before its confirmation. The
// next start credits that charge to its own order: the coins credited are
// those the store charged, whatever failed before it.
struct PackTap {
  int pack;  // 0: 600 coins, 1: 3000, 2: 5000
  const char* outcome;  // the store's answer, as BRIMEL_STORE_OUTCOME reads it
};
struct PackTapCase {
  const char* name;
  std::vector<PackTap> taps;
};
void PrintTo(const PackTapCase& c, std::ostream* os) { *os << c.name; }

class RechargeKilledAtChargeTest : public RechargeRewardViewControllerTest,
                                   public ::testing::WithParamInterface<PackTapCase> {};

TEST_P(RechargeKilledAtChargeTest, TheChargedPackIsCreditedToItsOwnOrder) {
  logIn("101");
  auto screen = open(100);
  const std::vector<PackTap>& taps = GetParam().taps;
  std::vector<std::string> bought;
  std::unique_ptr<testsupport::KillPoint> kill;
  for (std::size_t i = 0; i < taps.size(); ++i) {
    SCOPED_TRACE("tap " + std::to_string(i));
    const auto outcome = sdk::StoreOutcome::parse(taps[i].outcome);
    ASSERT_TRUE(outcome);
    sdk::InAppPurchase::shared().setNextOutcome(*outcome);
    if (outcome->state == sdk::PaymentTransaction::State::purchased) {
      bought.push_back(AppStoreHelper::productIdentifiers()[static_cast<std::size_t>(taps[i].pack)]);
    }
    if (i + 1 == taps.size()) kill = killAtNextCharge();
    ASSERT_TRUE(tap("rechargeGoods" + std::to_string(taps[i].pack)));
    ASSERT_TRUE(tap("rechargeSubmit"));
    waitForRequests();
    if (outcome->state == sdk::PaymentTransaction::State::failed) {
      ASSERT_TRUE(ui::testing::pressAlertButton("Close"));
      // The order of a failed payment is over, here and on the server.
      EXPECT_TRUE(_server->context().chapterShop().openRecharges("101").empty());
      EXPECT_EQ(pendingRows("101"), 0u);
    }
    advance(3.1);
    EXPECT_FALSE(screen->isWaiting());
  }
  kill.reset();
  EXPECT_EQ(chargedProducts(), bought);

  screen->doBack();
  settle();
  screen.reset();
  restartAfterKill();
  // The store's write the kill cut short is gone.
  EXPECT_EQ(unfinishedStoreWrites(), std::vector<std::string>{});
  AppServices::shared().checkUnconfirmedReceipts(_root);
  waitForRequests();
  EXPECT_EQ(chargedProducts(), bought);
  EXPECT_EQ(coinsOf("101"), 100 + chargedCoins());
  std::vector<int> credited;
  for (const auto& entry : _server->context().chapterShop().ledger("101", false)) {
    if (entry.amount > 0) credited.push_back(entry.amount);
  }
  std::vector<int> charged;
  for (const std::string& product : bought) {
    charged.push_back(std::stoi(product.substr(std::string("brimel_money_").size())));
  }
  EXPECT_EQ(credited, charged);
  EXPECT_TRUE(sdk::InAppPurchase::shared().transactions().empty());
  EXPECT_TRUE(_server->context().chapterShop().openRecharges("101").empty());
  EXPECT_EQ(pendingRows("101") + receiptRows("101"), 0u);
  EXPECT_TRUE(toast("已恢复未完成订单,当前Zibb币余额" + std::to_string(100 + chargedCoins())));

  // The screen opened again shows that balance, and nothing more is credited.
  advance(3.1);
  open();
  EXPECT_EQ(labelText("rechargeBalance"), std::to_string(100 + chargedCoins()));
  restartApp();
  AppServices::shared().checkUnconfirmedReceipts(_root);
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 100 + chargedCoins());
}

INSTANTIATE_TEST_SUITE_P(
    PackOrders, RechargeKilledAtChargeTest,
    ::testing::Values(
        PackTapCase{"3000 unknown error, then 600", {{1, "failed:0"}, {0, "purchased"}}},
        PackTapCase{"3000 not available, then 600", {{1, "failed:5"}, {0, "purchased"}}},
        PackTapCase{"600 unknown error, then 3000", {{0, "failed:0"}, {1, "purchased"}}},
        PackTapCase{"600 not available, then 600", {{0, "failed:5"}, {0, "purchased"}}},
        PackTapCase{"600 bought, 5000 and 3000 fail, then 600",
                    {{0, "purchased"}, {2, "failed:0"}, {1, "failed:5"}, {0, "purchased"}}},
        PackTapCase{"3000 cancelled, 600 fails, then 5000", {{1, "cancelled"}, {0, "failed:0"}, {2, "purchased"}}}),
    [](const ::testing::TestParamInfo<PackTapCase>& info) { return "Case" + std::to_string(info.index); });

// The strip asking to bind a phone: never in review status; otherwise it
// shows until a phone is bound, then slides away and the packs move up.
TEST_F(RechargeRewardViewControllerTest, TheBindPhoneStripGoesOnceAPhoneIsBound) {
  logIn("101");
  UserManager::sharedManager().userModel()->setMobile("");
  struct Case {
    const char* name;
    bool inReview;
  };
  for (const Case& c : {Case{"in review", true}, Case{"bound on the way", false}}) {
    SCOPED_TRACE(c.name);
    const bool inReview = c.inReview;
    AppServices::shared().isNotInReviewStatus = [inReview] { return !inReview; };
    auto screen = open();
    auto strip = find("rechargeBindPhone");
    const auto packsTop = [&] { return find("rechargeGoods0")->convertPoint({0, 0}, _window.get()).y; };
    if (c.inReview) {
      EXPECT_FALSE(strip);
      EXPECT_FALSE(shows("为确保账户安全,充值前请绑定手机"));
      _navigation->popToRootViewController(false);
      settle();
      continue;
    }
    ASSERT_TRUE(strip);
    EXPECT_TRUE(shows("为确保账户安全,充值前请绑定手机"));
    const double before = packsTop();
    const double stripHeight = strip->frame().height();
    ASSERT_TRUE(ui::testing::tap(strip));
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<UserBindPhoneViewController>(visible()));
    // The bind screen keeps the bound phone on the user.
    UserManager::sharedManager().userModel()->setMobile("13800000101");
    _navigation->popViewController(false);
    settle();
    waitForRequests();
    advance(0.35);
    EXPECT_EQ(strip->superview(), nullptr);
    EXPECT_FALSE(shows("为确保账户安全,充值前请绑定手机"));
    EXPECT_DOUBLE_EQ(packsTop(), before - (stripHeight - 18));
  }
}

TEST_F(RechargeRewardViewControllerTest, FailedGoodsRequestEndsTheLoading) {
  _server->context().setSetting("get_charge_goods_list.code", "9");
  open();
  EXPECT_FALSE(ui::StatusHUD::isVisible());
  EXPECT_TRUE(toast("获取充值项目失败,请稍后重试"));
  EXPECT_FALSE(find("rechargeSubmit"));
}

// A refused order ends the wait with the server's words, and the screen can
// pay again.
TEST_F(RechargeRewardViewControllerTest, ARefusedOrderSaysTheServersWordsAndFreesTheScreen) {
  auto screen = open();
  logIn("103");
  _server->context().setSetting("prepare_buy.refuse", "9");
  _server->context().setSetting("prepare_buy.refuseMsg", "今日充值次数已达上限");
  ASSERT_TRUE(tap("rechargeSubmit"));
  waitForRequests();
  settle();
  EXPECT_TRUE(toast("今日充值次数已达上限"));
  EXPECT_FALSE(screen->isWaiting());
  EXPECT_TRUE(submitEnabled());
  EXPECT_TRUE(_navigation->view()->isUserInteractionEnabled());
}

// A balance or notice that cannot be had says so in its place, never the
// balance the screen was opened with; a tap there asks again.
TEST_F(RechargeRewardViewControllerTest, AFailedBalanceOrNoticeSaysSoInItsPlace) {
  logIn("103");
  struct Case {
    const char* action;
    const char* retry;
  };
  for (const auto [action, retryId] : {Case{"get_recharge_or_task_points", "valueRetry.rechargeBalance"},
                                       Case{"get_order_connect_des", "sectionRetry.notice"}}) {
    SCOPED_TRACE(action);
    _server->context().setSetting(std::string(action) + ".rawReply", R"({"code":0,"msg":"","data":[1,"two"]})");
    open(4200);
    advance(3);
    auto retry = find(retryId);
    ASSERT_TRUE(retry);
    EXPECT_TRUE(ui::testing::isVisible(*retry));
    if (std::string(action) == "get_recharge_or_task_points") {
      EXPECT_FALSE(shows("4200"));
    } else {
      EXPECT_FALSE(find("rechargeContact"));
    }
    EXPECT_TRUE(testsupport::screenLooksRight());

    _server->context().clearSetting(std::string(action) + ".rawReply");
    ASSERT_TRUE(ui::testing::tap(retry));
    waitForRequests();
    settle();
    EXPECT_FALSE(find(retryId));
    EXPECT_EQ(labelText("rechargeBalance"), std::to_string(coinsOf("103")));
    EXPECT_TRUE(find("rechargeContact"));
    _navigation->popToRootViewController(false);
    settle();
  }
}

// The wallet's screens, the task list and my posts after a failed reply: the
// network-error picture (with the server's refusal, when it gave one) rather
// than a blank page, and a tap on it brings the content once the server
// answers again.
TEST_F(RechargeRewardViewControllerTest, FailedPagesOfferARetry) {
  logInWithBills();
  for (const auto& c : wallettest::filledScreens()) {
    for (const bool refused : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (refused ? ", refused" : ", no answer"));
      if (refused) {
        _server->context().setSetting(std::string(c.action) + ".refuse", "9");
        _server->context().setSetting(std::string(c.action) + ".refuseMsg", "服务器维护中");
      } else {
        _server->stop();
      }
      _navigation->pushViewController(c.make(), false);
      waitForRequests();
      settle();
      advance(3);
      // The page's failure, or, under what came above the list (the task
      // level), the list's own.
      const std::string retryID = find("netErrorPicture") ? "netErrorPicture" : "sectionRetry.listEnd";
      ASSERT_TRUE(find(retryID));
      // Without the server's words, a plain reason: the picture's own, or
      // the shared reply states' (my posts). Either says a tap asks again.
      EXPECT_TRUE(refused ? shows("服务器维护中，点击重新加载") || shows("服务器维护中，点击重试")
                          : shows("您的网络不给力啊亲,请点击重新加载") || shows(ReplyStates::kFailedText) ||
                                shows("加载失败，点击重试"));
      EXPECT_FALSE(shows(c.content));
      EXPECT_TRUE(testsupport::screenLooksRight());

      if (refused) {
        _server->context().setSetting(std::string(c.action) + ".refuse", "");
      } else {
        ASSERT_TRUE(_server->start());
        MHXfrSettings::shared().useServerRoot(_server->rootURL());
      }
      ASSERT_TRUE(tap(retryID));
      waitForRequests();
      advance(3);
      EXPECT_FALSE(find(retryID));
      EXPECT_TRUE(testsupport::seesText(c.content));
      EXPECT_TRUE(testsupport::screenLooksRight());
      _navigation->popToRootViewController(false);
      settle();
    }
  }
}

TEST_F(RechargeRewardViewControllerTest, BillPagesKeepTheLastPageAndStop) {
  logIn("101");
  auto& shop = _server->context().chapterShop();
  for (int i = 0; i < 12; ++i) {
    const auto [order, preid] = shop.prepareRecharge("101", 600);
    shop.completeRecharge("101", preid, order, "T" + std::to_string(i), 600);
  }
  auto bill = ZibbKeLaBillViewController::create(false);
  _navigation->pushViewController(bill, false);
  waitForRequests();
  EXPECT_EQ(bill->recordCount(), 10u);
  bill->refreshFooter();
  waitForRequests();
  // The last page ("end" 0) keeps its two records; paging stops.
  EXPECT_EQ(bill->recordCount(), 12u);
  const std::size_t calls = _server->calls("get_user_coin_check_detail").size();
  bill->refreshFooter();
  drain();
  EXPECT_EQ(_server->calls("get_user_coin_check_detail").size(), calls);

  // An empty bill says that nothing more follows, and shows the shared
  // empty view rather than a bare footer.
  auto points = ZibbKeLaBillViewController::create(true);
  _navigation->pushViewController(points, false);
  waitForRequests();
  EXPECT_EQ(points->recordCount(), 0u);
  EXPECT_TRUE(toast("没有更多了"));
  EXPECT_TRUE(testsupport::seesText(KPShowEmptyImgageView::kDefaultTitle));
  EXPECT_FALSE(testsupport::seesText("已经全部加载完毕"));
  EXPECT_TRUE(testsupport::screenLooksRight());
}

TEST(TokenBillListTableViewCellTest, AmountsAreSignedAndTimesAreShanghais) {
  struct Case {
    const char* amount;
    const char* shown;
    bool spending;
  };
  for (const Case& c : {Case{"-10", "-10", true}, Case{"0", "+0", false}, Case{"10", "+10", false}}) {
    bool spending = false;
    EXPECT_EQ(TokenBillListTableViewCell::signedAmount(c.amount, spending), c.shown);
    EXPECT_EQ(spending, c.spending);
  }
  // 23:30 on 31 December 2016 in Shanghai.
  EXPECT_EQ(TokenBillListTableViewCell::dateWithStr("1483198200"), "2016.12.31");
  EXPECT_EQ(TokenBillListTableViewCell::timeWithStr("1483198200"), "23:30");
}

}  // namespace

// The older recharge views: the tile's bonus, the strip for another amount
// and the reward row.
namespace {


TEST(RechargeViewTest, BonusCoinsByAmount) {
  struct Case {
    long amount;
    long bonus;
  };
  for (const Case& c : {Case{10, 0}, Case{11, 50}, Case{49, 50}, Case{50, 100}, Case{199, 200}, Case{200, 500},
                        Case{500, 1000}, Case{2000, 1000}}) {
    EXPECT_EQ(RechargeView::ifGetToken(c.amount), c.bonus) << c.amount;
  }
  EXPECT_EQ(RechargeCustomAmountView::bonusCoins(2), 0);
  EXPECT_EQ(RechargeCustomAmountView::bonusCoins(10), 400);
}

class OlderRechargeViewsTest : public WalletFixture {};

TEST_F(OlderRechargeViewsTest, ATileShowsItsAmountAndReportsTaps) {
  auto tile = RechargeView::create({10, 10, 100, 80});
  _root->view()->addSubview(tile);
  tile->addViewWithRechargeNum(5);
  EXPECT_TRUE(ui::testing::showsText(tile, "5元"));
  EXPECT_TRUE(ui::testing::showsText(tile, "500代币"));
  EXPECT_FALSE(ui::testing::showsText(tile, "赠送", ui::testing::TextMatch::contains));
  long reported = 0;
  tile->setGoToCommentButtonBlock([&](long amount) { reported = amount; });
  ASSERT_TRUE(ui::testing::tap(tile));
  EXPECT_TRUE(tile->isSelected());
  EXPECT_EQ(reported, 5);

  auto big = RechargeView::create({10, 100, 100, 80});
  _root->view()->addSubview(big);
  big->addViewWithRechargeNum(100);
  EXPECT_TRUE(ui::testing::showsText(big, "赠送200代币"));
}

TEST_F(OlderRechargeViewsTest, TheOtherAmountStripCapsAndShowsTheBonus) {
  auto strip = RechargeCustomAmountView::create({0, 200, 375, 50});
  _root->view()->addSubview(strip);
  long reported = -1;
  strip->setTextFieldTextHasChangedBlock([&](long amount) { reported = amount; });
  ASSERT_TRUE(ui::testing::focus(strip->textField()));
  ASSERT_TRUE(ui::testing::typeText("2"));
  EXPECT_EQ(reported, 2);
  EXPECT_TRUE(strip->extraLabel()->isHidden());
  ASSERT_TRUE(ui::testing::typeText("0"));
  EXPECT_FALSE(strip->extraLabel()->isHidden());
  EXPECT_EQ(strip->extraLabel()->text(), "(赠送800Zibb币)");
  ASSERT_TRUE(ui::testing::typeText("0000"));
  EXPECT_EQ(strip->textField()->text(), "99999");
  EXPECT_EQ(strip->getCurrentCoinCount(), 99999);
  strip->clearTextFeild();
  EXPECT_EQ(strip->textField()->text(), "");
  EXPECT_TRUE(strip->extraLabel()->isHidden());
}

TEST_F(OlderRechargeViewsTest, TheRewardRowShowsTheSampleEntry) {
  auto row = RewardTableViewCell::create(ui::TableViewCellStyle::defaultStyle, "reward");
  row->setFrame({0, 0, 375, 375.0 * 124 / 720});
  row->setModel(std::make_shared<RewardModel>());
  EXPECT_TRUE(ui::testing::showsText(row, "打赏***道具"));
  EXPECT_TRUE(ui::testing::showsText(row, "-3600"));
  EXPECT_TRUE(ui::testing::showsText(row, "2016.04.1"));
  const ui::Size size = RewardTableViewCell::calculationWidthWithStr(std::string(400, 'x'), 14);
  EXPECT_LE(size.width, 300);
}

}  // namespace
