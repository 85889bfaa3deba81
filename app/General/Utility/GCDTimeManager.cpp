/*
 * Keeps named timers and runs actions when they fire. In merge mode actions gather in a cache per
 * name and run together at the next fire; in replace mode only the latest action counts and
 * travels inside the timer's handler. A mutex guards the maps, while actions and cancels run
 * outside it. One-shot timers remove themselves after firing.
 */
#include "app/General/Utility/GCDTimeManager.h"

#include "platform/foundation/RunLoop.h"

using foundation::dispatch::TimerSource;

const std::shared_ptr<GCDTimeManager>& GCDTimeManager::sharedInstance() {
  static const std::shared_ptr<GCDTimeManager> shared = create();
  return shared;
}

std::shared_ptr<GCDTimeManager> GCDTimeManager::create() {
  return std::shared_ptr<GCDTimeManager>(new GCDTimeManager());
}

GCDTimeManager::~GCDTimeManager() {
  for (auto& [name, timer] : _timerContainer) timer->cancel();
}

void GCDTimeManager::scheduledDispatchTimerWithName(const std::string& timerName, double interval,
                                                    std::optional<foundation::dispatch::Queue> queue, bool repeats,
                                                    unsigned actionOption, Action action) {
  if (timerName.empty()) return;
  std::shared_ptr<TimerSource> timer;
  bool created = false;
  {
    std::lock_guard lock(_mutex);
    // Indexing adds an empty slot for an unknown name, so a null slot means the timer is new. The
    // queue is used only then; scheduling an existing name again keeps the timer on its first
    // queue.
    std::shared_ptr<TimerSource>& slot = _timerContainer[timerName];
    if (!slot) {
      slot = std::make_shared<TimerSource>(timerName, queue.value_or(foundation::dispatch::global()));
      created = true;
    }
    timer = slot;
    // Changes on every scheduling, even of an existing timer, so a caller can compare numbers to
    // see whether a name was scheduled again.
    _generations[timerName] = ++_lastGeneration;
    // Merge example: scheduling A, then B, under one name before it fires leaves both in the
    // cache, and the next fire runs A and then B. Replace drops whatever was waiting.
    if (actionOption == kActionMerge) _actionBlockCache[timerName].push_back(action);
    if (actionOption == kActionReplace) _actionBlockCache.erase(timerName);
  }

  timer->setTimer(interval, interval, kLeeway);
  if (actionOption == kActionMerge || actionOption == kActionReplace) {
    // The manager owns the timer and the timer owns this handler, so a strong pointer here would
    // form a cycle and keep the manager alive.
    std::weak_ptr<GCDTimeManager> weakSelf = weak_from_this();
    Action replacing = actionOption == kActionReplace ? std::move(action) : nullptr;
    timer->setEventHandler([weakSelf, timerName, actionOption, replacing = std::move(replacing), repeats] {
      if (replacing) replacing();
      if (auto self = weakSelf.lock()) self->fire(timerName, actionOption, repeats);
    });
  }
  // Started last, once interval and handler are set, and only for a new timer; an existing one was
  // started when it was created.
  if (created) timer->start();
}

void GCDTimeManager::fire(const std::string& timerName, unsigned actionOption, bool repeats) {
  if (actionOption == kActionMerge) {
    // The waiting actions are moved out under the lock and run after it is released, so an action
    // may call the manager again without blocking on itself. As the cache entry is removed too, a
    // repeating timer runs each merged action once, and later fires find nothing until more are
    // added.
    std::vector<Action> pending;
    {
      std::lock_guard lock(_mutex);
      const auto found = _actionBlockCache.find(timerName);
      if (found != _actionBlockCache.end()) {
        pending = std::move(found->second);
        _actionBlockCache.erase(found);
      }
    }
    for (const Action& each : pending) {
      if (each) each();
    }
  }
  if (!repeats) {
    // The timer leaves the map before it is cancelled, so hasTimer already answers false while the
    // cancel waits for the main thread.
    std::shared_ptr<TimerSource> timer = takeTimer(timerName);
    {
      std::lock_guard lock(_mutex);
      _actionBlockCache.erase(timerName);
    }
    if (timer) cancelOnMainThread(std::move(timer));
  }
}

void GCDTimeManager::cancelTimerWithName(const std::string& timerName) {
  std::shared_ptr<TimerSource> timer = takeTimer(timerName);
  // For a name without a timer nothing happens, and actions cached under that name stay.
  if (!timer) return;
  {
    std::lock_guard lock(_mutex);
    _actionBlockCache.erase(timerName);
  }
  cancelOnMainThread(std::move(timer));
}

void GCDTimeManager::cancelAllTimer() {
  std::map<std::string, std::shared_ptr<TimerSource>> timers;
  {
    std::lock_guard lock(_mutex);
    // Swapping empties the map in one step, so the lock is not held while the timers are
    // cancelled.
    timers.swap(_timerContainer);
  }
  for (auto& [name, timer] : timers) cancelOnMainThread(std::move(timer));
}

// Needs no existing timer: the actions wait under the name until a merge timer of that name fires.
// A replace timer's fire does not run them.
void GCDTimeManager::cacheAction(Action action, const std::string& timerName) {
  std::lock_guard lock(_mutex);
  _actionBlockCache[timerName].push_back(std::move(action));
}

void GCDTimeManager::removeActionCacheForTimer(const std::string& timerName) {
  std::lock_guard lock(_mutex);
  _actionBlockCache.erase(timerName);
}

bool GCDTimeManager::hasTimer(const std::string& timerName) const {
  std::lock_guard lock(_mutex);
  return _timerContainer.count(timerName) > 0;
}

std::uint64_t GCDTimeManager::timerGeneration(const std::string& timerName) const {
  std::lock_guard lock(_mutex);
  // The timer map is asked first because generation entries outlive their timers; 0 stands for no
  // timer.
  if (_timerContainer.count(timerName) == 0) return 0;
  const auto found = _generations.find(timerName);
  return found == _generations.end() ? 0 : found->second;
}

std::size_t GCDTimeManager::timerCount() const {
  std::lock_guard lock(_mutex);
  return _timerContainer.size();
}

std::size_t GCDTimeManager::pendingActionCount(const std::string& timerName) const {
  std::lock_guard lock(_mutex);
  const auto found = _actionBlockCache.find(timerName);
  return found == _actionBlockCache.end() ? 0 : found->second.size();
}

// Finding and removing happen under one lock, so when a fire and a cancel compete for the same
// timer only one gets it and the other receives null.
std::shared_ptr<TimerSource> GCDTimeManager::takeTimer(const std::string& timerName) {
  std::lock_guard lock(_mutex);
  const auto found = _timerContainer.find(timerName);
  if (found == _timerContainer.end()) return nullptr;
  std::shared_ptr<TimerSource> timer = std::move(found->second);
  _timerContainer.erase(found);
  return timer;
}

void GCDTimeManager::cancelOnMainThread(std::shared_ptr<TimerSource> timer) {
  // Timer sources are run-loop timers underneath: only the main thread may
  // stop them. A fire on another queue hands the cancel over.
  if (foundation::RunLoop::isMainThread()) {
    timer->cancel();
  } else {
    // The posted block owns the timer, which keeps it alive until the cancel has run.
    foundation::RunLoop::postToMain([timer = std::move(timer)] { timer->cancel(); });
  }
}
