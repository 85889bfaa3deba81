#include "platform/foundation/MainThread.h"

#include <execinfo.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/foundation/RunLoop.h"

namespace foundation {

bool MainThread::isCurrent() {
  const std::thread::id main = RunLoop::mainThreadId();
  return main == std::thread::id() || main == std::this_thread::get_id();
}

void MainThread::require(const char* call) {
  if (!isCurrent()) fail(call);
}

void MainThread::fail(const char* call) {
  std::fprintf(stderr,
               "thread rule broken: %s called off the main run loop's thread "
               "(timers, I/O watches, views and observers are made, used and released there)\n",
               call);
  std::fflush(stderr);
  // Where it was called from, for the thread that broke the rule.
  void* frames[64];
  const int count = ::backtrace(frames, 64);
  ::backtrace_symbols_fd(frames, count, STDERR_FILENO);
  std::abort();
}

void MainThread::handOver(std::function<void()> drop) {
  // Without a main loop the task, and what it holds, goes here.
  RunLoop::postToMainIfAny(std::move(drop));
}

}  // namespace foundation
