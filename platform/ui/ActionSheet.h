// The older action sheet: rows at the bottom of the screen with an optional
// title, a destructive button, other buttons and a cancel button set apart.
//
// Button indexes: the destructive button is 0 when given, the other buttons
// follow, the cancel button comes last. A tap on a row tells the delegate
// clickedButtonAtIndex, then dismisses with that index; a tap outside the
// sheet counts as the cancel button (when there is one).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/AlertBaseView.h"

namespace ui {

class ActionSheet;

class ActionSheetDelegate {
 public:
  virtual ~ActionSheetDelegate() = default;
  virtual void clickedButtonAtIndex(ActionSheet& /*sheet*/, long /*index*/) {}
  virtual void willPresentActionSheet(ActionSheet& /*sheet*/) {}
  virtual void didPresentActionSheet(ActionSheet& /*sheet*/) {}
  virtual void willDismissWithButtonIndex(ActionSheet& /*sheet*/, long /*index*/) {}
  virtual void didDismissWithButtonIndex(ActionSheet& /*sheet*/, long /*index*/) {}
};

class ActionSheet : public AlertBaseView {
 public:
  static std::shared_ptr<ActionSheet> create(std::string title, std::weak_ptr<ActionSheetDelegate> delegate = {},
                                             std::optional<std::string> cancelButtonTitle = std::nullopt,
                                             std::optional<std::string> destructiveButtonTitle = std::nullopt,
                                             std::vector<std::string> otherButtonTitles = {});

  const std::string& title() const { return _title; }
  void setTitle(std::string title);
  std::shared_ptr<ActionSheetDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { _delegate = std::move(delegate); }

  long addButtonWithTitle(std::string title);
  std::string buttonTitleAtIndex(long index) const;
  long numberOfButtons() const { return static_cast<long>(_buttonTitles.size()); }
  // -1 when there is none.
  long cancelButtonIndex() const { return _cancelIndex; }
  void setCancelButtonIndex(long index);
  long destructiveButtonIndex() const { return _destructiveIndex; }
  void setDestructiveButtonIndex(long index);
  long firstOtherButtonIndex() const;

  // Shows on the view's window (the key window when the view has none).
  void showInView(const std::shared_ptr<View>& view);
  void dismissWithClickedButtonIndex(long index, bool animated);

 protected:
  // On a tablet the sheet shows as an alert in the middle of the screen.
  ActionSheet();
  void buttonTapped(long index) override;
  void backdropTapped() override;
  void willPresent() override;
  void didPresent() override;
  void willDismiss(long index) override;
  void didDismiss(long index) override;

 private:
  void updatePanel();

  std::string _title;
  std::weak_ptr<ActionSheetDelegate> _delegate;
  std::vector<std::string> _buttonTitles;
  long _cancelIndex = -1;
  long _destructiveIndex = -1;
};

}  // namespace ui
