/*
 * Takes each batch of finger changes along one path: update the Touch objects, build an event,
 * tell the recognisers, settle their states, tell the views, settle again, and close the gesture
 * once no finger is down. _touches holds the fingers with their delivery flags, and _session the
 * recognisers that joined the gesture. Inside a gesture a recogniser only proposes to begin or
 * end, through _pending; resolve() then commits or fails the proposal. _session can outlive the
 * fingers, because a recogniser may still be waiting for another touch.
 */
#include "platform/ui/EventDispatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/RunLoop.h"
#include "platform/ui/Event.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/View.h"

namespace ui {

namespace {

using State = GestureRecognizer::State;

bool isOver(const Touch& touch) {
  return touch.phase() == Touch::Phase::ended || touch.phase() == Touch::Phase::cancelled;
}

bool contains(const TouchSet& touches, const Touch* touch) {
  return std::any_of(touches.begin(), touches.end(), [&](const auto& t) { return t.get() == touch; });
}

// A counter and not a flag, so that when a callback enters the dispatcher again, the inner exit
// does not mark the outer call as done.
class BusyScope {
 public:
  explicit BusyScope(int& counter) : _counter(counter) { ++_counter; }
  ~BusyScope() { --_counter; }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  int& _counter;
};

double now() { return foundation::RunLoop::main().now(); }

}  // namespace

EventDispatcher& EventDispatcher::shared() {
  static EventDispatcher dispatcher;
  return dispatcher;
}

bool EventDispatcher::inSession(const GestureRecognizer* recognizer) const {
  return std::any_of(_session.begin(), _session.end(), [&](const auto& r) { return r.get() == recognizer; });
}

bool EventDispatcher::isInGesture(const GestureRecognizer& recognizer) const { return inSession(&recognizer); }

// Looks at phases and not at whether _touches is empty, since a lifted finger stays listed while
// its delivery is delayed.
bool EventDispatcher::hasActiveTouches() const {
  return std::any_of(_touches.begin(), _touches.end(), [](const auto& t) { return !isOver(*t.touch); });
}

// The result points into _touches, so it must not be kept across anything that adds or removes
// fingers, handlers included.
EventDispatcher::TrackedTouch* EventDispatcher::find(const Touch* touch) {
  for (auto& tracked : _touches) {
    if (tracked.touch.get() == touch) return &tracked;
  }
  return nullptr;
}

// Fingers that ended in this batch are still included, because they are removed only after
// delivery.
Event EventDispatcher::makeEvent() const {
  TouchSet all;
  for (const auto& tracked : _touches) all.push_back(tracked.touch);
  return Event::touches(std::move(all), now());
}

void EventDispatcher::reset() {
  // The list is taken out first, so each recogniser is already outside the gesture when its reset
  // runs.
  auto session = std::move(_session);
  _session.clear();
  for (auto& recognizer : session) recognizer->resetForNextGesture();
  _touches.clear();
  // So far in the past that the next finger cannot count as a repeat.
  _lastTapTime = -1e300;
  _lastTapCount = 0;
  _lastTapRoot.reset();
}

// --- Entry points ---

TouchSet EventDispatcher::touchesBegan(const std::shared_ptr<View>& root, const std::vector<Point>& points) {
  if (!root) return {};
  // A finger whose window is gone may never be lifted; left here, it would keep hasActiveTouches()
  // true and the gesture open.
  std::erase_if(_touches, [](const TrackedTouch& t) { return !t.touch->window(); });
  // hitTest needs current frames, so pending layout is done first.
  root->layoutIfNeeded();
  BusyScope busy(_busy);
  double time = now();
  TouchSet began;
  for (Point point : points) {
    std::shared_ptr<Touch> touch(new Touch());
    touch->_window = root;
    touch->_location = touch->_previousLocation = point;
    touch->_timestamp = time;
    touch->_phase = Touch::Phase::began;
    // Measured from the lift of the last tap to this touch down. A lift at 1.00 s at (100, 100)
    // and a touch at 1.30 s at (130, 120) are 0.30 s and about 36 points apart, so the count goes
    // up by one. Fingers in the same batch are compared with the same earlier tap, not with each
    // other.
    bool repeat = _lastTapRoot.lock() == root && time - _lastTapTime <= kMultiTapInterval &&
                  std::hypot(point.x - _lastTapLocation.x, point.y - _lastTapLocation.y) <= kMultiTapDistance;
    touch->_tapCount = repeat ? _lastTapCount + 1 : 1;

    TrackedTouch tracked;
    tracked.touch = touch;
    tracked.view = root->hitTest(point, nullptr);
    touch->_view = tracked.view;
    if (tracked.view) {
      // Only live, accepted fingers on another view can shut this one out. An ignored finger gets
      // no recogniser and no view calls, but it stays tracked and holds the gesture open until it
      // is lifted.
      for (const auto& other : _touches) {
        if (other.ignored || !other.view || isOver(*other.touch) || other.view == tracked.view) continue;
        if (other.view->isExclusiveTouch() || tracked.view->isExclusiveTouch()) tracked.ignored = true;
      }
    }
    if (tracked.view && !tracked.view->isMultipleTouchEnabled()) {
      // A view that takes one finger at a time gets no second one.
      for (const auto& other : _touches) {
        // viewCancelled is not cleared again, so this finger stays hidden from the view even after
        // the first one lifts. Recognisers still get it.
        if (other.view == tracked.view && !isOver(*other.touch) && !other.ignored) tracked.viewCancelled = true;
      }
    }
    if (tracked.view && !tracked.ignored) {
      // Walking upwards puts recognisers of deeper views earlier in _session, and resolveOnce()
      // looks at them in that order.
      for (std::shared_ptr<View> view = tracked.view; view; view = view->superview()) {
        // A copy, because the delegate called in the loop may change the view's list.
        auto recognizers = view->gestureRecognizers();
        for (const auto& recognizer : recognizers) {
          if (!recognizer->isEnabled()) continue;
          bool member = inSession(recognizer.get());
          // A member that has stopped receiving takes no more fingers in this gesture; a newcomer
          // is not held to that test.
          if (member && !recognizer->isReceiving()) continue;
          if (auto delegate = recognizer->delegate()) {
            if (!delegate->gestureRecognizerShouldReceiveTouch(*recognizer, *touch)) continue;
          }
          recognizer->_touches.push_back(touch);
          recognizer->_root = root;
          touch->_recognizers.push_back(recognizer);
          if (!member) _session.push_back(recognizer);
        }
      }
      // Has to follow the loop above, since it reads the touch's recognisers and the session
      // filled there.
      tracked.delayed = isDelayedBy(touch.get());
    }
    _touches.push_back(std::move(tracked));
    began.push_back(touch);
  }
  Event event = makeEvent();
  deliverToRecognizers(began, Touch::Phase::began, event);
  // Settled before the views hear of it: a recogniser that commits here with cancelsTouchesInView
  // marks the finger viewCancelled, and deliverToViews() then skips it.
  resolve();
  deliverToViews(began, Touch::Phase::began, event);
  // View handlers may have changed recogniser states, and such reports are dropped while _busy is
  // set, so they are settled here.
  resolve();
  finishIfIdle();
  return began;
}

void EventDispatcher::touchesMoved(const TouchSet& touches, const std::vector<Point>& points) {
  BusyScope busy(_busy);
  double time = now();
  TouchSet moved;
  // Touches and points are paired by index, and the surplus of the longer list is left out.
  for (std::size_t i = 0; i < touches.size() && i < points.size(); ++i) {
    const auto& touch = touches[i];
    // Null, finished and untracked touches are skipped, so a finger gets no change after its end.
    if (!touch || isOver(*touch) || !find(touch.get())) continue;
    touch->_previousLocation = touch->_location;
    touch->_location = points[i];
    touch->_timestamp = time;
    touch->_phase = Touch::Phase::moved;
    moved.push_back(touch);
  }
  if (moved.empty()) return;
  Event event = makeEvent();
  deliverToRecognizers(moved, Touch::Phase::moved, event);
  resolve();
  deliverToViews(moved, Touch::Phase::moved, event);
  resolve();
  finishIfIdle();
}

void EventDispatcher::touchesEnded(const TouchSet& touches) {
  BusyScope busy(_busy);
  double time = now();
  TouchSet ended;
  for (const auto& touch : touches) {
    if (!touch || isOver(*touch) || !find(touch.get())) continue;
    touch->_previousLocation = touch->_location;
    touch->_timestamp = time;
    touch->_phase = Touch::Phase::ended;
    ended.push_back(touch);
  }
  if (ended.empty()) return;
  Event event = makeEvent();
  deliverToRecognizers(ended, Touch::Phase::ended, event);
  resolve();
  deliverToViews(ended, Touch::Phase::ended, event);
  // Only the first finger of the batch is remembered for tap counting. It is stored after
  // delivery, and the next touchesBegan() compares against it.
  const auto& last = ended.front();
  _lastTapTime = time;
  _lastTapLocation = last->_location;
  _lastTapCount = last->_tapCount;
  _lastTapRoot = last->_window;
  // Not earlier: the event and the view delivery above still look these fingers up.
  removeFinishedTouches();
  resolve();
  finishIfIdle();
}

// Follows the same steps as touchesEnded() but leaves the last-tap record alone, so a cancelled
// touch does not count towards a double tap.
void EventDispatcher::touchesCancelled(const TouchSet& touches) {
  BusyScope busy(_busy);
  double time = now();
  TouchSet cancelled;
  for (const auto& touch : touches) {
    if (!touch || isOver(*touch) || !find(touch.get())) continue;
    touch->_previousLocation = touch->_location;
    touch->_timestamp = time;
    touch->_phase = Touch::Phase::cancelled;
    cancelled.push_back(touch);
  }
  if (cancelled.empty()) return;
  Event event = makeEvent();
  deliverToRecognizers(cancelled, Touch::Phase::cancelled, event);
  resolve();
  deliverToViews(cancelled, Touch::Phase::cancelled, event);
  removeFinishedTouches();
  resolve();
  finishIfIdle();
}

void EventDispatcher::recognizerStateDidChange(GestureRecognizer& /*recognizer*/) {
  // A running entry point calls resolve() itself after its deliveries. Settling here as well would
  // change states halfway through a delivery. A timer arrives with _busy at 0 and needs both steps
  // below.
  if (_busy > 0) return;
  BusyScope busy(_busy);
  resolve();
  finishIfIdle();
}

// --- Delivery ---

void EventDispatcher::deliverToRecognizers(const TouchSet& touches, Touch::Phase phase, const Event& event) {
  // A copy, since handlers may change _session. isReceiving() is asked again at each turn because
  // an earlier handler may have altered this recogniser.
  auto session = _session;
  for (const auto& recognizer : session) {
    if (!recognizer->isReceiving()) continue;
    TouchSet mine;
    for (const auto& touch : touches) {
      if (contains(recognizer->_touches, touch.get())) mine.push_back(touch);
    }
    if (mine.empty()) continue;
    switch (phase) {
      case Touch::Phase::began:
        recognizer->touchesBegan(mine, event);
        break;
      case Touch::Phase::moved:
      case Touch::Phase::stationary:
        recognizer->touchesMoved(mine, event);
        break;
      case Touch::Phase::ended:
        recognizer->touchesEnded(mine, event);
        break;
      case Touch::Phase::cancelled:
        recognizer->touchesCancelled(mine, event);
        break;
    }
  }
}

void EventDispatcher::deliverToViews(const TouchSet& touches, Touch::Phase phase, const Event& event) {
  // One entry per view, so that a view with two moved fingers gets one call with both and not two
  // calls.
  std::vector<std::pair<std::shared_ptr<View>, TouchSet>> groups;
  for (const auto& touch : touches) {
    TrackedTouch* tracked = find(touch.get());
    if (!tracked || tracked->ignored || !tracked->view || tracked->viewCancelled) continue;
    // Only the phase is stored; flushDelayed() replays it, or cancelTouchesInViews() throws it
    // away.
    if (tracked->delayed) {
      tracked->queued.push_back(phase);
      continue;
    }
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == tracked->view; });
    if (group == groups.end()) {
      groups.emplace_back(tracked->view, TouchSet{touch});
    } else {
      group->second.push_back(touch);
    }
  }
  for (auto& [view, set] : groups) sendToView(*view, set, phase, event);
}

