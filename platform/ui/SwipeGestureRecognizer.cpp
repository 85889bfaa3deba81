/*
 * Measures the movement of the fingers' centre from where it was when they went down. The swipe is
 * decided during a move, before the fingers lift, as soon as the distance is reached.
 */
#include "platform/ui/SwipeGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Event.h"

namespace ui {

std::shared_ptr<SwipeGestureRecognizer> SwipeGestureRecognizer::create(Action action) {
  std::shared_ptr<SwipeGestureRecognizer> recognizer(new SwipeGestureRecognizer());
  if (action) recognizer->addTarget(std::move(action));
  return recognizer;
}

void SwipeGestureRecognizer::touchesBegan(const TouchSet& /*touches*/, const Event& event) {
  TouchSet active = activeTouches();
  // Too many fingers fail at once. With fewer, the start is taken again as each one lands, so
  // distance and time count from the last.
  if (active.size() > static_cast<std::size_t>(_touchesRequired)) {
    setState(State::failed);
    return;
  }
  _start = centroid(active);
  _startTime = event.timestamp();
}

void SwipeGestureRecognizer::touchesMoved(const TouchSet& /*touches*/, const Event& event) {
  TouchSet active = activeTouches();
  if (active.size() != static_cast<std::size_t>(_touchesRequired)) return;
  if (event.timestamp() - _startTime > kMaximumDuration) {
    setState(State::failed);
    return;
  }
  Point now = centroid(active);
  double dx = now.x - _start.x;
  double dy = now.y - _start.y;
  // The longer axis decides, and a tie counts as horizontal: (60, -20) is a swipe right of 60
  // points.
  bool horizontal = std::abs(dx) >= std::abs(dy);
  SwipeDirection moved = horizontal ? (dx > 0 ? SwipeDirection::right : SwipeDirection::left)
                                    : (dy > 0 ? SwipeDirection::down : SwipeDirection::up);
  double along = horizontal ? std::abs(dx) : std::abs(dy);
  if (along < kMinimumDistance) return;
  setState(intersects(_direction, moved) ? State::ended : State::failed);
}

void SwipeGestureRecognizer::touchesEnded(const TouchSet& /*touches*/, const Event& /*event*/) {
  // Fingers lifted before the distance was reached make it fail.
  if (activeTouches().empty() && state() == State::possible) setState(State::failed);
}

}  // namespace ui
