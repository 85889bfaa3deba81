/*
 * Drives a button that asks for a phone code and stays locked while a request runs or a countdown
 * is on. create places the button and ties its tap to send, which checks the number and the
 * network and then makes the request. Success leads to startCountdown, and tick counts down until
 * the button can be used again. The screen and the number field are held weakly; when either is
 * gone, a tap does nothing.
 */
#include "app/My/PhoneCodeButton.h"

#include "app/General/Categorys/NSStringHelper.h"
#include "app/My/AccountScreenSupport.h"
#include "app/XFR/MHXfrAccountRequests.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/TextField.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"

namespace {

using Support = AccountScreenSupport;

constexpr const char* kTitle = "获取验证码";
constexpr const char* kAgainTitle = "重新获取";

}  // namespace

// The frame is worked out once from the row's bounds, so the row needs its size before this call;
// in a row 50 high the button's top is at 10. The caller has to keep the returned object, since
// the row holds just the button.
std::shared_ptr<PhoneCodeButton> PhoneCodeButton::create(const std::shared_ptr<ui::View>& row, std::string type,
                                                         std::weak_ptr<ui::ViewController> screen,
                                                         std::weak_ptr<ui::TextField> mobileField,
                                                         const std::string& identifier) {
  std::shared_ptr<PhoneCodeButton> sender(new PhoneCodeButton());
  sender->_type = std::move(type);
  sender->_screen = std::move(screen);
  sender->_mobileField = std::move(mobileField);

  const auto bounds = row->bounds();
  auto button = ui::Button::create(
      {bounds.size.width - Support::kSideMargin - kWidth, (bounds.size.height - 30) / 2, kWidth, 30});
  button->setTitle(std::string(kTitle));
  button->setTitleColor(Support::mainColor());
  button->setTitleColor(Support::noteColor(), ui::ControlState::disabled);
  button->titleLabel()->setFont(graphics::Font::systemFont(13));
  button->layer()->setBorderWidth(1);
  button->layer()->setBorderColor(Support::mainColor());
  button->layer()->setCornerRadius(4);
  button->setAccessibilityIdentifier(identifier);
  // Captures a raw pointer behind a weak guard. A shared pointer here would form a cycle, because
  // the object owns the button.
  button->onClick = foundation::guard(sender->weak_from_this(), [raw = sender.get()](ui::Control&) { raw->send(); });
  row->addSubview(button);
  sender->_button = std::move(button);
  return sender;
}

void PhoneCodeButton::send() {
  auto screen = _screen.lock();
  auto field = _mobileField.lock();
  if (!screen || !field || _sending || _secondsLeft > 0) return;
  const std::string mobile = Support::trimmed(field->text());
  if (!NSStringHelper::isValidateTelNumber(mobile)) {
    Support::showMessage(*screen, "请输入正确的手机号");
    return;
  }
  if (!Support::checkNetwork(*screen)) return;

  // Set before the request so that a second tap cannot start another; both handlers clear it.
  _sending = true;
  _button->setEnabled(false);
  MHXfrAccountRequests::phoneMessageByMobile(
      mobile, kPhoneArea, _type,
      foundation::guard(weak_from_this(),
                        [this](foundation::Value& reply) {
                          _sending = false;
                          auto screen = _screen.lock();
                          if (Support::isSuccess(reply)) {
                            // Success leaves the button disabled and goes straight into the
                            // countdown, even when the screen is gone; the two failure paths
                            // enable it at once.
                            startCountdown();
                            if (screen) Support::showMessage(*screen, Support::replyMessage(reply, "验证码已发送"));
                            return;
                          }
                          _button->setEnabled(true);
                          if (screen) Support::showMessage(*screen, Support::replyMessage(reply, "验证码发送失败"));
                        }),
      foundation::guard(weak_from_this(),
                        [this](const net::NetError&) {
                          _sending = false;
                          _button->setEnabled(true);
                          if (auto screen = _screen.lock()) Support::showMessage(*screen, Support::kNetworkFailureText);
                        }),
      false);
}

// Shows the full count at once; the first tick comes a second later.
void PhoneCodeButton::startCountdown() {
  _secondsLeft = kCountdownSeconds;
  _button->setEnabled(false);
  _button->setTitle(std::to_string(_secondsLeft) + "s");
  _timer = foundation::Timer::repeating(1, foundation::guard(weak_from_this(), [this] { tick(); }));
}

void PhoneCodeButton::tick() {
  // From a count of 3 the titles are 3s, 2s and 1s, and the third tick ends the countdown and
  // offers the button under its second title.
  if (--_secondsLeft > 0) {
    _button->setTitle(std::to_string(_secondsLeft) + "s");
    return;
  }
  _secondsLeft = 0;
  _timer.invalidate();
  _button->setEnabled(true);
  _button->setTitle(std::string(kAgainTitle));
}
