/*
 * Shows short messages and a waiting indicator as HUDs on a given view or the key window. Each
 * display path finds its host, removes the HUDs already on it, then configures, adds and shows a
 * new one. Toasts hide themselves after a delay, while the waiting HUD is returned for the caller
 * to hide.
 */
#include "app/General/Categorys/HudHelpers.h"

#include "platform/foundation/Bundle.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace {

std::shared_ptr<ui::View> keyWindow() { return ui::Application::shared()->keyWindow(); }

// The key window may be null too, so callers still check the result.
std::shared_ptr<ui::View> viewOrKeyWindow(const std::shared_ptr<ui::View>& view) { return view ? view : keyWindow(); }

// "folder/name" inside the resources; the empty picture when missing.
std::shared_ptr<const graphics::Image> hudPicture(const std::string& name) {
  auto path = foundation::Bundle::resourceDirectory() / HudHelpers::kResourceFolder / name;
  auto image = graphics::Image::fromFile(path);
  // The fallback keeps a missing picture from passing null to the image view; the text still
  // shows.
  return image ? image : graphics::Image::empty();
}

}  // namespace

void HudHelpers::show(const std::string& text, double seconds) {
  // The offset is a third of the screen height, so 600 points give 200. The empty margin leaves
  // the HUD's own default in place.
  showTextToast(keyWindow(), text, seconds, ui::Screen::mainScreen().bounds().height() / 3, 12, std::nullopt);
}

void HudHelpers::showTextToast(const std::shared_ptr<ui::View>& host, const std::string& text, double seconds,
                               double yOffset, std::optional<double> fontSize, std::optional<double> margin) {
  // A null host shows nothing here; unlike the icon toast, there is no fallback to the key window.
  if (!host) return;
  removePreHUDInView(host);
  auto hud = ui::ProgressHUD::create(host);
  hud->setMode(ui::ProgressHUDMode::customView);
  hud->setLabelText(text);
  if (fontSize) hud->setLabelFont(graphics::Font::systemFont(*fontSize));
  if (margin) hud->setMargin(*margin);
  hud->setYOffset(yOffset);
  // Lets touches reach the views below while the toast is up; the other HUDs here do not set this.
  hud->setUserInteractionEnabled(false);
  // Without this a hidden toast would stay in the host's subviews.
  hud->setRemoveFromSuperViewOnHide(true);
  host->addSubview(hud);
  hud->show(true);
  hud->hide(true, seconds);
}

void HudHelpers::show(const std::string& text, const std::string& icon, const std::shared_ptr<ui::View>& view) {
  auto host = viewOrKeyWindow(view);
  if (!host) return;
  removePreHUDInView(host);
  auto hud = ui::ProgressHUD::create(host);
  hud->setMode(ui::ProgressHUDMode::customView);
  hud->setCustomView(ui::ImageView::create(hudPicture(icon)));
  hud->setLabelText(text);
  hud->setRemoveFromSuperViewOnHide(true);
  host->addSubview(hud);
  hud->show(true);
  // The HUD is already on screen; this only schedules its hiding after kIconToastSeconds.
  hud->hide(true, kIconToastSeconds);
}

void HudHelpers::showSuccess(const std::string& text, const std::shared_ptr<ui::View>& view) {
  show(text, "success.png", view);
}

void HudHelpers::showError(const std::string& text, const std::shared_ptr<ui::View>& view) {
  show(text, "error.png", view);
}

// Stays up until the caller hides the returned HUD or another message on the same host removes it.
// Returns null when there is neither a view nor a key window.
std::shared_ptr<ui::ProgressHUD> HudHelpers::showMessag(const std::string& text,
                                                        const std::shared_ptr<ui::View>& view) {
  auto host = viewOrKeyWindow(view);
  if (!host) return nullptr;
  removePreHUDInView(host);
  auto hud = ui::ProgressHUD::create(host);
  hud->setMode(ui::ProgressHUDMode::indeterminate);
  hud->setDimBackground(true);
  hud->setLabelText(text);
  hud->setRemoveFromSuperViewOnHide(true);
  host->addSubview(hud);
  hud->show(true);
  return hud;
}

// Removes at once, without a fade, and does not tell toasts from waiting HUDs: a toast also ends a
// showMessag still up on that host. Null means the key window.
void HudHelpers::removePreHUDInView(const std::shared_ptr<ui::View>& view) {
  auto host = viewOrKeyWindow(view);
  if (!host) return;
  for (const auto& hud : ui::ProgressHUD::allHUDsForView(host)) hud->removeFromSuperview();
}
