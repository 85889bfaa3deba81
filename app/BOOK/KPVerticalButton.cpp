/*
 * Stacks a button's icon above its title with fixed frames made for the default size of 40 by 50.
 */
#include "app/BOOK/KPVerticalButton.h"

#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"

std::shared_ptr<KPVerticalButton> KPVerticalButton::create(const foundation::Rect& frame) {
  return std::shared_ptr<KPVerticalButton>(new KPVerticalButton(frame));
}

KPVerticalButton::KPVerticalButton(const foundation::Rect& frame) : ui::Button(frame, ui::ButtonType::custom) {}

void KPVerticalButton::layoutSubviews() {
  // The base pass comes first, so that these frames have the last word.
  ui::Button::layoutSubviews();
  // Margins of 6 on both sides centre the 28-point icon in 40; the title starts 6 points below it.
  imageView()->setFrame({6, 0, 28, 28});
  titleLabel()->setFrame({0, 34, 40, 12});
}
