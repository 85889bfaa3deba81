// Holds replies of a local server back until the test opens the gate, so a
// request is surely in flight while the test looks at the screen:
//
//   auto gate = std::make_shared<testsupport::ReplyGate>();
//   router.action(..., [gate](const auto&, auto&) { gate->wait(); return reply; });
//   ... the request is sent and cannot be answered yet ...
//   gate->open();
//
// The server's handler threads block in wait(); destroying the last owner
// in the test does not free them, so the test keeps one ReplyGate::Opener
// that opens the gate when the test ends, whichever way it ends.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>

namespace testsupport {

class ReplyGate {
 public:
  // Opens the gate when it goes out of scope.
  class Opener {
   public:
    explicit Opener(std::shared_ptr<ReplyGate> gate) : _gate(std::move(gate)) {}
    ~Opener() { _gate->open(); }
    Opener(const Opener&) = delete;
    Opener& operator=(const Opener&) = delete;

   private:
    std::shared_ptr<ReplyGate> _gate;
  };

  // Called on a server thread: blocks until the gate opens.
  void wait() {
    std::unique_lock lock(_mutex);
    ++_waiting;
    _changed.notify_all();
    _changed.wait(lock, [this] { return _open; });
  }
  void open() {
    std::lock_guard lock(_mutex);
    _open = true;
    _changed.notify_all();
  }
  // Replies that reached the gate (held, or passed once it opened).
  std::size_t waiting() const {
    std::lock_guard lock(_mutex);
    return _waiting;
  }
  // Until a reply reached the gate, at most the time-out of real time.
  bool waitForArrival(std::chrono::milliseconds timeout) {
    std::unique_lock lock(_mutex);
    return _changed.wait_for(lock, timeout, [this] { return _waiting > 0; });
  }

 private:
  mutable std::mutex _mutex;
  std::condition_variable _changed;
  bool _open = false;
  std::size_t _waiting = 0;
};

}  // namespace testsupport
