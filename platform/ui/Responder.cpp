/*
 * Keeps the process's one first responder, carries out the switch from one to the next, and passes
 * unhandled events up the chain. becomeFirstResponder() tells the observers, has the old responder
 * resign, stores the new one, and then calls its hook and the keyboard. The switching flag spans
 * the resignation, so the keyboard does not close and reopen in between.
 */
#include "platform/ui/Responder.h"

#include "platform/foundation/ObserverList.h"
#include "platform/ui/Event.h"
#include "platform/ui/Keyboard.h"

namespace ui {

namespace {

// Held weakly: being first does not keep a responder alive, and one that is destroyed simply
// leaves no first responder.
std::weak_ptr<Responder>& firstResponder() {
  static std::weak_ptr<Responder> responder;
  return responder;
}

foundation::ObserverList<Responder&>& willBecomeObservers() {
  static foundation::ObserverList<Responder&> observers;
  return observers;
}

// Set while one responder takes over from another, so the keyboard is
// updated once, after the switch.
bool& switching() {
  static bool value = false;
  return value;
}

}  // namespace

std::shared_ptr<Responder> Responder::currentFirstResponder() { return firstResponder().lock(); }

bool Responder::isFirstResponder() const { return firstResponder().lock().get() == this; }

foundation::Subscription Responder::observeWillBecomeFirstResponder(WillBecomeFirstResponderObserver observer) {
  return willBecomeObservers().add(std::move(observer));
}

// Returns false when this responder may not become first or the old one refuses to resign; the
// observers have already been told in the second case. The protector keeps the object alive while
// observers and hooks run.
bool Responder::becomeFirstResponder() {
  if (isFirstResponder()) return true;
  if (!canBecomeFirstResponder()) return false;
  auto protector = shared_from_this();
  willBecomeObservers().notify(*this);
  // Read after the observers have run, since one of them may have changed the first responder.
  if (auto current = currentFirstResponder()) {
    // The earlier value is restored instead of false, so a switch nested inside another does not
    // end the outer one's quiet period.
    bool wasSwitching = switching();
    switching() = true;
    bool resigned = current->resignFirstResponder();
    switching() = wasSwitching;
    if (!resigned) return false;
  }
  // Stored before the hook, so isFirstResponder() is already true inside it.
  firstResponder() = weak_from_this();
  didBecomeFirstResponder();
  Keyboard::shared().firstResponderDidChange();
  return true;
}

// A responder that is not first has nothing to give up, so this succeeds without calling the hook.
// During a switch the keyboard update is left to becomeFirstResponder().
bool Responder::resignFirstResponder() {
  if (!isFirstResponder()) return true;
  if (!canResignFirstResponder()) return false;
  auto protector = shared_from_this();
  firstResponder().reset();
  didResignFirstResponder();
  if (!switching()) Keyboard::shared().firstResponderDidChange();
  return true;
}

void Responder::reloadInputViews() {
  if (isFirstResponder()) Keyboard::shared().firstResponderDidChange();
}

// The default for this and the other event methods: hand the event on, and drop it where the chain
// ends.
void Responder::touchesBegan(const TouchSet& touches, const Event* event) {
  if (auto next = nextResponder()) next->touchesBegan(touches, event);
}

void Responder::touchesMoved(const TouchSet& touches, const Event* event) {
  if (auto next = nextResponder()) next->touchesMoved(touches, event);
}

void Responder::touchesEnded(const TouchSet& touches, const Event* event) {
  if (auto next = nextResponder()) next->touchesEnded(touches, event);
}

void Responder::touchesCancelled(const TouchSet& touches, const Event* event) {
  if (auto next = nextResponder()) next->touchesCancelled(touches, event);
}

void Responder::motionBegan(MotionType motion, const Event* event) {
  if (auto next = nextResponder()) next->motionBegan(motion, event);
}

void Responder::motionEnded(MotionType motion, const Event* event) {
  if (auto next = nextResponder()) next->motionEnded(motion, event);
}

void Responder::motionCancelled(MotionType motion, const Event* event) {
  if (auto next = nextResponder()) next->motionCancelled(motion, event);
}

bool Responder::sendMotionToFirstResponder(MotionType motion) {
  auto responder = currentFirstResponder();
  if (!responder) return false;
  // The event lives on the stack, so handlers must not keep the pointer after they return.
  Event event = Event::motion(motion);
  responder->motionBegan(motion, &event);
  responder->motionEnded(motion, &event);
  return true;
}

}  // namespace ui
