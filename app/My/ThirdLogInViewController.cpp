/*
 * Sets up a login screen whose content is the inherited row of social login buttons, added 40 down
 * once the base setup has run.
 */
#include "app/My/ThirdLogInViewController.h"

#include "app/My/AccountScreenSupport.h"
#include "platform/ui/View.h"

std::shared_ptr<ThirdLogInViewController> ThirdLogInViewController::create() {
  return std::shared_ptr<ThirdLogInViewController>(new ThirdLogInViewController());
}

void ThirdLogInViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  AccountScreenSupport::layOutBelowBars(*this);
  setTitle("第三方账号登录");
  addSocialLogins(view(), 40);
}
