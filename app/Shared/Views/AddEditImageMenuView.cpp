/*
 * Fills the base menu's content view with a camera button and a photo album button, side by side
 * and centred in the menu. A tap hands the button to addEditMenuAction, where its tag tells the
 * two apart.
 */
#include "app/Shared/Views/AddEditImageMenuView.h"

#include <string>

#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"

namespace {

constexpr double kAddEditMenuWidth = 201;
constexpr double kAddEditMenuHeight = 75;

}  // namespace

std::shared_ptr<AddEditImageMenuView> AddEditImageMenuView::create(const ui::Rect& frame) {
  // A shared_ptr owns the menu before setup() runs, since configButton asks for sharedView().
  std::shared_ptr<AddEditImageMenuView> menu(new AddEditImageMenuView(frame));
  menu->setup();
  return menu;
}

void AddEditImageMenuView::configButton() {
  BaseMenuView::configButton();
  auto panel = contentView();
  if (!panel) return;
  panel->setFrame({(bounds().width() - kAddEditMenuWidth) / 2, (bounds().height() - kAddEditMenuHeight) / 2,
                   kAddEditMenuWidth, kAddEditMenuHeight});
  // The handlers hold the menu weakly. The menu's panel owns the buttons, so a strong pointer
  // would keep the menu alive through its own children.
  std::weak_ptr<BaseMenuView> weak = std::static_pointer_cast<BaseMenuView>(sharedView());
  const struct {
    long tag;
    const char* image;
    const char* identifier;
  } buttons[] = {{kCameraTag, "icon_menu_camera", "menu.camera"}, {kPhotoTag, "icon_menu_photo", "menu.photo"}};
  // Each button takes half the panel: the first starts at 0, the second at 100.5.
  double left = 0;
  for (const auto& entry : buttons) {
    auto button = ui::Button::create({left, 0, kAddEditMenuWidth / 2, kAddEditMenuHeight});
    button->setTag(entry.tag);
    button->setImage(graphics::Image::named(entry.image));
    button->setAccessibilityIdentifier(entry.identifier);
    button->addTarget(ui::ControlEvents::touchUpInside, foundation::guard(weak, [this](ui::Control& sender) {
                        if (auto* tapped = dynamic_cast<ui::Button*>(&sender)) addEditMenuAction(*tapped);
                      }));
    panel->addSubview(button);
    left += kAddEditMenuWidth / 2;
  }
}
