/*
 * Sets up a search button in one factory call: the constructor fixes only the frame and the custom
 * type, and initWithFrame then gives the object its colours, title, picture and spacing.
 */
#include "app/ComicSquare/View/PlazaSearchButton.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

PlazaSearchButton::PlazaSearchButton(const ui::Rect& frame) : ui::Button(frame, ui::ButtonType::custom) {}

std::shared_ptr<PlazaSearchButton> PlazaSearchButton::initWithFrame(const ui::Rect& frame, const std::string& title,
                                                                    const std::string& image) {
  std::shared_ptr<PlazaSearchButton> button(new PlazaSearchButton(frame));
  button->setAccessibilityIdentifier("plazaSearchButton");
  button->setBackgroundColor(UIColorUtilitys::changeColorToRGB("fff5d7"));
  button->setTitle(title);
  button->titleLabel()->setFont(graphics::Font::systemFont(14));
  button->setTitleColor(UIColorUtilitys::changeColorToRGB("b9b8b8"));
  button->setImage(graphics::Image::named(image));
  button->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  button->layer()->setCornerRadius(4);
  // Opposite left and right insets shift content without narrowing it. The picture moves 10 points
  // right and the title 20, which opens 10 extra points between them; the 5 at top and bottom
  // keeps the picture off the edges.
  button->setImageEdgeInsets({5, 10, 5, -10});
  button->setTitleEdgeInsets({0, 20, 0, -20});
  button->setContentHorizontalAlignment(ui::ContentHorizontalAlignment::left);
  return button;
}
