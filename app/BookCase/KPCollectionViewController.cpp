/*
 * Hosts the comic and novel bookcase pages side by side in one paging scroll view and keeps a
 * custom top bar in step with it. A tap on a title moves the scroll view, and scrolling in turn
 * moves the bar's indicator and selection. Notifications swap each page for a recommendation
 * screen that is built on the first request and afterwards only shown or hidden. The hidden flag
 * of a page's view is the shared record of that swap, and the edit button's visibility is worked
 * out from it. The bar, scroll view and pages are held weakly, so their accessors can return null.
 */
#include "app/BookCase/KPCollectionViewController.h"

#include <cmath>

#include "app/BookCase/BookCaseEditButton.h"
#include "app/BookCase/KPBookCaseViewController.h"
#include "app/BookCase/KPHistoryViewController.h"
#include "app/BookCase/NVCaseViewController.h"
#include "app/General/Utility/AnalyticsEvents.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "platform/foundation/Guard.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TabBarController.h"

using foundation::Value;

namespace {

// Stands for the width of one page in the swipe arithmetic, which therefore relies on this
// screen's view being as wide as the display.
double collectionTabScreenWidth() { return ui::Screen::mainScreen().bounds().width(); }

void collectionTabEvent(const std::string& eventID) { AnalyticsEvents::kp_eventWithEventID(eventID); }

}  // namespace

// The constructor is protected, so std::make_shared could not reach it and the object is built
// with new.
std::shared_ptr<KPCollectionViewController> KPCollectionViewController::create() {
  return std::shared_ptr<KPCollectionViewController>(new KPCollectionViewController());
}

// The field is weak, so this class does not own the bar: a call after the bar has gone would build
// and add a new one. Code that must not cause that locks _naviBar directly.
std::shared_ptr<CollectionNaviBar> KPCollectionViewController::naviBar() {
  if (auto bar = _naviBar.lock()) return bar;
  auto bar = CollectionNaviBar::initWithFrame({0, 0, collectionTabScreenWidth(), CollectionNaviBar::kHeight});
  bar->setAccessibilityIdentifier("collectionNaviBar");
  bar->setDelegate(std::static_pointer_cast<KPCollectionViewController>(sharedController()));
  bar->setBackgroundColor(graphics::Color::whiteColor());
  auto& manager = MyCollectInfoMgr::shareInstance();
  // Sets the starting state of the update dots; the observers added in viewDidLoad handle later
  // changes.
  bar->isComicUpdateView()->setHidden(!manager.isMHUpdate().get());
  bar->isNovelUpdateView()->setHidden(!manager.isNVUpdate().get());
  view()->addSubview(bar);
  _naviBar = bar;
  return bar;
}

void KPCollectionViewController::viewDidLoad() {
  ui::ViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  view()->setBackgroundColor(graphics::Color::whiteColor());
  // Selecting before the pages exist acts on nothing, as the bar is set up first.
  naviBar()->setSelectIndex(CollectionNaviBar::comicIndex);

  // The callbacks below capture a raw this, so each is paired with a weak pointer. A shared one
  // would let a registered callback keep the controller alive.
  std::weak_ptr<KPCollectionViewController> weak =
      std::static_pointer_cast<KPCollectionViewController>(sharedController());
  auto& manager = MyCollectInfoMgr::shareInstance();
  // Observers get the old and the new value, and only the new one matters here. Locking the field
  // means a flag change never creates a bar.
  _subscriptions.push_back(manager.isMHUpdate().observe(foundation::guard(weak, [this](bool, bool updated) {
    if (auto bar = _naviBar.lock()) bar->isComicUpdateView()->setHidden(!updated);
  })));
  _subscriptions.push_back(manager.isNVUpdate().observe(foundation::guard(weak, [this](bool, bool updated) {
    if (auto bar = _naviBar.lock()) bar->isNovelUpdateView()->setHidden(!updated);
  })));
  _subscriptions.push_back(naviBar()->editBtn()->observeSelected(
      foundation::guard(weak, [this](bool oldValue, bool newValue) { editBtnSelectionChanged(oldValue, newValue); })));
  auto& center = foundation::NotificationCenter::defaultCenter();
  // These are registered before the pages exist, so a notification sent while the pages are being
  // set up is already heard. The handlers cope with a page or scroll view that is still null.
  _subscriptions.push_back(center.addObserver(
      kShowKPRecommendNotification,
      foundation::guard(weak, [this](const foundation::Notification&) { showKPCollectRecommend(); })));
  _subscriptions.push_back(center.addObserver(
      kHiddenKPRecommendNotification,
      foundation::guard(weak, [this](const foundation::Notification&) { hiddenKPCollectRecommend(); })));
  _subscriptions.push_back(center.addObserver(
      kShowNVRecommendNotification,
      foundation::guard(weak, [this](const foundation::Notification&) { showNVCollectRecommend(); })));
  _subscriptions.push_back(center.addObserver(
      kHiddenNVRecommendNotification,
      foundation::guard(weak, [this](const foundation::Notification&) { hiddenNVCollectRecommend(); })));

  // The scroll view must come first, because both page builders use baseScrollView() without a
  // null check.
  createScrollView();
  createComicCollectViewControler();
  createNovelCollectViewControler();
}

