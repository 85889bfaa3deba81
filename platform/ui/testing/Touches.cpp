/*
 * Turns test gestures into touches sent to the shared EventDispatcher, running the main loop after
 * them so their effects have happened on return. Finger owns one touch and ends it once, by up,
 * cancel, destruction or being assigned over; without a touch its calls do nothing. The view
 * gestures lay out the tree, give up if the view is not visible, and hit-test before touching,
 * because the gesture itself may change the tree. Their result tells whether the right view was
 * hit, not whether a recogniser fired.
 */
#include "platform/ui/testing/Touches.h"

#include "platform/ui/EventDispatcher.h"
#include "platform/ui/Responder.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Time.h"

namespace ui::testing {

namespace {

using foundation::Point;

EventDispatcher& dispatcher() { return EventDispatcher::shared(); }

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Whether the touched view belongs to the view meant: the view itself, one
// inside it, or one above it that takes touches for it.
bool reaches(const std::shared_ptr<View>& hit, const std::shared_ptr<View>& view) {
  if (!hit) return false;
  // A label inside a button passes when the button takes the touch, as does a button whose label
  // was hit; a sibling lying on top fails.
  return hit->isDescendantOf(view.get()) || view->isDescendantOf(hit.get());
}

}  // namespace

// --- Finger ---

Finger Finger::down(const std::shared_ptr<View>& root, Point point) {
  Finger finger;
  TouchSet touches = dispatcher().touchesBegan(root, {point});
  // When the dispatcher starts no touch the finger is simply not down, which callers can see from
  // isDown().
  if (!touches.empty()) finger._touch = touches.front();
  runUntilIdle();
  return finger;
}

Finger::Finger(Finger&& other) noexcept : _touch(std::move(other._touch)) { other._touch.reset(); }

Finger& Finger::operator=(Finger&& other) noexcept {
  if (this != &other) {
    // Lifts the touch held so far, which would otherwise stay down with no owner.
    if (_touch) up();
    _touch = std::move(other._touch);
    other._touch.reset();
  }
  return *this;
}

Finger::~Finger() {
  if (_touch) up();
}

void Finger::moveTo(Point point) {
  if (!_touch) return;
  dispatcher().touchesMoved({_touch}, {point});
  runUntilIdle();
}

void Finger::moveTo(Point point, double duration, int steps) {
  if (!_touch) return;
  steps = std::max(1, steps);
  // Read once, so every step is measured from the same start: from x 0 to 100 in 10 steps over 0.3
  // seconds, the finger is at 10 after 0.03 and at 20 after 0.06.
  Point start = location();
  for (int i = 1; i <= steps; ++i) {
    advance(duration / steps);
    // advance runs timers and tasks, which may have lifted this finger in the meantime.
    if (!_touch) return;
    dispatcher().touchesMoved({_touch}, {lerp(start, point, static_cast<double>(i) / steps)});
  }
  runUntilIdle();
}

void Finger::up() {
  if (!_touch) return;
  // Taken out of the finger before dispatch, so a handler that asks sees it as no longer down and
  // a nested up() does nothing.
  std::shared_ptr<Touch> touch = std::move(_touch);
  _touch.reset();
  dispatcher().touchesEnded({touch});
  runUntilIdle();
}

void Finger::cancel() {
  if (!_touch) return;
  std::shared_ptr<Touch> touch = std::move(_touch);
  _touch.reset();
  dispatcher().touchesCancelled({touch});
  runUntilIdle();
}

std::shared_ptr<View> Finger::view() const { return _touch ? _touch->view() : nullptr; }

Point Finger::location() const { return _touch ? _touch->locationInView(nullptr) : Point(); }

// --- Gestures ---

std::shared_ptr<View> hitView(const std::shared_ptr<View>& root, Point point) {
  if (!root) return nullptr;
  root->layoutIfNeeded();
  return root->hitTest(point, nullptr);
}

Point tapPoint(const View& view) { return visibleRectInRoot(view).center(); }

bool tapAt(const std::shared_ptr<View>& root, Point point) {
  if (!root) return false;
  Finger finger = Finger::down(root, point);
  // Asked before lifting, since view() is null once the touch is gone.
  bool touched = finger.view() != nullptr;
  finger.up();
  return touched;
}

bool tap(const std::shared_ptr<View>& view) {
  if (!view) return false;
  auto root = view->rootView();
  root->layoutIfNeeded();
  if (!isVisible(*view)) return false;
  Point point = tapPoint(*view);
  bool reached = reaches(root->hitTest(point, nullptr), view);
  tapAt(root, point);
  return reached;
}

bool doubleTap(const std::shared_ptr<View>& view) {
  if (!view || !isVisible(*view)) return false;
  auto root = view->rootView();
  Point point = tapPoint(*view);
  bool reached = reaches(hitView(root, point), view);
  // Both taps use the point found beforehand, even if the first one moves the view, and the clock
  // is not advanced between them.
  tapAt(root, point);
  tapAt(root, point);
  return reached;
}

bool longPress(const std::shared_ptr<View>& view, double seconds) {
  if (!view) return false;
  auto root = view->rootView();
  root->layoutIfNeeded();
  if (!isVisible(*view)) return false;
  Point point = tapPoint(*view);
  bool reached = reaches(root->hitTest(point, nullptr), view);
  Finger finger = Finger::down(root, point);
  advance(seconds);
  finger.up();
  return reached;
}

void drag(const std::shared_ptr<View>& root, Point from, Point to, double duration, int steps) {
  Finger finger = Finger::down(root, from);
  finger.moveTo(to, duration, steps);
  // Lifts without a pause, so the drag ends at the moment of its last move.
  finger.up();
}

bool dragBy(const std::shared_ptr<View>& view, Point translation, double duration, int steps) {
  if (!view) return false;
  auto root = view->rootView();
  root->layoutIfNeeded();
  if (!isVisible(*view)) return false;
  Point from = tapPoint(*view);
  bool reached = reaches(root->hitTest(from, nullptr), view);
  drag(root, from, {from.x + translation.x, from.y + translation.y}, duration, steps);
  return reached;
}

bool swipe(const std::shared_ptr<View>& view, SwipeDirection direction, double distance) {
  Point translation;
  switch (direction) {
    case SwipeDirection::right:
      translation = {distance, 0};
      break;
    case SwipeDirection::left:
      translation = {-distance, 0};
      break;
    case SwipeDirection::up:
      translation = {0, -distance};
      break;
    case SwipeDirection::down:
      translation = {0, distance};
      break;
  }
  // The default distance of 120 in 0.1 seconds is 1200 points a second, in five moves of 24.
  return dragBy(view, translation, 0.1, 5);
}

bool pinch(const std::shared_ptr<View>& view, double scale, double duration, int steps) {
  if (!view) return false;
  auto root = view->rootView();
  root->layoutIfNeeded();
  if (!isVisible(*view)) return false;
  Point center = tapPoint(*view);
  const double half = 40;
  Point a{center.x - half, center.y};
  Point b{center.x + half, center.y};
  // Each finger lands 40 points from the centre, so a view whose visible part is narrower than 80
  // can be missed; the result is then false but the pinch is still made.
  bool reached = reaches(root->hitTest(a, nullptr), view) && reaches(root->hitTest(b, nullptr), view);
  TouchSet fingers = dispatcher().touchesBegan(root, {a, b});
  steps = std::max(1, steps);
  for (int i = 1; i <= steps; ++i) {
    advance(duration / steps);
    // With scale 2 and 10 steps the spread goes from 44 at the first step to 80 at the last, so
    // the fingers end twice as far apart as they began.
    double spread = half * (1 + (scale - 1) * static_cast<double>(i) / steps);
    dispatcher().touchesMoved(fingers, {{center.x - spread, center.y}, {center.x + spread, center.y}});
  }
  dispatcher().touchesEnded(fingers);
  runUntilIdle();
  return reached;
}

bool shake() {
  bool sent = Responder::sendMotionToFirstResponder(MotionType::shake);
  runUntilIdle();
  return sent;
}

}  // namespace ui::testing
