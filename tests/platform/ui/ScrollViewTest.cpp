/*
 * Simulated touches and passing time drive a ScrollView, and the tests check the resulting
 * offsets, zoom scales, delegate calls and run loop modes. The fixture puts a 320 by 480 scroll
 * view over taller content in the root view and makes a recorder its delegate. The touch driver
 * moves a finger, the view calls the recorder back, and the test then compares the log with the
 * expected order. Animations and timers progress when the test calls advance or a driver helper
 * that waits. The last group tests the ScrollPhysics arithmetic on plain numbers, without a view.
 */
#include "platform/ui/ScrollView.h"

#include <gtest/gtest.h>

#include <cmath>

#include "ListTestSupport.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/ScrollPhysics.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Touches.h"

namespace {

using foundation::Point;
using foundation::Rect;
using foundation::RunLoopMode;
using ui::ScrollPhysics;
using ui::ScrollView;
namespace driver = ui::testing;

// Plays both delegate roles: it logs the notifications in the order they arrive, and it answers
// the two questions the view asks, where a fling should stop and which view zooms. Tests set the
// answers beforehand.
class Recorder : public ui::ScrollViewDelegate {
 public:
  CallLog log;
  std::vector<RunLoopMode> modesWhileScrolling;
  // While empty, the stopping point proposed by the scroll view stands.
  std::optional<Point> replaceTarget;
  Point lastVelocity;
  // Null is a valid answer here and means that nothing can be zoomed.
  std::shared_ptr<ui::View> zoomView;
  double endZoomScale = 0;

  void scrollViewDidScroll(ScrollView&) override {
    log.add("didScroll");
    // Sampled inside the callback, because the loop is back in Default mode by the time a
    // completed drag or fling returns to the test.
    modesWhileScrolling.push_back(foundation::RunLoop::main().currentMode());
  }
  void scrollViewWillBeginDragging(ScrollView&) override { log.add("willBeginDragging"); }
  void scrollViewWillEndDragging(ScrollView&, Point velocity, Point* target) override {
    log.add("willEndDragging");
    lastVelocity = velocity;
    // The target is both input and output: writing through the pointer redirects the deceleration.
    if (replaceTarget) *target = *replaceTarget;
  }
  void scrollViewDidEndDragging(ScrollView&, bool decelerate) override {
    // The flag goes into the logged text, so comparing the order of calls also checks whether a
    // deceleration was announced.
    log.add(decelerate ? "didEndDragging(decelerate)" : "didEndDragging");
  }
  void scrollViewWillBeginDecelerating(ScrollView&) override { log.add("willBeginDecelerating"); }
  void scrollViewDidEndDecelerating(ScrollView&) override { log.add("didEndDecelerating"); }
  void scrollViewDidEndScrollingAnimation(ScrollView&) override { log.add("didEndScrollingAnimation"); }
  void scrollViewDidScrollToTop(ScrollView&) override { log.add("didScrollToTop"); }
  std::shared_ptr<ui::View> viewForZoomingInScrollView(ScrollView&) override { return zoomView; }
  void scrollViewDidZoom(ScrollView&) override { log.add("didZoom"); }
  void scrollViewDidEndZooming(ScrollView&, ui::View*, double scale) override {
    log.add("didEndZooming");
    endZoomScale = scale;
  }

  // The calls without the many didScroll entries.
  std::vector<std::string> milestones() const {
    // The number of didScroll calls depends on how finely the movement is divided, so exact
    // comparisons leave them out.
    std::vector<std::string> result;
    for (const auto& call : log.calls) {
      if (call != "didScroll") result.push_back(call);
    }
    return result;
  }
};

// With 2000 points of content in a 480 point high view, the vertical offset rests between 0 and
// 1520, and there is no horizontal range.
class ScrollViewTest : public ListTestFixture {
 protected:
  ScrollViewTest() {
    scrollView = ScrollView::create({0, 0, 320, 480});
    scrollView->setContentSize({320, 2000});
    // The recorder exists already: its member initializer runs before the constructor body,
    // although it is declared after the scroll view.
    scrollView->setDelegate(recorder);
    root->addSubview(scrollView);
  }

