// The App Store purchase over the store stand-in and the pay server: the
// pending-order table, the outcomes the store reports, a restart with an
// unfinished transaction and the re-sending of stored receipts after a
// login, without ever crediting an order twice.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "app/XFR/MHXfrNetworkAPI.h"
#include "app/XFR/MHXfrReply.h"
#include "platform/foundation/Crypto.h"
#include "platform/foundation/FileManager.h"
#include "platform/foundation/Sandbox.h"
#include "tests/app/Shared/Wallet/WalletTestSupport.h"

namespace {

using foundation::Value;
using wallettest::WalletFixture;

class AppStoreHelperTest : public WalletFixture {
 protected:
  // Buys the 600-coin pack for a fresh order of user 101; returns the order.
  std::string buy600() {
    const auto [order, preid] = prepareOrder("101", 600);
    AppStoreHelper::sharedInstance()->StartBuy(0, "101", order, preid);
    return order;
  }
  std::string receiptText() {
    const auto bytes = foundation::FileManager::readFile(sdk::InAppPurchase::shared().appStoreReceiptPath());
    return bytes ? foundation::Crypto::base64Encode(*bytes) : std::string();
  }
};

TEST_F(AppStoreHelperTest, PurchaseIsCreditedOnceAndClearsItsRows) {
  logIn("101");
  const std::string order = buy600();
  // The pending row is written before the store answers.
  EXPECT_EQ(pendingRows("101"), 1u);
  waitForRequests();

  EXPECT_EQ(sdk::InAppPurchase::shared().purchases(), std::vector<std::string>{"brimel_money_600daibi"});
  EXPECT_TRUE(sdk::InAppPurchase::shared().transactions().empty());
  const auto call = _server->lastCall("buy_end");
  EXPECT_EQ(call.parameter("order"), order);
  EXPECT_FALSE(call.parameter("support_order").empty());
  EXPECT_EQ(call.parameter("receipt"), receiptText());
  EXPECT_EQ(coinsOf("101"), 700);
  EXPECT_EQ(pendingRows("101") + receiptRows("101"), 0u);
  ASSERT_EQ(balancePayloads().size(), 1u);
  EXPECT_EQ(balancePayloads()[0], (Value{{"coinCount", "700"}}));
  EXPECT_TRUE(shows("充值成功"));
  EXPECT_TRUE(showsContaining("700"));
  EXPECT_TRUE(shows("订单如果有疑问,请联系客服"));
  // The card goes after three seconds.
  advance(3.1);
  EXPECT_FALSE(shows("充值成功"));
}

// The same reader buys on two phones (two installs, each with its own store
// queue and receipt) against one pay server: both purchases are credited,
// and the first purchase's receipt sent again for another order is refused.
TEST_F(AppStoreHelperTest, PurchasesOnTwoInstallsAreBothCreditedAndAReplayIsRefused) {
  logIn("101");
  buy600();
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 700);
  const auto first = _server->lastCall("buy_end");
  advance(3.1);

  // A second install: a fresh home, store and database.
  drain();
  AppStoreHelper::resetForTesting();
  sdk::InAppPurchase::resetForTesting();
  DataBase::sharedDataBase().closeDataBase();
  UserManager::resetForTesting();
  testsupport::TemporarySandbox secondHome;
  DataBase::sharedDataBase().createPayTabel();
  logIn("101");
  buy600();
  waitForRequests();
  const auto second = _server->lastCall("buy_end");
  EXPECT_NE(second.parameter("support_order"), first.parameter("support_order"));
  EXPECT_EQ(coinsOf("101"), 1300);
  EXPECT_TRUE(shows("充值成功"));
  EXPECT_FALSE(shows("充值失败"));
  EXPECT_TRUE(sdk::InAppPurchase::shared().transactions().empty());
  advance(3.1);

