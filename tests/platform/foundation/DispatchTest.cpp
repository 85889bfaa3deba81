/*
 * Checks queues, delayed blocks, semaphores, groups and timer sources. Most tests control when
 * things happen: main-queue blocks wait for a turn of the main RunLoop, global-queue blocks wait
 * in a manual executor until something runs them, and delays follow a clock the test advances.
 * Blocks made by log() record themselves, and the tests compare the order of the entries. A second
 * fixture puts a ThreadPool in place of the manual executor to check that serial order, barriers
 * and once hold when blocks can overlap.
 */
#include "platform/foundation/Dispatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/foundation/RunLoop.h"
#include "testing/MainLoopFixture.h"

namespace dispatch = foundation::dispatch;
using dispatch::Priority;
using foundation::RunLoop;

namespace {

class DispatchTest : public MainLoopFixture {
 protected:
  // Gives a block that records the entry when it runs; calling log() itself records nothing. The
  // block holds a copy of the entry, since the argument is gone by then.
  std::function<void()> log(std::string entry) {
    return [this, entry] {
      std::lock_guard lock(_mutex);
      _log.push_back(entry);
    };
  }
  std::vector<std::string> logged() {
    std::lock_guard lock(_mutex);
    return _log;
  }

  // Guards _log, because a block may run on another thread. Readers get a copy through logged().
  std::mutex _mutex;
  std::vector<std::string> _log;
};

TEST_F(DispatchTest, MainAsyncRunsOnALaterTurnInOrder) {
  dispatch::main().async(log("a"));
  dispatch::main().async(log("b"));
  EXPECT_TRUE(logged().empty());  // not inline, even on the main thread

  loop().runOnce();

  EXPECT_EQ(logged(), (std::vector<std::string>{"a", "b"}));
}

TEST_F(DispatchTest, GlobalQueuesRunOnTheTestExecutorByPriorityThenOrder) {
  dispatch::global(Priority::Background).async(log("background"));
  dispatch::global(Priority::Low).async(log("low"));
  dispatch::global().async(log("default 1"));
  dispatch::global(Priority::High).async(log("high"));
  dispatch::global(Priority::Default).async(log("default 2"));
  EXPECT_EQ(executor().pendingCount(), 5u);
  EXPECT_TRUE(logged().empty());

  EXPECT_EQ(executor().runAll(), 5u);

  // Priority decides first, order of submission second: "high" came in fourth but runs first,
  // while the two default blocks keep their order.
  EXPECT_EQ(logged(), (std::vector<std::string>{"high", "default 1", "default 2", "low", "background"}));
}

TEST_F(DispatchTest, BackgroundWorkReportsBackOnMain) {
  std::thread::id mainThread = std::this_thread::get_id();
  bool reportedOnMain = false;
  // Two hops are needed: the executor runs the outer block, which queues the inner one on the main
  // loop. drain() has to work both before the flag can change.
  dispatch::global().async([&] {
    dispatch::main().async([&] { reportedOnMain = std::this_thread::get_id() == mainThread; });
  });

  drain();

  EXPECT_TRUE(reportedOnMain);
}

TEST_F(DispatchTest, SyncRunsInlineOnGlobalAndOnMainFromTheMainThread) {
  dispatch::global().sync(log("global"));
  // Nothing turns the loop here, so a sync that queued its block and waited would hang the main
  // thread. It has to run the block in place.
  dispatch::main().sync(log("main"));
  EXPECT_EQ(logged(), (std::vector<std::string>{"global", "main"}));
}

TEST_F(DispatchTest, MainSyncFromAnotherThreadRunsOnTheLoop) {
  bool returned = false;
  std::thread::id ranOn;
  std::thread worker([&] {
    dispatch::main().sync([&] { ranOn = std::this_thread::get_id(); });
    dispatch::main().async([&] { returned = true; });  // wakes the loop
  });

  // The loop has to turn before the join: the worker sits in sync() until the main thread runs its
  // block, so joining first would leave both waiting.
  EXPECT_TRUE(loop().runUntil([&] { return returned; }, 30));
  worker.join();
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(DispatchTest, AfterRunsWhenTheClockGetsThereUnlessCancelled) {
  dispatch::after(2, log("kept"));
  dispatch::DelayedBlock cancelled = dispatch::after(1, log("cancelled"));
  cancelled.cancel();

  // At 1.5 the cancelled block's time has passed and the kept one's has not, so an empty log shows
  // that the cancel worked. The next 0.5 reaches 2 exactly.
  advance(1.5);
  EXPECT_TRUE(logged().empty());
  advance(0.5);
  EXPECT_EQ(logged(), std::vector<std::string>{"kept"});
  EXPECT_TRUE(cancelled.isCancelled());
}

TEST_F(DispatchTest, AfterRunsWhileTracking) {
  dispatch::after(1, log("after"));
  // The mode changes after the timer was made, so the block has to come due in this mode as well.
  loop().setCurrentMode(foundation::RunLoopMode::Tracking);
  advance(1);
  EXPECT_EQ(logged(), std::vector<std::string>{"after"});
}

TEST_F(DispatchTest, AfterOnAGlobalQueueHandsTheBlockOverWhenDue) {
  dispatch::DelayedBlock kept = dispatch::global().after(3, log("kept"));
  dispatch::DelayedBlock late = dispatch::global().after(3, log("cancelled after hand-over"));

  // Advancing just the clock hands both blocks to the executor without running them. In that gap a
  // cancel still counts, so being handed over does not commit a block to run.
  clock().advance(3);
  EXPECT_EQ(executor().pendingCount(), 2u);
  late.cancel();
  executor().runAll();

  EXPECT_EQ(logged(), std::vector<std::string>{"kept"});
}

TEST_F(DispatchTest, AfterFromAnotherThreadCountsFromTheMainLoop) {
  std::thread worker([&] { dispatch::after(5, log("from worker")); });
  worker.join();

  drain();  // the timer is made on the main thread
  // The clock has not moved since the timer was made, so the delay of 5 is not over at 4.9 and is
  // over after another 0.1.
  advance(4.9);
  EXPECT_TRUE(logged().empty());
  advance(0.1);
  EXPECT_EQ(logged(), std::vector<std::string>{"from worker"});
}

TEST_F(DispatchTest, SerialQueueHandsOverOneBlockAtATime) {
  dispatch::Queue queue = dispatch::makeSerialQueue("serial");
  for (int i = 0; i < 3; ++i) queue.async(log("s" + std::to_string(i)));

  // Of the three blocks the executor sees one. The next is handed over when that one has finished,
  // so the count is 1 again after runOne().
  EXPECT_EQ(executor().pendingCount(), 1u);
  executor().runOne();
  EXPECT_EQ(executor().pendingCount(), 1u);
  executor().runAll();

  EXPECT_EQ(logged(), (std::vector<std::string>{"s0", "s1", "s2"}));
  EXPECT_EQ(queue.label(), "serial");
}

TEST_F(DispatchTest, BarrierWaitsForEarlierBlocksAndHoldsBackLaterOnes) {
  dispatch::Queue queue = dispatch::makeConcurrentQueue("concurrent");
  queue.async(log("read 1"));
  queue.async(log("read 2"));
  queue.barrierAsync(log("write"));
  queue.async(log("read 3"));

  // Both reads may run side by side; the write and the read after it wait.
  EXPECT_EQ(executor().pendingCount(), 2u);
  executor().runOne();
  // This is "read 2". The barrier needs both reads finished, so the write has not been handed over
  // yet.
  EXPECT_EQ(executor().pendingCount(), 1u);
  executor().runOne();
  EXPECT_EQ(executor().pendingCount(), 1u);  // the write, alone
  EXPECT_EQ(logged(), (std::vector<std::string>{"read 1", "read 2"}));
  executor().runOne();
  EXPECT_EQ(logged().back(), "write");
  executor().runAll();

  EXPECT_EQ(logged(), (std::vector<std::string>{"read 1", "read 2", "write", "read 3"}));
}

TEST_F(DispatchTest, BarrierSyncRunsInlineAfterEarlierBlocks) {
  dispatch::Queue queue = dispatch::makeConcurrentQueue("concurrent");
  queue.async(log("read 1"));
  queue.async(log("read 2"));

  // No other thread works the manual executor, so a wait that left the reads pending would never
  // end.
  queue.barrierSync(log("write"));  // runs the reads while it waits
  queue.async(log("read 3"));
  executor().runAll();

  EXPECT_EQ(logged(), (std::vector<std::string>{"read 1", "read 2", "write", "read 3"}));
}

TEST_F(DispatchTest, ASerialQueueIsFreedWhenItsExecutorDropsItsWork) {
  // A test that ends with work queued drops its executor: the queue must not
  // stay busy for the next one.
  auto queue = dispatch::makeSerialQueue("dropped");
  auto first = std::make_shared<dispatch::ManualExecutor>();
  dispatch::setGlobalExecutorForTesting(first);
  queue.async(log("left behind"));
  queue.async(log("behind it"));
  // The global setting shares ownership of the first executor, so it is replaced before
  // first.reset(), which then destroys the executor together with "left behind". The queue must
  // take that as the end of the block's turn, or barrierSync() below would wait for a block that
  // no executor holds. "behind it" does not run either.
  dispatch::setGlobalExecutorForTesting(executorShared());
  first.reset();

  queue.barrierSync(log("next test"));
  queue.async(log("later"));
  executor().runAll();
  EXPECT_EQ(logged(), (std::vector<std::string>{"next test", "later"}));
}

TEST_F(DispatchTest, OnceRunsOnlyTheFirstTime) {
  dispatch::OnceFlag flag;
  int count = 0;
  for (int i = 0; i < 3; ++i) dispatch::once(flag, [&] { ++count; });
  EXPECT_EQ(count, 1);
}

TEST_F(DispatchTest, SemaphoreCountsSignalsAndTimesOut) {
  // The count starts at 1, so one wait succeeds and the next fails; wait(0) only polls. Signals
  // add up: two of them let two waits through and no third.
  dispatch::Semaphore semaphore(1);
  EXPECT_TRUE(semaphore.wait(0));
  EXPECT_FALSE(semaphore.wait(0));
  EXPECT_FALSE(semaphore.wait(0.02));  // really waits, then gives up

  semaphore.signal();
  semaphore.signal();
  EXPECT_TRUE(semaphore.wait(0));
  EXPECT_TRUE(semaphore.wait(0));
  EXPECT_FALSE(semaphore.wait(0));
}

TEST_F(DispatchTest, SemaphoreWaitRunsPendingBackgroundBlocks) {
  dispatch::Semaphore done;
  dispatch::global().async([&] { done.signal(); });
  // The signal comes from a block that is still pending on the manual executor, so wait() has to
  // run that block itself.
  EXPECT_TRUE(done.wait(30));
}

TEST_F(DispatchTest, SemaphoreSignalFromAnotherThreadWakesTheWaiter) {
  dispatch::Semaphore semaphore;
  // The signal may come before or after the wait begins. It is counted either way, so the outcome
  // does not depend on timing.
  std::thread signaller([&] { semaphore.signal(); });
  EXPECT_TRUE(semaphore.wait(30));
  signaller.join();
}

TEST_F(DispatchTest, GroupNotifiesOnceEverythingIsDone) {
  dispatch::Group group;
  dispatch::Queue serial = dispatch::makeSerialQueue("uploads");
  for (int i = 0; i < 3; ++i) group.async(serial, log("upload " + std::to_string(i)));
  group.notify(dispatch::main(), log("all done"));

  // Turning the main loop alone leaves the uploads pending on the executor, so the group is not
  // done. The fixture's drain() below works both.
  loop().drain();
  EXPECT_TRUE(logged().empty());

  drain();
  EXPECT_EQ(logged(), (std::vector<std::string>{"upload 0", "upload 1", "upload 2", "all done"}));
  EXPECT_TRUE(group.wait(0));
}

TEST_F(DispatchTest, GroupWaitTimesOutWhileSomethingIsOutstanding) {
  dispatch::Group group;
  group.enter();
  EXPECT_FALSE(group.wait(0));
  group.leave();
  EXPECT_TRUE(group.wait(0));
}

// Timer sources.

TEST_F(DispatchTest, TimerSourceFiresOnMainEveryIntervalAfterItsDelay) {
  dispatch::TimerSource source("heartbeat");
  int count = 0;
  source.setTimer(1, 2, 0.5);
  source.setEventHandler([&] { ++count; });

  advance(10);
  EXPECT_EQ(count, 0);  // nothing before start()

  // Time counts from here, not from the 10 that passed before. With a delay of 1 and an interval
  // of 2 the fires fall at 1, 3 and 5: one after the first advance, three after the second.
  source.start();
  EXPECT_TRUE(source.isRunning());
  advance(1);
  EXPECT_EQ(count, 1);
  advance(4);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(source.name(), "heartbeat");
  EXPECT_DOUBLE_EQ(source.leeway(), 0.5);
}

TEST_F(DispatchTest, TimerSourceSuspendsResumesAndCancels) {
  dispatch::TimerSource source("poll");
  int count = 0;
  source.setTimer(1, 1);
  source.setEventHandler([&] { ++count; });
  source.start();
  advance(1);
  ASSERT_EQ(count, 1);

  // Ten intervals pass while suspended, yet they merge into a single fire on resume: the count
  // goes from 1 to 2, not to 11.
  source.suspend();
  advance(10);
  EXPECT_EQ(count, 1);

  source.resume();  // a fire was missed: once, at once
  drain();
  EXPECT_EQ(count, 2);
  advance(1);
  EXPECT_EQ(count, 3);

  source.cancel();
  advance(10);
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(source.isCancelled());
}

TEST_F(DispatchTest, OneShotTimerSourceFiresOnce) {
  dispatch::TimerSource source("once");
  int count = 0;
  // An interval of 0 means the timer does not repeat.
  source.setTimer(3, 0);
  source.setEventHandler([&] { ++count; });
  source.start();

  advance(100);

  EXPECT_EQ(count, 1);
}

TEST_F(DispatchTest, DestroyedTimerSourceNeverFires) {
  int count = 0;
  {
    dispatch::TimerSource source("short-lived");
    source.setTimer(1, 1);
    source.setEventHandler([&] { ++count; });
    source.start();
  }
  advance(5);
  EXPECT_EQ(count, 0);
}

TEST_F(DispatchTest, TimerSourceOnAQueueSkipsHandedOverFiresAfterCancel) {
  dispatch::TimerSource source("background", dispatch::global());
  int count = 0;
  source.setTimer(1, 1);
  source.setEventHandler([&] { ++count; });
  source.start();

  // The fires at 1 and 2 reach the executor as two separate blocks. One runs, and the other is
  // already pending when cancel() comes, so it has to notice the cancel when its turn arrives.
  clock().advance(2);
  EXPECT_EQ(executor().pendingCount(), 2u);
  executor().runOne();
  source.cancel();
  executor().runAll();

  EXPECT_EQ(count, 1);
}

TEST_F(DispatchTest, TimerSourceHandlerMayCancelItsSource) {
  dispatch::TimerSource source("self-cancelling");
  int count = 0;
  source.setTimer(1, 1);
  source.setEventHandler([&] {
    ++count;
    // The source is cancelled from inside its own handler, so the running handler and what it
    // captured must last until it returns.
    source.cancel();
  });
  source.start();

  advance(5);

  EXPECT_EQ(count, 1);
}

// Real threads.

class DispatchThreadTest : public ::testing::Test {
 protected:
  // Blocks now run on four worker threads at once, so what they share with the test body must be
  // atomic or ordered by a wait.
  DispatchThreadTest() {
    RunLoop::resetMain(std::make_shared<foundation::ManualClock>());
    dispatch::setGlobalExecutorForTesting(std::make_shared<dispatch::ThreadPool>(4));
  }
  ~DispatchThreadTest() override { dispatch::setGlobalExecutorForTesting(nullptr); }
};

TEST_F(DispatchThreadTest, ThreadPoolRunsEveryBlock) {
  std::atomic<int> count{0};
  dispatch::Group group;
  for (int i = 0; i < 200; ++i) {
    // The cast relies on the four priorities having the values 0 to 3.
    group.async(dispatch::global(static_cast<Priority>(i % 4)), [&] { ++count; });
  }
  EXPECT_TRUE(group.wait(30));
  EXPECT_EQ(count.load(), 200);
}

TEST_F(DispatchThreadTest, SerialQueueRunsOneBlockAtATimeInOrder) {
  dispatch::Queue queue = dispatch::makeSerialQueue("serial");
  std::atomic<int> running{0};
  std::atomic<bool> overlapped{false};
  std::vector<int> order;  // touched only by the queue's blocks
  for (int i = 0; i < 100; ++i) {
    queue.async([&, i] {
      // The increment gives the new count, so more than 1 means that another block is between its
      // own increment and decrement.
      if (++running > 1) overlapped = true;
      order.push_back(i);
      --running;
    });
  }
  // This wait orders the test thread after the hundred blocks, which is why order can be a plain
  // vector and still be read below.
  queue.sync([] {});  // after every earlier block

  EXPECT_FALSE(overlapped.load());
  ASSERT_EQ(order.size(), 100u);
  for (int i = 0; i < 100; ++i) EXPECT_EQ(order[static_cast<std::size_t>(i)], i);
}

TEST_F(DispatchThreadTest, BarrierRunsAloneOnTheThreadPool) {
  dispatch::Queue queue = dispatch::makeConcurrentQueue("cache");
  std::atomic<int> readers{0};
  std::atomic<bool> writing{false};
  std::atomic<bool> violated{false};
  std::atomic<int> readsBeforeWrite{0};
  // No count can be -1, so a write that never ran is told from one that saw no reads.
  std::atomic<int> readsSeenByWrite{-1};
  // A read enters readers before it looks at writing, and the write sets writing before it looks
  // at readers. When both are inside, whichever comes second sees the other, so the overlap is
  // noticed.
  auto read = [&](bool beforeWrite) {
    return [&, beforeWrite] {
      ++readers;
      if (writing.load()) violated = true;
      if (beforeWrite) ++readsBeforeWrite;
      --readers;
    };
  };
  for (int i = 0; i < 50; ++i) queue.async(read(true));
  queue.barrierAsync([&] {
    writing = true;
    if (readers.load() != 0) violated = true;
    readsSeenByWrite = readsBeforeWrite.load();
    writing = false;
  });
  for (int i = 0; i < 50; ++i) queue.async(read(false));
  // Waits for the blocks queued before it, which refer to the atomics on this stack frame.
  queue.barrierSync([] {});

  EXPECT_FALSE(violated.load());
  EXPECT_EQ(readsSeenByWrite.load(), 50);
}

TEST_F(DispatchThreadTest, OnceRunsOnceAcrossThreads) {
  dispatch::OnceFlag flag;
  std::atomic<int> count{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 8; ++i) threads.emplace_back([&] { dispatch::once(flag, [&] { ++count; }); });
  for (std::thread& thread : threads) thread.join();
  EXPECT_EQ(count.load(), 1);
}

}  // namespace

TEST(ThreadPoolTest, CountsBlocksUntilTheyHaveFinished) {
  dispatch::ThreadPool pool(1);
  EXPECT_EQ(pool.blocksInFlight(), 0u);
  // The first block holds the pool's single worker until the promise is set, so the second has to
  // wait: one running and one queued make 2.
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  pool.execute([released] { released.wait(); }, Priority::Default);
  pool.execute([] {}, Priority::Default);
  // Running or waiting, both count.
  EXPECT_EQ(pool.blocksInFlight(), 2u);

  release.set_value();
  // Setting the promise lets the worker go on but does not wait for it, so the count is polled up
  // to a deadline.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (pool.blocksInFlight() > 0 && std::chrono::steady_clock::now() < deadline) std::this_thread::yield();
  EXPECT_EQ(pool.blocksInFlight(), 0u);
}
