/*
 * Turns the distance between the first two active touches into a scale and drives the gesture's
 * state from it. touchesBegan() fixes the start distance, touchesMoved() derives scale and
 * velocity and begins the gesture past the hysteresis, and touchesEnded() fails or ends it once
 * fewer than two touches are active. reset() restores the zero start distance that touchesBegan()
 * requires before it takes a new one.
 */
#include "platform/ui/PinchGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Event.h"
#include "platform/ui/Touch.h"

namespace ui {

std::shared_ptr<PinchGestureRecognizer> PinchGestureRecognizer::create(Action action) {
  std::shared_ptr<PinchGestureRecognizer> recognizer(new PinchGestureRecognizer());
  if (action) recognizer->addTarget(std::move(action));
  return recognizer;
}

void PinchGestureRecognizer::reset() {
  _startDistance = 0;
  _scale = 1;
  _velocity = 0;
}

double PinchGestureRecognizer::distance() const {
  TouchSet active = activeTouches();
  if (active.size() < 2) return 0;
  Point a = active[0]->locationInView(nullptr);
  Point b = active[1]->locationInView(nullptr);
  return std::hypot(a.x - b.x, a.y - b.y);
}

void PinchGestureRecognizer::setScale(double scale) {
  double current = distance();
  _scale = scale;
  // Moves the start distance so that later moves go on from the new scale: setting 1 at 150 points
  // makes 300 points read as 2.
  if (scale > 0 && current > 0) _startDistance = current / scale;
}

void PinchGestureRecognizer::touchesBegan(const TouchSet& /*touches*/, const Event& event) {
  if (activeTouches().size() == 2 && _startDistance == 0) {
    _startDistance = distance();
    _lastTime = event.timestamp();
  }
}

void PinchGestureRecognizer::touchesMoved(const TouchSet& /*touches*/, const Event& event) {
  if (activeTouches().size() < 2 || _startDistance <= 0) return;
  double current = distance();
  double scale = current / _startDistance;
  double elapsed = event.timestamp() - _lastTime;
  if (elapsed > 0) _velocity = (scale - _scale) / elapsed;
  _lastTime = event.timestamp();
  _scale = scale;
  if (state() == State::possible) {
    if (std::abs(current - _startDistance) > kHysteresis) setState(State::began);
    return;
  }
  setState(State::changed);
}

void PinchGestureRecognizer::touchesEnded(const TouchSet& /*touches*/, const Event& /*event*/) {
  if (activeTouches().size() >= 2) return;
  setState(state() == State::possible ? State::failed : State::ended);
}

}  // namespace ui
