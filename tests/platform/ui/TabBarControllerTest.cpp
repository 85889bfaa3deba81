/*
 * Shows a tab bar controller in a test window and checks how selection, the bar's buttons and the
 * child screens stay in step. Recording controllers write their appearance events to one shared
 * log, while a separate delegate notes selection questions and can refuse a tab by title. Tests
 * change the selection by tap or by code, then compare index, images, logs and view parents. The
 * fixture only builds the controller; each test makes its own window, so settings can be put in
 * place before anything appears.
 */
#include "platform/ui/TabBarController.h"

#include <gtest/gtest.h>

#include "ControllerTestSupport.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarButton.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"

namespace {

using foundation::Rect;
using ui::TabBarController;

// The position here is the tab index, and each title also serves as its controller's name in the
// log, so index 2 is found there as "圈子".
const std::vector<std::string> kTabTitles = {"首页", "书架", "圈子", "消息", "我的"};

class TabBarControllerTest : public ControllerTestFixture {
 protected:
  TabBarControllerTest() {
    // Both images are made once and shared by all tabs, so a test can tell which one a button
    // shows by comparing pointers.
    normalImage = graphics::Image::solidColor(graphics::Color::white(0.5), {25, 25}, 2);
    selectedImage = graphics::Image::solidColor(graphics::Color::rgb255(255, 120, 0), {25, 25}, 2);
    for (const auto& title : kTabTitles) {
      auto controller = RecordingController::create(title, log);
      controller->setTitle(title);
      controller->setTabBarItem(ui::TabBarItem::create(title, normalImage, selectedImage));
      screens.push_back(controller);
    }
    tabs = TabBarController::create();
    tabs->setViewControllers({screens.begin(), screens.end()});
  }

  // Looks the button up on each call, so it stays right after the controllers are replaced; at()
  // throws if the index has no button.
  std::shared_ptr<ui::TabBarButton> button(std::size_t index) { return tabs->tabBar()->buttons().at(index); }

