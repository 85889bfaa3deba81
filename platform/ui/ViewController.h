// A screen: the controller of one root view and of the child controllers
// inside it.
//
// The view is made lazily: the first call to view() runs loadView (a plain
// view the size of the screen unless overridden) and then viewDidLoad, once.
//
// Appearance: a controller goes disappeared -> appearing -> appeared ->
// disappearing -> disappeared. beginAppearanceTransition() calls
// viewWillAppear / viewWillDisappear, endAppearanceTransition() calls
// viewDidAppear / viewDidDisappear. Whoever puts the view on screen drives
// them: the window for its root controller, the navigation and tab bar
// controllers for the controllers they show, presentation for presented
// controllers. A plain controller forwards them to its children whose views
// are inside its own; a container that returns false from
// shouldAutomaticallyForwardAppearanceMethods() forwards them itself. An
// unanimated transition calls the will and did hooks at once; an animated one
// calls the did hooks when its animation ends on the run loop's clock.
//
// Presentation: presentViewController() shows another controller over the
// topmost container of this one (its root ancestor), in the same window.
// A full-screen presentation takes the presenter's view out of the window
// once it has finished and puts it back when dismissed; over-full-screen and
// custom presentations (alerts) leave it there and do not make it disappear.
// A controller that already presents another refuses a second one. Main
// thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Timer.h"
#include "platform/ui/Forward.h"
#include "platform/ui/OptionSet.h"
#include "platform/ui/Responder.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/StatusBar.h"

namespace ui {

class NavigationItem;
class TabBarItem;

enum class ModalPresentationStyle { fullScreen, pageSheet, formSheet, currentContext, custom, overFullScreen,
                                     overCurrentContext, popover };
enum class ModalTransitionStyle { coverVertical, flipHorizontal, crossDissolve, partialCurl };

enum class InterfaceOrientationMask : unsigned {
  portrait = 1u << 1,
  portraitUpsideDown = 1u << 2,
  landscapeRight = 1u << 3,
  landscapeLeft = 1u << 4,
  landscape = (1u << 3) | (1u << 4),
  all = (1u << 1) | (1u << 2) | (1u << 3) | (1u << 4),
  allButUpsideDown = (1u << 1) | (1u << 3) | (1u << 4),
};

template <>
struct EnableOptionSet<InterfaceOrientationMask> : std::true_type {};

enum class InterfaceOrientation { portrait, portraitUpsideDown, landscapeLeft, landscapeRight };

class ViewController : public Responder {
 public:
  enum class AppearanceState { disappeared, appearing, appeared, disappearing };
  using Completion = std::function<void()>;

  // Seconds of an animated presentation or dismissal.
  static constexpr double kPresentationDuration = 0.4;

  static std::shared_ptr<ViewController> create();
  ~ViewController() override;

  std::shared_ptr<ViewController> sharedController() {
    return std::static_pointer_cast<ViewController>(shared_from_this());
  }

  // --- The view ---
  // Loads the view on first use.
  std::shared_ptr<View> view();
  std::shared_ptr<View> viewIfLoaded() const { return _view; }
  bool isViewLoaded() const { return _view != nullptr; }
  void loadViewIfNeeded();
  // Replacing the view does not call viewDidLoad again; nullptr unloads it.
  void setView(std::shared_ptr<View> view);
  // Makes the view; the default is a plain view the size of the screen.
  virtual void loadView();
  virtual void viewDidLoad() {}
  virtual void viewWillAppear(bool /*animated*/) {}
  virtual void viewDidAppear(bool /*animated*/) {}
  virtual void viewWillDisappear(bool /*animated*/) {}
  virtual void viewDidDisappear(bool /*animated*/) {}
  // Around the layout pass of the default root view.
  virtual void viewWillLayoutSubviews() {}
  virtual void viewDidLayoutSubviews() {}
  virtual void didReceiveMemoryWarning() {}

