#include "platform/foundation/RunLoop.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdint>
#include <deque>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

#include "platform/foundation/MainThread.h"
#include "platform/foundation/Timer.h"

namespace foundation {

namespace {

// A timer due within this much of the current time counts as due, so sums of
// fractional intervals that round a hair past the target still fire.
constexpr TimeInterval kDueSlack = 1e-5;
// drain() stops after this many turns in a row that only dispatched I/O, so a
// descriptor that is always ready (a writable socket) cannot make it spin.
constexpr int kDrainIoOnlyTurns = 64;
constexpr TimeInterval kNoLimit = std::numeric_limits<TimeInterval>::infinity();

class UniqueFd {
 public:
  explicit UniqueFd(int fd = -1) : _fd(fd) {}
  ~UniqueFd() {
    if (_fd >= 0) ::close(_fd);
  }
  UniqueFd(const UniqueFd&) = delete;
  UniqueFd& operator=(const UniqueFd&) = delete;
  int get() const { return _fd; }

 private:
  int _fd;
};

int pollTimeoutMs(TimeInterval seconds) {
  if (seconds < 0 || std::isinf(seconds) || std::isnan(seconds)) return -1;
  double ms = std::ceil(seconds * 1000.0);
  return ms >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(ms);
}

struct MainHolder {
  std::mutex mutex;
  std::unique_ptr<RunLoop> loop;
  // The thread of loop, readable without the lock by the thread checks.
  std::atomic<std::thread::id> thread{};

  void install(std::unique_ptr<RunLoop> fresh) {
    loop = std::move(fresh);
    thread.store(loop ? std::this_thread::get_id() : std::thread::id());
  }
};

// Never destroyed: worker threads may still post while the process exits.
MainHolder& mainHolder() {
  static auto* holder = new MainHolder;
  return *holder;
}

}  // namespace

struct RunLoop::State {
  explicit State(std::shared_ptr<Clock> c)
      : clock(std::move(c)),
        manualClock(std::dynamic_pointer_cast<ManualClock>(clock)),
        thread(std::this_thread::get_id()),
        wakeFd(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}

  using TimerKey = std::pair<TimeInterval, std::uint64_t>;
  using TimerPtr = std::shared_ptr<detail::TimerEntry>;
  using WatchPtr = std::shared_ptr<detail::WatchEntry>;

  std::shared_ptr<Clock> clock;
  std::shared_ptr<ManualClock> manualClock;
  std::thread::id thread;
  RunLoopMode mode = RunLoopMode::Default;

  std::mutex postMutex;
  std::deque<Task> posted;
  UniqueFd wakeFd;
  std::atomic<bool> stopRequested{false};

  std::map<TimerKey, TimerPtr> timers;
  // The node of the timer taken out last, kept for the next one put in: a
  // timer that fires and is armed again each turn allocates nothing.
  std::map<TimerKey, TimerPtr>::node_type spareTimerNode;
  std::uint64_t nextSequence = 1;
  std::vector<WatchPtr> watches;
  std::vector<pollfd> pollList;          // room kept for pollIo()
  std::vector<WatchPtr> polledWatches;  // empty between turns

  // Aborts when called off the loop's thread: its timers and watches have no lock.
  void requireLoopThread(const char* call) const {
    if (std::this_thread::get_id() != thread) MainThread::fail(call);
  }

  bool modeMatches(RunLoopMode timerMode) const {
    return timerMode == RunLoopMode::Common || timerMode == mode;
  }

  // Posted tasks.

  void wake() {
    std::uint64_t one = 1;
    // A full counter already means a wake-up is pending.
    [[maybe_unused]] ssize_t written = ::write(wakeFd.get(), &one, sizeof one);
  }

  void consumeWake() {
    std::uint64_t value = 0;
    [[maybe_unused]] ssize_t got = ::read(wakeFd.get(), &value, sizeof value);
  }

