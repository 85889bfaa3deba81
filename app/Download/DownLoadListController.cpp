#include "app/Download/DownLoadListController.h"

std::shared_ptr<DownLoadListController> DownLoadListController::create() {
  return std::shared_ptr<DownLoadListController>(new DownLoadListController());
}

void DownLoadListController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setATitleView("选择章节");
}

void DownLoadListController::viewWillDisappear(bool animated) {
  FatherViewController::viewWillDisappear(animated);
  if (_myBlock) _myBlock();
}
