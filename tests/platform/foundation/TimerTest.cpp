/*
 * Drives timers and descriptor watches on the main run loop. The timer tests move a manual clock,
 * so due times are exact and no real time passes; callbacks record labels, times or counts that
 * are compared afterwards. advance() walks through the due times, setNow() jumps without firing,
 * and drain() or runOnce() lets the loop deliver what is due. The watch tests use a real pipe,
 * whose readiness the manual clock does not control, so some wait with a real time limit. Handles
 * own their timers and watches: a handle that goes away takes its callback with it unless it was
 * detached.
 */
#include "platform/foundation/Timer.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "testing/MainLoopFixture.h"

using foundation::IoWatch;
using foundation::RunLoop;
using foundation::RunLoopMode;
using foundation::TimeInterval;
using foundation::Timer;

namespace {

class TimerTest : public MainLoopFixture {
 protected:
  TimeInterval elapsed() const { return now() - _start; }

  // Records a label and the elapsed time whenever a timer fires.
  Timer::Callback record(std::string label) {
    // The label is captured by value because the parameter is gone by the time the timer fires;
    // the elapsed time is read at firing, not here.
    return [this, label] { _fired.emplace_back(label, elapsed()); };
  }

  std::vector<std::string> labels() const {
    std::vector<std::string> result;
    for (const auto& [label, at] : _fired) result.push_back(label);
    return result;
  }

