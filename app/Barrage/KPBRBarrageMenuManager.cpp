/*
 * Runs a small menu that opens to the left from one number button to reveal a display and an edit
 * button. Taps are passed on to the delegate; the menu does not open or close itself on a tap.
 * showMenu() records the closed frame and hideMenu() animates back to it, so the two are called in
 * that order.
 */
#include "app/Barrage/KPBRBarrageMenuManager.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"

namespace {

constexpr double kBarrageMenuItemGap = 10;

std::shared_ptr<ui::Button> barrageMenuItemButton(long tag, const char* normalImage, const char* selectedImage) {
  auto button = ui::Button::create({0, 0, KPBRBarrageMenuManager::kItemSide, KPBRBarrageMenuManager::kItemSide});
  button->setTag(tag);
  button->setBackgroundImage(graphics::Image::named(normalImage), ui::ControlState::normal);
  button->setBackgroundImage(graphics::Image::named(selectedImage), ui::ControlState::selected);
  // Hidden until showMenu(), since the closed menu stacks the buttons on one spot.
  button->setHidden(true);
  return button;
}

}  // namespace

std::shared_ptr<KPBRBarrageMenuManager> KPBRBarrageMenuManager::initWithFrame(const foundation::Rect& frame,
                                                                              long orientation) {
  auto menu = std::shared_ptr<KPBRBarrageMenuManager>(new KPBRBarrageMenuManager(frame, orientation));
  menu->setup();
  return menu;
}

void KPBRBarrageMenuManager::setup() {
  setClipsToBounds(true);
  setAccessibilityIdentifier("barrageMenu");
  // The handlers stored in the menu's own buttons hold it weakly; a strong reference would form a
  // cycle and keep the menu alive.
  std::weak_ptr<KPBRBarrageMenuManager> weak = std::static_pointer_cast<KPBRBarrageMenuManager>(sharedView());
  const auto itemAction = [weak](ui::Control& sender) {
    if (auto self = weak.lock()) self->itemBtnClick(static_cast<ui::Button&>(sender));
  };
  const foundation::Point middle{bounds().width() / 2, bounds().height() / 2};

  // The normal state takes the image named "selected" and the selected state the one named
  // "normal", the reverse of what the names suggest.
  auto display = barrageMenuItemButton(0, "icon_KPReader_display_selected", "icon_KPReader_display_normal");
  display->setAccessibilityIdentifier("barrageDisplayButton");
  display->setCenter(middle);
  display->addTarget(ui::ControlEvents::touchUpInside, itemAction);
  addSubview(display);
  _displayBtn = display;

  auto edit = barrageMenuItemButton(1, "icon_KPReader_edit", "icon_KPReader_edit");
  edit->setAccessibilityIdentifier("barrageEditButton");
  edit->setCenter(middle);
  edit->addTarget(ui::ControlEvents::touchUpInside, itemAction);
  addSubview(edit);
  _editBtn = edit;

  auto number = ui::Button::create();
  number->setAccessibilityIdentifier("barrageNumberButton");
  number->setBackgroundImage(graphics::Image::named("icon_KP_BR_barrageMenu"));
  number->setTitleColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  number->titleLabel()->setFont(graphics::Font::systemFont(15));
  number->setTitleEdgeInsets({-10, 0, 6, 0});
  number->setSelected(false);
  number->addTarget(ui::ControlEvents::touchUpInside, [weak](ui::Control& sender) {
    auto self = weak.lock();
    if (!self) return;
    if (auto delegate = self->delegate()) delegate->numberBtnClick(static_cast<ui::Button&>(sender));
  });
  // Added after the other two, so it lies on top of them and receives the taps while the menu is
  // closed.
  addSubview(number);
  number->setFrame({0, 0, kSide, kSide});
  _numberBtn = number;

  // Swallows taps on the menu's empty parts.
  addGestureRecognizer(ui::TapGestureRecognizer::create([](ui::GestureRecognizer&) {}));
}

void KPBRBarrageMenuManager::itemBtnClick(ui::Button& button) {
  auto delegate = this->delegate();
  if (!delegate) return;
  // Matches the tags given in setup(): 0 is display, and any other tag counts as edit.
  if (button.tag() == 0) {
    delegate->displayBtnClick(button);
  } else {
    delegate->editBtnClick(button);
  }
}

void KPBRBarrageMenuManager::setItemButtonHidden(bool hidden) {
  if (auto display = displayBtn()) display->setHidden(hidden);
  if (auto edit = editBtn()) edit->setHidden(hidden);
}

// Call it while the menu is closed, because the current frame is recorded as the one to return to.
void KPBRBarrageMenuManager::showMenu() {
  // Shown before the animation starts, so the buttons are visible as they slide out.
  setItemButtonHidden(false);
  _originFrame = frame();
  std::weak_ptr<KPBRBarrageMenuManager> weak = std::static_pointer_cast<KPBRBarrageMenuManager>(sharedView());
  ui::View::animate(kAnimationDuration, [weak] {
    auto self = weak.lock();
    if (!self) return;
    const foundation::Rect origin = self->_originFrame;
    // Moves the left edge by as much as the width grows, so the right edge stays put. If kSide
    // were 50 and kOpenWidth 170, a menu at x 300 would go to 180 and still end at 350.
    self->setFrame({origin.x() - (kOpenWidth - kSide), origin.y(), kOpenWidth, kSide});
    auto number = self->numberBtn();
    auto display = self->displayBtn();
    auto edit = self->editBtn();
    if (!number || !display || !edit) return;
    foundation::Rect numberFrame = number->frame();
    numberFrame.origin.x = kOpenWidth - numberFrame.width();
    number->setFrame(numberFrame);
    foundation::Rect displayFrame = display->frame();
    // Placed from right to left, each button measured from the one before: number at the right
    // edge, then display, then edit, with a gap between them.
    displayFrame.origin.x = numberFrame.x() - kBarrageMenuItemGap - displayFrame.width();
    display->setFrame(displayFrame);
    foundation::Rect editFrame = edit->frame();
    editFrame.origin.x = displayFrame.x() - kBarrageMenuItemGap - editFrame.width();
    edit->setFrame(editFrame);
  });
}

void KPBRBarrageMenuManager::hideMenu() {
  std::weak_ptr<KPBRBarrageMenuManager> weak = std::static_pointer_cast<KPBRBarrageMenuManager>(sharedView());
  ui::View::animate(
      kAnimationDuration,
      [weak] {
        auto self = weak.lock();
        if (!self) return;
        self->setFrame(self->_originFrame);
        auto number = self->numberBtn();
        if (!number) return;
        number->setFrame({0, 0, self->_originFrame.width(), self->_originFrame.height()});
        // The number button now starts at the menu's origin, so its centre is the middle of the
        // closed menu, where setup() first put both buttons.
        if (auto display = self->displayBtn()) display->setCenter(number->center());
        if (auto edit = self->editBtn()) edit->setCenter(number->center());
      },
      [weak](bool) {
        // Hidden only on completion, so the buttons stay visible while they slide back; the
        // finished flag is ignored, so an interrupted animation hides them too.
        if (auto self = weak.lock()) self->setItemButtonHidden(true);
      });
}
