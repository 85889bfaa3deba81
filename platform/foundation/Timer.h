// A run-loop timer. The handle owns the timer: destroying it cancels it.
// Timers are made and used on their loop's thread.
//
// Repeating timers keep to their grid: the next due time is the previous due
// time plus the interval, whatever the callback took, and intervals missed
// while the loop was busy are skipped (the timer fires once, not once per
// missed interval). Intervals below kMinimumInterval are raised to it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/foundation/RunLoop.h"

namespace foundation {

class Timer {
 public:
  using Callback = std::function<void()>;

  Timer() = default;
  ~Timer();
  Timer(Timer&& other) noexcept;
  Timer& operator=(Timer&& other) noexcept;  // cancels the timer it held
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Fires once after delay seconds on the given loop (main by default).
  static Timer once(TimeInterval delay, Callback callback,
                    RunLoopMode mode = RunLoopMode::Default, RunLoop* loop = nullptr);
  // A one-shot timer that waits unarmed and stays valid after firing:
  // setFireDate() or fireNow() arms it for one more firing. For work that
  // is put off to a later turn again and again.
  static Timer rearmable(Callback callback, RunLoopMode mode = RunLoopMode::Default, RunLoop* loop = nullptr);
  // Fires every interval seconds, first after one interval.
  static Timer repeating(TimeInterval interval, Callback callback,
                         RunLoopMode mode = RunLoopMode::Default, RunLoop* loop = nullptr);

  // False once invalidated, once a one-shot timer (not a rearmable one)
  // has fired, and for an empty handle.
  bool isValid() const;
  void invalidate();
  // The next due time; setting it to now() fires on the next turn, and
  // parking it in the far future keeps a repeating timer without firing.
  // Setting a date restarts a repeating timer's grid from that date.
  TimeInterval fireDate() const;
  void setFireDate(TimeInterval date);
  void fireNow();        // sets the fire date to now
  void park();           // sets the fire date to the far future
  // Kept for callers that read it back; timers fire at their due time.
  void setTolerance(TimeInterval tolerance);
  TimeInterval tolerance() const;
  TimeInterval interval() const;  // 0 for one-shot timers
  // Lets go of the timer without cancelling it: the loop keeps it until it
  // has fired (one-shot) or the loop ends. The handle is empty afterwards.
  void detach();

  static constexpr TimeInterval kDistantFuture = 64'092'211'200.0;  // year 4001
  static constexpr TimeInterval kMinimumInterval = 0.0001;

 private:
  std::shared_ptr<detail::TimerEntry> _entry;
  explicit Timer(std::shared_ptr<detail::TimerEntry> entry);
  static std::shared_ptr<detail::TimerEntry> newEntry(RunLoop& loop, Callback callback, RunLoopMode mode);
};

// Watches a file descriptor for reading and/or writing. RAII like Timer.
class IoWatch {
 public:
  // Error is only ever reported, never asked for: the descriptor failed or
  // was closed while watched (it is then left out until setEvents()).
  enum Events { Readable = 1, Writable = 2, Error = 4 };
  using Callback = std::function<void(int readyEvents)>;

  IoWatch() = default;
  ~IoWatch();
  IoWatch(IoWatch&& other) noexcept;
  IoWatch& operator=(IoWatch&& other) noexcept;  // cancels the watch it held
  IoWatch(const IoWatch&) = delete;
  IoWatch& operator=(const IoWatch&) = delete;

  // Watches fd in every mode (network replies arrive while scrolling).
  // A hung-up descriptor reports as ready for what is watched, so the reader
  // sees the end of the stream.
  static IoWatch watch(int fd, int events, Callback callback, RunLoop* loop = nullptr);

  bool isValid() const;
  int fd() const;       // -1 for an empty handle
  int events() const;
  void setEvents(int events);  // 0 pauses the watch
  void cancel();

 private:
  std::shared_ptr<detail::WatchEntry> _entry;
  explicit IoWatch(std::shared_ptr<detail::WatchEntry> entry);
};

namespace detail {

// Shared by a handle and its loop; the loop reads it on its own thread.
struct TimerEntry {
  std::weak_ptr<RunLoop::State> loop;
  std::shared_ptr<Clock> clock;
  Timer::Callback callback;
  RunLoopMode mode = RunLoopMode::Default;
  TimeInterval interval = 0;
  // fireDate is anchor + steps * interval, so a long-running repeating timer
  // does not gather rounding errors.
  TimeInterval anchor = 0;
  std::int64_t steps = 0;
  TimeInterval fireDate = 0;
  TimeInterval tolerance = 0;
  std::uint64_t sequence = 0;  // scheduling order, breaks due-time ties
  bool valid = true;
  bool scheduled = false;
  bool rearmable = false;  // a one-shot timer kept valid after it fires
  int firing = 0;
};

struct WatchEntry {
  std::weak_ptr<RunLoop::State> loop;
  IoWatch::Callback callback;
  int fd = -1;
  int events = 0;
  bool valid = true;
  bool broken = false;  // the descriptor was reported invalid
  int firing = 0;
};

}  // namespace detail

}  // namespace foundation
