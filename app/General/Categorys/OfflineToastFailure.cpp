/*
 * Builds a block that shows the same text whatever the error is; the weak reference guards the
 * screen, which is captured by plain reference.
 */
#include "app/General/Categorys/OfflineToastFailure.h"

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/ViewController.h"

MHXfrFailureBlock OfflineToastFailure::on(ui::ViewController& screen) {
  return foundation::guard(screen.weak_from_this(), [&screen](const net::NetError&) {
    UIViewControllerKP_helper::showMessage(screen, UIViewControllerKP_helper::kOfflineText);
  });
}
