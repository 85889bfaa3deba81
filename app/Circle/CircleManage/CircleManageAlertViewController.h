// The confirmation card of circle moderation: its title and question come
// from the card type; the action runs only when the user taps "确定".
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/ui/AlertView.h"

class CircleManageAlertViewController : public ui::AlertViewDelegate,
                                        public std::enable_shared_from_this<CircleManageAlertViewController> {
 public:
  static constexpr unsigned long kDeletePost = 4;
  static constexpr unsigned long kDeleteComment = 5;

  // Shows the card at once; the caller need not hold it. The user name
  // fills the question of types 0 to 3.
  static std::shared_ptr<CircleManageAlertViewController> showCircleManageAlertViewOn(
      const std::shared_ptr<ui::ViewController>& screen, unsigned long type, const std::string& mainTitle,
      const std::string& username, const std::string& tips, std::function<void()> complete,
      std::function<void()> cancel);

  // The card's title and question for a type.
  static std::string titleForType(unsigned long type);
  static std::string questionForType(unsigned long type, const std::string& username);

  void clickedButtonAtIndex(ui::AlertView& alert, long index) override;
  void didDismissWithButtonIndex(ui::AlertView& alert, long index) override;

 private:
  CircleManageAlertViewController() = default;

  std::function<void()> _completionBlock;
  std::function<void()> _cancelBlock;
  std::shared_ptr<ui::AlertView> _alert;
  std::shared_ptr<CircleManageAlertViewController> _showing;
};
