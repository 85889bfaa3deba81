/*
 * Lays a dimmed child controller with a fixed card over another screen and reports which of its
 * two buttons was tapped. A subclass sets texts and blocks, then calls presentOver; viewDidLoad
 * copies the texts into the labels, so they must be set before the view first loads. Either button
 * ends in close, which takes the prompt down and then runs the matching block.
 */
#include "app/General/Views/TwoButtonPromptController.h"

#include <utility>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

void TwoButtonPromptController::setBlocks(std::function<void()> complete, std::function<void()> cancel) {
  _complete = std::move(complete);
  _cancel = std::move(cancel);
}

void TwoButtonPromptController::presentOver(const std::shared_ptr<ui::ViewController>& screen) {
  if (!screen) return;
  // The parent screen holds the prompt as its child from here until close, so the caller need not
  // keep it.
  screen->addChildViewController(sharedController());
  view()->setFrame(screen->view()->bounds());
  screen->view()->addSubview(view());
}

void TwoButtonPromptController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  view()->setBackgroundColor(graphics::Color::rgba(0, 0, 0, 0.4));
  // The card is 300 wide with 37.5 before it, which centres it in a view 375 wide.
  auto card = ui::View::create(ui::Rect{37.5, 200, 300, 160});
  card->setBackgroundColor(graphics::Color::whiteColor());
  card->layer()->setCornerRadius(6);
  view()->addSubview(card);
  auto title = ui::Label::create(ui::Rect{0, 25, 300, 22});
  title->setFont(graphics::Font::boldSystemFont(17));
  title->setTextAlignment(graphics::TextAlignment::center);
  title->setText(_texts.mainTitle);
  card->addSubview(title);
  auto detail = ui::Label::create(ui::Rect{0, 55, 300, 20});
  detail->setFont(graphics::Font::systemFont(13));
  detail->setTextColor(UIColorUtilitys::changeColorToRGB("666666"));
  detail->setTextAlignment(graphics::TextAlignment::center);
  detail->setText(_texts.secondaryTitle);
  card->addSubview(detail);
  // The buttons sit in this controller's own view, so a strong capture in onClick would form a
  // reference cycle.
  std::weak_ptr<ui::Responder> weakSelf = weak_from_this();
  const std::pair<std::string, bool> buttons[] = {{_texts.cancelText, false}, {_texts.confirmText, true}};
  for (std::size_t i = 0; i < 2; ++i) {
    // The buttons start at x 20 and 160; the second ends at 280, leaving 20 on the right as well.
    auto button = ui::Button::create(ui::Rect{20 + 140.0 * static_cast<double>(i), 100, 120, 38});
    button->setTitle(buttons[i].first);
    button->setTitleColor(UIColorUtilitys::changeColorToRGB(i == 0 ? "666666" : "695415"));
    button->setBackgroundColor(UIColorUtilitys::changeColorToRGB(i == 0 ? "eeeeee" : "ffc107"));
    button->layer()->setCornerRadius(4);
    const bool confirmed = buttons[i].second;
    button->onClick = [weakSelf, confirmed](ui::Control&) {
      if (auto self = std::static_pointer_cast<TwoButtonPromptController>(weakSelf.lock())) self->close(confirmed);
    };
    card->addSubview(button);
  }
}

void TwoButtonPromptController::close(bool confirmed) {
  // Leaving the parent may drop the last reference to the prompt, so this one keeps it alive until
  // the block has run.
  auto protector = sharedController();
  view()->removeFromSuperview();
  removeFromParentViewController();
  // The block is copied, so it stays whole even if it sets new blocks while running. An empty one
  // just closes the prompt.
  const auto block = confirmed ? _complete : _cancel;
  if (block) block();
}
