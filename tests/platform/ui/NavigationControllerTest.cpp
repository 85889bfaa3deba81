/*
 * Drives a navigation controller inside a test window and checks what a push, pop, swipe or bar
 * change leaves behind. A typical test builds named screens, puts the navigation controller in a
 * window, clears the shared log, acts, and compares the stack, the views, the bar and the logged
 * events. Animated changes run on a clock that the tests move by hand, so state can be read at the
 * start of a transition and again after its full duration. The window has to exist before the
 * action, because appearance events and view placement are checked against it.
 */
#include "platform/ui/NavigationController.h"

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "platform/ui/Application.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"

namespace {

using foundation::Rect;
using ui::NavigationController;
using ui::testing::advance;

// Waits are written in terms of the controller's own duration, so the tests keep working if that
// duration changes.
constexpr double kTransition = NavigationController::kTransitionDuration;

// Gives the tests screens that write into one log, so the order of events between two screens can
// be compared and not just the order within one.
class NavigationControllerTest : public ControllerTestFixture {
 protected:
  // The name serves twice: it prefixes the log entries, as in "Detail.viewDidLoad", and it is the
  // title that the bar and the back button show.
  std::shared_ptr<RecordingController> screen(const std::string& name) {
    auto controller = RecordingController::create(name, log);
    controller->setTitle(name);
    return controller;
  }

  std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
};

// Turns delegate calls into strings, so a test can compare both their order and the animated flag
// in one step. An animated push of Detail gives "willShow Detail animated", and the same push
// without animation gives "willShow Detail".
class RecordingDelegate : public ui::NavigationControllerDelegate {
 public:
  void navigationControllerWillShow(NavigationController&, ui::ViewController& controller, bool animated) override {
    events.push_back("willShow " + controller.title() + (animated ? " animated" : ""));
  }
  void navigationControllerDidShow(NavigationController&, ui::ViewController& controller, bool animated) override {
    events.push_back("didShow " + controller.title() + (animated ? " animated" : ""));
  }
  std::vector<std::string> events;
};

TEST_F(NavigationControllerTest, PushWithoutAnimationShowsTheNewScreenAtOnce) {
  auto home = screen("Home");
  auto navigation = NavigationController::create(home);
  auto window = ui::testing::makeWindow(navigation);
  auto detail = screen("Detail");
  // Drops what Home logged while it was loaded and shown, so the list below holds the push alone.
  log->clear();

  navigation->pushViewController(detail, false);
  EXPECT_EQ(navigation->viewControllers(), (NavigationController::Controllers{home, detail}));
  EXPECT_EQ(navigation->topViewController(), detail);
  EXPECT_EQ(detail->navigationController(), navigation);
  // The order matters here: the new screen joins its parent and loads before any appearance event,
  // both "will" events come before both "did" events, and didMoveToParent closes the sequence.
  EXPECT_EQ(*log, (EventLog{"Detail.willMoveToParent", "Detail.loadView", "Detail.viewDidLoad",
                            "Home.willDisappear", "Detail.willAppear", "Home.didDisappear", "Detail.didAppear",
                            "Detail.didMoveToParent"}));
  // Home stays on the stack, but its view leaves the hierarchy once it is covered.
  EXPECT_EQ(home->view()->superview(), nullptr);
  EXPECT_EQ(detail->view()->window(), window);
  EXPECT_EQ(ui::testing::visibleViewController(*window), detail);

  auto bar = navigation->navigationBar();
  EXPECT_EQ(bar->titleLabel()->text(), "Detail");
  // An assertion that stops the test, because the next line dereferences the button.
  ASSERT_NE(bar->backButton(), nullptr);
  EXPECT_EQ(bar->backButton()->currentTitle(), "Home");
  EXPECT_TRUE(ui::testing::showsText(window, "Detail"));
}

TEST_F(NavigationControllerTest, AnimatedPushCompletesOnTheClock) {
  auto home = screen("Home");
  auto navigation = NavigationController::create(home);
  auto delegate = std::make_shared<RecordingDelegate>();
  // The delegate is in place before the window shows Home, yet the lists below name only Detail,
  // so the first showing of the root must not be reported.
  navigation->setDelegate(delegate);
  auto window = ui::testing::makeWindow(navigation);
  auto detail = screen("Detail");
  log->clear();

  navigation->pushViewController(detail, true);
  EXPECT_TRUE(navigation->isTransitioning());
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"willShow Detail animated"}));
  // Both screens are on the window while the new one slides in.
  EXPECT_EQ(home->view()->window(), window);
  EXPECT_EQ(detail->view()->window(), window);
  EXPECT_TRUE(entriesOf(*log, "Detail.didAppear").empty());

  // Stops 0.01 s short of the end, and the next step of 0.02 s lands 0.01 s past it. The
  // completion is thus pinned to the duration without relying on an exact floating-point match.
  advance(kTransition - 0.01);
  EXPECT_TRUE(navigation->isTransitioning());
  advance(0.02);
  EXPECT_FALSE(navigation->isTransitioning());
  EXPECT_EQ(home->view()->superview(), nullptr);
  // Counting the entries, rather than looking for one, also catches a completion that runs twice.
  EXPECT_EQ(entriesOf(*log, "Detail.didAppear").size(), 1u);
  EXPECT_EQ(entriesOf(*log, "Home.didDisappear").size(), 1u);
  EXPECT_EQ(delegate->events,
            (std::vector<std::string>{"willShow Detail animated", "didShow Detail animated"}));
  EXPECT_EQ(detail->view()->frame(), navigation->contentFrameFor(*detail));
}

