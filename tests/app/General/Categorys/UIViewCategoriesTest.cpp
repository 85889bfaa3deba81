/*
 * Checks the helpers that add behaviour to views, buttons, responders and navigation controllers.
 * Tests build small view trees, put them in a window where touches or visibility matter, and then
 * compare what the helper answers with what the tree should give. Touch tests go through real hit
 * testing as well as calling the helper directly, which shows that the button itself uses the
 * enlarged area. For router events, two small classes stand for the two ways a responder can act:
 * end the event or pass it on.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/General/Categorys/UIButtonEnlargeEdge.h"
#include "app/General/Categorys/UIButtonHelp.h"
#include "app/General/Categorys/UINavigationControllerIOS7Support.h"
#include "app/General/Categorys/UIResponderRouter.h"
#include "app/General/Categorys/UIScrollViewAllowPanGestureEventPass.h"
#include "app/General/Categorys/UIViewViewController.h"
#include "app/General/Categorys/UIViewZYExtension.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScreenEdgePanGestureRecognizer.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

using foundation::Rect;
using foundation::Value;

namespace {

class UIViewCategoriesTest : public MainLoopFixture {
 protected:
  ui::testing::UIStateReset _reset;
};

// The search begins at the next responder above the view. The root view of inner therefore answers
// outer, not inner, and the root view of outer has no controller above it.
TEST_F(UIViewCategoriesTest, GetVCStartsAboveTheView) {
  auto outer = ui::ViewController::create();
  auto inner = ui::ViewController::create();
  outer->view()->addSubview(inner->view());
  auto cell = ui::View::create({0, 0, 10, 10});
  inner->view()->addSubview(cell);
  EXPECT_EQ(UIViewViewController::getVC(*cell), inner);
  EXPECT_EQ(UIViewViewController::getVC(*inner->view()), outer);
  EXPECT_EQ(UIViewViewController::getVC(*outer->view()), nullptr);
}

// One condition is broken at a time and then restored, so each refusal has a single cause. An
// alpha of 0.01 already counts as invisible while 0.02 does not, and x = 400 lies beyond the
// window's width of 375. The last view is in no window at all.
TEST_F(UIViewCategoriesTest, ShowingOnTheKeyWindow) {
  auto screen = ui::ViewController::create();
  auto window = ui::testing::makeWindow(screen, {375, 667});
  auto badge = ui::View::create({10, 10, 20, 20});
  screen->view()->addSubview(badge);
  EXPECT_TRUE(UIViewZYExtension::isShowingOnKeyWindow(*badge));

  badge->setAlpha(0.01);
  EXPECT_FALSE(UIViewZYExtension::isShowingOnKeyWindow(*badge));
  badge->setAlpha(0.02);
  EXPECT_TRUE(UIViewZYExtension::isShowingOnKeyWindow(*badge));
  badge->setHidden(true);
  EXPECT_FALSE(UIViewZYExtension::isShowingOnKeyWindow(*badge));
  badge->setHidden(false);
  badge->setFrame({400, 10, 20, 20});
  EXPECT_FALSE(UIViewZYExtension::isShowingOnKeyWindow(*badge));
  EXPECT_FALSE(UIViewZYExtension::isShowingOnKeyWindow(*ui::View::create({0, 0, 10, 10})));
}

TEST_F(UIViewCategoriesTest, EnlargedButtonsTakeTouchesAroundThem) {
  auto screen = ui::ViewController::create();
  auto window = ui::testing::makeWindow(screen, {375, 667});
  auto button = ui::Button::create({100, 100, 20, 20});
  int taps = 0;
  button->addTarget(ui::ControlEvents::touchUpInside, [&](ui::Control&) { ++taps; });
  screen->view()->addSubview(button);

  // Outside the bounds, inside the enlarged area: (-5, 25) in the button.
  const foundation::Point nearby{95, 125};
  // First proves that the point misses the button, so the hit after enlarging can come from
  // nothing but the new edges.
  EXPECT_NE(ui::testing::hitView(window, nearby), button);
  UIButtonEnlargeEdge::setEnlargeEdge(*button, 10);
  // Ten points on each side move the origin to -10 and make 20 + 2 * 10 = 40 points each way. The
  // point (-5, 25) falls inside, (-11, 0) just outside.
  EXPECT_EQ(UIButtonEnlargeEdge::enlargedRect(*button), Rect(-10, -10, 40, 40));
  EXPECT_TRUE(UIButtonEnlargeEdge::pointInside(*button, {-5, 25}, nullptr));
  EXPECT_FALSE(UIButtonEnlargeEdge::pointInside(*button, {-11, 0}, nullptr));
  EXPECT_EQ(ui::testing::hitView(window, nearby), button);
  ui::testing::tapAt(window, nearby);
  EXPECT_EQ(taps, 1);

  // The amounts go top, right, bottom, left, and replace the earlier ones. With 30 on the right
  // the button reaches from x = 100 to 150, so 145 hits it.
  UIButtonEnlargeEdge::setEnlargeEdgeWithTop(*button, 0, 30, 0, 0);
  EXPECT_EQ(UIButtonEnlargeEdge::enlargedRect(*button), Rect(0, 0, 50, 20));
  EXPECT_EQ(ui::testing::hitView(window, {145, 110}), button);
}

// The four amounts are stored separately under their own keys, and the enlarged area applies once
// all four are there. With the left one missing, the plain bounds decide, so (-5, 25) is outside
// again.
TEST_F(UIViewCategoriesTest, ThreeStoredAmountsLeaveTheButtonAsItIs) {
  auto button = ui::Button::create({0, 0, 20, 20});
  for (const char* key : {UIButtonEnlargeEdge::kTopEdgeKey, UIButtonEnlargeEdge::kRightEdgeKey,
                          UIButtonEnlargeEdge::kBottomEdgeKey}) {
    button->setAssociatedObject(key, std::make_shared<float>(10.0f));
  }
  EXPECT_EQ(UIButtonEnlargeEdge::enlargedRect(*button), button->bounds());
  EXPECT_FALSE(UIButtonEnlargeEdge::pointInside(*button, {-5, 25}, nullptr));
  EXPECT_TRUE(UIButtonEnlargeEdge::pointInside(*button, {5, 5}, nullptr));
}

TEST_F(UIViewCategoriesTest, ImageAndTitleButtons) {
  auto button = ui::Button::create({50, 50, 100, 40});
  int taps = 0;
  // Empty insets and a font size of 0 ask for the defaults, which the checks below show to be caps
  // of 15 and a size of 12.
  UIButtonHelp::buttonWithNormalImageName(*button, "images/arrow.png", std::nullopt, {}, "arrow", "确定", 0,
                                          [&](ui::Control&) { ++taps; });
  const auto background = button->backgroundImage(ui::ControlState::normal);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->capInsets().top, 15);
  EXPECT_EQ(background->capInsets().left, 15);
  EXPECT_EQ(button->title(ui::ControlState::highlighted), "确定");
  EXPECT_EQ(button->titleLabel()->font().pointSize(), 12);
  EXPECT_EQ(button->titleLabel()->shadowOffset(), (foundation::Size{1, -1}));
  // The picture laid over the background is a subview of its own. Leaving out the button's
  // built-in image view finds it.
  std::shared_ptr<ui::ImageView> layerImage;
  for (const auto& subview : button->subviews()) {
    auto imageView = std::dynamic_pointer_cast<ui::ImageView>(subview);
    if (imageView && imageView != button->imageView()) layerImage = imageView;
  }
  ASSERT_NE(layerImage, nullptr);
  EXPECT_FALSE(layerImage->image()->isEmpty());
  // The centre is in the button's own coordinates, half of 100 by 40, so the button's position at
  // (50, 50) plays no part.
  EXPECT_EQ(layerImage->center(), (foundation::Point{50, 20}));

  auto root = ui::View::create({0, 0, 320, 480});
  root->addSubview(button);
  ui::testing::tap(button);
  EXPECT_EQ(taps, 1);

  // A missing normal colour becomes white, while the given highlighted colour is used as it is.
  UIButtonHelp::buttonWithNormalTitleColor(*button, std::nullopt, graphics::Color::black());
  EXPECT_EQ(button->titleColor(ui::ControlState::normal), graphics::Color::whiteColor());
  EXPECT_EQ(button->titleColor(ui::ControlState::highlighted), graphics::Color::black());

  // Insets that are not empty are used as given; the second number is the left one, hence the cap
  // of 6.
  UIButtonHelp::buttonWithSelectedImageName(*button, "images/arrow.png", std::nullopt, {4, 6, 0, 0});
  EXPECT_EQ(button->backgroundImage(ui::ControlState::selected)->capInsets().left, 6);

  // With one title colour given, the highlighted state shows the same colour, and its background
  // is a plain blue picture.
  const auto plain = UIButtonHelp::buttonWithTitle("关注", graphics::Color::black(), std::nullopt, nullptr);
  EXPECT_EQ(plain->title(ui::ControlState::normal), "关注");
  EXPECT_EQ(plain->titleColor(ui::ControlState::highlighted), graphics::Color::black());
  EXPECT_EQ(plain->backgroundImage(ui::ControlState::highlighted)->colorAt(1, 1), graphics::Color::rgba(0, 0, 1));
}

// A screen that takes router events, and one in between that passes them on.
class RoutingScreen : public ui::ViewController, public UIResponderRouter {
 public:
  static std::shared_ptr<RoutingScreen> make() { return std::shared_ptr<RoutingScreen>(new RoutingScreen()); }
  // Does not call the base method, so the event ends here. The name and user id are joined into
  // one text so that a single comparison covers both.
  void routerEventWithName(const std::string& name, const Value& userInfo) override {
    events.push_back(name + " " + foundation::stringValue(userInfo, "userid"));
  }
  std::vector<std::string> events;
};

// Overriding the method takes the event, so it would stop at this view without the call to the
// base method, which hands it to the responders above.
class PassingView : public ui::View, public UIResponderRouter {
 public:
  static std::shared_ptr<PassingView> make() { return std::shared_ptr<PassingView>(new PassingView()); }
  void routerEventWithName(const std::string& name, const Value& userInfo) override {
    ++passed;
    UIResponderRouter::routerEventWithName(name, userInfo);
  }
  int passed = 0;
};

// The cell is a plain view that cannot take events, so sending starts from it and climbs: first
// the list, which counts and forwards, then past the screen's root view to the screen.
TEST_F(UIViewCategoriesTest, RouterEventsTravelUpToTheScreen) {
  auto screen = RoutingScreen::make();
  auto list = PassingView::make();
  auto cell = ui::View::create();
  screen->view()->addSubview(list);
  list->addSubview(cell);

  UIResponderRouter::sendRouterEvent(*cell, "avatarTapped", {{"userid", "7"}});
  EXPECT_EQ(list->passed, 1);
  EXPECT_EQ(screen->events, std::vector<std::string>{"avatarTapped 7"});

  // Nobody above takes it: it ends without effect.
  auto loose = ui::View::create();
  UIResponderRouter::sendRouterEvent(*loose, "lost", Value::object());
  // The count is still 1 from the first event, so the lost one did not reach a screen it has no
  // link to.
  EXPECT_EQ(screen->events.size(), 1u);
}

TEST_F(UIViewCategoriesTest, NavigationEdgePanAndScrollViewAnswers) {
  auto navigation = ui::NavigationController::create(ui::ViewController::create());
  const auto edgePan = UINavigationControllerIOS7Support::screenEdgePanGestureRecognizer(*navigation);
  ASSERT_NE(edgePan, nullptr);
  EXPECT_EQ(edgePan, navigation->interactivePopGestureRecognizer());

  auto plain = ui::ViewController::create();
  auto other = ui::NavigationController::create(plain);
  // This is a copy of the list, so removing recognizers from the view does not disturb the loop
  // over it.
  const auto recognizers = other->view()->gestureRecognizers();
  for (const auto& recognizer : recognizers) other->view()->removeGestureRecognizer(recognizer);
  EXPECT_EQ(UINavigationControllerIOS7Support::screenEdgePanGestureRecognizer(*other), nullptr);

  auto tap = ui::TapGestureRecognizer::create();
  EXPECT_FALSE(UIScrollViewAllowPanGestureEventPass::gestureRecognizerShouldRecognizeSimultaneously(*edgePan, *tap));
}

}  // namespace
