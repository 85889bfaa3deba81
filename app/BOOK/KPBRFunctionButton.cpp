#include "app/BOOK/KPBRFunctionButton.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

std::shared_ptr<KPBRFunctionButton> KPBRFunctionButton::create(const ui::Rect& frame) {
  return std::shared_ptr<KPBRFunctionButton>(new KPBRFunctionButton(frame));
}

void KPBRFunctionButton::layoutSubviews() {
  ui::Button::layoutSubviews();
  const double width = bounds().width();
  auto icon = imageView();
  icon->setFrame({(width - kIconSide) / 2, 0, kIconSide, kIconSide});
  icon->setContentMode(ui::ContentMode::scaleAspectFit);
  auto title = titleLabel();
  title->setFont(graphics::Font::systemFont(12));
  title->sizeToFit();
  title->setFrame({0, icon->frame().maxY() + 12, width, title->frame().height()});
  title->setTextAlignment(graphics::TextAlignment::center);
  const double height = title->frame().maxY();
  if (frame().height() != height) UIViewFrame::setHeight(*this, height);
}

void KPBRFunctionButton::setCenterTitle(const std::string& text) {
  auto icon = imageView();
  while (!icon->subviews().empty()) icon->subviews().back()->removeFromSuperview();
  auto label = ui::Label::create(icon->bounds());
  label->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  label->layer()->setCornerRadius(icon->bounds().width() / 2);
  label->setClipsToBounds(true);
  label->setTextAlignment(graphics::TextAlignment::center);
  label->setFont(graphics::Font::boldSystemFont(16));
  label->setTextColor(graphics::Color::whiteColor());
  label->setText(text);
  icon->addSubview(label);
}

std::shared_ptr<ui::Label> KPBRFunctionButton::centerTitleLabel() {
  auto icon = imageView();
  if (icon->subviews().empty()) return nullptr;
  return std::dynamic_pointer_cast<ui::Label>(icon->subviews().back());
}
