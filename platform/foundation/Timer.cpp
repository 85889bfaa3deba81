/*
 * Timer and descriptor-watch handles, each owning one end of an entry shared with a run loop. A
 * factory fills a new entry and wraps it in a handle; later calls change that entry in place, and
 * it refers back to its loop only weakly. Ending either kind clears the valid flag, tells the
 * loop, then drops the callback unless it is running. An empty handle answers queries with
 * defaults and ignores changes.
 */
#include "platform/foundation/Timer.h"

#include <cmath>
#include <utility>

#include "platform/foundation/MainThread.h"

namespace foundation {

namespace {

// A handle goes on its loop's thread, whether or not its timer still runs:
// the entry it shares with the loop has no lock.
template <class Entry>
void requireHandleThread(const std::shared_ptr<Entry>& entry, const char* call) {
  // Skipped for empty or moved-from handles, and once the loop is gone, when no loop is left to
  // share the entry with.
  if (entry && !entry->loop.expired()) MainThread::require(call);
}

}  // namespace

Timer::Timer(std::shared_ptr<detail::TimerEntry> entry) : _entry(std::move(entry)) {}

Timer::~Timer() {
  requireHandleThread(_entry, "Timer::~Timer");
  invalidate();
}

Timer::Timer(Timer&& other) noexcept : _entry(std::move(other._entry)) {}

Timer& Timer::operator=(Timer&& other) noexcept {
  // Without this test a self-move would cancel the very timer it should keep.
  if (this != &other) {
    invalidate();
    _entry = std::move(other._entry);
  }
  return *this;
}

Timer Timer::once(TimeInterval delay, Callback callback, RunLoopMode mode, RunLoop* loop) {
  RunLoop& target = loop ? *loop : RunLoop::main();
  std::shared_ptr<detail::TimerEntry> entry = newEntry(target, std::move(callback), mode);
  // Negative delays count as zero: -2 makes the timer due at the loop's current time.
  if (!(delay > 0)) delay = 0;  // also NaN
  entry->anchor = target.now() + delay;
  entry->fireDate = entry->anchor;
  RunLoop::scheduleTimer(entry);
  return Timer(std::move(entry));
}

Timer Timer::rearmable(Callback callback, RunLoopMode mode, RunLoop* loop) {
  RunLoop& target = loop ? *loop : RunLoop::main();
  std::shared_ptr<detail::TimerEntry> entry = newEntry(target, std::move(callback), mode);
  entry->rearmable = true;
  // The entry is not scheduled here; the first setFireDate() hands it to the loop.
  entry->fireDate = kDistantFuture;
  return Timer(std::move(entry));
}

Timer Timer::repeating(TimeInterval interval, Callback callback, RunLoopMode mode, RunLoop* loop) {
  RunLoop& target = loop ? *loop : RunLoop::main();
  std::shared_ptr<detail::TimerEntry> entry = newEntry(target, std::move(callback), mode);
  if (!(interval >= kMinimumInterval)) interval = kMinimumInterval;  // also NaN
  entry->interval = interval;
  entry->anchor = target.now();
  // The first firing is one step past the anchor: made at 100 with interval 0.5, it is due at
  // 100.5, and step 2 falls at 101.
  entry->steps = 1;
  entry->fireDate = entry->anchor + interval;
  RunLoop::scheduleTimer(entry);
  return Timer(std::move(entry));
}

std::shared_ptr<detail::TimerEntry> Timer::newEntry(RunLoop& loop, Callback callback, RunLoopMode mode) {
  auto entry = std::make_shared<detail::TimerEntry>();
  entry->loop = loop._state;
  entry->clock = loop.sharedClock();
  entry->callback = std::move(callback);
  entry->mode = mode;
  return entry;
}

bool Timer::isValid() const { return _entry && _entry->valid; }

void Timer::invalidate() {
  if (!_entry || !_entry->valid) return;
  _entry->valid = false;
  RunLoop::unscheduleTimer(_entry);
  // A timer invalidated from its own callback keeps the callback until it
  // returns; the loop lets go of it then.
  if (_entry->firing == 0) _entry->callback = nullptr;
}

TimeInterval Timer::fireDate() const { return _entry ? _entry->fireDate : 0; }

void Timer::setFireDate(TimeInterval date) {
  // NaN is refused because it compares false with every time, so it has no place among due times.
  if (!isValid() || std::isnan(date)) return;
  // Unscheduled before the date changes, so the due time never moves while the entry is scheduled.
  // A new rearmable timer arrives here without having been scheduled.
  RunLoop::unscheduleTimer(_entry);
  _entry->anchor = date;
  // Zero steps make the date itself the next firing: with interval 5, a date of 100 fires at 100,
  // then 105.
  _entry->steps = 0;
  _entry->fireDate = date;
  RunLoop::scheduleTimer(_entry);
}

void Timer::fireNow() {
  if (isValid()) setFireDate(_entry->clock->now());
}

void Timer::park() { setFireDate(kDistantFuture); }

void Timer::setTolerance(TimeInterval tolerance) {
  if (_entry) _entry->tolerance = tolerance > 0 ? tolerance : 0;
}

TimeInterval Timer::tolerance() const { return _entry ? _entry->tolerance : 0; }

TimeInterval Timer::interval() const { return _entry ? _entry->interval : 0; }

// With the entry gone, the destructor has nothing to cancel. A rearmable timer never armed is
// simply dropped, since only the handle held it.
void Timer::detach() { _entry.reset(); }

IoWatch::IoWatch(std::shared_ptr<detail::WatchEntry> entry) : _entry(std::move(entry)) {}

IoWatch::~IoWatch() {
  requireHandleThread(_entry, "IoWatch::~IoWatch");
  cancel();
}

IoWatch::IoWatch(IoWatch&& other) noexcept : _entry(std::move(other._entry)) {}

IoWatch& IoWatch::operator=(IoWatch&& other) noexcept {
  if (this != &other) {
    cancel();
    _entry = std::move(other._entry);
  }
  return *this;
}

IoWatch IoWatch::watch(int fd, int events, Callback callback, RunLoop* loop) {
  RunLoop& target = loop ? *loop : RunLoop::main();
  auto entry = std::make_shared<detail::WatchEntry>();
  entry->loop = target._state;
  entry->callback = std::move(callback);
  entry->fd = fd;
  // The mask strips Error, so asking for 7 watches 3.
  entry->events = events & (Readable | Writable);
  RunLoop::addWatch(entry);
  return IoWatch(std::move(entry));
}

bool IoWatch::isValid() const { return _entry && _entry->valid; }

int IoWatch::fd() const { return _entry ? _entry->fd : -1; }

int IoWatch::events() const { return _entry ? _entry->events : 0; }

void IoWatch::setEvents(int events) {
  if (!isValid()) return;
  _entry->events = events & (Readable | Writable);
  // Clearing this lets a descriptor that was left out as invalid be watched again.
  _entry->broken = false;
}

void IoWatch::cancel() {
  if (!_entry || !_entry->valid) return;
  _entry->valid = false;
  RunLoop::removeWatch(_entry);
  // A callback that cancels its own watch must not be destroyed while it is still running.
  if (_entry->firing == 0) _entry->callback = nullptr;
}

}  // namespace foundation
