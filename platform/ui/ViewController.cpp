/*
 * Runs the life of a screen: loads its view on demand, takes it through appearance steps, links
 * parents with children and shows one controller over another. Appearance is a state machine
 * driven by begin and end pairs, which a forwarding parent passes on to its children. Presentation
 * links sit on the root of a parent chain, so a child's request acts on its topmost ancestor.
 * Presenting and dismissing share one pattern: change links and views, begin the appearance steps,
 * store the remaining work in _presentationEnd, then run it at once or when a timer fires.
 */
#include "platform/ui/ViewController.h"

#include <algorithm>

#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Guard.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControllerRootView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/View.h"
#include "platform/ui/Window.h"

namespace ui {

std::shared_ptr<ViewController> ViewController::create() {
  return std::shared_ptr<ViewController>(new ViewController());
}

ViewController::ViewController() = default;

ViewController::~ViewController() = default;

// --- The view ---

std::shared_ptr<View> ViewController::view() {
  loadViewIfNeeded();
  return _view;
}

void ViewController::loadViewIfNeeded() {
  // The _loadingView test stops recursion: a loadView override that calls view() gets the still
  // empty _view back instead of starting another load.
  if (_view || _loadingView) return;
  _loadingView = true;
  loadView();
  // Covers a loadView override that set no view, so the controller still ends up with one.
  if (!_view) setView(ControllerRootView::create(Screen::mainScreen().bounds(), sharedController()));
  _loadingView = false;
  // The flag is set before the hook and stays set, so a view that is cleared and loaded again does
  // not bring a second viewDidLoad.
  if (!_viewDidLoadCalled) {
    _viewDidLoadCalled = true;
    auto protector = shared_from_this();
    viewDidLoad();
  }
}

void ViewController::setView(std::shared_ptr<View> view) {
  if (view == _view) return;
  // The old view is released from the responder chain only if it still points here; another
  // controller may have claimed it since.
  if (_view && _view->nextResponderOverride().get() == this) _view->setNextResponderOverride({});
  _view = std::move(view);
  if (_view) _view->setNextResponderOverride(weak_from_this());
}

void ViewController::loadView() {
  setView(ControllerRootView::create(Screen::mainScreen().bounds(), sharedController()));
}

// --- Appearance ---

void ViewController::beginAppearanceTransition(bool isAppearing, bool animated) {
  // The hooks below run subclass code that may drop the last outside reference to this controller.
  auto protector = shared_from_this();
  if (isAppearing) {
    // Repeated begins are ignored, but a change of direction is not: from disappearing the
    // controller goes straight to appearing, and viewDidDisappear is not called for the
    // interrupted step.
    if (_appearance == AppearanceState::appeared || _appearance == AppearanceState::appearing) return;
    loadViewIfNeeded();
    _appearance = AppearanceState::appearing;
    _appearanceAnimated = animated;
    viewWillAppear(animated);
  } else {
    if (_appearance == AppearanceState::disappeared || _appearance == AppearanceState::disappearing) return;
    _appearance = AppearanceState::disappearing;
    _appearanceAnimated = animated;
    viewWillDisappear(animated);
    // The actions are moved out first, so each runs once and may register a new one for the next
    // disappearance without changing the map being walked.
    auto actions = std::move(_disappearanceActions);
    _disappearanceActions.clear();
    for (auto& [key, action] : actions) action();
  }
  appearanceTransitionDidBegin(isAppearing, animated);
}

void ViewController::endAppearanceTransition() {
  auto protector = shared_from_this();
  bool appeared;
  // The state tells which step to finish, and the animated flag comes from the latest begin. After
  // begin(true, true) and begin(false, false), one end calls just viewDidDisappear(false). With no
  // step open the call returns, so an extra end does nothing, here or in the children.
  if (_appearance == AppearanceState::appearing) {
    _appearance = AppearanceState::appeared;
    appeared = true;
    viewDidAppear(_appearanceAnimated);
  } else if (_appearance == AppearanceState::disappearing) {
    _appearance = AppearanceState::disappeared;
    appeared = false;
    viewDidDisappear(_appearanceAnimated);
  } else {
    return;
  }
  appearanceTransitionDidEnd(appeared);
}

void ViewController::appearanceTransitionDidBegin(bool isAppearing, bool animated) {
  if (!shouldAutomaticallyForwardAppearanceMethods()) return;
  // A copy, because the children's hooks may add or remove children during the walk.
  std::vector<std::shared_ptr<ViewController>> children = _children;
  for (const auto& child : children) {
    if (isAppearing) {
      // Reads _view rather than view(), so a child whose view is not loaded stays unloaded. A
      // child whose view is outside this view's tree does not appear with it.
      if (child->_view && _view && child->_view->isDescendantOf(_view.get())) {
        child->beginAppearanceTransition(true, animated);
      }
    } else if (child->isVisible()) {
      child->beginAppearanceTransition(false, animated);
    }
  }
}

void ViewController::appearanceTransitionDidEnd(bool /*appeared*/) {
  if (!shouldAutomaticallyForwardAppearanceMethods()) return;
  std::vector<std::shared_ptr<ViewController>> children = _children;
  // Children that have no step open return at once from endAppearanceTransition, so they need no
  // filter here.
  for (const auto& child : children) child->endAppearanceTransition();
}

// --- Titles and bar items ---

void ViewController::setTitle(std::string title) {
  _title = std::move(title);
  navigationItem()->setTitle(_title);
  // The tab bar item is updated only if it exists; one made later by tabBarItem() starts with
  // _title anyway.
  if (_tabBarItem) _tabBarItem->setTitle(_title);
}

std::shared_ptr<NavigationItem> ViewController::navigationItem() {
  if (!_navigationItem) _navigationItem = NavigationItem::create(_title);
  return _navigationItem;
}

std::shared_ptr<TabBarItem> ViewController::tabBarItem() {
  if (!_tabBarItem) _tabBarItem = TabBarItem::create(_title);
  return _tabBarItem;
}

void ViewController::setTabBarItem(std::shared_ptr<TabBarItem> item) {
  _tabBarItem = std::move(item);
  if (auto tabs = tabBarController()) tabs->tabBarItemsDidChange();
}

// --- Children ---

void ViewController::addChildViewController(const std::shared_ptr<ViewController>& child) {
  if (!child || child.get() == this) return;
  if (child->parentViewController().get() == this) return;
  // Leaving the old parent comes first, while _parent still names it, so the child is in one
  // _children list at a time and gets its disappearance there.
  if (child->parentViewController()) child->removeFromParentViewController();
  child->willMoveToParentViewController(this);
  _children.push_back(child);
  // The parent owns the child and the child points back weakly, which avoids a reference cycle.
  // didMoveToParentViewController is left to the caller, since it looks at where the child's view
  // has been placed.
  child->_parent = std::static_pointer_cast<ViewController>(shared_from_this());
}

void ViewController::removeFromParentViewController() {
  std::shared_ptr<ViewController> parent = _parent.lock();
  if (!parent) return;
  // Erasing from the parent's list may drop the last other reference, and the hook still has to
  // run after it.
  auto protector = shared_from_this();
  // A child of a plain controller leaving the screen with it disappears.
  if (parent->shouldAutomaticallyForwardAppearanceMethods() && isVisible()) {
    beginAppearanceTransition(false, false);
    endAppearanceTransition();
  }
  std::erase(parent->_children, protector);
  _parent.reset();
  didMoveToParentViewController(nullptr);
}

void ViewController::didMoveToParentViewController(ViewController* parent) {
  // A child whose view went into a plain parent already on screen appears now,
  // as the platform does when the view reaches the window.
  if (!parent || !parent->shouldAutomaticallyForwardAppearanceMethods()) return;
  // Requiring the disappeared state keeps a child that has already begun to appear, for instance
  // along with its parent, from appearing twice.
  if (!parent->isVisible() || _appearance != AppearanceState::disappeared) return;
  if (!_view || !parent->_view || !_view->isDescendantOf(parent->_view.get())) return;
  beginAppearanceTransition(true, false);
  // While the parent is still appearing the child stays in that state too; the parent's own end
  // then finishes both.
  if (parent->_appearance == AppearanceState::appeared) endAppearanceTransition();
}

std::shared_ptr<NavigationController> ViewController::navigationController() const {
  // The search starts at the parent, so a navigation controller does not find itself, and with
  // nested ones the nearest wins.
  for (auto parent = _parent.lock(); parent; parent = parent->_parent.lock()) {
    if (auto navigation = std::dynamic_pointer_cast<NavigationController>(parent)) return navigation;
  }
  return nullptr;
}

std::shared_ptr<TabBarController> ViewController::tabBarController() const {
  for (auto parent = _parent.lock(); parent; parent = parent->_parent.lock()) {
    if (auto tabs = std::dynamic_pointer_cast<TabBarController>(parent)) return tabs;
  }
  return nullptr;
}

// --- Presentation ---

std::shared_ptr<ViewController> ViewController::presentationRoot() {
  std::shared_ptr<ViewController> root = sharedController();
  while (auto parent = root->_parent.lock()) root = parent;
  return root;
}

std::shared_ptr<ViewController> ViewController::presentedViewController() const {
  // Same climb as presentationRoot, on const pointers: a child reports what its topmost ancestor
  // presents.
  std::shared_ptr<const ViewController> root = std::static_pointer_cast<const ViewController>(shared_from_this());
  while (auto parent = root->_parent.lock()) root = parent;
  return root->_presented;
}

std::shared_ptr<ViewController> ViewController::presentingViewController() const {
  std::shared_ptr<const ViewController> root = std::static_pointer_cast<const ViewController>(shared_from_this());
  while (auto parent = root->_parent.lock()) root = parent;
  return root->_presenting.lock();
}

bool ViewController::presentationCoversPresenter() const {
  // The styles listed leave the presenter on screen: its view stays in the window and it gets no
  // disappearance steps. Other styles take its view out once the transition ends.
  switch (_presentationStyle) {
    case ModalPresentationStyle::overFullScreen:
    case ModalPresentationStyle::overCurrentContext:
    case ModalPresentationStyle::custom:
    case ModalPresentationStyle::popover:
      return false;
    default:
      return true;
  }
}

void ViewController::presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                                           Completion completion) {
  if (!controller || controller.get() == this) return;
  std::shared_ptr<ViewController> host = presentationRoot();
  // Settles a transition still running. During a dismissal _presented stays set until the end
  // block clears it, so without this a present right after a dismiss would be refused.
  host->finishPresentationNow();
  if (host->_presented) {
    foundation::DebugLog::write(__FILE__, __LINE__, "present: the controller already presents another");
    return;
  }
  // A controller with a parent is refused because presentation links belong on a root. In this and
  // the other refusals completion is not called.
  if (controller->_presenting.lock() || controller->parentViewController()) {
    foundation::DebugLog::write(__FILE__, __LINE__, "present: the controller is already shown elsewhere");
    return;
  }
  std::shared_ptr<View> window = host->_view ? host->_view->window() : nullptr;
  if (!window) {
    foundation::DebugLog::write(__FILE__, __LINE__, "present: the presenter's view is not in a window");
    return;
  }

  // The links are set before view(), which may run viewDidLoad, so that hook can already ask for
  // presentingViewController.
  host->_presented = controller;
  controller->_presenting = host;
  controller->_beingPresented = true;
  std::shared_ptr<View> view = controller->view();
  Rect bounds = window->bounds();
  view->setFrame(bounds);
  window->addSubview(view);
  // Laid out at its final size before viewWillAppear runs and before any animation moves it.
  view->layoutIfNeeded();

  bool covers = controller->presentationCoversPresenter();
  controller->beginAppearanceTransition(true, animated);
  if (covers) host->beginAppearanceTransition(false, animated);

  std::weak_ptr<ViewController> weakHost = host;
  std::weak_ptr<ViewController> weakPresented = controller;
  // The block is stored in the host, so strong captures of the host would form a cycle and keep it
  // alive.
  host->_presentationEnd = [weakHost, weakPresented, covers, completion] {
    std::shared_ptr<ViewController> host = weakHost.lock();
    std::shared_ptr<ViewController> presented = weakPresented.lock();
    if (!host || !presented) return;
    presented->_beingPresented = false;
    // The presenter's view leaves the window only now, because it shows behind the new one during
    // the animation. _coveredView remembers it for startDismissal to put back.
    if (covers && host->_view && host->_presented == presented) {
      host->_coveredView = host->_view;
      host->_view->removeFromSuperview();
    }
    presented->endAppearanceTransition();
    if (covers) host->endAppearanceTransition();
    Application::shared()->statusBarAppearanceNeedsUpdate();
    // Runs last, when links and appearance states are settled, so it may itself present or
    // dismiss.
    if (completion) completion();
  };

  if (!animated) {
    host->completePresentation();
    return;
  }
  if (controller->_transitionStyle == ModalTransitionStyle::crossDissolve || !covers) {
    view->setAlpha(0);
    View::animate(kPresentationDuration, [view] { view->setAlpha(1); });
  } else {
    // Starts one window height down and slides up: with a height of 800 the view goes from y 800
    // to y 0.
    view->setFrame(bounds.offsetBy(0, bounds.height()));
    View::animate(kPresentationDuration, [view, bounds] { view->setFrame(bounds); });
  }
  // The timer, set to the animation's duration, ends the presentation. The inner lambda uses the
  // locked host without a test, so it must run only while the host lives.
  host->_presentationTimer = foundation::Timer::once(
      kPresentationDuration, foundation::guard(weakHost, [weakHost] { weakHost.lock()->completePresentation(); }),
      foundation::RunLoopMode::Common);
}

