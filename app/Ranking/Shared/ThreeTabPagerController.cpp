/*
 * Joins a bar of three tab buttons to a page view controller and keeps the two in step. The pages
 * live in one vector whose order is also the order of the tabs, so an index means the same in
 * both. A tap turns the button's tag into an index and sets the page; a finished swipe turns the
 * page it reached into an index. Both paths end in changeButtonTitleColorWithIndex(), which
 * updates the selected index, the buttons and the underline together.
 */
#include "app/Ranking/Shared/ThreeTabPagerController.h"

#include <algorithm>

#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Ranking/RankingRows.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"

namespace {

constexpr double kTabButtonWidth = 60;
constexpr double kTabButtonHeight = 30;
constexpr double kTabIndicatorWidth = 85;
constexpr double kTabIndicatorHeight = 3;

}  // namespace

// Builds the bar first, with tab 0 marked, then the pages and the pager with page 0 in it, so that
// both start out in agreement with _selectedIndex, which is 0.
void ThreeTabPagerController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  if (const std::string title = screenTitle(); !title.empty()) setATitleView(title);
  buildBar();

  _pagesArray = makePages();
  for (const auto& page : _pagesArray) page->loadViewIfNeeded();

  const double width = RankingRows::screenWidth();
  _pageViewController = ui::PageViewController::create(ui::PageViewControllerTransitionStyle::scroll,
                                                       ui::PageViewControllerNavigationOrientation::horizontal, 0);
  _pageViewController->view()->setFrame({0, kBarHeight, width, RankingRows::screenHeight()});
  _pageViewController->view()->setAccessibilityIdentifier("tabPager");
  // With no pages the pager stays empty; front() on an empty vector would be undefined.
  if (!_pagesArray.empty()) {
    _pageViewController->setViewControllers({_pagesArray.front()}, ui::PageViewControllerNavigationDirection::forward,
                                            false);
  }
  // This controller owns the pager, so the pager gets weak pointers back to it; strong ones would
  // form a cycle.
  auto self = std::static_pointer_cast<ThreeTabPagerController>(sharedController());
  _pageViewController->setDataSource(std::weak_ptr<ui::PageViewControllerDataSource>(self));
  _pageViewController->setDelegate(std::weak_ptr<ui::PageViewControllerDelegate>(self));
  // The usual containment order: the child is added, then its view, and last the child is told
  // that the move is done.
  addChildViewController(_pageViewController);
  view()->addSubview(_pageViewController->view());
  _pageViewController->didMoveToParentViewController(this);
}

void ThreeTabPagerController::buildBar() {
  const double width = RankingRows::screenWidth();
  _classBarView = ui::View::create({0, 0, width, kBarHeight});
  _classBarView->setBackgroundColor(graphics::Color::whiteColor());
  const auto titles = tabTitles();
  std::weak_ptr<ThreeTabPagerController> weakSelf =
      std::static_pointer_cast<ThreeTabPagerController>(sharedController());
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    auto button = ui::Button::create({0, 5, kTabButtonWidth, kTabButtonHeight});
    // Centres the tabs on the quarters of the bar: at a width of 375 they lie at 93.75, 187.5 and
    // 281.25, with y at 20.
    button->setCenter({width * static_cast<double>(i + 1) / 4, 5 + kTabButtonHeight / 2});
    button->setTitle(titles[i]);
    button->setTitleColor(UIColorUtilitys::changeColorToRGB("999999"));
    button->setTitleColor(UIColorUtilitys::changeColorToRGB("333333"), ui::ControlState::selected);
    button->titleLabel()->setFont(graphics::Font::systemFont(15));
    button->layer()->setCornerRadius(kTabButtonHeight / 2);
    // barButtonClickAction() finds the tab's index from this tag, so the tags must stay distinct
    // and in tab order.
    button->setTag(kTabTags[i]);
    button->setAccessibilityIdentifier("tab_" + titles[i]);
    button->onClick = [weakSelf](ui::Control& sender) {
      if (auto self = weakSelf.lock()) self->barButtonClickAction(static_cast<ui::Button&>(sender));
    };
    _classBarView->addSubview(button);
    _buttons[i] = button;
  }
  // The x of 0 is provisional, as moveIndicatorUnder() sets it below. The y stays: 37 plus a
  // height of 3 ends at the bar's bottom edge, 40.
  _indicateView = ui::View::create({0, 37, kTabIndicatorWidth, kTabIndicatorHeight});
  _indicateView->setBackgroundColor(UIColorUtilitys::changeColorToRGB("ffc107"));
  _indicateView->layer()->setCornerRadius(1.5);
  _indicateView->setAccessibilityIdentifier("tabIndicator");
  _classBarView->addSubview(_indicateView);
  if (hasBarLine()) {
    auto line = ui::View::create({0, 39, width, 0.5});
    line->setBackgroundColor(UIColorUtilitys::changeColorToRGB("dddddd"));
    _classBarView->addSubview(line);
  }
  view()->addSubview(_classBarView);
  // Marks the first tab directly, because changeButtonTitleColorWithIndex() would slide the
  // underline in from the left edge when the screen opens.
  _buttons[0]->setSelected(true);
  _buttons[0]->setUserInteractionEnabled(false);
  moveIndicatorUnder(*_buttons[0], false);
}

