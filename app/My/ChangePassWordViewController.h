// Changing the password of the logged-in user: the current password, the
// new one and the new one again. An account opened by Weibo, QQ or WeChat
// changes it through its platform identity.
#pragma once

#include <memory>

#include "app/BaseScreens/FatherViewController.h"

namespace ui {
class TextField;
}

class ChangePassWordViewController : public FatherViewController {
 public:
  static std::shared_ptr<ChangePassWordViewController> create();

  void viewDidLoad() override;
  // The confirm button.
  void changePassWord();

 protected:
  ChangePassWordViewController() = default;

 private:
  std::shared_ptr<ui::TextField> _oldField;
  std::shared_ptr<ui::TextField> _newField;
  std::shared_ptr<ui::TextField> _confirmField;
  bool _sending = false;
};
