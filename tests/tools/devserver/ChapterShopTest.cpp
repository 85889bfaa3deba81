// What users own of the sold chapters: balances, purchases, auto-unlock and
// recharge orders.
#include <gtest/gtest.h>

#include "tools/devserver/ChapterShop.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/ServerClock.h"

namespace {

using devserver::ChapterShop;

// Every test gets its own generated data, clock and shop, so purchases in one do not change the
// balances another starts from.
class ChapterShopTest : public ::testing::Test {
 protected:
  // The id must be one of the generated chapters: the lookup's result is dereferenced without a
  // check.
  const devserver::FixtureChapter& chapter(const char* id) { return *data.chapter(id); }
  devserver::FixtureData data = devserver::FixtureData::generate();
  devserver::ServerClock clock{devserver::FixtureData::kPresentTime};
  // Declared last because it is built from data and clock, and members are initialised in the
  // order of their declaration.
  ChapterShop shop{data, clock};
};

TEST_F(ChapterShopTest, FixtureComicSellsEachKindOfChapter) {
  EXPECT_EQ(chapter("1003002").lockType, 0);
  EXPECT_EQ(chapter("1003003").lockType, 2);
  EXPECT_EQ(chapter("1003004").lockType, 1);
  EXPECT_GT(chapter("1003004").freeAfter, 0);
  EXPECT_EQ(chapter("1003006").price, 120);
  // The lock type depends on the user as well as the chapter: the same chapter gives 3 for user
  // 101 and 1 for user 103.
  EXPECT_EQ(shop.lockTypeFor("101", chapter("1003005")), 3);
  EXPECT_EQ(shop.lockTypeFor("103", chapter("1003005")), 1);
  EXPECT_TRUE(shop.autoUnlock("102", "1003"));
}

// User 103 starts with 300 coins and pays 150 for both chapters, 120 of it for 1003006. Asking for
// that one again charges nothing.
TEST_F(ChapterShopTest, BuyingLowersTheBalanceOnce) {
  EXPECT_EQ(shop.buy("103", {"1003005", "1003006"}, false), ChapterShop::Purchase::bought);
  EXPECT_EQ(shop.coins("103"), 300 - 150);
  EXPECT_EQ(shop.buy("103", {"1003006"}, false), ChapterShop::Purchase::alreadyOwned);
  EXPECT_EQ(shop.coins("103"), 150);
  // User 101 has 100 coins, short of the 120 asked. The balance read at the end shows that neither
  // refused purchase took anything.
  EXPECT_EQ(shop.buy("101", {"1003006"}, false), ChapterShop::Purchase::notEnoughCoins);
  EXPECT_EQ(shop.buy("101", {"9999"}, false), ChapterShop::Purchase::unknownChapter);
  EXPECT_EQ(shop.coins("101"), 100);
}

// The last argument of buy() switches auto-unlock on along with the purchase. The 400 coins fall
// by 24 and 96 to 280, where 96 is four fifths of the full 120 for 1003006.
TEST_F(ChapterShopTest, SwitchingAutoUnlockOnBuysAtTheDiscount) {
  EXPECT_EQ(shop.buy("104", {"1003004", "1003006"}, true), ChapterShop::Purchase::bought);
  EXPECT_EQ(shop.coins("104"), 400 - 24 - 96);
  EXPECT_TRUE(shop.autoUnlock("104", "1003"));
  // The next locked chapter is bought as it is opened.
  const auto access = shop.openChapter("104", chapter("1003005"));
  // No buy() call comes before this: opening the chapter pays for it, which takes the balance from
  // 280 to 250.
  EXPECT_TRUE(access.readable);
  EXPECT_TRUE(access.reduced);
  EXPECT_EQ(shop.coins("104"), 280 - 30);
}

// The wrong user tries first on purpose: that failure must not use the identifier up, or its
// owner's call after it would fail. The third call fails because the second consumed it.
TEST_F(ChapterShopTest, PayIdentifiersAreForOneUserAndOneUse) {
  const std::string ident = shop.issuePayIdent("103");
  EXPECT_FALSE(shop.takePayIdent("104", ident));
  EXPECT_TRUE(shop.takePayIdent("103", ident));
  EXPECT_FALSE(shop.takePayIdent("103", ident));
}

TEST_F(ChapterShopTest, RechargeOrdersCreditOnce) {
  using Recharge = ChapterShop::Recharge;
  const auto [order, preid] = shop.prepareRecharge("101", 600);
  // Both refusals leave the order open, as the correct call below still credits it: 100 coins to
  // start with and 600 recharged make 700.
  EXPECT_EQ(shop.completeRecharge("102", preid, order, "T1", 600).outcome, Recharge::unknownOrder);
  EXPECT_EQ(shop.completeRecharge("101", preid, order, "T1", 3000).outcome, Recharge::wrongAmount);
  const auto credited = shop.completeRecharge("101", preid, order, "T1", 600);
  EXPECT_EQ(credited.outcome, Recharge::credited);
  EXPECT_EQ(credited.balance, 700);
  // The same transaction sent again for its order credits nothing more.
  const auto again = shop.completeRecharge("101", preid, order, "T1", 600);
  EXPECT_EQ(again.outcome, Recharge::alreadyCredited);
  EXPECT_EQ(again.balance, 700);
  EXPECT_EQ(shop.coins("101"), 700);
  // A transaction pays for one order only.
  const auto [second, secondPreid] = shop.prepareRecharge("101", 600);
  EXPECT_EQ(shop.completeRecharge("101", secondPreid, second, "T1", 600).outcome, Recharge::transactionUsed);
  // The refused transaction did not close the second order, so it can still be cancelled, but only
  // once.
  EXPECT_TRUE(shop.cancelRecharge("101", secondPreid, second));
  EXPECT_FALSE(shop.cancelRecharge("101", secondPreid, second));
  // The ledger lists the recharge with its order.
  const auto ledger = shop.ledger("101", false);
  // One row for all the calls above: refusals, the repeated transaction and the cancelled order
  // leave no entry.
  ASSERT_EQ(ledger.size(), 1u);
  EXPECT_EQ(ledger[0].amount, 600);
  EXPECT_EQ(ledger[0].order, order);
}

// The cost is the price times the count in the reward: 10 * 3 takes 100 coins to 70, and 20 * 2
// takes 40 points. The rocket's 500 exceeds the 70 coins left, so nothing is taken.
TEST_F(ChapterShopTest, RewardsSpendCoinsOrPoints) {
  ChapterShop::Reward flowers{"101", "1003", "0", "1", "鲜花", 3, 0};
  EXPECT_EQ(shop.reward(flowers, 10, false), ChapterShop::Spend::spent);
  EXPECT_EQ(shop.coins("101"), 70);
  ChapterShop::Reward notes{"101", "1003", "0", "5", "小纸条", 2, 0};
  EXPECT_EQ(shop.reward(notes, 20, true), ChapterShop::Spend::spent);
  EXPECT_EQ(shop.points("101"), ChapterShop::kSeedPoints - 40);
  ChapterShop::Reward rocket{"101", "1003", "0", "4", "火箭", 1, 0};
  EXPECT_EQ(shop.reward(rocket, 500, false), ChapterShop::Spend::notEnough);
  EXPECT_EQ(shop.coins("101"), 70);
  const auto given = shop.rewardsOf("1003", "0");
  // The refused rocket is not listed, and the later of the two paid rewards comes first.
  ASSERT_EQ(given.size(), 2u);
  EXPECT_EQ(given[0].goodsName, "小纸条");
  EXPECT_TRUE(shop.rewardsOf("1003", "1").empty());
  EXPECT_EQ(shop.ledger("101", true).size(), 1u);
}

}  // namespace

