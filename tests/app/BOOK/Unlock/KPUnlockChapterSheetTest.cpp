// The unlock sheet as a user meets it: buying a chapter with coins, ticking
// auto-unlock, recharging when the coins are short, and the failures on the
// way; the silent purchase when auto-unlock is already on.
#include <gtest/gtest.h>

#include "../UnlockTestSupport.h"
#include "app/My/UserBindPhoneViewController.h"
#include "platform/ui/Button.h"

namespace {

using foundation::Value;
using unlocktest::UnlockFixture;

// Most purchases here start from tapSubmit, which pays or recharges depending on the balance, and
// end in three places that the tests compare: the requests the server recorded, the coins in its
// shop, and the sheet or caller's block. Failures are set up through server settings or the
// store's next outcome before the step that meets them.
class KPUnlockChapterSheetTest : public UnlockFixture {
 protected:
  // One call covers the whole chain, since waitForRequests also waits for requests sent by a
  // handled reply, such as confirm_buy_chapter after prepare_pay. A failed ASSERT leaves this
  // helper but not the test that called it.
  void tapSubmit() {
    ASSERT_TRUE(ui::testing::tap(find("unlockSubmit")));
    waitForRequests();
  }
  // Gives an empty string when the button or its title is missing, so a comparison fails instead
  // of crashing.
  std::string submitTitle() {
    auto button = std::dynamic_pointer_cast<ui::Button>(find("unlockSubmit"));
    return button ? button->currentTitle().value_or("") : "";
  }
  // coins is just what the sheet is told. The server's shop keeps its own balance, so the two
  // should agree when a test goes on to check coinsOf.
  Value oneChapter(const std::string& id, const std::string& price, const std::string& coins) {
    return Value{{"bookInfo", Value{{"bookTitle", "云花园"}}},
                 {"chaptersInfo", Value::array({Value{{"chapterID", id}, {"chapterTitle", "第6话"}, {"price", price}}})},
                 {"chargeInfo", Value::array({"600", "3000", "5000", "9800", "19800", "51800"})},
                 {"currentCoin", coins}};
  }
};

TEST_F(KPUnlockChapterSheetTest, BuyingWithEnoughCoinsOpensTheChapterAndLowersTheBalance) {
  logIn("103");
  auto run = openChapter(unlocktest::kDearChapter, "第6话 黎明");
  ASSERT_TRUE(sheetShowing());
  tapSubmit();
  EXPECT_TRUE(toast("解锁成功"));
  EXPECT_FALSE(sheet());
  settle();
  EXPECT_EQ(visible(), run->reader);
  EXPECT_EQ(run->outcomes, std::vector<bool>{true});

  // The ticked box bought at 8 折 and switched auto-unlock on for the book.
  auto confirm = _server->lastCall("confirm_buy_chapter");
  // The chapter ids travel as a JSON array inside one parameter, even for a single chapter.
  EXPECT_EQ(foundation::parseJSON(confirm.parameter("cid")), Value::array({"1003006"}));
  EXPECT_EQ(confirm.parameter("auto"), "1");
  EXPECT_EQ(confirm.code, 0);
  EXPECT_EQ(_server->lastCall("prepare_pay").code, 0);
  EXPECT_EQ(coinsOf("103"), 300 - 96);

  // With auto-unlock on, the next locked chapter is bought as it opens.
  _navigation->popToRootViewController(false);
  settle();
  // Lets the first toast go before the second purchase brings up its own.
  advance(2);
  auto next = openChapter(unlocktest::kSoonFreeChapter);
  EXPECT_FALSE(sheet());
  EXPECT_TRUE(toast("解锁成功！"));
  // 300 - 96 - 30 = 174: the purchase made while opening takes the full 30, without the 8 折 of the
  // ticked box.
  EXPECT_EQ(coinsOf("103"), 300 - 96 - 30);
}

TEST_F(KPUnlockChapterSheetTest, UntickedBoxBuysAtFullPrice) {
  logIn("103");
  openChapter(unlocktest::kDearChapter);
  // The box starts ticked, so the total goes from 96 to 120 here, back to 96 through the text, and
  // to 120 again with the last tap. The purchase is made unticked.
  ASSERT_TRUE(ui::testing::tap(find("unlockAutoBox")));
  EXPECT_EQ(labelText("unlockTotal"), "此次解锁消耗 120 Zibb币");
  // The text beside the box toggles it too.
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, "以后不再提示,自动解锁下一章")));
  EXPECT_EQ(labelText("unlockTotal"), "此次解锁消耗 96 Zibb币");
  ASSERT_TRUE(ui::testing::tap(find("unlockAutoBox")));
  tapSubmit();
  // "-1" is sent for an unticked box, "1" for a ticked one.
  EXPECT_EQ(_server->lastCall("confirm_buy_chapter").parameter("auto"), "-1");
  EXPECT_EQ(coinsOf("103"), 180);
}

