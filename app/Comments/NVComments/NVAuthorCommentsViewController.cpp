#include "app/Comments/NVComments/NVAuthorCommentsViewController.h"

std::shared_ptr<NVAuthorCommentsViewController> NVAuthorCommentsViewController::create() {
  return std::shared_ptr<NVAuthorCommentsViewController>(new NVAuthorCommentsViewController());
}

void NVAuthorCommentsViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("作者专区");
}