TEST_F(NavigationControllerTest, PopsReturnWhatLeftTheStack) {
  // Each case runs on a fresh stack a, b, c, d. The pop function gets that stack too, so it can
  // name its target by index.
  struct Case {
    const char* name;
    std::function<NavigationController::Controllers(NavigationController&,
                                                    const NavigationController::Controllers&)>
        pop;
    // Popped screens are expected in stack order, bottom first: with 2, the result has to be c, d.
    std::size_t expectedPopped;  // from the top
    std::size_t expectedDepth;
  };
  const std::vector<Case> cases = {
      {"pop", [](NavigationController& n, const auto&) {
         // A null result becomes an empty list, not a list holding one null pointer, so it
         // compares like the results of the other pops.
         auto popped = n.popViewController(true);
         return popped ? NavigationController::Controllers{popped} : NavigationController::Controllers{};
       }, 1, 3},
      {"popToSecond", [](NavigationController& n, const auto& s) { return n.popToViewController(s[1], true); }, 2, 2},
      {"popToRoot", [](NavigationController& n, const auto&) { return n.popToRootViewController(true); }, 3, 1},
      {"popToTop", [](NavigationController& n, const auto& s) { return n.popToViewController(s[3], true); }, 0, 4},
      {"popToStranger", [](NavigationController& n, const auto&) {
         // The target was never pushed, so nothing may leave the stack and the depth stays 4.
         return n.popToViewController(ui::ViewController::create(), true);
       }, 0, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NavigationController::Controllers stack = {screen("a"), screen("b"), screen("c"), screen("d")};
    auto navigation = NavigationController::create(stack[0]);
    auto window = ui::testing::makeWindow(navigation);
    // Starts at 1 because stack[0] is already there as the root.
    for (std::size_t i = 1; i < stack.size(); ++i) navigation->pushViewController(stack[i], false);

    NavigationController::Controllers popped = c.pop(*navigation, stack);
    // Takes the last expectedPopped entries. For popToSecond that is stack.end() - 2 up to the
    // end, which is c and d.
    NavigationController::Controllers expected(stack.end() - static_cast<long>(c.expectedPopped), stack.end());
    EXPECT_EQ(popped, expected);
    // Checked before the clock moves: the stack shrinks as soon as an animated pop starts, while
    // views and appearance states settle only after the transition.
    EXPECT_EQ(navigation->viewControllers().size(), c.expectedDepth);
    advance(kTransition);
    EXPECT_EQ(navigation->topViewController(), stack[c.expectedDepth - 1]);
    EXPECT_EQ(stack[c.expectedDepth - 1]->appearanceState(), ui::ViewController::AppearanceState::appeared);
    // For the two cases that pop nothing this loop has no rounds, and the checks above carry the
    // case.
    for (const auto& gone : popped) {
      EXPECT_EQ(gone->parentViewController(), nullptr);
      EXPECT_EQ(gone->view()->superview(), nullptr);
      EXPECT_EQ(gone->appearanceState(), ui::ViewController::AppearanceState::disappeared);
    }
  }
}

TEST_F(NavigationControllerTest, BackButtonPops) {
  auto home = screen("Home");
  auto navigation = NavigationController::create(home);
  auto window = ui::testing::makeWindow(navigation);
  auto detail = screen("Detail");
  navigation->pushViewController(detail, false);
  log->clear();

  ASSERT_TRUE(ui::testing::tap(navigation->navigationBar()->backButton()));
  EXPECT_EQ(navigation->topViewController(), home);
  // The tap starts an animated pop, so only the "will" events are there yet. The three others,
  // with didMoveToNil last, follow once the transition has run.
  EXPECT_EQ(*log, (EventLog{"Detail.willMoveToNil", "Detail.willDisappear", "Home.willAppear"}));
  advance(kTransition);
  EXPECT_EQ(*log, (EventLog{"Detail.willMoveToNil", "Detail.willDisappear", "Home.willAppear",
                            "Detail.didDisappear", "Home.didAppear", "Detail.didMoveToNil"}));
  EXPECT_EQ(navigation->navigationBar()->backButton(), nullptr);
  EXPECT_EQ(navigation->navigationBar()->titleLabel()->text(), "Home");
}

TEST_F(NavigationControllerTest, NewPushFinishesTheRunningOne) {
  auto navigation = NavigationController::create(screen("a"));
  auto window = ui::testing::makeWindow(navigation);
  auto b = screen("b");
  auto c = screen("c");
  navigation->pushViewController(b, true);
  navigation->pushViewController(c, true);
  // The second push arrives while b is still sliding in. The first transition has to be finished
  // on the spot, so b is already on its way out and not still appearing.
  EXPECT_EQ(b->appearanceState(), ui::ViewController::AppearanceState::disappearing);
  advance(kTransition);
  EXPECT_EQ(b->appearanceState(), ui::ViewController::AppearanceState::disappeared);
  EXPECT_EQ(c->appearanceState(), ui::ViewController::AppearanceState::appeared);
  EXPECT_EQ(navigation->viewControllers().size(), 3u);
  // Pushing what is already on the stack changes nothing.
  navigation->pushViewController(b, false);
  EXPECT_EQ(navigation->viewControllers().size(), 3u);
}

TEST_F(NavigationControllerTest, ContentSitsUnderOrBelowTheBar) {
  // The content starts at 0 when it may run under a translucent bar or when the bar is hidden.
  // Otherwise it starts at 64, the lower edge of a bar that is 44 high and begins at y 20.
  struct Case {
    bool translucent;
    ui::RectEdge edges;
    bool barHidden;
    double top;
  };
  const std::vector<Case> cases = {
      {true, ui::RectEdge::all, false, 0},
      {false, ui::RectEdge::all, false, 64},
      {true, ui::RectEdge::none, false, 64},
      {false, ui::RectEdge::none, true, 0},
  };
  for (const Case& c : cases) {
    // The edges are cast to a number so that the failure message can print them.
    SCOPED_TRACE(testing::Message() << c.translucent << " " << static_cast<unsigned>(c.edges) << " " << c.barHidden);
    auto root = screen("root");
    root->setEdgesForExtendedLayout(c.edges);
    auto navigation = NavigationController::create(root);
    navigation->navigationBar()->setTranslucent(c.translucent);
    navigation->setNavigationBarHidden(c.barHidden);
    auto window = ui::testing::makeWindow(navigation);
    // What the top takes is lost from the height: with a top of 64 the content is 667 - 64 = 603
    // high.
    EXPECT_EQ(root->view()->frame(), (Rect{0, c.top, 375, 667 - c.top}));
    // A hidden bar is parked at -44, its own height above the screen.
    EXPECT_EQ(navigation->navigationBar()->frame().y(), c.barHidden ? -44 : 20);
  }
}

TEST_F(NavigationControllerTest, BarHidesAndShowsWithAnimation) {
  auto root = screen("root");
  auto navigation = NavigationController::create(root);
  navigation->navigationBar()->setTranslucent(false);
  auto window = ui::testing::makeWindow(navigation);
  auto bar = navigation->navigationBar();

  navigation->setNavigationBarHidden(true, true);
  EXPECT_TRUE(navigation->isNavigationBarHidden());
  // The bar must stay unhidden while it slides away, or there would be nothing to see moving. The
  // content frame, in contrast, already has its final value when the animation starts.
  EXPECT_FALSE(bar->isHidden());
  EXPECT_EQ(root->view()->frame(), (Rect{0, 0, 375, 667}));
  advance(NavigationController::kBarHideShowDuration);
  EXPECT_TRUE(bar->isHidden());

  navigation->setNavigationBarHidden(false, true);
  EXPECT_FALSE(bar->isHidden());
  advance(NavigationController::kBarHideShowDuration);
  EXPECT_EQ(bar->frame(), (Rect{0, 20, 375, 44}));
  EXPECT_EQ(root->view()->frame(), (Rect{0, 64, 375, 603}));

  // A transparent bar lets touches through to the screen under it.
  bar->setAlpha(0);
  // The point lies within the bar's frame, which spans y 20 to 64. The hit may be null, so the
  // check below only rules out the bar and its subviews.
  auto under = ui::testing::hitView(window, {187, 40});
  EXPECT_FALSE(under && under->isDescendantOf(bar.get()));
}

TEST_F(NavigationControllerTest, BarShowsItemsTitleViewAndSpacers) {
  auto root = screen("Shelf");
  int taps = 0;
  auto edit = ui::BarButtonItem::create("Edit", ui::BarButtonItemStyle::plain, [&](ui::BarButtonItem&) { ++taps; });
  auto custom = ui::View::create({0, 0, 30, 30});
  auto left = ui::BarButtonItem::createWithCustomView(custom);
  root->navigationItem()->setRightBarButtonItem(edit);
  // The negative space comes before the custom view and pulls it towards the screen edge.
  root->navigationItem()->setLeftBarButtonItems({ui::BarButtonItem::fixedSpace(-10), left});
  auto navigation = NavigationController::create(root);
  auto window = ui::testing::makeWindow(navigation);
  auto bar = navigation->navigationBar();

  EXPECT_EQ(custom->superview(), bar);
  // The y of 7 centres the view in the bar: (44 - 30) / 2.
  EXPECT_EQ(custom->frame(), (Rect{6, 7, 30, 30}));
  ASSERT_EQ(bar->rightItemViews().size(), 1u);
  auto editView = bar->rightItemViews()[0];
  EXPECT_DOUBLE_EQ(editView->frame().maxX(), 375 - ui::NavigationBar::kEdgeMargin);
  // The title is centred on the full width, 375 / 2 = 187.5, although the items at the two sides
  // differ in width. The tolerance allows for rounding to whole points.
  EXPECT_NEAR(bar->titleLabel()->frame().midX(), 187.5, 0.5);

  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(window, "Edit")));
  EXPECT_EQ(taps, 1);
  edit->setEnabled(false);
  // The result of this tap is not checked; what counts is that the action does not run again, so
  // taps stays 1.
  ui::testing::tap(ui::testing::findByText(window, "Edit"));
  EXPECT_EQ(taps, 1);

  // Items changed later show at once.
  edit->setTitle("Done");
  EXPECT_TRUE(ui::testing::showsText(window, "Done"));
  auto titleView = ui::Label::create({0, 0, 120, 30});
  titleView->setText("Custom");
  root->navigationItem()->setTitleView(titleView);
  EXPECT_EQ(titleView->superview(), bar);
  EXPECT_TRUE(bar->titleLabel()->isHidden());
  EXPECT_NEAR(titleView->frame().midX(), 187.5, 0.5);

  // A title view as wide as the screen is narrowed to end before the right item.
  auto wide = ui::View::create({0, 0, 375, 44});
  root->navigationItem()->setTitleView(wide);
  // The left side is bounded too: the title view may not start before the custom view ends, at 6 +
  // 30 = 36.
  EXPECT_GE(wide->frame().x(), custom->frame().maxX());
  ASSERT_EQ(bar->rightItemViews().size(), 1u);
  EXPECT_DOUBLE_EQ(wide->frame().maxX(), bar->rightItemViews()[0]->frame().x() - ui::NavigationBar::kItemSpacing);
}

