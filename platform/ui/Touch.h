// One finger on the screen, from touch-down to lift-off. The same Touch object
// is reported in every event of that finger; the dispatcher updates it.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/Forward.h"

namespace ui {

class Touch {
 public:
  enum class Phase { began, moved, stationary, ended, cancelled };

  Phase phase() const { return _phase; }
  // The view hit by the touch-down; it keeps the touch until it lifts.
  std::shared_ptr<View> view() const { return _view.lock(); }
  // The root of the tree the touch happens in (a window when there is one).
  std::shared_ptr<View> window() const { return _window.lock(); }
  // The location in a view's coordinates; nullptr gives root coordinates.
  Point locationInView(const View* view) const;
  Point previousLocationInView(const View* view) const;
  // 1 for a single tap, 2 for the second tap of a double tap, ...
  int tapCount() const { return _tapCount; }
  double timestamp() const { return _timestamp; }
  std::vector<std::shared_ptr<GestureRecognizer>> gestureRecognizers() const;

 private:
  friend class EventDispatcher;
  Touch() = default;
  Point convert(Point rootPoint, const View* view) const;

  Phase _phase = Phase::began;
  std::weak_ptr<View> _view;
  std::weak_ptr<View> _window;
  Point _location;          // root coordinates
  Point _previousLocation;  // root coordinates
  int _tapCount = 1;
  double _timestamp = 0;
  std::vector<std::weak_ptr<GestureRecognizer>> _recognizers;
};

}  // namespace ui
