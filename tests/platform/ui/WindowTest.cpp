/*
 * Drives windows through showing, key changes, level order, root replacement, touch delivery and
 * focus, and checks the results through the shared application object. The tests share a fixture
 * whose event log is handed to controllers and to the key-watching window; each appends its
 * callbacks as strings, so a whole sequence can be compared at once. Windows are either created
 * directly, and then start hidden, or made around a root controller by the testing helper. The
 * last test takes the full path from views to a PNG on disk and back to single pixels.
 */
#include "platform/ui/Window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "ControllerTestSupport.h"
#include "platform/foundation/Device.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/TabBarController.h"
#include "platform/ui/TabBarItem.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "testing/TemporarySandbox.h"

namespace {

using foundation::Rect;
using ui::Window;

class WindowTest : public ControllerTestFixture {
 protected:
  // gtest builds a new fixture for each test, so the log starts empty. It is shared because the
  // windows and controllers that write to it keep their own reference.
  std::shared_ptr<EventLog> log = std::make_shared<EventLog>();
};

// Logs key changes instead of acting on them: the two overrides do not call the base class, so the
// log holds just the order in which the hooks were called.
class KeyWatchingWindow : public Window {
 public:
  // The constructor is private, so make_shared cannot be used. Registration needs a finished
  // shared_ptr and therefore comes last, after the log and name that the hooks use are in place.
  static std::shared_ptr<KeyWatchingWindow> create(std::shared_ptr<EventLog> log, std::string name) {
    std::shared_ptr<KeyWatchingWindow> window(new KeyWatchingWindow());
    window->_log = std::move(log);
    window->_name = std::move(name);
    ui::Application::shared()->windowWasCreated(window);
    return window;
  }
  void becomeKeyWindow() override { _log->push_back(_name + ".becomeKey"); }
  void resignKeyWindow() override { _log->push_back(_name + ".resignKey"); }

 private:
  KeyWatchingWindow() : Window(Rect{0, 0, 375, 667}) {}
  std::shared_ptr<EventLog> _log;
  std::string _name;
};

TEST_F(WindowTest, StartsHiddenAndBecomesKeyWhenShown) {
  auto first = KeyWatchingWindow::create(log, "first");
  auto second = KeyWatchingWindow::create(log, "second");
  EXPECT_FALSE(first->isVisible());
  EXPECT_TRUE(first->isWindow());
  // Creating and registering windows makes none of them key; that takes an explicit call.
  EXPECT_EQ(ui::Application::shared()->keyWindow(), nullptr);

  first->makeKeyAndVisible();
  EXPECT_TRUE(first->isVisible());
  EXPECT_TRUE(first->isKeyWindow());
  second->makeKeyAndVisible();
  EXPECT_FALSE(first->isKeyWindow());
  EXPECT_EQ(ui::Application::shared()->keyWindow(), second);
  // The old key window resigns before the new one is told it is key. No "second.resignKey"
  // appears, because second still holds the key at the end.
  EXPECT_EQ(*log, (EventLog{"first.becomeKey", "first.resignKey", "second.becomeKey"}));
}

TEST_F(WindowTest, WindowsAreOrderedByLevel) {
  auto alert = Window::create();
  alert->setWindowLevel(Window::kLevelAlert);
  auto normal = Window::create();
  auto status = Window::create();
  status->setWindowLevel(Window::kLevelStatusBar);
  // Created as alert, normal, status but listed from the lowest level to the highest, so the level
  // decides and not the order of creation.
  EXPECT_EQ(ui::Application::shared()->windows(), (std::vector<std::shared_ptr<Window>>{normal, status, alert}));
  // This drops the test's only reference to the window. That it then leaves the list shows that
  // the application does not keep windows alive.
  status.reset();
  EXPECT_EQ(ui::Application::shared()->windows(), (std::vector<std::shared_ptr<Window>>{normal, alert}));
}

TEST_F(WindowTest, RootControllerFillsTheWindowAndAppearsWhenShown) {
  auto window = Window::create(Rect{0, 0, 320, 480});
  auto first = RecordingController::create("first", log);
  window->setRootViewController(first);
  EXPECT_EQ(first->view()->frame(), (Rect{0, 0, 320, 480}));
  // Giving a hidden window its root sizes the controller's view, but no appearance callback may
  // come before the window is shown.
  EXPECT_TRUE(entriesOf(*log, "first.willAppear").empty());

  window->makeKeyAndVisible();
  EXPECT_EQ(entriesOf(*log, "first.didAppear").size(), 1u);

  auto second = RecordingController::create("second", log);
  // Cleared so that the comparison below sees only the exchange of the two controllers.
  log->clear();
  window->setRootViewController(second);
  // The old controller has fully disappeared before the new one even loads its view. The window is
  // already visible, so the new one appears at once.
  EXPECT_EQ(*log, (EventLog{"first.willDisappear", "first.didDisappear", "second.loadView", "second.viewDidLoad",
                            "second.willAppear", "second.didAppear"}));
  EXPECT_EQ(first->view()->superview(), nullptr);
  // Subviews run from bottom to top, so the front entry is the lowest view.
  EXPECT_EQ(window->subviews().front(), second->view());
}

TEST_F(WindowTest, OverlaysSitAboveTheRootAndTakeItsTouches) {
  auto root = RecordingController::create("root", log);
  auto window = ui::testing::makeWindow(root);
  int rootTaps = 0;
  auto button = ui::Button::create({100, 100, 100, 44});
  button->addTarget(ui::ControlEvents::touchUpInside, [&](ui::Control&) { ++rootTaps; });
  root->view()->addSubview(button);
  // This first tap proves that the button works uncovered; without it the failing tap below would
  // prove nothing.
  ASSERT_TRUE(ui::testing::tap(button));
  EXPECT_EQ(rootTaps, 1);

  auto overlay = ui::View::create(window->bounds());
  window->addSubview(overlay);
  // The overlay spans the window's whole bounds, so a touch at the button's place lands on it. The
  // tap reports false and the count stays at 1.
  EXPECT_FALSE(ui::testing::tap(button));
  EXPECT_EQ(rootTaps, 1);
  // A root controller set later still goes under the overlay.
  auto other = RecordingController::create("other", log);
  window->setRootViewController(other);
  EXPECT_EQ(window->subviews().back(), overlay);
}

// The least a view needs to take focus and bring up the keyboard: it accepts first responder and
// asks for the keyboard.
class TypingView : public ui::View {
 public:
  static std::shared_ptr<TypingView> create() { return std::shared_ptr<TypingView>(new TypingView()); }
  bool canBecomeFirstResponder() const override { return true; }
  bool wantsKeyboard() const override { return true; }

