// Where time comes from. The app reads the system clock; tests use a
// ManualClock and move it forward by hand, so nothing ever sleeps.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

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
// between timers. Then now() is the target. setNow() jumps without running
// anything. The run loop attaches itself through setAdvanceHandler().
class ManualClock final : public Clock {
 public:
  explicit ManualClock(TimeInterval start = 1'700'000'000.0);

  TimeInterval now() const override;
  bool isManual() const override { return true; }

  void advance(TimeInterval seconds);
  void setNow(TimeInterval time);

  // Called by advance() with the target time; the handler steps time through
  // setNow() and leaves it at the target.
  using AdvanceHandler = std::function<void(TimeInterval target)>;
  void setAdvanceHandler(AdvanceHandler handler);

 private:
  mutable std::mutex _mutex;
  TimeInterval _now;
  AdvanceHandler _advanceHandler;
};

}  // namespace foundation