  std::shared_ptr<ScrollView> scrollView;
  std::shared_ptr<Recorder> recorder = std::make_shared<Recorder>();
};

TEST_F(ScrollViewTest, DragMovesTheContentAndReportsTheDragInOrder) {
  EXPECT_TRUE(driver::scrollTo(scrollView, {0, 300}));

  EXPECT_EQ(scrollView->contentOffset(), (Point{0, 300}));
  EXPECT_EQ(recorder->milestones(),
            (std::vector<std::string>{"willBeginDragging", "willEndDragging", "didEndDragging"}));
  EXPECT_GT(recorder->log.count("didScroll"), 3);
  EXPECT_FALSE(scrollView->isDragging());
  EXPECT_FALSE(scrollView->isDecelerating());
}

TEST_F(ScrollViewTest, RunLoopIsInTrackingModeWhileDraggingAndBackInDefaultAfter) {
  int defaultFires = 0;
  int commonFires = 0;
  auto defaultTimer = foundation::Timer::repeating(0.05, [&] { ++defaultFires; });
  auto commonTimer = foundation::Timer::repeating(0.05, [&] { ++commonFires; }, RunLoopMode::Common);

  // The finger stays down until release, which keeps the loop in Tracking mode for the checks in
  // between.
  auto finger = driver::beginDrag(scrollView, {0, 200});
  EXPECT_EQ(loop().currentMode(), RunLoopMode::Tracking);
  // Counted only after the drag has begun, since the Default-mode timer may still have fired
  // before tracking started.
  int defaultBefore = defaultFires;
  int commonBefore = commonFires;
  // Ten periods of the 0.05 second timers, so a timer that is able to run must fire.
  advance(0.5);
  EXPECT_EQ(defaultFires, defaultBefore) << "a Default-mode timer waits while the finger is down";
  EXPECT_GT(commonFires, commonBefore);
  for (RunLoopMode mode : recorder->modesWhileScrolling) EXPECT_EQ(mode, RunLoopMode::Tracking);

  driver::release(finger, scrollView);
  EXPECT_EQ(loop().currentMode(), RunLoopMode::Default);
  advance(0.1);
  EXPECT_GT(defaultFires, defaultBefore);
}

TEST_F(ScrollViewTest, FlingDeceleratesInTrackingModeAndStopsWithinTheContent) {
  EXPECT_TRUE(driver::fling(scrollView, {0, 300}, 0.1, 5));

  EXPECT_EQ(recorder->milestones(), (std::vector<std::string>{"willBeginDragging", "willEndDragging",
                                                              "didEndDragging(decelerate)", "willBeginDecelerating",
                                                              "didEndDecelerating"}));
  // 300 points in 0.1 seconds is the 3000 points a second named below. The bound of 1.0 leaves
  // room for how the velocity is estimated.
  EXPECT_GT(recorder->lastVelocity.y, 1.0) << "3000 points a second is 3 points a millisecond";
  EXPECT_GT(scrollView->contentOffset().y, 300) << "the content coasts on after the finger lifts";
  EXPECT_LE(scrollView->contentOffset().y, scrollView->maximumContentOffset().y);
  for (RunLoopMode mode : recorder->modesWhileScrolling) EXPECT_EQ(mode, RunLoopMode::Tracking);
  EXPECT_EQ(loop().currentMode(), RunLoopMode::Default);
  // The count is static rather than kept per view, so a drag that failed to give back its share
  // would show up here.
  EXPECT_EQ(ScrollView::trackingCount(), 0);
}

TEST_F(ScrollViewTest, DelegateMayChooseWhereTheFlingStops) {
  // 640 lies inside the resting range of 0 to 1520, so no edge alters the delegate's choice.
  recorder->replaceTarget = Point{0, 640};
  driver::fling(scrollView, {0, 150});
  EXPECT_EQ(scrollView->contentOffset(), (Point{0, 640}));
}

TEST_F(ScrollViewTest, PagingStopsOnPageBoundariesAndReportsDidEndDecelerating) {
  // Four pages side by side and no vertical range: the pages start at 0, 320, 640 and 960.
  scrollView->setContentSize({320 * 4, 480});
  scrollView->setPagingEnabled(true);

  struct Case {
    const char* name;
    Point delta;
    bool fling;
    double expectedX;
  };
  // The order matters, as each case starts where the previous one stopped. From 320, a slow drag
  // of 180 reaches 500, or page 1.56, and settles on page 2 at 640. From there, 100 back reaches
  // 540, or page 1.69, and returns to 640. The stroke of 300 back then turns to 320.
  const Case cases[] = {
      {"fast short stroke turns one page", {60, 0}, true, 320},
      {"slow drag past half a page turns", {180, 0}, false, 640},
      {"slow drag short of half a page returns", {-100, 0}, false, 640},
      {"fast stroke back turns back one page only", {-300, 0}, true, 320},
      {"no page past the last", {900, 0}, true, 640},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Cleared for each case, so that the count of one below belongs to this stroke alone.
    recorder->log.calls.clear();
    if (c.fling) {
      driver::fling(scrollView, c.delta);
    } else {
      auto finger = driver::beginDrag(scrollView, c.delta);
      driver::release(finger, scrollView);
    }
    EXPECT_DOUBLE_EQ(scrollView->contentOffset().x, c.expectedX);
    EXPECT_EQ(std::fmod(scrollView->contentOffset().x, 320), 0);
    // Settling on a page counts as a deceleration even after a slow drag with no fling.
    EXPECT_EQ(recorder->log.count("didEndDecelerating"), 1);
    EXPECT_FALSE(scrollView->isDecelerating());
  }
}

TEST_F(ScrollViewTest, PullPastTheTopRubberBandsAndSpringsBack) {
  auto finger = driver::beginDrag(scrollView, {0, -200});
  double pulled = scrollView->contentOffset().y;
  EXPECT_LT(pulled, 0);
  EXPECT_GT(pulled, -200) << "the content moves less than the finger past the edge";
  // The resting offset is checked straight afterwards, so this relies on release letting the
  // spring back run to its end.
  driver::release(finger, scrollView);
  EXPECT_EQ(scrollView->contentOffset(), (Point{0, 0}));
  EXPECT_TRUE(recorder->log.has("didEndDecelerating"));
}

TEST_F(ScrollViewTest, WithoutBouncingTheContentStopsAtTheEdges) {
  scrollView->setBounces(false);
  auto finger = driver::beginDrag(scrollView, {0, -200});
  EXPECT_EQ(scrollView->contentOffset().y, 0);
  // Far beyond the end at 1520, so the offset must stop there while the finger is still moving.
  continueDrag(finger, {0, 5000});
  EXPECT_EQ(scrollView->contentOffset().y, 2000 - 480);
  driver::release(finger, scrollView);
}

TEST_F(ScrollViewTest, InsetsWidenTheRestingRange) {
  // The insets run top, left, bottom, right. The top one lowers the minimum to -64 and the bottom
  // one raises the maximum from 1520 to 1569.
  scrollView->setContentInset({64, 0, 49, 0});
  EXPECT_EQ(scrollView->minimumContentOffset(), (Point{0, -64}));
  EXPECT_EQ(scrollView->maximumContentOffset(), (Point{0, 2000 + 49 - 480}));
  // The drag goes 36 points past the new minimum, and the content settles back at -64 rather than
  // at 0.
  driver::scrollTo(scrollView, {0, -100});
  EXPECT_EQ(scrollView->contentOffset().y, -64);
}

TEST_F(ScrollViewTest, ShortContentOnlyBouncesWhenAskedTo) {
  scrollView->setContentSize({320, 100});
  EXPECT_FALSE(driver::scrollTo(scrollView, {0, 50})) << "nothing to scroll: the pan does not begin";
  scrollView->setAlwaysBounceVertical(true);
  EXPECT_TRUE(driver::scrollTo(scrollView, {0, 50}));
  // The pan begins this time, but the only resting offset is 0, so the content springs back.
  EXPECT_EQ(scrollView->contentOffset().y, 0);
}

TEST_F(ScrollViewTest, DisabledScrollingIgnoresDrags) {
  scrollView->setScrollEnabled(false);
  EXPECT_FALSE(driver::scrollTo(scrollView, {0, 300}));
  EXPECT_EQ(scrollView->contentOffset().y, 0);
  EXPECT_FALSE(recorder->log.has("willBeginDragging"));
}

TEST_F(ScrollViewTest, AnimatedOffsetMovesOverTimeThenReportsTheEnd) {
  std::vector<std::pair<Point, Point>> changes;
  auto subscription = scrollView->observeContentOffset([&](Point from, Point to) { changes.emplace_back(from, to); });
  scrollView->setContentOffset({0, 600}, true);
  // Half the duration catches the animation midway. The full duration added later passes its end
  // by half, so the final checks do not depend on the exact last frame.
  advance(ScrollPhysics::kAnimatedScrollDuration / 2);
  double halfway = scrollView->contentOffset().y;
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 600);
  EXPECT_FALSE(recorder->log.has("didEndScrollingAnimation"));
  advance(ScrollPhysics::kAnimatedScrollDuration);
  EXPECT_EQ(scrollView->contentOffset().y, 600);
  EXPECT_EQ(recorder->log.count("didEndScrollingAnimation"), 1);
  ASSERT_FALSE(changes.empty());
  // The first change must start at the old offset and the last must arrive at the target, whatever
  // the steps between them.
  EXPECT_EQ(changes.front().first, (Point{0, 0}));
  EXPECT_EQ(changes.back().second, (Point{0, 600}));

