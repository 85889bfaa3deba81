/*
 * Builds the white, shadowed strip and centres in it a search button that forwards taps to the
 * caller's function.
 */
#include "app/ComicSquare/PlazaSearchBarView.h"

#include "app/ComicSquare/View/PlazaSearchButton.h"
#include "app/General/Categorys/CALayerShadow.h"
#include "platform/ui/View.h"

std::shared_ptr<ui::View> PlazaSearchBarView::create(double width, const std::string& title,
                                                     std::function<void()> tapped) {
  auto bar = ui::View::create(ui::Rect{0, 0, width, kHeight});
  bar->setBackgroundColor(graphics::Color::whiteColor());
  CALayerShadow::createShadow(*bar->layer());
  // A width of 360 gives margins of 55 and a button 250 wide, placed at x 55 and y 7.5.
  const double buttonWidth = width - 2 * (width * 11 / 72);
  auto button =
      PlazaSearchButton::initWithFrame({(width - buttonWidth) / 2, (kHeight - 30) / 2, buttonWidth, 30}, title,
                                       "icon_plaza_search");
  button->addTarget(ui::ControlEvents::touchUpInside, [tapped = std::move(tapped)](ui::Control&) {
    // Calling an empty std::function would throw, so a strip made without a handler ignores taps.
    if (tapped) tapped();
  });
  bar->addSubview(button);
  return bar;
}
