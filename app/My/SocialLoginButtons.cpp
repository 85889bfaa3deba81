/*
 * Lays out a centred note and, below it, one evenly spaced button with a caption per login
 * service. Looks come from a constant table searched by platform, which the public name getters
 * share with add. A tap only reports its platform to the caller's action; no login is started
 * here.
 */
#include "app/My/SocialLoginButtons.h"

#include <vector>

#include "app/My/AccountScreenSupport.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/SocialLogin.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"

namespace {

// What each service's button shows, in the order of the row.
struct ServiceLook {
  sdk::SocialPlatform platform;
  const char* identifier;
  const char* pictureName;
  const char* caption;
};

constexpr ServiceLook kLooks[] = {{sdk::SocialPlatform::weibo, "login.weibo", "icon_login_weibo", "微博"},
                                  {sdk::SocialPlatform::qq, "login.qq", "icon_login_qq", "QQ"},
                                  {sdk::SocialPlatform::wechat, "login.wechat", "icon_login_wechat", "微信"}};

// A platform missing from the table gets the first entry, Weibo, so callers always have a valid
// reference, which points to static storage.
const ServiceLook& lookOf(sdk::SocialPlatform platform) {
  for (const ServiceLook& look : kLooks) {
    if (look.platform == platform) return look;
  }
  return kLooks[0];
}

}  // namespace

const char* SocialLoginButtons::identifier(sdk::SocialPlatform platform) { return lookOf(platform).identifier; }

const char* SocialLoginButtons::pictureName(sdk::SocialPlatform platform) { return lookOf(platform).pictureName; }

const char* SocialLoginButtons::caption(sdk::SocialPlatform platform) { return lookOf(platform).caption; }

double SocialLoginButtons::add(const std::shared_ptr<ui::View>& parent, double y, Action action) {
  const double width = parent->bounds().size.width;
  auto note = AccountScreenSupport::addNoteLabel(parent, y, "使用第三方账号登录");
  note->setTextAlignment(graphics::TextAlignment::center);

  // This list sets the order on screen. A new service needs an entry here and in kLooks, or its
  // button would wear Weibo's look.
  const std::vector<sdk::SocialPlatform> platforms{sdk::SocialPlatform::weibo, sdk::SocialPlatform::qq,
                                                   sdk::SocialPlatform::wechat};
  const double top = y + 30;
  // Three buttons leave four equal gaps. For a width of 360 that is (360 - 180) / 4 = 45, so the
  // buttons start at 45, 150 and 255.
  const double gap =
      (width - kButtonSize * static_cast<double>(platforms.size())) / static_cast<double>(platforms.size() + 1);
  double x = gap;
  for (auto platform : platforms) {
    auto button = ui::Button::create({x, top, kButtonSize, kButtonSize});
    button->setImage(graphics::Image::named(pictureName(platform)));
    button->setAccessibilityIdentifier(identifier(platform));
    // Captured by value, because the handler outlives both the loop and this call.
    button->onClick = [action, platform](ui::Control&) {
      if (action) action(platform);
    };
    parent->addSubview(button);
    // The caption reaches 10 past the button on either side, 80 wide in all, so it stays centred
    // under it.
    auto name = ui::Label::create({x - kCaptionOverhang, top + kButtonSize + 6, kButtonSize + 2 * kCaptionOverhang,
                                   kCaptionHeight});
    name->setText(caption(platform));
    name->setFont(graphics::Font::systemFont(13));
    name->setTextColor(AccountScreenSupport::textColor());
    name->setTextAlignment(graphics::TextAlignment::center);
    parent->addSubview(name);
    x += kButtonSize + gap;
  }
  // Measured from y, not from the parent's top: 30 + 60 + 6 + 18 = 114, so the caller can place
  // what follows at y + 114.
  return top + kButtonSize + 6 + kCaptionHeight - y;
}
