/*
 * Moves a view's content by shifting its bounds origin, in answer to a drag, a pinch or a timed
 * motion. Offset changes made here all end in the one-argument setContentOffset, which tells the
 * subclass, nested lists, observers and delegate in that order. A drag goes from beginDrag through
 * handlePan to endDrag, which picks a resting place for startMotion; motionFrame steps towards it
 * and finishMotion clears the state. One _animation record serves decelerations, animated scrolls
 * and zooms, so only one runs at a time. A process-wide count of tracking views decides the main
 * run loop's mode.
 */
#include "platform/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Guard.h"
#include "platform/foundation/RunLoop.h"
#include "platform/ui/ListShownPart.h"
#include "platform/ui/PanGestureRecognizer.h"
#include "platform/ui/PinchGestureRecognizer.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/RefreshHeader.h"

namespace ui {

namespace {

// Only how often a motion is redrawn: motionFrame works from elapsed time, so a late tick skips
// ahead instead of lengthening the motion.
constexpr double kFrameInterval = 1.0 / 60.0;
// How far a pinch may go past the zoom limits before it stops following.
constexpr double kZoomOvershoot = 0.25;

// How many scroll views hold the main run loop in Tracking mode. It must change together with a
// view's _inTrackingMode flag, or the run loop is left in the wrong mode.
int& trackingScrollViews() {
  static int count = 0;
  return count;
}

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// Walks from the view up through its superviews; one hidden or nearly transparent ancestor is
// enough to rule it out. Position and clipping play no part.
bool isShownOnScreen(const View& view) {
  for (const View* current = &view; current != nullptr;) {
    if (current->isHidden() || current->alpha() <= 0.01) return false;
    auto superview = current->superview();
    current = superview.get();
  }
  return true;
}

// Depth first, skipping hidden subtrees whole. The search goes on inside a scroll view it has
// found, so a table within a pager yields two entries when both have scrollsToTop set.
void collectScrollViews(const std::shared_ptr<View>& view, std::vector<std::shared_ptr<ScrollView>>& found) {
  if (view->isHidden() || view->alpha() <= 0.01) return;
  if (auto scrollView = std::dynamic_pointer_cast<ScrollView>(view)) {
    if (scrollView->scrollsToTop()) found.push_back(scrollView);
  }
  for (const auto& subview : view->subviews()) collectScrollViews(subview, found);
}

}  // namespace

// The recognisers need a weak pointer to the view, which exists only once a shared_ptr owns it;
// that is why they are made here and not in the constructor.
std::shared_ptr<ScrollView> ScrollView::create(const Rect& frame) {
  std::shared_ptr<ScrollView> view(new ScrollView(frame));
  view->ensureRecognizers();
  return view;
}

ScrollView::ScrollView(const Rect& frame) : View(frame) { setClipsToBounds(true); }

// A view destroyed in mid-drag or mid-deceleration must give up its share of the tracking count,
// or the main run loop would stay in Tracking mode and Default timers would keep waiting.
ScrollView::~ScrollView() {
  _animation.timer.invalidate();
  if (_inTrackingMode) {
    _inTrackingMode = false;
    if (--trackingScrollViews() <= 0) {
      trackingScrollViews() = 0;
      foundation::RunLoop::main().setCurrentMode(foundation::RunLoopMode::Default);
    }
  }
}

// Does its work once; later calls return at the first line. Without an owning shared_ptr it does
// nothing, and hitTest, didMoveToSuperview or the recogniser getters try again later.
void ScrollView::ensureRecognizers() {
  if (_pan) return;
  auto self = weak_from_this().lock();
  if (!self) return;
  // The view owns its recognisers and they own these handlers, so a strong pointer here would form
  // a cycle and the view would never be freed.
  std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(self);
  _pan = PanGestureRecognizer::create(foundation::guard(weak, [this](GestureRecognizer& r) { handlePan(r); }));
  addGestureRecognizer(_pan);
  _pinch = PinchGestureRecognizer::create(foundation::guard(weak, [this](GestureRecognizer& r) { handlePinch(r); }));
  addGestureRecognizer(_pinch);
  // The setters may have run before the recognisers existed, when they could only store their
  // values; those values are applied now.
  _pan->setEnabled(_scrollEnabled);
  updatePinchEnabled();
}

const std::shared_ptr<PanGestureRecognizer>& ScrollView::panGestureRecognizer() {
  ensureRecognizers();
  return _pan;
}

const std::shared_ptr<PinchGestureRecognizer>& ScrollView::pinchGestureRecognizer() {
  ensureRecognizers();
  return _pinch;
}

std::shared_ptr<View> ScrollView::hitTest(Point point, const Event* event) {
  // Before the superclass searches, so that the recognisers are already attached for the first
  // touch.
  ensureRecognizers();
  return View::hitTest(point, event);
}

void ScrollView::didMoveToSuperview() {
  View::didMoveToSuperview();
  ensureRecognizers();
}

// --- Content ---

void ScrollView::setContentSize(Size size) {
  // An equal size stops here, so neither the hook nor the observers hear of it. For a real change
  // the subclass hook runs before the observers, and the offset is not brought back within the new
  // limits.
  if (size == _contentSize) return;
  Size old = _contentSize;
  _contentSize = size;
  setNeedsLayout();
  contentSizeDidChange(old);
  _sizeObservers.notify(old, size);
}

void ScrollView::setContentOffset(Point offset) {
  Point old = contentOffset();
  if (old == offset) return;
  // The callbacks below may drop the last outside reference to this view; this one keeps it alive
  // until the method returns.
  auto alive = weak_from_this().lock();
  Rect newBounds = bounds();
  newBounds.origin = offset;
  // The bounds change first, so every callback that follows reads the new offset from
  // contentOffset().
  setBounds(newBounds);
  setNeedsLayout();
  contentOffsetDidChange(old);
  if (!isList()) retileListsWithin(*this);
  _offsetObservers.notify(old, offset);
  if (auto d = delegate()) d->scrollViewDidScroll(*this);
}

void ScrollView::setContentOffset(Point offset, bool animated) {
  if (animated) {
    setContentOffset(offset, ScrollPhysics::kAnimatedScrollDuration);
    return;
  }
  // A running scroll or deceleration would overwrite the new offset on its next frame, so it is
  // ended first, without an end report. The one-argument form can't do this itself, because
  // motionFrame calls it on each frame.
  if (_animation.kind == MotionKind::animatedScroll || _animation.kind == MotionKind::deceleration) {
    finishMotion(false);
  }
  setContentOffset(offset);
}

void ScrollView::setContentOffset(Point offset, double duration) {
  // The motion cut short sends no scroll or deceleration end report, though a zoom still reports
  // its end. The offset given is used as it is, without limits.
  if (_animation.kind != MotionKind::none) finishMotion(false);
  startMotion(MotionKind::animatedScroll, offset, duration, false, _zoomScale);
}

void ScrollView::setContentInset(const EdgeInsets& inset) {
  if (inset == _contentInset) return;
  EdgeInsets old = _contentInset;
  _contentInset = inset;
  setNeedsLayout();
  _insetObservers.notify(old, inset);
}

Point ScrollView::minimumContentOffset() const { return ScrollPhysics::minimumOffset(_contentInset); }

Point ScrollView::maximumContentOffset() const {
  return ScrollPhysics::maximumOffset(_contentSize, bounds().size, _contentInset);
}

Point ScrollView::restingOffset(Point offset) const {
  return ScrollPhysics::clamp(offset, minimumContentOffset(), maximumContentOffset());
}

void ScrollView::scrollRectToVisible(const Rect& rect, bool animated) {
  Rect visible = bounds();
  Point target = visible.origin;
  // On each axis the far edge is tried first and the near edge has the last word. With 0 to 100
  // visible, a rect from 150 to 180 gives 80; one from 150 to 300 gives 200 and then 150, so a
  // rect larger than the view shows its start.
  if (rect.maxX() > visible.maxX()) target.x = rect.maxX() - visible.width();
  if (rect.minX() < target.x) target.x = rect.minX();
  if (rect.maxY() > visible.maxY()) target.y = rect.maxY() - visible.height();
  if (rect.minY() < target.y) target.y = rect.minY();
  target = restingOffset(target);
  setContentOffset(target, animated);
}

// --- Behaviour ---

void ScrollView::setScrollEnabled(bool enabled) {
  _scrollEnabled = enabled;
  if (_pan) _pan->setEnabled(enabled);
}

bool ScrollView::canScrollHorizontally() const {
  if (_alwaysBounceHorizontal) return true;
  // Content has to exceed the bounds by more than half a point: 320.4 in a width of 320 does not
  // scroll, 321 does.
  return _contentSize.width + _contentInset.left + _contentInset.right > bounds().width() + 0.5;
}

bool ScrollView::canScrollVertically() const {
  if (_alwaysBounceVertical) return true;
  return _contentSize.height + _contentInset.top + _contentInset.bottom > bounds().height() + 0.5;
}

// Decides by the drag's main direction: mostly sideways needs a horizontally scrolling axis,
// mostly up or down a vertical one. An exact diagonal begins if either axis scrolls. A pinch needs
// a view to zoom.
bool ScrollView::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  if (&recognizer == _pan.get()) {
    if (!_scrollEnabled) return false;
    bool horizontal = canScrollHorizontally();
    bool vertical = canScrollVertically();
    if (!horizontal && !vertical) return false;
    Point translation = _pan->translationInView(this);
    // A drag across the only scrolling axis belongs to someone else (a
    // pager around a table, a table around a strip).
    if (std::abs(translation.x) > std::abs(translation.y)) return horizontal;
    if (std::abs(translation.y) > std::abs(translation.x)) return vertical;
    return true;
  }
  if (&recognizer == _pinch.get()) return viewForZooming() != nullptr;
  return View::gestureRecognizerShouldBegin(recognizer);
}