void EventDispatcher::sendToView(View& view, const TouchSet& touches, Touch::Phase phase, const Event& event) {
  // The handler may remove the view from its parent and drop the last reference to it.
  auto protector = view.sharedView();
  switch (phase) {
    case Touch::Phase::began:
      view.touchesBegan(touches, &event);
      break;
    case Touch::Phase::moved:
    case Touch::Phase::stationary:
      view.touchesMoved(touches, &event);
      break;
    case Touch::Phase::ended:
      view.touchesEnded(touches, &event);
      break;
    case Touch::Phase::cancelled:
      view.touchesCancelled(touches, &event);
      break;
  }
  // The view has had its final call for these fingers; the flag stops a later cancel from reaching
  // it. They are looked up again because the handler may have changed _touches.
  if (phase == Touch::Phase::ended || phase == Touch::Phase::cancelled) {
    for (const auto& touch : touches) {
      if (TrackedTouch* tracked = find(touch.get())) tracked->viewCancelled = true;
    }
  }
}

bool EventDispatcher::isDelayedBy(const Touch* touch) const {
  for (const auto& weak : touch->_recognizers) {
    auto recognizer = weak.lock();
    // A recogniser with a proposal still pending also has the state possible, so it goes on
    // holding the touch back until it is committed or failed.
    if (recognizer && recognizer->delaysTouchesBegan() && recognizer->state() == State::possible &&
        inSession(recognizer.get())) {
      return true;
    }
  }
  return false;
}

