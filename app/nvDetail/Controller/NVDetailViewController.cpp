#include "app/nvDetail/Controller/NVDetailViewController.h"

std::shared_ptr<NVDetailViewController> NVDetailViewController::create() {
  return std::shared_ptr<NVDetailViewController>(new NVDetailViewController());
}

void NVDetailViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("小说详情");
}
