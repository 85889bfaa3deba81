// Reading the HUDs and toasts a screen shows: the progress HUDs showing in a
// window's tree and the shared status HUD.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ui/ProgressHUD.h"
#include "platform/ui/StatusHUD.h"

namespace ui::testing {

struct HudInfo {
  enum class Kind { progressHUD, statusHUD };
  Kind kind = Kind::progressHUD;
  // The label (progress HUD) or the status (status HUD).
  std::string text;
  std::string details;
  double progress = 0;
  ProgressHUDMode mode = ProgressHUDMode::indeterminate;    // progress HUDs
  StatusHUD::State state = StatusHUD::State::spinner;        // the status HUD
  std::shared_ptr<View> view;
};

// Progress HUDs showing in root's tree (not yet hiding), back to front, then
// the status HUD when it is visible in that tree or on no window at all.
std::vector<HudInfo> visibleHUDs(const std::shared_ptr<View>& root);
// The frontmost one.
std::optional<HudInfo> topHUD(const std::shared_ptr<View>& root);
// Its text, with the details on a second line when there are any; empty
// when no HUD shows.
std::string hudText(const std::shared_ptr<View>& root);
bool isHUDShowing(const std::shared_ptr<View>& root);
// Whether any visible HUD shows exactly this text.
bool isHUDShowingText(const std::shared_ptr<View>& root, const std::string& text);

}  // namespace ui::testing
