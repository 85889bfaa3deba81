// What an alert or an action sheet looks like: the title, the message and
// the buttons, as a rounded box in the middle of the screen (alert) or as
// rows at the bottom with the cancel row apart (action sheet). The alert
// view, the action sheet and the alert controller each show one.
//
// Buttons are given in the order they are shown, each with the index its
// owner reports for it; a tap on one calls onButton with that index. Shown
// panels are listed (shownPanels) so tests can find the alert on screen.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/View.h"

namespace ui {

class AlertPanel : public View {
 public:
  enum class Style { alert, actionSheet };
  enum class ButtonStyle { normal, cancel, destructive };

  struct ButtonEntry {
    std::string title;
    ButtonStyle style = ButtonStyle::normal;
    long index = 0;
    bool enabled = true;
    bool preferred = false;
  };

  static constexpr double kAlertWidth = 270;
  static constexpr double kAlertButtonHeight = 44;
  static constexpr double kSheetButtonHeight = 57;
  static constexpr double kSheetMargin = 10;
  static constexpr double kSheetGap = 8;
  static constexpr double kCornerRadius = 13;
  // Showing and hiding, on the run loop's clock.
  static constexpr double kAnimationDuration = 0.25;

  static std::shared_ptr<AlertPanel> create(Style style);

  Style style() const { return _style; }
  const std::string& title() const { return _title; }
  void setTitle(std::string title);
  const std::string& message() const { return _message; }
  void setMessage(std::string message);
  const std::vector<ButtonEntry>& buttons() const { return _entries; }
  void setButtons(std::vector<ButtonEntry> buttons);
  std::shared_ptr<Button> buttonForIndex(long index) const;
  std::shared_ptr<Button> buttonWithTitle(std::string_view title) const;

  // A tap on the button with this index.
  std::function<void(long index)> onButton;

  // The panel's size for a container of this size: 270 wide for an alert,
  // the container's width less the margins for a sheet.
  Size sizeThatFits(Size size) const override;
  void layoutSubviews() override;

  // Panels on screen, first shown first.
  static std::vector<std::shared_ptr<AlertPanel>> shownPanels();
  void setShown(bool shown);
  bool isShown() const { return _shown; }
  static void resetForTesting();

 protected:
  explicit AlertPanel(Style style);

 private:
  void setup();
  void rebuild();
  double headerHeight(double width) const;
  bool sideBySide() const;

  Style _style;
  std::string _title;
  std::string _message;
  std::vector<ButtonEntry> _entries;
  bool _shown = false;

  std::shared_ptr<View> _mainGroup;
  std::shared_ptr<View> _cancelGroup;
  std::shared_ptr<Label> _titleLabel;
  std::shared_ptr<Label> _messageLabel;
  std::vector<std::shared_ptr<Button>> _buttons;
  std::vector<std::shared_ptr<View>> _separators;
};

}  // namespace ui
