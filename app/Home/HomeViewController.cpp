/*
 * Keeps a title bar and a horizontal pager in step. Choosing a title reaches didSelectBtnAtIndex,
 * which moves the pager; dragging the pager moves the bar's mark through scrollViewDidScroll, and
 * when it comes to rest showPage selects the title of the page reached. The index in _pages ties
 * it all together: it is the title's place, the page's offset in widths and the key for the
 * scroll-to-top switches. viewDidLoad therefore builds the pages first, then the pager and the
 * bar, and selects a page only after layout.
 */
#include "app/Home/HomeViewController.h"

#include <algorithm>
#include <cmath>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Home/HomeRecommendPageController.h"
#include "app/Home/HomeVerticalComicPageController.h"
#include "app/Routes/AppScreens.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr double kStatusBarHeight = 20;
// The title bar is narrower by this much so that it ends where the button begins: on a width of
// 375 it takes 331.
constexpr double kSearchButtonWidth = 44;

}  // namespace

std::shared_ptr<HomeViewController> HomeViewController::create() {
  return std::shared_ptr<HomeViewController>(new HomeViewController());
}

// The home is the root of its tab: the tab bar stays.
HomeViewController::HomeViewController() { setHidesBottomBarWhenPushed(false); }

void HomeViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  view()->setBackgroundColor(UIColorUtilitys::changeColorToRGB("efefef"));
  // Must come first: the child loop and the titles below both walk _pages.
  buildPages();

  _pageScrollView = ui::ScrollView::create();
  _pageScrollView->setAccessibilityIdentifier("homePageScrollView");
  _pageScrollView->setBackgroundColor(view()->backgroundColor());
  _pageScrollView->setPagingEnabled(true);
  _pageScrollView->setBounces(false);
  // The pager leaves the status bar tap to the page on screen, which updateScrollsToTop chooses.
  _pageScrollView->setScrollsToTop(false);
  _pageScrollView->setShowsHorizontalScrollIndicator(false);
  _pageScrollView->setShowsVerticalScrollIndicator(false);
  _pageScrollView->setDelegate(
      std::weak_ptr<ui::ScrollViewDelegate>(std::static_pointer_cast<HomeViewController>(sharedController())));
  view()->addSubview(_pageScrollView);
  // Each page asks for its content now; its view joins the pager when it
  // first comes into view (placePagesInView).
  for (const Page& page : _pages) {
    // The page's view is loaded but not added anywhere. placePagesInView takes a missing superview
    // as the sign that a page is still to be placed.
    addChildViewController(page.controller);
    page.controller->loadViewIfNeeded();
    page.controller->didMoveToParentViewController(this);
  }

  _topBar = ui::View::create();
  _topBar->setBackgroundColor(graphics::Color::whiteColor());
  // Built in the order of _pages, so an index from the bar is also a page index.
  std::vector<std::string> titles;
  for (const Page& page : _pages) titles.push_back(page.title);
  _naviBar = KPNaviBar::initWithTitles(titles);
  _naviBar->setAccessibilityIdentifier("homeNaviBar");
  _naviBar->setDelegate(
      std::weak_ptr<KPNaviBarDelegate>(std::static_pointer_cast<HomeViewController>(sharedController())));
  _topBar->addSubview(_naviBar);
  _searchButton = ui::Button::create();
  _searchButton->setImage(graphics::Image::named("nv_sousuo"));
  _searchButton->setAccessibilityIdentifier("homeSearchButton");
  // The controller owns the button through its view tree, so a shared pointer in the click handler
  // would keep the controller alive for good.
  std::weak_ptr<HomeViewController> weakSelf = std::static_pointer_cast<HomeViewController>(sharedController());
  _searchButton->onClick = [weakSelf](ui::Control&) {
    if (auto self = weakSelf.lock()) self->searchButtonClick();
  };
  _topBar->addSubview(_searchButton);
  view()->addSubview(_topBar);

  // Frames come before the selection, as didSelectBtnAtIndex multiplies the index by the pager's
  // width; with a width of 0 each index would lead to offset 0.
  layoutPages();
  showPage(kRecommendPage);
  placePagesInView();
}

void HomeViewController::buildPages() {
  _verticalComicController = HomeVerticalComicPageController::create();
  _recommendController = HomeRecommendPageController::create();
  // The order must match kVerticalComicPage (0) and kRecommendPage (1), which are used as indexes
  // into this list.
  _pages = {{"条漫", _verticalComicController}, {"推荐", _recommendController}};
  // The class and rank pages come from their own area when it is in the app.
  for (auto& [title, page] : {std::pair{"分类", AppScreens::shared().comicClassGrid()},
                              std::pair{"排行", AppScreens::shared().comicRankHome()}}) {
    // A page that is absent leaves no gap: without the class page, the rank page takes index 2.
    if (!page.screen) continue;
    _pages.push_back({title, page.screen});
    // Added in the same step as the page, so that switch i belongs to page i + 2.
    // updateScrollsToTop relies on this.
    _pageScrollsToTop.push_back(page.setScrollsToTop);
  }
}

void HomeViewController::searchButtonClick() {
  auto search = AppScreens::shared().search(false);
  if (!search) return;
  if (auto navigation = navigationController()) navigation->pushViewController(search, false);
}

