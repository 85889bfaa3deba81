/*
 * Sets up the novel rank screen: three tabs over three swipeable pages, or a single
 * weekly-popularity page without tabs when _isFromNVHome is set. viewDidLoad creates the pages,
 * hands them the board and bar height, loads them and puts them into a page view controller that
 * asks this object for neighbours. _pages and _buttons run in the same order, so one index serves
 * both. Taps go through selectTab and finished swipes through didFinishAnimating, and both end in
 * markTab. The board and the _isFromNVHome flag must be set before the view loads.
 */
#include "app/Ranking/NovelRank/NVRankViewController.h"

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/General/Categorys/UIImageColorUility.h"
#include "app/Ranking/NovelRank/NVRankPageController.h"
#include "app/Ranking/RankingRows.h"
#include "app/Shared/BookLists/NVHomeRankModel.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

// The bar ends at 5 + 35 = 40, which is where the pages begin.
constexpr double kNovelRankBarTop = 5;
constexpr double kNovelRankBarHeight = 35;

// The values follow Period's field order: contribution type, label type, label home, then the
// get_type accepted for the contribution board and for label boards.
NVRankPageController::Period novelDayPeriod() { return {"0", "0", "0", std::nullopt, std::nullopt}; }
NVRankPageController::Period novelWeekPeriod() { return {"1", "1", "1", 1, 1}; }
NVRankPageController::Period novelTotalPeriod() { return {"6", "2", "1", 6, 2}; }

}  // namespace

std::shared_ptr<NVRankViewController> NVRankViewController::create() {
  return std::shared_ptr<NVRankViewController>(new NVRankViewController());
}

void NVRankViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  // The weekly-popularity title is fixed; otherwise the board's name is used, or an empty title
  // without a board.
  setATitleView(_isFromNVHome ? "一周人气 (*^__^*)" : (_homeRankModel ? _homeRankModel->rank_name : ""));
  const double width = RankingRows::screenWidth();
  double barBottom = 0;
  if (!_isFromNVHome) {
    auto bar = ui::View::create({0, kNovelRankBarTop, width, kNovelRankBarHeight});
    bar->setBackgroundColor(graphics::Color::whiteColor());
    const std::array<std::string, 3> titles{"周榜", "月榜", "总榜"};
    // The buttons are kept in _buttons and own their click handlers, so a strong pointer in the
    // handler would form a cycle and keep this screen alive.
    std::weak_ptr<NVRankViewController> weakSelf = std::static_pointer_cast<NVRankViewController>(sharedController());
    for (std::size_t i = 0; i < titles.size(); ++i) {
      auto button = ui::Button::create({0, 0, 57, 25});
      // Centres each button in its third of the bar: at width 360 the centres lie at 60, 180 and
      // 300.
      button->setCenter({width / 3 * (static_cast<double>(i) + 0.5), kNovelRankBarHeight / 2});
      button->setTitle(titles[i]);
      button->setTitleColor(UIColorUtilitys::changeColorToRGB("6b6b6b"));
      button->titleLabel()->setFont(graphics::Font::systemFont(15));
      // Half the button's height of 25, which gives fully round ends.
      button->layer()->setCornerRadius(12.5);
      button->setClipsToBounds(true);
      button->setBackgroundImage(UIImageColorUility::createImageWithColor(graphics::Color::clear()));
      button->setBackgroundImage(UIImageColorUility::createImageWithColor(UIColorUtilitys::changeColorToRGB("ffc107")),
                                 ui::ControlState::selected);
      button->setAccessibilityIdentifier("tab_" + titles[i]);
      button->onClick = [weakSelf, i](ui::Control&) {
        if (auto self = weakSelf.lock()) self->selectTab(static_cast<long>(i));
      };
      bar->addSubview(button);
      _buttons[i] = button;
    }
    view()->addSubview(bar);
    barBottom = bar->frame().maxY();
    // The order must follow the titles above, because a button's index picks the page.
    _pages = {NVRankPageController::create(novelDayPeriod()), NVRankPageController::create(novelWeekPeriod()),
              NVRankPageController::create(novelTotalPeriod())};
  } else {
    auto page = NVRankPageController::create(novelDayPeriod());
    page->setIsYiZhouRenQi(true);
    _pages = {page};
  }
  for (const auto& screen : _pages) {
    auto page = std::static_pointer_cast<NVRankPageController>(screen);
    // The board and bar height have to be in place before loadViewIfNeeded, since the page's
    // viewDidLoad reads them for the table and for its first request. All pages are loaded here,
    // so the tabs' lists are requested when the screen opens, not when a tab is first shown.
    page->setHomeRankModel(_homeRankModel);
    page->setBarHeight(barBottom);
    page->loadViewIfNeeded();
  }
  _pageViewController = ui::PageViewController::create(ui::PageViewControllerTransitionStyle::scroll,
                                                       ui::PageViewControllerNavigationOrientation::horizontal, 0);
  // Starts under the bar, or at the top without one, as barBottom is then still 0.
  _pageViewController->view()->setFrame({0, barBottom, width, RankingRows::screenHeight()});
  _pageViewController->view()->setAccessibilityIdentifier("tabPager");
  _pageViewController->setViewControllers({_pages.front()}, ui::PageViewControllerNavigationDirection::forward, false);
  auto self = std::static_pointer_cast<NVRankViewController>(sharedController());
  _pageViewController->setDataSource(std::weak_ptr<ui::PageViewControllerDataSource>(self));
  _pageViewController->setDelegate(std::weak_ptr<ui::PageViewControllerDelegate>(self));
  // Containment keeps this order: add the child, add its view, then tell the child that the move
  // is done.
  addChildViewController(_pageViewController);
  view()->addSubview(_pageViewController->view());
  _pageViewController->didMoveToParentViewController(this);
  // Without a tab bar the buttons are null and there is nothing to mark.
  if (_buttons[0]) markTab(0);
}

