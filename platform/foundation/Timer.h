// A run-loop timer. The handle owns the timer: destroying it cancels it.
#pragma once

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
  Timer& operator=(Timer&& other) noexcept;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  // Fires once after delay seconds on the given loop (main by default).
  static Timer once(TimeInterval delay, Callback callback,
                    RunLoopMode mode = RunLoopMode::Default, RunLoop* loop = nullptr);
  // Fires every interval seconds, first after one interval.
  static Timer repeating(TimeInterval interval, Callback callback,
                         RunLoopMode mode = RunLoopMode::Default, RunLoop* loop = nullptr);

  bool isValid() const;
  void invalidate();
  // The next due time; setting it to now() fires on the next turn, and
  // parking it in the far future keeps a repeating timer without firing.
  TimeInterval fireDate() const;
  void setFireDate(TimeInterval date);
  void fireNow();        // sets the fire date to now
  void park();           // sets the fire date to the far future
  void setTolerance(TimeInterval tolerance);
  TimeInterval tolerance() const;
  TimeInterval interval() const;  // 0 for one-shot timers

  static constexpr TimeInterval kDistantFuture = 64'092'211'200.0;  // year 4001

 private:
  struct Entry;
  std::shared_ptr<Entry> _entry;
  explicit Timer(std::shared_ptr<Entry> entry);
};

// Watches a file descriptor for reading and/or writing. RAII like Timer.
class IoWatch {
 public:
  enum Events { Readable = 1, Writable = 2 };
  using Callback = std::function<void(int readyEvents)>;

  IoWatch() = default;
  ~IoWatch();
  IoWatch(IoWatch&& other) noexcept;
  IoWatch& operator=(IoWatch&& other) noexcept;
  IoWatch(const IoWatch&) = delete;
  IoWatch& operator=(const IoWatch&) = delete;

  // Watches fd in every mode (network replies arrive while scrolling).
  static IoWatch watch(int fd, int events, Callback callback, RunLoop* loop = nullptr);

  bool isValid() const;
  void setEvents(int events);
  void cancel();

 private:
  struct Entry;
  std::shared_ptr<Entry> _entry;
  explicit IoWatch(std::shared_ptr<Entry> entry);
};

}  // namespace foundation