  // The base class is constructed before this member, so the clock exists when now() is called.
  // Times in the tests are relative to this moment.
  TimeInterval _start = now();
  std::vector<std::pair<std::string, TimeInterval>> _fired;
};

// The timers are created out of due order on purpose. Callbacks see the clock at their own due
// time, 0.5, 1, 1 and 3, not at the end of the advance, and b1 precedes b2 because it was
// scheduled first. "late" is due at 5.5 and stays pending at 5.
TEST_F(TimerTest, AdvanceFiresInDueOrderWithTiesInSchedulingOrderAtEachDueTime) {
  Timer c = Timer::once(3, record("c"));
  Timer b1 = Timer::once(1, record("b1"));
  Timer late = Timer::once(5.5, record("late"));
  Timer b2 = Timer::once(1, record("b2"));
  Timer a = Timer::once(0.5, record("a"));

  clock().advance(5);

  using Fired = std::vector<std::pair<std::string, TimeInterval>>;
  EXPECT_EQ(_fired, (Fired{{"a", 0.5}, {"b1", 1}, {"b2", 1}, {"c", 3}}));
  EXPECT_DOUBLE_EQ(elapsed(), 5);
  EXPECT_TRUE(late.isValid());
  EXPECT_FALSE(a.isValid());  // a one-shot timer is done once it fired
}

// inner is scheduled at 1 with a delay of 2, so it is due at 3, still within the advance to 5;
// beyond is due at 11. Both handles live outside the callback, or they would cancel their timers
// when it returned.
TEST_F(TimerTest, TimerScheduledByATimerFiresInsideTheSameAdvance) {
  Timer inner;
  Timer beyond;
  Timer outer = Timer::once(1, [&] {
    _fired.emplace_back("outer", elapsed());
    inner = Timer::once(2, record("inner"));
    beyond = Timer::once(10, record("beyond"));
  });

  clock().advance(5);

  using Fired = std::vector<std::pair<std::string, TimeInterval>>;
  EXPECT_EQ(_fired, (Fired{{"outer", 1}, {"inner", 3}}));
  EXPECT_TRUE(beyond.isValid());
}

// A turn does not pick up timers added while it runs, even if they are due at once. Otherwise a
// callback that reschedules itself with no delay could keep one turn from ending.
TEST_F(TimerTest, ZeroDelayTimerScheduledDuringATurnFiresOnTheNextTurn) {
  Timer second;
  Timer first = Timer::once(0, [&] {
    _fired.emplace_back("first", 0);
    second = Timer::once(0, record("second"));
  });

  EXPECT_TRUE(loop().runOnce());
  EXPECT_EQ(labels(), std::vector<std::string>{"first"});
  EXPECT_TRUE(loop().runOnce());
  EXPECT_EQ(labels(), (std::vector<std::string>{"first", "second"}));
}

// The advance ends exactly on the tenth due time, which must count despite rounding in intervals
// such as 0.1. For 7.5 the firings run from 7.5 to 75 and the next date is 82.5, eleven intervals
// from the start. The clock isn't reset between rounds, so each takes its own start.
TEST_F(TimerTest, RepeatingTimerFiresOncePerIntervalOverTenIntervals) {
  for (TimeInterval interval : {1.0, 0.1, 0.25, 7.5, 600.0}) {
    SCOPED_TRACE(interval);
    TimeInterval start = now();
    int count = 0;
    Timer timer = Timer::repeating(interval, [&] { ++count; });

    clock().advance(10 * interval);

    EXPECT_EQ(count, 10);
    EXPECT_NEAR(timer.fireDate(), start + 11 * interval, 1e-6);
  }
}

// 0.1 has no exact binary form, so the summed steps and the due times can differ slightly. A step
// that lands a hair before its due time must still fire it.
TEST_F(TimerTest, RepeatingTimerKeepsCountOverManySmallSteps) {
  int count = 0;
  Timer timer = Timer::repeating(0.1, [&] { ++count; });
  for (int i = 0; i < 1000; ++i) clock().advance(0.1);
  EXPECT_EQ(count, 1000);
}

// The inner advance starts at 1 and ends at 6, firing b and c on the way. The outer one was
// heading for 3; it must neither move the clock back nor fire them again.
TEST_F(TimerTest, AdvanceFromInsideATimerCarriesOnFromWhereItEnded) {
  Timer b = Timer::once(2, record("b"));
  Timer c = Timer::once(4, record("c"));
  Timer a = Timer::once(1, [&] {
    _fired.emplace_back("a", elapsed());
    clock().advance(5);
  });

  clock().advance(3);

  using Fired = std::vector<std::pair<std::string, TimeInterval>>;
  EXPECT_EQ(_fired, (Fired{{"a", 1}, {"b", 2}, {"c", 4}}));
  EXPECT_DOUBLE_EQ(elapsed(), 6);
}

// The task posted at 1 has to run before the clock moves on to 2, as its recorded time shows.
TEST_F(TimerTest, PostedTasksRunBetweenTimers) {
  std::vector<std::string> order;
  Timer first = Timer::once(1, [&] {
    order.push_back("first");
    loop().post([&] { order.push_back("task at " + std::to_string(static_cast<int>(elapsed()))); });
  });
  Timer second = Timer::once(2, [&] { order.push_back("second"); });

  clock().advance(3);

  EXPECT_EQ(order, (std::vector<std::string>{"first", "task at 1", "second"}));
}

// The timer was due at 2 but sees the time it really runs, 5.
TEST_F(TimerTest, SetNowJumpsWithoutFiringAndTheOverdueTimerFiresOnTheNextTurn) {
  Timer timer = Timer::once(2, record("timer"));

  clock().setNow(now() + 5);
  EXPECT_TRUE(_fired.empty());

  drain();
  ASSERT_EQ(labels(), std::vector<std::string>{"timer"});
  EXPECT_DOUBLE_EQ(_fired[0].second, 5);
}

// At 3.5 the due times 1, 2 and 3 have passed, yet they give one firing. The next date is 4, on
// the original grid, not 4.5, so advancing by 0.5 fires again.
TEST_F(TimerTest, RepeatingTimerSkipsMissedIntervalsAndStaysOnItsGrid) {
  int count = 0;
  Timer timer = Timer::repeating(1, [&] { ++count; });

  clock().setNow(_start + 3.5);
  drain();
  EXPECT_EQ(count, 1);  // once, not once per missed interval
  EXPECT_DOUBLE_EQ(timer.fireDate(), _start + 4);

  clock().advance(0.5);
  EXPECT_EQ(count, 2);
}

// The callback that starts at 1 ends at 1.3, but the next firing is at 2, not 2.3: the next date
// comes from the planned one, not from when the callback finished.
TEST_F(TimerTest, RepeatingTimerDoesNotDriftByTheTimeItsCallbackTakes) {
  std::vector<TimeInterval> firedAt;
  Timer timer = Timer::repeating(1, [&] {
    firedAt.push_back(elapsed());
    clock().setNow(now() + 0.3);  // a slow callback
  });

  clock().advance(3.5);

  ASSERT_EQ(firedAt.size(), 3u);
  EXPECT_DOUBLE_EQ(firedAt[0], 1);
  EXPECT_DOUBLE_EQ(firedAt[1], 2);
  EXPECT_DOUBLE_EQ(firedAt[2], 3);
  EXPECT_DOUBLE_EQ(timer.fireDate(), _start + 4);
}

// Parking moves the fire date out of reach but leaves the timer valid. After the firing at 1000
// the next ones fall at 1001 and 1002, which makes three.
TEST_F(TimerTest, ParkedTimerNeverFiresUntilFireNow) {
  int count = 0;
  Timer timer = Timer::repeating(1, [&] { ++count; });
  timer.park();

  clock().advance(1000);
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(timer.isValid());

  timer.fireNow();
  drain();
  EXPECT_EQ(count, 1);

  // The grid restarts from the fire date that was set.
  clock().advance(2);
  EXPECT_EQ(count, 3);
}

// A rearmable timer starts with no date to wait for, and once fired it waits until it is armed
// again, however far the clock moves. Invalidating is final: a later fireNow() does nothing.
TEST_F(TimerTest, RearmableTimerFiresOncePerArmingAndStaysValid) {
  Timer timer = Timer::rearmable(record("armed"));
  clock().advance(1000);
  EXPECT_TRUE(_fired.empty());
  EXPECT_TRUE(timer.isValid());

  timer.fireNow();
  drain();
  clock().advance(1000);
  ASSERT_EQ(_fired.size(), 1u);
  EXPECT_DOUBLE_EQ(_fired[0].second, 1000);
  EXPECT_TRUE(timer.isValid());

  // Armed again, also from its own callback.
  int count = 0;
  // Rearming from its own callback works without the clock moving: the three firings happen within
  // the single advance of 2.
  Timer again = Timer::rearmable([&] {
    if (++count < 3) again.fireNow();
  });
  again.setFireDate(now() + 2);
  clock().advance(2);
  EXPECT_EQ(count, 3);
  EXPECT_TRUE(clock().advanceUntilIdle());
  EXPECT_EQ(count, 3);

  timer.invalidate();
  timer.fireNow();
  drain();
  EXPECT_EQ(_fired.size(), 1u);
}

TEST_F(TimerTest, SetFireDateMovesAOneShotTimer) {
  Timer timer = Timer::once(10, record("moved"));
  timer.setFireDate(now() + 2);

  clock().advance(3);

  ASSERT_EQ(_fired.size(), 1u);
  EXPECT_DOUBLE_EQ(_fired[0].second, 2);
}

// Covers three ways of losing a timer: its handle leaves scope, it is invalidated, or another
// timer is assigned over the handle.
TEST_F(TimerTest, DestroyedOrInvalidatedHandleNeverFires) {
  {
    Timer dropped = Timer::once(1, record("dropped"));
  }
  Timer invalidated = Timer::repeating(1, record("invalidated"));
  invalidated.invalidate();
  Timer overwritten = Timer::once(1, record("overwritten"));
  overwritten = Timer::once(2, record("replacement"));

  clock().advance(5);

  EXPECT_EQ(labels(), std::vector<std::string>{"replacement"});
  EXPECT_FALSE(invalidated.isValid());
}

// With equal due times the order of scheduling decides, so the victim must be scheduled after the
// killer. Being due in the same turn doesn't save it; a timer has to be still alive when its turn
// comes.
TEST_F(TimerTest, TimerDestroyingAnotherTimerDueAtTheSameTimeStopsIt) {
  std::optional<Timer> victim;
  Timer killer = Timer::once(1, [&] {
    _fired.emplace_back("killer", elapsed());
    victim.reset();
  });
  victim = Timer::once(1, record("victim"));

  clock().advance(2);

  EXPECT_EQ(labels(), std::vector<std::string>{"killer"});
}

TEST_F(TimerTest, TimerMayDestroyItsOwnHandleInItsCallback) {
  // The callback's captures must stay alive until it returns.
  auto payload = std::make_shared<std::string>("still here");
  std::optional<Timer> self;
  std::string seen;
  int count = 0;
  self = Timer::repeating(1, [&, payload] {
    ++count;
    // Destroys the handle while the loop is still running this callback. The timer repeats so that
    // a second firing within the five seconds would show up in the count.
    self.reset();
    seen = *payload;
  });

  clock().advance(5);

  EXPECT_EQ(count, 1);
  EXPECT_EQ(seen, "still here");
}

TEST_F(TimerTest, TimerMayRescheduleItselfFromItsCallback) {
  Timer timer;
  int count = 0;
  // The function refers to itself and to the handle by reference, so both must outlive the chain.
  // Assigning to the handle replaces the timer whose callback is running; the firings come at 1, 2
  // and 3.
  std::function<void()> again = [&] {
    ++count;
    if (count < 3) timer = Timer::once(1, again);
  };
  timer = Timer::once(1, again);

  clock().advance(10);

  EXPECT_EQ(count, 3);
}

TEST_F(TimerTest, RepeatingTimerInvalidatedInItsCallbackStops) {
  int count = 0;
  Timer timer;
  timer = Timer::repeating(1, [&] {
    if (++count == 2) timer.invalidate();
  });

  clock().advance(10);

  EXPECT_EQ(count, 2);
}

// A timer that falls due in a mode it does not belong to is held back, not lost. Common belongs to
// both modes tried here.
TEST_F(TimerTest, ModesDecideWhichTimersFireWhileTracking) {
  struct Case {
    RunLoopMode mode;
    bool firesWhileTracking;
  };
  for (const Case& c : {Case{RunLoopMode::Default, false}, Case{RunLoopMode::Tracking, true},
                        Case{RunLoopMode::Common, true}}) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    int count = 0;
    Timer timer = Timer::once(1, [&] { ++count; }, c.mode);

    loop().setCurrentMode(RunLoopMode::Tracking);
    clock().advance(2);
    EXPECT_EQ(count, c.firesWhileTracking ? 1 : 0);

    // Back in Default, a Default timer that fell due while tracking fires;
    // the others fired already and do not fire again.
    loop().setCurrentMode(RunLoopMode::Default);
    drain();
    EXPECT_EQ(count, 1);
  }
}

