/*
 * Makes the avatar, name label and unfollow button of a user row and works out where they go. The
 * frames depend on each other: the row height centres the avatar, and the avatar's right edge and
 * height place the title. Lengths scale with the screen width, while font sizes, corner radii and
 * borders stay fixed.
 */
#include "app/My/Fans/UserRowViews.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

std::shared_ptr<ui::ImageView> UserRowViews::makeAvatar(const ui::Rect& frame) {
  auto avatar = ui::ImageView::create(frame);
  avatar->setContentMode(ui::ContentMode::scaleAspectFill);
  // Aspect fill can draw past the frame, and without clipping the picture would cover the corners
  // rounded below.
  avatar->setClipsToBounds(true);
  // Half the width gives a circle only when the frame is square: a side of 110 gives a radius of
  // 55.
  avatar->layer()->setCornerRadius(frame.size.width / 2);
  avatar->layer()->setBorderWidth(3);
  avatar->layer()->setBorderColor(graphics::Color::hex(0x51bef7));
  return avatar;
}

void UserRowViews::loadAvatar(const std::shared_ptr<ui::ImageView>& avatar, const std::string& url,
                              const char* placeholder) {
  // A null placeholder means no picture, so it must not reach the lookup by name.
  auto image = placeholder ? graphics::Image::named(placeholder) : nullptr;
  if (url.empty()) {
    avatar->setImage(image);
    return;
  }
  net::ImageViewLoader::setImageWithURL(avatar, url, image);
}

std::shared_ptr<ui::Label> UserRowViews::makeNameLabel(const ui::Rect& frame) {
  auto label = ui::Label::create(frame);
  label->setFont(graphics::Font::systemFont(14));
  label->setTextColor(graphics::Color::hex(0x6c6b6b));
  return label;
}

ui::Rect UserRowViews::attentionAvatarFrame(double width) {
  const double unit = width / 720;
  const double side = 110 * unit;
  // At width 720 the row is 150 high, so y is (150 - 110) / 2 = 20; at width 360 each number
  // halves.
  return {20 * unit, (attentionRowHeight(width) - side) / 2, side, side};
}

ui::Rect UserRowViews::attentionTitleFrame(double width) {
  const double unit = width / 720;
  const ui::Rect avatar = attentionAvatarFrame(width);
  // The width stops the title 24 units past the middle: at 720 it starts at 154, is 230 wide and
  // ends at 384, clear of the button at 550.
  return {avatar.maxX() + 24 * unit, avatar.y(), width / 2 - avatar.maxX(), avatar.height()};
}

std::shared_ptr<ui::Button> UserRowViews::makeCancelAttentionButton(double width) {
  const double unit = width / 720;
  auto button = ui::Button::create(ui::Rect{550 * unit, 52 * unit, 147 * unit, 47 * unit});
  button->setBackgroundColor(graphics::Color::hex(0xf96969));
  button->setTitle(std::string("取消关注"));
  button->setTitleColor(graphics::Color::whiteColor());
  button->titleLabel()->setFont(graphics::Font::systemFont(12));
  button->layer()->setCornerRadius(3);
  // Rows start outside edit mode; showCancelAttention(true) brings the button out.
  button->setHidden(true);
  return button;
}
