/*
 * Times a press with a one-shot timer that touchesBegan starts when the required number of fingers
 * is down. If it fires, the state becomes began; too much movement or a lift before that stops the
 * timer and fails the gesture. After that, moves report changed and a lift reports ended.
 */
#include "platform/ui/LongPressGestureRecognizer.h"

#include <cmath>

namespace ui {

std::shared_ptr<LongPressGestureRecognizer> LongPressGestureRecognizer::create(Action action) {
  std::shared_ptr<LongPressGestureRecognizer> recognizer(new LongPressGestureRecognizer());
  if (action) recognizer->addTarget(std::move(action));
  return recognizer;
}

void LongPressGestureRecognizer::reset() { _timer.invalidate(); }

void LongPressGestureRecognizer::touchesBegan(const TouchSet& /*touches*/, const Event& /*event*/) {
  TouchSet active = activeTouches();
  // One finger too many fails a press still waiting and cancels one that has begun.
  if (active.size() > static_cast<std::size_t>(_touchesRequired)) {
    _timer.invalidate();
    setState(state() == State::possible ? State::failed : State::cancelled);
    return;
  }
  if (active.size() != static_cast<std::size_t>(_touchesRequired)) return;
  _start = centroid(active);
  // The recognizer owns the timer, so the callback holds it only weakly.
  std::weak_ptr<GestureRecognizer> weak = weak_from_this();
  _timer = foundation::Timer::once(
      _minimumPressDuration,
      [weak] {
        if (auto self = weak.lock()) static_cast<LongPressGestureRecognizer&>(*self).setState(State::began);
      },
      foundation::RunLoopMode::Common);
}

void LongPressGestureRecognizer::touchesMoved(const TouchSet& /*touches*/, const Event& /*event*/) {
  if (state() == State::possible) {
    Point now = centroid(activeTouches());
    // Measured from the starting centroid: with the default limit of 10, a shift of (6, 8) is
    // exactly 10 and still passes.
    if (std::hypot(now.x - _start.x, now.y - _start.y) > _allowableMovement) {
      _timer.invalidate();
      setState(State::failed);
    }
    return;
  }
  setState(State::changed);
}

void LongPressGestureRecognizer::touchesEnded(const TouchSet& /*touches*/, const Event& /*event*/) {
  _timer.invalidate();
  if (state() == State::possible) {
    setState(State::failed);
  } else {
    setState(State::ended);
  }
}

}  // namespace ui
