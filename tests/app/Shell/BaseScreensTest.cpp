/*
 * Checks the base screen and the navigation around it: blank-text, digest, colour and thumbnail
 * helpers, the title label, the back button, the swipe back and the look of the bar. The helper
 * tests call static functions and need no fixture. The others run on a main loop fixture, and
 * those about navigation put a controller in a window, move time on by hand and then read the
 * resulting state. Analytics records are shared by the process, so the fixture clears them before
 * a test body runs.
 */
#include <gtest/gtest.h>

#include "app/BaseScreens/CustomNavigationController.h"
#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Views/KPNaigationBarBackView.h"
#include "platform/foundation/Geometry.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/BarButtonItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/NavigationItem.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::Value;

struct BlankCase {
  Value value;
  bool blank;
};

TEST(FatherViewControllerBlankString, TellsBlankTextsApart) {
  // Spaces, tabs and the ideographic space U+3000 count as blank, but a newline does not. The null
  // words match in lower case, so "Null" is text. A value that is neither null nor text is not
  // blank, even 0 or an empty object.
  const std::vector<BlankCase> cases{
      {Value(), true},           {Value(""), true},        {Value("   "), true},  {Value("\t \t"), true},
      {Value("(null)"), true},   {Value("null"), true},    {Value("<null>"), true}, {Value("\n"), false},
      {Value(" a "), false},     {Value("Null"), false},   {Value(0), false},      {Value::object(), false},
      {Value("\u3000"), true},   {Value("0"), false},
  };
  for (const BlankCase& test : cases) {
    EXPECT_EQ(FatherViewController::isBlankString(test.value), test.blank) << test.value.dump();
  }
  // The overloads for optional and C strings must take a missing string as blank instead of
  // reading it.
  EXPECT_TRUE(FatherViewController::isBlankString(std::optional<std::string>()));
  EXPECT_TRUE(FatherViewController::isBlankString(static_cast<const char*>(nullptr)));
  EXPECT_FALSE(FatherViewController::isBlankString(std::string("书")));
}

TEST(FatherViewControllerHelpers, DigestsColoursAndThumbnails) {
  EXPECT_EQ(FatherViewController::md5(std::string("abc")), "900150983cd24fb0d6963f7d28e17f72");
  // No text gives no digest, which differs from the digest of an empty string.
  EXPECT_EQ(FatherViewController::md5(std::nullopt), std::nullopt);
  EXPECT_EQ(FatherViewController::changeColorToRGB("1e1e1e"), graphics::Color::hex(0x1e1e1e));
  // The "_s" goes before the first dot of the name, not before the extension: "a.b.jpg" becomes
  // "a_s.b.jpg".
  EXPECT_EQ(FatherViewController::getThumb_sURL("http://i/", "works/a.b.jpg"), "http://i/works/a_s.b.jpg");
  EXPECT_EQ(FatherViewController::getThumb_sURL("http://i/", "pic.png"), "http://i/pic_s.png");
}

class BaseScreensTest : public MainLoopFixture {
 protected:
  // Without this, page views left by an earlier test would break the comparison of the whole
  // record list below.
  BaseScreensTest() { sdk::Analytics::shared().clearRecords(); }

  ui::testing::UIStateReset uiState;
};

TEST_F(BaseScreensTest, TitleViewIsACentredLabelOfTheText) {
  auto screen = FatherViewController::create();
  auto label = screen->setATitleView("一个很长很长很长很长很长很长很长很长很长的标题");
  EXPECT_EQ(screen->navigationItem()->titleView(), label);
  // The label keeps a width of 200 however long the text is, centred in 375: (375 - 200) / 2 =
  // 87.5. A long title has to shrink its font to fit.
  EXPECT_EQ(label->frame(), foundation::Rect(87.5, 0, 200, 44));
  EXPECT_EQ(label->font(), graphics::Font::systemFont(17));
  EXPECT_EQ(label->textColor(), graphics::Color::black());
  EXPECT_EQ(label->textAlignment(), graphics::TextAlignment::center);
  EXPECT_TRUE(label->adjustsFontSizeToFitWidth());

  auto red = screen->setATitleView("红", "ignored", graphics::Color::hex(0xff0000));
  EXPECT_EQ(red->textColor(), graphics::Color::hex(0xff0000));
}

TEST_F(BaseScreensTest, PushedScreensGetABackButtonAndHideTheTabBar) {
  auto home = FatherViewController::create("首页");
  // The root must keep the tab bar. The detail screen leaves this setting alone, and pushing it
  // hides the bar.
  home->setHidesBottomBarWhenPushed(false);
  auto navigation = CustomNavigationController::create(home);
  auto tabs = ui::TabBarController::create();
  tabs->setViewControllers({navigation});
  auto window = ui::testing::makeWindow(tabs);
  EXPECT_EQ(home->view()->backgroundColor(), graphics::Color::hex(0xf6f6f6));
  EXPECT_EQ(home->navigationItem()->leftBarButtonItem(), nullptr);
  EXPECT_FALSE(tabs->isTabBarHidden());

  auto detail = FatherViewController::create("详情");
  navigation->pushViewController(detail, true);
  // The push is animated, so its results are read after the transition has run.
  ui::testing::advance(ui::NavigationController::kTransitionDuration);
  EXPECT_TRUE(tabs->isTabBarHidden());
  auto back = ui::testing::findByAccessibilityId(window, "backButton");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(navigation->navigationBar()->leftItemViews().size(), 1u);

  // A HUD still showing when the user leaves must go with the screen.
  ui::StatusHUD::showWithStatus("loading");
  ASSERT_TRUE(ui::testing::tap(back));
  // The sum covers the pop and the fade even if one starts after the other ends.
  ui::testing::advance(ui::NavigationController::kTransitionDuration + ui::StatusHUD::kFadeDuration);
  EXPECT_EQ(navigation->topViewController(), home);
  EXPECT_FALSE(ui::StatusHUD::isVisible());
  EXPECT_FALSE(tabs->isTabBarHidden());

  // Both screens log the same class name, so the order shows in the kinds: the screen being left
  // ends before the next one begins.
  std::vector<std::string> pages;
  for (const auto& record : sdk::Analytics::shared().records()) {
    pages.push_back((record.kind == sdk::Analytics::Kind::beginPageView ? "begin " : "end ") + record.name);
  }
  // home, then the detail page, then home again.
  EXPECT_EQ(pages, (std::vector<std::string>{"begin FatherViewController", "end FatherViewController",
                                             "begin FatherViewController", "end FatherViewController",
                                             "begin FatherViewController"}));
}