// Replays what a view missed once nothing holds its finger back. A finger put down, moved and
// lifted meanwhile has queued began, moved, ended, and the view gets three calls in that order.
// They share one event and the touch as it is now: earlier positions are not kept.
void EventDispatcher::flushDelayed() {
  // By index, because the handlers called below may change _touches and would invalidate an
  // iterator.
  for (std::size_t i = 0; i < _touches.size(); ++i) {
    TrackedTouch& tracked = _touches[i];
    if (!tracked.delayed) continue;
    if (tracked.viewCancelled) {
      tracked.queued.clear();
      tracked.delayed = false;
      continue;
    }
    if (isDelayedBy(tracked.touch.get())) continue;
    // The entry is updated and all that is needed copied out before any call, since the reference
    // may dangle once a handler has run.
    tracked.delayed = false;
    std::vector<Touch::Phase> phases = std::move(tracked.queued);
    tracked.queued.clear();
    std::shared_ptr<Touch> touch = tracked.touch;
    std::shared_ptr<View> view = tracked.view;
    Event event = makeEvent();
    for (Touch::Phase phase : phases) sendToView(*view, {touch}, phase, event);
  }
}

void EventDispatcher::removeFinishedTouches() {
  // A delayed finger stays even when lifted, or its queued phases would be lost. finishIfIdle()
  // clears it at the end of the gesture.
  std::erase_if(_touches, [](const TrackedTouch& t) { return isOver(*t.touch) && !t.delayed; });
}