  // The first purchase's transaction and receipt, sent again for a new order.
  const auto [order, preid] = prepareOrder("101", 600);
  std::optional<Value> replayed;
  MHXfrNetworkAPI::completeRecharge_userid(
      Value("101"), Value(preid), Value(order), Value(first.parameter("support_order")),
      Value(first.parameter("receipt")), Value("0"), Value("0"), Value("0"), {},
      [&](Value& reply) { replayed = reply; }, [](const net::NetError&) {}, false);
  waitForRequests();
  ASSERT_TRUE(replayed);
  EXPECT_FALSE(MHXfrReply::isCodeZero(*replayed));
  EXPECT_EQ(coinsOf("101"), 1300);
}

TEST_F(AppStoreHelperTest, StoreOutcomes) {
  struct Case {
    const char* name;
    sdk::StoreOutcome outcome;
    const char* message;
  };
  const Case cases[] = {
      {"cancelled", sdk::StoreOutcome::cancelled(), "订单已取消"},
      {"unknown", sdk::StoreOutcome::failed(0), "未知的错误，请检查账户设置"},
      {"not available", sdk::StoreOutcome::failed(5), "当前商品不可用"},
      {"other", sdk::StoreOutcome::failed(9), "未知错误"},
  };
  logIn("101");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    _payloads.clear();
    sdk::InAppPurchase::shared().setNextOutcome(c.outcome);
    const std::size_t cancelsBefore = _server->calls("buy_cancel").size();
    const std::string order = buy600();
    waitForRequests();
    const auto alert = ui::testing::visibleAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title, "充值失败");
    EXPECT_EQ(alert->message, c.message);
    ASSERT_TRUE(ui::testing::pressAlertButton("Close"));
    advance(1);
    // Every failed transaction leaves the queue, so nothing can pay its
    // order any more: the order ends, here and on the server.
    EXPECT_TRUE(sdk::InAppPurchase::shared().transactions().empty());
    ASSERT_EQ(_server->calls("buy_cancel").size() - cancelsBefore, 1u);
    EXPECT_EQ(_server->lastCall("buy_cancel").parameter("order"), order);
    EXPECT_EQ(pendingRows("101"), 0u);
    EXPECT_TRUE(_server->context().chapterShop().openRecharges("101").empty());
    ASSERT_FALSE(_payloads.empty());
    EXPECT_FALSE(_payloads.back());
    EXPECT_TRUE(balancePayloads().empty());
  }
  EXPECT_TRUE(_server->calls("buy_end").empty());
  EXPECT_EQ(coinsOf("101"), 100);
}

TEST_F(AppStoreHelperTest, ProductProblemsEndTheWait) {
  logIn("101");
  // The product request fails: the order stays open, its row stays.
  sdk::InAppPurchase::shared().setProductRequestError(sdk::StoreError{0, "Cannot connect to the store"});
  buy600();
  waitForRequests();
  auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "Alert");
  EXPECT_EQ(alert->message, "Cannot connect to the store");
  ASSERT_TRUE(ui::testing::pressAlertButton("Close"));
  advance(1);
  EXPECT_EQ(pendingRows("101"), 1u);
  EXPECT_TRUE(_server->calls("buy_cancel").empty());
  ASSERT_EQ(_payloads.size(), 1u);
  EXPECT_FALSE(_payloads[0]);

  // The store does not know the product: the order is cancelled.
  sdk::InAppPurchase::shared().setProductRequestError(std::nullopt);
  sdk::InAppPurchase::shared().setProducts({"brimel_money_3000daibi"});
  buy600();
  waitForRequests();
  alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "没有该商品信息");
  ASSERT_TRUE(ui::testing::pressAlertButton("Close"));
  EXPECT_EQ(_server->calls("buy_cancel").size(), 1u);

  // Payments switched off on the device.
  sdk::InAppPurchase::shared().setCanMakePayments(false);
  buy600();
  waitForRequests();
  alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "不允许程序内付费购买");
  EXPECT_EQ(_server->calls("buy_cancel").size(), 2u);
  EXPECT_TRUE(sdk::InAppPurchase::shared().purchases().empty());
}

