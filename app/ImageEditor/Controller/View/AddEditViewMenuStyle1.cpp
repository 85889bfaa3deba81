/*
 * Splits the menu card into three picture buttons separated by two thin upright lines. The button
 * tags 0 to 2 are the only thing that tells the choices apart when a click is handed to
 * addEditMenuAction.
 */
#include "app/ImageEditor/Controller/View/AddEditViewMenuStyle1.h"

#include <string>

#include "app/General/Categorys/UIViewLineView.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"

// Runs setup() only once a shared_ptr owns the menu, because configButton() calls
// shared_from_this().
std::shared_ptr<AddEditViewMenuStyle1> AddEditViewMenuStyle1::create(const ui::Rect& frame) {
  auto menu = std::shared_ptr<AddEditViewMenuStyle1>(new AddEditViewMenuStyle1(frame));
  menu->setup();
  return menu;
}

void AddEditViewMenuStyle1::configButton() {
  BaseMenuView::configButton();
  auto card = contentView();
  if (!card) return;
  const double width = 302, height = 75;
  card->setFrame({0, 0, width, height});
  const double scale = ui::Screen::mainScreen().scale();
  // One device pixel in points, 0.5 at scale 2. A scale of zero or less counts as 1, so the
  // division stays valid.
  const double pixel = 1 / (scale > 0 ? scale : 1);
  auto first = UIViewLineView::createLineViewWithXYHeight(width / 3 - pixel / 2, 0, height);
  first->setFrame({width / 3 - pixel / 2, 0, pixel, height});
  card->addSubview(first);
  auto second = ui::View::create({width * 2 / 3 - 0.5, 0, 1, height});
  second->setBackgroundColor(graphics::Color::white(0.5, 0.5));
  card->addSubview(second);
  const char* pictures[] = {"icon_menu_book", "icon_menu_camera", "icon_menu_photo"};
  // Buttons fill the space between the lines without covering them: at scale 2 the first spans 0
  // to about 100.4 and the second about 100.9 to 200.8.
  const double edges[] = {0, first->frame().x() + pixel, second->frame().x() + 1, width};
  const double ends[] = {first->frame().x(), second->frame().x(), width};
  for (int tag = 0; tag < 3; ++tag) {
    auto button = ui::Button::create(ui::ButtonType::custom);
    button->setFrame({edges[tag], 0, ends[tag] - edges[tag], height});
    button->setImage(graphics::Image::named(pictures[tag]));
    button->setTag(tag);
    button->setAccessibilityIdentifier("editor.addMenu." + std::to_string(tag));
    // Weak, because the menu's own view tree holds the button and a strong capture would form a
    // cycle.
    const std::weak_ptr<AddEditViewMenuStyle1> weak = std::static_pointer_cast<AddEditViewMenuStyle1>(shared_from_this());
    button->onClick = [weak](ui::Control& sender) {
      if (auto self = weak.lock()) self->addEditMenuAction(static_cast<ui::Button&>(sender));
    };
    card->addSubview(button);
  }
  card->setCenter({bounds().width() / 2, bounds().height() / 2});
}
