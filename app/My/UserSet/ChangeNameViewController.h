// The one nickname change a user is allowed: checked here (empty, spaces,
// length, sensitive words), then sent with the account and the password
// digest; the accepted name goes into the archived user record.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "platform/foundation/Subscription.h"
#include "platform/ui/TextFieldDelegate.h"

class ChangeNameViewController : public FatherViewController, public ui::TextFieldDelegate {
 public:
  static constexpr std::size_t kMaximumLength = 8;

  static std::shared_ptr<ChangeNameViewController> create();

  void setChangeNameBlock(std::function<void()> block) { _changeNameBlock = std::move(block); }
  std::shared_ptr<ui::TextField> changeNameTextField() const { return _changeNameTextField; }

  void viewDidLoad() override;
  void handleSubmitButtonAction();
  bool textFieldShouldReturn(ui::TextField& textField) override;

 protected:
  ChangeNameViewController() = default;

 private:
  std::shared_ptr<ui::TextField> _changeNameTextField;
  std::shared_ptr<ui::Button> _clearButton;
  std::function<void()> _changeNameBlock;
  std::vector<foundation::Subscription> _subscriptions;
};
