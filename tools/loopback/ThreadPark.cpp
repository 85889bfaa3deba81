/*
 * Runs jobs on detached threads that go back to waiting once a job ends, so later jobs reuse them.
 * One mutex guards the queue and both counters and is released while a job runs.
 */
#include "tools/loopback/ThreadPark.h"

#include <thread>
#include <utility>

namespace loopback {

ThreadPark& ThreadPark::shared() {
  // Never destroyed: its threads may still wait on it while the process exits.
  static auto* park = new ThreadPark;
  return *park;
}

void ThreadPark::run(std::function<void()> job) {
  bool needsThread = false;
  {
    const std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
    // Jobs are weighed against idle threads, so two jobs arriving before one idle thread wakes
    // still get two threads.
    needsThread = _jobs.size() > _idle;
    if (needsThread) ++_threads;
  }
  if (needsThread) {
    std::thread([this] { wait(); }).detach();
  } else {
    _wake.notify_one();
  }
}

std::size_t ThreadPark::threadCount() const {
  const std::lock_guard lock(_mutex);
  return _threads;
}

std::size_t ThreadPark::idleThreadCount() const {
  const std::lock_guard lock(_mutex);
  return _idle;
}

void ThreadPark::wait() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(_mutex);
      if (_jobs.empty()) {
        ++_idle;
        _wake.wait(lock, [this] { return !_jobs.empty(); });
        --_idle;
      }
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    job();
  }
}

}  // namespace loopback
