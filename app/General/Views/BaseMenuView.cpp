/*
 * Carries a pop-up menu from creation to dismissal. create builds the dimmed layer with its hidden
 * panel, and showWithHideBlock reveals the panel and stores the two blocks. Both ways out, a tap
 * on the layer and a chosen button, go through hide.
 */
#include "app/General/Views/BaseMenuView.h"

#include "platform/foundation/Guard.h"
#include "platform/ui/Button.h"
#include "platform/ui/TapGestureRecognizer.h"

std::shared_ptr<BaseMenuView> BaseMenuView::create(const ui::Rect& frame) {
  std::shared_ptr<BaseMenuView> menu(new BaseMenuView(frame));
  // This waits until the shared pointer exists because configButton calls sharedView; a virtual
  // call from the constructor would not reach a subclass either.
  menu->setup();
  return menu;
}

BaseMenuView::BaseMenuView(const ui::Rect& frame) : ui::View(frame) {
  setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.5));
}

void BaseMenuView::configButton() {
  std::weak_ptr<BaseMenuView> weak = std::static_pointer_cast<BaseMenuView>(sharedView());
  addGestureRecognizer(ui::TapGestureRecognizer::create(foundation::guard(weak, [this](ui::GestureRecognizer&) { hide(); })));
  // The dimmed layer is what a tap beside the buttons hits.
  setAccessibilityIdentifier("menu.close");
  auto panel = ui::View::create();
  panel->setBackgroundColor(graphics::Color::whiteColor());
  panel->setHidden(true);
  addSubview(panel);
  _contentView = panel;
}

void BaseMenuView::showWithHideBlock(Block hideBlock, Block buttonActionBlock) {
  if (auto panel = contentView()) {
    // The panel starts at a tenth of its size, and the spring brings it back to full size.
    panel->setTransform(ui::AffineTransform::scale(0.1, 0.1));
    panel->setHidden(false);
    ui::View::animateWithSpring(kShowDuration, 0, 0.5, 15, ui::AnimationOptions::none,
                                [panel] { panel->setTransform(ui::AffineTransform::identity()); });
  }
  _hideBlock = std::move(hideBlock);
  _buttonActionBlock = std::move(buttonActionBlock);
}

void BaseMenuView::hide() {
  auto protector = sharedView();
  if (_hideBlock) _hideBlock(nullptr);
  removeFromSuperview();
}

void BaseMenuView::addEditMenuAction(ui::Button& button) {
  // hide may release the last owner, yet _buttonActionBlock is read after it. The order also means
  // that the hide block runs before the action block.
  auto protector = sharedView();
  hide();
  if (_buttonActionBlock) _buttonActionBlock(&button);
}