  // The second argument is a length in seconds here, not the animated flag: the content is still
  // on its way after 0.5 seconds and has arrived after 1.1.
  scrollView->setContentOffset({0, 100}, 1.0);
  advance(0.5);
  EXPECT_GT(scrollView->contentOffset().y, 100);
  advance(0.6);
  EXPECT_EQ(scrollView->contentOffset().y, 100);
}

TEST_F(ScrollViewTest, UnanimatedOffsetReportsOneScrollAndNoEnd) {
  scrollView->setContentOffset({0, 250}, false);
  // No time passes before this check, so the call must report the scroll before it returns.
  EXPECT_EQ(recorder->log.calls, (std::vector<std::string>{"didScroll"}));
  scrollView->setContentOffset({0, 250});
  EXPECT_EQ(recorder->log.count("didScroll"), 1) << "an unchanged offset is not a scroll";
}

TEST_F(ScrollViewTest, ScrollRectToVisibleMovesTheLeast) {
  // The bottom edge of the rect, at 1000, is aligned with the bottom of the view, giving 520. The
  // view then shows 520 to 1000, which already holds the rect at 600. The rect at 100 lies above
  // it, so its top edge is aligned instead.
  scrollView->scrollRectToVisible({0, 900, 320, 100}, false);
  EXPECT_EQ(scrollView->contentOffset().y, 1000 - 480);
  scrollView->scrollRectToVisible({0, 600, 320, 10}, false);
  EXPECT_EQ(scrollView->contentOffset().y, 1000 - 480) << "already in view";
  scrollView->scrollRectToVisible({0, 100, 320, 10}, false);
  EXPECT_EQ(scrollView->contentOffset().y, 100);
}