// --- Dragging ---

void ScrollView::handlePan(GestureRecognizer& recognizer) {
  auto alive = weak_from_this().lock();
  GestureRecognizer::State state = recognizer.state();
  switch (state) {
    case GestureRecognizer::State::began:
      // Falls through so that the distance already covered when the pan is recognised moves the
      // content at once.
      beginDrag();
      [[fallthrough]];
    case GestureRecognizer::State::changed: {
      if (!_dragging) break;
      Point translation = _pan->translationInView(this);
      // The first movement settles the axis, and it holds until the next beginDrag clears it. A
      // tie such as (5, 5) goes to vertical.
      if (_directionalLock && _dragLockAxis == Point{}) {
        _dragLockAxis = std::abs(translation.x) > std::abs(translation.y) ? Point{1, 0} : Point{0, 1};
      }
      // Measured from where the drag started, not from the last event, so rubber-banding applies
      // to the whole overshoot and is not compounded. From offset 100, a finger that moved up 30
      // has a translation of -30 and proposes 130.
      Point proposed{_dragStartOffset.x - translation.x, _dragStartOffset.y - translation.y};
      Point minimum = minimumContentOffset();
      Point maximum = maximumContentOffset();
      // Starts from the present offset, so an axis that can't scroll or is locked out keeps its
      // value.
      Point offset = contentOffset();
      bool lockX = _directionalLock && _dragLockAxis.x == 0;
      bool lockY = _directionalLock && _dragLockAxis.y == 0;
      if (canScrollHorizontally() && !lockX) {
        offset.x = ScrollPhysics::draggedOffset(proposed.x, minimum.x, maximum.x, bounds().width(), _bounces);
      }
      if (canScrollVertically() && !lockY) {
        offset.y = ScrollPhysics::draggedOffset(proposed.y, minimum.y, maximum.y, bounds().height(), _bounces);
      }
      setContentOffset(offset);
      break;
    }
    case GestureRecognizer::State::ended:
    case GestureRecognizer::State::cancelled:
      if (_dragging) endDrag(_pan->velocityInView(this));
      break;
    default:
      break;
  }
  // Sent last, so observers see the offset and drag flags as this event left them.
  _panStateObservers.notify(state);
}

