/*
 * Tracks one finger from touch down to lift or cancel and reports it as control events to
 * registered targets and slots. The touch handlers update the inside, distance and highlight state
 * first and call sendActions afterwards, so callbacks see the new state. touchesBegan resets what
 * the later handlers build on, and isStillATap uses that record to choose between touch up inside
 * and outside.
 */
#include "platform/ui/Control.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Touch.h"

namespace ui {

std::shared_ptr<Control> Control::create(const Rect& frame) {
  return std::shared_ptr<Control>(new Control(frame));
}

Control::Control(const Rect& frame) : View(frame) {}

int Control::addTarget(ControlEvents events, Action action) {
  int id = ++_nextTargetId;
  _targets.push_back({id, events, std::move(action)});
  return id;
}

void Control::removeTarget(int id) {
  std::erase_if(_targets, [&](const Target& target) { return target.id == id; });
}

void Control::removeTargets(ControlEvents events) {
  // A target for touchDown and touchUpInside keeps touchUpInside when only touchDown is removed.
  for (auto& target : _targets) target.events = target.events & ~events;
  std::erase_if(_targets, [](const Target& target) { return target.events == ControlEvents::none; });
}

ControlEvents Control::allControlEvents() const {
  ControlEvents all = ControlEvents::none;
  for (const auto& target : _targets) all |= target.events;
  return all;
}

bool Control::hasActions(ControlEvents events) const { return intersects(allControlEvents(), events); }

void Control::sendActions(ControlEvents events) {
  // Keeps the control alive if a callback drops the last outside reference to it.
  auto protector = sharedView();
  // Iterates over a copy, since an action may add or remove targets. One removed during the send
  // is still called this time, and one added waits for the next.
  std::vector<Target> targets = _targets;
  for (const auto& target : targets) {
    if (intersects(target.events, events) && target.action) target.action(*this);
  }
  if (intersects(events, ControlEvents::touchUpInside) && onClick) {
    // The slot is copied so that the handler can replace or clear onClick while it runs.
    auto slot = onClick;
    slot(*this);
  }
  if (intersects(events, ControlEvents::valueChanged) && onValueChanged) {
    auto slot = onValueChanged;
    slot(*this);
  }
}

void Control::setEnabled(bool enabled) {
  if (enabled == _enabled) return;
  _enabled = enabled;
  // Clears the flag directly rather than through setHighlighted, so stateDidChange runs once for
  // both changes.
  if (!enabled) _highlighted = false;
  stateDidChange();
}

void Control::setSelected(bool selected) {
  if (selected == _selected) return;
  _selected = selected;
  stateDidChange();
}

void Control::setHighlighted(bool highlighted) {
  if (highlighted == _highlighted) return;
  _highlighted = highlighted;
  stateDidChange();
}

ControlState Control::state() const {
  ControlState state = ControlState::normal;
  if (_highlighted) state |= ControlState::highlighted;
  if (!_enabled) state |= ControlState::disabled;
  if (_selected) state |= ControlState::selected;
  return state;
}

void Control::setContentHorizontalAlignment(ContentHorizontalAlignment alignment) {
  _horizontalAlignment = alignment;
  setNeedsLayout();
}

void Control::setContentVerticalAlignment(ContentVerticalAlignment alignment) {
  _verticalAlignment = alignment;
  setNeedsLayout();
}

bool Control::isInsideForTracking(Point point) const {
  // A negative inset widens the area: a 100 by 40 control reaches from -70 to 170 across and from
  // -70 to 110 down.
  Rect area = bounds().insetBy(-kTouchSlop, -kTouchSlop);
  return area.contains(point) || pointInside(point, nullptr);
}

bool Control::isStillATap() const {
  // Leaving the inside is final for this touch. A finger that started in the bounds may otherwise
  // move any distance within the area.
  if (_wentOutside) return false;
  return _startedInBounds || _farthestMove <= kTapSlop;
}

void Control::noteFingerAt(Point point) {
  // Keeps the maximum, so moving back does not undo it: a move of 6 by 8 counts as 10 even after
  // the finger returns, and 10 still passes as a tap.
  _farthestMove = std::max(_farthestMove, std::hypot(point.x - _touchStart.x, point.y - _touchStart.y));
}

bool Control::beginTracking(const Touch& /*touch*/, const Event* /*event*/) { return true; }

bool Control::continueTracking(const Touch& /*touch*/, const Event* /*event*/) { return true; }

void Control::endTracking(const Touch* /*touch*/, const Event* /*event*/) {}

void Control::cancelTracking(const Event* /*event*/) {}

void Control::touchesBegan(const TouchSet& touches, const Event* event) {
  // While a touch is tracked, further fingers are ignored and cannot reset its record.
  if (touches.empty() || _tracking) return;
  auto protector = sharedView();
  const Touch& touch = *touches.front();
  _touchInside = true;
  _touchStart = touch.locationInView(nullptr);
  _startedInBounds = bounds().contains(touch.locationInView(this));
  _farthestMove = 0;
  _wentOutside = false;
  // Returning false stops only the tracking hooks; highlighting and events carry on.
  _tracking = beginTracking(touch, event);
  setHighlighted(true);
  ControlEvents events = ControlEvents::touchDown;
  // Both flags go in one send, so a target registered for both is called once.
  if (touch.tapCount() > 1) events |= ControlEvents::touchDownRepeat;
  sendActions(events);
}

void Control::touchesMoved(const TouchSet& touches, const Event* event) {
  if (touches.empty()) return;
  auto protector = sharedView();
  const Touch& touch = *touches.front();
  noteFingerAt(touch.locationInView(nullptr));
  bool inside = isInsideForTracking(touch.locationInView(this));
  bool wasInside = _touchInside;
  _touchInside = inside;
  if (!inside) _wentOutside = true;
  setHighlighted(inside);
  if (_tracking) _tracking = continueTracking(touch, event);
  ControlEvents events = inside ? ControlEvents::touchDragInside : ControlEvents::touchDragOutside;
  // Enter and exit are added to the drag event only when the finger crosses the border, hence the
  // saved wasInside.
  if (inside != wasInside) events |= inside ? ControlEvents::touchDragEnter : ControlEvents::touchDragExit;
  sendActions(events);
}

void Control::touchesEnded(const TouchSet& touches, const Event* event) {
  if (touches.empty()) return;
  auto protector = sharedView();
  const Touch& touch = *touches.front();
  noteFingerAt(touch.locationInView(nullptr));
  bool inside = isInsideForTracking(touch.locationInView(this));
  // Set before endTracking so the hook can read where the finger lifted. Tracking and highlight
  // are cleared before the actions run, while isTouchInside stays readable until they have
  // finished.
  _touchInside = inside;
  if (_tracking) endTracking(&touch, event);
  _tracking = false;
  setHighlighted(false);
  sendActions(inside && isStillATap() ? ControlEvents::touchUpInside : ControlEvents::touchUpOutside);
  _touchInside = false;
}

void Control::touchesCancelled(const TouchSet& /*touches*/, const Event* event) {
  auto protector = sharedView();
  if (_tracking) cancelTracking(event);
  _tracking = false;
  _touchInside = false;
  setHighlighted(false);
  sendActions(ControlEvents::touchCancel);
}

std::shared_ptr<View> Control::hitTest(Point point, const Event* event) {
  if (!_enabled) return nullptr;
  return View::hitTest(point, event);
}

bool Control::gestureOverlapsOwnAction(const GestureRecognizer& recognizer) const {
  auto tap = dynamic_cast<const TapGestureRecognizer*>(&recognizer);
  // Only a one-finger single tap competes with the control's own tap; a double tap on a superview
  // may still begin.
  return tap && tap->numberOfTapsRequired() == 1 && tap->numberOfTouchesRequired() == 1;
}

bool Control::gestureRecognizerShouldBegin(GestureRecognizer& recognizer) {
  // Recognisers attached to the control itself are not held back here.
  if (recognizer.view().get() != this && gestureOverlapsOwnAction(recognizer)) return false;
  return View::gestureRecognizerShouldBegin(recognizer);
}

}  // namespace ui
