#include "app/BookCase/KPHistoryViewController.h"

std::shared_ptr<KPHistoryViewController> KPHistoryViewController::create() {
  return std::shared_ptr<KPHistoryViewController>(new KPHistoryViewController());
}

std::shared_ptr<KPNaviBar> KPHistoryViewController::naviBar() { return _naviBar.lock(); }
void KPHistoryViewController::didSelectBtnAtIndex(long) {}
void KPHistoryViewController::changeControllerFromOldController(const std::shared_ptr<ui::ViewController>&,
                                                                const std::shared_ptr<ui::ViewController>&) {}
void KPHistoryViewController::editBtnClick() {}
void KPHistoryViewController::closeEditMode() {}
void KPHistoryViewController::editBtnSelected(bool) {}
void KPHistoryViewController::scrollViewDidScroll(ui::ScrollView&) {}
void KPHistoryViewController::scrollViewWillBeginDragging(ui::ScrollView&) {}
void KPHistoryViewController::scrollViewDidEndDecelerating(ui::ScrollView&) {}
void KPHistoryViewController::viewDidLoad() { FatherViewController::viewDidLoad(); }
