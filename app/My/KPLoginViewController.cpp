#include "app/My/KPLoginViewController.h"

#include "platform/foundation/UserDefaults.h"

std::shared_ptr<KPLoginViewController> KPLoginViewController::create() {
  return std::shared_ptr<KPLoginViewController>(new KPLoginViewController());
}

std::shared_ptr<KPLoginViewController> KPLoginViewController::loginVCWithLocalData() {
  auto controller = create();
  const auto info = foundation::UserDefaults::standardUserDefaults().dictionaryForKey("key_LoginInfo");
  controller->_prefilledAccount = foundation::stringValue(info, "username");
  controller->_prefilledPassword = foundation::stringValue(info, "pwd");
  return controller;
}