TEST_F(AppStoreHelperTest, UnfinishedTransactionIsCompletedAfterARestart) {
  logIn("101");
  // The purchase waits for approval; the app then dies.
  sdk::InAppPurchase::shared().setNextOutcome(sdk::StoreOutcome::deferred());
  buy600();
  waitForRequests();
  EXPECT_TRUE(_server->calls("buy_end").empty());
  ASSERT_TRUE(ui::testing::pressAlertButton("Close"));
  restartApp();
  // The approval arrives while no helper runs: the transaction waits in the queue.
  sdk::InAppPurchase::shared().settleDeferred(sdk::StoreOutcome::purchased());
  drain();
  restartApp();
  ASSERT_EQ(sdk::InAppPurchase::shared().transactions().size(), 1u);

  // The restored login creates the helper; the left-over transaction pays
  // for the pending order.
  AppServices::shared().checkUnconfirmedReceipts(_root);
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 700);
  EXPECT_TRUE(sdk::InAppPurchase::shared().transactions().empty());
  EXPECT_EQ(pendingRows("101") + receiptRows("101"), 0u);
  ASSERT_EQ(balancePayloads().size(), 1u);
  EXPECT_EQ(balancePayloads()[0], (Value{{"coinCount", "700"}, {"restoreOrder", "YES"}}));
  EXPECT_TRUE(toast("已恢复未完成订单,当前Zibb币余额700"));
  const auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "提醒");

  // Nothing is sent again at later logins.
  restartApp();
  AppServices::shared().checkUnconfirmedReceipts(_root);
  waitForRequests();
  EXPECT_EQ(_server->calls("buy_end").size(), 1u);
  EXPECT_EQ(coinsOf("101"), 700);
}

// The store writes a charge to the receipt, then the queue: a kill between
// the two leaves the transaction waiting in the queue (just asked for, or
// deferred and then approved) while the receipt lists it.
class AppStoreHelperChargeCutOffTest : public AppStoreHelperTest,
                                       public ::testing::WithParamInterface<sdk::PaymentTransaction::State> {};

TEST_P(AppStoreHelperChargeCutOffTest, PurchaseChargedAsTheAppDiedIsCreditedOnceAfterARestart) {
  logIn("101");
  sdk::InAppPurchase::shared().setNextOutcome(sdk::StoreOutcome::deferred());
  buy600();
  waitForRequests();
  ASSERT_TRUE(ui::testing::pressAlertButton("Close"));
  auto& store = sdk::InAppPurchase::shared();
  ASSERT_EQ(store.transactions().size(), 1u);
  const auto transaction = store.transactions()[0];
  const auto queuePath = foundation::Sandbox::libraryDirectory() / "StoreKit" / "queue.json";
  auto queue = foundation::parseJSON(foundation::FileManager::readFile(queuePath).value_or(""));
  ASSERT_TRUE(queue);
  (*queue)["queue"][0]["state"] = static_cast<int>(GetParam());
  ASSERT_TRUE(foundation::FileManager::writeAtomically(queuePath, foundation::writeJSON(*queue)));
  Value receipt = Value::object();
  receipt["in_app"] = Value::array();
  receipt["in_app"].push_back(
      Value{{"product_id", transaction.productIdentifier}, {"transaction_id", transaction.transactionIdentifier}});
  ASSERT_TRUE(foundation::FileManager::writeAtomically(store.appStoreReceiptPath(), foundation::writeJSON(receipt)));
  restartApp();

  ASSERT_EQ(sdk::InAppPurchase::shared().transactions().size(), 1u);
  EXPECT_EQ(sdk::InAppPurchase::shared().transactions()[0].state, sdk::PaymentTransaction::State::purchased);
  AppServices::shared().checkUnconfirmedReceipts(_root);
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 700);
  EXPECT_TRUE(sdk::InAppPurchase::shared().transactions().empty());
  EXPECT_EQ(pendingRows("101") + receiptRows("101"), 0u);

  // Nothing is credited again at later starts.
  restartApp();
  AppServices::shared().checkUnconfirmedReceipts(_root);
  waitForRequests();
  EXPECT_EQ(_server->calls("buy_end").size(), 1u);
  EXPECT_EQ(coinsOf("101"), 700);
}

