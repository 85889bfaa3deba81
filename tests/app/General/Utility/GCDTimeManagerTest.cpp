/*
 * Checks named timers against a fake clock. Scheduling under a name arms a timer and, depending on
 * the option, replaces its action or adds the action to a cache that is emptied when the timer
 * fires. Timers and cached actions are tracked separately under the same names, so one can outlast
 * the other. `advance` moves the clock and lets queued work run; one test does these steps by hand
 * to see on which queue an action lands.
 */
#include "app/General/Utility/GCDTimeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/MainLoopFixture.h"

namespace {

class GCDTimeManagerTest : public MainLoopFixture {
 protected:
  GCDTimeManager::Action note(std::string what) {
    // `what` is captured by copy because the action runs after this call has returned.
    return [this, what] { fired.push_back(what); };
  }
  // By default a repeating timer of 4 seconds with no queue given, whose action then goes to the
  // global queue.
  void schedule(unsigned option, std::string what, bool repeats = true, const std::string& name = "AnnounceTimer") {
    timers->scheduledDispatchTimerWithName(name, 4, std::nullopt, repeats, option, note(std::move(what)));
  }

  std::shared_ptr<GCDTimeManager> timers = GCDTimeManager::create();
  std::vector<std::string> fired;
};

TEST_F(GCDTimeManagerTest, FirstFireComesOneIntervalLater) {
  schedule(GCDTimeManager::kActionReplace, "scroll");
  advance(3.9);
  EXPECT_TRUE(fired.empty());
  advance(0.1);
  EXPECT_EQ(fired, std::vector<std::string>{"scroll"});
  // The first fire was at 4 s, so 8 s more brings those at 8 s and 12 s: three in all.
  advance(8);
  EXPECT_EQ(fired.size(), 3u);
  timers->cancelTimerWithName("AnnounceTimer");
  advance(20);
  EXPECT_EQ(fired.size(), 3u);
  EXPECT_FALSE(timers->hasTimer("AnnounceTimer"));
}

TEST_F(GCDTimeManagerTest, ActionsRunOnTheTimersQueue) {
  schedule(GCDTimeManager::kActionReplace, "scroll");
  // The clock and the main loop are moved without the executor, so a due action is left waiting
  // there.
  clock().advance(4);
  loop().drain();
  // Handed to the global queue, not run yet.
  EXPECT_TRUE(fired.empty());
  executor().runAll();
  EXPECT_EQ(fired.size(), 1u);

  timers->scheduledDispatchTimerWithName("onMain", 1, foundation::dispatch::main(), true,
                                         GCDTimeManager::kActionReplace, note("main"));
  // An action for the main queue needs only the loop drained, with no executor run.
  clock().advance(1);
  loop().drain();
  EXPECT_EQ(fired.back(), "main");
}

TEST_F(GCDTimeManagerTest, SchedulingAgainReplacesTheActionAndRestartsTheCount) {
  schedule(GCDTimeManager::kActionReplace, "first");
  advance(3);
  schedule(GCDTimeManager::kActionReplace, "second");
  EXPECT_EQ(timers->timerCount(), 1u);
  // The first schedule would have fired at 4 s. The second starts at 3 s and is due at 7 s, so at
  // 6.5 s nothing has run.
  advance(3.5);
  EXPECT_TRUE(fired.empty());
  advance(0.5);
  EXPECT_EQ(fired, std::vector<std::string>{"second"});
}

TEST_F(GCDTimeManagerTest, MergedActionsRunOnceInOrder) {
  schedule(GCDTimeManager::kActionMerge, "a");
  schedule(GCDTimeManager::kActionMerge, "b");
  schedule(GCDTimeManager::kActionMerge, "c");
  EXPECT_EQ(timers->pendingActionCount("AnnounceTimer"), 3u);
  advance(4);
  EXPECT_EQ(fired, (std::vector<std::string>{"a", "b", "c"}));
  // The timer still repeats, but its first fire emptied the cache, so this one has nothing to run.
  advance(4);
  EXPECT_EQ(fired.size(), 3u);
  schedule(GCDTimeManager::kActionMerge, "d");
  advance(4);
  EXPECT_EQ(fired.back(), "d");

  // Replacing drops what was pending.
  schedule(GCDTimeManager::kActionMerge, "e");
  schedule(GCDTimeManager::kActionReplace, "f");
  EXPECT_EQ(timers->pendingActionCount("AnnounceTimer"), 0u);
  advance(4);
  EXPECT_EQ(fired.back(), "f");
  // a, b, c, d and f make five; e was dropped without running.
  EXPECT_EQ(fired.size(), 5u);
}

TEST_F(GCDTimeManagerTest, OtherOptionsRearmWithoutChangingTheAction) {
  schedule(GCDTimeManager::kActionReplace, "kept");
  advance(2);
  // An option that neither replaces nor merges still arms the timer anew: from 2 s it is due at 6
  // s instead of 4 s, with the action it had.
  schedule(7, "ignored");
  advance(2);
  EXPECT_TRUE(fired.empty());
  advance(2);
  EXPECT_EQ(fired, std::vector<std::string>{"kept"});

  schedule(7, "nothing", true, "fresh");
  advance(8);
  // "kept" fires again at 10 s and 14 s, which makes three. "fresh" had no earlier action to keep,
  // so it adds nothing.
  EXPECT_EQ(fired.size(), 3u);
}

TEST_F(GCDTimeManagerTest, AOneShotTimerFiresOnceAndIsGone) {
  schedule(GCDTimeManager::kActionReplace, "once", false);
  advance(4);
  EXPECT_EQ(fired, std::vector<std::string>{"once"});
  EXPECT_FALSE(timers->hasTimer("AnnounceTimer"));
  advance(12);
  EXPECT_EQ(fired.size(), 1u);
  // The name of a finished timer may still be cancelled.
  timers->cancelTimerWithName("AnnounceTimer");

  schedule(GCDTimeManager::kActionMerge, "merged once", false, "other");
  advance(4);
  EXPECT_EQ(fired.back(), "merged once");
  EXPECT_EQ(timers->timerCount(), 0u);
}

TEST_F(GCDTimeManagerTest, CancellingAndCaches) {
  timers->cancelTimerWithName("unknown");
  timers->scheduledDispatchTimerWithName("", 1, std::nullopt, true, 0, note("nameless"));
  EXPECT_EQ(timers->timerCount(), 0u);

  schedule(GCDTimeManager::kActionMerge, "a", true, "one");
  schedule(GCDTimeManager::kActionReplace, "b", true, "two");
  timers->cacheAction(note("extra"), "three");
  EXPECT_EQ(timers->pendingActionCount("three"), 1u);
  timers->removeActionCacheForTimer("three");
  EXPECT_EQ(timers->pendingActionCount("three"), 0u);

  timers->cancelAllTimer();
  EXPECT_EQ(timers->timerCount(), 0u);
  // Cancelling all timers leaves cached actions in place, while cancelling by name, as the last
  // lines show, empties the cache too.
  EXPECT_EQ(timers->pendingActionCount("one"), 1u);
  advance(10);
  EXPECT_TRUE(fired.empty());

  timers->cancelTimerWithName("one");
  schedule(GCDTimeManager::kActionMerge, "c", true, "one");
  timers->cancelTimerWithName("one");
  EXPECT_EQ(timers->pendingActionCount("one"), 0u);
}

TEST_F(GCDTimeManagerTest, EverySchedulingTakesANewGeneration) {
  // Zero stands for no timer under that name, both before the first scheduling and after a cancel.
  EXPECT_EQ(timers->timerGeneration("AnnounceTimer"), 0u);
  schedule(GCDTimeManager::kActionReplace, "comic");
  const auto comic = timers->timerGeneration("AnnounceTimer");
  EXPECT_NE(comic, 0u);
  schedule(GCDTimeManager::kActionReplace, "novel");
  const auto novel = timers->timerGeneration("AnnounceTimer");
  EXPECT_NE(novel, comic);
  schedule(GCDTimeManager::kActionReplace, "other", true, "LoadingTimer");
  EXPECT_EQ(timers->timerGeneration("AnnounceTimer"), novel);
  timers->cancelTimerWithName("AnnounceTimer");
  EXPECT_EQ(timers->timerGeneration("AnnounceTimer"), 0u);
  schedule(GCDTimeManager::kActionReplace, "again");
  // The cancelled timer's number must not come back, or a caller still holding it would take the
  // new timer for the old one.
  EXPECT_NE(timers->timerGeneration("AnnounceTimer"), novel);
}

TEST_F(GCDTimeManagerTest, AGoneManagerStopsItsTimers) {
  schedule(GCDTimeManager::kActionReplace, "scroll");
  // Drops the fixture's only reference; an armed timer must neither keep the manager alive nor
  // fire without it.
  timers.reset();
  advance(10);
  EXPECT_TRUE(fired.empty());
}

}  // namespace
