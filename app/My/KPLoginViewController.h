// The login screen.
#pragma once

#include <memory>
#include <string>

#include "platform/ui/ViewController.h"

class KPLoginViewController : public ui::ViewController {
 public:
  static std::shared_ptr<KPLoginViewController> create();
  // A login screen whose account and password are pre-filled from the
  // remembered login ("key_LoginInfo").
  static std::shared_ptr<KPLoginViewController> loginVCWithLocalData();

  const std::string& prefilledAccount() const { return _prefilledAccount; }
  const std::string& prefilledPassword() const { return _prefilledPassword; }

 protected:
  KPLoginViewController() = default;

 private:
  std::string _prefilledAccount;
  std::string _prefilledPassword;
};
