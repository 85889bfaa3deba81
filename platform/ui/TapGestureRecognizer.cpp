/*
 * Counts taps from the touch callbacks: a tap is complete when the last active finger lifts, and
 * its peak finger count must match the required one. Between taps a one-shot timer runs; a new
 * touch cancels it, and its firing fails the gesture. The tap count carries over from tap to tap
 * until reset clears it.
 */
#include "platform/ui/TapGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Touch.h"

namespace ui {

std::shared_ptr<TapGestureRecognizer> TapGestureRecognizer::create(Action action) {
  std::shared_ptr<TapGestureRecognizer> recognizer(new TapGestureRecognizer());
  if (action) recognizer->addTarget(std::move(action));
  return recognizer;
}

void TapGestureRecognizer::reset() {
  _tapsDone = 0;
  _touchesInTap = 0;
  _waitTimer.invalidate();
}

void TapGestureRecognizer::touchesBegan(const TouchSet& /*touches*/, const Event& /*event*/) {
  _waitTimer.invalidate();
  TouchSet active = activeTouches();
  if (active.size() == 1 || _touchesInTap == 0) _tapStart = centroid(active);
  // Keeps the peak, so fingers may land one after another: with two required, the count goes 1,
  // then 2, and the check at the last lift-off sees 2.
  _touchesInTap = std::max(_touchesInTap, active.size());
  if (_touchesInTap > static_cast<std::size_t>(_touchesRequired)) setState(State::failed);
}

void TapGestureRecognizer::touchesMoved(const TouchSet& /*touches*/, const Event& /*event*/) {
  Point now = centroid(activeTouches());
  if (std::hypot(now.x - _tapStart.x, now.y - _tapStart.y) > kAllowableMovement) setState(State::failed);
}

void TapGestureRecognizer::touchesEnded(const TouchSet& touches, const Event& /*event*/) {
  for (const auto& touch : touches) {
    Point end = touch->locationInView(nullptr);
    if (std::hypot(end.x - _tapStart.x, end.y - _tapStart.y) > kAllowableMovement) {
      setState(State::failed);
      return;
    }
  }
  if (!activeTouches().empty()) return;
  if (_touchesInTap != static_cast<std::size_t>(_touchesRequired)) {
    setState(State::failed);
    return;
  }
  _touchesInTap = 0;
  if (++_tapsDone >= _tapsRequired) {
    setState(State::ended);
    return;
  }
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  _waitTimer = foundation::Timer::once(
      kTapInterval,
      [weak] {
        if (auto self = std::static_pointer_cast<TapGestureRecognizer>(weak.lock())) {
          // Invalidated first, so isAwaitingMoreTouches already answers false while the state
          // changes.
          self->_waitTimer.invalidate();
          self->setState(State::failed);
        }
      },
      foundation::RunLoopMode::Common);
}

}  // namespace ui