// The reverse case: due at 1, held while the loop is in Default, delivered after the switch at 2.
TEST_F(TimerTest, TrackingTimerWaitsWhileTheLoopIsInDefault) {
  int count = 0;
  Timer timer = Timer::once(1, [&] { ++count; }, RunLoopMode::Tracking);

  clock().advance(2);
  EXPECT_EQ(count, 0);

  loop().setCurrentMode(RunLoopMode::Tracking);
  drain();
  EXPECT_EQ(count, 1);
}

// Waiting one-shot timers keep the clock going; repeating and parked ones do not, or this would
// not end. first fires at 5 and schedules second for 5 + 95 = 100, where the clock stops. The
// ticker fires along the way, 100 times.
TEST_F(TimerTest, AdvanceUntilIdleRunsOneShotTimersButNotRepeatingOnesForever) {
  int ticks = 0;
  Timer ticker = Timer::repeating(1, [&] { ++ticks; });
  Timer parked = Timer::once(1, record("parked"));
  parked.park();
  Timer second;
  Timer first = Timer::once(5, [&] {
    _fired.emplace_back("first", elapsed());
    second = Timer::once(95, record("second"));
  });

  EXPECT_TRUE(clock().advanceUntilIdle());

  EXPECT_EQ(labels(), (std::vector<std::string>{"first", "second"}));
  EXPECT_DOUBLE_EQ(elapsed(), 100);
  EXPECT_EQ(ticks, 100);
}

