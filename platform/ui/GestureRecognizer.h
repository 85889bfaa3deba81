// The base of gesture recognisers (tap, long press, pan, pinch, swipe,
// screen-edge pan).
//
// A recogniser attached to a view sees the touches that start in that view or
// its subviews, before the views themselves do. It starts in `possible`; a
// discrete gesture (tap, swipe) goes to `ended` once, a continuous one (pan,
// long press, pinch) goes through `began`, `changed`... to `ended` or
// `cancelled`; a gesture that cannot be this one goes to `failed`. Targets
// run on every transition except to failed. When every finger has lifted and
// every recogniser of the gesture has finished, they return to `possible`.
//
// Rules between recognisers, applied by the EventDispatcher: a recogniser
// that requires another to fail waits until that one fails (and fails itself
// if the other recognises); a recogniser that recognises makes the others of
// the same gesture fail (or cancels them) unless a delegate lets both run
// together; the delegate and every view from the touched view up to the
// recogniser's view may stop it from beginning. With cancelsTouchesInView
// the touched view gets touchesCancelled once the gesture is recognised.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/Forward.h"

namespace ui {

class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& /*recognizer*/) { return true; }
  virtual bool gestureRecognizerShouldReceiveTouch(GestureRecognizer& /*recognizer*/, const Touch& /*touch*/) {
    return true;
  }
  virtual bool gestureRecognizerShouldRecognizeSimultaneously(GestureRecognizer& /*recognizer*/,
                                                              GestureRecognizer& /*other*/) {
    return false;
  }
  virtual bool gestureRecognizerShouldRequireFailureOf(GestureRecognizer& /*recognizer*/,
                                                       GestureRecognizer& /*other*/) {
    return false;
  }
  virtual bool gestureRecognizerShouldBeRequiredToFailBy(GestureRecognizer& /*recognizer*/,
                                                         GestureRecognizer& /*other*/) {
    return false;
  }
};

class GestureRecognizer : public std::enable_shared_from_this<GestureRecognizer> {
 public:
  enum class State { possible, began, changed, ended, cancelled, failed };
  static constexpr State kRecognized = State::ended;
  using Action = std::function<void(GestureRecognizer&)>;

  virtual ~GestureRecognizer() = default;
  GestureRecognizer(const GestureRecognizer&) = delete;
  GestureRecognizer& operator=(const GestureRecognizer&) = delete;

  // Returns an id for removeTarget.
  int addTarget(Action action);
  void removeTarget(int id);
  void removeAllTargets();

  State state() const { return _state; }
  std::shared_ptr<View> view() const { return _view.lock(); }
  bool isEnabled() const { return _enabled; }
  // Disabling a recogniser in the middle of a gesture cancels it.
  void setEnabled(bool enabled);
  bool cancelsTouchesInView() const { return _cancelsTouchesInView; }
  void setCancelsTouchesInView(bool cancels) { _cancelsTouchesInView = cancels; }
  // The touched view gets no touches until this recogniser has failed (and
  // none at all if it recognises).
  bool delaysTouchesBegan() const { return _delaysTouchesBegan; }
  void setDelaysTouchesBegan(bool delays) { _delaysTouchesBegan = delays; }

  std::shared_ptr<GestureRecognizerDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<GestureRecognizerDelegate> delegate) { _delegate = std::move(delegate); }

  // This recogniser waits for other to fail before it recognises.
  void requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other);

  // The centre of the fingers in a view's coordinates (nullptr: the root's).
  Point locationInView(const View* view) const;
  // Fingers still down.
  std::size_t numberOfTouches() const;
  Point locationOfTouch(std::size_t index, const View* view) const;

  // Touch handling, called by the dispatcher; subclasses override and call
  // setState().
  virtual void touchesBegan(const TouchSet& touches, const Event& event);
  virtual void touchesMoved(const TouchSet& touches, const Event& event);
  virtual void touchesEnded(const TouchSet& touches, const Event& event);
  virtual void touchesCancelled(const TouchSet& touches, const Event& event);

  // Whether this one may stop other from recognising, and the reverse.
  virtual bool canPrevent(const GestureRecognizer& /*other*/) const { return true; }
  virtual bool canBePreventedBy(const GestureRecognizer& /*other*/) const { return true; }

 protected:
  GestureRecognizer() = default;

  // Moves the state machine. From possible, began and ended (recognised) may
  // have to wait for other recognisers; the dispatcher decides.
  void setState(State state);
  // Back to the start, after a gesture is over.
  virtual void reset() {}
  // True while the recogniser waits for another touch of the same gesture
  // (the second tap of a double tap) after every finger has lifted.
  virtual bool isAwaitingMoreTouches() const { return false; }
  // Touches seen since the last reset, lifted ones included.
  const TouchSet& trackedTouches() const { return _touches; }
  // The touches not lifted or cancelled.
  TouchSet activeTouches() const;
  // The centre of points in root coordinates.
  static Point centroid(const TouchSet& touches);
  // Converts a point in root coordinates into a view's coordinates.
  Point rootToView(Point point, const View* view) const;

 private:
  friend class EventDispatcher;
  friend class View;
  void attachToView(std::weak_ptr<View> view) { _view = std::move(view); }
  void fireActions();
  void resetForNextGesture();
  bool isPending() const { return _pending.has_value(); }
  bool isRecognizing() const { return _state == State::began || _state == State::changed; }
  bool isFinished() const {
    return _state == State::ended || _state == State::cancelled || _state == State::failed;
  }
  // Receives touches: possible and not waiting, or in progress.
  bool isReceiving() const { return (_state == State::possible && !_pending) || isRecognizing(); }

  State _state = State::possible;
  std::optional<State> _pending;
  bool _pendingEnd = false;
  bool _enabled = true;
  bool _cancelsTouchesInView = true;
  bool _delaysTouchesBegan = false;
  std::weak_ptr<View> _view;
  std::weak_ptr<GestureRecognizerDelegate> _delegate;
  std::vector<std::weak_ptr<GestureRecognizer>> _requiredToFail;
  std::vector<std::pair<int, Action>> _actions;
  int _nextActionId = 0;
  TouchSet _touches;
  std::weak_ptr<View> _root;
};

}  // namespace ui
