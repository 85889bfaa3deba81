// The "获取验证码" button beside a phone field: asks "phone_msg.php" for a
// text-message code for the typed number, then counts down 60 seconds
// ("60s") before it can ask again ("重新获取").
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/foundation/Timer.h"
#include "platform/ui/Forward.h"

namespace ui {
class TextField;
}

class PhoneCodeButton : public std::enable_shared_from_this<PhoneCodeButton> {
 public:
  // Purposes of the code, the "type" of the request.
  static constexpr const char* kTypeRegist = "1";
  static constexpr const char* kTypeForgetPassWord = "2";
  static constexpr const char* kTypeBindPhone = "3";
  static constexpr const char* kPhoneArea = "86";
  static constexpr int kCountdownSeconds = 60;
  static constexpr double kWidth = 100;

  // The button at the right end of the row that holds the phone field; the
  // screen shows the toasts, the field gives the number.
  static std::shared_ptr<PhoneCodeButton> create(const std::shared_ptr<ui::View>& row, std::string type,
                                                 std::weak_ptr<ui::ViewController> screen,
                                                 std::weak_ptr<ui::TextField> mobileField,
                                                 const std::string& identifier);

  const std::shared_ptr<ui::Button>& button() const { return _button; }
  // Seconds left before another code can be asked for; 0 when it can.
  int secondsLeft() const { return _secondsLeft; }

  // Checks the number and asks for a code.
  void send();

 private:
  PhoneCodeButton() = default;
  void startCountdown();
  void tick();

  std::shared_ptr<ui::Button> _button;
  std::string _type;
  std::weak_ptr<ui::ViewController> _screen;
  std::weak_ptr<ui::TextField> _mobileField;
  foundation::Timer _timer;
  int _secondsLeft = 0;
  bool _sending = false;
};
