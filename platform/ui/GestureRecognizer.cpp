/*
 * Keeps a recogniser's state, touches and actions, and turns setState() requests into changes.
 * Outside a gesture, began or ended takes effect at once. Inside one it is only noted in _pending,
 * with _state still possible, until EventDispatcher commits or fails it. Actions fire on began,
 * changed, ended and cancelled, but not on failure.
 */
#include "platform/ui/GestureRecognizer.h"

#include <algorithm>

#include "platform/ui/EventDispatcher.h"
#include "platform/ui/Touch.h"
#include "platform/ui/View.h"

namespace ui {

int GestureRecognizer::addTarget(Action action) {
  // Ids count up and are not reused after a removal, so an old id cannot remove a newer action.
  int id = ++_nextActionId;
  _actions.emplace_back(id, std::move(action));
  return id;
}

void GestureRecognizer::removeTarget(int id) {
  std::erase_if(_actions, [&](const auto& entry) { return entry.first == id; });
}

void GestureRecognizer::removeAllTargets() { _actions.clear(); }

void GestureRecognizer::setEnabled(bool enabled) {
  if (enabled == _enabled) return;
  _enabled = enabled;
  if (enabled) return;
  // Disabling in mid-gesture must finish the recogniser, or others that require it to fail would
  // go on waiting.
  if (isRecognizing()) {
    setState(State::cancelled);
  } else if (_state == State::possible && EventDispatcher::shared().isInGesture(*this)) {
    setState(State::failed);
  }
}

void GestureRecognizer::requireGestureRecognizerToFail(const std::shared_ptr<GestureRecognizer>& other) {
  if (!other || other.get() == this) return;
  _requiredToFail.push_back(other);
}

TouchSet GestureRecognizer::activeTouches() const {
  TouchSet active;
  for (const auto& touch : _touches) {
    if (touch->phase() != Touch::Phase::ended && touch->phase() != Touch::Phase::cancelled) active.push_back(touch);
  }
  return active;
}

Point GestureRecognizer::centroid(const TouchSet& touches) {
  // Avoids dividing by zero. Otherwise the mean: (10, 20) and (30, 40) give (20, 30).
  if (touches.empty()) return {};
  Point sum;
  for (const auto& touch : touches) {
    Point location = touch->locationInView(nullptr);
    sum.x += location.x;
    sum.y += location.y;
  }
  return {sum.x / static_cast<double>(touches.size()), sum.y / static_cast<double>(touches.size())};
}

Point GestureRecognizer::rootToView(Point point, const View* view) const {
  if (view == nullptr) return point;
  auto root = _root.lock();
  return view->convertPointFrom(point, root.get());
}

Point GestureRecognizer::locationInView(const View* view) const {
  TouchSet active = activeTouches();
  // Once all fingers are lifted the finished touches are used, so an action fired on ended still
  // gets a location.
  return rootToView(centroid(active.empty() ? _touches : active), view);
}

std::size_t GestureRecognizer::numberOfTouches() const { return activeTouches().size(); }

Point GestureRecognizer::locationOfTouch(std::size_t index, const View* view) const {
  TouchSet active = activeTouches();
  if (index >= active.size()) return {};
  return active[index]->locationInView(view);
}

void GestureRecognizer::touchesBegan(const TouchSet& /*touches*/, const Event& /*event*/) {}
void GestureRecognizer::touchesMoved(const TouchSet& /*touches*/, const Event& /*event*/) {}
void GestureRecognizer::touchesEnded(const TouchSet& /*touches*/, const Event& /*event*/) {}

void GestureRecognizer::touchesCancelled(const TouchSet& /*touches*/, const Event& /*event*/) {
  if (isRecognizing()) {
    setState(State::cancelled);
  } else if (_state == State::possible) {
    setState(State::failed);
  }
}

void GestureRecognizer::fireActions() {
  // An action may release the recogniser or change its targets, so both are held for the round. A
  // target removed by an earlier action still runs this time.
  auto protector = shared_from_this();
  auto actions = _actions;
  for (auto& [id, action] : actions) {
    if (action) action(*this);
  }
}

void GestureRecognizer::resetForNextGesture() {
  _state = State::possible;
  _pending.reset();
  _pendingEnd = false;
  _touches.clear();
  // Comes last, so the overridable reset() finds the shared state already cleared.
  reset();
}

void GestureRecognizer::setState(State state) {
  EventDispatcher& dispatcher = EventDispatcher::shared();
  bool inGesture = dispatcher.isInGesture(*this);
  switch (state) {
    case State::possible:
      // Ignored: the way back to possible is resetForNextGesture().
      return;
    case State::began:
    case State::ended:
      if (_state == State::possible && !_pending) {
        if (!inGesture) {
          _state = state;
          fireActions();
          return;
        }
        // _state stays possible, which keeps recognisers that require this one to fail waiting.
        _pending = state;
        dispatcher.recognizerStateDidChange(*this);
        return;
      }
      if (_pending == State::began && state == State::ended) {
        // Remembered, so that commit() can deliver began and then ended.
        _pendingEnd = true;
        return;
      }
      if (state == State::ended && isRecognizing()) {
        _state = State::ended;
        fireActions();
        // Reported after the actions, so the targets hear of the end before the dispatcher settles
        // the others.
        if (inGesture) dispatcher.recognizerStateDidChange(*this);
      }
      return;
    case State::changed:
      if (isRecognizing()) {
        _state = State::changed;
        fireActions();
      }
      return;
    case State::cancelled:
      // The targets never heard of a began, so this becomes a silent failure and not a cancel.
      if (_pending) {
        _pending.reset();
        _pendingEnd = false;
        _state = State::failed;
        if (inGesture) dispatcher.recognizerStateDidChange(*this);
        return;
      }
      if (isRecognizing()) {
        _state = State::cancelled;
        fireActions();
        if (inGesture) dispatcher.recognizerStateDidChange(*this);
      }
      return;
    case State::failed:
      if (_state == State::possible) {
        _state = State::failed;
        _pending.reset();
        _pendingEnd = false;
        if (inGesture) dispatcher.recognizerStateDidChange(*this);
      }
      return;
  }
}

}  // namespace ui
