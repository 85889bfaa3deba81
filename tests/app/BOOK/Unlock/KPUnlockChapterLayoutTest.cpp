// The card of the unlock sheet: prices and discounts, wording, what shows in
// which case, the geometry in portrait and landscape, and a picture of it.
#include <gtest/gtest.h>

#include <filesystem>

#include "../UnlockTestSupport.h"
#include "platform/graphics/AttributedString.h"
#include "platform/ui/Button.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ScreenExpectations.h"

namespace {

using foundation::Value;
using unlocktest::UnlockFixture;

// Makes one chapter per price, numbered from 6: two prices give 1003006 第6话 and 1003007 第7话. The
// number is appended to "100300", so a fifth price would give the longer id 10030010.
Value layoutChapters(const std::vector<std::string>& prices) {
  Value chapters = Value::array();
  int number = 6;
  for (const std::string& price : prices) {
    chapters.push_back(Value{{"chapterID", "100300" + std::to_string(number)},
                             {"chapterTitle", "第" + std::to_string(number) + "话"},
                             {"price", price}});
    ++number;
  }
  return chapters;
}

// The whole input of a sheet, with numbers as strings. Whether the recharge tiles show depends on
// how coins compares with the prices; the tiers supply the tiles.
Value layoutParam(const std::vector<std::string>& prices, const std::string& coins,
                  const Value& tiers = Value::array({"600", "3000", "5000", "9800", "19800", "51800"})) {
  return Value{{"bookInfo", Value{{"bookTitle", "云花园"}}},
               {"chaptersInfo", layoutChapters(prices)},
               {"chargeInfo", tiers},
               {"currentCoin", coins}};
}

// Lays the sheet over _father directly, without the gate and its get_chapter request, so prices,
// balance and tiers are whatever the test passes in.
class KPUnlockChapterLayoutTest : public UnlockFixture {
 protected:
  std::shared_ptr<KPUnlockChapterViewController> open(const Value& param, double discount = 1,
                                                      long oriention = KPUnlockChapterViewController::kPortrait) {
    // The true asks for the sheet even when the coins suffice; with false, as the silent purchases
    // use it, the chapter would be bought without showing a card.
    return KPUnlockChapterViewController::addInFatherVC(_father, oriention, param, true, discount, nullptr);
  }
};

// Each chapter is discounted and rounded up on its own and then added: 30 at 0.85 is 25.5, so 26,
// and two of them cost 52. Rounding the sum instead would give 51.
TEST_F(KPUnlockChapterLayoutTest, PriceRoundsEachDiscountedChapterUpInSinglePrecision) {
  logIn("103");
  struct Case {
    std::vector<std::string> prices;
    const char* discountText;
    long price;
    bool badge;
  };
  const Case cases[] = {
      {{"30"}, "0.8", 24, true},          // 30 x 0.8 is 24.0000004 in double, 24 in single precision
      {{"30", "30"}, "0.85", 52, true},   // 25.5 rounds up to 26 for each chapter
      {{"30"}, "1.5", 30, false},         // clamped to 1
      {{"30"}, "-0.2", 30, false},        // below 0: no discount
      {{"30"}, "0", 30, false},
      {{"25", "7"}, "1", 32, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.discountText);
    // Goes through float on purpose of the case: the parameter of open is a double, so the value
    // arrives with the single-precision error still in it.
    const float discount = foundation::floatValue(Value(c.discountText));
    auto sheet = open(layoutParam(c.prices, "1000"), discount);
    // The discount counts only while the box is ticked, so an absent or unticked box would make
    // the expected prices below meaningless.
    ASSERT_TRUE(sheet->selecAutoUnlockBtn() && sheet->selecAutoUnlockBtn()->isSelected());
    EXPECT_EQ(sheet->calculatePrice(), c.price);
    EXPECT_EQ(labelText("unlockTotal"), "此次解锁消耗 " + std::to_string(c.price) + " Zibb币");
    EXPECT_EQ(static_cast<bool>(find("unlockDiscountBadge")), c.badge);
    // Closes the sheet so that the next pass finds its own labels and badge, not those of this
    // one.
    sheet->cancelGesHandler();
  }
}

TEST_F(KPUnlockChapterLayoutTest, DiscountBadgeAndBalanceEqualToThePrice) {
  logIn("103");
  // The balance equals the full price of 30, not the 24 due after the discount. That is the limit
  // that counts: elsewhere 100 coins are too few for a 120 chapter although 96 would buy it.
  auto sheet = open(layoutParam({"30"}, "30"), 0.8);
  EXPECT_TRUE(sheet->enough());
  EXPECT_TRUE(shows("限时8.0折"));
  auto submit = std::dynamic_pointer_cast<ui::Button>(find("unlockSubmit"));
  EXPECT_EQ(submit->currentTitle().value_or(""), "确认解锁");
  EXPECT_FALSE(find("unlockChargeBlock"));
}

TEST_F(KPUnlockChapterLayoutTest, TimeTexts) {
  // Two units at most, and a unit changes only past its limit: 60 is still seconds, 3600 still
  // minutes, 86400 still hours. Smaller rests are dropped, not rounded: 90061 seconds, a day, an
  // hour, a minute and a second, read 1天1小时.
  const std::pair<long, const char*> cases[] = {
      {59, "59秒"},           {60, "60秒"},           {61, "1分钟1秒"},         {3600, "60分钟0秒"},
      {3601, "1小时0分钟"},   {86400, "24小时0分钟"}, {86401, "1天0小时"},      {86400 + 3600 + 60 + 1, "1天1小时"},
      {3 * 3600 + 25 * 60, "3小时25分钟"},
  };
  for (const auto& [seconds, text] : cases) EXPECT_EQ(KPUnlockChapterViewController::convertFromInterval(seconds), text);
}

TEST_F(KPUnlockChapterLayoutTest, TwoToneLines) {
  auto line = KPUnlockChapterViewController::attrWithTip(Value("名称"), Value());
  // The two spaces between caption and text stay even when either side is null.
  EXPECT_EQ(line.string(), "名称  ");
  line = KPUnlockChapterViewController::attrWithTip(Value(), Value("云花园"));
  EXPECT_EQ(line.string(), "  云花园");
}

TEST_F(KPUnlockChapterLayoutTest, ChapterLineNamesTheFirstChapterAndTheCount) {
  logIn("103");
  auto sheet = open(layoutParam({"30"}, "1000"));
  EXPECT_TRUE(shows("章节  第6话"));
  // Takes the first sheet away, so that the texts below can come from the second one alone.
  sheet->cancelGesHandler();
  open(layoutParam({"30", "30", "30"}, "1000"));
  // The count includes the chapter that is named: three chapters read 等3章, not 等2章.
  EXPECT_TRUE(shows("章节  第6话...等3章"));
  EXPECT_TRUE(shows("单价  30Zibb币"));
  EXPECT_TRUE(shows("名称  云花园"));
}

TEST_F(KPUnlockChapterLayoutTest, MissingBookTitleLeavesTheCaptionAlone) {
  Value param = layoutParam({"30"}, "0");
  // An empty object, so the title is missing rather than blank; the line must come out as the
  // caption and its two spaces.
  param["bookInfo"] = Value::object();
  KPUnlockChapterViewController::noAccountAddInFatherVC(_father, param, nullptr);
  EXPECT_TRUE(shows("名称  "));
}

TEST_F(KPUnlockChapterLayoutTest, LoggedOutSheetShowsNoBalanceTilesOrBox) {
  KPUnlockChapterViewController::noAccountAddInFatherVC(_father, layoutParam({"30"}, "0"), nullptr);
  EXPECT_TRUE(shows("解锁章节"));
  EXPECT_TRUE(find("unlockInfo"));
  // The price is stated although the balance passed in is 0. Without an account the sheet does not
  // compare the two and does not turn to recharging.
  EXPECT_EQ(labelText("unlockTotal"), "此次解锁消耗 30 Zibb币");
  EXPECT_TRUE(shows("确认解锁"));
  EXPECT_FALSE(find("unlockBalance"));
  EXPECT_FALSE(find("unlockChargeBlock"));
  EXPECT_FALSE(find("unlockAutoBox"));
}

TEST_F(KPUnlockChapterLayoutTest, PortraitCardGeometry) {
  logIn("101");
  // 100 coins against a price of 120 bring up the recharge tiles that are measured below.
  auto sheet = open(layoutParam({"120"}, "100"));
  const auto card = sheet->contentView()->frame();
  EXPECT_DOUBLE_EQ(card.size.width, 280);
  // Centred on a screen 375 wide, the card starts at 47.5.
  EXPECT_DOUBLE_EQ(card.origin.x + card.size.width / 2, 375.0 / 2);
  // Three tiles a row, 15 from both sides of the card.
  const auto& tiles = sheet->chargeCellBtns();
  ASSERT_EQ(tiles.size(), 6u);
  EXPECT_DOUBLE_EQ(tiles[0]->frame().origin.x, 15);
  // The third tile ends at 265. The tolerance allows for rounding in the computed tile widths.
  EXPECT_NEAR(280 - (tiles[2]->frame().origin.x + tiles[2]->frame().size.width), 15, 1e-9);
  EXPECT_DOUBLE_EQ(tiles[3]->frame().origin.x, 15);
  EXPECT_GT(tiles[3]->frame().origin.y, tiles[2]->frame().origin.y);
}

TEST_F(KPUnlockChapterLayoutTest, LandscapeSheetWidensForTilesAndNarrowsAfterARecharge) {
  logIn("101");
  auto sheet = open(layoutParam({"120"}, "100"), 1, KPUnlockChapterViewController::kLandscape);
  EXPECT_DOUBLE_EQ(sheet->contentView()->frame().size.width, 450);
  const auto& tiles = sheet->chargeCellBtns();
  ASSERT_EQ(tiles.size(), 6u);
  // All six tiles share one row in landscape, where portrait breaks after the third.
  for (const auto& tile : tiles) EXPECT_DOUBLE_EQ(tile->frame().origin.y, tiles[0]->frame().origin.y);
  EXPECT_DOUBLE_EQ(tiles[0]->frame().origin.x, 15);
  // The right margin is 9 here, not the 15 of the left side.
  EXPECT_NEAR(450 - (tiles[5]->frame().origin.x + tiles[5]->frame().size.width), 9, 1e-9);
  // The covered area keeps the portrait screen turned.
  EXPECT_DOUBLE_EQ(sheet->realBounds().size.width, _father->view()->bounds().size.height);
  EXPECT_DOUBLE_EQ(sheet->realBounds().size.height, _father->view()->bounds().size.width);

  // 5100 coins cover the 120, so the tiles have no more use and the card shrinks from 450 to 340.
  foundation::NotificationCenter::defaultCenter().post(AppStoreHelper::kStopRechargeNotification,
                                                       Value{{"coinCount", "5100"}});
  EXPECT_DOUBLE_EQ(sheet->contentView()->frame().size.width, 340);
  EXPECT_TRUE(sheet->chargeCellBtns().empty());
  EXPECT_FALSE(find("unlockChargeBlock"));
  // A recharge that covers the price starts the purchase at once. Its requests are let finish
  // here, after the geometry has been read and before the fixture is torn down.
  waitForRequests();
}

TEST_F(KPUnlockChapterLayoutTest, FewerThanThreeTiersSelectNoTile) {
  logIn("101");
  // The tile chosen at the start is the third, so with two tiers nothing is selected.
  auto sheet = open(layoutParam({"120"}, "100", Value::array({"600", "3000"})));
  for (const auto& tile : sheet->chargeCellBtns()) EXPECT_FALSE(tile->isSelected());
  ASSERT_TRUE(ui::testing::tap(find("unlockSubmit")));
  waitForRequests();
  // With no tile selected the order still goes out, with a count of 0.
  EXPECT_EQ(_server->lastCall("prepare_buy").parameter("buy_count"), "0");
}

TEST_F(KPUnlockChapterLayoutTest, SheetFadesInOverTheScreen) {
  logIn("103");
  auto sheet = open(layoutParam({"30"}, "1000"));
  // The view's own alpha has its final value from the start; the presented alpha is what the user
  // sees, and that one climbs from 0 to 0.65 within 0.3 seconds.
  EXPECT_DOUBLE_EQ(sheet->bgView()->alpha(), 0.65);
  EXPECT_DOUBLE_EQ(ui::testing::presentedAlpha(*sheet->bgView()), 0);
  advance(0.3);
  EXPECT_DOUBLE_EQ(ui::testing::presentedAlpha(*sheet->bgView()), 0.65);
  EXPECT_EQ(sheet->view()->frame(), _father->view()->bounds());
}

TEST_F(KPUnlockChapterLayoutTest, PictureOfTheSheets) {
  logIn("101");
  Value param = layoutParam({"120"}, "100");
  // 12300 seconds, so the picture includes the limited-free line along with the recharge tiles.
  param["chaptersInfo"][0]["interval"] = "12300";
  auto sheet = open(param);
  // Waits out the fade, or the picture would catch the sheet half transparent.
  advance(0.3);
  const auto picture = _sandbox.path("unlock-sheet-recharge.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, picture));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ui::testing::keepScreenshot(picture, "unlock-sheet-recharge.png");
  sheet->cancelGesHandler();

  logIn("103");
  // The buying form: two chapters at 8 折 cost 24 each, 48 in all, which the 300 coins cover, so no
  // tiles are drawn.
  open(layoutParam({"30", "30"}, "300"), 0.8);
  advance(0.3);
  const auto buying = _sandbox.path("unlock-sheet-buy.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, buying));
  ui::testing::keepScreenshot(buying, "unlock-sheet-buy.png");
  EXPECT_TRUE(testsupport::screenLooksRight());
}

}  // namespace