 private:
  TypingView() : View(Rect{20, 100, 200, 30}) {}
};

TEST_F(WindowTest, FirstResponderLeavesWithTheKey) {
  auto root = RecordingController::create("root", log);
  auto window = ui::testing::makeWindow(root);
  auto field = TypingView::create();
  root->view()->addSubview(field);
  ASSERT_TRUE(field->becomeFirstResponder());
  EXPECT_EQ(window->firstResponder(), field);
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());

  auto other = Window::create();
  EXPECT_EQ(other->firstResponder(), nullptr);
  // Focus goes with the key: when another window takes it, the field resigns, the old window
  // forgets it and the keyboard hides.
  other->makeKeyAndVisible();
  EXPECT_FALSE(field->isFirstResponder());
  EXPECT_EQ(window->firstResponder(), nullptr);
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());

  // The window takes the key back before the field asks for focus again, which sets up the second
  // way to lose it: hiding the window.
  window->makeKey();
  ASSERT_TRUE(field->becomeFirstResponder());
  window->setVisible(false);
  EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(WindowTest, ScreenFollowsTheDevice) {
  auto& screen = ui::Screen::mainScreen();
  EXPECT_EQ(screen.bounds(), (Rect{0, 0, 375, 667}));
  EXPECT_EQ(screen.scale(), 2);
  // Brightness is held to at most 1, so 1.7 reads back as 1, and the device reports the same value
  // as the screen.
  screen.setBrightness(1.7);
  EXPECT_EQ(screen.brightness(), 1);
  EXPECT_EQ(foundation::Device::current().brightness(), 1);
  // Making a window of another size through the helper changes the screen too, so both report 320
  // by 568.
  auto window = ui::testing::makeWindow(RecordingController::create("root", log), {320, 568});
  EXPECT_EQ(screen.bounds(), (Rect{0, 0, 320, 568}));
  EXPECT_EQ(window->bounds(), screen.bounds());
}