INSTANTIATE_TEST_SUITE_P(WaitingStates, AppStoreHelperChargeCutOffTest,
                         ::testing::Values(sdk::PaymentTransaction::State::purchasing,
                                           sdk::PaymentTransaction::State::deferred));

// A charge the app learns of only at its next start pays the order it was
// bought for: the order that kept its transaction, else one for the same
// pack that no transaction pays. An older order for another pack, still
// open since its product request failed, is left alone.
TEST_F(AppStoreHelperTest, ChargeFoundAtTheNextStartPaysItsOwnOrder) {
  logIn("101");
  sdk::InAppPurchase::shared().setProductRequestError(sdk::StoreError{0, "Cannot connect to the store"});
  const auto [older, olderPreid] = prepareOrder("101", 3000);
  AppStoreHelper::sharedInstance()->StartBuy(1, "101", older, olderPreid);
  waitForRequests();
  ASSERT_TRUE(ui::testing::pressAlertButton("Close"));
  sdk::InAppPurchase::shared().setProductRequestError(std::nullopt);
  ASSERT_EQ(pendingRows("101"), 1u);

  struct Step {
    long pack;
    int coins;
    bool keepsTransaction;  // false: the order never learnt its transaction
  };
  int balance = 100;
  for (const Step step : {Step{0, 600, false}, Step{2, 5000, true}}) {
    SCOPED_TRACE(step.coins);
    const auto [order, preid] = prepareOrder("101", step.coins);
    {
      const auto kill = killAtNextCharge();
      AppStoreHelper::sharedInstance()->StartBuy(step.pack, "101", order, preid);
      waitForRequests();
    }
    advance(3.1);
    restartAfterKill();
    if (!step.keepsTransaction) {
      DataBase::sharedDataBase().setRechargeTransactionWithUserid("101", order, DataBase::kNotReceive);
    }
    AppServices::shared().checkUnconfirmedReceipts(_root);
    waitForRequests();
    balance += step.coins;
    EXPECT_EQ(coinsOf("101"), balance);
    EXPECT_EQ(_server->lastCall("buy_end").parameter("order"), order);
    EXPECT_TRUE(sdk::InAppPurchase::shared().transactions().empty());
    EXPECT_EQ(_server->context().chapterShop().openRecharges("101"), std::vector<std::string>{older});
    EXPECT_EQ(DataBase::sharedDataBase().selectNotReceiveOrder("101"),
              Value::array({Value{{"userid", "101"}, {"order", older}, {"preid", olderPreid}}}));
    advance(3.1);
  }
  EXPECT_EQ(coinsOf("101"), 100 + chargedCoins());
}

