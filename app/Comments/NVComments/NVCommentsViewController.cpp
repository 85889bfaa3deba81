#include "app/Comments/NVComments/NVCommentsViewController.h"

std::shared_ptr<NVCommentsViewController> NVCommentsViewController::create() {
  return std::shared_ptr<NVCommentsViewController>(new NVCommentsViewController());
}

void NVCommentsViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("全部评论");
}
