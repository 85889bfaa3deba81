#include "app/Comments/NVComments/NVAuthorReplyViewController.h"

std::shared_ptr<NVAuthorReplyViewController> NVAuthorReplyViewController::create() {
  return std::shared_ptr<NVAuthorReplyViewController>(new NVAuthorReplyViewController());
}

void NVAuthorReplyViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("作者回复");
}