TEST_F(AppStoreHelperTest, DeferredPurchaseEndsTheWaitAndPaysItsOwnOrderOnceApproved) {
  logIn("101");
  sdk::InAppPurchase::shared().setNextOutcome(sdk::StoreOutcome::deferred());
  const std::string deferredOrder = buy600();
  waitForRequests();
  // The wait ends with a notice; the purchase stays in the store's queue.
  ASSERT_EQ(_payloads.size(), 1u);
  EXPECT_FALSE(_payloads[0]);
  auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "等待批准");
  EXPECT_EQ(alert->message, "本次购买需要批准,批准后Zibb币将自动到账");
  ASSERT_TRUE(ui::testing::pressAlertButton("Close"));
  ASSERT_EQ(sdk::InAppPurchase::shared().transactions().size(), 1u);
  EXPECT_EQ(sdk::InAppPurchase::shared().transactions()[0].state, sdk::PaymentTransaction::State::deferred);
  EXPECT_EQ(pendingRows("101"), 1u);
  EXPECT_TRUE(_server->calls("buy_end").empty());
  EXPECT_TRUE(_server->calls("buy_cancel").empty());

  // Another pack is bought meanwhile.
  sdk::InAppPurchase::shared().setNextOutcome(sdk::StoreOutcome::purchased());
  const auto [order, preid] = prepareOrder("101", 3000);
  AppStoreHelper::sharedInstance()->StartBuy(1, "101", order, preid);
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 3100);
  advance(3.1);

  // The approval pays for the deferred order, not for the later one.
  sdk::InAppPurchase::shared().settleDeferred(sdk::StoreOutcome::purchased());
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 3700);
  ASSERT_EQ(_server->calls("buy_end").size(), 2u);
  EXPECT_EQ(_server->lastCall("buy_end").parameter("order"), deferredOrder);
  EXPECT_TRUE(sdk::InAppPurchase::shared().transactions().empty());
  EXPECT_EQ(pendingRows("101") + receiptRows("101"), 0u);
  EXPECT_EQ(balancePayloads().back(), (Value{{"coinCount", "3700"}, {"restoreOrder", "YES"}}));
  advance(3.1);

  // Nothing is credited again, on this run or the next.
  sdk::InAppPurchase::shared().settleDeferred(sdk::StoreOutcome::purchased());
  restartApp();
  AppServices::shared().checkUnconfirmedReceipts(_root);
  waitForRequests();
  EXPECT_EQ(_server->calls("buy_end").size(), 2u);
  EXPECT_EQ(coinsOf("101"), 3700);
}

TEST_F(AppStoreHelperTest, DeferredPurchaseApprovedAfterARestartIsCreditedOnce) {
  logIn("101");
  sdk::InAppPurchase::shared().setNextOutcome(sdk::StoreOutcome::deferred());
  const std::string order = buy600();
  waitForRequests();
  ASSERT_TRUE(ui::testing::pressAlertButton("Close"));

  // The next start sees the purchase still waiting, and does nothing with it.
  restartApp();
  AppServices::shared().checkUnconfirmedReceipts(_root);
  waitForRequests();
  EXPECT_FALSE(ui::testing::isAlertVisible());
  EXPECT_TRUE(_server->calls("buy_end").empty());
  ASSERT_EQ(sdk::InAppPurchase::shared().transactions().size(), 1u);

  // Approved while this run goes on.
  sdk::InAppPurchase::shared().settleDeferred(sdk::StoreOutcome::purchased());
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 700);
  ASSERT_EQ(_server->calls("buy_end").size(), 1u);
  EXPECT_EQ(_server->lastCall("buy_end").parameter("order"), order);
  EXPECT_TRUE(toast("已恢复未完成订单,当前Zibb币余额700"));
  EXPECT_TRUE(sdk::InAppPurchase::shared().transactions().empty());
  EXPECT_EQ(pendingRows("101") + receiptRows("101"), 0u);

  restartApp();
  AppServices::shared().checkUnconfirmedReceipts(_root);
  waitForRequests();
  EXPECT_EQ(_server->calls("buy_end").size(), 1u);
  EXPECT_EQ(coinsOf("101"), 700);
}

TEST_F(AppStoreHelperTest, RefusedApprovalCancelsTheDeferredOrderOnly) {
  logIn("101");
  sdk::InAppPurchase::shared().setNextOutcome(sdk::StoreOutcome::deferred());
  const std::string order = buy600();
  waitForRequests();
  ASSERT_TRUE(ui::testing::pressAlertButton("Close"));
  const std::size_t stops = _payloads.size();

  sdk::InAppPurchase::shared().settleDeferred(sdk::StoreOutcome::cancelled());
  waitForRequests();
  const auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "充值失败");
  EXPECT_EQ(alert->message, "订单已取消");
  ASSERT_EQ(_server->calls("buy_cancel").size(), 1u);
  EXPECT_EQ(_server->lastCall("buy_cancel").parameter("order"), order);
  EXPECT_TRUE(sdk::InAppPurchase::shared().transactions().empty());
  EXPECT_EQ(pendingRows("101"), 0u);
  // No screen waits for it any more: nothing is told to stop.
  EXPECT_EQ(_payloads.size(), stops);
  EXPECT_TRUE(_server->calls("buy_end").empty());
  EXPECT_EQ(coinsOf("101"), 100);
}