TEST_F(ScrollViewTest, StatusBarTapScrollsTheOnlyScrollsToTopViewToItsTop) {
  scrollView->setContentOffset({0, 800});
  auto other = ScrollView::create({0, 0, 100, 100});
  other->setContentSize({100, 500});
  root->addSubview(other);
  EXPECT_FALSE(ScrollView::scrollToTopForStatusBarTap(root)) << "two candidates: neither scrolls";

  other->setScrollsToTop(false);
  EXPECT_TRUE(ScrollView::scrollToTopForStatusBarTap(root));
  // The scroll to the top takes time, so it has to finish before the offset is checked.
  driver::settle(scrollView);
  EXPECT_EQ(scrollView->contentOffset().y, 0);
  EXPECT_TRUE(recorder->log.has("didScrollToTop"));
}

// At scale 1 the content exactly fills the view, so any range for scrolling comes from zooming.
// The base constructor has already made the recorder the delegate, which is how the scroll view
// finds the view to zoom.
class ZoomTest : public ScrollViewTest {
 protected:
  ZoomTest() {
    recorder->zoomView = ui::View::create({0, 0, 320, 480});
    scrollView->setContentSize({320, 480});
    scrollView->addSubview(recorder->zoomView);
    scrollView->setMinimumZoomScale(1);
    scrollView->setMaximumZoomScale(3);
  }
};