// Catches content that is still moving: a deceleration or animated scroll ends where it is,
// without an end report, while a zoom motion is left to run. Start offset and page are recorded
// before the delegate is told.
void ScrollView::beginDrag() {
  if (_animation.kind != MotionKind::none && _animation.kind != MotionKind::zoom) finishMotion(false);
  _tracking = true;
  _dragging = true;
  _dragStartOffset = contentOffset();
  _dragLockAxis = {};
  double width = bounds().width();
  double height = bounds().height();
  // The nearest page, which pagingTarget counts from: offset 330 at a width of 320 is page 1. A
  // view without size has page 0, which avoids dividing by zero.
  _dragStartPageX = width > 0 ? std::lround(_dragStartOffset.x / width) : 0;
  _dragStartPageY = height > 0 ? std::lround(_dragStartOffset.y / height) : 0;
  enterTrackingMode();
  if (_keyboardDismissMode != ScrollViewKeyboardDismissMode::none) {
    auto responder = Responder::currentFirstResponder();
    if (responder && responder->wantsKeyboard()) responder->resignFirstResponder();
  }
  if (auto d = delegate()) d->scrollViewWillBeginDragging(*this);
}

// Chooses where the content will rest, lets the delegate change it, then either settles at once or
// starts a deceleration. The delegate hears willEndDragging, didEndDragging and, if the content
// moves on, willBeginDecelerating, in that order. A finger going up at 500 points per second gives
// a velocity of 0.5.
void ScrollView::endDrag(Point fingerVelocity) {
  // The content moves against the finger; the delegate hears points per ms.
  Point velocity{canScrollHorizontally() ? -fingerVelocity.x / 1000.0 : 0,
                 canScrollVertically() ? -fingerVelocity.y / 1000.0 : 0};
  if (_directionalLock) {
    if (_dragLockAxis.x == 0) velocity.x = 0;
    if (_dragLockAxis.y == 0) velocity.y = 0;
  }
  Point current = contentOffset();
  Point maximum = maximumContentOffset();
  Point target;
  if (_pagingEnabled) {
    double width = bounds().width();
    double height = bounds().height();
    // Rounds up so that a partial last page counts: a maximum of 1000 at width 320 gives 3.125, so
    // page 4, and restingOffset later pulls its 1280 back to 1000. The small subtraction keeps a
    // rounding error just above 3 from adding a page.
    long lastX = width > 0 ? static_cast<long>(std::ceil(maximum.x / width - 1e-6)) : 0;
    long lastY = height > 0 ? static_cast<long>(std::ceil(maximum.y / height - 1e-6)) : 0;
    long pageX = ScrollPhysics::pagingTarget(current.x, width, _dragStartPageX, velocity.x, lastX);
    long pageY = ScrollPhysics::pagingTarget(current.y, height, _dragStartPageY, velocity.y, lastY);
    target = restingOffset({pageX * width, pageY * height});
  } else {
    // Let go past an edge on either axis, the content ignores the fling and returns to the nearest
    // limit: -40 with a minimum of 0 goes to 0.
    bool outside = current != restingOffset(current);
    target = outside ? current
                     : Point{current.x + ScrollPhysics::projectedDistance(velocity.x, _decelerationRate),
                             current.y + ScrollPhysics::projectedDistance(velocity.y, _decelerationRate)};
    target = restingOffset(target);
  }

  auto alive = weak_from_this().lock();
  if (auto d = delegate()) d->scrollViewWillEndDragging(*this, velocity, &target);
  // The delegate may have written any offset into target, so the limits are applied again.
  target = restingOffset(target);
  _dragging = false;
  _tracking = false;
  // Differences up to a hundredth of a point are not worth a motion; they are set directly below
  // and tracking mode ends at once.
  bool willDecelerate = std::abs(target.x - current.x) > 0.01 || std::abs(target.y - current.y) > 0.01;
  if (auto d = delegate()) d->scrollViewDidEndDragging(*this, willDecelerate);
  if (!willDecelerate) {
    if (current != target) setContentOffset(target);
    leaveTrackingMode();
    return;
  }
  _decelerating = true;
  if (auto d = delegate()) d->scrollViewWillBeginDecelerating(*this);
  if (!_decelerating) return;  // the delegate stopped it
  double duration;
  // Judged by where the finger let go, not by the target. Only a fling from inside the limits gets
  // a time that depends on its distance and speed; the distance runs to the target as the delegate
  // left it.
  bool wasInside = current == restingOffset(current);
  if (_pagingEnabled) {
    duration = ScrollPhysics::kPagingDuration;
  } else if (!wasInside) {
    duration = ScrollPhysics::kBounceDuration;
  } else {
    double distance = std::hypot(target.x - current.x, target.y - current.y);
    duration = ScrollPhysics::decelerationDuration(distance, std::hypot(velocity.x, velocity.y));
  }
  startMotion(MotionKind::deceleration, target, duration, true, _zoomScale);
}

