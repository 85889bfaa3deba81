/*
 * Makes the footer for a chapter before the last and stacks its header: the switch bar first, then
 * the support bar. The support bar is made on the first read of functionView, with this footer as
 * its delegate.
 */
#include "app/BOOK/KPBRVertNotLastFooterViewController.h"

#include "app/BOOK/KPBRFunctionButton.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "app/Shared/Collection/KPCollectManager.h"

std::shared_ptr<KPBRVertNotLastFooterViewController> KPBRVertNotLastFooterViewController::initWithBook(
    const std::string& bookID, const std::string& chapterID, unsigned long status, bool rewardEnable,
    std::weak_ptr<KPBRFooterViewControllerDelegate> delegate) {
  std::shared_ptr<KPBRVertNotLastFooterViewController> footer(new KPBRVertNotLastFooterViewController());
  footer->configure(bookID, chapterID, status, rewardEnable, std::move(delegate));
  return footer;
}

std::shared_ptr<KPBRFunctionView> KPBRVertNotLastFooterViewController::functionView() {
  if (_functionView) return _functionView;
  // Style 1 gives the not-last row, where rewardEnable decides on the reward button. The bar sets
  // its own final height, so the layout reads its frame and not this 110.
  auto bar = KPBRFunctionView::initWithFrame({0, 0, view()->bounds().width(), 110}, 1, rewardEnable());
  bar->setDelegate(std::static_pointer_cast<KPBRVertNotLastFooterViewController>(sharedController()));
  headerView()->addSubview(bar);
  // The collected state is read here only when the bar is made; later calls return the bar as it
  // is.
  bar->collectBtn()->setSelected(KPCollectManager::haveBookCollected(bookID()));
  _functionView = bar;
  return bar;
}

void KPBRVertNotLastFooterViewController::layoutHeaderView() {
  auto bar = swithChapterView();
  UIViewFrame::setTop(*bar, 0);
  auto support = functionView();
  // With the 72 high switch bar at the top, the support bar starts at 88.
  UIViewFrame::setTop(*support, bar->frame().maxY() + 16);
  UIViewFrame::setHeight(*headerView(), support->frame().maxY());
}