  void post(Task task) {
    bool wasEmpty = false;
    {
      std::lock_guard lock(postMutex);
      wasEmpty = posted.empty();
      posted.push_back(std::move(task));
    }
    // Only the loop empties the queue, so a wake-up on each empty-to-busy
    // change is enough for a loop that saw it empty before waiting.
    if (wasEmpty) wake();
  }

  std::size_t postedCount() {
    std::lock_guard lock(postMutex);
    return posted.size();
  }

  // Runs up to count tasks from the front, one at a time, so a task that
  // drains the loop itself keeps the order.
  bool runPosted(std::size_t count) {
    bool ran = false;
    for (std::size_t i = 0; i < count; ++i) {
      Task task;
      {
        std::lock_guard lock(postMutex);
        if (posted.empty()) break;
        task = std::move(posted.front());
        posted.pop_front();
      }
      if (task) task();
      ran = true;
    }
    return ran;
  }

  // Timers.

  void insertTimer(const TimerPtr& entry) {
    eraseTimer(entry);
    entry->sequence = nextSequence++;
    const TimerKey key{entry->fireDate, entry->sequence};
    if (spareTimerNode) {
      spareTimerNode.key() = key;
      spareTimerNode.mapped() = entry;
      timers.insert(std::move(spareTimerNode));
    } else {
      timers.emplace(key, entry);
    }
    entry->scheduled = true;
  }

  void eraseTimer(const TimerPtr& entry) {
    if (!entry->scheduled) return;
    auto found = timers.find(TimerKey{entry->fireDate, entry->sequence});
    if (found == timers.end() || found->second != entry) {
      // The date changed behind the map's back; find it the slow way.
      found = std::find_if(timers.begin(), timers.end(), [&](const auto& item) { return item.second == entry; });
    }
    if (found != timers.end()) {
      spareTimerNode = timers.extract(found);
      spareTimerNode.mapped() = nullptr;  // holds no timer alive
    }
    entry->scheduled = false;
  }

  // The earliest timer in the current mode that is due: one-shot timers by
  // oneShotLimit, repeating ones by repeatingLimit, scheduled before
  // sequenceLimit.
  TimerPtr firstDue(TimeInterval oneShotLimit, TimeInterval repeatingLimit,
                    std::uint64_t sequenceLimit) const {
    TimeInterval latest = std::max(oneShotLimit, repeatingLimit) + kDueSlack;
    for (const auto& [key, entry] : timers) {
      if (key.first > latest) break;
      if (!modeMatches(entry->mode) || entry->sequence >= sequenceLimit) continue;
      TimeInterval limit = entry->interval > 0 ? repeatingLimit : oneShotLimit;
      if (key.first <= limit + kDueSlack) return entry;
    }
    return nullptr;
  }

  std::optional<TimeInterval> nextDue() const {
    for (const auto& [key, entry] : timers) {
      if (modeMatches(entry->mode)) return key.first;
    }
    return std::nullopt;
  }

  std::optional<TimeInterval> nextOneShotDue() const {
    for (const auto& [key, entry] : timers) {
      if (key.first >= Timer::kDistantFuture) break;
      if (entry->interval == 0 && modeMatches(entry->mode)) return key.first;
    }
    return std::nullopt;
  }

  void fire(const TimerPtr& timer, TimeInterval now) {
    TimerPtr entry = timer;  // alive even if the callback drops every handle
    eraseTimer(entry);
    if (entry->interval > 0) {
      // Stay on the grid: previous due time plus the interval, skipping the
      // intervals that have already passed.
      entry->steps += 1;
      entry->fireDate = entry->anchor + static_cast<double>(entry->steps) * entry->interval;
      if (entry->fireDate <= now + kDueSlack) {
        entry->steps = static_cast<std::int64_t>(std::floor((now - entry->anchor) / entry->interval)) + 1;
        entry->fireDate = entry->anchor + static_cast<double>(entry->steps) * entry->interval;
        while (entry->fireDate <= now + kDueSlack) {
          entry->steps += 1;
          entry->fireDate = entry->anchor + static_cast<double>(entry->steps) * entry->interval;
        }
      }
      insertTimer(entry);
    } else if (entry->rearmable) {
      entry->fireDate = Timer::kDistantFuture;  // waits unarmed
    } else {
      entry->valid = false;
    }
    ++entry->firing;
    if (entry->callback) entry->callback();
    --entry->firing;
    // Let go of what the callback holds once it can never run again.
    if (!entry->valid && entry->firing == 0) entry->callback = nullptr;
  }