// --- Motion on the clock ---

void ScrollView::startMotion(MotionKind kind, Point to, double duration, bool evenDeceleration, double toScale) {
  _animation.timer.invalidate();
  _animation.kind = kind;
  _animation.from = contentOffset();
  _animation.to = to;
  _animation.fromScale = _zoomScale;
  _animation.toScale = toScale;
  _animation.start = foundation::RunLoop::main().now();
  _animation.duration = std::max(duration, 0.0);
  _animation.evenDeceleration = evenDeceleration;
  if (_animation.duration <= 0) {
    motionFrame();
    return;
  }
  std::weak_ptr<ScrollView> weak = std::static_pointer_cast<ScrollView>(sharedView());
  // Common mode matters: a deceleration runs while the main loop is in Tracking mode, where a
  // Default timer would not fire.
  _animation.timer = foundation::Timer::repeating(kFrameInterval, foundation::guard(weak, [this] { motionFrame(); }),
                                                  foundation::RunLoopMode::Common);
}

void ScrollView::motionFrame() {
  auto alive = weak_from_this().lock();
  double elapsed = foundation::RunLoop::main().now() - _animation.start;
  // Clamped so that a late last tick can't overshoot: 0.35 seconds into a motion of 0.3 counts as
  // 1.
  double fraction = _animation.duration > 0 ? std::clamp(elapsed / _animation.duration, 0.0, 1.0) : 1.0;
  double progress = ScrollPhysics::decelerationProgress(fraction);
  MotionKind kind = _animation.kind;
  if (kind == MotionKind::zoom) {
    double scale = _animation.fromScale + (_animation.toScale - _animation.fromScale) * progress;
    // Scale before offset: this also updates the content size, so whoever is told of the new
    // offset sees limits that match it.
    if (auto view = viewForZooming()) updateZoomViewFrame(*view, scale);
    setContentOffset(lerp(_animation.from, _animation.to, progress));
    if (auto d = delegate()) d->scrollViewDidZoom(*this);
  } else {
    setContentOffset(lerp(_animation.from, _animation.to, progress));
  }
  // The callbacks above may have stopped the motion or begun one of another kind, which this frame
  // must not finish.
  if (fraction >= 1.0 && _animation.kind == kind) finishMotion(true);
}

