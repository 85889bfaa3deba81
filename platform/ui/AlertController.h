// An alert or an action sheet as a controller: present it, and a tap on one
// of its actions dismisses it and then runs that action's handler.
//
// It presents over the current screen without taking it off (the presenter
// does not disappear), fading in and out in ViewController::kPresentationDuration.
// An action sheet shows as an alert on a tablet. In an alert two actions sit
// side by side (cancel on the left); otherwise actions are listed in the
// order added with the cancel action last. A tap outside an action sheet
// chooses its cancel action.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/ViewController.h"

namespace ui {

class AlertAction;
class AlertPanel;

enum class AlertControllerStyle { actionSheet, alert };

class AlertController : public ViewController {
 public:
  using Actions = std::vector<std::shared_ptr<AlertAction>>;

  static std::shared_ptr<AlertController> create(std::string title, std::string message,
                                                 AlertControllerStyle style = AlertControllerStyle::alert);

  const std::string& message() const { return _message; }
  void setMessage(std::string message);
  void setTitle(std::string title) override;
  AlertControllerStyle preferredStyle() const { return _style; }
  // What shows: an action sheet is an alert on a tablet.
  AlertControllerStyle shownStyle() const;

  void addAction(const std::shared_ptr<AlertAction>& action);
  const Actions& actions() const { return _actions; }
  // Shown in bold.
  std::shared_ptr<AlertAction> preferredAction() const { return _preferredAction; }
  void setPreferredAction(std::shared_ptr<AlertAction> action);

  std::shared_ptr<AlertPanel> panel();
  // What a tap on the action at this index does.
  void chooseAction(std::size_t index);

  void loadView() override;
  void viewWillAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  void viewDidLayoutSubviews() override;

 protected:
  AlertController(std::string message, AlertControllerStyle style);

 private:
  void updatePanel();
  void placePanel();

  std::string _message;
  AlertControllerStyle _style;
  Actions _actions;
  std::shared_ptr<AlertAction> _preferredAction;
  std::shared_ptr<AlertPanel> _panel;
  bool _chosen = false;
};

}  // namespace ui
