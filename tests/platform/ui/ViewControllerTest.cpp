/*
 * Takes view controllers through loading, containment, presentation and removal, and checks which
 * lifecycle events they receive and in what order. Recording controllers write their events into
 * one log shared by the fixture, so the order between parent, child and presented controller can
 * be compared as a single list. Tests clear that log after their setup, so a comparison covers
 * just the step under test. Animated presentations finish only when the test clock is advanced,
 * while unanimated ones finish inside the call. The remaining tests cover the status bar, memory
 * warnings, the responder chain, attached objects and release.
 */
#include "platform/ui/ViewController.h"

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "platform/foundation/DebugLog.h"
#include "platform/ui/Application.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Time.h"

namespace {

using ui::ViewController;
using ui::testing::advance;

class ViewControllerTest : public ControllerTestFixture {
 protected:
  // Shared ownership lets each recording controller hold the same log as the test, which gives one
  // sequence across all of them.
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
};

// A screen that makes its own root view.
class LabelScreen : public ViewController {
 public:
  // The constructor is private, so std::make_shared cannot reach it; the object is created here,
  // inside the class, and wrapped at once.
  static std::shared_ptr<LabelScreen> create() { return std::shared_ptr<LabelScreen>(new LabelScreen()); }
  void loadView() override {
    label = ui::Label::create({0, 0, 100, 20});
    label->setText("Hello");
    setView(label);
  }
  // Counts the loads, so that a second request for the view can be shown not to build it again.
  void viewDidLoad() override { ++loads; }
  std::shared_ptr<ui::Label> label;
  int loads = 0;