TEST_F(KPUnlockChapterSheetTest, TooFewCoinsShowsTheRechargeTiers) {
  logIn("101");
  openChapter(unlocktest::kDearChapter);
  ASSERT_TRUE(sheetShowing());
  // 101 has 100 coins. That would cover the discounted 96, but the full price of 120 decides, so
  // the sheet asks for a recharge.
  EXPECT_TRUE(shows("Zibb币余额不足,请充值后再解锁"));
  EXPECT_EQ(submitTitle(), "立即充值");
  EXPECT_FALSE(find("unlockAutoBox"));
  // No box, no discount: the total is the full price until the coins suffice.
  EXPECT_EQ(labelText("unlockTotal"), "此次解锁消耗 120 Zibb币");
  auto sheetNow = sheet();
  ASSERT_EQ(sheetNow->chargeCellBtns().size(), 6u);
  std::vector<long> tags;
  for (const auto& tile : sheetNow->chargeCellBtns()) tags.push_back(tile->tag());
  // Each tile carries its coin count as its tag, in the order of the tiers; the count is what
  // prepare_buy later sends.
  EXPECT_EQ(tags, (std::vector<long>{600, 3000, 5000, 9800, 19800, 51800}));
  // The third tile is chosen from the start, so a user can recharge without touching the tiles.
  EXPECT_TRUE(sheetNow->chargeCellBtns()[2]->isSelected());
  EXPECT_TRUE(showsContaining("￥50"));

  // Choosing another tile moves the selection.
  ASSERT_TRUE(ui::testing::tap(find("unlockChargeTile600")));
  EXPECT_TRUE(sheetNow->chargeCellBtns()[0]->isSelected());
  EXPECT_FALSE(sheetNow->chargeCellBtns()[2]->isSelected());
}

TEST_F(KPUnlockChapterSheetTest, RechargeThatCoversThePriceBuysAtOnce) {
  logIn("101");
  auto run = openChapter(unlocktest::kDearChapter);
  tapSubmit();  // 立即充值 with 5000 coins selected
  // waitForRequests watches network requests, and the store's part of a recharge is not one of
  // them. The sheet closing is the sign that recharge and purchase are both through.
  waitUntil([&] { return !sheet(); });
  waitForRequests();

  EXPECT_EQ(_server->lastCall("prepare_buy").parameter("buy_count"), "5000");
  EXPECT_EQ(sdk::InAppPurchase::shared().purchases(), std::vector<std::string>{"brimel_money_5000daibi"});
  EXPECT_EQ(_server->lastCall("buy_end").code, 0);
  // The box shown for the first time after the recharge is ticked.
  EXPECT_EQ(_server->lastCall("confirm_buy_chapter").parameter("auto"), "1");
  // 100 + 5000 - 96 = 5004: once the coins suffice the box appears ticked, and with it the
  // discount applies.
  EXPECT_EQ(coinsOf("101"), 100 + 5000 - 96);
  // Another message may be up by now; it is the recharge notice that must be gone.
  EXPECT_FALSE(ui::StatusHUD::isVisible() && ui::testing::isHUDShowingText(_window, "正在充值,请勿关闭应用"));
  settle();
  EXPECT_EQ(visible(), run->reader);
  EXPECT_EQ(run->outcomes, std::vector<bool>{true});
}

TEST_F(KPUnlockChapterSheetTest, CancelledStorePurchaseLeavesTheSheetUsable) {
  logIn("101");
  openChapter(unlocktest::kDearChapter);
  // Set before the tap, because it decides how the next store purchase ends.
  sdk::InAppPurchase::shared().setNextOutcome(sdk::StoreOutcome::cancelled());
  tapSubmit();
  drain();
  settle();
  EXPECT_TRUE(sheetShowing());
  EXPECT_TRUE(sheet()->view()->isUserInteractionEnabled());
  EXPECT_FALSE(ui::StatusHUD::isVisible());
  EXPECT_EQ(coinsOf("101"), 100);
  // buy_end reports a finished store purchase to the server; a cancelled one must not get that
  // far, and the balance stays at 100.
  EXPECT_TRUE(_server->calls("buy_end").empty());
}

TEST_F(KPUnlockChapterSheetTest, RestoredOrderRefreshesTheBalanceButKeepsWaiting) {
  logIn("101");
  openChapter(unlocktest::kDearChapter);
  auto sheetNow = sheet();
  // Puts the sheet into its waiting state directly, with touches off and the HUD up, without going
  // through the store.
  sheetNow->inPurchase();
  foundation::NotificationCenter::defaultCenter().post(
      AppStoreHelper::kStopRechargeNotification, Value{{"coinCount", "700"}, {"restoreOrder", "YES"}});
  EXPECT_EQ(labelText("unlockBalance"), "Zibb币余额   700");
  EXPECT_FALSE(sheetNow->view()->isUserInteractionEnabled());
  EXPECT_TRUE(ui::StatusHUD::isVisible());
  EXPECT_TRUE(_server->calls("prepare_pay").empty());
  waitForRequests();
}

