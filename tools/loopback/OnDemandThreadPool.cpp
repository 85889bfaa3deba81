#include "tools/loopback/OnDemandThreadPool.h"

#include <algorithm>
#include <utility>

namespace loopback {

OnDemandThreadPool::OnDemandThreadPool(std::size_t maxThreads) : _maxThreads(std::max<std::size_t>(maxThreads, 1)) {}

OnDemandThreadPool::~OnDemandThreadPool() { shutdown(); }

void OnDemandThreadPool::enqueue(std::function<void()> job) {
  {
    const std::lock_guard lock(_mutex);
    if (_stopping) return;
    _jobs.push_back(std::move(job));
    if (_jobs.size() > _idle && _threads.size() < _maxThreads) _threads.emplace_back([this] { work(); });
  }
  _wake.notify_one();
}

void OnDemandThreadPool::shutdown() {
  std::vector<std::thread> threads;
  {
    const std::lock_guard lock(_mutex);
    _stopping = true;
    threads.swap(_threads);
  }
  _wake.notify_all();
  for (std::thread& thread : threads) {
    if (thread.joinable()) thread.join();
  }
}

std::size_t OnDemandThreadPool::threadCount() const {
  const std::lock_guard lock(_mutex);
  return _threads.size();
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
      if (_jobs.empty()) return;
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    job();
  }
}

}  // namespace loopback
