#include "app/My/PersonalHomePageController.h"

std::shared_ptr<PersonalHomePageController> PersonalHomePageController::create() {
  return std::shared_ptr<PersonalHomePageController>(new PersonalHomePageController());
}

void PersonalHomePageController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("个人主页");
}