void HomeViewController::viewWillAppear(bool animated) {
  FatherViewController::viewWillAppear(animated);
  // Repeated on each appearance, since a screen pushed from here may have shown the navigation bar
  // again.
  if (auto navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void HomeViewController::viewDidLayoutSubviews() {
  FatherViewController::viewDidLayoutSubviews();
  layoutPages();
}

void HomeViewController::layoutPages() {
  if (!_pageScrollView) return;
  const ui::Rect bounds = view()->bounds();
  // Read before the frames change, because currentPage divides the offset by the pager's present
  // width. Going from 320 to 480 on page 2, the offset is 640: the old width gives 2, but the new
  // one would give 1.33, rounded to 1. Before the first layout the width is 0 and the result is
  // the recommendation page.
  const long page = currentPage();
  _topBar->setFrame({0, 0, bounds.width(), kTopBarHeight});
  _naviBar->setFrame({0, kStatusBarHeight, bounds.width() - kSearchButtonWidth, KPNaviBar::kHeight});
  _searchButton->setFrame(
      {bounds.width() - kSearchButtonWidth, kStatusBarHeight, kSearchButtonWidth, KPNaviBar::kHeight});
  // A view lower than the top bar gives a pager of height 0 and not a negative one.
  const double pagerHeight = std::max(0.0, bounds.height() - kTopBarHeight);
  _pageScrollView->setFrame({0, kTopBarHeight, bounds.width(), pagerHeight});
  _pageScrollView->setContentSize({bounds.width() * static_cast<double>(_pages.size()), pagerHeight});
  for (std::size_t i = 0; i < _pages.size(); ++i) {
    _pages[i].controller->view()->setFrame({bounds.width() * static_cast<double>(i), 0, bounds.width(), pagerHeight});
  }
  // The offset is set only when the width changes, as here from 640 to 960 for page 2 at a width
  // of 480. Doing it on each layout pass would pull the pager to a page edge in the middle of a
  // drag.
  if (bounds.width() != _laidOutWidth) {
    _laidOutWidth = bounds.width();
    _pageScrollView->setContentOffset({bounds.width() * static_cast<double>(page), 0});
  }
  placePagesInView();
}

// A page's cells, pictures and text are made once it shows, not at launch:
// pages off to the side stay out of the window until the pager reaches them.
void HomeViewController::placePagesInView() {
  if (!_pageScrollView) return;
  // The bounds of a scroll view begin at its content offset, so they compare directly with the
  // page frames. At a width of 320 and an offset of 320 only page 1 is met; at 330 page 2, which
  // starts at 640, is met as well.
  const ui::Rect visible = _pageScrollView->bounds();
  if (visible.width() <= 0) return;
  for (const Page& page : _pages) {
    const auto& pageView = page.controller->view();
    // A page once placed is skipped from then on and is not taken out again here.
    if (pageView->superview() || !pageView->frame().intersects(visible)) continue;
    _pageScrollView->addSubview(pageView);
  }
}

long HomeViewController::currentPage() const {
  if (!_pageScrollView) return kRecommendPage;
  const double width = _pageScrollView->bounds().width();
  if (width <= 0) return kRecommendPage;
  // Rounds to the nearer page: an offset of 500 at a width of 320 is 1.56, so page 2. The clamp
  // keeps the result a valid index; buildPages has put in at least two pages before the pager
  // exists.
  const long page = std::lround(_pageScrollView->contentOffset().x / width);
  return std::clamp<long>(page, 0, static_cast<long>(_pages.size()) - 1);
}

void HomeViewController::scrollToRecommandView() {
  // May be called before the home was shown; showPage needs the bar that viewDidLoad makes.
  loadViewIfNeeded();
  showPage(kRecommendPage);
}

// The bar tells its delegate, which moves the pager.
void HomeViewController::showPage(long index) { _naviBar->setSelectIndex(index); }

// Turns the switch on for the page at index and off for the others, so at most one page answers
// the status bar tap.
void HomeViewController::updateScrollsToTop(long index) {
  _recommendController->setScrollViewToTop(index == kRecommendPage);
  _verticalComicController->setScrollViewToTop(index == kVerticalComicPage);
  for (std::size_t i = 0; i < _pageScrollsToTop.size(); ++i) {
    // Switch 0 belongs to page 2, the first after the recommendation page. A page may come without
    // a switch, so empty ones are passed over.
    if (_pageScrollsToTop[i]) _pageScrollsToTop[i](index == static_cast<long>(i) + kRecommendPage + 1);
  }
}

void HomeViewController::didSelectBtnAtIndex(long index) {
  if (index < 0 || static_cast<std::size_t>(index) >= _pages.size()) return;
  // The jump is not animated. When showPage calls in after a drag, the pager is already at this
  // offset and only the switches change.
  _pageScrollView->setContentOffset({_pageScrollView->bounds().width() * static_cast<double>(index), 0}, false);
  updateScrollsToTop(index);
}

void HomeViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  placePagesInView();
  const double width = scrollView.bounds().width();
  // The bar gets the position in pages: 480 at a width of 320 is 1.5, halfway between two titles.
  // The bar is tested because the pager has this delegate before the bar is made.
  if (width > 0 && _naviBar) _naviBar->changeSelectViewPositionWithOfSet(scrollView.contentOffset().x / width);
}

// The bar's own settling misses the first page (it does not follow an offset
// of 0), so the page reached selects its title.
void HomeViewController::scrollViewDidEndDecelerating(ui::ScrollView& /*scrollView*/) { showPage(currentPage()); }

void HomeViewController::scrollViewDidEndDragging(ui::ScrollView& /*scrollView*/, bool willDecelerate) {
  // A drag that stops dead has no deceleration to wait for, so the title is selected here;
  // otherwise scrollViewDidEndDecelerating does it.
  if (!willDecelerate) showPage(currentPage());
}
