#include "app/BookCase/KPBookCaseViewController.h"

#include "app/BookCase/CollectionCollectionView.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/BookCase/BookCaseItem.h"
#include "platform/ui/CollectionViewCell.h"

std::shared_ptr<KPBookCaseViewController> KPBookCaseViewController::create() {
  return std::shared_ptr<KPBookCaseViewController>(new KPBookCaseViewController());
}

void KPBookCaseViewController::viewDidLoad() { ui::ViewController::viewDidLoad(); }
void KPBookCaseViewController::viewWillAppear(bool animated) { ui::ViewController::viewWillAppear(animated); }
void KPBookCaseViewController::setBookCaseStyle(unsigned bookCaseStyle) { _bookCaseStyle = bookCaseStyle; }
void KPBookCaseViewController::setEditBtn(const std::shared_ptr<ui::Button>& editBtn) { _editBtn = editBtn; }
void KPBookCaseViewController::setScrollViewToTop(bool scrollViewToTop) { _scrollViewToTop = scrollViewToTop; }
void KPBookCaseViewController::loadDataSource() {}
void KPBookCaseViewController::openTheEditMode() {}
void KPBookCaseViewController::closeTheEditMode() {}
void KPBookCaseViewController::refreshToolBarBtnsState() {}
void KPBookCaseViewController::allSelectItem() {}
void KPBookCaseViewController::unAllSelectItem() {}
void KPBookCaseViewController::postUpdateToRemindWithArray(const Rows&, const std::string&) {}
void KPBookCaseViewController::deleteData() {}
std::shared_ptr<CollectionCollectionView> KPBookCaseViewController::collectionView() { return _collectionView; }
long KPBookCaseViewController::numberOfItemsInSection(ui::CollectionView&, long) {
  return static_cast<long>(_dataArray.size());
}
std::shared_ptr<ui::CollectionViewCell> KPBookCaseViewController::cellForItemAtIndexPath(ui::CollectionView&,
                                                                                         const ui::IndexPath&) {
  return nullptr;
}
void KPBookCaseViewController::didSelectItemAtIndexPath(ui::CollectionView&, const ui::IndexPath&) {}
ui::EdgeInsets KPBookCaseViewController::insetForSectionAtIndex(ui::CollectionView&, ui::CollectionViewLayout&, long) {
  return {12, 12, 10, 12};
}
double KPBookCaseViewController::minimumLineSpacingForSectionAtIndex(ui::CollectionView&, ui::CollectionViewLayout&,
                                                                     long) {
  return 12;
}
double KPBookCaseViewController::minimumInteritemSpacingForSectionAtIndex(ui::CollectionView&,
                                                                          ui::CollectionViewLayout&, long) {
  return 18;
}
void KPBookCaseViewController::didSelectBtnWithView(CollectionToolBar&, ui::Button&) {}
