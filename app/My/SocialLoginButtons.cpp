#include "app/My/SocialLoginButtons.h"

#include <vector>

#include "app/My/AccountScreenSupport.h"
#include "platform/graphics/Font.h"
#include "platform/sdk/SocialLogin.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/View.h"

const char* SocialLoginButtons::identifier(sdk::SocialPlatform platform) {
  switch (platform) {
    case sdk::SocialPlatform::weibo:
      return "login.weibo";
    case sdk::SocialPlatform::qq:
      return "login.qq";
    case sdk::SocialPlatform::wechat:
      return "login.wechat";
  }
  return "";
}

const char* SocialLoginButtons::caption(sdk::SocialPlatform platform) {
  switch (platform) {
    case sdk::SocialPlatform::weibo:
      return "微博";
    case sdk::SocialPlatform::qq:
      return "QQ";
    case sdk::SocialPlatform::wechat:
      return "微信";
  }
  return "";
}

double SocialLoginButtons::add(const std::shared_ptr<ui::View>& parent, double y, Action action) {
  const double width = parent->bounds().size.width;
  auto note = AccountScreenSupport::addNoteLabel(parent, y, "使用第三方账号登录");
  note->setTextAlignment(graphics::TextAlignment::center);

  const std::vector<sdk::SocialPlatform> platforms{sdk::SocialPlatform::weibo, sdk::SocialPlatform::qq,
                                                   sdk::SocialPlatform::wechat};
  const double top = y + 30;
  const double gap =
      (width - kButtonSize * static_cast<double>(platforms.size())) / static_cast<double>(platforms.size() + 1);
  double x = gap;
  for (auto platform : platforms) {
    auto button = ui::Button::create({x, top, kButtonSize, kButtonSize});
    button->setTitle(std::string(caption(platform)));
    button->setTitleColor(AccountScreenSupport::textColor());
    button->titleLabel()->setFont(graphics::Font::systemFont(14));
    button->setBackgroundColor(graphics::Color::whiteColor());
    button->layer()->setCornerRadius(kButtonSize / 2);
    button->setAccessibilityIdentifier(identifier(platform));
    button->onClick = [action, platform](ui::Control&) {
      if (action) action(platform);
    };
    parent->addSubview(button);
    x += kButtonSize + gap;
  }
  return top + kButtonSize - y;
}
