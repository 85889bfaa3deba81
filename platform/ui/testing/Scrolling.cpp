/*
 * Scrolls by putting a finger down at the centre of the scroll view's visible part and moving it
 * opposite to the wanted content delta. A drag passes one Finger from beginDrag through
 * continueDrag to release, and scrollTo joins the first and last of these. fling makes its own
 * stroke and lifts straight after the last move, with no pause. Both ways of letting go end in
 * settle, which steps the clock until the scroll view stops moving by itself.
 */
#include "platform/ui/testing/Scrolling.h"

#include <cmath>

#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Time.h"

namespace ui::testing {

namespace {

using foundation::Point;

constexpr double kFrame = 1.0 / 60.0;
// Past the pan's hysteresis, so a short drag still begins.
constexpr double kThresholdDetour = PanGestureRecognizer::kHysteresis + 2;

Point add(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }

// The finger moves against the content.
Point fingerMove(Point contentDelta) { return {-contentDelta.x, -contentDelta.y}; }

}  // namespace

Point dragStartPoint(const ScrollView& scrollView) {
  Rect visible = visibleRectInRoot(scrollView);
  // With no visible part there is still a start point, the centre of the bounds, though a finger
  // there may land on something else.
  if (visible.isEmpty()) return scrollView.convertPoint(scrollView.bounds().center(), nullptr);
  return visible.center();
}

Finger beginDrag(const std::shared_ptr<ScrollView>& scrollView, Point contentDelta, int steps) {
  auto root = scrollView->rootView();
  root->layoutIfNeeded();
  Point start = dragStartPoint(*scrollView);
  Finger finger = Finger::down(root, start);
  Point move = fingerMove(contentDelta);
  double length = std::hypot(move.x, move.y);
  if (length <= kThresholdDetour) {
    // Go past the threshold first: along the move, or down when there is none.
    Point unit = length > 0 ? Point{move.x / length, move.y / length} : Point{0, 1};
    // A delta of {0, 1} gives unit {0, -1}: the finger goes up by twice the threshold in two
    // steps, each long enough to pass the hysteresis, and the next move brings it back to 1 above
    // the start.
    finger.moveTo(add(start, {unit.x * kThresholdDetour * 2, unit.y * kThresholdDetour * 2}), kFrame * 2, 2);
  }
  finger.moveTo(add(start, move), kFrame * std::max(1, steps), std::max(1, steps));
  return finger;
}

void continueDrag(Finger& finger, Point contentDelta, int steps) {
  if (!finger.isDown()) return;
  finger.moveTo(add(finger.location(), fingerMove(contentDelta)), kFrame * std::max(1, steps), std::max(1, steps));
}

void release(Finger& finger, const std::shared_ptr<ScrollView>& scrollView, bool fling) {
  if (!finger.isDown()) return;
  if (!fling) {
    // Held still for longer than the pan keeps its velocity.
    advance(0.15);
    // Reports the same spot after the pause, so the last movement before lifting covers no
    // distance.
    finger.moveTo(finger.location());
  }
  finger.up();
  settle(scrollView);
}

bool scrollTo(const std::shared_ptr<ScrollView>& scrollView, Point offset, int steps) {
  Point current = scrollView->contentOffset();
  Point delta{offset.x - current.x, offset.y - current.y};
  bool began = false;
  auto subscription = scrollView->observePanState([&](GestureRecognizer::State state) {
    if (state == GestureRecognizer::State::began) began = true;
  });
  Finger finger = beginDrag(scrollView, delta, steps);
  release(finger, scrollView, false);
  return began;
}

bool fling(const std::shared_ptr<ScrollView>& scrollView, Point contentDelta, double duration, int steps) {
  bool began = false;
  auto subscription = scrollView->observePanState([&](GestureRecognizer::State state) {
    if (state == GestureRecognizer::State::began) began = true;
  });
  auto root = scrollView->rootView();
  root->layoutIfNeeded();
  Point start = dragStartPoint(*scrollView);
  Finger finger = Finger::down(root, start);
  // Takes no detour past the threshold, so a very short stroke may not begin a drag; the result
  // then says false.
  finger.moveTo(add(start, fingerMove(contentDelta)), duration, std::max(1, steps));
  finger.up();
  settle(scrollView);
  return began;
}

bool settle(const std::shared_ptr<ScrollView>& scrollView, double maxSeconds) {
  for (double waited = 0; waited < maxSeconds; waited += kFrame) {
    // Checked before the clock moves, so a scroll view already at rest costs no time.
    if (!scrollView->isDecelerating() && !scrollView->isScrollAnimating() && !scrollView->isZoomBouncing()) {
      runUntilIdle();
      return true;
    }
    advance(kFrame);
  }
  return !scrollView->isDecelerating() && !scrollView->isScrollAnimating();
}

}  // namespace ui::testing