// Ends whatever motion runs, leaving the offset where the last frame put it. When completed is
// false, scrolls and decelerations end silently; a zoom reports its end either way.
void ScrollView::finishMotion(bool completed) {
  MotionKind kind = _animation.kind;
  // Cleared before any callback, so a delegate can start a new motion from its end report without
  // having it wiped out here.
  _animation.kind = MotionKind::none;
  _animation.timer.invalidate();
  auto alive = weak_from_this().lock();
  switch (kind) {
    case MotionKind::deceleration:
      _decelerating = false;
      leaveTrackingMode();
      if (completed) {
        if (auto d = delegate()) d->scrollViewDidEndDecelerating(*this);
      }
      break;
    case MotionKind::animatedScroll: {
      // Reset even when the scroll is cut short; otherwise the next ordinary animated scroll would
      // report that it reached the top.
      bool toTop = std::exchange(_scrollingToTop, false);
      if (completed) {
        if (auto d = delegate()) d->scrollViewDidEndScrollingAnimation(*this);
        if (toTop) {
          if (auto d = delegate()) d->scrollViewDidScrollToTop(*this);
        }
      }
      break;
    }
    case MotionKind::zoom:
      _zoomBouncing = false;
      if (auto d = delegate()) {
        auto view = viewForZooming();
        d->scrollViewDidEndZooming(*this, view.get(), _zoomScale);
      }
      break;
    case MotionKind::none:
      break;
  }
}

