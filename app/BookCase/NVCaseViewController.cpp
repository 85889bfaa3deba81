#include "app/BookCase/NVCaseViewController.h"

#include "app/My/UserManager.h"

std::shared_ptr<NVCaseViewController> NVCaseViewController::create() {
  return std::shared_ptr<NVCaseViewController>(new NVCaseViewController());
}

void NVCaseViewController::setBookCaseStyle(unsigned style) { _bookCaseStyle = style; }
void NVCaseViewController::setEditBtn(const std::shared_ptr<ui::Button>& button) { _editBtn = button; }
void NVCaseViewController::setScrollViewToTop(bool scrollsToTop) { _scrollViewToTop = scrollsToTop; }
void NVCaseViewController::openTheEditMode() {}
void NVCaseViewController::closeTheEditMode() {}
void NVCaseViewController::loadDataSource() {}
void NVCaseViewController::didSelectBtnWithView(CollectionToolBar&, ui::Button&) {}
void NVCaseViewController::didSelectAtIndex(long, bool) {}
void NVCaseViewController::loadNovelCollectDataFinish() {}
void NVCaseViewController::loadNovelCollectDataFailure() {}
void NVCaseViewController::checkNovelUpdateFinish() {}
void NVCaseViewController::clickedButtonAtIndex(ui::AlertView&, long) {}
std::string NVCaseViewController::userid() { return UserManager::userid(); }
void NVCaseViewController::viewDidLoad() { ui::ViewController::viewDidLoad(); }
void NVCaseViewController::viewWillAppear(bool animated) { ui::ViewController::viewWillAppear(animated); }
void NVCaseViewController::viewWillDisappear(bool animated) { ui::ViewController::viewWillDisappear(animated); }
