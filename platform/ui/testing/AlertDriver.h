// Answering alerts and action sheets as a user does: read the one on top
// and tap one of its buttons.
//
// Alert views, action sheets and presented alert controllers all count.
// Pressing taps the button through the window (hit-testing included) and
// runs the main loop until idle; the alert then fades out on the clock
// (AlertPanel::kAnimationDuration for alert views and sheets,
// ViewController::kPresentationDuration for alert controllers, whose action
// handler runs once it has gone).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ui::testing {

struct AlertInfo {
  std::string title;
  std::string message;
  // In the order shown.
  std::vector<std::string> buttons;
  bool actionSheet = false;
};

// Shown alerts, first shown first.
std::vector<AlertInfo> visibleAlerts();
// The alert on top, if any.
std::optional<AlertInfo> visibleAlert();
bool isAlertVisible();

// Taps the button of the top alert with this title. False when there is no
// alert, no such button, or the tap did not reach it.
bool pressAlertButton(std::string_view title);
// By the index the alert reports: an alert view's or action sheet's button
// index, an alert controller's action index.
bool pressAlertButton(long index);

}  // namespace ui::testing
