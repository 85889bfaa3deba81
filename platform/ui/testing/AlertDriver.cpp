/*
 * Reads shown alerts as plain copies of their text and presses their buttons. The queries start
 * from AlertPanel::shownPanels(), whose last entry counts as the alert on top. Both ways of naming
 * a button end in press, which reports whether the press was made.
 */
#include "platform/ui/testing/AlertDriver.h"

#include "platform/ui/AlertPanel.h"
#include "platform/ui/Button.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"

namespace ui::testing {

namespace {

AlertInfo describe(const AlertPanel& panel) {
  AlertInfo info;
  info.title = panel.title();
  info.message = panel.message();
  info.actionSheet = panel.style() == AlertPanel::Style::actionSheet;
  for (const auto& button : panel.buttons()) info.buttons.push_back(button.title);
  return info;
}

std::shared_ptr<AlertPanel> topPanel() {
  std::vector<std::shared_ptr<AlertPanel>> panels = AlertPanel::shownPanels();
  return panels.empty() ? nullptr : panels.back();
}

bool press(const std::shared_ptr<Button>& button) {
  if (!button) return false;
  // With a window the result is that of the tap, which may miss the button. Sending the actions
  // directly skips hit-testing, so isEnabled has to be asked first and the main loop run here.
  if (button->window()) return tap(button);
  // An alert shown without any window: the button is pressed directly.
  if (!button->isEnabled()) return false;
  button->sendActions(ControlEvents::touchUpInside);
  runUntilIdle();
  return true;
}

}  // namespace

std::vector<AlertInfo> visibleAlerts() {
  std::vector<AlertInfo> alerts;
  for (const auto& panel : AlertPanel::shownPanels()) alerts.push_back(describe(*panel));
  return alerts;
}

std::optional<AlertInfo> visibleAlert() {
  std::shared_ptr<AlertPanel> panel = topPanel();
  if (!panel) return std::nullopt;
  return describe(*panel);
}

bool isAlertVisible() { return topPanel() != nullptr; }

bool pressAlertButton(std::string_view title) {
  std::shared_ptr<AlertPanel> panel = topPanel();
  return panel && press(panel->buttonWithTitle(title));
}

bool pressAlertButton(long index) {
  std::shared_ptr<AlertPanel> panel = topPanel();
  return panel && press(panel->buttonForIndex(index));
}

}  // namespace ui::testing
