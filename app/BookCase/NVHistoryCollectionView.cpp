/*
 * Shows a placeholder picture while the history list is empty and pushes the novel's detail page
 * when an item is opened.
 */
#include "app/BookCase/NVHistoryCollectionView.h"

#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ViewController.h"

std::shared_ptr<NVHistoryCollectionView> NVHistoryCollectionView::create(const ui::Rect& frame,
                                                                         std::shared_ptr<ui::CollectionViewLayout> layout) {
  std::shared_ptr<NVHistoryCollectionView> grid(new NVHistoryCollectionView(frame, nullptr));
  grid->setCollectionViewLayout(std::move(layout));
  // The spacing follows the screen width: 480 wide gives 10.
  grid->setupGrid(ui::Screen::mainScreen().bounds().width() / 48);
  return grid;
}

void NVHistoryCollectionView::didCountItems() {
  if (!dataArray().empty()) {
    // The picture is held weakly, so it may already be gone and lock can give null.
    if (auto empty = _emptyImageView.lock()) empty->removeFromSuperview();
    _emptyImageView.reset();
    return;
  }
  showEmptyImageView();
}

void NVHistoryCollectionView::openItem(const std::shared_ptr<NVCaseModel>& model, long /*index*/) {
  auto owner = viewController();
  auto navigation = owner ? owner->navigationController() : nullptr;
  // A grid without an owning controller, or one outside a navigation stack, has nowhere to push,
  // so the tap does nothing.
  if (!navigation) return;
  navigation->pushViewController(AppScreens::shared().novelDetail(foundation::stringValue(model->bid)), true);
}