TEST_F(BaseScreensTest, TheBackViewTakesTouchesAroundItsArrow) {
  // The touches go through a larger parent, because the touch area reaches beyond the back view's
  // own frame.
  auto holder = ui::View::create({0, 0, 200, 100});
  auto backView = KPNaigationBarBackView::create();
  backView->setFrame({20, 20, 22, 22});
  holder->addSubview(backView);
  int taps = 0;
  backView->backButton()->onClick = [&](ui::Control&) { ++taps; };
  EXPECT_EQ(backView->backButton()->frame(), foundation::Rect(0, 0, 22, 22));

  // (-8, -10) to (52, 20) in the view: 12...72 across, 10...40 down.
  for (foundation::Point inside : {foundation::Point{13, 11}, {71, 39}, {30, 30}}) {
    EXPECT_EQ(ui::testing::hitView(holder, inside), backView->backButton()) << inside.x << "," << inside.y;
    ui::testing::tapAt(holder, inside);
  }
  EXPECT_EQ(taps, 3);
  // These points lie one unit past the left, right, bottom and top edges. The view itself spans 20
  // to 42 down, so (30, 41) is inside its frame and still must miss the button.
  for (foundation::Point outside : {foundation::Point{11, 20}, {73, 30}, {30, 41}, {30, 9}}) {
    EXPECT_NE(ui::testing::hitView(holder, outside), backView->backButton()) << outside.x << "," << outside.y;
  }
}

// A screen that decides for itself whether it may be popped. It refuses until the flag is set, and
// the flag can change while the screen is on the stack.
class GuardedScreen : public FatherViewController, public NaviPopDecider {
 public:
  static std::shared_ptr<GuardedScreen> create() { return std::shared_ptr<GuardedScreen>(new GuardedScreen()); }
  bool canNaviPopSuccess() override { return allowsPop; }
  bool allowsPop = false;
};

TEST_F(BaseScreensTest, SwipeBackIsRefusedOnTheRootAndByAScreenThatSaysNo) {
  auto home = FatherViewController::create("首页");
  auto navigation = CustomNavigationController::create(home);
  auto window = ui::testing::makeWindow(navigation);
  // The behaviour is an object apart from the navigation controller, found through it, and serves
  // as the delegate of the pop gesture.
  auto behaviour = CustomNavigationController::of(*navigation);
  ASSERT_NE(behaviour, nullptr);
  auto gesture = navigation->interactivePopGestureRecognizer();
  EXPECT_EQ(gesture->delegate(), behaviour);
  // With the root alone on the stack there is nothing to pop, so the swipe must not begin.
  EXPECT_FALSE(behaviour->gestureRecognizerShouldBegin(*gesture));

  auto guarded = GuardedScreen::create();
  navigation->pushViewController(guarded, false);
  EXPECT_FALSE(behaviour->gestureRecognizerShouldBegin(*gesture));
  // Real touches from the left edge check that the refusal holds in practice. The wait after them
  // would let a wrongly started pop finish and show.
  ui::testing::drag(window, {2, 300}, {250, 300}, 0.3, 10);
  ui::testing::advance(1);
  EXPECT_EQ(navigation->topViewController(), guarded);

  guarded->allowsPop = true;
  EXPECT_TRUE(behaviour->gestureRecognizerShouldBegin(*gesture));
  // A screen that is no NaviPopDecider has no say, and the swipe is allowed.
  navigation->pushViewController(FatherViewController::create("plain"), false);
  EXPECT_TRUE(behaviour->gestureRecognizerShouldBegin(*gesture));

  // The gesture holds its delegate weakly. Once emptied, it must get the same behaviour object
  // back, not a new one.
  gesture->setDelegate(std::weak_ptr<ui::GestureRecognizerDelegate>());
  CustomNavigationController::setPopGesDelegate(*navigation);
  EXPECT_EQ(gesture->delegate(), behaviour);
}

TEST_F(BaseScreensTest, TheBarLookAppliesToControllersMadeBeforeAndAfter) {
  // Made before the look is set up, this controller shows that the setup also reaches bars that
  // already exist.
  auto before = CustomNavigationController::create(FatherViewController::create("a"));
  CustomNavigationController::setupBarAppearance();
  auto after = CustomNavigationController::create(FatherViewController::create("b"));
  for (const auto& navigation : {before, after}) {
    EXPECT_FALSE(navigation->navigationBar()->isTranslucent());
    EXPECT_EQ(navigation->navigationBar()->barTintColor(), graphics::Color::whiteColor());
  }
}

}  // namespace
