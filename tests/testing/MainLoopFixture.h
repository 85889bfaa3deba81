// A test fixture base for code that runs on the main run loop.
//
// Each test gets a fresh main loop on a ManualClock, a fresh default
// notification center, and a ManualExecutor behind the global dispatch
// queues, so timers, posted tasks and background blocks all run only when the
// test says so:
//
//   class UploaderTest : public MainLoopFixture {};
//   TEST_F(UploaderTest, GivesUpAfterFifteenSeconds) {
//     ...
//     clock().advance(15);   // fires every timer due by then, then drains
//     drain();               // main loop and background blocks until idle
//   }
//
// Everything runs on the test's thread; nothing sleeps. runUntil() is for
// real I/O (a local server): it waits on the loop's descriptors with a real
// time-out while running background blocks.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>

#include "platform/foundation/Clock.h"
#include "platform/foundation/Dispatch.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/RunLoop.h"

class MainLoopFixture : public ::testing::Test {
 protected:
  MainLoopFixture()
      : _clock(std::make_shared<foundation::ManualClock>()),
        _executor(std::make_shared<foundation::dispatch::ManualExecutor>()) {
    _loop = &foundation::RunLoop::resetMain(_clock);
    foundation::dispatch::setGlobalExecutorForTesting(_executor);
    foundation::NotificationCenter::resetDefaultForTesting();
  }

  ~MainLoopFixture() override {
    // Drop whatever the test left behind without running it.
    foundation::dispatch::setGlobalExecutorForTesting(nullptr);
    foundation::NotificationCenter::resetDefaultForTesting();
    foundation::RunLoop::resetMain(std::make_shared<foundation::SystemClock>());
  }

  foundation::ManualClock& clock() { return *_clock; }
  const std::shared_ptr<foundation::ManualClock>& sharedClock() { return _clock; }
  foundation::RunLoop& loop() { return *_loop; }
  foundation::dispatch::ManualExecutor& executor() { return *_executor; }
  const std::shared_ptr<foundation::dispatch::ManualExecutor>& executorShared() { return _executor; }
  foundation::TimeInterval now() const { return _clock->now(); }

  // Runs the main loop and the background blocks until neither has anything
  // ready. Returns whether anything ran.
  bool drain() {
    bool any = false;
    while (true) {
      bool ran = _executor->runAll() > 0;
      if (_loop->drain()) ran = true;
      if (!ran) return any;
      any = true;
    }
  }

  // Moves the clock forward (firing due timers), then drains.
  void advance(foundation::TimeInterval seconds) {
    _clock->advance(seconds);
    drain();
  }

  // How long a wait on real I/O may take before the test gives up: long, so
  // a busy machine or a sanitizer build only makes a passing test slower.
  // ThreadSanitizer runs the app and its stand-in several times slower still.
#if defined(__SANITIZE_THREAD__)
  static constexpr foundation::TimeInterval kRealTimeLimit = 300;
#else
  static constexpr foundation::TimeInterval kRealTimeLimit = 60;
#endif

  // Runs the loop and background blocks until predicate() holds or timeout
  // seconds of real time pass; returns the predicate's last answer.
  bool runUntil(const std::function<bool()>& predicate, foundation::TimeInterval timeout = kRealTimeLimit) {
    using Steady = std::chrono::steady_clock;
    Steady::time_point deadline =
        Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(timeout));
    while (!predicate()) {
      if (drain()) continue;
      double remaining = std::chrono::duration<double>(deadline - Steady::now()).count();
      if (remaining <= 0) return false;
      // Short waits, so blocks handed to the executor by other threads run too.
      _loop->runOnce(std::min(remaining, 0.05));
    }
    return true;
  }

  // Runs until predicate() holds while settled() holds too, then drains, so
  // what settled() waited for has had its consequences.
  bool runUntilSettled(const std::function<bool()>& predicate, const std::function<bool()>& settled) {
    const bool held = runUntil([&] { return predicate() && settled(); });
    drain();
    return held && predicate();
  }

  // Runs the loop until quiet() holds and a last drain sets off nothing
  // more: every reply has landed and what it started has finished too.
  bool runUntilQuiet(const std::function<bool()>& quiet) {
    do {
      if (!runUntil(quiet)) return false;
    } while (drain());
    return true;
  }

 private:
  std::shared_ptr<foundation::ManualClock> _clock;
  std::shared_ptr<foundation::dispatch::ManualExecutor> _executor;
  foundation::RunLoop* _loop = nullptr;
};