// Each firing schedules another one second later, so there is never an idle moment. The step limit
// ends the run with false, and at one second a step the elapsed time equals that limit.
TEST_F(TimerTest, AdvanceUntilIdleGivesUpOnEndlessOneShotChains) {
  Timer timer;
  std::function<void()> again = [&] { timer = Timer::once(1, again); };
  timer = Timer::once(1, again);

  EXPECT_FALSE(clock().advanceUntilIdle());
  EXPECT_DOUBLE_EQ(elapsed(), foundation::ManualClock::kIdleStepLimit);
}

// After detach() the loop alone keeps the timer, and the handle can no longer cancel it.
TEST_F(TimerTest, DetachedTimerFiresWithoutItsHandle) {
  Timer timer = Timer::once(1, record("detached"));
  timer.detach();
  EXPECT_FALSE(timer.isValid());

  clock().advance(1);

  EXPECT_EQ(labels(), std::vector<std::string>{"detached"});
}

TEST_F(TimerTest, MovedHandleKeepsTheTimer) {
  Timer original = Timer::once(1, record("moved"));
  Timer moved(std::move(original));
  EXPECT_FALSE(original.isValid());  // NOLINT(bugprone-use-after-move)

  clock().advance(1);

  EXPECT_EQ(labels(), std::vector<std::string>{"moved"});
}

