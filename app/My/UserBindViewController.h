// Binding an e-mail and a password to the logged-in account. An account that
// already has a password (isPassWord YES) confirms it; otherwise the user
// sets one, typed twice. A successful binding calls myBlock with
// {"account", "userid"} of the reply and goes back; a refused one shows the
// reply's "msg".
#pragma once

#include <functional>
#include <memory>

#include "app/BaseScreens/FatherViewController.h"

namespace ui {
class TextField;
}

class UserBindViewController : public FatherViewController {
 public:
  using Block = std::function<void(const foundation::Value& info)>;

  static constexpr const char* kBindEmailPath = "regist_platform.php?";

  static std::shared_ptr<UserBindViewController> create();

  bool isPassWord() const { return _isPassWord; }
  void setIsPassWord(bool hasPassword) { _isPassWord = hasPassword; }
  void setMyBlock(Block block) { _myBlock = std::move(block); }

  void viewDidLoad() override;
  // The bind button.
  void bindEmail();

 private:
  UserBindViewController() = default;

  bool _isPassWord = false;
  Block _myBlock;
  std::shared_ptr<ui::TextField> _emailField;
  std::shared_ptr<ui::TextField> _passwordField;
  std::shared_ptr<ui::TextField> _confirmField;
  bool _sending = false;
};