  bool fireDueTimers(TimeInterval now, TimeInterval repeatingLimit) {
    std::uint64_t sequenceLimit = nextSequence;
    bool ran = false;
    while (TimerPtr entry = firstDue(now, repeatingLimit, sequenceLimit)) {
      fire(entry, now);
      ran = true;
    }
    return ran;
  }

  // I/O.

  bool pollIo(TimeInterval wait) {
    // The lists are kept from turn to turn for their room; a turn run from
    // inside a callback finds them taken and makes its own.
    std::vector<pollfd> fds = std::move(pollList);
    std::vector<WatchPtr> polled = std::move(polledWatches);
    fds.clear();
    polled.clear();
    fds.push_back(pollfd{wakeFd.get(), POLLIN, 0});
    for (const WatchPtr& watch : watches) {
      short events = 0;
      if (watch->events & IoWatch::Readable) events |= POLLIN;
      if (watch->events & IoWatch::Writable) events |= POLLOUT;
      if (!watch->valid || watch->broken || events == 0) continue;
      fds.push_back(pollfd{watch->fd, events, 0});
      polled.push_back(watch);
    }
    int count = ::poll(fds.data(), fds.size(), pollTimeoutMs(wait));
    bool ran = false;
    if (count > 0) {  // else a time-out, or interrupted: the next turn retries
      if (fds[0].revents != 0) consumeWake();
      ran = dispatchReady(fds, polled);
    }
    polled.clear();  // holds no watch past the turn
    pollList = std::move(fds);
    polledWatches = std::move(polled);
    return ran;
  }

  bool dispatchReady(const std::vector<pollfd>& fds, const std::vector<WatchPtr>& polled) {
    bool ran = false;
    for (std::size_t i = 0; i < polled.size(); ++i) {
      short revents = fds[i + 1].revents;
      if (revents == 0) continue;
      WatchPtr watch = polled[i];  // an earlier callback may cancel this one
      if (!watch->valid) continue;
      int ready = 0;
      if (revents & POLLNVAL) {
        watch->broken = true;
        ready = IoWatch::Error;
      } else {
        if (revents & POLLIN) ready |= IoWatch::Readable;
        if (revents & POLLOUT) ready |= IoWatch::Writable;
        if (revents & (POLLHUP | POLLERR)) ready |= IoWatch::Readable | IoWatch::Writable;
        if (revents & POLLERR) ready |= IoWatch::Error;
        ready &= watch->events | IoWatch::Error;
      }
      if (ready == 0) continue;
      ++watch->firing;
      if (watch->callback) watch->callback(ready);
      --watch->firing;
      if (!watch->valid && watch->firing == 0) watch->callback = nullptr;
      ran = true;
    }
    return ran;
  }

  // Turns.

  struct TurnResult {
    bool ranTimersOrTasks = false;
    bool ranIo = false;
  };

  TurnResult turn(TimeInterval maxWait, TimeInterval repeatingLimit) {
    TurnResult result;
    TimeInterval now = clock->now();
    result.ranTimersOrTasks = fireDueTimers(now, std::min(now, repeatingLimit));
    if (runPosted(postedCount())) result.ranTimersOrTasks = true;

    TimeInterval wait = maxWait;
    if (result.ranTimersOrTasks || postedCount() > 0 || stopRequested.load()) {
      wait = 0;
    } else if (std::optional<TimeInterval> due = nextDue()) {
      TimeInterval untilDue = std::max(0.0, *due - clock->now());
      if (manualClock) {
        // Time does not pass by waiting; only a timer already due stops it.
        if (untilDue <= kDueSlack) wait = 0;
      } else if (wait < 0 || untilDue < wait) {
        wait = untilDue;
      }
    }
    result.ranIo = pollIo(wait);
    return result;
  }

