// An object in the responder chain: it can take touches and motion events,
// hand them to its next responder, and become the first responder (the one
// that receives typed text and shakes; a text input showing the keyboard).
//
// There is one first responder in the process (main thread only). Switching
// it from one responder to another asks the old one to resign first; the
// keyboard (Keyboard) follows whether the new first responder wants it, or
// shows the responder's input view in its place.
#pragma once

#include <functional>
#include <memory>

#include "platform/foundation/Subscription.h"
#include "platform/ui/Forward.h"

namespace ui {

enum class MotionType { none, shake };

class Responder : public std::enable_shared_from_this<Responder> {
 public:
  virtual ~Responder() = default;
  Responder(const Responder&) = delete;
  Responder& operator=(const Responder&) = delete;

  // The next object in the chain: a view's controller (when it is a
  // controller's root view) or its superview; a controller's view's superview.
  virtual std::shared_ptr<Responder> nextResponder() const { return nullptr; }

  // --- First responder ---
  virtual bool canBecomeFirstResponder() const { return false; }
  virtual bool canResignFirstResponder() const { return true; }
  // Subclasses that override these call the base, which does the switch.
  virtual bool becomeFirstResponder();
  virtual bool resignFirstResponder();
  bool isFirstResponder() const;
  static std::shared_ptr<Responder> currentFirstResponder();
  // Whether the keyboard shows while this responder is first (text inputs).
  virtual bool wantsKeyboard() const { return false; }
  // A view shown in place of the keyboard while this responder is first (an
  // emoticon panel); nullptr for the keyboard. A change takes effect when
  // the responder next becomes first or reloads its input views.
  virtual std::shared_ptr<View> inputView() const { return nullptr; }
  // While first: shows the input view now in effect (the keyboard again when
  // there is none), as Keyboard describes.
  void reloadInputViews();

  // Called for every responder about to become first responder, before the
  // old one resigns; it may still refuse afterwards.
  using WillBecomeFirstResponderObserver = std::function<void(Responder&)>;
  [[nodiscard]] static foundation::Subscription observeWillBecomeFirstResponder(
      WillBecomeFirstResponderObserver observer);

  // --- Events: each passes the event to the next responder unless overridden ---
  virtual void touchesBegan(const TouchSet& touches, const Event* event);
  virtual void touchesMoved(const TouchSet& touches, const Event* event);
  virtual void touchesEnded(const TouchSet& touches, const Event* event);
  virtual void touchesCancelled(const TouchSet& touches, const Event* event);
  virtual void motionBegan(MotionType motion, const Event* event);
  virtual void motionEnded(MotionType motion, const Event* event);
  virtual void motionCancelled(MotionType motion, const Event* event);

  // Sends a motion (a shake) to the first responder: began, then ended.
  // False when there is no first responder.
  static bool sendMotionToFirstResponder(MotionType motion);

 protected:
  Responder() = default;
  // Hooks after the switch.
  virtual void didBecomeFirstResponder() {}
  virtual void didResignFirstResponder() {}
};

}  // namespace ui
