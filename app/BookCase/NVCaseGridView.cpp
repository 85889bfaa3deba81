/*
 * Acts as its own data source and delegate over a list of novel records. A tap goes one of two
 * ways by the record's editeState: 1 or 2 flips the tick and reports it through the select block,
 * anything else goes to the subclass's openItem. Subclasses also hook into counting and decide
 * whether update dots appear. Changing the list does not reload the grid by itself.
 */
#include "app/BookCase/NVCaseGridView.h"

#include "app/BookCase/NVCaseCell.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

NVCaseGridView::NVCaseGridView(const ui::Rect& frame, std::shared_ptr<ui::CollectionViewLayout> layout)
    : ui::CollectionView(frame, std::move(layout)) {}

void NVCaseGridView::setupGrid(double interItemSpacing) {
  if (auto flow = std::dynamic_pointer_cast<ui::CollectionViewFlowLayout>(collectionViewLayout())) {
    const double width = ui::Screen::mainScreen().bounds().width();
    // Side and top margins grow with the screen: 375 wide gives 12.5, while the bottom stays at
    // 10.
    flow->setSectionInset(ui::EdgeInsets{width / 30, width / 30, 10, width / 30});
    flow->setMinimumInteritemSpacing(interItemSpacing);
    flow->setMinimumLineSpacing(2);
  }
  setContentInset(ui::EdgeInsets{0, 0, 40, 0});
  registerClass<NVCaseCell>(NVCaseCell::kReuseIdentifier);
  // Needs a grid already held by a shared pointer, so this cannot be called from the constructor.
  // The weak references keep the grid from owning itself.
  auto self = std::static_pointer_cast<NVCaseGridView>(sharedView());
  setDataSource(std::weak_ptr<ui::CollectionViewDataSource>(self));
  setDelegate(std::weak_ptr<ui::CollectionViewDelegate>(self));
}

long NVCaseGridView::numberOfItemsInSection(ui::CollectionView& /*collectionView*/, long /*section*/) {
  // The hook runs before the size is read, so a change it makes to the list is counted.
  didCountItems();
  return static_cast<long>(_dataArray.size());
}

std::shared_ptr<ui::CollectionViewCell> NVCaseGridView::cellForItemAtIndexPath(ui::CollectionView& collectionView,
                                                                               const ui::IndexPath& indexPath) {
  auto cell = std::static_pointer_cast<NVCaseCell>(
      collectionView.dequeueReusableCell(NVCaseCell::kReuseIdentifier, indexPath));
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (index < _dataArray.size()) cell->setCaseModel(_dataArray[index]);
  // Has to come after setCaseModel, which sets the dot from the record's times.
  if (!showsUpdateMarks()) cell->setIsUpdate(false);
  return cell;
}

void NVCaseGridView::didSelectItemAtIndexPath(ui::CollectionView& /*collectionView*/, const ui::IndexPath& indexPath) {
  const auto index = static_cast<std::size_t>(indexPath.item());
  if (index >= _dataArray.size()) return;
  // A copy of the pointer keeps the record alive if a callback replaces the list.
  const auto model = _dataArray[index];
  if (model->editeState == 1 || model->editeState == 2) {
    didSelectWithEdite(indexPath, *model);
    return;
  }
  openItem(model, indexPath.item());
}

void NVCaseGridView::didSelectWithEdite(const ui::IndexPath& indexPath, NVCaseModel& model) {
  // Expects state 1 or 2, which the caller has checked. The new state is stored before the reload
  // so that the cell draws it.
  model.editeState = model.editeState == 1 ? 2 : 1;
  reloadItemsAtIndexPaths({indexPath});
  if (_selectBlock) _selectBlock(indexPath.item(), model.editeState == 2);
}

void NVCaseGridView::scrollViewWillBeginDragging(ui::ScrollView& /*scrollView*/) { setScrollsToTop(true); }

void NVCaseGridView::showEmptyImageView() {
  if (_emptyImageView.lock()) return;
  auto host = superview();
  if (!host) return;
  auto empty = KPShowEmptyImgageView::showEmptyImageViewToView(host);
  auto owner = viewController();
  const bool tabBarHidden = owner && owner->hidesBottomBarWhenPushed();
  const ui::Rect grid = frame();
  // The picture sits above the grid's middle: for a grid at y 0 and 600 high the centre is at 242,
  // or at 267 when the owner hides the tab bar. Without an owner the tab bar counts as shown.
  empty->setCenter({host->bounds().width() / 2, grid.y() + grid.height() / 2 - (tabBarHidden ? 33 : 58)});
  _emptyImageView = empty;
}

std::shared_ptr<ui::ViewController> NVCaseGridView::viewController() const { return UIViewViewController::getVC(*this); }
