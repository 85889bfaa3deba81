// The first screen of a tab whose area is not in the app yet: the tab's
// title and a line saying what the tab will hold. Screens that offer more
// (the My tab's login) add their views below contentBottom().
#pragma once

#include <memory>
#include <string>

#include "app/BaseScreens/FatherViewController.h"

namespace ui {
class Label;
}

class PlaceholderViewController : public FatherViewController {
 public:
  static constexpr double kSideMargin = 20;

  static std::shared_ptr<PlaceholderViewController> create(std::string title, std::string message);

  const std::string& message() const { return _message; }

  void viewDidLoad() override;

 protected:
  PlaceholderViewController(std::string title, std::string message);
  // Where the views below the message may start.
  double contentBottom() const;

 private:
  std::string _message;
  std::shared_ptr<ui::Label> _messageLabel;
};
