/*
 * Gathers what progress HUDs and the shared status HUD show into one list of plain records, from
 * which the other queries are answered. The tree search comes first and the status HUD is appended
 * last, so the end of the list counts as the top. Nothing is kept between calls; each query reads
 * the views again.
 */
#include "platform/ui/testing/HudDriver.h"

#include <algorithm>

#include "platform/ui/testing/Query.h"

namespace ui::testing {

std::vector<HudInfo> visibleHUDs(const std::shared_ptr<View>& root) {
  std::vector<HudInfo> huds;
  // A null root skips only the tree search: a status HUD that is on no window is still reported.
  if (root) {
    for (const auto& hud : findAll<ProgressHUD>(root)) {
      if (!hud->isShowing()) continue;
      HudInfo info;
      info.kind = HudInfo::Kind::progressHUD;
      info.text = hud->labelText();
      info.details = hud->detailsLabelText();
      info.progress = hud->progress();
      info.mode = hud->mode();
      info.view = hud;
      huds.push_back(std::move(info));
    }
  }
  // A status HUD on its way out (faded to nothing) shows nothing more.
  if (StatusHUD::isVisible() && StatusHUD::sharedView()->alpha() > 0) {
    std::shared_ptr<StatusHUD> hud = StatusHUD::sharedView();
    std::shared_ptr<View> hudRoot = hud->superview() ? hud->rootView() : nullptr;
    // The HUD's topmost view is compared with root itself, so root has to be the top of its tree
    // for an attached status HUD to be listed.
    if (!hudRoot || hudRoot == root) {
      HudInfo info;
      info.kind = HudInfo::Kind::statusHUD;
      info.text = hud->status();
      info.progress = hud->progress();
      info.state = hud->state();
      info.view = hud;
      huds.push_back(std::move(info));
    }
  }
  return huds;
}

std::optional<HudInfo> topHUD(const std::shared_ptr<View>& root) {
  std::vector<HudInfo> huds = visibleHUDs(root);
  if (huds.empty()) return std::nullopt;
  return huds.back();
}

std::string hudText(const std::shared_ptr<View>& root) {
  std::optional<HudInfo> hud = topHUD(root);
  if (!hud) return {};
  if (hud->details.empty()) return hud->text;
  if (hud->text.empty()) return hud->details;
  return hud->text + "\n" + hud->details;
}

bool isHUDShowing(const std::shared_ptr<View>& root) { return !visibleHUDs(root).empty(); }

bool isHUDShowingText(const std::shared_ptr<View>& root, const std::string& text) {
  const std::vector<HudInfo> huds = visibleHUDs(root);
  // Only the main text is compared; a match in the details does not count.
  return std::any_of(huds.begin(), huds.end(), [&text](const HudInfo& hud) { return hud.text == text; });
}

}  // namespace ui::testing
