// Scrolling a scroll view as a finger would: through its pan recogniser, so
// the delegate hears will-begin / did-end dragging, the run loop switches to
// Tracking mode while the finger is down, and paging and deceleration run on
// the manual clock.
#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Touches.h"

namespace ui::testing {

// Where a drag of the scroll view starts: the centre of its visible part,
// in root coordinates.
foundation::Point dragStartPoint(const ScrollView& scrollView);

// Puts a finger on the scroll view and moves it so the content offset
// changes by contentDelta (a finger moving up scrolls the content down).
// Small moves first go past the pan's threshold and come back. The finger
// stays down; lift it with release().
Finger beginDrag(const std::shared_ptr<ScrollView>& scrollView, foundation::Point contentDelta, int steps = 10);
// Moves a finger that is down so the offset changes by contentDelta more.
void continueDrag(Finger& finger, foundation::Point contentDelta, int steps = 5);
// Lifts the finger: held still first (no fling) or at once after the last
// move (a fling at the speed of that move). Then lets the scroll view come
// to rest.
void release(Finger& finger, const std::shared_ptr<ScrollView>& scrollView, bool fling = false);

// A whole drag to a content offset, without a fling; returns whether the
// scroll view's drag began. Past the limits the content rubber-bands and
// springs back, as it would under a finger.
bool scrollTo(const std::shared_ptr<ScrollView>& scrollView, foundation::Point offset, int steps = 10);
// A quick stroke moving the content by contentDelta in duration seconds,
// let go while moving: the content decelerates, or on a paging scroll view
// lands on a page. Waits until it is at rest.
bool fling(const std::shared_ptr<ScrollView>& scrollView, foundation::Point contentDelta, double duration = 0.1,
           int steps = 5);
// Advances the clock a frame at a time until the scroll view stops moving
// by itself (at most maxSeconds). Returns whether it is at rest.
bool settle(const std::shared_ptr<ScrollView>& scrollView, double maxSeconds = 5);

}  // namespace ui::testing
