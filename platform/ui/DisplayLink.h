// A callback once per screen frame (60 per second) on the main run loop,
// timed by the loop's clock. It runs from addToRunLoop() until invalidate()
// or until the DisplayLink is destroyed; paused, it skips frames.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"

namespace ui {

class DisplayLink : public std::enable_shared_from_this<DisplayLink> {
 public:
  static constexpr int kMaximumFramesPerSecond = 60;
  using Callback = std::function<void(DisplayLink& link)>;

  static std::shared_ptr<DisplayLink> create(Callback callback);
  ~DisplayLink() = default;
  DisplayLink(const DisplayLink&) = delete;
  DisplayLink& operator=(const DisplayLink&) = delete;

  // Starts the frames in a mode (common by default: also while scrolling).
  void addToRunLoop(foundation::RunLoopMode mode = foundation::RunLoopMode::Common);
  void invalidate();
  bool isRunning() const { return _timer.isValid(); }
  bool isPaused() const { return _paused; }
  void setPaused(bool paused) { _paused = paused; }
  // Frames per second asked for; 0 means the maximum.
  int preferredFramesPerSecond() const { return _preferredFramesPerSecond; }
  void setPreferredFramesPerSecond(int frames);

  // The clock time of the frame being delivered, and of the next one.
  double timestamp() const { return _timestamp; }
  double targetTimestamp() const { return _timestamp + duration(); }
  // Seconds between frames.
  double duration() const;

 private:
  explicit DisplayLink(Callback callback) : _callback(std::move(callback)) {}
  void frame();

  Callback _callback;
  foundation::Timer _timer;
  foundation::RunLoopMode _mode = foundation::RunLoopMode::Common;
  bool _paused = false;
  int _preferredFramesPerSecond = 0;
  double _timestamp = 0;
};

}  // namespace ui
