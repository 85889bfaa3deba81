#include "platform/foundation/Clock.h"

#include <chrono>

namespace foundation {

TimeInterval SystemClock::now() const {
  using namespace std::chrono;
  return duration<double>(system_clock::now().time_since_epoch()).count();
}

ManualClock::ManualClock(TimeInterval start) : _base(start) {}

TimeInterval ManualClock::now() const {
  std::lock_guard lock(_mutex);
  return _base + _offset;
}

void ManualClock::setNow(TimeInterval time) {
  std::lock_guard lock(_mutex);
  _offset = time - _base;
}

void ManualClock::advance(TimeInterval seconds) {
  if (!(seconds >= 0)) return;  // also refuses NaN
  TimeInterval targetOffset = 0;
  TimeInterval target = 0;
  AdvanceHandler handler;
  {
    std::lock_guard lock(_mutex);
    targetOffset = _offset + seconds;
    target = _base + targetOffset;
    // A copy, so a handler replaced while it runs stays alive.
    handler = _advanceHandler;
  }
  if (handler) handler(target);
  std::lock_guard lock(_mutex);
  // Ends on the exact offset rather than the rounded target the handler saw;
  // a handler that went further (a nested advance) is left where it is.
  if (_base + _offset <= target) _offset = targetOffset;
}

bool ManualClock::advanceUntilIdle() {
  for (int step = 0; step < kIdleStepLimit; ++step) {
    PendingHandler pending;
    {
      std::lock_guard lock(_mutex);
      pending = _pendingHandler;
    }
    std::optional<TimeInterval> due = pending ? pending() : std::nullopt;
    if (!due) return true;
    TimeInterval current = now();
    advance(*due > current ? *due - current : 0);
  }
  return false;
}

void ManualClock::setAdvanceHandler(AdvanceHandler handler) {
  std::lock_guard lock(_mutex);
  _advanceHandler = std::move(handler);
}

void ManualClock::setPendingHandler(PendingHandler handler) {
  std::lock_guard lock(_mutex);
  _pendingHandler = std::move(handler);
}

}  // namespace foundation