// Draws a filled regular polygon with the given number of corners, so that each tab gets a
// different shape without image files.
std::shared_ptr<const graphics::Image> tabIcon(int sides) {
  auto bitmap = graphics::BitmapContext::begin({25, 25}, false, 2);
  graphics::BezierPath path;
  for (int i = 0; i < sides; ++i) {
    // Starts a quarter turn back, so the first corner is at about (12.5, 2.5), then goes round in
    // equal steps. With four sides the next corners are near (22.5, 12.5), (12.5, 22.5) and (2.5,
    // 12.5).
    double angle = -1.5708 + 6.28318 * i / sides;
    foundation::Point point{12.5 + 10 * std::cos(angle), 12.5 + 10 * std::sin(angle)};
    if (i == 0) {
      path.moveTo(point);
    } else {
      path.lineTo(point);
    }
  }
  path.closeSubpath();
  bitmap->context().fillPath(path, graphics::Color::black());
  return bitmap->image()->asTemplate(true);
}

// The small screen the lead looks at: a navigation bar with a title, a label,
// a button and five tabs, one with a badge.
TEST_F(WindowTest, RendersASmallScreenToPNG) {
  testsupport::TemporarySandbox sandbox;
  auto shelf = RecordingController::create("shelf", log);
  shelf->setTitle("书架");
  shelf->view()->setBackgroundColor(graphics::Color::whiteColor());
  auto label = ui::Label::create({20, 100, 335, 30});
  label->setText("欢迎回来，今天读点什么？");
  label->setTextAlignment(graphics::TextAlignment::center);
  shelf->view()->addSubview(label);
  auto button = ui::Button::create({112, 150, 150, 44}, ui::ButtonType::custom);
  button->setTitle("开始阅读");
  button->setBackgroundColor(graphics::Color::rgb255(255, 120, 0));
  shelf->view()->addSubview(button);

  const std::vector<std::string> titles = {"首页", "书架", "圈子", "消息", "我的"};
  std::vector<std::shared_ptr<ui::ViewController>> tabs;
  for (std::size_t i = 0; i < titles.size(); ++i) {
    std::shared_ptr<ui::ViewController> content =
        i == 1 ? std::shared_ptr<ui::ViewController>(shelf) : RecordingController::create(titles[i], log);
    auto navigation = ui::NavigationController::create(content);
    // The index plus 3 gives the corners: a triangle for the first tab, seven sides for the fifth.
    navigation->setTabBarItem(ui::TabBarItem::create(titles[i], tabIcon(static_cast<int>(i) + 3)));
    tabs.push_back(navigation);
  }
  tabs[3]->tabBarItem()->setBadgeValue("3");
  auto tabBar = ui::TabBarController::create();
  tabBar->setViewControllers(tabs);
  // Selected after the controllers are set, so that index 1, the shelf, exists.
  tabBar->setSelectedIndex(1);
  auto window = ui::testing::makeWindow(tabBar);
  window->setBackgroundColor(graphics::Color::whiteColor());

  EXPECT_TRUE(ui::testing::showsText(window, "书架"));
  EXPECT_TRUE(ui::testing::showsText(window, "开始阅读"));
  // No title or label contains this digit, so finding it means that the badge is shown.
  EXPECT_TRUE(ui::testing::showsText(window, "3"));

  std::filesystem::path png = sandbox.home() / "ui-screen.png";
  // At scale 2 the 375 by 667 point window becomes 750 by 1334 pixels, as checked below.
  ASSERT_TRUE(ui::testing::renderWindowToPNG(window, png, 2));
  auto image = graphics::Image::fromFile(png);
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->pixelWidth(), 750);
  EXPECT_EQ(image->pixelHeight(), 1334);
  // The bar's light grey at the top, the button's orange, the white page.
  auto pixel = [&](int x, int y) { return image->colorAt(2 * x, 2 * y); };
  // Both bounds matter: below 1.0 tells the bar from the white page, above 0.9 tells it from
  // anything dark.
  EXPECT_GT(pixel(5, 40).red, 0.9);
  EXPECT_LT(pixel(5, 40).red, 1.0);
  // The point is 8 across and 5 down inside the button, clear of its centred title. The green part
  // is 120 of 255, about 0.47, with room for rounding.
  EXPECT_NEAR(pixel(120, 155).green, 120 / 255.0, 0.05);
  EXPECT_EQ(pixel(5, 400), graphics::Color::whiteColor());

  // Called while the sandbox still exists, because the PNG lies in its home folder.
  ui::testing::keepScreenshot(png, "ui-screen.png");
}

}  // namespace
