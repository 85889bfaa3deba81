// A view whose content is larger than itself and moves under the finger.
//
// The content offset is the bounds' origin: the point of the content shown
// at the top left. Limits come from the content size and insets (see
// ScrollPhysics); a drag past them rubber-bands when the axis bounces, and the
// content springs back when let go. A drag is the scroll view's own pan
// recogniser (panGestureRecognizer()); when it ends, the content decelerates
// on the run loop's clock (60 frames a second), or snaps to a page boundary
// when paging is on.
//
// Run-loop mode: from the start of a drag until the scroll view comes to
// rest (deceleration included) the main run loop is in Tracking mode, so
// timers added for Default mode wait; the last scroll view to come to rest
// puts it back in Default.
//
// Zoom: when the delegate returns a view for zooming and the maximum scale
// exceeds the minimum, a pinch scales that view about the fingers' centre
// within the limits (overshooting a little while pinching when bouncesZoom,
// and springing back). The owner handles double taps itself, with
// setZoomScale or zoomToRect.
//
// Observers of the content offset, content size, content inset and the pan's
// state (observeContentOffset and friends) are for components that follow a
// scroll view, such as pull-to-refresh. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/ObserverList.h"
#include "platform/foundation/Subscription.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/ScrollPhysics.h"
#include "platform/ui/ScrollViewDelegate.h"
#include "platform/ui/View.h"

namespace ui {

class RefreshHeader;
class RefreshFooter;

enum class ScrollViewKeyboardDismissMode { none, onDrag, interactive };
enum class ScrollViewIndicatorStyle { defaultStyle, black, white };

class ScrollView : public View {
 public:
  static std::shared_ptr<ScrollView> create(const Rect& frame = {});
  ~ScrollView() override;

  std::shared_ptr<ScrollViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<ScrollViewDelegate> delegate) { _delegate = std::move(delegate); }

  // --- Content ---
  Size contentSize() const { return _contentSize; }
  void setContentSize(Size size);
  Point contentOffset() const { return bounds().origin; }
  // Sets at once (didScroll follows); no limits are applied.
  void setContentOffset(Point offset);
  // Animated moves over kAnimatedScrollDuration and ends with
  // didEndScrollingAnimation; unanimated is setContentOffset(offset).
  void setContentOffset(Point offset, bool animated);
  // Over a given time (seconds), ease out; didEndScrollingAnimation at the end.
  void setContentOffset(Point offset, double duration);
  const EdgeInsets& contentInset() const { return _contentInset; }
  void setContentInset(const EdgeInsets& inset);
  const EdgeInsets& scrollIndicatorInsets() const { return _indicatorInsets; }
  void setScrollIndicatorInsets(const EdgeInsets& insets) { _indicatorInsets = insets; }
  // The offsets the content rests between.
  Point minimumContentOffset() const;
  Point maximumContentOffset() const;
  // Scrolls the least so that rect (content coordinates) shows.
  void scrollRectToVisible(const Rect& rect, bool animated);

  // --- Behaviour ---
  bool isScrollEnabled() const { return _scrollEnabled; }
  void setScrollEnabled(bool enabled);
  bool isPagingEnabled() const { return _pagingEnabled; }
  void setPagingEnabled(bool enabled) { _pagingEnabled = enabled; }
  bool bounces() const { return _bounces; }
  void setBounces(bool bounces) { _bounces = bounces; }
  // Bounce on an axis even when the content fits.
  bool alwaysBounceVertical() const { return _alwaysBounceVertical; }
  void setAlwaysBounceVertical(bool bounce) { _alwaysBounceVertical = bounce; }
  bool alwaysBounceHorizontal() const { return _alwaysBounceHorizontal; }
  void setAlwaysBounceHorizontal(bool bounce) { _alwaysBounceHorizontal = bounce; }
  bool isDirectionalLockEnabled() const { return _directionalLock; }
  void setDirectionalLockEnabled(bool enabled) { _directionalLock = enabled; }
  bool scrollsToTop() const { return _scrollsToTop; }
  void setScrollsToTop(bool scrolls) { _scrollsToTop = scrolls; }
  double decelerationRate() const { return _decelerationRate; }
  void setDecelerationRate(double rate) { _decelerationRate = rate; }
  ScrollViewKeyboardDismissMode keyboardDismissMode() const { return _keyboardDismissMode; }
  void setKeyboardDismissMode(ScrollViewKeyboardDismissMode mode) { _keyboardDismissMode = mode; }
  bool showsHorizontalScrollIndicator() const { return _showsHorizontalIndicator; }
  void setShowsHorizontalScrollIndicator(bool shows) { _showsHorizontalIndicator = shows; }
  bool showsVerticalScrollIndicator() const { return _showsVerticalIndicator; }
  void setShowsVerticalScrollIndicator(bool shows) { _showsVerticalIndicator = shows; }
  ScrollViewIndicatorStyle indicatorStyle() const { return _indicatorStyle; }
  void setIndicatorStyle(ScrollViewIndicatorStyle style) { _indicatorStyle = style; }
  bool delaysContentTouches() const { return _delaysContentTouches; }
  void setDelaysContentTouches(bool delays) { _delaysContentTouches = delays; }
  bool canCancelContentTouches() const { return _canCancelContentTouches; }
  void setCanCancelContentTouches(bool cancels) { _canCancelContentTouches = cancels; }

