/*
 * Checks that idle threads are used again before new ones are made, both by jobs given to the park
 * directly and by one pool after another. The park is shared by the whole process, so the tests
 * first wait for it to fall idle and then compare counts before and after, instead of expecting
 * fixed totals.
 */
#include "tools/loopback/ThreadPark.h"

#include <atomic>
#include <set>
#include <thread>

#include <gtest/gtest.h>

#include "tools/loopback/HeldJobs.h"
#include "tools/loopback/OnDemandThreadPool.h"

namespace {

using loopback::ThreadPark;

// Until every thread of the park waits for a job (jobs handed back their
// threads, and threads just made reached the park).
void waitUntilAllIdle() {
  ThreadPark& park = ThreadPark::shared();
  while (park.idleThreadCount() != park.threadCount()) std::this_thread::yield();
}

using loopbacktest::HeldJobs;

TEST(ThreadParkTest, JobsRunOnIdleThreadsBeforeNewOnesAreMade) {
  ThreadPark& park = ThreadPark::shared();
  HeldJobs first;
  for (int i = 0; i < 3; ++i) park.run(first.job());
  first.waitForEntered(3);
  EXPECT_EQ(first.threads().size(), 3u);
  first.open();
  waitUntilAllIdle();
  const std::size_t threads = park.threadCount();
  // At least three, not exactly: an earlier test in the same process may have left more.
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
    // The pool no longer counts its threads, though they live on in the park.
    EXPECT_EQ(pool.threadCount(), 0u);
  }
  waitUntilAllIdle();
  const std::size_t threads = ThreadPark::shared().threadCount();

  loopback::OnDemandThreadPool next(8);
  HeldJobs jobs;
  for (int i = 0; i < 4; ++i) next.enqueue(jobs.job());
  jobs.waitForEntered(4);
  EXPECT_EQ(ThreadPark::shared().threadCount(), threads);
  // Four held jobs need four different threads at once.
  EXPECT_EQ(jobs.threads().size(), 4u);
  jobs.open();
  next.shutdown();
}

}  // namespace
