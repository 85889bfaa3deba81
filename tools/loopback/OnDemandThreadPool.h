// The task queue of the loopback HTTP servers: a thread is made only when a
// connection finds every existing one busy, up to a ceiling, and stays for
// the next connection once idle. A server that answers a few requests in a
// test starts a few threads, not its whole ceiling.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include <httplib.h>

namespace loopback {

class OnDemandThreadPool final : public httplib::TaskQueue {
 public:
  explicit OnDemandThreadPool(std::size_t maxThreads);
  ~OnDemandThreadPool() override;
  OnDemandThreadPool(const OnDemandThreadPool&) = delete;
  OnDemandThreadPool& operator=(const OnDemandThreadPool&) = delete;

  // Beyond the ceiling, jobs wait for a thread to come free.
  void enqueue(std::function<void()> job) override;
  // Runs the jobs still queued, then joins every thread.
  void shutdown() override;

  std::size_t threadCount() const;
  // Threads waiting for a job.
  std::size_t idleThreadCount() const;

 private:
  void work();

  const std::size_t _maxThreads;
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<std::function<void()>> _jobs;
  std::vector<std::thread> _threads;
  std::size_t _idle = 0;
  bool _stopping = false;
};

}  // namespace loopback
