// Delivers touches to gesture recognisers and views, as the platform's
// application and window do.
//
// A finger put down at a point of a root view (a window, or any bare view in
// tests) goes to the view that hitTest finds there, and to the enabled
// recognisers of that view and of every view above it up to the root.
// Recognisers see each change first; the view gets touchesBegan / Moved /
// Ended unless a recogniser delays or cancels it. A view without
// multipleTouchEnabled gets only the first of several fingers (recognisers
// see them all); while an exclusiveTouch view is touched no other view or
// recogniser gets a finger, and the reverse. The state rules between
// recognisers are those stated in GestureRecognizer.h.
//
// Times are the main run loop's clock; recognisers that wait (long press,
// double tap) use run-loop timers, so tests advance the manual clock. One
// dispatcher serves the process (main thread only).
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/Forward.h"
#include "platform/ui/Touch.h"

namespace ui {

class EventDispatcher {
 public:
  static EventDispatcher& shared();

  // Two touches down within this time and distance count as a double tap.
  static constexpr double kMultiTapInterval = 0.35;
  static constexpr double kMultiTapDistance = 40;

  // Fingers down at points in root's coordinates, as one event.
  TouchSet touchesBegan(const std::shared_ptr<View>& root, const std::vector<Point>& points);
  // Moves fingers to points in their root's coordinates, as one event.
  void touchesMoved(const TouchSet& touches, const std::vector<Point>& points);
  void touchesEnded(const TouchSet& touches);
  void touchesCancelled(const TouchSet& touches);

  // Forgets every finger and gesture in progress, telling nobody.
  void reset();
  bool hasActiveTouches() const;
  bool isInGesture(const GestureRecognizer& recognizer) const;

  // Called by recognisers whose state changed outside touch delivery (timers).
  void recognizerStateDidChange(GestureRecognizer& recognizer);

 private:
  struct TrackedTouch {
    std::shared_ptr<Touch> touch;
    std::shared_ptr<View> view;
    bool ignored = false;
    bool viewCancelled = false;
    bool delayed = false;
    std::vector<Touch::Phase> queued;
  };

  EventDispatcher() = default;
  TrackedTouch* find(const Touch* touch);
  Event makeEvent() const;
  void deliverToRecognizers(const TouchSet& touches, Touch::Phase phase, const Event& event);
  void deliverToViews(const TouchSet& touches, Touch::Phase phase, const Event& event);
  void sendToView(View& view, const TouchSet& touches, Touch::Phase phase, const Event& event);
  bool isDelayedBy(const Touch* touch) const;
  void resolve();
  bool resolveOnce();
  void commit(GestureRecognizer& recognizer);
  void fail(GestureRecognizer& recognizer);
  void cancelTouchesInViews(GestureRecognizer& recognizer);
  void flushDelayed();
  void finishIfIdle();
  void removeFinishedTouches();
  std::vector<std::shared_ptr<GestureRecognizer>> requirementsOf(GestureRecognizer& recognizer) const;
  bool allowsSimultaneous(GestureRecognizer& a, GestureRecognizer& b) const;
  bool shouldBegin(GestureRecognizer& recognizer) const;
  bool inSession(const GestureRecognizer* recognizer) const;

  std::vector<TrackedTouch> _touches;
  std::vector<std::shared_ptr<GestureRecognizer>> _session;
  int _busy = 0;
  bool _resolving = false;
  double _lastTapTime = -1e300;
  Point _lastTapLocation;
  int _lastTapCount = 0;
  std::weak_ptr<View> _lastTapRoot;
};

}  // namespace ui
