// Runs work on a thread of its own while the program starts (fonts, pattern
// tables: what the first frame would otherwise build on the main thread).
// Joins the thread when destroyed.
#pragma once

#include <functional>
#include <thread>
#include <utility>

namespace foundation {

class WarmUpThread {
 public:
  explicit WarmUpThread(std::function<void()> work) : _thread(std::move(work)) {}
  ~WarmUpThread() {
    if (_thread.joinable()) _thread.join();
  }
  WarmUpThread(const WarmUpThread&) = delete;
  WarmUpThread& operator=(const WarmUpThread&) = delete;

 private:
  std::thread _thread;
};

}  // namespace foundation
