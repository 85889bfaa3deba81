/*
 * Carries an overlay from creation to removal. The static showWithDelayTime() finds a host through
 * hostView(), passes the values and adds the overlay, then the member of the same name fetches the
 * card and animates it in. A tap or the optional timer ends it by removing the overlay from its
 * superview.
 */
#include "app/General/Views/KPCustomHUDView.h"

#include "platform/foundation/Dispatch.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Application.h"
#include "platform/ui/ApplicationDelegate.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/Window.h"

std::shared_ptr<KPCustomHUDView> KPCustomHUDView::create(const ui::Rect& frame) {
  std::shared_ptr<KPCustomHUDView> overlay(new KPCustomHUDView(frame));
  // Kept out of the constructor because sharedView() needs the shared pointer to exist.
  overlay->setup();
  return overlay;
}

KPCustomHUDView::KPCustomHUDView(const ui::Rect& frame) : ui::View(frame) {}

void KPCustomHUDView::setup() {
  // The view holds the recogniser, so the handler refers back to it only weakly.
  std::weak_ptr<KPCustomHUDView> weak = std::static_pointer_cast<KPCustomHUDView>(sharedView());
  addGestureRecognizer(ui::TapGestureRecognizer::create(
      foundation::guard(weak, [this](ui::GestureRecognizer&) { tapGesHandler(); })));
}

std::shared_ptr<ui::View> KPCustomHUDView::hostView(const std::shared_ptr<ui::View>& view) {
  if (view) return view;
  auto delegate = ui::Application::shared()->delegate();
  return delegate ? std::shared_ptr<ui::View>(delegate->window()) : nullptr;
}

void KPCustomHUDView::showWithDelayTime(double delay) {
  auto card = infoView();
  if (card) {
    // The small scale must be set before the animation starts; the card then grows from a tenth to
    // full size.
    card->setTransform(ui::AffineTransform::scale(0.1, 0.1));
    addSubview(card);
  }
  std::weak_ptr<KPCustomHUDView> weak = std::static_pointer_cast<KPCustomHUDView>(sharedView());
  // The call is virtual, so a subclass's additions animate too. The card may be null here.
  ui::View::animateWithSpring(kEntranceDuration, 0, 0.5, 15, ui::AnimationOptions::none, [weak, card] {
    if (auto overlay = weak.lock()) overlay->animationShowWithInfoView(card);
  });
  // With a delay of 0 or less no timer is set and the overlay stays until it is tapped or removed
  // elsewhere.
  if (delay > 0) {
    // The queued removal keeps the overlay until it runs; after a tap it
    // finds the overlay gone already.
    auto overlay = sharedView();
    foundation::dispatch::after(delay, [overlay] { overlay->removeFromSuperview(); });
  }
}

void KPCustomHUDView::tapGesHandler() { removeFromSuperview(); }

std::shared_ptr<ui::View> KPCustomHUDView::infoView() { return nullptr; }

void KPCustomHUDView::animationShowWithInfoView(const std::shared_ptr<ui::View>& infoView) {
  if (infoView) infoView->setTransform(ui::AffineTransform::identity());
}
