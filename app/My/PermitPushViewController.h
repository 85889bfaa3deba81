// The card asking a user whose notifications are off to allow them, laid
// over a screen as its child. How often it shows is limited: at most
// appSetNotifyCount times (2 by default), again only after appSetNotifyAgain
// hours (168 by default), counted under "key_PermitPushInfo". The prompt
// holds its host weakly: the host owns it as a child.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/BaseScreens/FatherViewController.h"

class PermitPushViewController : public FatherViewController {
 public:
  static constexpr const char* kPermitPushInfoKey = "key_PermitPushInfo";
  static constexpr const char* kDefaultMainTitle = "请允许发送通知";
  static constexpr const char* kDefaultSecondaryTitle = "允许发送通知才能第一时间收到Zibb娘的作品更新哦";
  static constexpr const char* kDefaultCancelText = "下次再说";
  static constexpr const char* kDefaultConfirmText = "前往设置";
  static constexpr const char* kSettingsURL = "app-settings:";
  static constexpr double kCloseDelay = 1.0;

  // Rule A: due now, without recording anything.
  static bool PermitPushViewShouldShow();
  // Rule B: due now, and recorded as shown when it is.
  static bool _PermitPushViewShouldShow();
  // Shows the prompt over the screen when rule B allows; nullopt, empty or
  // "null" texts take the defaults. Returns the prompt, shown or not.
  static std::shared_ptr<PermitPushViewController> showPermitPushViewOnVC(
      const std::shared_ptr<ui::ViewController>& screen, long orientation, std::optional<std::string> mainTitle,
      std::optional<std::string> secondaryTitle, std::optional<std::string> cancelText,
      std::optional<std::string> confirmText, std::function<void()> complete, std::function<void()> cancel);
  // The seconds since 1970 the rules count with (tests set a clock).
  static void setNowSource(std::function<std::int64_t()> source);

  bool isShown() const { return _shown; }

  void viewWillAppear(bool animated) override;
  void prepareShow();
  void goToSystemSettings();
  void dismissTipsViewController();

 protected:
  PermitPushViewController() = default;

 private:
  void createTipsView();

  std::function<void()> _completionBlock;
  std::function<void()> _cancelBlock;
  std::weak_ptr<ui::ViewController> _handleVC;
  long _orientation = 1;
  std::string _texts[4];
  bool _shown = false;
};
