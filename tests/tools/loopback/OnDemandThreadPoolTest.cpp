#include "tools/loopback/OnDemandThreadPool.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

namespace {

// Jobs that block until the test opens the gate, counting how many run.
class Gate {
 public:
  std::function<void()> job() {
    return [this] {
      std::unique_lock lock(_mutex);
      ++_entered;
      _changed.notify_all();
      _changed.wait(lock, [this] { return _open; });
      ++_finished;
    };
  }
  void waitForEntered(int count) {
    std::unique_lock lock(_mutex);
    _changed.wait(lock, [&] { return _entered >= count; });
  }
  void open() {
    const std::lock_guard lock(_mutex);
    _open = true;
    _changed.notify_all();
  }
  int entered() {
    const std::lock_guard lock(_mutex);
    return _entered;
  }
  int finished() {
    const std::lock_guard lock(_mutex);
    return _finished;
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  int _entered = 0;
  int _finished = 0;
  bool _open = false;
};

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
