// The older alert: a title, a message, a cancel button and other buttons,
// a delegate told which button was pressed.
//
// Button indexes: the cancel button is 0 when given, the other buttons follow
// in order; addButtonWithTitle appends. With two buttons they sit side by
// side (cancel on the left), otherwise in a column with cancel last.
//
// A tap on a button tells the delegate clickedButtonAtIndex (then onClick),
// then dismisses with that index: willDismiss at once, didDismiss when the
// fade has ended on the run loop's clock. dismissWithClickedButtonIndex
// dismisses the same way without reporting a click. The tag and userInfo of
// View serve to tell alerts apart.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertBaseView.h"

namespace ui {

class AlertView;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void clickedButtonAtIndex(AlertView& /*alert*/, long /*index*/) {}
  virtual void willPresentAlertView(AlertView& /*alert*/) {}
  virtual void didPresentAlertView(AlertView& /*alert*/) {}
  virtual void willDismissWithButtonIndex(AlertView& /*alert*/, long /*index*/) {}
  virtual void didDismissWithButtonIndex(AlertView& /*alert*/, long /*index*/) {}
};

class AlertView : public AlertBaseView {
 public:
  static std::shared_ptr<AlertView> create(std::string title, std::string message,
                                           std::weak_ptr<AlertViewDelegate> delegate = {},
                                           std::optional<std::string> cancelButtonTitle = std::nullopt,
                                           std::vector<std::string> otherButtonTitles = {});

  const std::string& title() const { return _title; }
  void setTitle(std::string title);
  const std::string& message() const { return _message; }
  void setMessage(std::string message);
  std::shared_ptr<AlertViewDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<AlertViewDelegate> delegate) { _delegate = std::move(delegate); }

  // Returns the new button's index.
  long addButtonWithTitle(std::string title);
  // Empty for an index out of range.
  std::string buttonTitleAtIndex(long index) const;
  long numberOfButtons() const { return static_cast<long>(_buttonTitles.size()); }
  // -1 when there is none.
  long cancelButtonIndex() const { return _cancelIndex; }
  void setCancelButtonIndex(long index);
  long firstOtherButtonIndex() const;

  // Called after the delegate's clickedButtonAtIndex.
  std::function<void(AlertView& alert, long index)> onClick;

  // Shows on the key window.
  void show();
  void dismissWithClickedButtonIndex(long index, bool animated);

 protected:
  AlertView() : AlertBaseView(AlertPanel::Style::alert) {}
  void buttonTapped(long index) override;
  void willPresent() override;
  void didPresent() override;
  void willDismiss(long index) override;
  void didDismiss(long index) override;

 private:
  void updatePanel();

  std::string _title;
  std::string _message;
  std::weak_ptr<AlertViewDelegate> _delegate;
  std::vector<std::string> _buttonTitles;
  long _cancelIndex = -1;
};

}  // namespace ui