// --- Recogniser rules ---

std::vector<std::shared_ptr<GestureRecognizer>> EventDispatcher::requirementsOf(GestureRecognizer& recognizer) const {
  std::vector<std::shared_ptr<GestureRecognizer>> required;
  // Requirements come from three places: this explicit list, the recogniser's own delegate, and
  // the delegates of the others in the session. The list may repeat an entry or name one outside
  // the session; resolveOnce() copes with both.
  for (const auto& weak : recognizer._requiredToFail) {
    if (auto other = weak.lock()) required.push_back(other);
  }
  auto delegate = recognizer.delegate();
  for (const auto& other : _session) {
    if (other.get() == &recognizer) continue;
    bool asked = delegate && delegate->gestureRecognizerShouldRequireFailureOf(recognizer, *other);
    auto otherDelegate = other->delegate();
    bool offered = otherDelegate && otherDelegate->gestureRecognizerShouldBeRequiredToFailBy(*other, recognizer);
    if (asked || offered) required.push_back(other);
  }
  return required;
}

// A yes from either delegate is enough; without delegates the two exclude each other.
bool EventDispatcher::allowsSimultaneous(GestureRecognizer& a, GestureRecognizer& b) const {
  auto first = a.delegate();
  if (first && first->gestureRecognizerShouldRecognizeSimultaneously(a, b)) return true;
  auto second = b.delegate();
  return second && second->gestureRecognizerShouldRecognizeSimultaneously(b, a);
}