void KPCollectionViewController::createScrollView() {
  const ui::Rect bounds = view()->bounds();
  const double top = naviBar()->frame().maxY();
  auto scroll = ui::ScrollView::create({0, top, bounds.width(), bounds.height() - CollectionNaviBar::kHeight});
  scroll->setAccessibilityIdentifier("collectionPages");
  scroll->setPagingEnabled(true);
  scroll->setBounces(false);
  // The pager itself opts out of the status-bar tap, leaving it to the lists that
  // subScrollViewToTopAtIndex switches on and off.
  scroll->setScrollsToTop(false);
  scroll->setShowsHorizontalScrollIndicator(false);
  scroll->setDelegate(std::static_pointer_cast<KPCollectionViewController>(sharedController()));
  // Two pages wide and exactly one frame high, so there is no room for vertical scrolling. With a
  // width of 375 the content is 750 wide and the pages start at 0 and 375.
  scroll->setContentSize({2 * bounds.width(), scroll->frame().height()});
  view()->addSubview(scroll);
  _baseScrollView = scroll;
}

// Serves two callers: viewDidLoad builds the page with it, and hiddenKPCollectRecommend uses it to
// reveal the existing page again.
void KPCollectionViewController::createComicCollectViewControler() {
  if (auto page = comicVC()) {
    page->view()->setHidden(false);
    return;
  }
  auto scroll = baseScrollView();
  auto page = KPBookCaseViewController::create();
  page->view()->setFrame({0, 0, scroll->frame().width(), scroll->frame().height()});
  addChildViewController(page);
  scroll->addSubview(page->view());
  page->didMoveToParentViewController(this);
  _comicVC = page;
  // Set after _comicVC is stored, so a show notification sent from here on finds the page. Before
  // that, showKPCollectRecommend would return without doing anything.
  page->setBookCaseStyle(KPBookCaseViewController::collection);
}

// Works like the comic builder, but the page starts one page width to the right, which makes it
// the second stop of the pager.
void KPCollectionViewController::createNovelCollectViewControler() {
  if (auto page = novelVC()) {
    page->view()->setHidden(false);
    return;
  }
  auto scroll = baseScrollView();
  auto page = NVCaseViewController::create();
  page->view()->setFrame({scroll->frame().width(), 0, scroll->frame().width(), scroll->frame().height()});
  addChildViewController(page);
  scroll->addSubview(page->view());
  page->didMoveToParentViewController(this);
  _novelVC = page;
  page->setBookCaseStyle(0);
}

// Runs on each show request but builds the overlay once. Without a screen from AppScreens it
// leaves the fields untouched, and the next request tries again.
void KPCollectionViewController::createComicCollectRecommendedViewControler() {
  if (kp_collectRecommendVC()) return;
  auto picks = AppScreens::shared().comicShelfPicks();
  auto overlay = picks.screen;
  if (!overlay) return;
  auto page = comicVC();
  auto scroll = baseScrollView();
  // Copies the comic page's frame so the overlay covers the same area, falling back to the first
  // page's rectangle.
  overlay->view()->setFrame(page ? page->view()->frame() : ui::Rect{0, 0, scroll->frame().width(),
                                                                    scroll->frame().height()});
  addChildViewController(overlay);
  scroll->addSubview(overlay->view());
  overlay->didMoveToParentViewController(this);
  _kpCollectRecommendVC = overlay;
  // The overlay is held as a plain view controller, so its scroll-to-top switch is kept separately
  // for subScrollViewToTopAtIndex.
  _kpCollectRecommendScrollsToTop = std::move(picks.setScrollsToTop);
}

void KPCollectionViewController::createNovelCollectRecommendedViewControler() {
  if (nv_collectRecommendVC()) return;
  auto picks = AppScreens::shared().novelShelfPicks();
  auto overlay = picks.screen;
  if (!overlay) return;
  auto scroll = baseScrollView();
  overlay->view()->setFrame({scroll->frame().width(), 0, scroll->frame().width(), scroll->frame().height()});
  addChildViewController(overlay);
  scroll->addSubview(overlay->view());
  overlay->didMoveToParentViewController(this);
  _nvCollectRecommendVC = overlay;
  _nvCollectRecommendScrollsToTop = std::move(picks.setScrollsToTop);
}