  // --- State ---
  // A finger is down on the content (it may not have moved yet).
  bool isTracking() const { return _tracking; }
  // The content has started to move under the finger.
  bool isDragging() const { return _dragging; }
  // Moving on by itself after the finger lifted.
  bool isDecelerating() const { return _decelerating; }
  bool isZooming() const { return _zooming; }
  bool isZoomBouncing() const { return _zoomBouncing; }
  // An animated offset change (setContentOffset animated, scroll to top) runs.
  bool isScrollAnimating() const { return _animation.kind == MotionKind::animatedScroll; }

  // --- Zoom ---
  double zoomScale() const { return _zoomScale; }
  void setZoomScale(double scale);
  void setZoomScale(double scale, bool animated);
  double minimumZoomScale() const { return _minimumZoomScale; }
  void setMinimumZoomScale(double scale);
  double maximumZoomScale() const { return _maximumZoomScale; }
  void setMaximumZoomScale(double scale);
  bool bouncesZoom() const { return _bouncesZoom; }
  void setBouncesZoom(bool bounces) { _bouncesZoom = bounces; }
  // Zooms so that rect (in the zoomed view's coordinates) fills the bounds.
  void zoomToRect(const Rect& rect, bool animated);
  std::shared_ptr<View> viewForZooming();

  // --- Recognisers ---
  // Made when the scroll view is first touched, placed or asked for them.
  const std::shared_ptr<PanGestureRecognizer>& panGestureRecognizer();
  const std::shared_ptr<PinchGestureRecognizer>& pinchGestureRecognizer();

  // --- Observation ---
  using OffsetObserver = std::function<void(Point oldOffset, Point newOffset)>;
  [[nodiscard]] foundation::Subscription observeContentOffset(OffsetObserver observer);
  using SizeObserver = std::function<void(Size oldSize, Size newSize)>;
  [[nodiscard]] foundation::Subscription observeContentSize(SizeObserver observer);
  using InsetObserver = std::function<void(const EdgeInsets& oldInset, const EdgeInsets& newInset)>;
  [[nodiscard]] foundation::Subscription observeContentInset(InsetObserver observer);
  using PanStateObserver = std::function<void(GestureRecognizer::State state)>;
  [[nodiscard]] foundation::Subscription observePanState(PanStateObserver observer);

  // --- Pull to refresh ---
  // The pull-down header and load-more footer shown in this scroll view;
  // setting one replaces (and removes) the one before.
  std::shared_ptr<RefreshHeader> refreshHeader() const;
  void setRefreshHeader(std::shared_ptr<RefreshHeader> header);
  std::shared_ptr<RefreshFooter> refreshFooter() const;
  void setRefreshFooter(std::shared_ptr<RefreshFooter> footer);

  // Stops any deceleration, bounce or animated offset where it is.
  void stopScrolling();

