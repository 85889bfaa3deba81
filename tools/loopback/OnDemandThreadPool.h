// The task queue of the loopback HTTP servers: a worker is started only when a
// connection finds every existing one busy, up to a ceiling, and stays for
// the next connection once idle. A server that answers a few requests in a
// test starts a few workers, not its whole ceiling. Workers run on the
// process's ThreadPark and give their threads back when the queue shuts down.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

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

  // Workers started and not yet ended.
  std::size_t threadCount() const;
  // Workers waiting for a job.
  std::size_t idleThreadCount() const;

 private:
  void work();

  const std::size_t _maxThreads;
  mutable std::mutex _mutex;
  std::condition_variable _wake;
  std::condition_variable _workerEnded;
  std::deque<std::function<void()>> _jobs;
  std::size_t _workers = 0;
  std::size_t _idle = 0;
  bool _stopping = false;
};

}  // namespace loopback