// Drags a finger from the left edge of the screen across it.
void edgeSwipe(const std::shared_ptr<ui::Window>& window, double distance, double seconds) {
  // Starts 5 points from the edge, so that the edge pan can pick the touch up. A distance of 250
  // ends at x 255.
  ui::testing::drag(window, {5, 300}, {5 + distance, 300}, seconds, 10);
}

TEST_F(NavigationControllerTest, EdgePanPopsWhenItGoesFarEnough) {
  auto home = screen("Home");
  auto navigation = NavigationController::create(home);
  auto window = ui::testing::makeWindow(navigation);
  auto detail = screen("Detail");
  navigation->pushViewController(detail, false);
  log->clear();

  // 250 of 375 points is two thirds of the width, enough to complete the pop. The clock then runs
  // on so that the rest of the slide can finish after the finger lifts.
  edgeSwipe(window, 250, 1.0);
  advance(kTransition);
  EXPECT_EQ(navigation->topViewController(), home);
  EXPECT_EQ(detail->parentViewController(), nullptr);
  EXPECT_EQ(home->appearanceState(), ui::ViewController::AppearanceState::appeared);
  EXPECT_EQ(detail->view()->superview(), nullptr);
}

TEST_F(NavigationControllerTest, ShortEdgePanPutsTheScreenBack) {
  auto home = screen("Home");
  auto navigation = NavigationController::create(home);
  auto window = ui::testing::makeWindow(navigation);
  auto detail = screen("Detail");
  navigation->pushViewController(detail, false);
  log->clear();

  // 60 of 375 points is 16 percent of the width, too little to pop.
  edgeSwipe(window, 60, 1.0);
  advance(kTransition);
  EXPECT_EQ(navigation->topViewController(), detail);
  // The pan starts a pop and then reverses it, so both screens get a second "will" event in the
  // other direction before their "did" events. No move events appear, because Detail never leaves
  // its parent.
  EXPECT_EQ(*log, (EventLog{"Detail.willDisappear", "Home.willAppear", "Home.willDisappear", "Detail.willAppear",
                            "Home.didDisappear", "Detail.didAppear"}));
  EXPECT_EQ(home->view()->superview(), nullptr);
  EXPECT_EQ(detail->view()->frame(), navigation->contentFrameFor(*detail));
}

