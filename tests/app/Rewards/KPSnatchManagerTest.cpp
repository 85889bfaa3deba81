// The snatch chest as a reader meets it: the chest over a registered reader
// once the pay server lists items, the list sheet, claiming an item of the
// book being read, visiting another book, ignoring all, and the result card.
#include <gtest/gtest.h>

#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "app/General/Views/KPMarqueeView.h"
#include "app/Rewards/KPPostSnacthResultView.h"
#include "app/Rewards/KPSnatchListDataModel.h"
#include "app/Rewards/KPSnatchManager.h"
#include "app/Rewards/KPSnatchView.h"
#include "app/Rewards/SnatchCoverView.h"
#include "app/Rewards/TrumpetView.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "tests/app/Shared/Wallet/WalletTestSupport.h"
#include "tools/devserver/FixtureData.h"

namespace {

using foundation::Value;
using wallettest::WalletFixture;

// The manager and the settings are process-wide singletons, so both are reset before and after
// each test. Otherwise listed items, the start id or a switched-off reminder would carry over into
// the next test.
class KPSnatchManagerTest : public WalletFixture {
 protected:
  KPSnatchManagerTest() {
    KPSnatchManager::resetForTesting();
    APPSetManager::resetForTesting();
  }
  ~KPSnatchManagerTest() override {
    KPSnatchManager::resetForTesting();
    APPSetManager::resetForTesting();
  }

  std::string currentComic() { return _server->context().fixtures().comics().front().id; }

  // A reader of the first comic registers, and the polling starts.
  void readFirstComic() {
    // The handler captures this fixture, so it must not run once the fixture is gone; the
    // destructor resets the manager before the base fixture is taken down.
    KPSnatchManager::addObserverOfSnatchByRefrenceView(
        _root->view(), 0, currentComic(),
        [this](const std::shared_ptr<ui::ViewController>& screen) { _navigation->pushViewController(screen, false); },
        {300, 500}, KPSnatchManager::kComicReaderIdentifier);
    KPSnatchManager::Snatch()->startTimer();
    waitForRequests();
  }
  std::shared_ptr<ui::Button> chest() { return KPSnatchManager::Snatch()->chestBtn(); }
  // Gives the first listed item of the book, or null when there is none. The claiming test relies
  // on both answers: an item before the claim, null after it.
  std::shared_ptr<KPSnatchListDataModel> itemOf(const std::string& bookId) {
    for (const auto& item : KPSnatchManager::Snatch()->list()) {
      if (item->bookID == bookId) return item;
    }
    return nullptr;
  }
};

TEST_F(KPSnatchManagerTest, TheChestShowsOverAReaderOnceItemsAreListed) {
  logIn("101");
  readFirstComic();
  const auto& list = KPSnatchManager::Snatch()->list();
  ASSERT_FALSE(list.empty());
  ASSERT_TRUE(chest());
  EXPECT_FALSE(chest()->isHidden());
  // The guide bubble shows once and goes at the first touch.
  ASSERT_TRUE(find("snatchGuide"));
  ASSERT_TRUE(ui::testing::tap(find("snatchGuide")));
  EXPECT_FALSE(find("snatchGuide"));
  // Asking again with the same key gives no view, because the guide counts as shown. Tests that
  // tap the chest set this key beforehand, so the bubble never lies in the way.
  EXPECT_FALSE(SnatchCoverView::getInstanceWithCoverIamgesKey(KPSnatchManager::kGuideKey, chest()));

  // Polling again lists nothing twice.
  const std::size_t listed = list.size();
  // The size was copied before this second poll, since the list itself may change under the
  // reference. An unchanged size shows that items already held are not added again.
  advance(KPSnatchManager::kPollInterval);
  waitForRequests();
  EXPECT_EQ(KPSnatchManager::Snatch()->list().size(), listed);
  EXPECT_EQ(_server->lastCall("get_take_give_list").parameter("start"), KPSnatchManager::Snatch()->startID());
}

TEST_F(KPSnatchManagerTest, AReaderShowsNoChestWithTheOnlookersReminderOff) {
  APPSetManager::sharedAPPSetManager().loadAppSet();
  // The switch is turned off before the reader registers, so it already holds when the first items
  // arrive. The list still fills; only the chest stays away.
  APPSetManager::sharedAPPSetManager().setAppReadingOnlookersRemind(false);
  ASSERT_FALSE(APPSetManager::sharedAPPSetManager().appReadingOnlookersRemind());
  logIn("101");
  readFirstComic();
  ASSERT_FALSE(KPSnatchManager::Snatch()->list().empty());
  // Both outcomes are accepted: a chest that was never made, and one that was made but is hidden.
  EXPECT_TRUE(!chest() || chest()->isHidden());
}

TEST_F(KPSnatchManagerTest, ClaimingAnItemOfTheBookBeingRead) {
  logIn("101");
  NSUserDefaultsCoverViewKey::setValueForKey(KPSnatchManager::kGuideKey);
  readFirstComic();
  auto item = itemOf(currentComic());
  ASSERT_TRUE(item);
  // A count of 0 means the item can be claimed at once; with seconds left the test would have to
  // wait first.
  ASSERT_EQ(item->countDown, 0);
  const int points = pointsOf("101");
  ASSERT_TRUE(ui::testing::tap(chest()));
  // The sheet slides in, so the clock is moved past the slide before anything on it is looked for
  // or tapped.
  advance(KPSnatchView::kSlideDuration);
  EXPECT_TRUE(shows("领奖"));
  EXPECT_TRUE(shows("围观"));
  EXPECT_TRUE(shows("忽略全部"));
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, "领奖")));
  waitForRequests();
  advance(KPPostSnacthResultView::kGrowDuration);
  // The local pointer keeps the item alive after the manager has dropped it from its list, so its
  // id can still be compared with the one sent.
  EXPECT_EQ(_server->lastCall("take_give_item").parameter("id"), item->indexID);
  EXPECT_EQ(pointsOf("101"), points + 20);
  EXPECT_TRUE(shows("你获得了20Zibb坷垃"));
  EXPECT_FALSE(itemOf(currentComic()));
  // A tap on the dimmed background takes the card away.
  ASSERT_TRUE(ui::testing::tap(find("snatchResultClose")));
  EXPECT_FALSE(find("snatchResult"));
}

