// Where time comes from. The app reads the system clock; tests use a
// ManualClock and move it forward by hand, so nothing ever sleeps.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace foundation {

// Seconds, as the app counts them (fractions allowed).
using TimeInterval = double;

class Clock {
 public:
  virtual ~Clock() = default;
  // Seconds since 1970-01-01 00:00:00 UTC.
  virtual TimeInterval now() const = 0;
  virtual bool isManual() const { return false; }
};

class SystemClock final : public Clock {
 public:
  TimeInterval now() const override;
};

// A clock that only moves when told to.
//
// advance(seconds) moves time forward in steps: every timer of the run loop
// attached to this clock that falls due by the target time fires in due order,
// with now() set to that timer's due time while it runs; timers scheduled while
// advancing fire too when they fall due inside the window, and posted tasks run
// between timers. Then now() is the target, and the loop is drained once.
// A negative step does nothing.
//
// setNow() jumps without running anything (timers that are then overdue fire
// on the loop's next turn).
//
// advanceUntilIdle() advances to each pending one-shot timer in turn until
// none is left. Repeating timers fire on the way but never keep it going, so
// it cannot spin on them; one-shot timers that keep scheduling new ones make
// it give up after kIdleStepLimit steps.
//
// The run loop attaches itself through setAdvanceHandler() and
// setPendingHandler(); without a loop, advance() only moves the time.
// Time moves from the loop's thread; now() may be read from any thread.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(TimeInterval start = 1'700'000'000.0);

  TimeInterval now() const override;
  bool isManual() const override { return true; }

  void advance(TimeInterval seconds);
  void setNow(TimeInterval time);
  // Returns false when it gave up on one-shot timers that kept coming.
  bool advanceUntilIdle();

  static constexpr int kIdleStepLimit = 10'000;

  // Called by advance() with the target time; the handler steps time through
  // setNow() and leaves it at the target.
  using AdvanceHandler = std::function<void(TimeInterval target)>;
  void setAdvanceHandler(AdvanceHandler handler);
  // Gives the due time of the earliest one-shot timer that could still fire
  // (parked timers excluded), or nullopt when there is none.
  using PendingHandler = std::function<std::optional<TimeInterval>()>;
  void setPendingHandler(PendingHandler handler);

 private:
  mutable std::mutex _mutex;
  // now() is _base + _offset: many small steps add up in the small offset
  // without the rounding of a large absolute time.
  TimeInterval _base;
  TimeInterval _offset = 0;
  AdvanceHandler _advanceHandler;
  PendingHandler _pendingHandler;
};

}  // namespace foundation