  // --- Appearance ---
  AppearanceState appearanceState() const { return _appearance; }
  // Appearing or appeared.
  bool isVisible() const {
    return _appearance == AppearanceState::appeared || _appearance == AppearanceState::appearing;
  }
  void beginAppearanceTransition(bool isAppearing, bool animated);
  void endAppearanceTransition();
  virtual bool shouldAutomaticallyForwardAppearanceMethods() const { return true; }
  bool isMovingToParentViewController() const { return _movingToParent; }
  bool isMovingFromParentViewController() const { return _movingFromParent; }
  // Set by containers while they move a child in or out.
  void setMovingToParent(bool moving) { _movingToParent = moving; }
  void setMovingFromParent(bool moving) { _movingFromParent = moving; }
  bool isBeingPresented() const { return _beingPresented; }
  bool isBeingDismissed() const { return _beingDismissed; }

  // --- Titles and bar items ---
  const std::string& title() const { return _title; }
  // Also the navigation item's title.
  virtual void setTitle(std::string title);
  // Made on first use, with the controller's title.
  std::shared_ptr<NavigationItem> navigationItem();
  std::shared_ptr<TabBarItem> tabBarItem();
  void setTabBarItem(std::shared_ptr<TabBarItem> item);
  bool hidesBottomBarWhenPushed() const { return _hidesBottomBarWhenPushed; }
  void setHidesBottomBarWhenPushed(bool hides) { _hidesBottomBarWhenPushed = hides; }

  // Which edges the view extends under translucent bars (all by default).
  RectEdge edgesForExtendedLayout() const { return _edgesForExtendedLayout; }
  void setEdgesForExtendedLayout(RectEdge edges) { _edgesForExtendedLayout = edges; }
  bool extendedLayoutIncludesOpaqueBars() const { return _extendedLayoutIncludesOpaqueBars; }
  void setExtendedLayoutIncludesOpaqueBars(bool includes) { _extendedLayoutIncludesOpaqueBars = includes; }
  bool automaticallyAdjustsScrollViewInsets() const { return _automaticallyAdjustsScrollViewInsets; }
  void setAutomaticallyAdjustsScrollViewInsets(bool adjusts) { _automaticallyAdjustsScrollViewInsets = adjusts; }
  Size preferredContentSize() const { return _preferredContentSize; }
  void setPreferredContentSize(Size size) { _preferredContentSize = size; }

  // --- Children ---
  const std::vector<std::shared_ptr<ViewController>>& childViewControllers() const { return _children; }
  std::shared_ptr<ViewController> parentViewController() const { return _parent.lock(); }
  // Calls child->willMoveToParentViewController(this); the caller adds the
  // child's view and then calls child->didMoveToParentViewController(this).
  void addChildViewController(const std::shared_ptr<ViewController>& child);
  // Calls didMoveToParentViewController(nullptr); the caller has called
  // willMoveToParentViewController(nullptr) and removed the view.
  void removeFromParentViewController();
  virtual void willMoveToParentViewController(ViewController* /*parent*/) {}
  // Subclasses that override call this: a child whose view went into a
  // visible parent's view appears here.
  virtual void didMoveToParentViewController(ViewController* parent);
  // The nearest ancestors of these kinds (this one excluded), or nullptr.
  std::shared_ptr<NavigationController> navigationController() const;
  std::shared_ptr<TabBarController> tabBarController() const;

  // --- Presentation ---
  void presentViewController(const std::shared_ptr<ViewController>& controller, bool animated,
                             Completion completion = nullptr);
  // Dismisses what this controller presents (and everything above it), or,
  // when it presents nothing, this controller itself if it was presented.
  void dismissViewController(bool animated, Completion completion = nullptr);
  std::shared_ptr<ViewController> presentedViewController() const;
  std::shared_ptr<ViewController> presentingViewController() const;
  ModalPresentationStyle modalPresentationStyle() const { return _presentationStyle; }
  void setModalPresentationStyle(ModalPresentationStyle style) { _presentationStyle = style; }
  ModalTransitionStyle modalTransitionStyle() const { return _transitionStyle; }
  void setModalTransitionStyle(ModalTransitionStyle style) { _transitionStyle = style; }
  bool modalPresentationCapturesStatusBarAppearance() const { return _capturesStatusBar; }
  void setModalPresentationCapturesStatusBarAppearance(bool captures) { _capturesStatusBar = captures; }
  bool definesPresentationContext() const { return _definesPresentationContext; }
  void setDefinesPresentationContext(bool defines) { _definesPresentationContext = defines; }
  // Whether this presentation style takes the presenter off the screen.
  bool presentationCoversPresenter() const;

