// Follows the finger on a table or collection cell from touch-down to lift.
// It selects the cell when it lifts inside it, unless it moved more than
// kTouchSlop points on the way: then it is a pan (a swipe across a row that
// the list does not scroll for), which drops the highlight and selects
// nothing.
#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/ui/Forward.h"
#include "platform/ui/PanGestureRecognizer.h"

namespace ui {

class CellTouchTracker {
 public:
  // As far as a pan moves before it begins.
  static constexpr double kTouchSlop = PanGestureRecognizer::kHysteresis;

  void begin(const TouchSet& touches);
  // False once the finger has moved past the slop, which ends the tracking.
  bool move(const TouchSet& touches);
  // Whether the finger lifted inside cell without having panned; ends the
  // tracking.
  bool end(const TouchSet& touches, const View& cell);
  void cancel() { _tracking = false; }
  bool isTracking() const { return _tracking; }

 private:
  Point _start;  // root coordinates
  bool _tracking = false;
};

}  // namespace ui
