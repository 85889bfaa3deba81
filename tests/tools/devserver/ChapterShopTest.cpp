// What users own of the sold chapters: balances, purchases, auto-unlock and
// recharge orders.
#include <gtest/gtest.h>

#include "tools/devserver/ChapterShop.h"
#include "tools/devserver/FixtureData.h"

namespace {

using devserver::ChapterShop;

class ChapterShopTest : public ::testing::Test {
 protected:
  const devserver::FixtureChapter& chapter(const char* id) { return *data.chapter(id); }
  devserver::FixtureData data = devserver::FixtureData::generate();
  ChapterShop shop{data};
};

TEST_F(ChapterShopTest, FixtureComicSellsEachKindOfChapter) {
  EXPECT_EQ(chapter("1003002").lockType, 0);
  EXPECT_EQ(chapter("1003003").lockType, 2);
  EXPECT_EQ(chapter("1003004").lockType, 1);
  EXPECT_GT(chapter("1003004").freeAfter, 0);
  EXPECT_EQ(chapter("1003006").price, 120);
  EXPECT_EQ(shop.lockTypeFor("101", chapter("1003005")), 3);
  EXPECT_EQ(shop.lockTypeFor("103", chapter("1003005")), 1);
  EXPECT_TRUE(shop.autoUnlock("102", "1003"));
}

TEST_F(ChapterShopTest, BuyingLowersTheBalanceOnce) {
  EXPECT_EQ(shop.buy("103", {"1003005", "1003006"}, false), ChapterShop::Purchase::bought);
  EXPECT_EQ(shop.coins("103"), 300 - 150);
  EXPECT_EQ(shop.buy("103", {"1003006"}, false), ChapterShop::Purchase::alreadyOwned);
  EXPECT_EQ(shop.coins("103"), 150);
  EXPECT_EQ(shop.buy("101", {"1003006"}, false), ChapterShop::Purchase::notEnoughCoins);
  EXPECT_EQ(shop.buy("101", {"9999"}, false), ChapterShop::Purchase::unknownChapter);
  EXPECT_EQ(shop.coins("101"), 100);
}

TEST_F(ChapterShopTest, SwitchingAutoUnlockOnBuysAtTheDiscount) {
  EXPECT_EQ(shop.buy("104", {"1003004", "1003006"}, true), ChapterShop::Purchase::bought);
  EXPECT_EQ(shop.coins("104"), 400 - 24 - 96);
  EXPECT_TRUE(shop.autoUnlock("104", "1003"));
  // The next locked chapter is bought as it is opened.
  const auto access = shop.openChapter("104", chapter("1003005"));
  EXPECT_TRUE(access.readable);
  EXPECT_TRUE(access.reduced);
  EXPECT_EQ(shop.coins("104"), 280 - 30);
}

TEST_F(ChapterShopTest, PayIdentifiersAreForOneUserAndOneUse) {
  const std::string ident = shop.issuePayIdent("103");
  EXPECT_FALSE(shop.takePayIdent("104", ident));
  EXPECT_TRUE(shop.takePayIdent("103", ident));
  EXPECT_FALSE(shop.takePayIdent("103", ident));
}

TEST_F(ChapterShopTest, RechargeOrdersCreditOnce) {
  const auto [order, preid] = shop.prepareRecharge("101", 600);
  EXPECT_EQ(shop.completeRecharge("102", preid, order), std::nullopt);
  EXPECT_EQ(shop.completeRecharge("101", preid, order), 700);
  EXPECT_EQ(shop.completeRecharge("101", preid, order), std::nullopt);
}

}  // namespace