TEST_F(ZoomTest, ZoomScaleStaysWithinItsLimits) {
  scrollView->setZoomScale(5);
  EXPECT_EQ(scrollView->zoomScale(), 3);
  // The content size and the zoomed view's frame grow with the scale: 320 by 480 times 3 is 960 by
  // 1440.
  EXPECT_EQ(scrollView->contentSize(), (foundation::Size{960, 1440}));
  EXPECT_EQ(recorder->zoomView->frame(), (Rect{0, 0, 960, 1440}));
  scrollView->setZoomScale(0.2);
  EXPECT_EQ(scrollView->zoomScale(), 1);
  EXPECT_EQ(scrollView->contentSize(), (foundation::Size{320, 480}));
}

TEST_F(ZoomTest, AnimatedZoomKeepsTheCentreAndEndsWithDidEndZooming) {
  scrollView->setZoomScale(2, true);
  advance(1);
  EXPECT_EQ(scrollView->zoomScale(), 2);
  // The centre (160, 240) moves to (320, 480) at scale 2. Subtracting half the view's size leaves
  // (160, 240).
  EXPECT_EQ(scrollView->contentOffset(), (Point{160, 240})) << "the middle of the view stays in the middle";
  EXPECT_EQ(recorder->log.count("didEndZooming"), 1);
  EXPECT_EQ(recorder->endZoomScale, 2);
}

TEST_F(ZoomTest, PinchPastTheMaximumSpringsBackToIt) {
  driver::pinch(scrollView, 6);
  driver::settle(scrollView);
  advance(1);
  EXPECT_EQ(scrollView->zoomScale(), 3);
  EXPECT_TRUE(recorder->log.has("didZoom"));
  // The reported scale is the one settled on, not the overshoot of the pinch.
  EXPECT_EQ(recorder->endZoomScale, 3);

  driver::pinch(scrollView, 0.1);
  advance(1);
  EXPECT_EQ(scrollView->zoomScale(), 1);
}

TEST_F(ZoomTest, ZoomToRectFillsTheBoundsWithIt) {
  // The rect is half the view's size in both directions, so the scale is 2, and its origin (80,
  // 120) becomes (160, 240) in zoomed content.
  scrollView->zoomToRect({80, 120, 160, 240}, false);
  EXPECT_EQ(scrollView->zoomScale(), 2);
  EXPECT_EQ(scrollView->contentOffset(), (Point{160, 240}));
}

TEST_F(ZoomTest, WithoutAViewForZoomingNothingZooms) {
  recorder->zoomView = nullptr;
  scrollView->setZoomScale(2);
  EXPECT_EQ(scrollView->zoomScale(), 1);
}

// A responder that shows the keyboard, standing in for a text field.
class KeyboardUser : public ui::View {
 public:
  // The constructor is private, so std::make_shared could not call it; new works from inside the
  // class.
  static std::shared_ptr<KeyboardUser> create() { return std::shared_ptr<KeyboardUser>(new KeyboardUser()); }
  bool canBecomeFirstResponder() const override { return true; }
  bool wantsKeyboard() const override { return true; }

 private:
  KeyboardUser() : View(Rect{0, 0, 10, 10}) {}
};

