/*
 * Runs queued jobs on workers borrowed from ThreadPark, where enqueue either starts another worker
 * or wakes a waiting one. One mutex guards the queue, the counters and the stop flag, and is let
 * go while a job runs. Once shutdown begins, new jobs are dropped while the workers finish the
 * queue, and the last one out wakes the waiting caller.
 */
#include "tools/loopback/OnDemandThreadPool.h"

#include <algorithm>
#include <utility>

#include "tools/loopback/ThreadPark.h"

namespace loopback {

OnDemandThreadPool::OnDemandThreadPool(std::size_t maxThreads) : _maxThreads(std::max<std::size_t>(maxThreads, 1)) {}

OnDemandThreadPool::~OnDemandThreadPool() { shutdown(); }

void OnDemandThreadPool::enqueue(std::function<void()> job) {
  bool startWorker = false;
  {
    const std::lock_guard lock(_mutex);
    if (_stopping) return;
    _jobs.push_back(std::move(job));
    // A job stays queued until a worker takes it, so two jobs and one idle worker start a second
    // worker if the ceiling allows.
    startWorker = _jobs.size() > _idle && _workers < _maxThreads;
    if (startWorker) ++_workers;
  }
  if (startWorker) {
    ThreadPark::shared().run([this] { work(); });
  } else {
    _wake.notify_one();
  }
}

void OnDemandThreadPool::shutdown() {
  std::unique_lock lock(_mutex);
  _stopping = true;
  _wake.notify_all();
  _workerEnded.wait(lock, [this] { return _workers == 0; });
}

std::size_t OnDemandThreadPool::threadCount() const {
  const std::lock_guard lock(_mutex);
  return _workers;
}

std::size_t OnDemandThreadPool::idleThreadCount() const {
  const std::lock_guard lock(_mutex);
  return _idle;
}

void OnDemandThreadPool::work() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(_mutex);
      ++_idle;
      _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
      --_idle;
      if (_jobs.empty()) {
        --_workers;
        // Notified under the lock: shutdown() may destroy the pool once it sees no worker.
        _workerEnded.notify_all();
        return;
      }
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    job();
  }
}

}  // namespace loopback
