/*
 * Puts a guide overlay on a host view and takes it off again, using the tag to find whichever
 * overlay the host holds. show tags the view and adds it; exit stores the key, clears the host and
 * reports back. show does not look at the stored key, so set the key before exit and decide
 * beforehand whether the overlay is still due.
 */
#include "app/General/Views/BaseCoverView.h"

#include <cstdlib>

#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Application.h"
#include "platform/ui/Window.h"

namespace {

// Compares dotted version texts part by part as numbers: <0, 0 or >0.
int compareVersions(const std::string& left, const std::string& right) {
  // A missing part counts as 0, so "8" equals "8.0". As numbers 10 ranks above 8, while plain text
  // order would put "10.0" before "8.0".
  auto a = foundation::text::components(left, ".");
  auto b = foundation::text::components(right, ".");
  for (std::size_t i = 0; i < std::max(a.size(), b.size()); ++i) {
    long x = i < a.size() ? std::strtol(a[i].c_str(), nullptr, 10) : 0;
    long y = i < b.size() ? std::strtol(b[i].c_str(), nullptr, 10) : 0;
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

void removeShownOverlay(const std::shared_ptr<ui::View>& host) {
  if (!host) return;
  if (auto shown = host->viewWithTag(BaseCoverView::kShownTag)) shown->removeFromSuperview();
}

}  // namespace

bool BaseCoverView::systemSupportsOverlays() {
  return compareVersions(foundation::Device::current().systemVersion(), "8.0") >= 0;
}

std::shared_ptr<BaseCoverView> BaseCoverView::create() {
  if (!systemSupportsOverlays()) return nullptr;
  return std::shared_ptr<BaseCoverView>(new BaseCoverView(ui::Rect{}));
}

BaseCoverView::BaseCoverView(const ui::Rect& frame) : ui::View(frame) {
  setAutoresizingMask(ui::AutoresizingMask::flexibleLeftMargin | ui::AutoresizingMask::flexibleRightMargin |
                      ui::AutoresizingMask::flexibleTopMargin | ui::AutoresizingMask::flexibleBottomMargin);
}

std::shared_ptr<ui::View> BaseCoverView::host() const {
  if (auto father = _fatherView.lock()) return father;
  return ui::Application::shared()->keyWindow();
}

void BaseCoverView::show() {
  setTag(kShownTag);
  auto host = this->host();
  if (!host) return;
  // The old overlay has to go first: once this one is added, two views could carry the tag and the
  // lookup might find the wrong one.
  removeShownOverlay(host);
  host->addSubview(sharedView());
}

void BaseCoverView::exit() {
  // Leaving the host may drop the last owner, so this reference keeps the object alive until
  // onExit has run.
  auto protector = sharedView();
  NSUserDefaultsCoverViewKey::setValueForKey(_key);
  removeShownOverlay(host());
  removeFromSuperview();
  // The member is emptied before the call, so a callback that calls exit again is not run twice.
  std::function<void()> exited = std::move(onExit);
  onExit = nullptr;
  if (exited) exited();
}