// The texts of BRIMEL_STORE_OUTCOME that defer a purchase and name when the
// store answers it by itself.
TEST(StoreOutcomeTextTest, ADeferredPurchaseMayNameWhenTheStoreAnswers) {
  struct Case {
    const char* text;
    bool valid;
    std::optional<double> answerAfter;
    bool approved;
  };
  const Case cases[] = {
      {"deferred", true, std::nullopt, false},
      {"deferred:approved:30", true, 30.0, true},
      {"deferred:refused:5", true, 5.0, false},
      {"deferred:approved:", false, std::nullopt, false},
      {"deferred:approved:3s", false, std::nullopt, false},
      {"deferred:approved:-3", false, std::nullopt, false},
      {"deferred:approved:1234567", false, std::nullopt, false},
      {"deferred:maybe:3", false, std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto outcome = sdk::StoreOutcome::parse(c.text);
    ASSERT_EQ(outcome.has_value(), c.valid);
    if (!outcome) continue;
    EXPECT_EQ(outcome->state, sdk::PaymentTransaction::State::deferred);
    EXPECT_EQ(outcome->answerAfter, c.answerAfter);
    if (c.answerAfter) {
      EXPECT_EQ(outcome->approved, c.approved);
    }
  }
}

// Refused by the store by itself: the order ends as a cancelled one, once.
TEST_F(AppStoreHelperTest, ADeferredPurchaseTheStoreRefusesLaterCancelsItsOrder) {
  logIn("101");
  sdk::InAppPurchase::shared().setNextOutcome(*sdk::StoreOutcome::parse("deferred:refused:10"));
  const std::string order = buy600();
  waitForRequests();
  ASSERT_TRUE(ui::testing::pressAlertButton("Close"));
  advance(9.5);
  waitForRequests();
  EXPECT_TRUE(_server->calls("buy_cancel").empty());
  advance(1);
  waitForRequests();
  const auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "订单已取消");
  ASSERT_TRUE(ui::testing::pressAlertButton("Close"));
  ASSERT_EQ(_server->calls("buy_cancel").size(), 1u);
  EXPECT_EQ(_server->lastCall("buy_cancel").parameter("order"), order);
  EXPECT_TRUE(sdk::InAppPurchase::shared().transactions().empty());
  EXPECT_EQ(coinsOf("101"), 100);
}

// A run whose store answers deferred purchases after seconds answers the one
// an earlier run left waiting, that long after it starts.
TEST_F(AppStoreHelperTest, ARunThatApprovesAfterSecondsApprovesTheDeferredPurchaseItFinds) {
  logIn("101");
  sdk::InAppPurchase::shared().setNextOutcome(sdk::StoreOutcome::deferred());
  buy600();
  waitForRequests();
  ASSERT_TRUE(ui::testing::pressAlertButton("Close"));
  struct Environment {
    Environment() { ::setenv("BRIMEL_STORE_OUTCOME", "deferred:approved:20", 1); }
    ~Environment() { ::unsetenv("BRIMEL_STORE_OUTCOME"); }
  } environment;
  restartApp();
  AppServices::shared().checkUnconfirmedReceipts(_root);
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 100);
  advance(20.5);
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 700);
  EXPECT_EQ(_server->calls("buy_end").size(), 1u);
  EXPECT_TRUE(sdk::InAppPurchase::shared().transactions().empty());
}

