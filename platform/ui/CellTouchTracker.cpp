/*
 * Tells a tap on a cell from a pan by measuring how far the first touch has strayed from where
 * begin saw it. Until begin has seen a touch, move and end return false.
 */
#include "platform/ui/CellTouchTracker.h"

#include <cmath>

#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace ui {

void CellTouchTracker::begin(const TouchSet& touches) {
  _tracking = !touches.empty();
  if (_tracking) _start = touches.front()->locationInView(nullptr);
}

bool CellTouchTracker::move(const TouchSet& touches) {
  if (!_tracking || touches.empty()) return _tracking;
  const Point now = touches.front()->locationInView(nullptr);
  // A drift of 3 by 4 points counts as 5.
  if (std::hypot(now.x - _start.x, now.y - _start.y) > kTouchSlop) _tracking = false;
  return _tracking;
}

bool CellTouchTracker::end(const TouchSet& touches, const View& cell) {
  const bool tracking = _tracking;
  _tracking = false;
  return tracking && !touches.empty() && cell.pointInside(touches.front()->locationInView(&cell), nullptr);
}

}  // namespace ui