TEST_F(KPSnatchManagerTest, AnItemOfAnotherBookOpensItsDetailPage) {
  logIn("101");
  NSUserDefaultsCoverViewKey::setValueForKey(KPSnatchManager::kGuideKey);
  readFirstComic();
  std::shared_ptr<KPSnatchListDataModel> other;
  for (const auto& item : KPSnatchManager::Snatch()->list()) {
    // No break here: the last item that is of another book and has bookType 0 is the one used.
    if (item->bookID != currentComic() && item->bookType == 0) other = item;
  }
  ASSERT_TRUE(other);
  // Called directly instead of through a row, so the test does not depend on where the item stands
  // in the sheet. Visiting must open a screen without sending a claim.
  KPSnatchManager::Snatch()->goToSnacthWithModel(other);
  settle();
  EXPECT_NE(visible(), _root);
  EXPECT_TRUE(_server->calls("take_give_item").empty());
}

TEST_F(KPSnatchManagerTest, IgnoringAllHidesTheChestAndRemembersWhereToStart) {
  logIn("101");
  NSUserDefaultsCoverViewKey::setValueForKey(KPSnatchManager::kGuideKey);
  readFirstComic();
  ASSERT_TRUE(ui::testing::tap(chest()));
  advance(KPSnatchView::kSlideDuration);
  ASSERT_TRUE(ui::testing::tap(find("snatchIgnoreAll")));
  EXPECT_TRUE(KPSnatchManager::Snatch()->list().empty());
  EXPECT_TRUE(chest()->isHidden());
  EXPECT_FALSE(find("snatchSheet"));
  // The stored value is a dictionary from user id to start id, so one user's ignoring does not
  // affect another's. The entry for "101" must equal the id the next poll starts from.
  const Value stored = foundation::UserDefaults::standardUserDefaults().objectForKey(KPSnatchManager::kIgnoreKey);
  EXPECT_EQ(foundation::stringValue(stored, "101"), KPSnatchManager::Snatch()->startID());
}

TEST_F(KPSnatchManagerTest, ACountingItemTellsTheSecondsLeft) {
  auto item = KPSnatchListDataModel::parseWithDic({{"id", "9"}, {"remain", 2}, {"take", false}});
  int ticks = 0;
  item->addCountDownhandler([&] { ++ticks; });
  advance(1);
  EXPECT_EQ(item->countDown, 1);
  advance(1);
  EXPECT_EQ(item->countDown, 0);
  EXPECT_FALSE(item->isCountingDown());
  // The countdown stops by itself at 0: three more seconds add no tick, so the handler ran twice
  // in all, once for 2 to 1 and once for 1 to 0.
  advance(3);
  EXPECT_EQ(ticks, 2);
}

// The heights fit 60 a row: two rows give 2 * 60 + 25 = 145, and six are cut to four, 4 * 60 + 25
// = 265. With the flag false the same four rows are 30 lower, 235.
TEST(KPSnatchViewTest, TheListIsAsHighAsFourRowsAtMost) {
  EXPECT_DOUBLE_EQ(KPSnatchView::tableHeight(6, true), 265);
  EXPECT_DOUBLE_EQ(KPSnatchView::tableHeight(2, true), 145);
  EXPECT_DOUBLE_EQ(KPSnatchView::tableHeight(6, false), 235);
}

class TrumpetViewTest : public WalletFixture {};

TEST_F(TrumpetViewTest, TheStripRunsTheTitlesAndReportsATap) {
  auto strip = TrumpetView::create({0, 0, 375, 40});
  _root->view()->addSubview(strip);
  strip->setDataArray({Value{{"title", "公告一"}}, Value{{"title", "公告二"}}});
  // Layout is forced here because the frames below are read without waiting for a window to lay
  // the strip out.
  strip->layoutIfNeeded();
  ASSERT_TRUE(strip->baseView());
  EXPECT_DOUBLE_EQ(strip->baseView()->frame().width(), 375);
  EXPECT_NEAR(strip->baseView()->frame().height(), 375.0 / 18, 1e-9);
  EXPECT_DOUBLE_EQ(strip->marqueeView()->frame().width(), 355);
  EXPECT_EQ(strip->backgroundColor(), graphics::Color::rgba(0, 0, 0, 0.6));
  std::string tapped;
  strip->setTrumpCelltapBlock([&](const std::string& text) { tapped = text; });
  strip->labaTapAction();
  // Which title is current depends on the running strip, so either is accepted; an empty text
  // would mean the tap was not reported.
  EXPECT_TRUE(tapped == "公告一" || tapped == "公告二") << tapped;
}

}  // namespace
