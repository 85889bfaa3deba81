// A stack of screens with a navigation bar: push to go deeper, pop to come
// back (the bar's back button and the edge-pan gesture from the left edge of
// the screen pop too).
//
// Pushes and pops slide the views horizontally; animated ones finish
// kTransitionDuration seconds later on the run loop's clock, when the
// controllers' did-appear / did-disappear hooks run and the delegate hears
// did-show. The stack itself changes at once. Starting a new push or pop
// while one runs first finishes the running one.
//
// Each screen's view fills the controller's view below the bar, or extends
// under it when the bar is translucent and the screen's
// edgesForExtendedLayout includes the top. A controller inside a tab bar
// controller hides the tab bar while any controller on its stack has
// hidesBottomBarWhenPushed: after the push that brings the first one, and
// shows it again as soon as the pop that removes the last one starts.
#pragma once

#include <memory>
#include <vector>

#include "platform/foundation/Timer.h"
#include "platform/ui/ViewController.h"

namespace ui {

class NavigationBar;
class NavigationController;

class NavigationControllerDelegate {
 public:
  virtual ~NavigationControllerDelegate() = default;
  virtual void navigationControllerWillShow(NavigationController& /*navigation*/, ViewController& /*controller*/,
                                            bool /*animated*/) {}
  virtual void navigationControllerDidShow(NavigationController& /*navigation*/, ViewController& /*controller*/,
                                           bool /*animated*/) {}
};

class NavigationController : public ViewController {
 public:
  using Controllers = std::vector<std::shared_ptr<ViewController>>;

  static constexpr double kTransitionDuration = 0.35;
  // Showing or hiding the bar with animation.
  static constexpr double kBarHideShowDuration = 0.2;
  // How far the screen underneath sits to the left while the top one covers it.
  static constexpr double kParallax = 0.3;

  static std::shared_ptr<NavigationController> create(std::shared_ptr<ViewController> root = nullptr);
  ~NavigationController() override;

  // --- The stack ---
  const Controllers& viewControllers() const { return _stack; }
  void setViewControllers(Controllers controllers, bool animated = false);
  std::shared_ptr<ViewController> topViewController() const;
  // The top controller, or what it (or this controller) presents.
  std::shared_ptr<ViewController> visibleViewController() const;
  // Pushing a controller already on the stack does nothing.
  virtual void pushViewController(const std::shared_ptr<ViewController>& controller, bool animated);
  // nullptr when only the root is left.
  virtual std::shared_ptr<ViewController> popViewController(bool animated);
  // The controllers taken off, bottom first; empty when controller is not on
  // the stack or already on top.
  virtual Controllers popToViewController(const std::shared_ptr<ViewController>& controller, bool animated);
  virtual Controllers popToRootViewController(bool animated);
  bool isTransitioning() const { return _transition != nullptr; }
  // Ends a running push or pop at once, as if its time had passed.
  void finishTransition();

  // --- The bar ---
  std::shared_ptr<NavigationBar> navigationBar();
  bool isNavigationBarHidden() const { return _barHidden; }
  void setNavigationBarHidden(bool hidden, bool animated = false);

  // The edge-pan that pops. Its default delegate lets it begin only when
  // there is something to pop and no transition runs; a delegate set by the
  // app decides instead.
  std::shared_ptr<ScreenEdgePanGestureRecognizer> interactivePopGestureRecognizer();

  std::shared_ptr<NavigationControllerDelegate> delegate() const { return _delegate.lock(); }
  void setDelegate(std::weak_ptr<NavigationControllerDelegate> delegate) { _delegate = std::move(delegate); }

  // The frame a screen's view gets in this controller's view.
  Rect contentFrameFor(const ViewController& controller) const;

  void loadView() override;
  void viewDidLayoutSubviews() override;
  bool shouldAutomaticallyForwardAppearanceMethods() const override { return false; }
  StatusBarStyle preferredStatusBarStyle() const override;
  std::shared_ptr<ViewController> childViewControllerForStatusBarHidden() const override { return topViewController(); }
  InterfaceOrientationMask supportedInterfaceOrientations() const override;

 protected:
  NavigationController() = default;
  void appearanceTransitionDidBegin(bool isAppearing, bool animated) override;
  void appearanceTransitionDidEnd(bool appeared) override;

 private:
  class PopGestureDelegate;
  struct Transition;

  // Moves from the current top to `to` (already on the new stack); `removed`
  // leave the stack. Push slides in from the right, pop from the left.
  void transition(const std::shared_ptr<ViewController>& from, const std::shared_ptr<ViewController>& to,
                  Controllers removed, bool push, bool animated);
  void completeTransition();
  void cancelInteractivePop();
  void handlePopGesture(ScreenEdgePanGestureRecognizer& recognizer);
  void layoutBar();
  void syncBarItems();
  void updateTabBarVisibility(bool beforeTransition);
  bool stackHidesBottomBar() const;
  void notifyWillShow(ViewController& controller, bool animated);
  void notifyDidShow(ViewController& controller, bool animated);

  Controllers _stack;
  std::shared_ptr<NavigationBar> _bar;
  bool _barHidden = false;
  std::shared_ptr<ScreenEdgePanGestureRecognizer> _popGesture;
  std::shared_ptr<PopGestureDelegate> _popGestureDelegate;
  std::weak_ptr<NavigationControllerDelegate> _delegate;
  std::unique_ptr<Transition> _transition;
  foundation::Timer _transitionTimer;
  foundation::Timer _barTimer;
};

}  // namespace ui
