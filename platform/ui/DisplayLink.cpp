/*
 * Runs a frame callback from a repeating run-loop timer that is replaced on each start or rate
 * change.
 */
#include "platform/ui/DisplayLink.h"

#include <algorithm>

namespace ui {

std::shared_ptr<DisplayLink> DisplayLink::create(Callback callback) {
  return std::shared_ptr<DisplayLink>(new DisplayLink(std::move(callback)));
}

double DisplayLink::duration() const {
  // 30 gives 1/30 s; 0 and 120 both give 1/60 s.
  int frames = _preferredFramesPerSecond > 0 ? std::min(_preferredFramesPerSecond, kMaximumFramesPerSecond)
                                             : kMaximumFramesPerSecond;
  return 1.0 / frames;
}

void DisplayLink::setPreferredFramesPerSecond(int frames) {
  _preferredFramesPerSecond = std::max(0, frames);
  if (isRunning()) addToRunLoop(_mode);
}

void DisplayLink::addToRunLoop(foundation::RunLoopMode mode) {
  _mode = mode;
  _timestamp = foundation::RunLoop::main().now();
  // The link owns its timer, so a strong capture would form a cycle and keep both alive.
  std::weak_ptr<DisplayLink> weak = weak_from_this();
  _timer = foundation::Timer::repeating(
      duration(),
      [weak] {
        if (auto self = weak.lock()) self->frame();
      },
      mode);
}

void DisplayLink::invalidate() { _timer.invalidate(); }

void DisplayLink::frame() {
  _timestamp = foundation::RunLoop::main().now();
  if (_paused || !_callback) return;
  // The callback may drop the last outside reference; this keeps the link alive until it returns.
  auto protector = shared_from_this();
  _callback(*this);
}

}  // namespace ui
