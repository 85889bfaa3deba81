/*
 * Keeps a stack of view controllers, shows the top one below a navigation bar and animates between
 * them. The calls that push, pop or replace first finish a running transition, then change _stack
 * and the parent links, and hand the old and new top to transition, which ends in
 * completeTransition at once or by timer. An edge pan takes its own path through handlePopGesture
 * and changes the stack only when the pop is committed. _transition is set while a move is under
 * way, and layout leaves the content frames alone until it is cleared. The bar mirrors the stack
 * through syncBarItems.
 */
#include "platform/ui/NavigationController.h"

#include <algorithm>

#include "platform/foundation/Guard.h"
#include "platform/ui/Application.h"
#include "platform/ui/ControllerRootView.h"
#include "platform/ui/GestureRecognizer.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/View.h"

namespace ui {

// Lets the edge pan begin only when there is something to pop.
class NavigationController::PopGestureDelegate : public GestureRecognizerDelegate {
 public:
  explicit PopGestureDelegate(std::weak_ptr<NavigationController> navigation) : _navigation(std::move(navigation)) {}

  // Refuses the pan at the root and while another transition runs, as handlePopGesture has room
  // for one transition only.
  bool gestureRecognizerShouldBegin(GestureRecognizer& /*recognizer*/) override {
    std::shared_ptr<NavigationController> navigation = _navigation.lock();
    return navigation && navigation->viewControllers().size() > 1 && !navigation->isTransitioning();
  }