// Each party has a veto: the delegate first, then every view from the touched one up to the owner.
// If the touch lies outside the owner, only the owner is asked. A recogniser without a view cannot
// begin.
bool EventDispatcher::shouldBegin(GestureRecognizer& recognizer) const {
  if (auto delegate = recognizer.delegate()) {
    if (!delegate->gestureRecognizerShouldBegin(recognizer)) return false;
  }
  auto owner = recognizer.view();
  if (!owner) return false;
  std::shared_ptr<View> touched = recognizer._touches.empty() ? nullptr : recognizer._touches.front()->view();
  if (!touched || !touched->isDescendantOf(owner.get())) return owner->gestureRecognizerShouldBegin(recognizer);
  for (std::shared_ptr<View> view = touched; view; view = view->superview()) {
    if (!view->gestureRecognizerShouldBegin(recognizer)) return false;
    if (view == owner) break;
  }
  return true;
}

// Writes the fields directly because setState() would report back to the dispatcher. No action
// fires on failure.
void EventDispatcher::fail(GestureRecognizer& recognizer) {
  recognizer._state = State::failed;
  recognizer._pending.reset();
  recognizer._pendingEnd = false;
}

void EventDispatcher::resolve() {
  // Actions and handlers run from inside the loop and can lead back here; the outer loop picks up
  // what they changed.
  if (_resolving) return;
  _resolving = true;
  // Settling one recogniser can release another that waited for it, so the search starts again
  // until a pass changes nothing.
  while (resolveOnce()) {
  }
  flushDelayed();
  _resolving = false;
}

bool EventDispatcher::resolveOnce() {
  // Settles at most one recogniser per call: actions may have run by then, which makes this
  // snapshot and the answers drawn from it stale.
  auto session = _session;
  for (const auto& recognizer : session) {
    if (!recognizer->isPending()) continue;
    bool wait = false;
    bool mustFail = false;
    for (const auto& other : requirementsOf(*recognizer)) {
      // A recogniser outside this gesture has nothing to recognise.
      if (!inSession(other.get()) || other->state() == State::failed) continue;
      // Take a single tap that requires a double tap to fail. While the double tap is possible the
      // single tap waits; once it has failed the single tap goes on; in any other state the single
      // tap fails. A must-fail outweighs a wait.
      if (other->state() == State::possible) {
        wait = true;
      } else {
        mustFail = true;
      }
    }
    if (!mustFail && !wait) {
      for (const auto& other : session) {
        if (other == recognizer) continue;
        // One that has ended still blocks rivals until the session closes, while a cancelled one
        // does not.
        bool recognised = other->isRecognizing() || other->state() == State::ended;
        if (recognised && !allowsSimultaneous(*recognizer, *other) && other->canPrevent(*recognizer) &&
            recognizer->canBePreventedBy(*other)) {
          mustFail = true;
          break;
        }
      }
    }
    if (mustFail) {
      fail(*recognizer);
      return true;
    }
    // Stays pending, and the recognisers after it still get their turn.
    if (wait) continue;
    // Asked last, so delegates and views are consulted only about a recogniser that would
    // otherwise win.
    if (!shouldBegin(*recognizer)) {
      fail(*recognizer);
      return true;
    }
    commit(*recognizer);
    return true;
  }
  return false;
}