void ViewController::completePresentation() {
  _presentationTimer.invalidate();
  // The block is taken out and the member cleared before it runs, because its completion may start
  // another transition that stores a new block. Stopping the timer first keeps an early finish
  // from being followed by a late one. Dismissals end here too.
  std::function<void()> end = std::move(_presentationEnd);
  _presentationEnd = nullptr;
  auto protector = shared_from_this();
  if (end) end();
}

void ViewController::finishPresentationNow() {
  if (_presentationEnd) completePresentation();
}

void ViewController::dismissViewController(bool animated, Completion completion) {
  std::shared_ptr<ViewController> root = presentationRoot();
  root->finishPresentationNow();
  std::shared_ptr<ViewController> presenter;
  std::shared_ptr<ViewController> target;
  // What this root presents goes first; only a root that presents nothing is dismissed itself. If
  // A presents B and B presents C, dismissing on A removes B and C, while dismissing on B or on C
  // removes C alone.
  if (root->_presented) {
    presenter = root;
    target = root->_presented;
  } else if (auto presenting = root->_presenting.lock()) {
    presenter = presenting;
    target = root;
  } else {
    return;
  }
  // The presenter may still be bringing the target up; startDismissal overwrites _presentationEnd,
  // so the pending block must run before that.
  presenter->finishPresentationNow();
  presenter->startDismissal(target, animated, std::move(completion));
}