// The bar.

long KPCollectionViewController::visiblePageIndex() const {
  auto scroll = baseScrollView();
  if (!scroll || scroll->frame().width() <= 0) return 0;
  // The cast drops the fraction, so the novel page counts as visible only once it is fully
  // reached: with a width of 375, offset 374 gives 0 and 375 gives 1.
  return static_cast<long>(scroll->contentOffset().x / scroll->frame().width()) != 0 ? 1 : 0;
}

void KPCollectionViewController::didSelectBtnAtIndex(long index) {
  auto scroll = baseScrollView();
  switch (index) {
    case CollectionNaviBar::comicIndex:
    case CollectionNaviBar::novelIndex:
      // Edit mode is closed before the move so that neither page is left editing. The jump is not
      // animated, so isShowEditBtn already reads the final offset.
      closeEditMode();
      if (scroll) {
        const double x = index == CollectionNaviBar::comicIndex ? 0 : view()->bounds().width();
        scroll->setContentOffset({x, scroll->contentOffset().y}, false);
      }
      isShowEditBtn();
      subScrollViewToTopAtIndex(index);
      break;
    case CollectionNaviBar::editIndex: {
      // Only hands the button over, without changing its selected state. The tab bar is handled
      // separately by the observer that calls editBtnSelectionChanged.
      auto edit = naviBar()->editBtn();
      if (visiblePageIndex() != 0) {
        if (auto page = novelVC()) page->setEditBtn(edit);
      } else if (auto page = comicVC()) {
        page->setEditBtn(edit);
      }
      break;
    }
    case CollectionNaviBar::downloadIndex:
      if (auto navigation = navigationController()) {
        navigation->pushViewController(AppScreens::shared().downloadBookcase(), true);
      }
      break;
    case CollectionNaviBar::historyIndex:
      AnalyticsEvents::kp_eventPV("event_collection_history_button_pv", "event_collection_history_button_uv",
                                  Value{{"收藏_历史记录按钮", "收藏_历史记录按钮"}});
      if (auto navigation = navigationController()) {
        navigation->pushViewController(KPHistoryViewController::create(), true);
      }
      break;
    default:
      break;
  }
}

// Exactly one side gets true: index 0 enables the comic lists and disables the novel ones, index 1
// the reverse. An overlay gets the same value as its page, even while hidden.
void KPCollectionViewController::subScrollViewToTopAtIndex(long index) {
  if (index != 0 && index != 1) return;
  const bool comic = index == 0;
  if (auto page = comicVC()) page->setScrollViewToTop(comic);
  // The function is tested as well as the overlay, because calling an empty std::function throws.
  if (kp_collectRecommendVC() && _kpCollectRecommendScrollsToTop) _kpCollectRecommendScrollsToTop(comic);
  if (auto page = novelVC()) page->setScrollViewToTop(!comic);
  if (nv_collectRecommendVC() && _nvCollectRecommendScrollsToTop) _nvCollectRecommendScrollsToTop(!comic);
}

void KPCollectionViewController::closeEditMode() {
  auto edit = naviBar()->editBtn();
  // Must come before the loop, since the pages are handed this button and have to find it
  // deselected. The change also brings the tab bar back through the selection observer.
  edit->setSelected(false);
  for (const auto& child : childViewControllers()) {
    // Recommendation screens are children too; the casts pick out the two bookcase types that take
    // the button.
    if (auto comic = std::dynamic_pointer_cast<KPBookCaseViewController>(child)) comic->setEditBtn(edit);
    if (auto novel = std::dynamic_pointer_cast<NVCaseViewController>(child)) novel->setEditBtn(edit);
  }
}

void KPCollectionViewController::isShowEditBtn() {
  auto scroll = baseScrollView();
  if (!scroll) return;
  std::shared_ptr<ui::View> pageView;
  // Any offset short of a full page width counts as the comic page, as in visiblePageIndex: 200 of
  // 375 is still comic.
  if (scroll->contentOffset().x < scroll->frame().width()) {
    if (auto page = comicVC()) pageView = page->view();
  } else if (auto page = novelVC()) {
    pageView = page->view();
  }
  // With no page view to ask, the button stays visible.
  naviBar()->editBtn()->setHidden(pageView && pageView->isHidden());
}

void KPCollectionViewController::editBtnSelectionChanged(bool oldValue, bool newValue) {
  // closeEditMode deselects the button even when it is not selected, so reports without a real
  // change are dropped here.
  if (oldValue == newValue) return;
  if (auto tabs = tabBarController()) tabs->setTabBarHidden(newValue);
}

