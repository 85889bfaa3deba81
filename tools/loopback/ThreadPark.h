// Threads kept for the whole process between the loopback servers' jobs. A
// test process starts and stops many servers; their workers come from here,
// so they are made once rather than per server, and what a thread sets up
// for itself (its text layout state, its allocator arena) serves the next
// server too.
//
//   loopback::ThreadPark::shared().run([] { ... });   // an idle thread, or a new one
//
// The threads are never joined: idle ones wait until the process exits.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace loopback {

class ThreadPark {
 public:
  static ThreadPark& shared();

  // Runs the job on a waiting thread, or on a new one when none waits.
  void run(std::function<void()> job);

  std::size_t threadCount() const;
  std::size_t idleThreadCount() const;

 private:
  ThreadPark() = default;
  void wait();

  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _jobs;
  std::size_t _threads = 0;
  std::size_t _idle = 0;
};

}  // namespace loopback