void ViewController::startDismissal(const std::shared_ptr<ViewController>& target, bool animated,
                                    Completion completion) {
  // Everything presented from target upwards goes; only the top one animates.
  std::vector<std::shared_ptr<ViewController>> chain;
  for (auto item = target; item; item = item->_presented) {
    // Must come before the loop reads item->_presented: finishing a pending dismissal clears that
    // link, and the chain then ends here.
    item->finishPresentationNow();
    chain.push_back(item);
  }
  std::shared_ptr<ViewController> top = chain.back();
  for (const auto& item : chain) item->_beingDismissed = true;

  if (_coveredView) {
    // Back under the lowest presented view still on the window (those in
    // between may have been covered themselves).
    std::shared_ptr<View> window = top->_view ? top->_view->superview() : nullptr;
    std::shared_ptr<View> anchor;
    // If A was covered by B and B by C, B's view is out of the window, so A's view goes directly
    // under C's and shows as C leaves.
    for (const auto& item : chain) {
      if (window && item->_view && item->_view->superview() == window) {
        anchor = item->_view;
        break;
      }
    }
    if (window) {
      window->insertSubviewBelow(_coveredView, anchor);
      // The window may have changed size while the view was out of it.
      _coveredView->setFrame(window->bounds());
    }
    _coveredView.reset();
  }
  for (const auto& item : chain) {
    if (item->isVisible()) item->beginAppearanceTransition(false, animated && item == top);
  }
  // A presenter that was not covered is still visible and begins nothing, so its end call in the
  // block below has no effect.
  if (!isVisible()) beginAppearanceTransition(true, animated);

  std::weak_ptr<ViewController> weakPresenter = std::static_pointer_cast<ViewController>(shared_from_this());
  std::vector<std::weak_ptr<ViewController>> weakChain(chain.begin(), chain.end());
  _presentationEnd = [weakPresenter, weakChain, completion] {
    std::shared_ptr<ViewController> presenter = weakPresenter.lock();
    if (!presenter) return;
    // From the top down, so each controller gets its last hooks before the one beneath it releases
    // it through _presented.
    for (auto it = weakChain.rbegin(); it != weakChain.rend(); ++it) {
      std::shared_ptr<ViewController> item = it->lock();
      if (!item) continue;
      if (item->_view) item->_view->removeFromSuperview();
      item->endAppearanceTransition();
      item->_beingDismissed = false;
      item->_presented.reset();
      item->_presenting.reset();
      item->_coveredView.reset();
    }
    presenter->_presented.reset();
    presenter->endAppearanceTransition();
    Application::shared()->statusBarAppearanceNeedsUpdate();
    if (completion) completion();
  };

  std::shared_ptr<View> topView = top->_view;
  // With no animation, or no view to animate, the end block runs before this call returns.
  if (!animated || !topView) {
    completePresentation();
    return;
  }
  Rect frame = topView->frame();
  if (top->_transitionStyle == ModalTransitionStyle::crossDissolve || !top->presentationCoversPresenter()) {
    View::animate(kPresentationDuration, [topView] { topView->setAlpha(0); });
  } else {
    View::animate(kPresentationDuration,
                  [topView, frame] { topView->setFrame(frame.offsetBy(0, frame.height())); });
  }
  _presentationTimer = foundation::Timer::once(
      kPresentationDuration,
      foundation::guard(weakPresenter, [weakPresenter] { weakPresenter.lock()->completePresentation(); }),
      foundation::RunLoopMode::Common);
}

