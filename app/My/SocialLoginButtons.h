// The row of Weibo, QQ and WeChat login buttons under the note "使用第三方账号登录":
// each service's glyph on a disc of its colour, its name under it.
#pragma once

#include <functional>
#include <memory>

#include "platform/ui/Forward.h"

namespace sdk {
enum class SocialPlatform;
}

class SocialLoginButtons {
 public:
  using Action = std::function<void(sdk::SocialPlatform platform)>;

  static constexpr double kButtonSize = 60;
  static constexpr double kCaptionHeight = 18;
  static constexpr double kCaptionOverhang = 10;

  // Adds the note at y and the buttons below it; the height used.
  static double add(const std::shared_ptr<ui::View>& parent, double y, Action action);
  // "login.weibo", "login.qq", "login.wechat".
  static const char* identifier(sdk::SocialPlatform platform);
  static const char* caption(sdk::SocialPlatform platform);
  // The bundle picture of the button: "icon_login_weibo", "icon_login_qq", "icon_login_wechat".
  static const char* pictureName(sdk::SocialPlatform platform);
};
