/*
 * Overrides the button's two layout rectangles to stack image over title, and can lay a round
 * label over the image. The platform's own rectangles supply the sizes; only the positions, and
 * the title's width, are replaced. The title's place is derived from the image's, so the two
 * overrides must stay in step.
 */
#include "app/General/Views/VerticalButton.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

std::shared_ptr<VerticalButton> VerticalButton::create(const ui::Rect& frame) {
  std::shared_ptr<VerticalButton> button(new VerticalButton(frame));
  auto title = button->titleLabel();
  title->setFont(graphics::Font::systemFont(12));
  title->setTextAlignment(graphics::TextAlignment::center);
  button->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  return button;
}

// Placing the parts here, not by moving them after the button's own layout,
// keeps a layout pass from asking for another.
ui::Rect VerticalButton::imageRectForContentRect(const ui::Rect& contentRect) const {
  const ui::Rect natural = ui::Button::imageRectForContentRect(contentRect);
  // In a button 80 wide, a 30-wide image starts at (80 - 30) / 2 = 25.
  return {(bounds().width() - natural.width()) * 0.5, 0, natural.width(), natural.height()};
}

ui::Rect VerticalButton::titleRectForContentRect(const ui::Rect& contentRect) const {
  const ui::Rect natural = ui::Button::titleRectForContentRect(contentRect);
  const ui::Rect image = imageRectForContentRect(contentRect);
  // An image 30 high puts the title at y 35.
  return {0, image.maxY() + 5, bounds().width(), natural.height()};
}

void VerticalButton::setCenterTitle(const std::string& text) {
  auto image = imageView();
  while (!image->subviews().empty()) image->subviews().back()->removeFromSuperview();
  // The badge copies the image view's bounds as they are now, so the image view needs its size
  // before this call. Half the width as corner radius makes a circle when those bounds are square.
  auto badge = ui::Label::create(image->bounds());
  badge->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  badge->setClipsToBounds(true);
  badge->layer()->setCornerRadius(image->bounds().width() * 0.5);
  badge->setText(text);
  badge->setTextAlignment(graphics::TextAlignment::center);
  badge->setFont(graphics::Font::boldSystemFont(16));
  badge->setTextColor(graphics::Color::whiteColor());
  image->addSubview(badge);
}
