// The plaza home's view of the app's upload of published works: the
// header's sending bar follows the pages that go out, the failure row counts
// the works that failed and opens their list, and a published work refreshes
// the waterfall.
#include "app/ComicSquare/PlazaScreen.h"
#include "app/ComicSquare/PlazaViewController.h"
#include "app/ComicSquare/View/CFCollectionView.h"
#include "app/ComicSquare/View/PlazaCollectionHeader.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/SendQueue/PlazaUploadEngine.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"

namespace {

// Shared by each progress step and the closing sweep, so both move the cover at the same duration.
constexpr double kSendingBarAnimation = 2;

}  // namespace

void PlazaViewController::plazaUploadWillStart() { resetSendingDisplay(); }

void PlazaViewController::plazaUploadDidProgress(double progress, long page, double allPages) {
  sendLoadingViewWithProgress(progress, page, allPages);
}

void PlazaViewController::plazaUploadDidTakeWhole() { uploadAnimation(); }

// The waterfall reloads whatever the outcome. failedWorks only picks the branch; the number shown
// is read again from PlazaUploadEngine in setFailureButtonTitle.
void PlazaViewController::plazaUploadDidFinish(long failedWorks) {
  downloadPlazaHomeWaterfallData();
  if (failedWorks > 0) {
    showSendFailureButtonByIsHidden(false);
  } else {
    setFailureButtonTitle();
  }
}

void PlazaViewController::plazaUploadDidFail() { showSendFailureButtonByIsHidden(true); }

// Puts the header back to its state before an upload: failure row hidden, base height, list
// scrolled to the top. The cover then spans the full width, so the bar starts out empty.
void PlazaViewController::resetSendingDisplay() {
  auto header = _waterfallView->plazaHeaderView();
  if (header) header->reloadView()->setHidden(true);
  setHeaderHeight(baseHeaderHeight());
  _waterfallView->setContentOffset({0, 0}, true);
  if (header) header->grayView()->setFrame({0, 0, plazaScreenWidth(), PlazaCollectionHeader::sendingBarHeight()});
}

// The bar fills by sliding the gray cover off to the right. Pages count from one and each owns an
// equal share of the width: at width 320, page 2 of 4 and progress 0.5, x is 80 + 40 = 120 and the
// cover keeps the remaining 200.
void PlazaViewController::sendLoadingViewWithProgress(double progress, long page, double allPages) {
  auto header = _waterfallView->plazaHeaderView();
  // allPages is the divisor below, so a total of zero must stop here.
  if (!header || allPages <= 0) return;
  header->sendLodingView()->setHidden(false);
  const double width = plazaScreenWidth();
  const double share = width / allPages;
  const double x = static_cast<double>(page - 1) * share + share * progress;
  auto cover = header->grayView();
  ui::View::animate(kSendingBarAnimation, [cover, x, width] {
    cover->setFrame({x, 0, width - x, PlazaCollectionHeader::sendingBarHeight()});
  });
}

// The reset comes first so that the sweep starts from a fully covered bar. Without a header there
// is no animation, and the reload in its completion does not run either.
void PlazaViewController::uploadAnimation() {
  resetSendingDisplay();
  auto header = _waterfallView->plazaHeaderView();
  if (!header) return;
  header->sendLodingView()->setHidden(false);
  auto cover = header->grayView();
  const double width = plazaScreenWidth();
  ui::View::animate(
      kSendingBarAnimation,
      [cover, width] { cover->setFrame({width, 0, 0, PlazaCollectionHeader::sendingBarHeight()}); },
      foundation::guard(weak_from_this(), [this](bool) { downloadPlazaHomeWaterfallData(); }));
}

// The flag governs only the sending bar; the failure row is revealed either way.
void PlazaViewController::showSendFailureButtonByIsHidden(bool sendingBarHidden) {
  auto header = _waterfallView->plazaHeaderView();
  if (header) header->sendLodingView()->setHidden(sendingBarHidden);
  setHeaderHeight(failureHeaderHeight());
  if (header) header->reloadView()->setHidden(false);
  // Must follow the reveal: with a failure count of zero it hides the row again and restores the
  // base height.
  setFailureButtonTitle();
  if (header) {
    // The list screen is fetched at tap time, and a missing screen or navigation controller makes
    // the tap do nothing.
    header->setReloadButtonBlock(foundation::guard(weak_from_this(), [this] {
      auto failures = AppScreens::shared().sendFailures();
      if (failures && navigationController()) navigationController()->pushViewController(failures, true);
    }));
  }
}

void PlazaViewController::setFailureButtonTitle() {
  if (!_waterfallView) return;
  const long count = PlazaUploadEngine::failedWorkCount();
  auto header = _waterfallView->plazaHeaderView();
  if (count > 0) {
    if (header) header->failureNum()->setText(std::to_string(count));
    return;
  }
  if (header) header->reloadView()->setHidden(true);
  setHeaderHeight(baseHeaderHeight());
}
