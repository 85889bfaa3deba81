/*
 * Shows comic and novel history as two pages of a paging scroll view, with a title bar above and
 * one edit button in the navigation bar. Choosing a title closes edit mode, moves the scroll view
 * and makes the chosen page current, while scrolling sends the bar a fractional position. Pages
 * are reached through HistoryPageController, which supplies a row count to decide whether the edit
 * button shows and accepts the button to follow its selected state. Setup order matters: the
 * button, then the scroll view, then the pages.
 */
#include "app/BookCase/KPHistoryViewController.h"

#include "app/BookCase/ComicHistoryViewController.h"
#include "app/BookCase/NovelHistoryViewController.h"
#include "platform/foundation/Guard.h"
#include "platform/graphics/Image.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"

namespace {

constexpr double kHistoryNavigationBarsHeight = 64;

// Gives null for a null pointer as well as for a controller that is not a history page, so callers
// need just one check.
std::shared_ptr<HistoryPageController> historyPage(const std::shared_ptr<ui::ViewController>& controller) {
  return std::dynamic_pointer_cast<HistoryPageController>(controller);
}

}  // namespace

std::shared_ptr<KPHistoryViewController> KPHistoryViewController::create() {
  return std::shared_ptr<KPHistoryViewController>(new KPHistoryViewController());
}

void KPHistoryViewController::viewDidLoad() {
  FatherViewController::viewDidLoad();
  setAutomaticallyAdjustsScrollViewInsets(false);
  setATitleView(kTitle);

  auto editButton = ui::Button::create(ui::Rect{0, 0, 23, 20});
  editButton->setImage(graphics::Image::named("downloadManager_delete"), ui::ControlState::normal);
  editButton->setImage(graphics::Image::named("icon_collect_edit_complete"), ui::ControlState::selected);
  editButton->setAccessibilityIdentifier("historyEditButton");
  editButton->onClick = foundation::guard(weak_from_this(), [this](ui::Control&) { editBtnClick(); });
  navigationItem()->setRightBarButtonItem(ui::BarButtonItem::createWithCustomView(editButton));
  _editBtn = editButton;

  // The edit button already exists here because configViewControllers sets its visibility, and the
  // scroll view must precede the pages, which are added to it unchecked.
  createScrollView();
  configViewControllers();
}

// Creates the bar without adding it to a view. The field is weak, so the caller has to hold the
// result until the bar has a superview, as createScrollView does.
std::shared_ptr<KPNaviBar> KPHistoryViewController::naviBar() {
  if (auto bar = _naviBar.lock()) return bar;
  auto bar = KPNaviBar::initWithTitles({"漫画", "小说"});
  bar->setBackgroundColor(graphics::Color::whiteColor());
  bar->setDelegate(std::weak_ptr<KPNaviBarDelegate>(std::static_pointer_cast<KPHistoryViewController>(sharedController())));
  _naviBar = bar;
  return bar;
}

void KPHistoryViewController::createScrollView() {
  auto bar = naviBar();
  view()->addSubview(bar);
  // There is no scroll view yet, so a didSelectBtnAtIndex call arriving at this point returns
  // early.
  bar->setSelectIndex(0);
  const ui::Rect bounds = view()->bounds();
  // The height leaves out both the title bar and kHistoryNavigationBarsHeight: a view 667 high
  // with a bar of 40 gives 667 - 40 - 64 = 563.
  auto scrollView = ui::ScrollView::create(ui::Rect{0, bar->frame().maxY(), bounds.width(),
                                                    bounds.height() - bar->frame().height() - kHistoryNavigationBarsHeight});
  scrollView->setPagingEnabled(true);
  scrollView->setBounces(false);
  scrollView->setShowsHorizontalScrollIndicator(false);
  scrollView->setShowsVerticalScrollIndicator(true);
  scrollView->setScrollsToTop(false);
  scrollView->setDelegate(
      std::weak_ptr<ui::ScrollViewDelegate>(std::static_pointer_cast<KPHistoryViewController>(sharedController())));
  scrollView->setContentSize({bounds.width() * 2, scrollView->frame().height()});
  scrollView->setAccessibilityIdentifier("historyPages");
  view()->addSubview(scrollView);
  _baseScrollView = scrollView;
}

void KPHistoryViewController::configViewControllers() {
  auto scrollView = baseScrollView();
  _viewControllers.clear();
  const ui::Rect page{0, 0, scrollView->frame().width(), scrollView->frame().height()};
  auto comic = ComicHistoryViewController::create();
  addChildViewController(comic);
  comic->view()->setFrame(page);
  scrollView->addSubview(comic->view());
  _comicVC = comic;
  _currentVC = comic;
  showEditButtonFor(comic);

  auto novel = NovelHistoryViewController::create();
  // The novel view is placed on the second page now, but its controller becomes a child only in
  // changeControllerFromOldController.
  novel->view()->setFrame(ui::Rect{page.width(), 0, page.width(), page.height()});
  scrollView->addSubview(novel->view());
  _novelVC = novel;
  // The order must match the titles, since didSelectBtnAtIndex uses the title index here. The list
  // also keeps the novel controller alive while it has no parent.
  _viewControllers = {comic, novel};
}

