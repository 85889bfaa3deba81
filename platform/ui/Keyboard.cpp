#include "platform/ui/Keyboard.h"

#include "platform/foundation/Device.h"
#include "platform/ui/Responder.h"

namespace ui {

namespace {

foundation::Value userInfo(const foundation::Rect& begin, const foundation::Rect& end) {
  foundation::Value info = foundation::Value::object();
  info[Keyboard::kFrameBeginUserInfoKey] = foundation::toString(begin);
  info[Keyboard::kFrameEndUserInfoKey] = foundation::toString(end);
  info[Keyboard::kAnimationDurationUserInfoKey] = Keyboard::kAnimationDuration;
  info[Keyboard::kAnimationCurveUserInfoKey] = Keyboard::kAnimationCurve;
  return info;
}

void post(const char* name, const foundation::Value& info) {
  foundation::NotificationCenter::defaultCenter().post(name, nullptr, info);
}

bool firstResponderWantsKeyboard() {
  auto responder = Responder::currentFirstResponder();
  return responder && responder->wantsKeyboard();
}

}  // namespace

Keyboard& Keyboard::shared() {
  static Keyboard keyboard;
  return keyboard;
}

foundation::Rect Keyboard::frameEnd(const foundation::Notification& notification) {
  return foundation::rectFromString(foundation::stringValue(notification.userInfo, kFrameEndUserInfoKey));
}

foundation::Rect Keyboard::frameBegin(const foundation::Notification& notification) {
  return foundation::rectFromString(foundation::stringValue(notification.userInfo, kFrameBeginUserInfoKey));
}

double Keyboard::animationDuration(const foundation::Notification& notification) {
  return foundation::doubleValue(notification.userInfo, kAnimationDurationUserInfoKey);
}

bool Keyboard::isVisible() const { return _visible && firstResponderWantsKeyboard(); }

foundation::Rect Keyboard::frameFor(bool visible) const {
  foundation::Size screen = foundation::Device::current().screenSize();
  return {0, visible ? screen.height - _height : screen.height, screen.width, _height};
}

foundation::Rect Keyboard::frame() const { return frameFor(isVisible()); }

void Keyboard::setHeight(double height) {
  if (height == _height) return;
  foundation::Rect begin = frame();
  _height = height;
  if (!isVisible()) return;
  foundation::Value info = userInfo(begin, frame());
  post(kWillChangeFrameNotification, info);
  _didTimer = foundation::Timer::once(kAnimationDuration, [info] { post(kDidChangeFrameNotification, info); },
                                      foundation::RunLoopMode::Common);
}

void Keyboard::firstResponderDidChange() {
  bool wanted = firstResponderWantsKeyboard();
  // Shown for a responder that has died since: it went with it, unannounced.
  bool shown = _visible && !_owner.expired();
  if (wanted) _owner = Responder::currentFirstResponder();
  _visible = wanted;
  if (wanted == shown) return;
  move(wanted, frameFor(shown), frameFor(wanted));
}

void Keyboard::move(bool show, foundation::Rect begin, foundation::Rect end) {
  foundation::Value info = userInfo(begin, end);
  post(kWillChangeFrameNotification, info);
  post(show ? kWillShowNotification : kWillHideNotification, info);
  const char* did = show ? kDidShowNotification : kDidHideNotification;
  _didTimer = foundation::Timer::once(
      kAnimationDuration,
      [info, did] {
        post(did, info);
        post(kDidChangeFrameNotification, info);
      },
      foundation::RunLoopMode::Common);
}

void Keyboard::resetForTesting() {
  _visible = false;
  _owner.reset();
  _height = kPhoneHeight;
  _didTimer.invalidate();
}

}  // namespace ui
