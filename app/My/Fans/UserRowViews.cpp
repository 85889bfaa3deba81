#include "app/My/Fans/UserRowViews.h"

#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

std::shared_ptr<ui::ImageView> UserRowViews::makeAvatar(const ui::Rect& frame) {
  auto avatar = ui::ImageView::create(frame);
  avatar->setContentMode(ui::ContentMode::scaleAspectFill);
  avatar->setClipsToBounds(true);
  avatar->layer()->setCornerRadius(frame.size.width / 2);
  avatar->layer()->setBorderWidth(3);
  avatar->layer()->setBorderColor(graphics::Color::hex(0x51bef7));
  return avatar;
}

void UserRowViews::loadAvatar(const std::shared_ptr<ui::ImageView>& avatar, const std::string& url,
                              const char* placeholder) {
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