void ScrollView::stopScrolling() {
  if (_animation.kind != MotionKind::none) finishMotion(false);
}

// The flag lets each view count once, however often this is called. With two views tracking, the
// first to leave brings the count from 2 to 1 and Tracking stays; the second brings it to 0 and
// Default returns.
void ScrollView::enterTrackingMode() {
  if (_inTrackingMode) return;
  _inTrackingMode = true;
  if (trackingScrollViews()++ == 0) foundation::RunLoop::main().setCurrentMode(foundation::RunLoopMode::Tracking);
}

void ScrollView::leaveTrackingMode() {
  if (!_inTrackingMode) return;
  _inTrackingMode = false;
  if (--trackingScrollViews() <= 0) {
    trackingScrollViews() = 0;
    foundation::RunLoop::main().setCurrentMode(foundation::RunLoopMode::Default);
  }
}

int ScrollView::trackingCount() { return trackingScrollViews(); }

// --- Zoom ---

std::shared_ptr<View> ScrollView::viewForZooming() {
  auto d = delegate();
  if (!d) return nullptr;
  auto view = d->viewForZoomingInScrollView(*this);
  if (view && view->superview().get() != this) return nullptr;
  return view;
}

void ScrollView::setMinimumZoomScale(double scale) {
  // Kept above zero because the zoom scale is used as a divisor when finding the content point
  // under an anchor.
  _minimumZoomScale = std::max(scale, 0.0001);
  updatePinchEnabled();
}

void ScrollView::setMaximumZoomScale(double scale) {
  _maximumZoomScale = std::max(scale, 0.0001);
  updatePinchEnabled();
}

void ScrollView::updatePinchEnabled() {
  if (_pinch) _pinch->setEnabled(_maximumZoomScale > _minimumZoomScale);
}

// Bounds are unaffected by the transform, so size is the unscaled size. Setting the centre to half
// the scaled size keeps the top left corner at the content's origin: a view of 200 by 100 at scale
// 2 is centred on (200, 100) and makes the content 400 by 200.
void ScrollView::updateZoomViewFrame(View& zoomView, double scale) {
  _zoomScale = scale;
  Size size = zoomView.bounds().size;
  zoomView.setTransform(AffineTransform::scale(scale, scale));
  zoomView.setCenter({size.width * scale / 2, size.height * scale / 2});
  setContentSize({size.width * scale, size.height * scale});
}

// The anchor is measured from the visible top left corner, not from the content's origin. With
// offset 100, anchor 50 and a scale going from 1 to 2, the content point is 150 and the target
// 250, which shows 300, the same point, at 50 again.
void ScrollView::applyZoomScale(double scale, Point anchorInBounds) {
  auto view = viewForZooming();
  if (!view) return;
  double old = _zoomScale > 0 ? _zoomScale : 1;
  Point offset = contentOffset();
  // The content point under the anchor stays under it.
  Point unscaled{(offset.x + anchorInBounds.x) / old, (offset.y + anchorInBounds.y) / old};
  updateZoomViewFrame(*view, scale);
  Point target{unscaled.x * scale - anchorInBounds.x, unscaled.y * scale - anchorInBounds.y};
  // Must follow updateZoomViewFrame, as the limits depend on the content size it sets. Close to an
  // edge the limits win and the anchored point shifts.
  setContentOffset(restingOffset(target));
  if (auto d = delegate()) d->scrollViewDidZoom(*this);
}

void ScrollView::setZoomScale(double scale) { setZoomScale(scale, false); }

