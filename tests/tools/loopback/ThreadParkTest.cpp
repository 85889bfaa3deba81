#include "tools/loopback/ThreadPark.h"

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "tools/loopback/OnDemandThreadPool.h"

namespace {

using loopback::ThreadPark;

// Until every thread of the park waits for a job (jobs handed back their
// threads, and threads just made reached the park).
void waitUntilAllIdle() {
  ThreadPark& park = ThreadPark::shared();
  while (park.idleThreadCount() != park.threadCount()) std::this_thread::yield();
}

// Jobs that block until opened, noting the threads they ran on.
class HeldJobs {
 public:
  std::function<void()> job() {
    return [this] {
      std::unique_lock lock(_mutex);
      _threads.insert(std::this_thread::get_id());
      ++_entered;
      _changed.notify_all();
      _changed.wait(lock, [this] { return _open; });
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
  std::set<std::thread::id> threads() {
    const std::lock_guard lock(_mutex);
    return _threads;
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  std::set<std::thread::id> _threads;
  int _entered = 0;
  bool _open = false;
};

TEST(ThreadParkTest, JobsRunOnIdleThreadsBeforeNewOnesAreMade) {
  ThreadPark& park = ThreadPark::shared();
  HeldJobs first;
  for (int i = 0; i < 3; ++i) park.run(first.job());
  first.waitForEntered(3);
  EXPECT_EQ(first.threads().size(), 3u);
  first.open();
  waitUntilAllIdle();
  const std::size_t threads = park.threadCount();
  EXPECT_GE(threads, 3u);

  for (int i = 0; i < 5; ++i) {
    std::atomic<bool> ran = false;
    park.run([&] { ran = true; });
    while (!ran) std::this_thread::yield();
    waitUntilAllIdle();
  }
  EXPECT_EQ(park.threadCount(), threads);
}

TEST(ThreadParkTest, APoolShutDownGivesItsThreadsToTheNextPool) {
  {
    loopback::OnDemandThreadPool pool(8);
    HeldJobs jobs;
    for (int i = 0; i < 4; ++i) pool.enqueue(jobs.job());
    jobs.waitForEntered(4);
    jobs.open();
    pool.shutdown();
    EXPECT_EQ(pool.threadCount(), 0u);
  }
  waitUntilAllIdle();
  const std::size_t threads = ThreadPark::shared().threadCount();

  loopback::OnDemandThreadPool next(8);
  HeldJobs jobs;
  for (int i = 0; i < 4; ++i) next.enqueue(jobs.job());
  jobs.waitForEntered(4);
  EXPECT_EQ(ThreadPark::shared().threadCount(), threads);
  EXPECT_EQ(jobs.threads().size(), 4u);
  jobs.open();
  next.shutdown();
}

}  // namespace