  std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
  std::shared_ptr<const graphics::Image> normalImage;
  std::shared_ptr<const graphics::Image> selectedImage;
  std::vector<std::shared_ptr<RecordingController>> screens;
  std::shared_ptr<TabBarController> tabs;
};

class SelectionDelegate : public ui::TabBarControllerDelegate {
 public:
  bool tabBarControllerShouldSelect(TabBarController&, ui::ViewController& controller) override {
    // The question is recorded before it is answered, so a refused tap leaves a "should" entry
    // without a matching "did".
    events.push_back("should " + controller.title());
    return controller.title() != refused;
  }
  void tabBarControllerDidSelect(TabBarController&, ui::ViewController& controller) override {
    events.push_back("did " + controller.title());
  }
  // No tab has the title "none", so every tab is allowed until a test changes this.
  std::string refused = "none";
  std::vector<std::string> events;
};

TEST_F(TabBarControllerTest, ShowsFiveTabsAndTheFirstScreen) {
  auto window = ui::testing::makeWindow(tabs);
  ASSERT_EQ(tabs->tabBar()->buttons().size(), 5u);
  EXPECT_EQ(tabs->selectedIndex(), 0u);
  EXPECT_EQ(tabs->selectedViewController(), screens[0]);
  // The bar takes the bottom 49 points of a 667-point window: 618 + 49 = 667.
  EXPECT_EQ(tabs->tabBar()->frame(), (Rect{0, 618, 375, 49}));
  for (std::size_t i = 0; i < kTabTitles.size(); ++i) {
    EXPECT_TRUE(ui::testing::showsText(window, kTabTitles[i]));
    // Five equal tabs share 375 points, 75 each, so the centre of tab 2 is at 37.5 + 150 = 187.5.
    EXPECT_NEAR(button(i)->frame().midX(), 37.5 + 75.0 * static_cast<double>(i), 0.01);
    EXPECT_EQ(button(i)->imageView()->image(), i == 0 ? selectedImage : normalImage);
  }
  EXPECT_EQ(screens[0]->appearanceState(), ui::ViewController::AppearanceState::appeared);
  EXPECT_EQ(screens[1]->appearanceState(), ui::ViewController::AppearanceState::disappeared);
  // A tab's view is not loaded until the tab is first shown, yet its state already reads as
  // disappeared.
  EXPECT_FALSE(screens[1]->isViewLoaded());
  // The selected title takes the tint, the others the grey.
  EXPECT_EQ(button(0)->titleLabel()->textColor(), tabs->tabBar()->tintColor());
  EXPECT_NE(button(1)->titleLabel()->textColor(), tabs->tabBar()->tintColor());
}

TEST_F(TabBarControllerTest, TappingATabAsksTheDelegateAndSwapsScreens) {
  auto delegate = std::make_shared<SelectionDelegate>();
  tabs->setDelegate(delegate);
  auto window = ui::testing::makeWindow(tabs);
  // Drops what the first appearance in the window logged, so the entries checked below come from
  // the tap alone.
  log->clear();

  ASSERT_TRUE(ui::testing::tap(button(2)));
  EXPECT_EQ(tabs->selectedIndex(), 2u);
  EXPECT_EQ(delegate->events, (std::vector<std::string>{"should 圈子", "did 圈子"}));
  EXPECT_EQ(entriesOf(*log, "首页."), (EventLog{"首页.willDisappear", "首页.didDisappear"}));
  EXPECT_EQ(entriesOf(*log, "圈子.willAppear").size(), 1u);
  // The screen left behind is taken out of the view tree, not just covered by the new one.
  EXPECT_EQ(screens[0]->view()->superview(), nullptr);
  EXPECT_EQ(screens[2]->view()->window(), window);
  EXPECT_EQ(tabs->tabBar()->selectedItem(), screens[2]->tabBarItem());
  EXPECT_EQ(button(2)->imageView()->image(), selectedImage);

  delegate->refused = "消息";
  ui::testing::tap(button(3));
  EXPECT_EQ(tabs->selectedIndex(), 2u);

  // Selecting by code does not ask the delegate.
  delegate->events.clear();
  tabs->setSelectedIndex(3);
  EXPECT_EQ(tabs->selectedIndex(), 3u);
  EXPECT_TRUE(delegate->events.empty());
  // With five tabs index 9 is out of range; the call is ignored and not cut down to the last tab,
  // so 3 stays selected.
  tabs->setSelectedIndex(9);
  EXPECT_EQ(tabs->selectedIndex(), 3u);
}

TEST_F(TabBarControllerTest, BadgesShowTheirText) {
  auto window = ui::testing::makeWindow(tabs);
  auto item = screens[3]->tabBarItem();
  EXPECT_TRUE(button(3)->badgeView()->isHidden());

  item->setBadgeValue("12");
  EXPECT_FALSE(button(3)->badgeView()->isHidden());
  EXPECT_TRUE(ui::testing::showsText(window, "12"));
  // However short its text, the badge is at least as wide as it is high.
  EXPECT_GE(button(3)->badgeView()->frame().width(), ui::TabBarButton::kBadgeHeight);

  // An empty badge is a dot without text.
  item->setBadgeValue("");
  EXPECT_EQ(button(3)->badgeView()->frame().size, (foundation::Size{ui::TabBarButton::kDotSide, ui::TabBarButton::kDotSide}));
  EXPECT_FALSE(ui::testing::showsText(window, "12"));

  // No value hides the badge, unlike the empty string, which keeps it visible.
  item->setBadgeValue(std::nullopt);
  EXPECT_TRUE(button(3)->badgeView()->isHidden());
}

TEST_F(TabBarControllerTest, ContentGoesUnderTheBarOnlyWhenItCan) {
  struct Case {
    bool translucent;
    bool hidden;
    double height;
  };
  // Only a bar that is both opaque and visible takes room from the screen: 667 - 49 = 618. In the
  // other two cases the content gets the full height.
  for (const Case& c : std::vector<Case>{{true, false, 667}, {false, false, 618}, {false, true, 667}}) {
    SCOPED_TRACE(testing::Message() << c.translucent << " " << c.hidden);
    tabs->tabBar()->setTranslucent(c.translucent);
    tabs->setTabBarHidden(c.hidden);
    auto window = ui::testing::makeWindow(tabs);
    EXPECT_EQ(screens[0]->view()->frame(), (Rect{0, 0, 375, c.height}));
  }
}

// A tap counts only if it reaches the button, so a screen placed above it by the push or by the
// tab change would leave the counter short of 2.
TEST_F(TabBarControllerTest, OverlayOnItsViewStaysAboveEveryScreen) {
  auto navigation = ui::NavigationController::create(RecordingController::create("root", log));
  tabs->setViewControllers({navigation, screens[1]});
  auto window = ui::testing::makeWindow(tabs);
  int taps = 0;
  auto floating = ui::Button::create({300, 500, 60, 60});
  floating->setTitle("Write");
  floating->addTarget(ui::ControlEvents::touchUpInside, [&](ui::Control&) { ++taps; });
  tabs->view()->addSubview(floating);

  navigation->pushViewController(RecordingController::create("detail", log), false);
  EXPECT_TRUE(ui::testing::tap(floating));
  tabs->setSelectedIndex(1);
  EXPECT_TRUE(ui::testing::tap(floating));
  EXPECT_EQ(taps, 2);
}

TEST_F(TabBarControllerTest, ReplacingTheControllersKeepsTheSelectionWhenItStays) {
  auto window = ui::testing::makeWindow(tabs);
  tabs->setSelectedIndex(2);
  tabs->setViewControllers({screens[2], screens[4]});
  // The selection follows the controller and not the number: screens[2] was at index 2 and is now
  // at 0.
  EXPECT_EQ(tabs->selectedIndex(), 0u);
  EXPECT_EQ(tabs->selectedViewController(), screens[2]);
  EXPECT_EQ(screens[0]->parentViewController(), nullptr);
  EXPECT_EQ(tabs->tabBar()->buttons().size(), 2u);

  // The selected controller is missing from this list, so selection falls back to the first one,
  // and the appearance states have to change with it.
  tabs->setViewControllers({screens[0], screens[1]});
  EXPECT_EQ(tabs->selectedViewController(), screens[0]);
  EXPECT_EQ(screens[2]->appearanceState(), ui::ViewController::AppearanceState::disappeared);
  EXPECT_EQ(screens[0]->appearanceState(), ui::ViewController::AppearanceState::appeared);
}

}  // namespace
