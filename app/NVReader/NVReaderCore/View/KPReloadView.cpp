/*
 * A cover with two faces, a progress indicator while loading and a reload button with a back
 * button once loading has stopped. showHud and showReloadButtonWithClickHandler switch between
 * them, each unhiding the view and putting away the other's controls. The buttons are made once in
 * setup, the indicator on first need.
 */
#include "app/NVReader/NVReaderCore/View/KPReloadView.h"

#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ProgressHUD.h"

namespace {

constexpr const char* kReloadText = "点击重新加载";

}  // namespace

std::shared_ptr<KPReloadView> KPReloadView::create(const ui::Rect& frame) {
  auto view = std::shared_ptr<KPReloadView>(new KPReloadView(frame));
  view->setup();
  return view;
}

KPReloadView::KPReloadView(const ui::Rect& frame) : ui::View(frame) {
  setBackgroundColor(graphics::Color::whiteColor());
}

void KPReloadView::setup() {
  auto button = ui::Button::create();
  button->setTitle(std::string(kReloadText));
  button->setAccessibilityIdentifier("nvReloadButton");
  button->setTitleColor(graphics::Color::white(0.5));
  button->titleLabel()->setFont(graphics::Font::systemFont(16));
  button->titleLabel()->setTextAlignment(graphics::TextAlignment::center);
  button->setBackgroundColor(graphics::Color::clear());
  button->sizeToFit();
  button->setCenter({bounds().midX(), bounds().midY()});
  std::weak_ptr<ui::View> weakSelf = sharedView();
  button->addTarget(ui::ControlEvents::touchUpInside, [weakSelf](auto&&...) {
    if (auto self = std::static_pointer_cast<KPReloadView>(weakSelf.lock())) self->reloadTapped();
  });
  addSubview(button);
  _reloadBtn = button;

  auto back = ui::Button::create(ui::ButtonType::custom);
  back->setImage(graphics::Image::named("icon_returnb"));
  back->setAccessibilityIdentifier("reloadBackButton");
  back->setFrame({10, 20, 33, 45});
  // Stays hidden until the reload face is shown, and showHud hides it again.
  back->setHidden(true);
  back->addTarget(ui::ControlEvents::touchUpInside, [weakSelf](auto&&...) {
    auto self = std::static_pointer_cast<KPReloadView>(weakSelf.lock());
    if (self && self->_backHandler) self->_backHandler();
  });
  addSubview(back);
  _backBtn = back;
}

void KPReloadView::showHud() {
  setHidden(false);
  auto hud = _hud.lock();
  // An indicator that is still alive is reused; a new one is made only when the weak pointer has
  // expired.
  if (!hud) {
    hud = ui::ProgressHUD::create(sharedView());
    hud->setDimBackground(true);
    addSubview(hud);
    _hud = hud;
  }
  // Both buttons are used without a null check, so they must remain subviews for as long as the
  // view is in use.
  _reloadBtn.lock()->setHidden(true);
  _backBtn.lock()->setHidden(true);
  hud->show(true);
}

void KPReloadView::showReloadButtonWithClickHandler(std::function<void()> handler, const std::string& words) {
  setHidden(false);
  auto button = _reloadBtn.lock();
  // Given words go in front of the standard text, joined by a full-width comma; empty words leave
  // the standard text alone. The new title changes the width, hence the resizing and centring that
  // follow.
  button->setTitle(words.empty() ? std::string(kReloadText) : words + "，" + kReloadText);
  button->sizeToFit();
  button->setCenter({bounds().midX(), bounds().midY()});
  button->setHidden(false);
  _backBtn.lock()->setHidden(false);
  if (auto hud = _hud.lock()) hud->hide(false);
  _clickCallBack = std::move(handler);
}

void KPReloadView::setHidden(bool hidden) {
  // Hiding the view also puts the indicator away, so it is not still showing when the view next
  // appears with the reload button.
  if (auto hud = _hud.lock(); hidden && hud) hud->hide(false);
  ui::View::setHidden(hidden);
}

void KPReloadView::reloadTapped() {
  if (!_clickCallBack) return;
  // The handler may release the view or install a new handler while it runs, so the view is held
  // and a copy is called.
  auto protector = sharedView();
  const auto callback = _clickCallBack;
  callback();
}
