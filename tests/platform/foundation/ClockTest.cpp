/*
 * Checks that the system clock agrees with the machine's time since the Unix epoch, and that a
 * manual clock moves just by advance, setNow and advanceUntilIdle. The handlers are lambdas that
 * capture the clock by reference and call back into it, so the clock must stand up to being read
 * or set in the middle of its own call.
 */
#include "platform/foundation/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <vector>

using foundation::ManualClock;
using foundation::SystemClock;
using foundation::TimeInterval;

namespace {

TEST(ClockTest, SystemClockReadsSecondsSinceTheEpoch) {
  TimeInterval expected =
      std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  EXPECT_NEAR(SystemClock().now(), expected, 5.0);
  EXPECT_FALSE(SystemClock().isManual());
}

TEST(ClockTest, ManualClockMovesOnlyWhenTold) {
  ManualClock clock(100);
  EXPECT_TRUE(clock.isManual());
  EXPECT_DOUBLE_EQ(clock.now(), 100);

  clock.advance(2.5);
  EXPECT_DOUBLE_EQ(clock.now(), 102.5);

  // Going back is a jump, not a step.
  clock.advance(-1);
  clock.advance(std::numeric_limits<double>::quiet_NaN());
  // Still 102.5 from the step above: neither -1 nor NaN may move the clock. NaN compares false
  // with every number, so a plain test for negative steps would miss it.
  EXPECT_DOUBLE_EQ(clock.now(), 102.5);
  clock.setNow(50);
  EXPECT_DOUBLE_EQ(clock.now(), 50);
}

TEST(ClockTest, AdvanceHandsTheTargetToTheHandlerAndEndsThere) {
  ManualClock clock(0);
  std::vector<TimeInterval> targets;
  clock.setAdvanceHandler([&](TimeInterval target) {
    targets.push_back(target);
    clock.setNow(target / 2);  // a handler that stops short
  });

  clock.advance(10);

  EXPECT_EQ(targets, std::vector<TimeInterval>{10});
  EXPECT_DOUBLE_EQ(clock.now(), 10);
}

TEST(ClockTest, AdvanceUntilIdleFollowsThePendingHandler) {
  ManualClock clock(0);
  EXPECT_TRUE(clock.advanceUntilIdle());  // nothing attached: already idle

  std::vector<TimeInterval> pending{3, 7};
  // Times the clock has reached are dropped before answering, which takes the clock from 0 to 3 to
  // 7 and then to nullopt. Without the erase, 3 would be reported again and the clock would never
  // count as idle.
  clock.setPendingHandler([&]() -> std::optional<TimeInterval> {
    while (!pending.empty() && pending.front() <= clock.now()) pending.erase(pending.begin());
    if (pending.empty()) return std::nullopt;
    return pending.front();
  });

  EXPECT_TRUE(clock.advanceUntilIdle());
  EXPECT_DOUBLE_EQ(clock.now(), 7);
}

}  // namespace