  // A tap on the status bar: the one visible scroll view under root with
  // scrollsToTop (when there is exactly one) scrolls to its top, animated,
  // then reports didScrollToTop. Returns whether one scrolled.
  static bool scrollToTopForStatusBarTap(const std::shared_ptr<View>& root);
  // Scroll views between drag start and rest, process-wide.
  static int trackingCount();

  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;
  std::shared_ptr<View> hitTest(Point point, const Event* event) override;
  void didMoveToSuperview() override;

  // Lists (tables, collections) make cells only for their shown part
  // (ListShownPart.h); a scroll view that is not a list tells the lists
  // inside it when its content moves.
  virtual bool isList() const { return false; }
  virtual void shownPartMayHaveChanged() {}

 protected:
  explicit ScrollView(const Rect& frame = {});
  // Called after every offset change, before the delegate's didScroll.
  virtual void contentOffsetDidChange(Point /*oldOffset*/) {}
  virtual void contentSizeDidChange(Size /*oldSize*/) {}
  void boundsSizeDidChange(Size oldSize) override;

 private:
  enum class MotionKind { none, deceleration, animatedScroll, zoom };
  struct Motion {
    MotionKind kind = MotionKind::none;
    Point from;
    Point to;
    double fromScale = 1;
    double toScale = 1;
    double start = 0;
    double duration = 0;
    bool evenDeceleration = false;
    foundation::Timer timer;
  };

  void ensureRecognizers();
  void handlePan(GestureRecognizer& recognizer);
  void handlePinch(GestureRecognizer& recognizer);
  void beginDrag();
  void endDrag(Point velocityPerSecond);
  bool canScrollHorizontally() const;
  bool canScrollVertically() const;
  Point restingOffset(Point offset) const;
  // Runs an offset (and scale) change over time on the clock.
  void startMotion(MotionKind kind, Point to, double duration, bool evenDeceleration, double toScale);
  void motionFrame();
  void finishMotion(bool completed);
  void applyZoomScale(double scale, Point anchorInBounds);
  void updateZoomViewFrame(View& zoomView, double scale);
  void enterTrackingMode();
  void leaveTrackingMode();
  void updatePinchEnabled();

  std::weak_ptr<ScrollViewDelegate> _delegate;
  Size _contentSize;
  EdgeInsets _contentInset;
  EdgeInsets _indicatorInsets;

  bool _scrollEnabled = true;
  bool _pagingEnabled = false;
  bool _bounces = true;
  bool _alwaysBounceVertical = false;
  bool _alwaysBounceHorizontal = false;
  bool _directionalLock = false;
  bool _scrollsToTop = true;
  double _decelerationRate = ScrollPhysics::kNormalDecelerationRate;
  ScrollViewKeyboardDismissMode _keyboardDismissMode = ScrollViewKeyboardDismissMode::none;
  bool _showsHorizontalIndicator = true;
  bool _showsVerticalIndicator = true;
  ScrollViewIndicatorStyle _indicatorStyle = ScrollViewIndicatorStyle::defaultStyle;
  bool _delaysContentTouches = true;
  bool _canCancelContentTouches = true;

  bool _tracking = false;
  bool _dragging = false;
  bool _decelerating = false;
  bool _zooming = false;
  bool _zoomBouncing = false;
  bool _inTrackingMode = false;
  bool _scrollingToTop = false;
  Point _dragStartOffset;
  Point _dragLockAxis;  // 1 on the axis a directional lock keeps; 0,0 while undecided
  long _dragStartPageX = 0;
  long _dragStartPageY = 0;

  double _zoomScale = 1;
  double _minimumZoomScale = 1;
  double _maximumZoomScale = 1;
  bool _bouncesZoom = true;
  double _pinchStartScale = 1;
  std::weak_ptr<View> _zoomingView;

  Motion _animation;
  std::weak_ptr<RefreshHeader> _refreshHeader;
  std::weak_ptr<RefreshFooter> _refreshFooter;

  std::shared_ptr<PanGestureRecognizer> _pan;
  std::shared_ptr<PinchGestureRecognizer> _pinch;

  foundation::ObserverList<Point, Point> _offsetObservers;
  foundation::ObserverList<Size, Size> _sizeObservers;
  foundation::ObserverList<const EdgeInsets&, const EdgeInsets&> _insetObservers;
  foundation::ObserverList<GestureRecognizer::State> _panStateObservers;
};

}  // namespace ui
