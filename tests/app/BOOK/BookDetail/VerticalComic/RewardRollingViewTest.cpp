// The reward roller on its own: what it builds for fans and rewards, the
// relative times and the rolling on the shared 4-second timer.
#include <gtest/gtest.h>

#include "app/BOOK/BookDetail/VerticalComic/RewardRollingView.h"
#include "app/General/Utility/GCDTimeManager.h"
#include "app/Shared/Props/AwardListModel.h"
#include "platform/foundation/Dates.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::Value;

// Takes the creation time in seconds but passes it on as text, like the count, because the
// dictionary carries strings. Its announcement reads "<nickname> 送了 鲜花x3".
std::shared_ptr<AwardListModel> rollingAward(const std::string& nickname, std::int64_t createtime) {
  return AwardListModel::modelWithDictionary({{"nickname", nickname},
                                              {"goods_name", "鲜花"},
                                              {"goods_count", "3"},
                                              {"head", ""},
                                              {"createtime", std::to_string(createtime)}});
}

// Time is moved by hand here, so each test decides exactly when the shared timer fires and how far
// a roll gets.
class RewardRollingViewTest : public MainLoopFixture {
 protected:
  // The timer belongs to a shared manager and is found by name, so one left behind by a failed
  // test could fire into the next test.
  ~RewardRollingViewTest() override {
    GCDTimeManager::sharedInstance()->cancelTimerWithName(RewardRollingView::kAnnounceTimerName);
  }

  // The rewards are named 读者0, 读者1 and so on, all one minute old by the test clock, so a row can
  // be recognised by its text.
  std::shared_ptr<RewardRollingView> roller(std::size_t fans, std::size_t rewards) {
    std::vector<Value> fanList(fans, Value{{"head", ""}});
    RewardRollingView::AwardList awards;
    for (std::size_t i = 0; i < rewards; ++i) awards.push_back(rollingAward("读者" + std::to_string(i), now() - 60));
    return RewardRollingView::create({0, 0, 375, 300}, fanList, awards, "1.2万");
  }
  // One timer period and the roll that follows it.
  void step() { advance(RewardRollingView::kAnnounceInterval + RewardRollingView::kRollDuration); }
  bool timerScheduled() const {
    return GCDTimeManager::sharedInstance()->hasTimer(RewardRollingView::kAnnounceTimerName);
  }

  ui::testing::UIStateReset _uiReset;
};

TEST_F(RewardRollingViewTest, RelativeTimesOfRewards) {
  const double now = 1'700'000'000;
  struct Case {
    double ago;
    std::string text;
  };
  // The cases sit on both sides of each limit. A time in the future counts as just now. Minutes
  // drop their fraction (3599 s is 59), but hours do not: 5400 s is 1.5 hours and reads 2, and
  // 215999 s reads 60.
  for (const Case& c : {Case{-30, "刚刚"}, Case{299, "刚刚"}, Case{300, "5分钟前"}, Case{3599, "59分钟前"},
                        Case{3600, "1小时前"}, Case{5400, "2小时前"}, Case{215999, "60小时前"}}) {
    EXPECT_EQ(RewardRollingView::relativeTimeText(std::to_string(static_cast<long long>(now - c.ago)), now), c.text)
        << c.ago;
  }
  // From 216000 seconds on the date in Beijing time, with a two-digit year.
  const std::string created = std::to_string(static_cast<long long>(now - 216000));
  // 216000 seconds are 2.5 days: from 14 November 2023, 22:13 UTC, back to 12 November, 10:13 UTC,
  // which is 18:13 the same day in Beijing.
  EXPECT_EQ(RewardRollingView::relativeTimeText(created, now), "23-11-12");
  // The calendar year, not the week-based one: 31 December 2024 and
  // 1 January 2021 (noon in Beijing) keep their own years.
  EXPECT_EQ(RewardRollingView::relativeTimeText("1735617600", 1.8e9), "24-12-31");
  // A week-based year would give 20 here, since this Friday belongs to the last week of 2020, and
  // 25 for the date above.
  EXPECT_EQ(RewardRollingView::relativeTimeText("1609473600", 1.8e9), "21-01-01");
}

