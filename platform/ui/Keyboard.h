// The simulated on-screen keyboard. It shows while the first responder wants
// it (a text input) and hides when no such responder is first, announcing
// each move through the default notification center as the platform does:
// will-change-frame and will-show (or will-hide) at once, did-show (or
// did-hide) and did-change-frame kAnimationDuration seconds later on the run
// loop's clock. The user info carries the begin and end frames in screen
// coordinates (as "{{x, y}, {w, h}}" text; read them with frameEnd() and
// frameBegin()), the duration and the animation curve. The keyboard is as
// wide as the screen (foundation::Device) and `height()` tall, at its bottom.
// Main thread only.
#pragma once

#include <memory>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Timer.h"

namespace ui {

class Responder;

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

  // Shown for a first responder that is still alive.
  bool isVisible() const;
  // In screen coordinates; just below the screen while hidden.
  foundation::Rect frame() const;
  double height() const { return _height; }
  // A new height; while shown, the frame change is announced.
  void setHeight(double height);

  // Called by Responder after the first responder changed.
  void firstResponderDidChange();
  // Hidden, default height, nothing pending, without notifications.
  void resetForTesting();

 private:
  Keyboard() = default;
  foundation::Rect frameFor(bool visible) const;
  void move(bool show, foundation::Rect begin, foundation::Rect end);

  bool _visible = false;
  // The responder it shows for; when that one dies the keyboard is gone.
  std::weak_ptr<Responder> _owner;
  double _height = kPhoneHeight;
  foundation::Timer _didTimer;
};

}  // namespace ui