 private:
  std::weak_ptr<NavigationController> _navigation;
};

// The record of one move between two controllers, held in _transition until completeTransition or
// cancelInteractivePop takes it out.
struct NavigationController::Transition {
  std::shared_ptr<ViewController> from;
  std::shared_ptr<ViewController> to;
  // Controllers that leave the stack when the transition ends.
  Controllers removed;
  // Also tells completeTransition whether the new top still has to hear
  // didMoveToParentViewController.
  bool push = true;
  bool animated = false;
  // Whether the controllers' appearance hooks run for it.
  bool onScreen = false;
  // An edge-pan pop: undecided until the finger lifts.
  bool interactive = false;
  // False only while an edge pan is under the finger; once it is true, handlePopGesture ignores
  // further events of that pan.
  bool decided = true;
  // The tab bar's state when the pan began, so that a cancelled pop can hide it again.
  bool tabBarWasHidden = false;
};

// The controller needs an owner before the root is set, because setViewControllers calls
// sharedController.
std::shared_ptr<NavigationController> NavigationController::create(std::shared_ptr<ViewController> root) {
  std::shared_ptr<NavigationController> navigation(new NavigationController());
  if (root) navigation->setViewControllers({std::move(root)}, false);
  return navigation;
}

// Defined here because a unique_ptr needs the complete Transition type to delete it.
NavigationController::~NavigationController() = default;

// --- The stack ---

std::shared_ptr<ViewController> NavigationController::topViewController() const {
  return _stack.empty() ? nullptr : _stack.back();
}

// A controller presented by the top one counts as visible in its place.
std::shared_ptr<ViewController> NavigationController::visibleViewController() const {
  std::shared_ptr<ViewController> top = topViewController();
  if (top) {
    if (auto presented = top->presentedViewController()) return presented;
  }
  return top;
}

// Replaces the whole stack by comparing old and new: newcomers become children, missing ones
// leave, and a change of top runs as a push or a pop. Nulls are dropped, and of duplicates the
// first is kept.
void NavigationController::setViewControllers(Controllers controllers, bool animated) {
  finishTransition();
  // Hooks and delegate calls below may release the last outside reference, so the controller holds
  // itself until the method returns.
  auto protector = sharedController();
  std::erase(controllers, nullptr);
  Controllers unique;
  for (auto& controller : controllers) {
    if (std::find(unique.begin(), unique.end(), controller) == unique.end()) unique.push_back(controller);
  }
  std::shared_ptr<ViewController> from = topViewController();
  Controllers removed;
  for (const auto& old : _stack) {
    if (std::find(unique.begin(), unique.end(), old) == unique.end()) removed.push_back(old);
  }
  Controllers added;
  for (const auto& item : unique) {
    if (std::find(_stack.begin(), _stack.end(), item) == _stack.end()) added.push_back(item);
  }
  for (const auto& item : added) addChildViewController(item);
  for (const auto& item : removed) item->willMoveToParentViewController(nullptr);
  _stack = std::move(unique);
  std::shared_ptr<ViewController> to = topViewController();
  for (const auto& item : added) {
    // Newcomers below the top are settled at once; the new top is told by completeTransition,
    // after its push has ended.
    if (item != to) item->didMoveToParentViewController(this);
  }
  // With an empty stack or an unchanged top there is nothing to bring in, so the removed
  // controllers leave at once and only the bar is refreshed.
  if (!to || from == to) {
    for (const auto& item : removed) item->removeFromParentViewController();
    syncBarItems();
    return;
  }
  // A new top that was already in the stack comes in as a pop. From A, B, C, setting A, B pops to
  // B, while setting A, D pushes D.
  bool push = std::find(added.begin(), added.end(), to) != added.end();
  transition(from, to, std::move(removed), push, animated);
}

void NavigationController::pushViewController(const std::shared_ptr<ViewController>& controller, bool animated) {
  // A controller can be in the stack only once, and the next check keeps navigation controllers
  // from being nested by a push.
  if (!controller || std::find(_stack.begin(), _stack.end(), controller) != _stack.end()) return;
  if (std::dynamic_pointer_cast<NavigationController>(controller)) return;
  finishTransition();
  auto protector = sharedController();
  std::shared_ptr<ViewController> from = topViewController();
  addChildViewController(controller);
  _stack.push_back(controller);
  transition(from, controller, {}, true, animated);
}

std::shared_ptr<ViewController> NavigationController::popViewController(bool animated) {
  finishTransition();
  // The root stays: with fewer than two controllers nothing is popped.
  if (_stack.size() < 2) return nullptr;
  Controllers popped = popToViewController(_stack[_stack.size() - 2], animated);
  return popped.empty() ? nullptr : popped.back();
}

NavigationController::Controllers NavigationController::popToViewController(
    const std::shared_ptr<ViewController>& controller, bool animated) {
  finishTransition();
  auto it = std::find(_stack.begin(), _stack.end(), controller);
  // Nothing to do for a controller that is not in the stack or is already the top.
  if (it == _stack.end() || it + 1 == _stack.end()) return {};
  auto protector = sharedController();
  // Kept in stack order for the caller: popping A, B, C, D to B returns C, D, so the former top is
  // last.
  Controllers removed(it + 1, _stack.end());
  std::shared_ptr<ViewController> from = topViewController();
  _stack.erase(it + 1, _stack.end());
  for (const auto& item : removed) item->willMoveToParentViewController(nullptr);
  transition(from, controller, removed, false, animated);
  return removed;
}

NavigationController::Controllers NavigationController::popToRootViewController(bool animated) {
  finishTransition();
  // front must not be called on an empty stack.
  if (_stack.empty()) return {};
  return popToViewController(_stack.front(), animated);
}

// --- Transitions ---

void NavigationController::transition(const std::shared_ptr<ViewController>& from,
                                      const std::shared_ptr<ViewController>& to, Controllers removed, bool push,
                                      bool animated) {
  // Controllers leaving that are not on screen go at once.
  for (const auto& item : removed) {
    if (item != from) item->removeFromParentViewController();
  }
  // What remains is at most the old top, which stays a child until its view has moved out.
  std::erase_if(removed, [&](const auto& item) { return item != from; });
  syncBarItems();

  auto transition = std::make_unique<Transition>();
  transition->from = from;
  transition->to = to;
  transition->removed = std::move(removed);
  transition->push = push;
  transition->animated = animated;
  // Without a loaded view there is nothing to show or animate, but the parent calls in
  // completeTransition still have to run.
  if (!isViewLoaded()) {
    _transition = std::move(transition);
    completeTransition();
    return;
  }

  notifyWillShow(*to, animated);
  std::shared_ptr<View> container = view();
  std::shared_ptr<View> toView = to->view();
  std::shared_ptr<View> fromView = from ? from->viewIfLoaded() : nullptr;
  // An old view that lies in another parent cannot slide out of this one, so the move goes on as
  // if there were none.
  if (fromView && fromView->superview() != container) fromView = nullptr;
  Rect target = contentFrameFor(*to);
  toView->setFrame(target);
  // A pushed view covers the old one, just beneath the bar; on a pop the returning view goes under
  // the old one, which uncovers it as it slides away.
  if (push || !fromView) {
    container->insertSubviewBelow(toView, navigationBar());
  } else {
    container->insertSubviewBelow(toView, fromView);
  }
  toView->layoutIfNeeded();
  if (from) from->setMovingFromParent(!transition->removed.empty());
  to->setMovingToParent(push);
  updateTabBarVisibility(true);

  // Recorded once so that the begin calls here and the end calls in completeTransition stay paired
  // even if visibility changes in between.
  transition->onScreen = isVisible();
  if (transition->onScreen) {
    if (from) from->beginAppearanceTransition(false, animated);
    to->beginAppearanceTransition(true, animated);
  }
  _transition = std::move(transition);

  if (!animated || !fromView) {
    completeTransition();
    return;
  }
  double width = container->bounds().width();
  Rect fromFrame = fromView->frame();
  // A pushed view starts one full width to the right. A returning view starts to the left by only
  // a kParallax share of the width, so it moves more slowly than the view above it.
  toView->setFrame(target.offsetBy(push ? width : -width * kParallax, 0));
  View::animate(kTransitionDuration, [=] {
    toView->setFrame(target);
    fromView->setFrame(fromFrame.offsetBy(push ? -width * kParallax : width, 0));
  });
  std::weak_ptr<ViewController> weak = sharedController();
  // A timer as long as the animation ends the transition, so finishTransition can end it earlier
  // by calling the same method.
  _transitionTimer = foundation::Timer::once(kTransitionDuration, foundation::guard(weak, [this] {
                                               completeTransition();
                                             }),
                                             foundation::RunLoopMode::Common);
}

// Brings a transition to its end state, whether its time is up or it was cut short. With no
// transition it does nothing, so a second call is harmless.
void NavigationController::completeTransition() {
  if (!_transition) return;
  auto protector = sharedController();
  // Taken out of the member first, so that hooks and delegates called below find no transition
  // running and may start the next one.
  std::unique_ptr<Transition> transition = std::move(_transition);
  _transitionTimer.invalidate();
  std::shared_ptr<ViewController> from = transition->from;
  std::shared_ptr<ViewController> to = transition->to;
  if (from && from != to) {
    std::shared_ptr<View> fromView = from->viewIfLoaded();
    if (fromView && isViewLoaded() && fromView->superview() == viewIfLoaded()) {
      fromView->removeFromSuperview();
      // The slide left the old view off to the side; its resting frame is restored in case it is
      // shown again.
      fromView->setFrame(contentFrameFor(*from));
    }
  }
  if (std::shared_ptr<View> toView = to->viewIfLoaded(); toView && isViewLoaded()) {
    // Sets the final frame outright, since the animation may not have run its course.
    toView->setFrame(contentFrameFor(*to));
  }
  if (transition->onScreen) {
    if (from) from->endAppearanceTransition();
    to->endAppearanceTransition();
  }
  if (from) from->setMovingFromParent(false);
  to->setMovingToParent(false);
  // The old top leaves its parent only after its disappearance has been reported as ended.
  for (const auto& item : transition->removed) item->removeFromParentViewController();
  if (transition->push) to->didMoveToParentViewController(this);
  updateTabBarVisibility(false);
  if (isViewLoaded()) notifyDidShow(*to, transition->animated);
}

void NavigationController::finishTransition() {
  if (!_transition) return;
  // The stack has not changed yet during an undecided pan, so it is rolled back rather than
  // completed.
  if (_transition->interactive && !_transition->decided) {
    cancelInteractivePop();
    return;
  }
  completeTransition();
}

// Undoes an edge pan that did not lead to a pop. The stack, parent links and bar items were not
// touched by the pan, so only views, appearance and the tab bar need restoring.
void NavigationController::cancelInteractivePop() {
  if (!_transition) return;
  auto protector = sharedController();
  std::unique_ptr<Transition> transition = std::move(_transition);
  _transitionTimer.invalidate();
  std::shared_ptr<ViewController> from = transition->from;
  std::shared_ptr<ViewController> to = transition->to;
  if (std::shared_ptr<View> toView = to->viewIfLoaded(); toView && toView->superview() == viewIfLoaded()) {
    toView->removeFromSuperview();
    toView->setFrame(contentFrameFor(*to));
  }
  if (std::shared_ptr<View> fromView = from->viewIfLoaded()) fromView->setFrame(contentFrameFor(*from));
  if (transition->onScreen) {
    // Both controllers had begun the opposite change, so each is turned round before the end
    // calls: the lower one ends as disappeared, the top one as appeared.
    to->beginAppearanceTransition(false, true);
    from->beginAppearanceTransition(true, true);
    to->endAppearanceTransition();
    from->endAppearanceTransition();
  }
  from->setMovingFromParent(false);
  if (auto tabs = tabBarController(); tabs && transition->tabBarWasHidden) tabs->setTabBarHidden(true);
}

// Drives a pop by the finger: began sets up an undecided transition, changed moves both views
// along, and ended or cancelled decides it and animates the rest of the way.
void NavigationController::handlePopGesture(ScreenEdgePanGestureRecognizer& recognizer) {
  using State = GestureRecognizer::State;
  if (!isViewLoaded()) return;
  std::shared_ptr<View> container = view();
  // Kept at 1 or more because the progress is divided by it.
  double width = std::max(1.0, container->bounds().width());
  State state = recognizer.state();

  if (state == State::began) {
    if (_stack.size() < 2 || _transition) return;
    auto transition = std::make_unique<Transition>();
    transition->from = _stack.back();
    transition->to = _stack[_stack.size() - 2];
    transition->removed = {transition->from};
    transition->push = false;
    transition->animated = true;
    transition->interactive = true;
    transition->decided = false;
    transition->onScreen = isVisible();
    std::shared_ptr<View> toView = transition->to->view();
    std::shared_ptr<View> fromView = transition->from->view();
    toView->setFrame(contentFrameFor(*transition->to).offsetBy(-width * kParallax, 0));
    container->insertSubviewBelow(toView, fromView);
    notifyWillShow(*transition->to, true);
    if (transition->onScreen) {
      transition->from->beginAppearanceTransition(false, true);
      transition->to->beginAppearanceTransition(true, true);
    }
    if (auto tabs = tabBarController()) {
      transition->tabBarWasHidden = tabs->isTabBarHidden();
      // The top controller is left out because it is the one going away: if only it hides the tab
      // bar, the bar shows again during the drag.
      bool stillHides = std::any_of(_stack.begin(), _stack.end() - 1,
                                    [](const auto& item) { return item->hidesBottomBarWhenPushed(); });
      if (!stillHides) tabs->setTabBarHidden(false);
    }
    _transition = std::move(transition);
    return;
  }

  // Also skips the later events of a pan whose began was turned down above.
  if (!_transition || !_transition->interactive || _transition->decided) return;
  Transition& transition = *_transition;
  std::shared_ptr<View> fromView = transition.from->view();
  std::shared_ptr<View> toView = transition.to->view();
  Rect fromTarget = contentFrameFor(*transition.from);
  Rect toTarget = contentFrameFor(*transition.to);
  // A drag to the left of the start counts as 0. In a container 320 wide, 80 points give a
  // progress of 0.25.
  double dx = std::clamp(recognizer.translationInView(container.get()).x, 0.0, width);
  double progress = dx / width;

  if (state == State::changed) {
    fromView->setFrame(fromTarget.offsetBy(dx, 0));
    // The lower view closes its parallax offset as the top one leaves: at progress 0.25 three
    // quarters of it remain, at 1 none.
    toView->setFrame(toTarget.offsetBy(-width * kParallax * (1 - progress), 0));
    return;
  }
  if (state != State::ended && state != State::cancelled) return;

  // Past half the width a lift commits, and below that a quick flick to the right does. A
  // cancelled gesture never commits, however far it went.
  bool commit = state == State::ended && (progress > 0.5 || recognizer.velocityInView(container.get()).x > 500);
  transition.decided = true;
  // Time for the distance still to go: a commit at progress 0.75 takes a quarter of the full
  // duration, and at least 0.05 seconds.
  double duration = std::max(0.05, kTransitionDuration * (commit ? 1 - progress : progress));
  std::weak_ptr<ViewController> weak = sharedController();
  if (commit) {
    std::shared_ptr<ViewController> from = transition.from;
    // The stack changes only here, once the pop is certain. The record still lists the controller
    // in removed, so completeTransition takes it from its parent after the slide.
    _stack.pop_back();
    from->willMoveToParentViewController(nullptr);
    from->setMovingFromParent(true);
    syncBarItems();
    View::animate(duration, [=] {
      fromView->setFrame(fromTarget.offsetBy(width, 0));
      toView->setFrame(toTarget);
    });
    _transitionTimer = foundation::Timer::once(duration, foundation::guard(weak, [this] { completeTransition(); }),
                                               foundation::RunLoopMode::Common);
  } else {
    View::animate(duration, [=] {
      fromView->setFrame(fromTarget);
      toView->setFrame(toTarget.offsetBy(-width * kParallax, 0));
    });
    _transitionTimer = foundation::Timer::once(duration, foundation::guard(weak, [this] { cancelInteractivePop(); }),
                                               foundation::RunLoopMode::Common);
  }
}

// --- The bar ---

std::shared_ptr<NavigationBar> NavigationController::navigationBar() {
  // Made on first use, so it can be set up before the view loads. _bar has to be assigned before
  // syncBarItems, which returns early without it.
  if (!_bar) {
    Rect screen = Screen::mainScreen().bounds();
    _bar = NavigationBar::create({0, StatusBar::kHeight, screen.width(), NavigationBar::kHeight});
    std::weak_ptr<ViewController> weak = sharedController();
    _bar->onBackButton = foundation::guard(weak, [this] { popViewController(true); });
    _bar->setHidden(_barHidden);
    syncBarItems();
  }
  return _bar;
}

// Passes the whole stack to the bar, so it must run after each change of _stack. With no bar yet
// it does nothing, as navigationBar syncs a new one.
void NavigationController::syncBarItems() {
  if (!_bar) return;
  std::vector<std::shared_ptr<NavigationItem>> items;
  for (const auto& controller : _stack) items.push_back(controller->navigationItem());
  _bar->setItems(std::move(items));
}

void NavigationController::setNavigationBarHidden(bool hidden, bool animated) {
  if (hidden == _barHidden) return;
  _barHidden = hidden;
  std::shared_ptr<NavigationBar> bar = navigationBar();
  // The timer of an earlier slide would otherwise fire in the middle of this one and end it early.
  _barTimer.invalidate();
  if (!isViewLoaded() || !animated) {
    bar->setHidden(hidden);
    // Places both the bar and the top view, whose frame depends on whether the bar is hidden.
    if (isViewLoaded()) viewDidLayoutSubviews();
    return;
  }
  Rect shown = bar->frame();
  shown.origin.y = Application::shared()->isStatusBarHidden() ? 0 : StatusBar::kHeight;
  Rect away = shown;
  away.origin.y = -NavigationBar::kHeight;
  // The bar has to be visible in both directions, or the slide would not be seen; when hiding, the
  // timer hides it at the end.
  bar->setHidden(false);
  bar->setFrame(hidden ? shown : away);
  // During a transition the content views are already being moved; completeTransition gives them a
  // frame that takes the new bar state into account.
  std::shared_ptr<ViewController> top = _transition ? nullptr : topViewController();
  std::shared_ptr<View> topView = top ? top->viewIfLoaded() : nullptr;
  Rect topFrame = top ? contentFrameFor(*top) : Rect();
  View::animate(kBarHideShowDuration, [=] {
    bar->setFrame(hidden ? away : shown);
    if (topView) topView->setFrame(topFrame);
  });
  std::weak_ptr<ViewController> weak = sharedController();
  _barTimer = foundation::Timer::once(kBarHideShowDuration, foundation::guard(weak, [this] {
                                        _bar->setHidden(_barHidden);
                                        layoutBar();
                                      }),
                                      foundation::RunLoopMode::Common);
}

std::shared_ptr<ScreenEdgePanGestureRecognizer> NavigationController::interactivePopGestureRecognizer() {
  if (!_popGesture) {
    std::weak_ptr<ViewController> weak = sharedController();
    // Guarded by a weak pointer because the controller owns the recognizer, and a strong one would
    // close a cycle.
    _popGesture = ScreenEdgePanGestureRecognizer::create(foundation::guard(weak, [this](GestureRecognizer& g) {
      handlePopGesture(static_cast<ScreenEdgePanGestureRecognizer&>(g));
    }));
    _popGesture->setEdges(RectEdge::left);
    _popGestureDelegate = std::make_shared<PopGestureDelegate>(
        std::static_pointer_cast<NavigationController>(sharedController()));
    _popGesture->setDelegate(_popGestureDelegate);
    if (isViewLoaded()) viewIfLoaded()->addGestureRecognizer(_popGesture);
  }
  return _popGesture;
}

void NavigationController::layoutBar() {
  if (!_bar || !isViewLoaded()) return;
  double width = viewIfLoaded()->bounds().width();
  double y = Application::shared()->isStatusBarHidden() ? 0 : StatusBar::kHeight;
  // A hidden bar rests just above the top edge, where the slide in setNavigationBarHidden starts
  // or ends.
  if (_barHidden) y = -NavigationBar::kHeight;
  _bar->setFrame({0, y, width, NavigationBar::kHeight});
}

// Works out where a controller's view rests. It goes by _barHidden and not by the bar's frame, so
// the answer is right even while the bar is sliding.
Rect NavigationController::contentFrameFor(const ViewController& controller) const {
  Rect bounds = isViewLoaded() ? viewIfLoaded()->bounds() : Screen::mainScreen().bounds();
  double top = 0;
  if (!_barHidden && _bar) {
    // A view runs up under the bar only if its controller extends to the top edge and the bar is
    // translucent, or the controller accepts opaque bars. Otherwise it starts below: with a status
    // bar of 20 the top is 64, and a container of 568 leaves 504.
    bool extendsUnder = contains(controller.edgesForExtendedLayout(), RectEdge::top) &&
                        (_bar->isTranslucent() || controller.extendedLayoutIncludesOpaqueBars());
    if (!extendsUnder) {
      double barTop = Application::shared()->isStatusBarHidden() ? 0 : StatusBar::kHeight;
      top = barTop + NavigationBar::kHeight;
    }
  }
  return {bounds.x(), bounds.y() + top, bounds.width(), std::max(0.0, bounds.height() - top)};
}

// --- Tab bar ---

bool NavigationController::stackHidesBottomBar() const {
  // Any controller in the stack counts, not just the top one, so the tab bar stays hidden for
  // whatever is pushed above one that hides it.
  return std::any_of(_stack.begin(), _stack.end(), [](const auto& item) { return item->hidesBottomBarWhenPushed(); });
}

// Called on both sides of a transition: the tab bar is shown before the move, so it is there as
// the content slides in, and hidden only after it, so it does not vanish from under the old
// content.
void NavigationController::updateTabBarVisibility(bool beforeTransition) {
  std::shared_ptr<TabBarController> tabs = tabBarController();
  if (!tabs) return;
  bool hide = stackHidesBottomBar();
  if (beforeTransition && !hide) tabs->setTabBarHidden(false);
  if (!beforeTransition && hide) tabs->setTabBarHidden(true);
}

// --- Delegate ---

void NavigationController::notifyWillShow(ViewController& controller, bool animated) {
  if (auto delegate = _delegate.lock()) delegate->navigationControllerWillShow(*this, controller, animated);
}

void NavigationController::notifyDidShow(ViewController& controller, bool animated) {
  if (auto delegate = _delegate.lock()) delegate->navigationControllerDidShow(*this, controller, animated);
}

// --- View ---

void NavigationController::loadView() {
  Rect screen = Screen::mainScreen().bounds();
  setView(ControllerRootView::create(screen, sharedController()));
  std::shared_ptr<View> container = viewIfLoaded();
  // The bar goes in before the top view, which is then inserted beneath it.
  container->addSubview(navigationBar());
  layoutBar();
  container->addGestureRecognizer(interactivePopGestureRecognizer());
  if (std::shared_ptr<ViewController> top = topViewController()) {
    std::shared_ptr<View> topView = top->view();
    topView->setFrame(contentFrameFor(*top));
    container->insertSubviewBelow(topView, _bar);
  }
}

void NavigationController::viewDidLayoutSubviews() {
  ViewController::viewDidLayoutSubviews();
  layoutBar();
  // The animation or the finger sets the frames during a transition, and completeTransition or
  // cancelInteractivePop sets the resting ones.
  if (_transition) return;
  if (std::shared_ptr<ViewController> top = topViewController()) {
    if (std::shared_ptr<View> topView = top->viewIfLoaded(); topView && topView->superview() == viewIfLoaded()) {
      topView->setFrame(contentFrameFor(*top));
    }
  }
}

// Passes the container's own appearance change on to the top controller. A running transition is
// ended first, so that its begin and end calls do not mix with these.
void NavigationController::appearanceTransitionDidBegin(bool isAppearing, bool animated) {
  finishTransition();
  std::shared_ptr<ViewController> top = topViewController();
  if (!top) return;
  if (isAppearing) {
    std::shared_ptr<View> topView = top->view();
    // The top view may not be in the container yet, so it is placed and inserted under the bar
    // before it is told to appear.
    if (topView->superview() != viewIfLoaded()) {
      topView->setFrame(contentFrameFor(*top));
      viewIfLoaded()->insertSubviewBelow(topView, navigationBar());
    }
  }
  top->beginAppearanceTransition(isAppearing, animated);
}

void NavigationController::appearanceTransitionDidEnd(bool /*appeared*/) {
  // Closes the change begun on the top controller in appearanceTransitionDidBegin.
  if (std::shared_ptr<ViewController> top = topViewController()) top->endAppearanceTransition();
}

StatusBarStyle NavigationController::preferredStatusBarStyle() const {
  // A black bar needs light status bar text above it; with no bar made yet the default applies.
  if (_bar && _bar->barStyle() == BarStyle::black) return StatusBarStyle::lightContent;
  return StatusBarStyle::defaultStyle;
}

InterfaceOrientationMask NavigationController::supportedInterfaceOrientations() const {
  // The top controller decides the orientations, and the base class answers for an empty stack.
  if (std::shared_ptr<ViewController> top = topViewController()) return top->supportedInterfaceOrientations();
  return ViewController::supportedInterfaceOrientations();
}

}  // namespace ui