// Compares by address and gives -1 for a controller that is not one of the pages; the callers rely
// on that value.
long NVRankViewController::indexOf(const ui::ViewController& page) const {
  for (std::size_t i = 0; i < _pages.size(); ++i) {
    if (_pages[i].get() == &page) return static_cast<long>(i);
  }
  return -1;
}

void NVRankViewController::markTab(long index) {
  // Covers the -1 from indexOf as well as the screen without tabs, where the buttons were not
  // created.
  if (index < 0 || index >= static_cast<long>(_buttons.size()) || !_buttons[0]) return;
  _selectedIndex = index;
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    const bool chosen = static_cast<long>(i) == index;
    _buttons[i]->setSelected(chosen);
    // The chosen tab takes no touches, so tapping it does not set the same page again.
    _buttons[i]->setUserInteractionEnabled(!chosen);
  }
}

void NVRankViewController::selectTab(long index) {
  if (index < 0 || index >= static_cast<long>(_pages.size())) return;
  _pageViewController->setViewControllers({_pages[static_cast<std::size_t>(index)]},
                                          ui::PageViewControllerNavigationDirection::forward, false);
  // The page is switched without animation, so the tab is marked here directly and not after a
  // swipe.
  markTab(index);
}

std::shared_ptr<ui::ViewController> NVRankViewController::viewControllerBeforeViewController(
    ui::PageViewController& /*pager*/, ui::ViewController& page) {
  const long index = indexOf(page);
  // Null for the first page and also for an unknown one (-1). With a single page both neighbours
  // are null, so there is nothing to swipe to.
  return index <= 0 ? nullptr : _pages[static_cast<std::size_t>(index - 1)];
}

std::shared_ptr<ui::ViewController> NVRankViewController::viewControllerAfterViewController(
    ui::PageViewController& /*pager*/, ui::ViewController& page) {
  const long index = indexOf(page);
  // The unknown page needs its own test: -1 + 1 is 0 and would otherwise return the first page.
  if (index < 0 || index + 1 >= static_cast<long>(_pages.size())) return nullptr;
  return _pages[static_cast<std::size_t>(index + 1)];
}

void NVRankViewController::didFinishAnimating(ui::PageViewController& pager, bool /*finished*/,
                                              const Controllers& /*previous*/, bool completed) {
  // A swipe that falls back to the old page reports completed as false, and the marked tab then
  // stays as it was.
  if (!completed || pager.viewControllers().empty()) return;
  markTab(indexOf(*pager.viewControllers().front()));
}