void ScrollView::setZoomScale(double scale, bool animated) {
  auto view = viewForZooming();
  if (!view) return;
  // std::clamp requires its low bound not to exceed the high one; the inner max ensures that, and
  // the minimum wins when the two limits are crossed.
  scale = std::clamp(scale, _minimumZoomScale, std::max(_minimumZoomScale, _maximumZoomScale));
  Point center{bounds().width() / 2, bounds().height() / 2};
  if (!animated) {
    if (_animation.kind == MotionKind::zoom) {
      _animation.kind = MotionKind::none;
      _animation.timer.invalidate();
    }
    applyZoomScale(scale, center);
    return;
  }
  double old = _zoomScale > 0 ? _zoomScale : 1;
  Point offset = contentOffset();
  Point unscaled{(offset.x + center.x) / old, (offset.y + center.y) / old};
  Size size = view->bounds().size;
  // Limited by the size the content will have, since contentSize() still holds the present one.
  // For content 300 wide in a view 300 wide going to scale 2, the centred target is 150; the
  // present maximum of 0 would pull it to the left edge.
  Point target = ScrollPhysics::clamp(
      {unscaled.x * scale - center.x, unscaled.y * scale - center.y}, minimumContentOffset(),
      ScrollPhysics::maximumOffset({size.width * scale, size.height * scale}, bounds().size, _contentInset));
  if (_animation.kind != MotionKind::none) finishMotion(false);
  startMotion(MotionKind::zoom, target, ScrollPhysics::kAnimatedScrollDuration, false, scale);
}

void ScrollView::zoomToRect(const Rect& rect, bool animated) {
  auto view = viewForZooming();
  if (!view || rect.width() <= 0 || rect.height() <= 0) return;
  // The smaller ratio, so the whole rect fits: bounds of 300 by 600 and a rect of 100 by 100 give
  // 3, not 6. If the zoom limits change that scale, the target still centres on the rect's middle.
  double scale = std::min(bounds().width() / rect.width(), bounds().height() / rect.height());
  scale = std::clamp(scale, _minimumZoomScale, std::max(_minimumZoomScale, _maximumZoomScale));
  Size size = view->bounds().size;
  Point target{rect.midX() * scale - bounds().width() / 2, rect.midY() * scale - bounds().height() / 2};
  target = ScrollPhysics::clamp(
      target, minimumContentOffset(),
      ScrollPhysics::maximumOffset({size.width * scale, size.height * scale}, bounds().size, _contentInset));
  if (_animation.kind != MotionKind::none) finishMotion(false);
  if (!animated) {
    updateZoomViewFrame(*view, scale);
    setContentOffset(target);
    if (auto d = delegate()) d->scrollViewDidZoom(*this);
    return;
  }
  startMotion(MotionKind::zoom, target, ScrollPhysics::kAnimatedScrollDuration, false, scale);
}

void ScrollView::handlePinch(GestureRecognizer& recognizer) {
  auto alive = weak_from_this().lock();
  auto view = viewForZooming();
  if (!view) return;
  Point location = recognizer.locationInView(this);
  // The location includes the scroll offset; applyZoomScale wants the distance from the visible
  // corner.
  Point anchor{location.x - contentOffset().x, location.y - contentOffset().y};
  switch (recognizer.state()) {
    case GestureRecognizer::State::began:
      if (_animation.kind != MotionKind::none) finishMotion(false);
      _zooming = true;
      _pinchStartScale = _zoomScale;
      if (auto d = delegate()) d->scrollViewWillBeginZooming(*this, view.get());
      [[fallthrough]];
    case GestureRecognizer::State::changed: {
      // Multiplies the scale held when the pinch began, so events don't compound. Starting at 1.5,
      // a pinch of 2 asks for 3; with a maximum of 2 that is held at 2.5 when zoom bounces and at
      // 2 when it doesn't.
      double scale = _pinchStartScale * _pinch->scale();
      double low = _minimumZoomScale;
      double high = std::max(_minimumZoomScale, _maximumZoomScale);
      if (_bouncesZoom) {
        scale = std::clamp(scale, low * (1 - kZoomOvershoot), high * (1 + kZoomOvershoot));
      } else {
        scale = std::clamp(scale, low, high);
      }
      applyZoomScale(scale, anchor);
      break;
    }
    case GestureRecognizer::State::ended:
    case GestureRecognizer::State::cancelled: {
      _zooming = false;
      double high = std::max(_minimumZoomScale, _maximumZoomScale);
      double settled = std::clamp(_zoomScale, _minimumZoomScale, high);
      // A pinch let go outside the limits springs back about the centre of the view, and
      // finishMotion reports the end of zooming when that motion is over. Inside the limits the
      // end is reported right here.
      if (settled != _zoomScale) {
        _zoomBouncing = true;
        Point center{bounds().width() / 2, bounds().height() / 2};
        Point offset = contentOffset();
        Point unscaled{(offset.x + center.x) / _zoomScale, (offset.y + center.y) / _zoomScale};
        Size size = view->bounds().size;
        Point target = ScrollPhysics::clamp(
            {unscaled.x * settled - center.x, unscaled.y * settled - center.y}, minimumContentOffset(),
            ScrollPhysics::maximumOffset({size.width * settled, size.height * settled}, bounds().size,
                                         _contentInset));
        startMotion(MotionKind::zoom, target, ScrollPhysics::kBounceDuration, false, settled);
      } else if (auto d = delegate()) {
        d->scrollViewDidEndZooming(*this, view.get(), _zoomScale);
      }
      break;
    }
    default:
      break;
  }
}