  // Returns whether a timer or a task ran; I/O alone does not count, so a
  // caller looping on it stops even if a descriptor stays ready.
  bool drain() {
    TimeInterval start = clock->now();
    bool any = false;
    int ioOnlyTurns = 0;
    while (true) {
      TurnResult result = turn(0, start);
      if (result.ranTimersOrTasks) {
        any = true;
        ioOnlyTurns = 0;
      } else if (!result.ranIo || ++ioOnlyTurns >= kDrainIoOnlyTurns) {
        break;
      }
    }
    return any;
  }

  // Manual clock stepping.

  void advanceTo(TimeInterval target) {
    TimeInterval start = manualClock->now();
    if (target < start) target = start;
    while (true) {
      runPosted(postedCount());
      TimerPtr entry = firstDue(target, target, std::numeric_limits<std::uint64_t>::max());
      if (!entry) break;
      // Never backwards: a nested advance may already have gone past target.
      TimeInterval at = std::max(manualClock->now(), std::min(entry->fireDate, target));
      manualClock->setNow(at);
      fire(entry, at);
    }
    if (manualClock->now() < target) manualClock->setNow(target);
    drain();
  }
};

RunLoop::RunLoop(std::shared_ptr<Clock> clock) : _state(std::make_shared<State>(std::move(clock))) {
  if (std::shared_ptr<ManualClock> manual = _state->manualClock) {
    std::weak_ptr<State> weak = _state;
    ManualClock* raw = manual.get();  // the handlers live inside this clock
    manual->setAdvanceHandler([weak, raw](TimeInterval target) {
      if (std::shared_ptr<State> state = weak.lock()) {
        state->requireLoopThread("ManualClock::advance");
        state->advanceTo(target);
      } else {
        raw->setNow(target);
      }
    });
    manual->setPendingHandler([weak]() -> std::optional<TimeInterval> {
      if (std::shared_ptr<State> state = weak.lock()) return state->nextOneShotDue();
      return std::nullopt;
    });
  }
}

RunLoop::~RunLoop() = default;

RunLoop& RunLoop::resetMain(std::shared_ptr<Clock> clock) {
  if (!clock) clock = std::make_shared<SystemClock>();
  MainHolder& holder = mainHolder();
  std::unique_ptr<RunLoop> old;
  {
    std::lock_guard lock(holder.mutex);
    old = std::move(holder.loop);
  }
  // Destroyed before the new loop attaches to the clock, and outside the lock:
  // what the old loop held may post while it goes.
  old.reset();
  std::unique_ptr<RunLoop> fresh(new RunLoop(std::move(clock)));
  RunLoop& result = *fresh;
  {
    std::lock_guard lock(holder.mutex);
    old = std::move(holder.loop);  // one made by a post meanwhile
    holder.install(std::move(fresh));
  }
  old.reset();
  return result;
}

RunLoop& RunLoop::main() {
  MainHolder& holder = mainHolder();
  std::lock_guard lock(holder.mutex);
  if (!holder.loop) holder.install(std::unique_ptr<RunLoop>(new RunLoop(std::make_shared<SystemClock>())));
  return *holder.loop;
}

bool RunLoop::isMainThread() {
  const std::thread::id main = mainThreadId();
  return main != std::thread::id() && main == std::this_thread::get_id();
}

std::thread::id RunLoop::mainThreadId() { return mainHolder().thread.load(); }

void RunLoop::postToMain(Task task) {
  MainHolder& holder = mainHolder();
  std::lock_guard lock(holder.mutex);
  if (!holder.loop) holder.install(std::unique_ptr<RunLoop>(new RunLoop(std::make_shared<SystemClock>())));
  holder.loop->_state->post(std::move(task));
}

bool RunLoop::postToMainIfAny(Task task) {
  MainHolder& holder = mainHolder();
  {
    std::lock_guard lock(holder.mutex);
    if (holder.loop) {
      holder.loop->_state->post(std::move(task));
      return true;
    }
  }
  return false;  // task goes here, outside the lock
}

Clock& RunLoop::clock() const { return *_state->clock; }

std::shared_ptr<Clock> RunLoop::sharedClock() const { return _state->clock; }

TimeInterval RunLoop::now() const { return _state->clock->now(); }

bool RunLoop::isLoopThread() const { return _state->thread == std::this_thread::get_id(); }

void RunLoop::post(Task task) { _state->post(std::move(task)); }

bool RunLoop::runOnce(TimeInterval maxWait) {
  std::shared_ptr<State> state = _state;  // a callback may reset the main loop
  state->requireLoopThread("RunLoop::runOnce");
  State::TurnResult result = state->turn(maxWait, kNoLimit);
  return result.ranTimersOrTasks || result.ranIo;
}

bool RunLoop::drain() {
  std::shared_ptr<State> state = _state;
  state->requireLoopThread("RunLoop::drain");
  return state->drain();
}

void RunLoop::run() {
  std::shared_ptr<State> state = _state;
  state->requireLoopThread("RunLoop::run");
  while (!state->stopRequested.load()) state->turn(kWaitForever, kNoLimit);
  state->stopRequested.store(false);
}

void RunLoop::stop() {
  _state->stopRequested.store(true);
  _state->wake();
}

bool RunLoop::runUntil(const std::function<bool()>& predicate, TimeInterval timeout) {
  std::shared_ptr<State> state = _state;
  state->requireLoopThread("RunLoop::runUntil");
  using Steady = std::chrono::steady_clock;
  Steady::time_point deadline =
      Steady::now() + std::chrono::duration_cast<Steady::duration>(std::chrono::duration<double>(timeout));
  while (!predicate()) {
    TimeInterval remaining = std::chrono::duration<double>(deadline - Steady::now()).count();
    if (remaining <= 0) return false;
    state->turn(remaining, kNoLimit);
  }
  return true;
}

RunLoopMode RunLoop::currentMode() const {
  _state->requireLoopThread("RunLoop::currentMode");
  return _state->mode;
}

void RunLoop::setCurrentMode(RunLoopMode mode) {
  _state->requireLoopThread("RunLoop::setCurrentMode");
  if (mode == RunLoopMode::Common) return;
  _state->mode = mode;
}

void RunLoop::scheduleTimer(const std::shared_ptr<detail::TimerEntry>& entry) {
  if (std::shared_ptr<State> state = entry->loop.lock()) {
    state->requireLoopThread("RunLoop::scheduleTimer");
    state->insertTimer(entry);
  }
}

void RunLoop::unscheduleTimer(const std::shared_ptr<detail::TimerEntry>& entry) {
  if (std::shared_ptr<State> state = entry->loop.lock()) {
    state->requireLoopThread("RunLoop::unscheduleTimer");
    state->eraseTimer(entry);
  }
}

void RunLoop::addWatch(const std::shared_ptr<detail::WatchEntry>& entry) {
  if (std::shared_ptr<State> state = entry->loop.lock()) {
    state->requireLoopThread("RunLoop::addWatch");
    state->watches.push_back(entry);
  }
}

void RunLoop::removeWatch(const std::shared_ptr<detail::WatchEntry>& entry) {
  if (std::shared_ptr<State> state = entry->loop.lock()) {
    state->requireLoopThread("RunLoop::removeWatch");
    std::erase(state->watches, entry);
  }
}

}  // namespace foundation
