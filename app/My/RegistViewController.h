// Registration with a phone number: the number, its text-message code and a
// password. A registration whose reply carries the new user logs the user in
// and goes back past the login screens.
#pragma once

#include <memory>

#include "app/BaseScreens/FatherViewController.h"
#include "app/My/LoginFlowScreen.h"

class PhoneCodeForm;

class RegistViewController : public FatherViewController, public LoginFlowScreen {
 public:
  static constexpr const char* kRegistPath = "regist.php";

  static std::shared_ptr<RegistViewController> create();

  void viewDidLoad() override;
  // The register button.
  void registBtnClick();

 protected:
  RegistViewController() = default;

 private:
  void registFinished(const foundation::Value& reply, const std::string& mobile, const std::string& password);

  std::shared_ptr<PhoneCodeForm> _phoneCode;
  bool _sending = false;
};
