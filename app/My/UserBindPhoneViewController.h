// Binding a phone number to the logged-in account (type "0", title
// "绑定手机") or changing the bound one (type "1", title "修改绑定", after the
// account's password was checked). The number's text-message code proves
// it; an account without a password (isPassWorld NO) sets one with it.
//
// Opened right after a login (isFromLoginVC YES) it shows a hint when it
// appears, and a successful binding goes back past the login screen;
// otherwise it goes back to the screen that pushed it.
#pragma once

#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"

class PhoneCodeForm;
namespace ui {
class Button;
class TextField;
}  // namespace ui

class UserBindPhoneViewController : public FatherViewController {
 public:
  static constexpr const char* kBindPhonePath = "regist_platform_phone.php";
  static constexpr const char* kVerifyPwdPath = "verify_pwd.php";
  static constexpr const char* kTypeBind = "0";
  static constexpr const char* kTypeChange = "1";

  static std::shared_ptr<UserBindPhoneViewController> create();

  const std::string& type() const { return _type; }
  void setType(std::string type) { _type = std::move(type); }
  bool isFromLoginVC() const { return _isFromLoginVC; }
  void setIsFromLoginVC(bool fromLogin) { _isFromLoginVC = fromLogin; }
  // YES when the account already has a password.
  bool isPassWorld() const { return _isPassWorld; }
  void setIsPassWorld(bool hasPassword) { _isPassWorld = hasPassword; }

  void viewDidLoad() override;
  void viewDidAppear(bool animated) override;

  // Type "1": checks the typed password, then shows the binding form.
  void verifyPassWord();
  // The bind button.
  void bindPhone();

 private:
  UserBindPhoneViewController() = default;
  void buildVerifyForm();
  void buildBindForm();
  bool asksForPassword() const;
  void bindFinished(const foundation::Value& reply, const std::string& mobile);

  std::string _type = kTypeBind;
  bool _isFromLoginVC = false;
  bool _isPassWorld = false;
  std::string _verifiedPassword;
  std::shared_ptr<ui::View> _verifyForm;
  std::shared_ptr<ui::View> _bindForm;
  std::shared_ptr<ui::TextField> _verifyField;
  std::shared_ptr<PhoneCodeForm> _phoneCode;
  bool _sending = false;
};