// Compares addresses, so a page matches only if it is the very object that makePages() returned.
long ThreeTabPagerController::indexOfViewController(const ui::ViewController& page) const {
  for (std::size_t i = 0; i < _pagesArray.size(); ++i) {
    if (_pagesArray[i].get() == &page) return static_cast<long>(i);
  }
  return -1;
}

std::shared_ptr<ui::ViewController> ThreeTabPagerController::viewcontrollerWithIndex(long index) const {
  if (index < 0 || index >= static_cast<long>(_pagesArray.size())) return nullptr;
  return _pagesArray[static_cast<std::size_t>(index)];
}

std::shared_ptr<ui::ViewController> ThreeTabPagerController::viewControllerBeforeViewController(
    ui::PageViewController& /*pager*/, ui::ViewController& page) {
  const long index = indexOfViewController(page);
  // One test covers the first page, which has nothing before it, and a page that was not found
  // (-1).
  return index <= 0 ? nullptr : viewcontrollerWithIndex(index - 1);
}

std::shared_ptr<ui::ViewController> ThreeTabPagerController::viewControllerAfterViewController(
    ui::PageViewController& /*pager*/, ui::ViewController& page) {
  const long index = indexOfViewController(page);
  // The -1 of a page not found has to be caught here, since -1 + 1 would give the first page. Past
  // the last page viewcontrollerWithIndex() returns nullptr.
  return index < 0 ? nullptr : viewcontrollerWithIndex(index + 1);
}

void ThreeTabPagerController::didFinishAnimating(ui::PageViewController& pager, bool /*finished*/,
                                                 const Controllers& /*previous*/, bool completed) {
  // A swipe that falls back to its starting page is not completed, so the marked tab is still the
  // right one.
  if (!completed || pager.viewControllers().empty()) return;
  changeButtonTitleColorWithIndex(indexOfViewController(*pager.viewControllers().front()));
}

void ThreeTabPagerController::barButtonClickAction(ui::Button& button) {
  // The tag's position in kTabTags is the index: 201 is found at position 1, the second tab. An
  // unknown tag or a missing page leaves the screen unchanged.
  const auto found = std::find(kTabTags.begin(), kTabTags.end(), button.tag());
  if (found == kTabTags.end()) return;
  const long index = found - kTabTags.begin();
  auto page = viewcontrollerWithIndex(index);
  if (!page) return;
  _pageViewController->setViewControllers({page}, ui::PageViewControllerNavigationDirection::forward, false);
  // Marks the tab here, without relying on didFinishAnimating() to report a page set from code.
  changeButtonTitleColorWithIndex(index);
}

void ThreeTabPagerController::changeButtonTitleColorWithIndex(long index) {
  // Also takes the -1 that indexOfViewController() gives for a page not found.
  if (index < 0 || index >= static_cast<long>(_buttons.size())) return;
  _selectedIndex = index;
  for (std::size_t i = 0; i < _buttons.size(); ++i) {
    const bool chosen = static_cast<long>(i) == index;
    _buttons[i]->setSelected(chosen);
    // Without touches on the chosen tab, a second tap on it can't set the same page again.
    _buttons[i]->setUserInteractionEnabled(!chosen);
  }
  moveIndicatorUnder(*_buttons[static_cast<std::size_t>(index)], true);
}

// Changes only the x of the underline; its y is kept from buildBar(), so that method must have run
// before.
void ThreeTabPagerController::moveIndicatorUnder(const ui::Button& button, bool animated) {
  const ui::Point target{button.center().x, _indicateView->center().y};
  if (!animated) {
    _indicateView->setCenter(target);
    return;
  }
  // The block keeps its own pointer to the underline and so does not depend on the controller
  // during the animation.
  auto indicator = _indicateView;
  ui::View::animate(kIndicatorDuration, [indicator, target] { indicator->setCenter(target); });
}
