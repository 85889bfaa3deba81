// The props sheet as a reader uses it from a book's page: the balances, the
// chosen prop and count, what the reward costs, paying in coins or points,
// the way to the recharge screen, and the reward showing in the book's list.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/My/Recharge/RechargeRewardViewController.h"
#include "app/Rewards/AwardListCell.h"
#include "app/Rewards/KPAwardListViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Props/PropsSheet.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Shared/Wallet/WalletTestSupport.h"

namespace {

using foundation::Value;
using wallettest::WalletFixture;

// Plays the page that holds the sheet: it pushes the screen the sheet asks for, and counts
// closings so that a test can tell one from none or several.
class PushingHost : public PropsSheetDelegate {
 public:
  explicit PushingHost(std::shared_ptr<ui::NavigationController> navigation) : _navigation(std::move(navigation)) {}
  void needPushToChargeVC(const std::shared_ptr<ui::ViewController>& screen) override {
    _navigation->pushViewController(screen, false);
  }
  void propsSheetWillDisappear(PropsSheet&) override { ++closed; }
  int closed = 0;

 private:
  std::shared_ptr<ui::NavigationController> _navigation;
};

class PropsSheetTest : public WalletFixture {
 protected:
  // Returns a sheet that is ready to be tapped. The delegate is set before the sheet is shown, and
  // the requests made on opening are answered before the clock is moved past the opening
  // animation.
  std::shared_ptr<PropsSheet> openSheet(const std::string& userid, const std::string& author = "青木") {
    // Each sheet gets a new host, so closed starts from zero; the fixture holds it so that it
    // lives on after this method returns.
    _host = std::make_shared<PushingHost>(_navigation);
    auto sheet = PropsSheet::initWithUserID(userid, 1, "1003", 0, author);
    sheet->setDelegate(_host);
    sheet->showInView(_root);
    waitForRequests();
    advance(PropsSheet::kAnimationDuration + 0.05);
    return sheet;
  }
  bool tap(const std::string& identifier) { return ui::testing::tap(find(identifier)); }
  // The top of a tile's picture, clear of its step buttons.
  bool tapPicture(const std::string& tileIdentifier) {
    auto tile = find(tileIdentifier);
    // Touches are given in window coordinates, so the point is converted from the tile's own. A
    // missing tile gives false, which fails the caller's ASSERT_TRUE.
    return tile && ui::testing::tapAt(_window, tile->convertPoint({12, 12}, _window.get()));
  }
  // Holds a finger on the top of a tile's picture, clear of its step buttons.
  void holdPicture(const std::string& tileIdentifier, double seconds) {
    auto tile = find(tileIdentifier);
    // In a void helper a failed ASSERT leaves only the helper; the calling test goes on and is
    // still marked as failed.
    ASSERT_TRUE(tile);
    ui::testing::Finger finger = ui::testing::Finger::down(_window, tile->convertPoint({12, 12}, _window.get()));
    // Time passes while the finger is down, which is what lets the hold be recognised and the
    // count climb.
    advance(seconds);
    finger.up();
  }
  // Gives an empty string when the button is missing or has no title, so a comparison fails with a
  // readable message instead of a crash.
  std::string payTitle() {
    auto pay = std::dynamic_pointer_cast<ui::Button>(find("propsPay"));
    return pay ? pay->title().value_or("") : std::string();
  }
  bool payEnabled() {
    auto pay = std::dynamic_pointer_cast<ui::Button>(find("propsPay"));
    return pay && pay->isEnabled();
  }

