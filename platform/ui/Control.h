// The base of views that turn touches into actions: buttons, switches,
// sliders, page controls, text fields.
//
// Targets are callbacks registered for a set of events; sendActions calls
// them in the order they were added. A touch that starts in an enabled
// control is tracked until it lifts: touch down, drags inside and outside
// (the control's touch area, pointInside, and kTouchSlop points around the
// bounds count as inside), then touch up inside or outside, or touch cancel
// when a gesture takes it. Touch up inside is a tap: a finger that left the
// inside on the way, or went down outside the bounds (in a touch area a
// subclass widened) and moved more than kTapSlop, lifts as touch up outside
// wherever it lifts.
// Setters called by code send no events; only touches (and subclasses on
// behalf of the user) do.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "platform/ui/OptionSet.h"
#include "platform/ui/View.h"

namespace ui {

enum class ControlEvents : unsigned {
  none = 0,
  touchDown = 1u << 0,
  touchDownRepeat = 1u << 1,
  touchDragInside = 1u << 2,
  touchDragOutside = 1u << 3,
  touchDragEnter = 1u << 4,
  touchDragExit = 1u << 5,
  touchUpInside = 1u << 6,
  touchUpOutside = 1u << 7,
  touchCancel = 1u << 8,
  valueChanged = 1u << 12,
  primaryActionTriggered = 1u << 13,
  editingDidBegin = 1u << 16,
  editingChanged = 1u << 17,
  editingDidEnd = 1u << 18,
  editingDidEndOnExit = 1u << 19,
  allTouchEvents = 0x00000FFFu,
  allEditingEvents = 0x000F0000u,
  allEvents = 0xFFFFFFFFu,
};

template <>
struct EnableOptionSet<ControlEvents> : std::true_type {};

enum class ControlState : unsigned { normal = 0, highlighted = 1, disabled = 2, selected = 4 };

template <>
struct EnableOptionSet<ControlState> : std::true_type {};

enum class ContentHorizontalAlignment { center, left, right, fill };
enum class ContentVerticalAlignment { center, top, bottom, fill };

class Control : public View {
 public:
  static constexpr double kTouchSlop = 70;
  // As far as a tap's finger may move (a tap recogniser's allowance).
  static constexpr double kTapSlop = 10;

  using Action = std::function<void(Control& sender)>;

  static std::shared_ptr<Control> create(const Rect& frame = {});

  // Returns an id for removeTarget.
  int addTarget(ControlEvents events, Action action);
  void removeTarget(int id);
  // Forgets these events for every target; a target left with no event goes.
  void removeTargets(ControlEvents events = ControlEvents::allEvents);
  ControlEvents allControlEvents() const;
  bool hasActions(ControlEvents events) const;
  // Calls the targets of any of these events (each target once), then the
  // onClick / onValueChanged slots when those events are among them.
  void sendActions(ControlEvents events);

  // Single-listener slots, called after the targets.
  std::function<void(Control& sender)> onClick;         // touch up inside
  std::function<void(Control& sender)> onValueChanged;  // value changed

  bool isEnabled() const { return _enabled; }
  void setEnabled(bool enabled);
  bool isSelected() const { return _selected; }
  void setSelected(bool selected);
  bool isHighlighted() const { return _highlighted; }
  void setHighlighted(bool highlighted);
  ControlState state() const;

  ContentHorizontalAlignment contentHorizontalAlignment() const { return _horizontalAlignment; }
  void setContentHorizontalAlignment(ContentHorizontalAlignment alignment);
  ContentVerticalAlignment contentVerticalAlignment() const { return _verticalAlignment; }
  void setContentVerticalAlignment(ContentVerticalAlignment alignment);

  bool isTracking() const { return _tracking; }
  bool isTouchInside() const { return _touchInside; }

  // Tracking hooks; return false to stop tracking.
  virtual bool beginTracking(const Touch& touch, const Event* event);
  virtual bool continueTracking(const Touch& touch, const Event* event);
  virtual void endTracking(const Touch* touch, const Event* event);
  virtual void cancelTracking(const Event* event);

  void touchesBegan(const TouchSet& touches, const Event* event) override;
  void touchesMoved(const TouchSet& touches, const Event* event) override;
  void touchesEnded(const TouchSet& touches, const Event* event) override;
  void touchesCancelled(const TouchSet& touches, const Event* event) override;

  // A disabled control takes no touches: they go to the view behind it.
  std::shared_ptr<View> hitTest(Point point, const Event* event) override;
  // A control's own gesture (a single tap, a slider's drag) wins over a
  // recogniser of a superview that would take the same touch.
  bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) override;

 protected:
  explicit Control(const Rect& frame = {});
  // The enabled, selected or highlighted flag changed.
  virtual void stateDidChange() {}
  // Whether recogniser (on another view) would take this control's own gesture.
  virtual bool gestureOverlapsOwnAction(const GestureRecognizer& recognizer) const;
  // Whether a point (in this control's coordinates) counts as inside while tracking.
  bool isInsideForTracking(Point point) const;
  // Whether the touch being tracked can still lift as a tap (see above).
  bool isStillATap() const;
  // Follows the tracked finger to point (window coordinates).
  void noteFingerAt(Point point);

 private:
  struct Target {
    int id;
    ControlEvents events;
    Action action;
  };
  std::vector<Target> _targets;
  int _nextTargetId = 0;
  bool _enabled = true;
  bool _selected = false;
  bool _highlighted = false;
  bool _tracking = false;
  bool _touchInside = false;
  // Where the tracked finger went down (window coordinates), whether that
  // was inside the bounds, how far it has got from there and whether it
  // has left the inside on the way.
  Point _touchStart;
  bool _startedInBounds = true;
  double _farthestMove = 0;
  bool _wentOutside = false;
  ContentHorizontalAlignment _horizontalAlignment = ContentHorizontalAlignment::center;
  ContentVerticalAlignment _verticalAlignment = ContentVerticalAlignment::center;
};

}  // namespace ui
