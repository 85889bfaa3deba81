// The simulated on-screen keyboard. It shows while the first responder wants
// it (a text input) or has an input view, and hides when no such responder
// is first, announcing
// each move through the default notification center as the platform does:
// will-change-frame and will-show (or will-hide) at once, did-show (or
// did-hide) and did-change-frame kAnimationDuration seconds later on the run
// loop's clock. The user info carries the begin and end frames in screen
// coordinates (as "{{x, y}, {w, h}}" text; read them with frameEnd() and
// frameBegin()), the duration and the animation curve. The keyboard is as
// wide as the screen (foundation::Device) and `height()` tall, at its bottom.
//
// A first responder with an input view (Responder::inputView) gets that view
// in place of the keyboard: it shows at the bottom of the screen in an
// InputViewWindow, and the notifications carry its frame (its own height).
// Swapping the keyboard and an input view, or one input view for another
// (Responder::reloadInputViews), announces the new frame with will-change-
// frame and will-show. The input view in effect is the one the responder
// had when it became first or last reloaded its input views.
// Main thread only.
#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"

namespace ui {

class InputViewWindow;
class Responder;
class View;

class Keyboard {
 public:
  static constexpr double kPhoneHeight = 216;
  static constexpr double kAnimationDuration = 0.25;
  static constexpr int kAnimationCurve = 7;

  static constexpr const char* kWillShowNotification = "KeyboardWillShowNotification";
  static constexpr const char* kDidShowNotification = "KeyboardDidShowNotification";
  static constexpr const char* kWillHideNotification = "KeyboardWillHideNotification";
  static constexpr const char* kDidHideNotification = "KeyboardDidHideNotification";
  static constexpr const char* kWillChangeFrameNotification = "KeyboardWillChangeFrameNotification";
  static constexpr const char* kDidChangeFrameNotification = "KeyboardDidChangeFrameNotification";

  static constexpr const char* kFrameBeginUserInfoKey = "KeyboardFrameBeginUserInfoKey";
  static constexpr const char* kFrameEndUserInfoKey = "KeyboardFrameEndUserInfoKey";
  static constexpr const char* kAnimationDurationUserInfoKey = "KeyboardAnimationDurationUserInfoKey";
  static constexpr const char* kAnimationCurveUserInfoKey = "KeyboardAnimationCurveUserInfoKey";

  static Keyboard& shared();

  // Readers of a keyboard notification's user info.
  static foundation::Rect frameEnd(const foundation::Notification& notification);
  static foundation::Rect frameBegin(const foundation::Notification& notification);
  static double animationDuration(const foundation::Notification& notification);

  // Shown (the keyboard or an input view) for a first responder that is
  // still alive.
  bool isVisible() const;
  // In screen coordinates; just below the screen while hidden.
  foundation::Rect frame() const;
  // The system keyboard's height.
  double height() const { return _height; }
  // A new height; while the keyboard is shown, the frame change is announced.
  void setHeight(double height);
  // The input view shown in place of the keyboard; nullptr when none is.
  std::shared_ptr<View> inputView() const;
  // The window showing it; nullptr while none is shown.
  std::shared_ptr<InputViewWindow> inputViewWindow() const { return _window; }

  // Called by Responder after the first responder changed, and when the
  // first responder reloads its input views.
  void firstResponderDidChange();
  // Hidden, default height, nothing pending, without notifications.
  void resetForTesting();

 private:
  Keyboard() = default;
  foundation::Rect frameFor(bool visible) const;
  void showInputView(const std::shared_ptr<View>& view, bool slidesIn);
  void move(bool show, foundation::Rect begin, foundation::Rect end);

  bool _visible = false;
  // The responder it shows for; when that one dies the keyboard is gone.
  std::weak_ptr<Responder> _owner;
  // Shown in place of the keyboard while set.
  std::shared_ptr<View> _inputView;
  std::shared_ptr<InputViewWindow> _window;
  double _height = kPhoneHeight;
  foundation::Timer _didTimer;
};

}  // namespace ui