  std::shared_ptr<PushingHost> _host;
};

TEST_F(PropsSheetTest, RewardingWithCoinsLowersThemAndShowsInTheBooksList) {
  logIn("101");
  auto sheet = openSheet("101");
  ASSERT_EQ(sheet->tiles().size(), 6u);
  // The second prop is chosen with a count of one.
  EXPECT_EQ(sheet->tiles()[1].counts, "1");
  EXPECT_TRUE(sheet->tiles()[1].select);
  EXPECT_EQ(sheet->tiles()[0].counts, "0");
  EXPECT_EQ(labelText("propsCoin"), "Zibb币:100");
  EXPECT_EQ(labelText("propsScore"), "Zibb坷垃:500");
  EXPECT_EQ(labelText("propsStatus"), "此次打赏消耗 50 Zibb币");
  EXPECT_EQ(payTitle(), "立即打赏");
  EXPECT_TRUE(payEnabled());
  const auto picture = _sandbox.path("props-sheet.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, picture));
  EXPECT_TRUE(testsupport::screenLooksRight());
  EXPECT_TRUE(testsupport::seesText("立即打赏"));
  ui::testing::keepScreenshot(picture, "props-sheet.png");

  ASSERT_TRUE(tap("propsAdd2"));
  // Two at 50 coins cost exactly the 100 the reader has, so the reward can still be paid.
  EXPECT_EQ(labelText("propsStatus"), "此次打赏消耗 100 Zibb币");
  ASSERT_TRUE(tap("propsPay"));
  waitForRequests();
  // The sheet leaves the screen with an animation after the payment is answered; without this step
  // find() could still meet it below.
  advance(PropsSheet::kAnimationDuration + 0.05);
  EXPECT_EQ(coinsOf("101"), 0);
  EXPECT_EQ(_server->lastCall("confirm_pay").parameter("goods_id"), "2");
  EXPECT_EQ(_server->lastCall("confirm_pay").parameter("buy_count"), "2");
  EXPECT_EQ(_server->lastCall("confirm_pay").parameter("book_id"), "1003");
  EXPECT_FALSE(find("propsSheet"));
  EXPECT_EQ(_host->closed, 1);
  EXPECT_TRUE(shows("打赏成功"));
  EXPECT_TRUE(shows("感谢您的打赏~~ 青木"));

  // The list is opened as a new screen after the payment, so the reward it shows comes from the
  // stored record and not from the sheet.
  _navigation->pushViewController(AppScreens::shared().rewardList("1003", "0"), false);
  waitForRequests();
  settle();
  EXPECT_TRUE(showsContaining("送了 咖啡x2"));
}

TEST_F(PropsSheetTest, EachTileShowsThePictureOfItsOwnProp) {
  logIn("101");
  auto sheet = openSheet("101");
  ASSERT_EQ(sheet->tiles().size(), 6u);
  std::vector<std::shared_ptr<ui::ImageView>> pictures;
  for (std::size_t i = 1; i <= 6; ++i) {
    auto tile = find("propsTile" + std::to_string(i));
    ASSERT_TRUE(tile) << i;
    auto picture = std::dynamic_pointer_cast<ui::ImageView>(ui::testing::findByAccessibilityId(tile, "propsPicture"));
    ASSERT_TRUE(picture) << i;
    pictures.push_back(picture);
  }
  // The pictures may arrive after the tiles do, so the pixel comparison waits until each of the
  // six is really drawn.
  waitUntil([&] {
    return std::ranges::all_of(pictures, [](const auto& picture) { return testsupport::seesPicture(picture); });
  });
  // Six drawings, not one: no two tiles show the same pixels.
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    const auto mine = pictures[i]->image();
    EXPECT_EQ(mine->pixelWidth(), 120) << sheet->tiles()[i].propsName;
    EXPECT_EQ(mine->pixelHeight(), 120) << sheet->tiles()[i].propsName;
    // Starting at i + 1 compares each pair once, 15 pairs for six tiles, and never a picture with
    // itself.
    for (std::size_t j = i + 1; j < pictures.size(); ++j) {
      const auto other = pictures[j]->image();
      EXPECT_FALSE(std::ranges::equal(mine->pixels(), other->pixels()))
          << sheet->tiles()[i].propsName << " and " << sheet->tiles()[j].propsName;
    }
  }
  const auto shot = _sandbox.path("props-pictures.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, shot));
  ui::testing::keepScreenshot(shot, "props-pictures.png");
  EXPECT_TRUE(testsupport::screenLooksRight());
}

TEST_F(PropsSheetTest, ShortCoinsLeadToTheRechargeScreenAndPointsPayForTheirProps) {
  logIn("101");
  // Set before the sheet opens, because the balance is read on opening. 20 coins fall short of the
  // 50 that the preselected second prop costs.
  _server->context().chapterShop().setCoins("101", 20);
  auto sheet = openSheet("101");
  EXPECT_EQ(labelText("propsStatus"), "此次打赏消耗 50 Zibb币 余额不足(´-ι_-｀)");
  EXPECT_EQ(payTitle(), "前往充值");
  EXPECT_FALSE(sheet->enough());

  // A point prop the points cover.
  ASSERT_TRUE(tapPicture("propsTile5"));
  EXPECT_EQ(sheet->tiles()[1].counts, "0");
  EXPECT_EQ(labelText("propsStatus"), "此次打赏消耗 20 Zibb坷垃");
  // Too many of them: the button says so and stays off.
  ASSERT_TRUE(tapPicture("propsTile6"));
  // The sheet still holds the 500 points it read on opening, which cover this prop's 100. Hiding
  // and showing it makes it read the balance again, and 50 points no longer do.
  _server->context().chapterShop().setPoints("101", 50);
  sheet->setHidden(true);
  sheet->setHidden(false);
  waitForRequests();
  EXPECT_EQ(labelText("propsStatus"), "此次打赏消耗 100 Zibb坷垃 Zibb坷垃不足(´-ι_-｀)");
  EXPECT_EQ(payTitle(), "Zibb坷垃不足");
  EXPECT_FALSE(payEnabled());
  // This prop costs 20 points, which the remaining 50 cover: 50 - 20 leaves 30, and the 20 coins
  // stay untouched because the props are paid from separate balances.
  ASSERT_TRUE(tapPicture("propsTile5"));
  ASSERT_TRUE(tap("propsPay"));
  waitForRequests();
  EXPECT_EQ(pointsOf("101"), 30);
  EXPECT_EQ(coinsOf("101"), 20);
  // Gives the paid sheet time to close before another one is opened in the same root view.
  advance(2);

  // Back to coins: the shortage opens the recharge screen with the balance.
  sheet = openSheet("101");
  ASSERT_TRUE(tap("propsPay"));
  waitForRequests();
  settle();
  auto recharge = std::dynamic_pointer_cast<RechargeRewardViewController>(visible());
  ASSERT_TRUE(recharge);
  EXPECT_EQ(recharge->coinCount(), 20);
  // The sheet is hidden while the recharge screen is open, not closed, so it can be shown again
  // afterwards.
  EXPECT_TRUE(sheet->isHidden());
}

// A recharge begun from the sheet's shortage tells the sheet how it ended:
// after a purchase the sheet reads the new balance, after a cancelled one
// it asks nothing.
TEST_F(PropsSheetTest, TheSheetReadsTheBalanceAgainOnlyAfterARechargeSucceeded) {
  constexpr const char* kAccount = "get_recharge_or_task_points";
  // One way a recharge can end: whether it makes the sheet ask for the account once more, and the
  // cost line expected after that.
  struct Case {
    const char* name;
    sdk::StoreOutcome outcome;
    bool readAgain;
    const char* status;
  };
  const Case cases[] = {
      {"bought", sdk::StoreOutcome::purchased(), true, "此次打赏消耗 50 Zibb币"},
      {"cancelled", sdk::StoreOutcome::cancelled(), false, "此次打赏消耗 50 Zibb币 余额不足(´-ι_-｀)"},
  };
  logIn("101");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Put back in each pass, since the purchase in the first one raises the balance and the second
    // has to start with a shortage again.
    _server->context().chapterShop().setCoins("101", 20);
    auto sheet = openSheet("101");
    ASSERT_EQ(payTitle(), "前往充值");
    ASSERT_TRUE(tap("propsPay"));
    waitForRequests();
    settle();
    ASSERT_TRUE(std::dynamic_pointer_cast<RechargeRewardViewController>(visible()));
    // Counted once the recharge screen has settled, so the reads made by opening the two screens
    // are left out and any further one comes from the purchase's outcome.
    const std::size_t reads = _server->calls(kAccount).size();
    // Has to be set before the submit button is tapped, because it decides how the next purchase
    // ends.
    sdk::InAppPurchase::shared().setNextOutcome(c.outcome);
    ASSERT_TRUE(tap("rechargeSubmit"));
    waitForRequests();
    EXPECT_EQ(_server->calls(kAccount).size(), reads + (c.readAgain ? 1 : 0));
    EXPECT_EQ(labelText("propsStatus"), c.status);
    advance(3.1);
    _navigation->popToRootViewController(false);
    settle();
    // The next pass opens its own sheet in the same root view; were the old one left there, find()
    // could return its controls instead.
    sheet->removeFromSuperview();
    drain();
  }
}

TEST_F(PropsSheetTest, TheRechargeButtonShowsItsCoinApartFromItsWholeTitle) {
  logIn("101");
  openSheet("101");
  auto recharge = std::dynamic_pointer_cast<ui::Button>(find("propsRecharge"));
  ASSERT_TRUE(recharge);
  // The check covers the whole screen, so findings that don't mention the sheet are passed over
  // here.
  for (const auto& finding : ui::testing::checkScreen()) {
    EXPECT_EQ(finding.line.find("PropsSheet"), std::string::npos) << ui::testing::describe(finding);
  }
  // Frames are final only after layout; reading them earlier could compare stale positions.
  recharge->layoutIfNeeded();
  const auto coin = recharge->imageView()->frame();
  const auto title = recharge->titleLabel()->frame();
  EXPECT_EQ(recharge->titleLabel()->text(), "充值中心");
  EXPECT_GT(coin.width(), 0);
  // A gap between the coin and the title, both inside the pill.
  EXPECT_GE(title.x() - coin.maxX(), 3);
  EXPECT_GE(coin.x(), 4);
  EXPECT_LE(title.maxX(), recharge->bounds().width() - 4);
}

TEST_F(PropsSheetTest, CountsStayBetweenOneAndNinetyNine) {
  logIn("103");
  auto sheet = openSheet("103");
  // At one the minus does nothing: the chosen prop can't drop to zero, which is the count of a
  // tile that isn't chosen.
  ASSERT_TRUE(tap("propsSubtract2"));
  EXPECT_EQ(sheet->tiles()[1].counts, "1");
  // Stops as soon as 99 is reached, so that no tap has gone over the limit yet. The bound of 120
  // is above the 98 taps needed from one, and ends the loop if the count gets stuck.
  for (int i = 0; i < 120 && sheet->tiles()[1].counts != "99"; ++i) {
    ASSERT_TRUE(tap("propsAdd2"));
    advance(0.5);
  }
  EXPECT_EQ(sheet->tiles()[1].counts, "99");
  // Reaching 99 is allowed and silent; the message belongs to the tap that asks for one more.
  EXPECT_FALSE(toast("一次最多打赏99个道具"));
  ASSERT_TRUE(tap("propsAdd2"));
  EXPECT_EQ(sheet->tiles()[1].counts, "99");
  EXPECT_TRUE(toast("一次最多打赏99个道具"));
  // A tap on the chosen tile's picture changes nothing; another tile starts at one.
  ASSERT_TRUE(tapPicture("propsTile2"));
  EXPECT_EQ(sheet->tiles()[1].counts, "99");
  ASSERT_TRUE(tapPicture("propsTile1"));
  EXPECT_EQ(sheet->tiles()[0].counts, "1");
  EXPECT_EQ(sheet->tiles()[1].counts, "0");
}

TEST_F(PropsSheetTest, HoldingATileCountsUpToNinetyNine) {
  logIn("103");
  auto sheet = openSheet("103");
  // The hold runs five count-up intervals past the time at which it is recognised. The bounds
  // below are loose on purpose, so that a tick more or less doesn't fail the test.
  ASSERT_TRUE(ui::testing::longPress(find("propsTile3"), PropsSheet::kLongPressSeconds + 5 * PropsSheet::kCountUpInterval));
  const long held = foundation::integerValue(foundation::Value(sheet->tiles()[2].counts));
  EXPECT_GT(held, 2);
  EXPECT_LT(held, 20);
  EXPECT_EQ(sheet->tiles()[0].counts, "0");
  // The hold began on a tile that wasn't chosen, so it has to choose the tile as well as raise its
  // count.
  EXPECT_TRUE(sheet->tiles()[2].select);

  // Held long enough, the count stops at the most one reward may hold.
  holdPicture("propsTile3", PropsSheet::kLongPressSeconds + 12);
  EXPECT_EQ(sheet->tiles()[2].counts, "99");
  EXPECT_TRUE(toast("一次最多打赏99个道具"));
}

// A hold on the chosen tile's "－" is its own gesture and changes nothing; a
// hold elsewhere on a tile counts that tile up. What the cost line shows is
// what "立即打赏" sends.
TEST_F(PropsSheetTest, AHoldOnMinusNeverRaisesTheCount) {
  // A hold that starts from a count of three: where the finger rests, for how long, and the count
  // that must be left.
  struct Case {
    const char* name;
    bool onMinus;
    double seconds;
    const char* count;  // after the hold
  };
  // On the picture the count goes from 3 to 6: one step when the hold is recognised and one for
  // each of the two full intervals. The extra 0.05 of an interval keeps the release clear of the
  // second tick and well short of a third.
  const Case cases[] = {
      {"a hold on the minus", true, PropsSheet::kLongPressSeconds + 5 * PropsSheet::kCountUpInterval, "3"},
      {"a long hold on the minus", true, PropsSheet::kLongPressSeconds + 12, "3"},
      {"a hold on the picture", false, PropsSheet::kLongPressSeconds + 2.05 * PropsSheet::kCountUpInterval, "6"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& shop = _server->context().chapterShop();
    // Completes a recharge directly in the shop, without the recharge screen, so the account can
    // pay for up to six props at 50 coins, 300 in all. The case's name in the text below keeps the
    // passes distinct.
    const auto [order, preid] = shop.prepareRecharge("103", 600);
    shop.completeRecharge("103", preid, order, std::string("T-HOLD-") + c.name, 600);
    logIn("103");
    auto sheet = openSheet("103");
    // The second prop, 50 coins, chosen three times.
    ASSERT_TRUE(tap("propsAdd2"));
    ASSERT_TRUE(tap("propsAdd2"));
    ASSERT_EQ(labelText("propsStatus"), "此次打赏消耗 150 Zibb币");
    if (c.onMinus) {
      ASSERT_TRUE(ui::testing::longPress(find("propsSubtract2"), c.seconds));
    } else {
      holdPicture("propsTile2", c.seconds);
    }
    // The finger is already up. If counting went on after the release, the count would rise during
    // this time and the checks below would notice.
    advance(2);
    const long count = foundation::integerValue(Value(std::string(c.count)));
    EXPECT_EQ(labelText("propsCount2"), c.count);
    // The cost is worked out from the expected count and not read from the tile: 3 gives 150 and 6
    // gives 300.
    EXPECT_EQ(labelText("propsStatus"), "此次打赏消耗 " + std::to_string(count * 50) + " Zibb币");
    ASSERT_TRUE(tap("propsPay"));
    waitForRequests();
    advance(PropsSheet::kAnimationDuration + 0.05);
    EXPECT_EQ(_server->lastCall("confirm_pay").parameter("goods_id"), "2");
    // The server must receive the same number the tile showed, or the reader would pay for
    // something other than what the cost line said.
    EXPECT_EQ(_server->lastCall("confirm_pay").parameter("buy_count"), c.count);
    advance(2);
  }
}

TEST_F(PropsSheetTest, ShortOrUnreadableCacheIsGuarded) {
  logIn("103");
  // With the list request answering a code other than 0, the sheet has only the cached list to
  // build its tiles from.
  _server->context().setSetting("get_items_pos_list.code", "9");
  // One prop only: nothing to choose, nothing to pay.
  DataBase::sharedDataBase().addDaShangGoodsInfoDataCacheWithReturnData(
      R"({"code":0,"data":[{"goods_id":"1","goods_name":"鲜花","consume_value":"10","consume_type":"0"}]})");
  auto sheet = openSheet("103");
  // The preselected prop is the second one, which a list of one doesn't have, so no tiles are
  // built and the pay button stays off.
  EXPECT_TRUE(sheet->tiles().empty());
  EXPECT_FALSE(payEnabled());
  sheet->dismiss();
  advance(1);

  // Seven props: six are shown.
  Value seven = Value{{"code", 0}, {"data", Value::array()}};
  for (int i = 1; i <= 7; ++i) {
    seven["data"].push_back(Value{{"goods_id", std::to_string(i)}, {"goods_name", "道具" + std::to_string(i)},
                                  {"consume_value", "10"}, {"consume_type", "0"}});
  }
  DataBase::sharedDataBase().addDaShangGoodsInfoDataCacheWithReturnData(foundation::writeJSON(seven));
  sheet = openSheet("103");
  // The cached seven take the place of the single prop stored before, and the seventh is dropped
  // because the sheet has six tiles.
  EXPECT_EQ(sheet->tiles().size(), 6u);
  sheet->dismiss();
  advance(1);

  // An unreadable cache waits for the list.
  _server->context().setSetting("get_items_pos_list.code", "0");
  DataBase::sharedDataBase().addDaShangGoodsInfoDataCacheWithReturnData("{not json");
  sheet = openSheet("103");
  EXPECT_EQ(sheet->tiles().size(), 6u);
  // The list from the server has also replaced the broken text in the cache, so a later opening
  // can read it.
  EXPECT_EQ(foundation::parseJSON(DataBase::sharedDataBase().selectDaShangGoodsInfo()).has_value(), true);
}

TEST(PropsSheetBalanceTest, BalancesShortenToWanAndYi) {
  struct Case {
    std::int64_t value;
    const char* coins;
  };
  // Amounts are cut, not rounded: 19999 / 10000 gives 1万, and 99999999 stays at 9999万 although it
  // is one short of 1亿. The units change exactly at 10000 and 100000000.
  const Case cases[] = {{9999, "Zibb币:9999"},        {10000, "Zibb币:1万"},      {19999, "Zibb币:1万"},
                        {99999999, "Zibb币:9999万"}, {100000000, "Zibb币:1亿"}};
  for (const Case& c : cases) EXPECT_EQ(PropsSheet::balanceText("Zibb币", c.value), c.coins);
  EXPECT_EQ(PropsSheet::balanceText("Zibb坷垃", 10000), "Zibb坷垃:1万");
}

TEST(AwardListCellTest, NamesAndElapsedTimes) {
  // Length is counted in characters, not bytes: these nine take 27 bytes in UTF-8 and are still
  // shown whole. At ten characters the dots are added after the tenth.
  EXPECT_EQ(AwardListCell::shortName("一二三四五六七八九"), "一二三四五六七八九");
  EXPECT_EQ(AwardListCell::shortName("一二三四五六七八九十"), "一二三四五六七八九十...");
  const double now = 1700000000;
  struct Case {
    long long elapsed;
    const char* shown;
  };
  // A time in the future reads as just now, like anything under 300 seconds. Minutes are cut (3599
  // s is 59), while hours are rounded: 5399 s gives 1, 5400 s gives 2 and 86399 s gives 24. From
  // 86400 s on the date is shown, in Shanghai time: here 22:13 UTC on the 13th is already the
  // 14th.
  const Case cases[] = {{-50, "刚刚"},          {299, "刚刚"},         {300, "5分钟前"},      {3599, "59分钟前"},
                        {3600, "1小时前"},      {5399, "1小时前"},     {5400, "2小时前"},     {86399, "24小时前"},
                        {86400, "23-11-14"}};
  for (const Case& c : cases) {
    EXPECT_EQ(AwardListCell::elapsedText(std::to_string(static_cast<long long>(now) - c.elapsed), now), c.shown)
        << c.elapsed;
  }
  // 30 December 2019 in Shanghai: the calendar year, not the week's.
  EXPECT_EQ(AwardListCell::elapsedText("1577664000", 1577664000 + 86400 * 3), "19-12-30");
}

}  // namespace