// --- Status bar ---

void ViewController::setNeedsStatusBarAppearanceUpdate() { Application::shared()->statusBarAppearanceNeedsUpdate(); }

// --- Responder chain ---

std::shared_ptr<Responder> ViewController::nextResponder() const {
  // Uses _view so that walking the chain does not load a view. The superview comes first, then the
  // presenter, then the parent; the last two serve a controller whose view is not in a tree.
  if (_view) {
    if (auto superview = _view->superview()) return superview;
  }
  if (auto presenting = presentingViewController()) return presenting;
  return _parent.lock();
}

void ViewController::sendMemoryWarning() {
  auto protector = shared_from_this();
  didReceiveMemoryWarning();
  // Copied because a handler may change the children. The warning goes to this controller, its
  // children, then whatever it presents, so calling it on the bottom root reaches the whole stack.
  std::vector<std::shared_ptr<ViewController>> children = _children;
  for (const auto& child : children) child->sendMemoryWarning();
  if (_presented) _presented->sendMemoryWarning();
}

std::shared_ptr<void> ViewController::associatedObject(const std::string& key) const {
  auto it = _associatedObjects.find(key);
  return it == _associatedObjects.end() ? nullptr : it->second;
}

void ViewController::setDisappearanceAction(const std::string& key, std::function<void()> action) {
  // Setting a key again replaces its action, and an empty function cancels it.
  // beginAppearanceTransition runs the action once, after viewWillDisappear.
  if (action) {
    _disappearanceActions[key] = std::move(action);
  } else {
    _disappearanceActions.erase(key);
  }
}

void ViewController::setAssociatedObject(const std::string& key, std::shared_ptr<void> object) {
  if (object) {
    _associatedObjects[key] = std::move(object);
  } else {
    _associatedObjects.erase(key);
  }
}

}  // namespace ui
