// The thread rule: what belongs to the main run loop (timers, I/O watches,
// views, observers) is made, used and released on the main loop's thread.
//
// require() holds it: a call from another thread aborts at once with a
// message naming the call, in every build. release() is the one way a worker
// lets go of something that may hold such objects (a cache entry, a closure,
// a job): the value is handed to the main loop and dies there.
//
// Until a main loop exists nothing can belong to it: require() passes and
// release() lets go in place.
#pragma once

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace foundation {

class MainThread {
 public:
  // Whether the calling thread is the main loop's, or no main loop exists yet.
  static bool isCurrent();
  static void require(const char* call);
  // Aborts with a message naming call; for checks made elsewhere.
  [[noreturn]] static void fail(const char* call);

  // Lets go of value on the main thread: at once when called there, else on a
  // later turn of the main loop (or with the loop, should it be replaced).
  template <class T>
  static void release(T&& value) {
    using Held = std::decay_t<T>;
    if (isCurrent()) {
      [[maybe_unused]] Held dropped = std::forward<T>(value);
      return;
    }
    handOver([held = std::make_shared<Held>(std::forward<T>(value))]() mutable { held.reset(); });
  }

 private:
  static void handOver(std::function<void()> drop);
};

}  // namespace foundation
