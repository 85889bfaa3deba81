#include "app/BookCase/KPCollectionViewController.h"

#include "platform/ui/ScrollView.h"

std::shared_ptr<KPCollectionViewController> KPCollectionViewController::create() {
  return std::shared_ptr<KPCollectionViewController>(new KPCollectionViewController());
}

std::shared_ptr<CollectionNaviBar> KPCollectionViewController::naviBar() { return _naviBar.lock(); }
void KPCollectionViewController::showKPCollectRecommend() {}
void KPCollectionViewController::hiddenKPCollectRecommend() {}
void KPCollectionViewController::showNVCollectRecommend() {}
void KPCollectionViewController::hiddenNVCollectRecommend() {}
void KPCollectionViewController::isShowEditBtn() {}
void KPCollectionViewController::closeEditMode() {}
void KPCollectionViewController::subScrollViewToTopAtIndex(long) {}
void KPCollectionViewController::viewDidLoad() { ui::ViewController::viewDidLoad(); }
void KPCollectionViewController::viewWillAppear(bool animated) { ui::ViewController::viewWillAppear(animated); }
void KPCollectionViewController::viewWillDisappear(bool animated) { ui::ViewController::viewWillDisappear(animated); }
void KPCollectionViewController::didSelectBtnAtIndex(long) {}
void KPCollectionViewController::scrollViewDidScroll(ui::ScrollView&) {}
void KPCollectionViewController::scrollViewWillBeginDragging(ui::ScrollView&) {}