void EventDispatcher::commit(GestureRecognizer& recognizer) {
  auto protector = recognizer.shared_from_this();
  recognizer._state = *recognizer._pending;
  recognizer._pending.reset();
  auto session = _session;
  // Rivals lose before the winner's actions run. One already recognising has told its targets, so
  // it is cancelled and fires again; a possible one, pending or not, fails silently.
  for (const auto& other : session) {
    if (other.get() == &recognizer || other->isFinished()) continue;
    if (allowsSimultaneous(recognizer, *other)) continue;
    if (!recognizer.canPrevent(*other) || !other->canBePreventedBy(recognizer)) continue;
    if (other->isRecognizing()) {
      other->_state = State::cancelled;
      other->fireActions();
    } else {
      fail(*other);
    }
  }
  if (recognizer.cancelsTouchesInView()) cancelTouchesInViews(recognizer);
  recognizer.fireActions();
  // The end came while began was still pending, so the targets get began and then ended in this
  // one commit. The state is checked again because the first action may have cancelled the
  // recogniser.
  if (recognizer._pendingEnd && recognizer.isRecognizing()) {
    recognizer._pendingEnd = false;
    recognizer._state = State::ended;
    recognizer.fireActions();
  }
}

void EventDispatcher::cancelTouchesInViews(GestureRecognizer& recognizer) {
  std::vector<std::pair<std::shared_ptr<View>, TouchSet>> groups;
  for (const auto& touch : recognizer._touches) {
    TrackedTouch* tracked = find(touch.get());
    if (!tracked || tracked->ignored || !tracked->view || tracked->viewCancelled) continue;
    // Set before the view is called, so it gets one cancel and no further phases for this finger.
    tracked->viewCancelled = true;
    // The view was never told of this finger, so the queue is dropped and no cancel is sent.
    if (tracked->delayed) {
      tracked->queued.clear();
      tracked->delayed = false;
      continue;
    }
    auto group = std::find_if(groups.begin(), groups.end(), [&](const auto& g) { return g.first == tracked->view; });
    if (group == groups.end()) {
      groups.emplace_back(tracked->view, TouchSet{touch});
    } else {
      group->second.push_back(touch);
    }
  }
  if (groups.empty()) return;
  Event event = makeEvent();
  for (auto& [view, set] : groups) {
    auto protector = view;
    view->touchesCancelled(set, &event);
  }
}

void EventDispatcher::finishIfIdle() {
  if (hasActiveTouches()) return;
  bool changed = false;
  auto session = _session;
  for (const auto& recognizer : session) {
    // With no finger down, a recogniser that neither made a proposal nor awaits more touches
    // cannot succeed any more. One still recognising missed its end and is cancelled.
    if (recognizer->state() == State::possible && !recognizer->isPending() && !recognizer->isAwaitingMoreTouches()) {
      fail(*recognizer);
      changed = true;
    } else if (recognizer->isRecognizing()) {
      recognizer->_state = State::cancelled;
      recognizer->fireActions();
      changed = true;
    }
  }
  // These failures may release recognisers that were waiting for them.
  if (changed) resolve();
  for (const auto& recognizer : _session) {
    // One unfinished member, such as a double tap awaiting its second touch, keeps the whole
    // session, so the next finger joins the same gesture.
    if (!recognizer->isFinished()) return;
  }
  session = std::move(_session);
  _session.clear();
  for (const auto& recognizer : session) recognizer->resetForNextGesture();
  std::erase_if(_touches, [](const TrackedTouch& t) { return isOver(*t.touch); });
}

}  // namespace ui