// A repeat interval of 0 is raised to the minimum, since a timer due again at the same instant
// would never let the clock move on. A one-shot timer reports 0 as its interval.
TEST_F(TimerTest, PropertiesReadBack) {
  Timer once = Timer::once(2, [] {});
  Timer repeating = Timer::repeating(0, [] {});
  once.setTolerance(0.5);

  EXPECT_DOUBLE_EQ(once.interval(), 0);
  EXPECT_DOUBLE_EQ(once.fireDate(), _start + 2);
  EXPECT_DOUBLE_EQ(once.tolerance(), 0.5);
  EXPECT_DOUBLE_EQ(repeating.interval(), Timer::kMinimumInterval);
  repeating.park();
  EXPECT_DOUBLE_EQ(repeating.fireDate(), Timer::kDistantFuture);
}

// Replacing the main loop discards its timers. The new loop shares the same clock, so the advance
// passes the old due time, and calls on the stale handle have no effect.
TEST_F(TimerTest, HandleOutlivingItsLoopIsHarmless) {
  int count = 0;
  Timer timer = Timer::once(1, [&] { ++count; });

  RunLoop::resetMain(sharedClock());
  clock().advance(2);
  timer.fireNow();
  timer.invalidate();

  EXPECT_EQ(count, 0);
}

// I/O watches.

class IoWatchTest : public MainLoopFixture {
 protected:
  IoWatchTest() {
    int fds[2];
    // The ends are non-blocking so that readAll() can stop at an empty pipe instead of hanging.
    // EXPECT is used because ASSERT returns from the function, which a constructor does not allow.
    EXPECT_EQ(::pipe2(fds, O_NONBLOCK | O_CLOEXEC), 0);
    _readEnd = fds[0];
    _writeEnd = fds[1];
  }
  ~IoWatchTest() override {
    closeEnd(_readEnd);
    closeEnd(_writeEnd);
  }