// Swiping.

void KPCollectionViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  if (&scrollView != baseScrollView().get()) return;
  const double offset = scrollView.contentOffset().x;
  const double width = collectionTabScreenWidth();
  if (offset < 0 || offset > width || width <= 0) return;
  auto bar = naviBar();
  const double comicX = bar->comicBtn()->center().x;
  const double novelX = bar->novelBtn()->center().x;
  // Maps the offset linearly onto the gap between the two titles. With centres at 100 and 180 and
  // a width of 320, offset 80 puts the indicator at 100 + 80 * 80 / 320 = 120.
  const double x = comicX + (novelX - comicX) * offset / width;
  auto indicator = bar->selectView();
  indicator->setCenter({x, indicator->center().y});
  // Equality is meant for the two resting positions: at offset 0 the added term is zero, and at a
  // full width it is the whole gap. In between only the indicator moves, and the selection and
  // events wait.
  if (x == comicX) {
    bar->setSelectIndex(CollectionNaviBar::comicIndex);
    auto overlay = kp_collectRecommendVC();
    if (overlay && !overlay->view()->isHidden()) collectionTabEvent("event_collection_recommend_cartoon");
  } else if (x == novelX) {
    bar->setSelectIndex(CollectionNaviBar::novelIndex);
    auto overlay = nv_collectRecommendVC();
    if (overlay && !overlay->view()->isHidden()) collectionTabEvent("event_collection_recommend_novel");
  }
}

// Leaves edit mode as soon as a drag starts, before another page can come into view.
void KPCollectionViewController::scrollViewWillBeginDragging(ui::ScrollView& scrollView) {
  if (&scrollView == baseScrollView().get()) closeEditMode();
}

// The recommendation overlays.

void KPCollectionViewController::showKPCollectRecommend() {
  auto page = comicVC();
  if (!page) return;
  // The hidden flag also tells isShowEditBtn below that this page shows recommendations, so it has
  // to be set first.
  page->view()->setHidden(true);
  createComicCollectRecommendedViewControler();
  auto overlay = kp_collectRecommendVC();
  if (!overlay) return;
  overlay->view()->setHidden(false);
  // Called by hand because changing a view's hidden flag does not by itself run the appearance
  // callbacks.
  overlay->viewWillAppear(true);
  isShowEditBtn();
  auto scroll = baseScrollView();
  // Reports the view only if the comic page is at rest on screen; otherwise scrollViewDidScroll
  // reports it when the user swipes there.
  if (scroll && scroll->contentOffset().x == 0) collectionTabEvent("event_collection_recommend_cartoon");
}

void KPCollectionViewController::hiddenKPCollectRecommend() {
  if (auto overlay = kp_collectRecommendVC()) overlay->view()->setHidden(true);
  // The check matters because the builder would otherwise try to create a page, and it needs a
  // scroll view that may not exist yet.
  if (comicVC()) createComicCollectViewControler();
  isShowEditBtn();
}

void KPCollectionViewController::showNVCollectRecommend() {
  auto page = novelVC();
  if (!page) return;
  page->view()->setHidden(true);
  createNovelCollectRecommendedViewControler();
  auto overlay = nv_collectRecommendVC();
  if (!overlay) return;
  overlay->view()->setHidden(false);
  overlay->viewWillAppear(true);
  isShowEditBtn();
  auto scroll = baseScrollView();
  // The novel page is at rest one full width in, so that offset takes the place of the zero used
  // for comics.
  if (scroll && scroll->contentOffset().x == collectionTabScreenWidth()) {
    collectionTabEvent("event_collection_recommend_novel");
  }
}

void KPCollectionViewController::hiddenNVCollectRecommend() {
  if (auto overlay = nv_collectRecommendVC()) overlay->view()->setHidden(true);
  if (novelVC()) createNovelCollectViewControler();
  isShowEditBtn();
}

// Appearance.

void KPCollectionViewController::viewWillAppear(bool animated) {
  ui::ViewController::viewWillAppear(animated);
  AnalyticsEvents::kp_eventPV("event_collection_tab_pv", "event_collection_tab_uv", Value{{"收藏tab", "收藏tab"}});
  auto navigation = navigationController();
  // This screen draws its own top bar, so the navigation controller's bar is hidden, and left
  // alone if it already is.
  if (navigation && !navigation->isNavigationBarHidden()) navigation->setNavigationBarHidden(true, animated);
}

void KPCollectionViewController::viewWillDisappear(bool animated) {
  ui::ViewController::viewWillDisappear(animated);
  // Puts the navigation bar back for screens pushed from here, such as the history.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(false, animated);
}