  // --- Status bar and orientation ---
  virtual bool prefersStatusBarHidden() const { return false; }
  virtual StatusBarStyle preferredStatusBarStyle() const { return StatusBarStyle::defaultStyle; }
  virtual StatusBarAnimation preferredStatusBarUpdateAnimation() const { return StatusBarAnimation::fade; }
  // The child whose preference wins over this controller's, if any.
  virtual std::shared_ptr<ViewController> childViewControllerForStatusBarStyle() const { return nullptr; }
  virtual std::shared_ptr<ViewController> childViewControllerForStatusBarHidden() const { return nullptr; }
  // Asks the application to read the preferences again.
  void setNeedsStatusBarAppearanceUpdate();
  // The app runs in portrait only.
  virtual InterfaceOrientationMask supportedInterfaceOrientations() const {
    return InterfaceOrientationMask::portrait;
  }
  virtual bool shouldAutorotate() const { return true; }
  virtual InterfaceOrientation preferredInterfaceOrientationForPresentation() const {
    return InterfaceOrientation::portrait;
  }
  InterfaceOrientation interfaceOrientation() const { return InterfaceOrientation::portrait; }

  // --- Responder chain: the view's superview, else the presenter ---
  std::shared_ptr<Responder> nextResponder() const override;

  // Sends a memory warning to this controller and every controller under it.
  void sendMemoryWarning();

  // Free per-object storage for objects the app attaches to a screen (a
  // screen's own HUD); a null object removes the key.
  std::shared_ptr<void> associatedObject(const std::string& key) const;
  void setAssociatedObject(const std::string& key, std::shared_ptr<void> object);
  // For what lasts only while the screen shows: the action runs once,
  // when the controller next begins to disappear (after viewWillDisappear).
  // Setting a key again replaces its action; nullptr removes it.
  void setDisappearanceAction(const std::string& key, std::function<void()> action);

 protected:
  ViewController();

  // The controller whose presentation context this one uses: its root
  // ancestor (the topmost parent).
  std::shared_ptr<ViewController> presentationRoot();
  // After the will (did) hooks of an appearance transition; the default
  // forwards it to the children when shouldAutomaticallyForwardAppearanceMethods().
  virtual void appearanceTransitionDidBegin(bool isAppearing, bool animated);
  virtual void appearanceTransitionDidEnd(bool appeared);

 private:
  void forwardAppearance(bool begin, bool isAppearing, bool animated);
  void finishPresentationNow();
  void completePresentation();
  void startDismissal(const std::shared_ptr<ViewController>& target, bool animated, Completion completion);

  std::shared_ptr<View> _view;
  bool _viewDidLoadCalled = false;
  bool _loadingView = false;
  AppearanceState _appearance = AppearanceState::disappeared;
  bool _appearanceAnimated = false;
  bool _movingToParent = false;
  bool _movingFromParent = false;
  bool _beingPresented = false;
  bool _beingDismissed = false;

  std::string _title;
  std::shared_ptr<NavigationItem> _navigationItem;
  std::shared_ptr<TabBarItem> _tabBarItem;
  bool _hidesBottomBarWhenPushed = false;
  RectEdge _edgesForExtendedLayout = RectEdge::all;
  bool _extendedLayoutIncludesOpaqueBars = false;
  bool _automaticallyAdjustsScrollViewInsets = true;
  Size _preferredContentSize;

  std::vector<std::shared_ptr<ViewController>> _children;
  std::weak_ptr<ViewController> _parent;

  // Set on the presentation root: what it presents, and the transition of
  // that presentation while it runs.
  std::shared_ptr<ViewController> _presented;
  std::weak_ptr<ViewController> _presenting;
  ModalPresentationStyle _presentationStyle = ModalPresentationStyle::fullScreen;
  ModalTransitionStyle _transitionStyle = ModalTransitionStyle::coverVertical;
  bool _capturesStatusBar = false;
  bool _definesPresentationContext = false;
  // The view taken out of the window by a full-screen presentation.
  std::shared_ptr<View> _coveredView;
  foundation::Timer _presentationTimer;
  std::function<void()> _presentationEnd;
  std::map<std::string, std::shared_ptr<void>> _associatedObjects;
  std::map<std::string, std::function<void()>> _disappearanceActions;
};

}  // namespace ui
