// Password recovery, by phone (the number, its text-message code and a new
// password) or by e-mail (a reset mail for the account). Opened from the
// login screens.
#pragma once

#include <memory>

#include "app/BaseScreens/FatherViewController.h"
#include "app/My/LoginFlowScreen.h"

class PhoneCodeForm;
namespace ui {
class Button;
class TextField;
}  // namespace ui

class ForgetPassWordViewController : public FatherViewController, public LoginFlowScreen {
 public:
  static constexpr const char* kForgetPwdPhonePath = "forget_pwd_phone.php";

  static std::shared_ptr<ForgetPassWordViewController> create();

  void viewDidLoad() override;
  // Switches between the phone form (NO) and the e-mail form (YES).
  void showEmailForm(bool email);
  bool isShowingEmailForm() const { return _emailForm; }
  // The phone form's button: sets the new password.
  void resetByPhone();
  // The e-mail form's button: asks for the reset mail.
  void resetByEmail();

 protected:
  ForgetPassWordViewController() = default;

 private:
  std::shared_ptr<ui::View> _phoneForm;
  std::shared_ptr<ui::View> _emailFormView;
  std::shared_ptr<ui::Button> _phoneTab;
  std::shared_ptr<ui::Button> _emailTab;
  std::shared_ptr<PhoneCodeForm> _phoneCode;
  std::shared_ptr<ui::TextField> _emailField;
  bool _emailForm = false;
  bool _sending = false;
};
