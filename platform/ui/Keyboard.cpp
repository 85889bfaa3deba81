/*
 * Turns a change of first responder into a keyboard move: firstResponderDidChange() compares what
 * was shown with what is wanted now, brings the input view's window up to date and announces the
 * move if something changed. Frames come from frameFor(), which takes the height from _inputView
 * or, without one, from _height, so the order in which these are replaced and the frames read
 * decides what is announced. The will notifications go out inside the call; the did ones follow
 * from _didTimer with the same user info.
 */
#include "platform/ui/Keyboard.h"

#include "platform/foundation/Device.h"
#include "platform/ui/InputViewWindow.h"
#include "platform/ui/Responder.h"
#include "platform/ui/View.h"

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

// The keyboard or an input view shows for the responder.
bool takesInput(const Responder& responder) { return responder.wantsKeyboard() || responder.inputView(); }

bool firstResponderTakesInput() {
  auto responder = Responder::currentFirstResponder();
  return responder && takesInput(*responder);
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

// _visible alone is not enough: it stays true when the responder dies without a call here, so the
// current first responder is asked too.
bool Keyboard::isVisible() const { return _visible && firstResponderTakesInput(); }

std::shared_ptr<View> Keyboard::inputView() const { return _visible ? _inputView : nullptr; }

foundation::Rect Keyboard::frameFor(bool visible) const {
  foundation::Size screen = foundation::Device::current().screenSize();
  // An input view's own height replaces the keyboard's. On a screen 480 tall, a height of 216
  // gives y 264 when visible and y 480 when not.
  const double height = _inputView ? _inputView->frame().height() : _height;
  return {0, visible ? screen.height - height : screen.height, screen.width, height};
}

foundation::Rect Keyboard::frame() const { return frameFor(isVisible()); }

void Keyboard::setHeight(double height) {
  if (height == _height) return;
  // Read before _height changes, since frame() computes from it.
  foundation::Rect begin = frame();
  _height = height;
  // An input view keeps its own height, so the new one is only stored for the keyboard's return.
  if (!isVisible() || _inputView) return;
  foundation::Value info = userInfo(begin, frame());
  post(kWillChangeFrameNotification, info);
  _didTimer = foundation::Timer::once(kAnimationDuration, [info] { post(kDidChangeFrameNotification, info); },
                                      foundation::RunLoopMode::Common);
}

void Keyboard::firstResponderDidChange() {
  auto responder = Responder::currentFirstResponder();
  const bool wanted = responder && takesInput(*responder);
  std::shared_ptr<View> wantedView = wanted ? responder->inputView() : nullptr;
  // Shown for a responder that has died since: it went with it, unannounced.
  const bool shown = _visible && !_owner.expired();
  const std::shared_ptr<View> shownView = shown ? _inputView : nullptr;
  // Coming up, it starts just below the screen at its new height.
  if (!shown) _inputView = wantedView;
  const foundation::Rect begin = frameFor(shown);
  _owner = wanted ? responder : nullptr;
  _visible = wanted;
  // Going down, it leaves at the height it had.
  if (wanted) _inputView = wantedView;
  const foundation::Rect end = frameFor(wanted);
  // Waits until end is computed: a panel 250 tall that goes down must end at its own height, not
  // at the keyboard's 216.
  _inputView = wantedView;
  showInputView(wantedView, !shown);
  // Moving between two plain text inputs stops here, as neither has a view and the frames are
  // equal. A panel 250 tall giving way to a keyboard of 216 goes on, from y 230 to y 264 on a
  // screen 480 tall.
  if (wanted == shown && (!wanted || (wantedView == shownView && begin == end))) return;
  move(wanted, begin, end);
}

void Keyboard::showInputView(const std::shared_ptr<View>& view, bool slidesIn) {
  if (!view) {
    if (_window) _window->hideInputView();
    _window.reset();
    return;
  }
  if (!_window) _window = InputViewWindow::create();
  _window->showInputView(view, slidesIn, kAnimationDuration);
}

void Keyboard::move(bool show, foundation::Rect begin, foundation::Rect end) {
  foundation::Value info = userInfo(begin, end);
  post(kWillChangeFrameNotification, info);
  post(show ? kWillShowNotification : kWillHideNotification, info);
  const char* did = show ? kDidShowNotification : kDidHideNotification;
  // info and did are captured by value, so a later height or responder does not alter what is
  // reported.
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
  // Hidden before it is released, because a holder of inputViewWindow() can keep the window alive.
  if (_window) _window->hideInputView();
  _window.reset();
  _inputView.reset();
  _height = kPhoneHeight;
  _didTimer.invalidate();
}

}  // namespace ui
