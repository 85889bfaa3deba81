// The prompt asking the user to switch on notifications, laid over a
// screen: a title, a line under it and two buttons. Closing it runs the
// completion (confirm) or the cancel block.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/General/Views/TwoButtonPromptController.h"

class PermitPushViewController : public TwoButtonPromptController {
 public:
  static constexpr const char* kPermitPushInfoKey = "key_PermitPushInfo";
  static constexpr const char* kDefaultMainTitle = "打开推送通知";
  static constexpr const char* kDefaultSecondaryTitle = "第一时间获取漫画更新提醒";
  static constexpr const char* kDefaultCancelText = "以后再说";
  static constexpr const char* kDefaultConfirmText = "去开启";

  // Whether a prompt is due: only while the app's notifications are off and
  // no prompt was shown before (kept under "key_PermitPushInfo").
  static bool PermitPushViewShouldShow();
  // Shows the prompt over the screen; nullopt texts take the defaults.
  static std::shared_ptr<PermitPushViewController> showPermitPushViewOnVC(
      const std::shared_ptr<ui::ViewController>& screen, long orientation, std::optional<std::string> mainTitle,
      std::optional<std::string> secondaryTitle, std::optional<std::string> cancelText,
      std::optional<std::string> confirmText, std::function<void()> complete, std::function<void()> cancel);


 protected:
  PermitPushViewController() = default;
};
