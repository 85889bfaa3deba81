/*
 * Checks when the pool makes a thread, reuses one or lets a job wait. Held jobs keep threads busy
 * for as long as a test needs, so the counts do not depend on timing.
 */
#include "tools/loopback/OnDemandThreadPool.h"

#include <atomic>
#include <thread>

#include <gtest/gtest.h>

#include "tools/loopback/HeldJobs.h"

namespace {

using Gate = loopbacktest::HeldJobs;

TEST(OnDemandThreadPoolTest, StartsWithNoThreads) {
  loopback::OnDemandThreadPool pool(64);
  EXPECT_EQ(pool.threadCount(), 0u);
}

TEST(OnDemandThreadPoolTest, MakesAThreadPerJobThatFindsTheOthersBusy) {
  loopback::OnDemandThreadPool pool(64);
  Gate gate;
  for (int i = 0; i < 3; ++i) pool.enqueue(gate.job());
  gate.waitForEntered(3);
  EXPECT_EQ(pool.threadCount(), 3u);
  gate.open();
  pool.shutdown();
  EXPECT_EQ(gate.finished(), 3);
}

TEST(OnDemandThreadPoolTest, ReusesAnIdleThread) {
  loopback::OnDemandThreadPool pool(64);
  std::atomic<int> count = 0;
  // The counter rises before its thread is idle again. Waiting for the counter alone could let the
  // next enqueue() find no idle thread and make a second one.
  for (int i = 0; i < 5; ++i) {
    pool.enqueue([&] { ++count; });
    // The thread that ran the job waits for the next one.
    while (count < i + 1 || pool.idleThreadCount() < 1) std::this_thread::yield();
  }
  EXPECT_EQ(count, 5);
  EXPECT_EQ(pool.threadCount(), 1u);
}

TEST(OnDemandThreadPoolTest, JobsBeyondTheCeilingWaitForAFreeThread) {
  loopback::OnDemandThreadPool pool(2);
  Gate gate;
  for (int i = 0; i < 5; ++i) pool.enqueue(gate.job());
  gate.waitForEntered(2);
  EXPECT_EQ(pool.threadCount(), 2u);
  EXPECT_EQ(gate.entered(), 2);
  gate.open();
  // The gate must open first, since held jobs cannot end. The three queued jobs must still run
  // before shutdown() returns.
  pool.shutdown();
  EXPECT_EQ(gate.finished(), 5);
}

TEST(OnDemandThreadPoolTest, IgnoresJobsAfterShutdown) {
  loopback::OnDemandThreadPool pool(4);
  pool.shutdown();
  std::atomic<bool> ran = false;
  pool.enqueue([&] { ran = true; });
  pool.shutdown();
  EXPECT_FALSE(ran);
  EXPECT_EQ(pool.threadCount(), 0u);
}

}  // namespace