  // Takes the descriptor by reference and sets it to -1, so a test may close an end early and the
  // destructor won't close that number again, which could by then belong to another file.
  static void closeEnd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
  }

  void write(const std::string& text) { ASSERT_EQ(::write(_writeEnd, text.data(), text.size()), ssize_t(text.size())); }

  // Reads until read() returns 0 at the end of the stream or -1 when the pipe is empty.
  std::string readAll() {
    std::string text;
    char buffer[256];
    ssize_t got = 0;
    while ((got = ::read(_readEnd, buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(got));
    return text;
  }

  int _readEnd = -1;
  int _writeEnd = -1;
};

// An empty pipe brings no call. The callback empties the pipe, so the one write is reported once;
// bytes left unread would be reported again.
TEST_F(IoWatchTest, ReadableWhenThePipeHasData) {
  std::string received;
  std::vector<int> events;
  IoWatch watch = IoWatch::watch(_readEnd, IoWatch::Readable, [&](int ready) {
    events.push_back(ready);
    received += readAll();
  });

  drain();
  EXPECT_TRUE(events.empty());

  write("hello");
  EXPECT_TRUE(loop().runUntil([&] { return !received.empty(); }, kRealTimeLimit));
  EXPECT_EQ(received, "hello");
  EXPECT_EQ(events, std::vector<int>{IoWatch::Readable});
}

TEST_F(IoWatchTest, WritableEndReportsWritable) {
  int ready = 0;
  IoWatch watch = IoWatch::watch(_writeEnd, IoWatch::Writable, [&](int events) { ready = events; });

  EXPECT_TRUE(loop().runUntil([&] { return ready != 0; }, kRealTimeLimit));
  EXPECT_EQ(ready, IoWatch::Writable);
}

// On a hang-up poll() may report no readable data, so the watch has to add Readable itself. The
// reader then calls read(), gets 0 and learns that the stream has ended.
TEST_F(IoWatchTest, HangUpReportsReadableSoTheReaderSeesTheEnd) {
  bool sawEnd = false;
  IoWatch watch = IoWatch::watch(_readEnd, IoWatch::Readable, [&](int ready) {
    EXPECT_TRUE(ready & IoWatch::Readable);
    char byte;
    sawEnd = ::read(_readEnd, &byte, 1) == 0;
  });

  closeEnd(_writeEnd);

  EXPECT_TRUE(loop().runUntil([&] { return sawEnd; }, kRealTimeLimit));
}

// The byte is left unread, so the pipe stays readable through both drains, and a watch that had
// not really stopped would be called again. After resuming, the same byte triggers the paused
// watch, perhaps in several turns, hence "at least 1".
TEST_F(IoWatchTest, PausedCancelledAndSelfCancellingWatchesStayQuiet) {
  int paused = 0;
  int cancelled = 0;
  int selfCancelling = 0;
  IoWatch pausedWatch = IoWatch::watch(_readEnd, IoWatch::Readable, [&](int) { ++paused; });
  IoWatch cancelledWatch = IoWatch::watch(_readEnd, IoWatch::Readable, [&](int) { ++cancelled; });
  std::optional<IoWatch> selfWatch;
  selfWatch = IoWatch::watch(_readEnd, IoWatch::Readable, [&](int) {
    ++selfCancelling;
    selfWatch.reset();
  });
  pausedWatch.setEvents(0);
  cancelledWatch.cancel();

  write("x");
  drain();
  drain();

  EXPECT_EQ(paused, 0);
  EXPECT_EQ(cancelled, 0);
  EXPECT_EQ(selfCancelling, 1);

  pausedWatch.setEvents(IoWatch::Readable);
  drain();
  EXPECT_GE(paused, 1);
}

// Both watches become ready through the same byte. The first callback destroys the second watch,
// so the loop must check that a watch still exists just before calling it.
TEST_F(IoWatchTest, WatchCancelledByAnEarlierCallbackInTheSameTurnIsNotCalled) {
  int second = 0;
  std::optional<IoWatch> secondWatch;
  IoWatch first = IoWatch::watch(_readEnd, IoWatch::Readable, [&](int) { secondWatch.reset(); });
  secondWatch = IoWatch::watch(_readEnd, IoWatch::Readable, [&](int) { ++second; });

  write("x");
  drain();

  EXPECT_EQ(second, 0);
}

TEST_F(IoWatchTest, ClosedDescriptorReportsErrorOnceInsteadOfSpinning) {
  int errors = 0;
  // Keeps the number, because closeEnd() sets _readEnd to -1.
  int closedFd = _readEnd;
  IoWatch watch = IoWatch::watch(closedFd, IoWatch::Readable, [&](int ready) {
    EXPECT_EQ(ready, IoWatch::Error);
    ++errors;
  });
  closeEnd(_readEnd);

  // A closed descriptor is reported as invalid at once on every poll, so a watch that stayed
  // active would keep the loop busy. After one Error it falls silent, which the second turn
  // checks.
  loop().runOnce();
  loop().runOnce();

  EXPECT_EQ(errors, 1);
}

// A watch is made without a mode, and it is served while the loop is in Tracking too.
TEST_F(IoWatchTest, WatchFiresInTrackingMode) {
  bool fired = false;
  IoWatch watch = IoWatch::watch(_readEnd, IoWatch::Readable, [&](int) {
    fired = true;
    readAll();
  });
  loop().setCurrentMode(RunLoopMode::Tracking);

  write("x");
  drain();

  EXPECT_TRUE(fired);
}

}  // namespace
