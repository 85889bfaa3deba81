/*
 * Exercises the main run loop: the order of tasks and timers within a turn, waking and stopping
 * from other threads, and replacing the loop. Work queued with post() waits for a turn, which the
 * tests drive by hand through runOnce() and drain() or let run() and runUntil() drive. The fixture
 * supplies the loop and its clock, while the last test installs a system clock itself.
 */
#include "platform/foundation/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/Timer.h"
#include "testing/MainLoopFixture.h"

using foundation::RunLoop;
using foundation::SystemClock;
using foundation::Timer;

namespace {

class RunLoopTest : public MainLoopFixture {};

TEST_F(RunLoopTest, PostedTasksRunOnALaterTurnInPostingOrder) {
  std::vector<int> order;
  // The index is captured by value because the tasks run after this loop variable is gone.
  for (int i = 0; i < 5; ++i) loop().post([&order, i] { order.push_back(i); });
  EXPECT_TRUE(order.empty());  // never inside post()

  EXPECT_TRUE(loop().runOnce());
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
  EXPECT_FALSE(loop().runOnce());
}

TEST_F(RunLoopTest, TaskPostedByATaskWaitsForTheNextTurn) {
  std::vector<std::string> order;
  loop().post([&] {
    order.push_back("outer");
    loop().post([&] { order.push_back("inner"); });
  });
  loop().post([&] { order.push_back("second"); });

  loop().runOnce();
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "second"}));
  loop().runOnce();
  EXPECT_EQ(order, (std::vector<std::string>{"outer", "second", "inner"}));
}

TEST_F(RunLoopTest, TimersRunBeforeTasksInATurn) {
  std::vector<std::string> order;
  loop().post([&] { order.push_back("task"); });
  Timer timer = Timer::once(0, [&] { order.push_back("timer"); });

  loop().runOnce();

  EXPECT_EQ(order, (std::vector<std::string>{"timer", "task"}));
}

TEST_F(RunLoopTest, DrainRunsChainsOfTasksToTheEnd) {
  int remaining = 100;
  // The task reposts itself, so it needs a named std::function captured by reference, which must
  // outlive the drain. The hundredth run brings the count to 0 and posts nothing.
  std::function<void()> step = [&] {
    if (--remaining > 0) loop().post(step);
  };
  loop().post(step);

  EXPECT_TRUE(drain());
  EXPECT_EQ(remaining, 0);
  EXPECT_FALSE(loop().drain());
}

TEST_F(RunLoopTest, PostFromAnotherThreadWakesAWaitingLoop) {
  std::atomic<bool> ran{false};
  std::thread poster([&] { RunLoop::postToMain([&] { ran = true; }); });

  // Without a wake-up the loop would sleep the whole time-out.
  bool done = loop().runUntil([&] { return ran.load(); }, 30);
  // Join before leaving the scope, whatever the outcome: destroying a joinable std::thread ends
  // the process.
  poster.join();

  EXPECT_TRUE(done);
}

TEST_F(RunLoopTest, StopFromAnotherThreadEndsRun) {
  std::atomic<bool> running{false};
  // The flag is set by a task, so the other thread calls stop() only once run() is already
  // executing turns.
  loop().post([&] { running = true; });
  std::thread stopper([&] {
    while (!running.load()) std::this_thread::yield();
    loop().stop();
  });

  loop().run();  // returns only after stop()
  stopper.join();

  EXPECT_TRUE(running.load());
}

TEST_F(RunLoopTest, StopFromATaskEndsRunAfterThatTurn) {
  std::vector<std::string> order;
  loop().post([&] {
    order.push_back("stop");
    loop().stop();
  });
  loop().post([&] { order.push_back("same turn"); });

  loop().run();
  // Posted after run() has returned, this task still runs in runOnce(), so an earlier stop() does
  // not block later turns.
  loop().post([&] { order.push_back("later"); });
  loop().runOnce();

  EXPECT_EQ(order, (std::vector<std::string>{"stop", "same turn", "later"}));
}

TEST_F(RunLoopTest, RunUntilGivesUpAfterItsTimeOut) {
  EXPECT_FALSE(loop().runUntil([] { return false; }, 0.02));
  // A zero time-out still tests the condition, so one that already holds gives true.
  EXPECT_TRUE(loop().runUntil([] { return true; }, 0));
}

TEST_F(RunLoopTest, MainThreadIsTheThreadThatMadeTheLoop) {
  EXPECT_TRUE(RunLoop::isMainThread());
  EXPECT_TRUE(loop().isLoopThread());
  // Starts as true so that the check fails if the thread never writes it; join() puts the write
  // before the read.
  bool elsewhere = true;
  std::thread other([&] { elsewhere = RunLoop::isMainThread(); });
  other.join();
  EXPECT_FALSE(elsewhere);
}

TEST_F(RunLoopTest, ResetMainDropsWhatTheOldLoopHeld) {
  auto tracked = std::make_shared<int>(1);
  std::weak_ptr<int> weak = tracked;
  bool ran = false;
  loop().post([tracked, &ran] { ran = true; });
  // Leaves the queued closure as the only owner, so the expired weak pointer proves that the
  // closure was destroyed and not merely skipped.
  tracked.reset();

  RunLoop& fresh = RunLoop::resetMain(sharedClock());
  fresh.drain();

  EXPECT_FALSE(ran);
  EXPECT_TRUE(weak.expired());
  EXPECT_EQ(&RunLoop::main(), &fresh);
}

TEST_F(RunLoopTest, ModeSwitchIgnoresCommon) {
  loop().setCurrentMode(foundation::RunLoopMode::Tracking);
  // Common is not accepted as a current mode, so the earlier Tracking must survive this call.
  loop().setCurrentMode(foundation::RunLoopMode::Common);
  EXPECT_EQ(loop().currentMode(), foundation::RunLoopMode::Tracking);
}

// The system clock: the loop waits in poll() until the timer is due.
TEST(RunLoopSystemClockTest, WaitsForTheNextTimer) {
  RunLoop& loop = RunLoop::resetMain(std::make_shared<SystemClock>());
  bool fired = false;
  // The 2 ms delay is far below the 30 s limit, which only bounds a failing run.
  Timer timer = Timer::once(0.002, [&] { fired = true; });

  EXPECT_TRUE(loop.runUntil([&] { return fired; }, 30));
}

}  // namespace