 private:
  LabelScreen() = default;
};

TEST_F(ViewControllerTest, LoadsItsViewLazilyAndOnce) {
  auto controller = RecordingController::create("a", log);
  EXPECT_FALSE(controller->isViewLoaded());
  EXPECT_TRUE(log->empty());

  auto view = controller->view();
  ASSERT_NE(view, nullptr);
  // Asking for the view is what triggers loading: first it is made, then the controller hears that
  // it loaded. Later requests return the same view and log nothing.
  EXPECT_EQ(*log, (EventLog{"a.loadView", "a.viewDidLoad"}));
  EXPECT_EQ(controller->view(), view);
  EXPECT_EQ(log->size(), 2u);
  // The default view is as large as the screen.
  EXPECT_EQ(view->frame(), (foundation::Rect{0, 0, 375, 667}));

  auto custom = LabelScreen::create();
  // The label is null until loadView() has run. The comparison takes it by reference and reads it
  // after view() has been evaluated, so it sees the loaded label.
  EXPECT_EQ(custom->view(), custom->label);
  custom->view();
  EXPECT_EQ(custom->loads, 1);
  // The controller joins the responder chain above its view.
  EXPECT_EQ(custom->label->nextResponder(), custom);
}

TEST_F(ViewControllerTest, AppearsOnAVisibleWindowAndForwardsToChildren) {
  auto parent = RecordingController::create("parent", log);
  auto child = RecordingController::create("child", log);
  parent->addChildViewController(child);
  parent->view()->addSubview(child->view());
  // Completes the containment that addChildViewController() began. It is called once the child's
  // view is in place.
  child->didMoveToParentViewController(parent.get());
  // Loading the views and linking the child have logged events of their own; from here the log
  // holds appearance changes only.
  log->clear();

  auto window = ui::testing::makeWindow(parent);
  // The two phases are not nested per controller: both get the will event, parent first, and then
  // both get the did event in the same order.
  EXPECT_EQ(*log, (EventLog{"parent.willAppear", "child.willAppear", "parent.didAppear", "child.didAppear"}));
  EXPECT_EQ(parent->appearanceState(), ViewController::AppearanceState::appeared);
  EXPECT_EQ(child->appearanceState(), ViewController::AppearanceState::appeared);

  // A child whose view is not inside the parent's view is not told.
  auto outside = RecordingController::create("outside", log);
  parent->addChildViewController(outside);
  // Adding a child logs its move to the parent, which must not mix with the events of hiding the
  // window.
  log->clear();
  window->setVisible(false);
  EXPECT_EQ(*log, (EventLog{"parent.willDisappear", "child.willDisappear", "parent.didDisappear",
                            "child.didDisappear"}));
}

// The parent is already on screen, so the child appears as soon as its view is added, between the
// two move events. No clock step is needed.
TEST_F(ViewControllerTest, ChildAddedToAVisibleParentAppearsAndLeavesWithItsRemoval) {
  auto parent = RecordingController::create("parent", log);
  auto window = ui::testing::makeWindow(parent);
  auto child = RecordingController::create("child", log);
  log->clear();

  parent->addChildViewController(child);
  EXPECT_EQ(child->parentViewController(), parent);
  // child->view() loads the view here for the first time, which is why loadView and viewDidLoad
  // come after willMoveToParent and before willAppear.
  parent->view()->addSubview(child->view());
  child->didMoveToParentViewController(parent.get());
  EXPECT_EQ(*log, (EventLog{"child.willMoveToParent", "child.loadView", "child.viewDidLoad", "child.willAppear",
                            "child.didAppear", "child.didMoveToParent"}));

  log->clear();
  // Removal mirrors the adding: announce the move to no parent, take the view out, then cut the
  // link. The disappearance events come from the view leaving the window and so fall between the
  // two move events.
  child->willMoveToParentViewController(nullptr);
  child->view()->removeFromSuperview();
  child->removeFromParentViewController();
  EXPECT_EQ(*log, (EventLog{"child.willMoveToNil", "child.willDisappear", "child.didDisappear", "child.didMoveToNil"}));
  EXPECT_EQ(child->parentViewController(), nullptr);
  EXPECT_TRUE(parent->childViewControllers().empty());
}

TEST_F(ViewControllerTest, PresentsAndDismissesOnTheClock) {
  auto root = RecordingController::create("root", log);
  auto window = ui::testing::makeWindow(root);
  auto modal = RecordingController::create("modal", log);
  log->clear();
  int presented = 0;
  // An animated presentation splits in two. The links between the controllers and the will events
  // are in place when the call returns; the did events and the completion wait for the clock.
  root->presentViewController(modal, true, [&] { ++presented; });

  EXPECT_EQ(root->presentedViewController(), modal);
  EXPECT_EQ(modal->presentingViewController(), root);
  EXPECT_TRUE(modal->isBeingPresented());
  EXPECT_EQ(entriesOf(*log, "modal.willAppear").size(), 1u);
  EXPECT_EQ(entriesOf(*log, "root.willDisappear").size(), 1u);
  EXPECT_TRUE(entriesOf(*log, "modal.didAppear").empty());
  EXPECT_EQ(presented, 0);

  // Stops 0.01 before the end and then steps 0.02 across it, so the completion is pinned to the
  // duration from both sides.
  advance(ViewController::kPresentationDuration - 0.01);
  EXPECT_EQ(presented, 0);
  advance(0.02);
  EXPECT_EQ(presented, 1);
  EXPECT_FALSE(modal->isBeingPresented());
  EXPECT_EQ(entriesOf(*log, "modal.didAppear").size(), 1u);
  EXPECT_EQ(entriesOf(*log, "root.didDisappear").size(), 1u);
  // A full-screen presentation takes the presenter's view off the window.
  EXPECT_EQ(root->view()->window(), nullptr);
  EXPECT_EQ(modal->view()->window(), window);
  EXPECT_EQ(modal->view()->frame(), window->bounds());

  log->clear();
  int dismissed = 0;
  // The presented controller may ask for its own dismissal.
  modal->dismissViewController(true, [&] { ++dismissed; });
  // The presenter's view returns to the window at the start of the dismissal, before the clock
  // moves, while its did event comes only at the end.
  EXPECT_EQ(root->view()->window(), window);
  EXPECT_EQ(*log, (EventLog{"modal.willDisappear", "root.willAppear"}));
  advance(ViewController::kPresentationDuration + 0.01);
  EXPECT_EQ(dismissed, 1);
  EXPECT_EQ(*log, (EventLog{"modal.willDisappear", "root.willAppear", "modal.didDisappear", "root.didAppear"}));
  EXPECT_EQ(root->presentedViewController(), nullptr);
  EXPECT_EQ(modal->presentingViewController(), nullptr);
  EXPECT_EQ(modal->view()->superview(), nullptr);
}

// Without animation the completion runs before the call returns, so the flag is checked with no
// clock step. The dismissal is asked of the presenter here.
TEST_F(ViewControllerTest, UnanimatedPresentationFinishesAtOnce) {
  auto root = RecordingController::create("root", log);
  auto window = ui::testing::makeWindow(root);
  auto modal = RecordingController::create("modal", log);
  bool done = false;
  root->presentViewController(modal, false, [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(modal->appearanceState(), ViewController::AppearanceState::appeared);
  EXPECT_EQ(root->appearanceState(), ViewController::AppearanceState::disappeared);
  done = false;
  root->dismissViewController(false, [&] { done = true; });
  EXPECT_TRUE(done);
  EXPECT_EQ(root->appearanceState(), ViewController::AppearanceState::appeared);
}

TEST_F(ViewControllerTest, PresentationFromAChildUsesItsContainerAndRefusesASecond) {
  auto top = RecordingController::create("top", log);
  auto navigation = ui::NavigationController::create(top);
  auto window = ui::testing::makeWindow(navigation);
  auto first = RecordingController::create("first", log);
  top->presentViewController(first, false);
  // The request came from a controller inside the navigation controller, but the container becomes
  // the presenter. The inner controller still reports the presented one as its own.
  EXPECT_EQ(first->presentingViewController(), navigation);
  EXPECT_EQ(top->presentedViewController(), first);

  auto second = RecordingController::create("second", log);
  {
    // Collects the debug log while in scope. A refused presentation writes one line and returns,
    // and the size is asserted first because the line is then read by index.
    foundation::DebugLog::Capture capture;
    top->presentViewController(second, false);
    ASSERT_EQ(capture.lines().size(), 1u);
    EXPECT_NE(capture.lines()[0].find("already presents"), std::string::npos);
  }
  // The refusal leaves the second controller without a presenter, so it can still be presented
  // properly below.
  EXPECT_EQ(second->presentingViewController(), nullptr);
  EXPECT_EQ(navigation->presentedViewController(), first);

  // The presented controller may present in turn; dismissing from the bottom
  // removes both.
  first->presentViewController(second, false);
  EXPECT_EQ(second->presentingViewController(), first);
  // Dismissing at the bottom of the chain takes down the first controller and the second one on
  // top of it.
  navigation->dismissViewController(false);
  EXPECT_EQ(navigation->presentedViewController(), nullptr);
  EXPECT_EQ(navigation->view()->window(), window);
  EXPECT_EQ(window->subviews().front(), navigation->view());
  EXPECT_EQ(second->view()->superview(), nullptr);
  EXPECT_EQ(first->view()->superview(), nullptr);
  EXPECT_EQ(top->appearanceState(), ViewController::AppearanceState::appeared);
}

TEST_F(ViewControllerTest, OverFullScreenPresentationKeepsThePresenterOnScreen) {
  auto root = RecordingController::create("root", log);
  auto window = ui::testing::makeWindow(root);
  auto overlay = RecordingController::create("overlay", log);
  // With this style the presenter stays in the window below the overlay. It therefore gets no
  // appearance events, neither on presenting nor on dismissing.
  overlay->setModalPresentationStyle(ui::ModalPresentationStyle::overFullScreen);
  log->clear();
  root->presentViewController(overlay, true);
  advance(ViewController::kPresentationDuration);
  EXPECT_TRUE(entriesOf(*log, "root.").empty());
  EXPECT_EQ(root->view()->window(), window);
  overlay->dismissViewController(true);
  advance(ViewController::kPresentationDuration);
  EXPECT_TRUE(entriesOf(*log, "root.").empty());
  EXPECT_EQ(overlay->appearanceState(), ViewController::AppearanceState::disappeared);
}

TEST_F(ViewControllerTest, TitleAndBarItems) {
  auto controller = RecordingController::create("a", log);
  // The item is fetched before the title is set, so the title has to reach an item that already
  // exists.
  auto tabItem = controller->tabBarItem();
  controller->setTitle("书架");
  EXPECT_EQ(controller->navigationItem()->title(), "书架");
  EXPECT_EQ(tabItem->title(), "书架");
  EXPECT_FALSE(controller->hidesBottomBarWhenPushed());
  controller->setHidesBottomBarWhenPushed(true);
  EXPECT_TRUE(controller->hidesBottomBarWhenPushed());
}

TEST_F(ViewControllerTest, KeepsObjectsTheAppAttaches) {
  auto controller = ViewController::create();
  auto hud = ui::View::create();
  std::weak_ptr<ui::View> weak = hud;
  controller->setAssociatedObject("hud", hud);
  // Drops the test's own reference, which leaves the controller as the owner that keeps the view
  // alive.
  hud.reset();
  EXPECT_EQ(controller->associatedObject("hud").get(), weak.lock().get());
  EXPECT_EQ(controller->associatedObject("other"), nullptr);
  controller->setAssociatedObject("hud", nullptr);
  // Setting null under the key releases the object; no other owner is left, so the weak pointer
  // expires.
  EXPECT_TRUE(weak.expired());
}

// What lasts only while a screen shows ends as it begins to leave, once.
TEST_F(ViewControllerTest, DisappearanceActionsRunOnceAsTheScreenBeginsToLeave) {
  auto first = RecordingController::create("first", log);
  auto navigation = ui::NavigationController::create(first);
  auto window = ui::testing::makeWindow(navigation);
  std::vector<std::string> ran;
  // Actions are stored by key: null removes the one under "gone", and the second "toast" replaces
  // the first. Two remain when the screen leaves, "hud" and "toast again".
  first->setDisappearanceAction("hud", [&] { ran.push_back("hud"); });
  first->setDisappearanceAction("gone", [&] { ran.push_back("gone"); });
  first->setDisappearanceAction("gone", nullptr);
  first->setDisappearanceAction("toast", [&] { ran.push_back("toast"); });
  first->setDisappearanceAction("toast", [&] { ran.push_back("toast again"); });
  navigation->pushViewController(RecordingController::create("second", log), false);
  EXPECT_EQ(ran, (std::vector<std::string>{"hud", "toast again"}));
  // Going back shows the first screen again so that it can leave a second time. Its actions were
  // used up by the first departure, so the count stays at 2.
  navigation->popViewController(false);
  navigation->pushViewController(RecordingController::create("third", log), false);
  EXPECT_EQ(ran.size(), 2u);
}

TEST_F(ViewControllerTest, StatusBarFollowsTheControllerOnScreen) {
  auto root = RecordingController::create("root", log);
  root->statusBarStyle = ui::StatusBarStyle::lightContent;
  auto window = ui::testing::makeWindow(root);
  auto application = ui::Application::shared();
  EXPECT_EQ(application->statusBarStyle(), ui::StatusBarStyle::lightContent);
  EXPECT_FALSE(application->isStatusBarHidden());

  auto reader = RecordingController::create("reader", log);
  reader->statusBarHidden = true;
  root->presentViewController(reader, false);
  EXPECT_TRUE(application->isStatusBarHidden());
  // The presented controller decides the style too. It sets only the hidden flag, so the light
  // style of the root no longer applies.
  EXPECT_EQ(application->statusBarStyle(), ui::StatusBarStyle::defaultStyle);
  // The count may already have grown through the earlier steps, so the test compares against its
  // present value.
  int updates = application->statusBarUpdateCount();
  reader->setNeedsStatusBarAppearanceUpdate();
  EXPECT_EQ(application->statusBarUpdateCount(), updates + 1);

  // Without controller-based appearance the application's own settings count.
  application->setViewControllerBasedStatusBarAppearance(false);
  // The reader still asks for a hidden bar but is no longer consulted, so the application's own
  // value shows through.
  EXPECT_FALSE(application->isStatusBarHidden());
  application->setStatusBarHidden(true);
  EXPECT_TRUE(application->isStatusBarHidden());
}

TEST_F(ViewControllerTest, SupportsPortraitOnly) {
  auto controller = ViewController::create();
  EXPECT_EQ(controller->supportedInterfaceOrientations(), ui::InterfaceOrientationMask::portrait);
  EXPECT_EQ(controller->preferredInterfaceOrientationForPresentation(), ui::InterfaceOrientation::portrait);
}

TEST_F(ViewControllerTest, MemoryWarningReachesEveryControllerOnTheWindows) {
  auto root = RecordingController::create("root", log);
  auto child = RecordingController::create("child", log);
  root->addChildViewController(child);
  auto window = ui::testing::makeWindow(root);
  auto modal = RecordingController::create("modal", log);
  root->presentViewController(modal, false);
  log->clear();
  ui::Application::shared()->receiveMemoryWarning();
  // The child's view was never added to the root's view, yet the child is warned: the warning
  // follows the controller links, unlike appearance events. The root is reached too, although a
  // full-screen presentation takes its view off the window.
  EXPECT_EQ(*log, (EventLog{"root.memoryWarning", "child.memoryWarning", "modal.memoryWarning"}));
}

TEST_F(ViewControllerTest, ResponderChainRunsFromViewToApplication) {
  auto root = LabelScreen::create();
  auto window = ui::testing::makeWindow(root);
  EXPECT_EQ(root->label->nextResponder(), root);
  EXPECT_EQ(root->nextResponder(), window);
  EXPECT_EQ(window->nextResponder(), ui::Application::shared());
}

// Once the block ends the test holds no strong reference. The modal controller is released only if
// no animation, completion or presentation link still keeps it.
TEST_F(ViewControllerTest, ReleasedWhenNothingHoldsIt) {
  std::weak_ptr<ViewController> weak;
  {
    auto root = RecordingController::create("root", log);
    auto window = ui::testing::makeWindow(root);
    auto modal = RecordingController::create("modal", log);
    root->presentViewController(modal, true);
    weak = modal;
    // The dismissal is asked for while the presentation is still running, as the clock has not
    // moved yet; one full duration must be enough to finish it.
    modal->dismissViewController(true);
    advance(ViewController::kPresentationDuration);
  }
  EXPECT_TRUE(weak.expired());
}

}  // namespace
