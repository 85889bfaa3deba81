// Jobs that block until the test opens them, noting how many ran and on
// which threads.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <thread>

namespace loopbacktest {

// One mutex guards all the fields. One condition variable serves both the held jobs and the
// waiting test, hence notify_all().
class HeldJobs {
 public:
  std::function<void()> job() {
    // The job keeps a bare pointer to this object, which must outlive every job handed out.
    return [this] {
      std::unique_lock lock(_mutex);
      _threads.insert(std::this_thread::get_id());
      ++_entered;
      _changed.notify_all();
      // Waiting releases the mutex, so other jobs can enter meanwhile. Nothing resets _open, so
      // jobs that start after open() pass straight through.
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
  std::set<std::thread::id> threads() {
    const std::lock_guard lock(_mutex);
    return _threads;
  }

 private:
  std::mutex _mutex;
  std::condition_variable _changed;
  std::set<std::thread::id> _threads;
  int _entered = 0;
  int _finished = 0;
  bool _open = false;
};

}  // namespace loopbacktest