TEST_F(KPUnlockChapterSheetTest, PayServerFailures) {
  logIn("103");
  openChapter(unlocktest::kDearChapter);

  // A refused preparation leaves the sheet with a message.
  _server->context().setSetting("prepare_pay.code", "9");
  tapSubmit();
  EXPECT_TRUE(toast("解锁失败"));
  EXPECT_TRUE(sheetShowing());

  // Code 51 asks for a bound phone first.
  _server->context().setSetting("prepare_pay.code", "51");
  tapSubmit();
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<UserBindPhoneViewController>(visible()));
  // Leaves the phone screen; the sheet is still on _father, so the next tap uses the same one.
  _navigation->popToRootViewController(false);
  settle();

  // A refused purchase keeps the sheet and reports nothing.
  _server->context().setSetting("prepare_pay.code", "0");
  _server->context().setSetting("confirm_buy_chapter.code", "44");
  tapSubmit();
  EXPECT_TRUE(sheetShowing());
  EXPECT_EQ(coinsOf("103"), 300);
}

TEST_F(KPUnlockChapterSheetTest, SilentPurchaseWhenAutoUnlockIsOnAndCoinsSuffice) {
  logIn("104");
  std::vector<std::pair<bool, std::vector<std::string>>> reports;
  // The false allows buying without a card, and 400 coins cover the 120, so both conditions for a
  // silent purchase hold.
  auto silent = KPUnlockChapterViewController::addInFatherVC(
      _father, oneChapter(unlocktest::kDearChapter, "120", "400"), false, 0.8,
      [&](bool success, const std::vector<std::string>& ids) { reports.emplace_back(success, ids); });
  EXPECT_FALSE(sheetShowing());
  waitForRequests();
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_TRUE(reports[0].first);
  EXPECT_EQ(reports[0].second, std::vector<std::string>{unlocktest::kDearChapter});
  // Auto-unlock is already on for this user and there is no box to tick, so "-1" goes out.
  EXPECT_EQ(_server->lastCall("confirm_buy_chapter").parameter("auto"), "-1");
  // 400 - 120: the full price is charged although a discount of 0.8 was passed in; 96 would have
  // left 304.
  EXPECT_EQ(coinsOf("104"), 280);
  EXPECT_FALSE(sheet());
}

TEST_F(KPUnlockChapterSheetTest, SilentPurchaseRefusedTellsTheUserAndTheCaller) {
  logIn("104");
  _server->context().setSetting("confirm_buy_chapter.code", "44");
  std::vector<bool> reports;
  KPUnlockChapterViewController::addInFatherVC(_father, oneChapter(unlocktest::kDearChapter, "120", "400"), false, 1,
                                               [&](bool success, const std::vector<std::string>&) {
                                                 reports.push_back(success);
                                               });
  waitForRequests();
  // The caller hears false at once, unlike with a visible sheet, which stays open after the same
  // refusal for the user to decide.
  EXPECT_EQ(reports, std::vector<bool>{false});
  EXPECT_TRUE(toast("支付暂时不可用"));
  EXPECT_FALSE(sheet());
}

TEST_F(KPUnlockChapterSheetTest, SilentPurchaseWhosePreparationFailsShowsTheSheet) {
  logIn("104");
  _server->context().setSetting("prepare_pay.code", "9");
  KPUnlockChapterViewController::addInFatherVC(_father, oneChapter(unlocktest::kDearChapter, "120", "400"), false, 1,
                                               nullptr);
  waitForRequests();
  // A refusal at prepare_pay, before the purchase itself, brings the sheet up instead of ending
  // the attempt as a refused confirm_buy_chapter does.
  EXPECT_TRUE(sheetShowing());
  EXPECT_TRUE(toast("解锁失败"));
}

TEST_F(KPUnlockChapterSheetTest, ChaptersAlreadyBoughtCloseTheSheetWithoutAToast) {
  logIn("101");
  std::vector<bool> reports;
  KPUnlockChapterViewController::addInFatherVC(
      _father, oneChapter(unlocktest::kOwnedBy101Chapter, "30", "100"), true, 1,
      [&](bool success, const std::vector<std::string>&) { reports.push_back(success); });
  tapSubmit();
  // Code 23 answers for a chapter the user already owns. It counts as success for the caller,
  // since the chapter can be read, but nothing was bought, so the success toast is left out.
  EXPECT_EQ(_server->lastCall("confirm_buy_chapter").code, 23);
  EXPECT_EQ(reports, std::vector<bool>{true});
  EXPECT_FALSE(toast("解锁成功"));
  EXPECT_FALSE(sheet());
}

}  // namespace
