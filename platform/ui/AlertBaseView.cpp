/*
 * Runs the life of a shown alert: showIn puts the view on its backdrop and the backdrop on the
 * window, then fades it in; dismissWithIndex fades it out and finishDismissal takes everything
 * apart. One timer serves both fades, so starting either cancels what the other had pending. A
 * static list owns each alert from showing until its dismissal ends, and the virtual hooks tell
 * the subclass of each stage.
 */
#include "platform/ui/AlertBaseView.h"

#include <algorithm>

#include "platform/foundation/Guard.h"
#include "platform/ui/AlertBackdrop.h"
#include "platform/ui/Application.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Window.h"

namespace ui {

namespace {

// Shown alerts stay alive until dismissed, as the platform keeps them.
std::vector<std::shared_ptr<AlertBaseView>>& shownAlerts() {
  static std::vector<std::shared_ptr<AlertBaseView>> alerts;
  return alerts;
}

}  // namespace

AlertBaseView::AlertBaseView(AlertPanel::Style style) : View(Rect()), _panel(AlertPanel::create(style)) {}

AlertBaseView::~AlertBaseView() = default;

void AlertBaseView::setupPanel() {
  addSubview(_panel);
  std::weak_ptr<View> weak = sharedView();
  // Takes a weak pointer because the view owns the panel, and a strong one here would make a
  // cycle.
  _panel->onButton = foundation::guard(weak, [this](long index) { buttonTapped(index); });
  _backdrop = AlertBackdrop::create();
  _backdrop->onTap = foundation::guard(weak, [this] { backdropTapped(); });
}

void AlertBaseView::resetForTesting() {
  // The local list keeps the alerts alive through the loop while the shared one is already empty.
  std::vector<std::shared_ptr<AlertBaseView>> alerts = std::move(shownAlerts());
  shownAlerts().clear();
  for (const auto& alert : alerts) {
    alert->_timer.invalidate();
    alert->_visible = false;
    alert->_dismissing = false;
    // The backdrop holds the alert while it shows; taking them apart lets both go.
    alert->removeFromSuperview();
    alert->_backdrop->removeFromSuperview();
  }
  AlertPanel::resetForTesting();
}

void AlertBaseView::showIn(const std::shared_ptr<View>& window) {
  if (_visible) return;
  auto protector = sharedView();
  // Shown again while it fades out: that dismissal ends first.
  if (_dismissing) finishDismissal(_dismissIndex);
  _timer.invalidate();
  _visible = true;
  shownAlerts().push_back(std::static_pointer_cast<AlertBaseView>(protector));
  willPresent();
  std::shared_ptr<View> host = window ? window : std::static_pointer_cast<View>(Application::shared()->keyWindow());
  if (host) {
    _backdrop->setFrame(host->bounds());
    _backdrop->addSubview(protector);
    host->addSubview(_backdrop);
  }
  place();
  _panel->setShown(true);
  // Set outside the animation so that the fade starts from fully transparent.
  _backdrop->setAlpha(0);
  View::animate(AlertPanel::kAnimationDuration, [backdrop = _backdrop] { backdrop->setAlpha(1); });
  // A dismissal begun during the fade-in invalidates this timer, and didPresent is then not
  // called.
  _timer = foundation::Timer::once(AlertPanel::kAnimationDuration,
                                   foundation::guard(weak_from_this(), [this] { didPresent(); }),
                                   foundation::RunLoopMode::Common);
}

void AlertBaseView::dismissWithIndex(long index, bool animated) {
  if (!_visible || _dismissing) return;
  auto protector = sharedView();
  // The flags change before willDismiss, so a second dismissal asked for from that hook returns at
  // once.
  _visible = false;
  _dismissing = true;
  // Kept so that showing again in mid-fade can end this dismissal with its own index.
  _dismissIndex = index;
  _timer.invalidate();
  _panel->setShown(false);
  willDismiss(index);
  if (!animated) {
    finishDismissal(index);
    return;
  }
  View::animate(AlertPanel::kAnimationDuration, [backdrop = _backdrop] { backdrop->setAlpha(0); });
  _timer = foundation::Timer::once(AlertPanel::kAnimationDuration,
                                   foundation::guard(weak_from_this(), [this, index] { finishDismissal(index); }),
                                   foundation::RunLoopMode::Common);
}

void AlertBaseView::finishDismissal(long index) {
  // The erase below may drop the last owning reference, and didDismiss still has to run on this
  // object.
  auto protector = sharedView();
  _timer.invalidate();
  // Cleared before didDismiss so that the hook can show the alert again.
  _dismissing = false;
  removeFromSuperview();
  _backdrop->removeFromSuperview();
  std::erase(shownAlerts(), std::static_pointer_cast<AlertBaseView>(protector));
  didDismiss(index);
}

void AlertBaseView::place() {
  // Without a window the backdrop has no superview, and the screen's bounds stand in.
  Rect area = _backdrop->superview() ? _backdrop->bounds() : Screen::mainScreen().bounds();
  Size size = _panel->sizeThatFits(area.size);
  if (_panel->style() == AlertPanel::Style::alert) {
    // Centres the panel: 200 wide in an area 320 wide, it starts at x 60.
    setFrame({area.midX() - size.width / 2, area.midY() - size.height / 2, size.width, size.height});
  } else {
    setFrame({AlertPanel::kSheetMargin, area.maxY() - AlertPanel::kSheetMargin - size.height, size.width,
              size.height});
  }
  _panel->setFrame(bounds());
  _panel->layoutSubviews();
}

void AlertBaseView::layoutSubviews() {
  View::layoutSubviews();
  place();
}

}  // namespace ui
