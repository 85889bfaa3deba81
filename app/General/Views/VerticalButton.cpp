#include "app/General/Views/VerticalButton.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

std::shared_ptr<VerticalButton> VerticalButton::create(const ui::Rect& frame) {
  return std::shared_ptr<VerticalButton>(new VerticalButton(frame));
}

void VerticalButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  auto image = imageView();
  auto title = titleLabel();
  const double width = bounds().width();
  ui::Rect imageFrame = image->frame();
  imageFrame.origin = {(width - imageFrame.height()) * 0.5, 0};
  image->setFrame(imageFrame);
  title->setFont(graphics::Font::systemFont(12));
  title->setFrame({0, imageFrame.maxY() + 5, width, title->frame().height()});
  title->setTextAlignment(graphics::TextAlignment::center);
  image->setContentMode(ui::ContentMode::scaleAspectFit);
}

void VerticalButton::setCenterTitle(const std::string& text) {
  auto image = imageView();
  while (!image->subviews().empty()) image->subviews().back()->removeFromSuperview();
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
