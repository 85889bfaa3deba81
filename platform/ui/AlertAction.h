// One choice of an alert controller: a title, a style and what to do when
// it is chosen. The handler runs once the alert has been dismissed.
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace ui {

enum class AlertActionStyle { defaultStyle, cancel, destructive };

class AlertAction : public std::enable_shared_from_this<AlertAction> {
 public:
  using Handler = std::function<void(AlertAction& action)>;

  static std::shared_ptr<AlertAction> create(std::string title, AlertActionStyle style = AlertActionStyle::defaultStyle,
                                             Handler handler = nullptr);

  AlertAction(const AlertAction&) = delete;
  AlertAction& operator=(const AlertAction&) = delete;

  const std::string& title() const { return _title; }
  AlertActionStyle style() const { return _style; }
  bool isEnabled() const { return _enabled; }
  void setEnabled(bool enabled) { _enabled = enabled; }
  const Handler& handler() const { return _handler; }

  // Runs the handler, if any.
  void perform();

 protected:
  AlertAction() = default;

 private:
  std::string _title;
  AlertActionStyle _style = AlertActionStyle::defaultStyle;
  bool _enabled = true;
  Handler _handler;
};

}  // namespace ui