TEST_F(RewardRollingViewTest, NicknamesOfSixOrMoreCharactersAreCut) {
  // Characters are counted, not bytes: these five take 15 bytes in UTF-8 and still stay whole.
  // Exactly six keep all their characters but get the dots anyway; of eight, the first six remain.
  EXPECT_EQ(RewardRollingView::announcementText(*rollingAward("五个字名字", 0)), "五个字名字 送了 鲜花x3");
  EXPECT_EQ(RewardRollingView::announcementText(*rollingAward("六个字的名字", 0)), "六个字的名字... 送了 鲜花x3");
  EXPECT_EQ(RewardRollingView::announcementText(*rollingAward("abcdefgh", 0)), "abcdef... 送了 鲜花x3");
}

TEST_F(RewardRollingViewTest, NothingToShowBuildsNothingAndStartsNoTimer) {
  auto empty = roller(0, 0);
  EXPECT_TRUE(empty->subviews().empty());
  EXPECT_FALSE(timerScheduled());

  // Fans alone: the strip and its arrow, an empty list, no timer; steps do nothing.
  auto fansOnly = roller(8, 0);
  ASSERT_NE(fansOnly->zhanliView(), nullptr);
  std::size_t avatars = 0;
  // Avatars are found by identifier at any depth of the strip, so its arrow and separator do not
  // count.
  for (const auto& view : ui::testing::allViews(fansOnly->zhanliView())) {
    avatars += view->accessibilityIdentifier() == "fanAvatar" ? 1 : 0;
  }
  EXPECT_EQ(avatars, 6u) << "at most six fans";
  ASSERT_NE(fansOnly->moreBtn(), nullptr);
  EXPECT_NE(fansOnly->zhanliView()->viewWithTag(RewardRollingView::kStripSeparatorTag), nullptr);
  EXPECT_FALSE(timerScheduled());
  fansOnly->startAnnouceAnimation();
  EXPECT_EQ(fansOnly->annoucePage(), 0);
}

TEST_F(RewardRollingViewTest, OneRewardSlidesAFullRowThenStartsOver) {
  auto view = roller(0, 1);
  EXPECT_TRUE(timerScheduled());
  auto list = view->announcementSV();
  // The reward twice (the second row below the list's edge), so the roll can start over.
  std::size_t rows = 0;
  // Inside the loop the name view means a view of the list, not the roller.
  for (const auto& view : ui::testing::allViews(list)) rows += view->visibleText() == "读者0 送了 鲜花x3" ? 1 : 0;
  EXPECT_EQ(rows, 2u);
  step();
  // A single reward moves by 100, where several rewards move by 50 a step.
  EXPECT_DOUBLE_EQ(list->contentOffset().y, 100);
  step();
  EXPECT_DOUBLE_EQ(list->contentOffset().y, 100);
  // Both steps end at 100, so the offset alone can't tell a restart from standing still. The page
  // can: the second step went back to 0 and counted to 1 again, not to 2.
  EXPECT_EQ(view->annoucePage(), 1);
}

TEST_F(RewardRollingViewTest, InTheBackgroundFiringsChangeNothing) {
  auto view = roller(2, 3);
  view->setIsForeground(false);
  step();
  step();
  EXPECT_EQ(view->annoucePage(), 0);
  EXPECT_DOUBLE_EQ(view->announcementSV()->contentOffset().y, 0);

  view->setIsForeground(true);
  step();
  // One row, not three: the two firings missed in the background are not made up for.
  EXPECT_DOUBLE_EQ(view->announcementSV()->contentOffset().y, 50);
  // Suspending stops the roll even though the view still counts as in the foreground.
  view->suspendAnnounceTimer();
  step();
  EXPECT_DOUBLE_EQ(view->announcementSV()->contentOffset().y, 50);
}

// Both rollers use the same timer name. Creating the second takes the timer over, so destroying
// the first must leave it running, and only the end of the second removes it.
TEST_F(RewardRollingViewTest, AReplacedRollerDoesNotStopItsSuccessor) {
  auto first = roller(0, 2);
  auto second = roller(0, 2);
  first.reset();
  EXPECT_TRUE(timerScheduled());
  step();
  EXPECT_DOUBLE_EQ(second->announcementSV()->contentOffset().y, 50);
  second.reset();
  EXPECT_FALSE(timerScheduled());
}

}  // namespace