// Hides the button when the page has no rows to edit. The count is read at the moment of the call,
// and a page of another type leaves the button as it is.
void KPHistoryViewController::showEditButtonFor(const std::shared_ptr<ui::ViewController>& page) {
  auto button = editBtn();
  auto history = historyPage(page);
  if (button && history) button->setHidden(history->rowCount() == 0);
}

void KPHistoryViewController::didSelectBtnAtIndex(long index) {
  auto scrollView = baseScrollView();
  if (!scrollView) return;
  closeEditMode();
  scrollView->setContentOffset({static_cast<double>(index) * view()->bounds().width(), scrollView->contentOffset().y});
  // The sign is tested before the cast, because a negative index would turn into a huge unsigned
  // value.
  if (_currentVC && index >= 0 && static_cast<std::size_t>(index) < _viewControllers.size()) {
    changeControllerFromOldController(_currentVC, _viewControllers[static_cast<std::size_t>(index)]);
  }
}

void KPHistoryViewController::changeControllerFromOldController(const std::shared_ptr<ui::ViewController>& oldController,
                                                                const std::shared_ptr<ui::ViewController>& newController) {
  // Choosing the current page again changes nothing, so the edit button's visibility is not
  // recalculated either.
  if (!newController || oldController == newController) return;
  if (!newController->parentViewController()) addChildViewController(newController);
  if (auto scrollView = baseScrollView(); scrollView && !newController->view()->superview()) {
    scrollView->addSubview(newController->view());
  }
  _currentVC = newController;
  if (auto comic = std::dynamic_pointer_cast<ComicHistoryViewController>(newController)) _comicVC = comic;
  if (auto novel = std::dynamic_pointer_cast<NovelHistoryViewController>(newController)) _novelVC = novel;
  showEditButtonFor(newController);
}

void KPHistoryViewController::editBtnClick() {
  auto button = editBtn();
  auto scrollView = baseScrollView();
  if (!button || !scrollView) return;
  // The state is flipped before the button is handed to the page, so the page sees the new value.
  button->setSelected(!button->isSelected());
  editBtnSelected(button->isSelected());
  const double width = scrollView->frame().width();
  // Truncation keeps the first page until the second is fully reached: 374 of 375 gives 0. A zero
  // width counts as the first page and avoids a division by zero.
  const auto index = width > 0 ? static_cast<long>(scrollView->contentOffset().x / width) : 0;
  auto page = historyPage(index == 0 ? std::shared_ptr<ui::ViewController>(comicVC())
                                     : std::shared_ptr<ui::ViewController>(novelVC()));
  if (page) page->setEditBtn(button);
}

void KPHistoryViewController::closeEditMode() {
  auto button = editBtn();
  if (!button) return;
  // Deselected first, so that the child pages are handed a button that already says editing is
  // over.
  button->setSelected(false);
  editBtnSelected(false);
  for (const auto& child : childViewControllers()) {
    if (auto page = historyPage(child)) page->setEditBtn(button);
  }
}

// The two states use different images, so the size switches between 23 by 20 and 29 by 15 while
// the origin stays put.
void KPHistoryViewController::editBtnSelected(bool selected) {
  auto button = editBtn();
  if (!button) return;
  const ui::Rect frame = button->frame();
  button->setFrame(ui::Rect{frame.x(), frame.y(), selected ? 29.0 : 23.0, selected ? 15.0 : 20.0});
}

void KPHistoryViewController::scrollViewDidScroll(ui::ScrollView& scrollView) {
  double offset = scrollView.contentOffset().x;
  const double width = scrollView.frame().width();
  // Ignores positions outside the content: with two pages of 375, offsets from 0 to 375 pass. The
  // width test also rules out an empty scroll view.
  if (offset < 0 || offset > scrollView.contentSize().width - width || width <= 0) return;
  while (offset > width) offset -= width;
  // The bar gets a share of the screen width, so offset 150 on a 375 wide screen is sent as 0.4.
  if (auto bar = _naviBar.lock()) bar->changeSelectViewPositionWithOfSet(offset / ui::Screen::mainScreen().bounds().width());
}

void KPHistoryViewController::scrollViewWillBeginDragging(ui::ScrollView& /*scrollView*/) { closeEditMode(); }

void KPHistoryViewController::scrollViewDidEndDecelerating(ui::ScrollView& /*scrollView*/) {
  // Scrolling reports only fractions, so the bar is told separately when a swipe has come to rest.
  if (auto bar = _naviBar.lock()) bar->changeSelectViewEndPosition();
}
