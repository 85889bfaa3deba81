/*
 * Puts a screen on the caller's navigation stack, or shows a toast when it is null; without a
 * navigation controller nothing is pushed.
 */
#include "app/My/MyScreenPush.h"

#include "app/General/Categorys/HudHelpers.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ViewController.h"

void MyScreenPush::push(ui::ViewController& from, const std::shared_ptr<ui::ViewController>& screen) {
  if (!screen) {
    HudHelpers::show(kNotAvailableText, kToastSeconds);
    return;
  }
  if (auto navigation = from.navigationController()) navigation->pushViewController(screen, true);
}
