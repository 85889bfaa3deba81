/*
 * Keeps the child controllers, the tab bar and the container view in step, with _selectedIndex as
 * the record of the selection. Taps come in through selectTabAsUser() and code through the
 * setters; both reach select(), which swaps the views and sends the appearance calls by hand,
 * since automatic forwarding is off. Before the view is loaded a selection is just recorded, and
 * loadView() installs it later. The tab bar is made on first use, which may be before the view
 * exists.
 */
#include "platform/ui/TabBarController.h"

#include <algorithm>

#include "platform/foundation/Guard.h"
#include "platform/ui/ControllerRootView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"

namespace ui {

std::shared_ptr<TabBarController> TabBarController::create() {
  return std::shared_ptr<TabBarController>(new TabBarController());
}

TabBarController::~TabBarController() = default;

std::shared_ptr<ViewController> TabBarController::selectedViewController() const {
  // kNotFound is the largest size_t, so this one range test also covers having no selection.
  return _selectedIndex < _controllers.size() ? _controllers[_selectedIndex] : nullptr;
}

void TabBarController::setViewControllers(Controllers controllers, bool /*animated*/) {
  // Holds a reference to this controller, so that a callback below that drops the last outside
  // owner cannot destroy it halfway.
  auto protector = sharedController();
  // Nulls go first, as the loops below dereference every entry.
  std::erase(controllers, nullptr);
  std::shared_ptr<ViewController> selected = selectedViewController();
  bool keep = selected && std::find(controllers.begin(), controllers.end(), selected) != controllers.end();
  if (selected && !keep) {
    // The old selection leaves the screen with its view.
    if (isVisible()) selected->beginAppearanceTransition(false, false);
    if (auto view = selected->viewIfLoaded()) view->removeFromSuperview();
    if (isVisible()) selected->endAppearanceTransition();
  }
  // Walks a copy, so a change to _controllers during the callbacks does not invalidate the loop.
  for (const auto& old : Controllers(_controllers)) {
    if (std::find(controllers.begin(), controllers.end(), old) == controllers.end()) {
      old->willMoveToParentViewController(nullptr);
      old->removeFromParentViewController();
    }
  }
  for (const auto& child : controllers) {
    // Children that stay are not added again and get no second move callback.
    if (child->parentViewController().get() != this) {
      addChildViewController(child);
      child->didMoveToParentViewController(this);
    }
  }
  _controllers = std::move(controllers);
  // _selectedIndex still counts in the old list here, so the bar may mark another tab for a
  // moment; both paths below set the index and the bar anew.
  tabBarItemsDidChange();
  if (keep) {
    _selectedIndex = static_cast<std::size_t>(std::find(_controllers.begin(), _controllers.end(), selected) -
                                              _controllers.begin());
    tabBar()->setSelectedItem(selected->tabBarItem());
    return;
  }
  // Cleared before select(), which otherwise could take the new child for the old selection. When
  // one lone child replaces another, index 0 already names the new one, and select() would return
  // before installing its view.
  _selectedIndex = kNotFound;
  if (!_controllers.empty()) select(0);
}

void TabBarController::setSelectedIndex(std::size_t index) {
  if (index >= _controllers.size()) return;
  select(index);
}

void TabBarController::setSelectedViewController(const std::shared_ptr<ViewController>& controller) {
  auto it = std::find(_controllers.begin(), _controllers.end(), controller);
  if (it != _controllers.end()) select(static_cast<std::size_t>(it - _controllers.begin()));
}

bool TabBarController::selectTabAsUser(std::size_t index) {
  if (index >= _controllers.size()) return false;
  auto protector = sharedController();
  std::shared_ptr<ViewController> controller = _controllers[index];
  // A disabled tab is refused before the delegate is asked.
  if (!controller->tabBarItem()->isEnabled()) return false;
  if (auto delegate = _delegate.lock(); delegate && !delegate->tabBarControllerShouldSelect(*this, *controller)) {
    return false;
  }
  select(index);
  // Locked again because the delegate may have gone away during the selection. A tap on the tab
  // already selected is reported too, though select() then swaps nothing.
  if (auto delegate = _delegate.lock()) delegate->tabBarControllerDidSelect(*this, *controller);
  return true;
}

// The index must be in range; the callers check it.
void TabBarController::select(std::size_t index) {
  auto protector = sharedController();
  // Read before _selectedIndex changes, since it is looked up through that index.
  std::shared_ptr<ViewController> old = selectedViewController();
  std::shared_ptr<ViewController> next = _controllers[index];
  _selectedIndex = index;
  tabBar()->setSelectedItem(next->tabBarItem());
  if (old == next || !isViewLoaded()) return;
  bool onScreen = isVisible();
  if (old) {
    if (onScreen) old->beginAppearanceTransition(false, false);
    // A view that has been moved elsewhere in the meantime is left where it is.
    if (auto view = old->viewIfLoaded(); view && view->superview() == _contentView) view->removeFromSuperview();
  }
  // The new view is in the container before its controller is told that it will appear, and the
  // old controller finishes disappearing before the new one finishes appearing.
  installSelectedView();
  if (onScreen) next->beginAppearanceTransition(true, false);
  if (old && onScreen) old->endAppearanceTransition();
  if (onScreen) next->endAppearanceTransition();
}

void TabBarController::installSelectedView() {
  std::shared_ptr<ViewController> selected = selectedViewController();
  if (!selected || !isViewLoaded()) return;
  std::shared_ptr<View> view = selected->view();
  view->setFrame(contentFrameFor(*selected));
  // Runs again on each appearance, so a view already in the container is not added a second time.
  if (view->superview() != _contentView) contentView()->addSubview(view);
  view->layoutIfNeeded();
}

std::shared_ptr<TabBar> TabBarController::tabBar() {
  if (!_tabBar) {
    Rect screen = Screen::mainScreen().bounds();
    _tabBar = TabBar::create({0, screen.height() - TabBar::kHeight, screen.width(), TabBar::kHeight});
    // The controller owns the bar, so a strong reference in the bar's handler would keep both
    // alive for good; the weak one guards the raw this instead.
    std::weak_ptr<ViewController> weak = sharedController();
    _tabBar->onSelectItem = foundation::guard(weak, [this](std::size_t index) { selectTabAsUser(index); });
  }
  return _tabBar;
}

// Asks _tabBar directly, so the question does not create a bar; without one the answer is false.
bool TabBarController::isTabBarHidden() const { return _tabBar && _tabBar->isHidden(); }

void TabBarController::setTabBarHidden(bool hidden) {
  tabBar()->setHidden(hidden);
  layoutContent();
}

void TabBarController::tabBarItemsDidChange() {
  std::vector<std::shared_ptr<TabBarItem>> items;
  for (const auto& child : _controllers) items.push_back(child->tabBarItem());
  // Items go in before the selection, because the bar selects nothing for an item it does not
  // hold.
  tabBar()->setItems(std::move(items));
  if (auto selected = selectedViewController()) tabBar()->setSelectedItem(selected->tabBarItem());
}

std::shared_ptr<View> TabBarController::contentView() {
  loadViewIfNeeded();
  return _contentView;
}

// With bounds 812 high, a child that stays above the bar gets 763 and one that goes under it gets
// 812. Bounds lower than the bar give a height of 0, not a negative one.
Rect TabBarController::contentFrameFor(const ViewController& controller) const {
  Rect bounds = isViewLoaded() ? viewIfLoaded()->bounds() : Screen::mainScreen().bounds();
  bool barShown = _tabBar && !_tabBar->isHidden();
  bool under = !barShown || (contains(controller.edgesForExtendedLayout(), RectEdge::bottom) &&
                             (_tabBar->isTranslucent() || controller.extendedLayoutIncludesOpaqueBars()));
  double bottom = under ? 0 : TabBar::kHeight;
  return {0, 0, bounds.width(), std::max(0.0, bounds.height() - bottom)};
}

void TabBarController::loadView() {
  Rect screen = Screen::mainScreen().bounds();
  // The view is set first: layoutContent() and installSelectedView() return early while none is
  // loaded.
  setView(ControllerRootView::create(screen, sharedController()));
  std::shared_ptr<View> root = viewIfLoaded();
  _contentView = View::create(root->bounds());
  _contentView->setAutoresizingMask(AutoresizingMask::flexibleWidth | AutoresizingMask::flexibleHeight);
  root->addSubview(_contentView);
  root->addSubview(tabBar());
  layoutContent();
  installSelectedView();
}

void TabBarController::layoutContent() {
  if (!isViewLoaded()) return;
  Rect bounds = viewIfLoaded()->bounds();
  // The container always covers the whole view, also behind the bar; only the child's frame is
  // shortened.
  _contentView->setFrame(bounds);
  tabBar()->setFrame({0, bounds.height() - TabBar::kHeight, bounds.width(), TabBar::kHeight});
  std::shared_ptr<ViewController> selected = selectedViewController();
  if (!selected) return;
  if (std::shared_ptr<View> view = selected->viewIfLoaded(); view && view->superview() == _contentView) {
    Rect frame = contentFrameFor(*selected);
    // An unchanged frame skips the forced layout, as this runs after every layout pass of the
    // controller's view.
    if (view->frame() != frame) {
      view->setFrame(frame);
      view->setNeedsLayout();
      view->layoutIfNeeded();
    }
  }
}

void TabBarController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  layoutContent();
}

void TabBarController::appearanceTransitionDidBegin(bool isAppearing, bool animated) {
  std::shared_ptr<ViewController> selected = selectedViewController();
  if (!selected) return;
  // Installed first, so the child's view is in place when the child hears that it is appearing.
  if (isAppearing) installSelectedView();
  selected->beginAppearanceTransition(isAppearing, animated);
}

void TabBarController::appearanceTransitionDidEnd(bool /*appeared*/) {
  if (std::shared_ptr<ViewController> selected = selectedViewController()) selected->endAppearanceTransition();
}

InterfaceOrientationMask TabBarController::supportedInterfaceOrientations() const {
  if (std::shared_ptr<ViewController> selected = selectedViewController()) {
    return selected->supportedInterfaceOrientations();
  }
  return ViewController::supportedInterfaceOrientations();
}

}  // namespace ui
