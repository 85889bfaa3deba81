#include "app/My/PermitPushViewController.h"

#include <utility>

#include "platform/foundation/UserDefaults.h"
#include "platform/sdk/NotificationPermission.h"

bool PermitPushViewController::PermitPushViewShouldShow() {
  if (sdk::NotificationPermission::shared().isEnabled()) return false;
  return foundation::intValue(foundation::UserDefaults::standardUserDefaults().objectForKey(kPermitPushInfoKey)) < 1;
}

std::shared_ptr<PermitPushViewController> PermitPushViewController::showPermitPushViewOnVC(
    const std::shared_ptr<ui::ViewController>& screen, long /*orientation*/, std::optional<std::string> mainTitle,
    std::optional<std::string> secondaryTitle, std::optional<std::string> cancelText,
    std::optional<std::string> confirmText, std::function<void()> complete, std::function<void()> cancel) {
  std::shared_ptr<PermitPushViewController> prompt(new PermitPushViewController());
  prompt->setTexts({mainTitle.value_or(kDefaultMainTitle), secondaryTitle.value_or(kDefaultSecondaryTitle),
                    cancelText.value_or(kDefaultCancelText), confirmText.value_or(kDefaultConfirmText)});
  prompt->setBlocks(std::move(complete), std::move(cancel));
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  defaults.setObject(kPermitPushInfoKey,
                     foundation::Value(foundation::intValue(defaults.objectForKey(kPermitPushInfoKey)) + 1));
  prompt->presentOver(screen);
  return prompt;
}