// --- Observation ---

foundation::Subscription ScrollView::observeContentOffset(OffsetObserver observer) {
  return _offsetObservers.add(std::move(observer));
}

foundation::Subscription ScrollView::observeContentSize(SizeObserver observer) {
  return _sizeObservers.add(std::move(observer));
}

foundation::Subscription ScrollView::observeContentInset(InsetObserver observer) {
  return _insetObservers.add(std::move(observer));
}

foundation::Subscription ScrollView::observePanState(PanStateObserver observer) {
  return _panStateObservers.add(std::move(observer));
}

// The offset limits are worked out from the bounds on each request, so a new size leaves no stored
// limit to refresh.
void ScrollView::boundsSizeDidChange(Size oldSize) {
  View::boundsSizeDidChange(oldSize);
  setNeedsLayout();
}

// --- Pull to refresh ---

std::shared_ptr<RefreshHeader> ScrollView::refreshHeader() const {
  auto header = _refreshHeader.lock();
  return header && header->superview().get() == this ? header : nullptr;
}

void ScrollView::setRefreshHeader(std::shared_ptr<RefreshHeader> header) {
  auto current = refreshHeader();
  if (current == header) return;
  if (current) current->removeFromSuperview();
  _refreshHeader = header;
  // Inserted at index 0, ahead of the other subviews, which leaves the order among them unchanged.
  if (header) insertSubview(header, 0);
}

// Follows the header's rule: a footer counts only while it is a subview of this scroll view.
std::shared_ptr<RefreshFooter> ScrollView::refreshFooter() const {
  auto footer = _refreshFooter.lock();
  return footer && footer->superview().get() == this ? footer : nullptr;
}

void ScrollView::setRefreshFooter(std::shared_ptr<RefreshFooter> footer) {
  auto current = refreshFooter();
  if (current == footer) return;
  if (current) current->removeFromSuperview();
  _refreshFooter = footer;
  if (footer) insertSubview(footer, 0);
}

// --- Status bar ---

bool ScrollView::scrollToTopForStatusBarTap(const std::shared_ptr<View>& root) {
  if (!root) return false;
  std::vector<std::shared_ptr<ScrollView>> found;
  collectScrollViews(root, found);
  // The search looked only from root downwards; this also drops views under a hidden or
  // transparent ancestor of root.
  std::erase_if(found, [](const auto& view) { return !isShownOnScreen(*view); });
  // With several candidates it is unclear which one the tap means, so none moves.
  if (found.size() != 1) return false;
  auto& scrollView = found.front();
  if (auto d = scrollView->delegate()) {
    if (!d->scrollViewShouldScrollToTop(*scrollView)) return false;
  }
  // Keeps the horizontal position and goes to the minimum rather than 0, since a top inset moves
  // the resting place.
  Point top{scrollView->contentOffset().x, scrollView->minimumContentOffset().y};
  // Has to come before the flag is set: ending an animated scroll clears _scrollingToTop, and the
  // report at the top would be lost.
  scrollView->stopScrolling();
  scrollView->_scrollingToTop = true;
  scrollView->setContentOffset(top, ScrollPhysics::kAnimatedScrollDuration);
  return true;
}

}  // namespace ui