TEST_F(AppStoreHelperTest, StoredReceiptIsSentAgainAfterTheNextLogin) {
  logIn("101");
  _server->context().setSetting("buy_end.code", "56");
  buy600();
  waitForRequests();
  EXPECT_TRUE(shows("充值失败"));
  EXPECT_TRUE(shows("本次充值失败,请稍后重试"));
  ASSERT_EQ(balancePayloads().size(), 1u);
  EXPECT_EQ(balancePayloads()[0], (Value{{"coinCount", ""}}));
  EXPECT_EQ(pendingRows("101"), 1u);
  EXPECT_EQ(receiptRows("101"), 1u);
  advance(3.1);

  // The next run starts logged out: the helper is made before the login.
  restartApp();
  UserManager::resetForTesting();
  AppStoreHelper::sharedInstance();
  logIn("101");
  AppStoreHelper::sharedInstanceWithContentVC(_root)->checkUnCompeleteOder();
  waitForRequests();
  // Still refused: the stored receipt is kept once, not added again.
  EXPECT_EQ(receiptRows("101"), 1u);
  EXPECT_EQ(_server->calls("buy_end").size(), 2u);

  _server->context().setSetting("buy_end.code", "0");
  AppStoreHelper::sharedInstance()->checkUnCompeleteOder();
  waitForRequests();
  EXPECT_EQ(coinsOf("101"), 700);
  EXPECT_EQ(pendingRows("101") + receiptRows("101"), 0u);
  EXPECT_EQ(balancePayloads().back(), (Value{{"coinCount", "700"}, {"restoreOrder", "YES"}}));

  // Another check in the same run sends nothing more and credits nothing.
  AppStoreHelper::sharedInstance()->checkUnCompeleteOder();
  waitForRequests();
  EXPECT_EQ(_server->calls("buy_end").size(), 3u);
  EXPECT_EQ(coinsOf("101"), 700);
}

TEST_F(AppStoreHelperTest, ReceiptConfirmedInThisRunIsNotSentAgain) {
  logIn("101");
  const std::string order = buy600();
  waitForRequests();
  ASSERT_EQ(coinsOf("101"), 700);
  const std::string receipt = receiptText();

  // A row of another order with the same receipt is skipped: nothing sent,
  // nothing cancelled.
  DataBase::sharedDataBase().addRechargeidWithUserid("101", "OD-OTHER", "PRE-OTHER", "9", receipt);
  AppStoreHelper::sharedInstance()->checkUnCompeleteOder();
  waitForRequests();
  EXPECT_EQ(_server->calls("buy_end").size(), 1u);
  EXPECT_TRUE(_server->calls("buy_cancel").empty());
  EXPECT_EQ(receiptRows("101"), 1u);

  // The same receipt for the current order: it is credited already.
  DataBase::sharedDataBase().addRechargeidWithUserid("101", order, "PRE", "9", receipt);
  AppStoreHelper::sharedInstance()->checkUnCompeleteOder();
  waitForRequests();
  EXPECT_EQ(_server->calls("buy_end").size(), 1u);
  EXPECT_EQ(_server->calls("buy_cancel").size(), 1u);
  EXPECT_TRUE(toast("本笔充值已经入账,请检查账单"));
  EXPECT_EQ(coinsOf("101"), 700);
}

TEST_F(AppStoreHelperTest, RefusedReceiptsDropOrKeepTheirRows) {
  struct Case {
    const char* code;
    std::size_t rowsLeft;
    bool card;
  };
  const Case cases[] = {{"56", 2, true}, {"5", 0, true}, {"13", 0, true}, {"53", 0, true}, {"77", 2, false}};
  logIn("103");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    DataBase::sharedDataBase().delRechargeidWithUserid("103", AppStoreHelper::sharedInstance()->curOrder());
    _server->context().setSetting("buy_end.code", c.code);
    const auto [order, preid] = prepareOrder("103", 600);
    AppStoreHelper::sharedInstance()->StartBuy(0, "103", order, preid);
    waitForRequests();
    EXPECT_EQ(pendingRows("103") + receiptRows("103"), c.rowsLeft);
    EXPECT_EQ(shows("本次充值失败,请稍后重试"), c.card);
    advance(3.1);
  }
  EXPECT_EQ(coinsOf("103"), 300);
}

}  // namespace
