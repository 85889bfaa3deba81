/*
 * Hosts a single bookcase page inside the download container and keeps the container's edit button
 * in step with it. createChildCollectViewControler builds the page and stores it weakly in
 * _comicVC, while the parent controller and the scroll view hold it. A tap or a drag changes the
 * button's selected state first and then hands the button to the page through setEditBtn.
 */
#include "app/BookCase/KPPlazaWorkCollectViewController.h"

#include "app/BookCase/KPBookCaseViewController.h"
#include "app/Shared/Download/KPDownloadEditButton.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr double kPlazaEditWidth = 23;
constexpr double kPlazaEditHeight = 20;
constexpr double kPlazaEditingWidth = 29;
constexpr double kPlazaEditingHeight = 15;

}  // namespace

std::shared_ptr<KPPlazaWorkCollectViewController> KPPlazaWorkCollectViewController::create() {
  return std::shared_ptr<KPPlazaWorkCollectViewController>(new KPPlazaWorkCollectViewController());
}

void KPPlazaWorkCollectViewController::viewDidLoad() {
  KPDownloadBookcaseViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  setATitleView(kTitle);
}

void KPPlazaWorkCollectViewController::createChildCollectViewControler() {
  auto strip = naviBar();
  ui::Rect stripFrame = strip->frame();
  // The strip is flattened as well as hidden, and the scroll view then starts at the top, where
  // the strip would otherwise take up room.
  stripFrame.size.height = 0;
  strip->setFrame(stripFrame);
  strip->setHidden(true);

  auto scroll = baseScrollView();
  const ui::Rect bounds = view()->bounds();
  scroll->setFrame({0, 0, bounds.width(), bounds.height() - kBarsHeight});

  auto page = KPBookCaseViewController::create();
  page->view()->setFrame({0, 0, bounds.width(), scroll->frame().height()});
  addChildViewController(page);
  scroll->addSubview(page->view());
  page->didMoveToParentViewController(this);
  _comicVC = page;
  page->setBookCaseStyle(KPBookCaseViewController::plazaWorks);
}

void KPPlazaWorkCollectViewController::isHiddenEditBtn() {}

void KPPlazaWorkCollectViewController::editBtnSelected(bool selected) {
  auto button = editBtn();
  if (!button) return;
  ui::Rect frame = button->frame();
  // Just the size changes with the mode, 29 by 15 while editing and 20 high by 23 wide otherwise;
  // the origin stays put.
  frame.size = selected ? ui::Size{kPlazaEditingWidth, kPlazaEditingHeight} : ui::Size{kPlazaEditWidth, kPlazaEditHeight};
  button->setFrame(frame);
}

void KPPlazaWorkCollectViewController::editBtnClick(ui::Button& button) {
  button.setSelected(!button.isSelected());
  if (auto page = comicVC()) page->setEditBtn(editBtn());
}

void KPPlazaWorkCollectViewController::closeEditMode() {
  auto button = editBtn();
  if (!button) return;
  // Cleared before the hand-over, so the page receives a button that already reads as not editing.
  button->setSelected(false);
  if (auto page = comicVC()) page->setEditBtn(button);
}

void KPPlazaWorkCollectViewController::scrollViewWillBeginDragging(ui::ScrollView& /*scrollView*/) { closeEditMode(); }
