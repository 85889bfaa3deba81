/*
 * Lays out a button from its own bounds and a style number, not from the content rectangle passed
 * in. The picture is a square as wide as the button is high, and the title is placed from the
 * picture's edge, so the title method calls the picture method first.
 */
#include "app/BOOK/KPBRSwithChapterButton.h"

namespace {

constexpr double kSwitchTitleWidth = 60;
constexpr double kSwitchTitleGap = 10;

}  // namespace

std::shared_ptr<KPBRSwithChapterButton> KPBRSwithChapterButton::create(const foundation::Rect& frame,
                                                                       unsigned long style) {
  return std::shared_ptr<KPBRSwithChapterButton>(new KPBRSwithChapterButton(frame, style));
}

KPBRSwithChapterButton::KPBRSwithChapterButton(const foundation::Rect& frame, unsigned long style)
    : ui::Button(frame, ui::ButtonType::custom), _style(style) {}

foundation::Rect KPBRSwithChapterButton::imageRectForContentRect(const foundation::Rect& /*contentRect*/) const {
  const double width = bounds().width();
  const double height = bounds().height();
  // In a 90 by 25 button the 25 wide picture starts at 0 in style 0 and at 90 - 25 = 65 in any
  // other style.
  return {_style == 0 ? 0 : width - height, 0, height, height};
}

foundation::Rect KPBRSwithChapterButton::titleRectForContentRect(const foundation::Rect& contentRect) const {
  const foundation::Rect picture = imageRectForContentRect(contentRect);
  // The title lies on the picture's inner side: after its right edge in style 0, otherwise ending
  // one gap before its left edge.
  const double x = _style == 0 ? picture.maxX() + kSwitchTitleGap : picture.x() - kSwitchTitleGap - kSwitchTitleWidth;
  return {x, 0, kSwitchTitleWidth, bounds().height()};
}
