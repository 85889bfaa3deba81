// An event: the touches that changed together, or a motion such as a shake.
#pragma once

#include "platform/ui/Forward.h"
#include "platform/ui/Responder.h"

namespace ui {

class Event {
 public:
  enum class Type { touches, motion };

  static Event touches(TouchSet allTouches, double timestamp);
  static Event motion(MotionType motion, double timestamp = 0);

  Type type() const { return _type; }
  MotionType motionType() const { return _motion; }
  double timestamp() const { return _timestamp; }
  // Every finger down in this event's gesture, changed or not.
  const TouchSet& allTouches() const { return _touches; }
  TouchSet touchesForView(const View* view) const;
  TouchSet touchesForGestureRecognizer(const GestureRecognizer* recognizer) const;

 private:
  Event() = default;
  Type _type = Type::touches;
  MotionType _motion = MotionType::none;
  double _timestamp = 0;
  TouchSet _touches;
};

}  // namespace ui