// Refuses every gesture and counts the requests, so a test can tell a refused pan from one that
// never asked.
class RefusingDelegate : public ui::GestureRecognizerDelegate {
 public:
  bool gestureRecognizerShouldBegin(ui::GestureRecognizer&) override {
    ++asked;
    return false;
  }
  int asked = 0;
};

TEST_F(NavigationControllerTest, EdgePanAsksItsDelegateAndNeverPopsTheRoot) {
  auto home = screen("Home");
  auto navigation = NavigationController::create(home);
  auto window = ui::testing::makeWindow(navigation);
  // With only the root on the stack, even a swipe that is long enough has nothing to pop and must
  // leave Home appeared.
  edgeSwipe(window, 250, 1.0);
  advance(kTransition);
  EXPECT_EQ(navigation->viewControllers().size(), 1u);
  EXPECT_EQ(home->appearanceState(), ui::ViewController::AppearanceState::appeared);

  auto detail = screen("Detail");
  navigation->pushViewController(detail, false);
  auto refusing = std::make_shared<RefusingDelegate>();
  navigation->interactivePopGestureRecognizer()->setDelegate(refusing);
  edgeSwipe(window, 250, 1.0);
  advance(kTransition);
  // Without this check the test would also pass if the swipe had never reached the recognizer.
  EXPECT_GT(refusing->asked, 0);
  EXPECT_EQ(navigation->topViewController(), detail);
}

