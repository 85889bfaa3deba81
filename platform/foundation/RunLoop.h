// The main run loop: posted tasks, timers and I/O sources on one thread.
//
// Contract:
// - One RunLoop is "main": the loop of the thread that made it (the app's main
//   thread; in tests, the test's thread). RunLoop::main() gives it;
//   RunLoop::resetMain() replaces it with a fresh loop on a given clock, which
//   every test fixture does first.
// - post() may be called from any thread. Posted tasks run on the loop's
//   thread on a later turn, in posting order, never inside post() itself.
// - One turn: run the timers that are due (in due-time order, ties in
//   scheduling order) whose mode matches the current mode, then every task
//   posted before the turn began, then wait for I/O readiness (or a post) at
//   most until the next timer is due (with a manual clock: not at all for
//   timers, which only fire through ManualClock::advance) and dispatch the
//   ready I/O sources. A timer scheduled during a turn, even one already due,
//   fires on a later turn. The turn does not wait when it already ran
//   something or tasks are waiting.
// - Modes: Default and Tracking. A timer or source added for Common runs in
//   both; one added for Default does not run while the loop is in Tracking
//   (a scroll view being dragged); it fires on the first turn back in Default.
// - Nothing nests: alerts and sheets do not spin the loop. run() returns after
//   stop(); runUntil() returns when its predicate holds or its time-out (real
//   time) has passed.
// - Timers and I/O watches are RAII handles (Timer, IoWatch): destroying the
//   handle removes it, so a dead owner's callback never runs. Callbacks may
//   destroy their own handle or any other, post, and schedule timers.
// - Everything except post(), postToMain(), stop() and now() is called on the
//   loop's thread; Timer and IoWatch handles are made, used and destroyed
//   there too. The loop checks it: a call from another thread aborts at once
//   (MainThread.h), as a worker touching the timer map would corrupt it.
#pragma once

#include <functional>
#include <memory>
#include <thread>

#include "platform/foundation/Clock.h"

namespace foundation {

enum class RunLoopMode { Default, Tracking, Common };

class Timer;
class IoWatch;
namespace detail {
struct TimerEntry;
struct WatchEntry;
}  // namespace detail

class RunLoop {
 public:
  using Task = std::function<void()>;

  // Replaces the main loop with a new one reading the given clock, owned by
  // the calling thread. A manual clock is attached so advance() drives timers.
  // The old loop is destroyed without running what it still held.
  static RunLoop& resetMain(std::shared_ptr<Clock> clock);
  // The main loop; made on first use with the system clock.
  static RunLoop& main();
  static bool isMainThread();
  // Posts to whichever loop is main at the time; safe from any thread, even
  // while a test resets the main loop.
  static void postToMain(Task task);
  // Posts to the main loop when there is one; false (the task dropped here)
  // when there is none.
  static bool postToMainIfAny(Task task);
  // The main loop's thread; a default id while there is none.
  static std::thread::id mainThreadId();

  ~RunLoop();
  RunLoop(const RunLoop&) = delete;
  RunLoop& operator=(const RunLoop&) = delete;

  Clock& clock() const;
  std::shared_ptr<Clock> sharedClock() const;
  TimeInterval now() const;
  bool isLoopThread() const;

  // Thread safe.
  void post(Task task);

  // Waiting time for runOnce() that never ends by itself.
  static constexpr TimeInterval kWaitForever = -1;

  // One turn, waiting for I/O at most maxWait seconds (0: do not wait,
  // negative: no limit). Returns whether anything ran.
  bool runOnce(TimeInterval maxWait = 0);
  // Runs turns until nothing is ready: due timers, posted tasks and ready I/O
  // without waiting. Repeating timers fire only if due when it starts, so
  // they do not make it spin; nor does a descriptor that stays ready.
  // Returns whether a timer or a posted task ran.
  bool drain();
  void run();
  // Thread safe; makes run() return after the current turn.
  void stop();
  // Runs turns until predicate() holds or timeout seconds of real time pass;
  // returns the predicate's last answer.
  bool runUntil(const std::function<bool()>& predicate, TimeInterval timeout);

  RunLoopMode currentMode() const;
  // Default or Tracking; Common is not a mode the loop runs in and is ignored.
  void setCurrentMode(RunLoopMode mode);

 private:
  friend class Timer;
  friend class IoWatch;
  friend struct detail::TimerEntry;
  friend struct detail::WatchEntry;
  struct State;
  explicit RunLoop(std::shared_ptr<Clock> clock);

  // Hooks for the handles: (re)insert a timer at its fire date, take it out,
  // and add or remove a watch. They do nothing when the loop is gone.
  static void scheduleTimer(const std::shared_ptr<detail::TimerEntry>& entry);
  static void unscheduleTimer(const std::shared_ptr<detail::TimerEntry>& entry);
  static void addWatch(const std::shared_ptr<detail::WatchEntry>& entry);
  static void removeWatch(const std::shared_ptr<detail::WatchEntry>& entry);
  std::shared_ptr<State> _state;
};

}  // namespace foundation
