// Toasts and message HUDs added to the progress HUD: the text toast on the
// key window that the share panels and pay requests use, icon toasts, the
// blocking message HUD and the removal of earlier HUDs from a view.
// Main thread only.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/ui/Forward.h"

namespace ui {
class ProgressHUD;
}

class HudHelpers {
 public:
  // Text-only toast on the key window, five sixths down the screen, hidden
  // after seconds; it replaces the toast before it.
  static void show(const std::string& text, double seconds);
  // Text-only toast on host, yOffset from its centre, hidden after seconds;
  // it replaces the HUDs before it on host. Without a font size or margin the
  // HUD's own are kept.
  static void showTextToast(const std::shared_ptr<ui::View>& host, const std::string& text, double seconds,
                            double yOffset, std::optional<double> fontSize, std::optional<double> margin);
  // Toast with an icon of the HUD's resource folder on the view (nullptr: the
  // key window), hidden after 0.7 s.
  static void show(const std::string& text, const std::string& icon, const std::shared_ptr<ui::View>& view);
  static void showSuccess(const std::string& text, const std::shared_ptr<ui::View>& view);
  static void showError(const std::string& text, const std::shared_ptr<ui::View>& view);
  // A spinning HUD with a dimmed background that stays until the caller hides it.
  static std::shared_ptr<ui::ProgressHUD> showMessag(const std::string& text, const std::shared_ptr<ui::View>& view);
  // Removes every HUD that is a direct subview of the view (nullptr: the key
  // window) at once, without animation.
  static void removePreHUDInView(const std::shared_ptr<ui::View>& view);

  // The folder of the HUD's own pictures inside the app's resources.
  static constexpr const char* kResourceFolder = "ProgressHUD.bundle";
  static constexpr double kIconToastSeconds = 0.7;
};
