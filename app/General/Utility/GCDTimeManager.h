// Named timers: a screen starts, restarts and stops a timer by its name
// without keeping the timer itself.
//
//   GCDTimeManager::sharedInstance()->scheduledDispatchTimerWithName(
//       "AnnounceTimer", 4, std::nullopt, true, GCDTimeManager::kActionReplace,
//       [] { foundation::dispatch::main().async(...); });
//
// A timer first fires one interval after it is (re)scheduled, then every
// interval, with 0.5 s leeway. Its actions run on the timer's queue (the
// default-priority global queue unless another was given when it was made);
// work for the screen must hop to the main queue itself. A timer that does
// not repeat is cancelled by name after its first fire. Schedule and cancel
// on the main thread; the name tables are guarded because fires touch them
// from the timer's queue.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/foundation/Dispatch.h"

class GCDTimeManager : public std::enable_shared_from_this<GCDTimeManager> {
 public:
  using Action = std::function<void()>;

  // The given action replaces the timer's action; pending actions are dropped.
  static constexpr unsigned kActionReplace = 0;
  // The given action joins the pending ones; a fire runs them all in order
  // and empties the list.
  static constexpr unsigned kActionMerge = 1;

  static const std::shared_ptr<GCDTimeManager>& sharedInstance();
  static std::shared_ptr<GCDTimeManager> create();
  ~GCDTimeManager();

  // An empty name does nothing. An existing timer of that name is re-armed
  // (keeping its queue); another option value re-arms without changing the
  // action.
  void scheduledDispatchTimerWithName(const std::string& timerName, double interval,
                                      std::optional<foundation::dispatch::Queue> queue, bool repeats,
                                      unsigned actionOption, Action action);
  // Cancels the timer and drops its pending actions; unknown names do nothing.
  void cancelTimerWithName(const std::string& timerName);
  // Cancels every timer; pending actions stay.
  void cancelAllTimer();
  void cacheAction(Action action, const std::string& timerName);
  void removeActionCacheForTimer(const std::string& timerName);

  bool hasTimer(const std::string& timerName) const;
  // Which scheduling the named timer runs under: every scheduling takes a new
  // number, so a screen can tell whether the timer is still the one it set;
  // 0 when no timer of that name runs.
  std::uint64_t timerGeneration(const std::string& timerName) const;
  std::size_t timerCount() const;
  std::size_t pendingActionCount(const std::string& timerName) const;

  static constexpr double kLeeway = 0.5;

 private:
  GCDTimeManager() = default;
  void fire(const std::string& timerName, unsigned actionOption, bool repeats);
  // Takes the timer out of the table; the caller cancels it.
  std::shared_ptr<foundation::dispatch::TimerSource> takeTimer(const std::string& timerName);
  static void cancelOnMainThread(std::shared_ptr<foundation::dispatch::TimerSource> timer);

  mutable std::mutex _mutex;
  std::map<std::string, std::shared_ptr<foundation::dispatch::TimerSource>> _timerContainer;
  std::map<std::string, std::vector<Action>> _actionBlockCache;
  std::map<std::string, std::uint64_t> _generations;
  std::uint64_t _lastGeneration = 0;
};