TEST_F(ScrollViewTest, DraggingDismissesTheKeyboardOnlyWhenAskedTo) {
  auto field = KeyboardUser::create();
  scrollView->addSubview(field);
  // Asserted, because the checks that follow mean nothing unless the field holds first responder
  // status.
  ASSERT_TRUE(field->becomeFirstResponder());
  driver::scrollTo(scrollView, {0, 100});
  EXPECT_TRUE(field->isFirstResponder());

  scrollView->setKeyboardDismissMode(ui::ScrollViewKeyboardDismissMode::onDrag);
  driver::scrollTo(scrollView, {0, 200});
  EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(ScrollViewTest, DestroyedWhileDraggingLeavesTrackingMode) {
  {
    auto finger = driver::beginDrag(scrollView, {0, 100});
    EXPECT_EQ(loop().currentMode(), RunLoopMode::Tracking);
    ui::EventDispatcher::shared().reset();
    scrollView->removeFromSuperview();
    // Drops the fixture's own reference, after the view has left its superview. The enclosing
    // block also ends the finger's lifetime before the mode is checked.
    scrollView.reset();
  }
  EXPECT_EQ(loop().currentMode(), RunLoopMode::Default);
  EXPECT_EQ(ScrollView::trackingCount(), 0);
}

// --- The arithmetic ---

TEST(ScrollPhysicsTest, RubberBandGrowsSlowerThanTheFingerAndNeverReachesTheDimension) {
  double previous = 0;
  for (double overshoot : {10.0, 100.0, 480.0, 5000.0}) {
    double band = ScrollPhysics::rubberBand(overshoot, 480);
    EXPECT_GT(band, previous);
    EXPECT_LT(band, overshoot);
    EXPECT_LT(band, 480);
    EXPECT_DOUBLE_EQ(ScrollPhysics::rubberBand(-overshoot, 480), -band);
    previous = band;
  }
}

TEST(ScrollPhysicsTest, PagingTargetTable) {
  // Without speed the nearest page wins: 170 is page 0.53 and gives 1. With speed the page next to
  // the start wins, so 20 at 0.5 also gives 1. The result stays within one page of the start, so
  // 700 from page 0 gives 1 although page 2 is nearest, and within pages 0 to 3.
  struct Case {
    double offset;
    long startPage;
    double velocity;
    long expected;
  };
  // Pages of 320 points, pages 0...3.
  const Case cases[] = {
      {100, 0, 0.0, 0},    {170, 0, 0.0, 1},   {170, 0, 0.5, 1},   {20, 0, 0.5, 1},   {620, 2, -0.5, 1},
      {960, 3, 2.0, 3},    {-40, 0, -2.0, 0},  {700, 0, 0.0, 1},   {500, 1, 0.29, 2}, {500, 1, 0.31, 2},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ScrollPhysics::pagingTarget(c.offset, 320, c.startPage, c.velocity, 3), c.expected)
        << "offset " << c.offset << " from page " << c.startPage << " at " << c.velocity;
  }
}

TEST(ScrollPhysicsTest, LimitsAndProjection) {
  EXPECT_EQ(ScrollPhysics::maximumOffset({320, 100}, {320, 480}, {}), (Point{0, 0})) << "short content rests at 0";
  // The right and bottom insets extend the range: 640 - 320 + 5 is 325, and 1000 - 480 + 20 is
  // 540. The top inset of 10 plays no part in the maximum.
  EXPECT_EQ(ScrollPhysics::maximumOffset({640, 1000}, {320, 480}, {10, 0, 20, 5}), (Point{325, 540}));
  // The velocity is in points per millisecond and its sign carries over to the distance. The
  // tolerance allows for rounding in the decay rate.
  EXPECT_NEAR(ScrollPhysics::projectedDistance(1.0, ScrollPhysics::kNormalDecelerationRate), 499, 1e-9);
  EXPECT_NEAR(ScrollPhysics::projectedDistance(-1.0, ScrollPhysics::kFastDecelerationRate), -99, 1e-9);
  // Without bouncing, an offset below the range of 0 to 100 is held at its edge. Inside the range,
  // bouncing makes no difference and 50 stays 50.
  EXPECT_DOUBLE_EQ(ScrollPhysics::draggedOffset(-50, 0, 100, 480, false), 0);
  EXPECT_DOUBLE_EQ(ScrollPhysics::draggedOffset(50, 0, 100, 480, true), 50);
}

}  // namespace
