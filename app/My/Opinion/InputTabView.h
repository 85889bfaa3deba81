// The input bar under a feedback conversation: a one-line field of at most
// 50 UTF-16 units and a send button.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Subscription.h"
#include "platform/ui/Forward.h"
#include "platform/ui/TextFieldDelegate.h"
#include "platform/ui/View.h"

class InputTabView : public ui::View, public ui::TextFieldDelegate {
 public:
  static constexpr double kHeight = 40;
  static constexpr std::size_t kMaximumLength = 50;

  static std::shared_ptr<InputTabView> getInstance(const ui::Rect& frame);

  std::shared_ptr<ui::TextField> plugInTextField() const { return _plugInTextField; }
  // Called with the text to send.
  std::function<void(const std::string& text)> goToCommentButtonBlock;

  void send();
  // Cuts the field to its first 50 units, keeping surrogate pairs whole.
  void textDidChange();
  bool textFieldShouldReturn(ui::TextField& textField) override;

 protected:
  explicit InputTabView(const ui::Rect& frame) : ui::View(frame) {}

 private:
  void loadSubViews();

  std::shared_ptr<ui::TextField> _plugInTextField;
  std::vector<foundation::Subscription> _subscriptions;
};
