// Touching a view tree as a finger would: through hit-testing, gesture
// recognisers and the views' own touch handling (EventDispatcher). Points are
// in the root's coordinates. Each call lays the tree out first and runs the
// main loop until idle afterwards.
//
// A tap keeps the clock still; a recogniser that waits (a single tap that
// must see a double tap fail) decides when the test advances the clock.
// Presses and drags advance a manual clock while the finger is down.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/SwipeGestureRecognizer.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace ui::testing {

// One finger that stays down until up() or cancel() (or its destruction,
// which lifts it).
class Finger {
 public:
  static Finger down(const std::shared_ptr<View>& root, foundation::Point point);
  Finger(Finger&& other) noexcept;
  Finger& operator=(Finger&& other) noexcept;
  Finger(const Finger&) = delete;
  Finger& operator=(const Finger&) = delete;
  ~Finger();

  void moveTo(foundation::Point point);
  // Moves in steps, advancing a manual clock by duration / steps before each.
  void moveTo(foundation::Point point, double duration, int steps);
  void up();
  void cancel();
  bool isDown() const { return _touch != nullptr; }
  // The view the finger went down on.
  std::shared_ptr<View> view() const;
  foundation::Point location() const;

 private:
  Finger() = default;
  std::shared_ptr<Touch> _touch;
};

// The view a finger at point would touch.
std::shared_ptr<View> hitView(const std::shared_ptr<View>& root, foundation::Point point);
// The centre of the visible part of a view, in root coordinates.
foundation::Point tapPoint(const View& view);

// Taps the centre of the view's visible part. False when none of it is
// visible or another view (not inside or above it) takes the touch; the tap
// is still made in that case, as a user's finger would.
bool tap(const std::shared_ptr<View>& view);
bool tapAt(const std::shared_ptr<View>& root, foundation::Point point);
// Two taps at once (the second counts as a double tap).
bool doubleTap(const std::shared_ptr<View>& view);
// Holds a finger on the view's centre for seconds (advancing the clock).
bool longPress(const std::shared_ptr<View>& view, double seconds = 1.0);
// A finger from one point to another over duration seconds in steps moves.
void drag(const std::shared_ptr<View>& root, foundation::Point from, foundation::Point to, double duration = 0.3,
          int steps = 10);
// Drags from the view's centre by a translation.
bool dragBy(const std::shared_ptr<View>& view, foundation::Point translation, double duration = 0.3, int steps = 10);
// A quick stroke of distance points from the view's centre.
bool swipe(const std::shared_ptr<View>& view, SwipeDirection direction, double distance = 120);
// Two fingers either side of the view's centre moving apart (scale > 1) or
// together.
bool pinch(const std::shared_ptr<View>& view, double scale, double duration = 0.3, int steps = 10);
// Shakes the device: the first responder gets the motion.
bool shake();

}  // namespace ui::testing
