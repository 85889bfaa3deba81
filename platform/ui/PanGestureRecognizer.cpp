/*
 * Follows the centroid of the active touches and turns it into a translation and a velocity.
 * _origin and _current are kept in root coordinates and their difference is the translation; views
 * come in only when a caller asks for a value. Touch events must pass through touchesBegan first,
 * which sets the origin, and reset clears it for the next gesture.
 */
#include "platform/ui/PanGestureRecognizer.h"

#include <cmath>

#include "platform/ui/Event.h"
#include "platform/ui/View.h"

namespace ui {

std::shared_ptr<PanGestureRecognizer> PanGestureRecognizer::create(Action action) {
  std::shared_ptr<PanGestureRecognizer> recognizer(new PanGestureRecognizer());
  if (action) recognizer->addTarget(std::move(action));
  return recognizer;
}

void PanGestureRecognizer::reset() {
  _origin = _current = _velocity = {};
  _tracking = false;
}

// Maps both the zero point and the vector and subtracts, so the view's position cancels out and
// only its rotation and scale remain.
Point PanGestureRecognizer::vectorInView(Point vector, const View* view) const {
  if (view == nullptr) return vector;
  Point a = rootToView({0, 0}, view);
  Point b = rootToView(vector, view);
  return {b.x - a.x, b.y - a.y};
}

Point PanGestureRecognizer::translationInView(const View* view) const {
  return vectorInView({_current.x - _origin.x, _current.y - _origin.y}, view);
}

void PanGestureRecognizer::setTranslation(Point translation, const View* view) {
  Point inRoot = translation;
  if (view != nullptr) {
    // Back from the view's directions into the root's.
    Point unitX = vectorInView({1, 0}, view);
    Point unitY = vectorInView({0, 1}, view);
    // Solves the 2x2 system with unitX and unitY as columns. In a view scaled by 2 both units have
    // length 0.5 and the determinant is 0.25, so a translation of 10 becomes 10 * 0.5 / 0.25 = 20
    // in the root. With a determinant of 0 there is no inverse, and the vector is used unchanged.
    double determinant = unitX.x * unitY.y - unitY.x * unitX.y;
    if (determinant != 0) {
      inRoot = {(translation.x * unitY.y - translation.y * unitY.x) / determinant,
                (translation.y * unitX.x - translation.x * unitX.y) / determinant};
    }
  }
  _origin = {_current.x - inRoot.x, _current.y - inRoot.y};
}

Point PanGestureRecognizer::velocityInView(const View* view) const { return vectorInView(_velocity, view); }

bool PanGestureRecognizer::shouldBeginWithTranslation(Point translation) const {
  // Strictly greater: a movement of (6, 8) is exactly 10 long and does not begin yet.
  return std::hypot(translation.x, translation.y) > kHysteresis;
}

void PanGestureRecognizer::touchesBegan(const TouchSet& /*touches*/, const Event& event) {
  TouchSet active = activeTouches();
  if (active.size() > _maximumTouches) {
    setState(state() == State::possible ? State::failed : State::ended);
    return;
  }
  // A finger added or lifted keeps the translation where it was.
  Point center = centroid(active);
  if (!_tracking) {
    _origin = _current = center;
    _tracking = true;
  } else {
    // The centroid jumps when a finger joins, so the origin is shifted by the same amount. Moved
    // from 100 to 150 and now centred on 200, the origin becomes 150 and the translation stays 50.
    Point translation{_current.x - _origin.x, _current.y - _origin.y};
    _current = center;
    _origin = {center.x - translation.x, center.y - translation.y};
  }
  _lastTime = event.timestamp();
}

void PanGestureRecognizer::touchesMoved(const TouchSet& /*touches*/, const Event& event) {
  TouchSet active = activeTouches();
  Point center = centroid(active);
  double elapsed = event.timestamp() - _lastTime;
  // Must come before _current is overwritten. Two events with the same timestamp keep the last
  // velocity instead of dividing by zero.
  if (elapsed > 0) _velocity = {(center.x - _current.x) / elapsed, (center.y - _current.y) / elapsed};
  _lastTime = event.timestamp();
  _current = center;
  if (state() == State::possible) {
    if (active.size() >= _minimumTouches && shouldBeginWithTranslation({_current.x - _origin.x, _current.y - _origin.y})) {
      // The origin is not moved here, so the first translation reported already includes the
      // distance needed to begin.
      setState(State::began);
    }
    return;
  }
  setState(State::changed);
}

void PanGestureRecognizer::touchesEnded(const TouchSet& /*touches*/, const Event& event) {
  TouchSet active = activeTouches();
  if (!active.empty()) {
    Point center = centroid(active);
    Point translation{_current.x - _origin.x, _current.y - _origin.y};
    _current = center;
    _origin = {center.x - translation.x, center.y - translation.y};
    // The gesture goes on while enough fingers remain.
    if (active.size() >= _minimumTouches) return;
  }
  // Fingers that rested for more than 0.1 seconds before lifting leave no velocity from the
  // earlier movement.
  if (event.timestamp() - _lastTime > 0.1) _velocity = {};
  setState(state() == State::possible ? State::failed : State::ended);
}

}  // namespace ui
