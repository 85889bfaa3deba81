/*
 * Stacks the icon over the title and lets the title's measured height decide the button's own.
 * That height is settled only in a layout pass, so callers that need the final frame force one
 * first. The optional round label lives inside the icon's image view and takes its size from it.
 */
#include "app/BOOK/KPBRFunctionButton.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

std::shared_ptr<KPBRFunctionButton> KPBRFunctionButton::create(const ui::Rect& frame) {
  std::shared_ptr<KPBRFunctionButton> button(new KPBRFunctionButton(frame));
  button->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
  button->titleLabel()->setFont(graphics::Font::systemFont(12));
  button->titleLabel()->setTextAlignment(graphics::TextAlignment::center);
  return button;
}

// The icon and title are placed here alone: the platform's placement of
// them would move them away and back on every pass.
void KPBRFunctionButton::layoutSubviews() {
  const double width = bounds().width();
  auto icon = imageView();
  icon->setFrame({(width - kIconSide) / 2, 0, kIconSide, kIconSide});
  auto title = titleLabel();
  const double titleHeight = title->sizeThatFits({width, 1000}).height;
  title->setFrame({0, icon->frame().maxY() + 12, width, titleHeight});
  const double height = title->frame().maxY();
  // Set only on a change, since a new height can ask for another layout pass. A title 15 high
  // gives 40 + 12 + 15 = 67; the next pass finds 67 and leaves it.
  if (frame().height() != height) UIViewFrame::setHeight(*this, height);
}

void KPBRFunctionButton::setCenterTitle(const std::string& text) {
  auto icon = imageView();
  while (!icon->subviews().empty()) icon->subviews().back()->removeFromSuperview();
  // The label copies the icon's bounds as they are now, so the icon must have been laid out
  // before.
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
