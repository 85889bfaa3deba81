#include "app/Rewards/KPAwardListViewController.h"

std::shared_ptr<KPAwardListViewController> KPAwardListViewController::create() {
  return std::shared_ptr<KPAwardListViewController>(new KPAwardListViewController());
}

void KPAwardListViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("打赏列表");
}