TEST_F(NavigationControllerTest, PushedControllerHidesTheTabBarAndPopsBack) {
  auto shelf = screen("Shelf");
  auto navigation = NavigationController::create(shelf);
  auto tabs = ui::TabBarController::create();
  tabs->setViewControllers({navigation, screen("Mine")});
  auto window = ui::testing::makeWindow(tabs);
  auto tabBar = tabs->tabBar();
  EXPECT_FALSE(tabBar->isHidden());

  auto reader = screen("Reader");
  reader->setHidesBottomBarWhenPushed(true);
  navigation->pushViewController(reader, true);
  advance(kTransition);
  EXPECT_TRUE(tabBar->isHidden());
  EXPECT_TRUE(tabs->isTabBarHidden());
  // "Mine" is the title of the other tab, so its absence shows that the tab bar is really out of
  // sight and not merely flagged as hidden.
  EXPECT_FALSE(ui::testing::showsText(window, "Mine"));

  // A screen pushed above it keeps the bar hidden.
  auto page = screen("Page");
  // Page does not ask for a hidden bar itself. The bar stays away because Reader, below it on the
  // stack, does.
  navigation->pushViewController(page, false);
  EXPECT_TRUE(tabBar->isHidden());
  navigation->popViewController(false);
  EXPECT_TRUE(tabBar->isHidden());

  // The bar is back as soon as the pop starts.
  navigation->popViewController(true);
  // Read before the clock moves, so the bar has to return at the start of the pop and not at its
  // end.
  EXPECT_FALSE(tabBar->isHidden());
  advance(kTransition);
  EXPECT_FALSE(tabBar->isHidden());
  EXPECT_TRUE(ui::testing::showsText(window, "Mine"));
  // The lookup goes through the tab controller and the navigation controller down to the screen
  // itself.
  EXPECT_EQ(ui::testing::visibleViewController(*window), shelf);
}

