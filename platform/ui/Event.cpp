/*
 * Builds touch and motion events, and picks out an event's touches by view or by recogniser, in
 * their original order.
 */
#include "platform/ui/Event.h"

#include <algorithm>

#include "platform/ui/Touch.h"

namespace ui {

Event Event::touches(TouchSet allTouches, double timestamp) {
  Event event;
  event._type = Type::touches;
  event._touches = std::move(allTouches);
  event._timestamp = timestamp;
  return event;
}

Event Event::motion(MotionType motion, double timestamp) {
  Event event;
  event._type = Type::motion;
  event._motion = motion;
  event._timestamp = timestamp;
  return event;
}

// Matches by identity; a null view picks the touches whose view() is null.
TouchSet Event::touchesForView(const View* view) const {
  TouchSet result;
  for (const auto& touch : _touches) {
    if (touch->view().get() == view) result.push_back(touch);
  }
  return result;
}

TouchSet Event::touchesForGestureRecognizer(const GestureRecognizer* recognizer) const {
  TouchSet result;
  for (const auto& touch : _touches) {
    // Kept in a local so that begin() and end() below belong to the same list.
    auto recognizers = touch->gestureRecognizers();
    if (std::any_of(recognizers.begin(), recognizers.end(), [&](const auto& r) { return r.get() == recognizer; })) {
      result.push_back(touch);
    }
  }
  return result;
}

}  // namespace ui