namespace {

// An order moves from unpaid to paid to credited. Another user asking for it gets unknown, and a
// payment report that names no noted order is turned down.
TEST_F(ChapterShopTest, APayAppOrderIsCreditedOnceAfterItsPaymentWasReported) {
  const auto [order, preid] = shop.prepareRecharge("103", 600);
  shop.notePayAppOrder("103", order, preid, "wxpre1", 600);
  EXPECT_EQ(shop.payAppState("103", order), ChapterShop::PayAppState::unpaid);
  EXPECT_EQ(shop.payAppState("101", order), ChapterShop::PayAppState::unknown);
  EXPECT_FALSE(shop.markPayAppPaid("nobody"));
  EXPECT_TRUE(shop.markPayAppPaid("wxpre1"));
  EXPECT_EQ(shop.payAppState("103", order), ChapterShop::PayAppState::paid);
  // The order number also serves as the transaction number, so repeating the call is recognised as
  // the same payment. The balance ends at 300 + 600 = 900, not 1500.
  EXPECT_EQ(shop.completeRecharge("103", preid, order, order, shop.payAppCoins(order)).outcome,
            ChapterShop::Recharge::credited);
  EXPECT_EQ(shop.completeRecharge("103", preid, order, order, shop.payAppCoins(order)).outcome,
            ChapterShop::Recharge::alreadyCredited);
  EXPECT_EQ(shop.coins("103"), 900);
}

// The list is copied before the switch, so its size can be compared afterwards. Switching the same
// book off twice fails the second time.
TEST_F(ChapterShopTest, AutoUnlockSwitchesOffAndSnatchItemsAreTakenOnce) {
  const auto books = shop.autoUnlockBooks("102");
  ASSERT_FALSE(books.empty());
  EXPECT_TRUE(shop.switchAutoUnlockOff("102", books.front()));
  EXPECT_FALSE(shop.switchAutoUnlockOff("102", books.front()));
  EXPECT_EQ(shop.autoUnlockBooks("102").size(), books.size() - 1);

  const int points = shop.points("101");
  // Taking the item adds its 20 points once. What was taken is remembered per user, so user 103
  // has not taken it.
  EXPECT_TRUE(shop.takeSnatch("101", "501", 20));
  EXPECT_FALSE(shop.takeSnatch("101", "501", 20));
  EXPECT_TRUE(shop.tookSnatch("101", "501"));
  EXPECT_FALSE(shop.tookSnatch("103", "501"));
  EXPECT_EQ(shop.points("101"), points + 20);
}

}  // namespace