TEST_F(NavigationControllerTest, SetViewControllersReplacesTheStack) {
  auto a = screen("a");
  auto b = screen("b");
  auto navigation = NavigationController::create(a);
  auto window = ui::testing::makeWindow(navigation);
  auto c = screen("c");
  // Neither b nor c was on the stack before, and a is in neither place of the new one, so a has to
  // be detached and c shown in the same call.
  navigation->setViewControllers({b, c}, false);
  EXPECT_EQ(navigation->viewControllers(), (NavigationController::Controllers{b, c}));
  EXPECT_EQ(a->parentViewController(), nullptr);
  EXPECT_EQ(c->appearanceState(), ui::ViewController::AppearanceState::appeared);
  EXPECT_EQ(a->appearanceState(), ui::ViewController::AppearanceState::disappeared);
  // b was never shown, but as the screen below the top it still gives the back button its title.
  EXPECT_EQ(navigation->navigationBar()->backButton()->currentTitle(), "b");
}

TEST_F(NavigationControllerTest, StatusBarAndOrientationComeFromTheStack) {
  auto top = screen("top");
  // Set before the window exists, so the value is in place when the screen is first shown.
  top->statusBarHidden = true;
  auto navigation = NavigationController::create(top);
  auto window = ui::testing::makeWindow(navigation);
  EXPECT_TRUE(ui::Application::shared()->isStatusBarHidden());
  EXPECT_EQ(ui::Application::shared()->statusBarStyle(), ui::StatusBarStyle::defaultStyle);
  navigation->navigationBar()->setBarStyle(ui::BarStyle::black);
  // The style follows the bar's own style and changes at once, with no clock step or new
  // transition in between.
  EXPECT_EQ(ui::Application::shared()->statusBarStyle(), ui::StatusBarStyle::lightContent);
  EXPECT_EQ(navigation->supportedInterfaceOrientations(), ui::InterfaceOrientationMask::portrait);
}

}  // namespace
