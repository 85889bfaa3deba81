// A text view's input view shown in place of the keyboard: where the user
// sees it, what the keyboard notifications say, taps on it, and the keyboard
// coming back when it is cleared.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ControllerTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/InputViewWindow.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"

namespace {

using foundation::Notification;
using foundation::NotificationCenter;
using foundation::Rect;
using graphics::Color;
using ui::Keyboard;

constexpr double kPanelHeight = 217;
const Color kPanelColor = Color::hex(0x3366cc);
const Color kScreenColor = Color::hex(0xf0f0f0);

struct Announcement {
  std::string name;
  Rect end;
};

class InputViewTest : public ControllerTestFixture {
 protected:
  InputViewTest() {
    for (const char* name : {Keyboard::kWillShowNotification, Keyboard::kWillHideNotification,
                             Keyboard::kWillChangeFrameNotification}) {
      _subscriptions.push_back(NotificationCenter::defaultCenter().addObserver(
          name, [this](const Notification& note) { heard.push_back({note.name, Keyboard::frameEnd(note)}); }));
    }
    screen = ui::ViewController::create();
    window = ui::testing::makeWindow(screen, {375, 667});
    screen->view()->setBackgroundColor(kScreenColor);
    text = ui::TextView::create({10, 100, 355, 80});
    text->setAccessibilityIdentifier("text");
    screen->view()->addSubview(text);
    // The owner's switch: it swaps the panel and the keyboard as a comment
    // sheet's button does.
    toggle = ui::Button::create({10, 200, 60, 30});
    toggle->setTitle(std::string("表情"));
    toggle->addTarget(ui::ControlEvents::touchUpInside, [this](ui::Control&) {
      text->setInputView(text->inputView() ? nullptr : panel);
      text->reloadInputViews();
    });
    screen->view()->addSubview(toggle);

    panel = ui::View::create({0, 0, 375, kPanelHeight});
    panel->setBackgroundColor(kPanelColor);
    face = ui::Button::create({20, 20, 60, 60});
    face->setTitle(std::string("笑"));
    face->addTarget(ui::ControlEvents::touchUpInside, [this](ui::Control&) { text->insertText("[笑]"); });
    panel->addSubview(face);
  }

  void clear() { heard.clear(); }
  std::vector<std::string> names() const {
    std::vector<std::string> result;
    for (const auto& one : heard) result.push_back(one.name);
    return result;
  }
  // The colour the user sees at a point of the screen.
  Color shownAt(double x, double y) {
    auto frame = ui::WindowCompositor::shared().renderFrame(1);
    return frame ? frame->colorAt(static_cast<int>(x), static_cast<int>(y)) : Color::clear();
  }
  bool panelShows() {
    auto host = Keyboard::shared().inputViewWindow();
    return host && host->isVisible() && panel->superview() == host && ui::testing::isVisible(*panel);
  }

  std::vector<Announcement> heard;
  std::shared_ptr<ui::ViewController> screen;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::TextView> text;
  std::shared_ptr<ui::Button> toggle;
  std::shared_ptr<ui::View> panel;
  std::shared_ptr<ui::Button> face;

 private:
  std::vector<foundation::Subscription> _subscriptions;
};

const std::vector<std::string> kShowing = {Keyboard::kWillChangeFrameNotification, Keyboard::kWillShowNotification};
const std::vector<std::string> kHiding = {Keyboard::kWillChangeFrameNotification, Keyboard::kWillHideNotification};

TEST_F(InputViewTest, TheInputViewTakesTheKeyboardsPlaceAndTheKeyboardComesBack) {
  ASSERT_TRUE(ui::testing::focus(text));
  ASSERT_TRUE(ui::testing::typeText("好"));
  EXPECT_EQ(heard.back().end, Rect(0, 667 - Keyboard::kPhoneHeight, 375, Keyboard::kPhoneHeight));
  advance(1);
  EXPECT_FALSE(panelShows());
  clear();

  ASSERT_TRUE(ui::testing::tap(toggle));
  EXPECT_TRUE(text->isFirstResponder());
  EXPECT_EQ(names(), kShowing);
  EXPECT_EQ(heard.back().end, Rect(0, 667 - kPanelHeight, 375, kPanelHeight));
  EXPECT_EQ(Keyboard::shared().frame(), Rect(0, 667 - kPanelHeight, 375, kPanelHeight));
  EXPECT_EQ(text->activeInputView(), panel);
  advance(Keyboard::kAnimationDuration);
  ASSERT_TRUE(panelShows());
  EXPECT_EQ(panel->convertRect(panel->bounds(), nullptr), Rect(0, 667 - kPanelHeight, 375, kPanelHeight));
  EXPECT_EQ(shownAt(187, 667 - 10), kPanelColor);
  EXPECT_EQ(shownAt(187, 300), kScreenColor) << "the screen above still shows";

  // A tap on the panel reaches its key; a tap above it reaches the screen.
  ASSERT_TRUE(ui::testing::tap(face));
  EXPECT_EQ(text->text(), "好[笑]");
  EXPECT_TRUE(ui::testing::tap(text));
  EXPECT_TRUE(text->isFirstResponder());
  clear();

  ASSERT_TRUE(ui::testing::tap(toggle));
  EXPECT_EQ(names(), kShowing);
  EXPECT_EQ(heard.back().end, Rect(0, 667 - Keyboard::kPhoneHeight, 375, Keyboard::kPhoneHeight));
  EXPECT_FALSE(panelShows());
  EXPECT_EQ(text->activeInputView(), nullptr);
  EXPECT_EQ(shownAt(187, 667 - 10), kScreenColor);
  ASSERT_TRUE(ui::testing::typeText("!"));
  EXPECT_EQ(text->text(), "好[笑]!");
}

// The panel a text view had when it began editing comes with it; ending the
// editing takes it down, announced at its own height.
TEST_F(InputViewTest, EditingWithAnInputViewShowsItAndEndingTakesItDown) {
  text->setInputView(panel);
  ASSERT_TRUE(ui::testing::focus(text));
  EXPECT_EQ(names(), kShowing);
  EXPECT_EQ(heard.back().end, Rect(0, 667 - kPanelHeight, 375, kPanelHeight));
  advance(Keyboard::kAnimationDuration);
  EXPECT_TRUE(panelShows());
  EXPECT_TRUE(Keyboard::shared().isVisible());
  clear();

  text->resignFirstResponder();
  EXPECT_EQ(names(), kHiding);
  EXPECT_EQ(heard.back().end, Rect(0, 667, 375, kPanelHeight)) << "just below the screen";
  EXPECT_FALSE(panelShows());
  EXPECT_FALSE(Keyboard::shared().isVisible());
  EXPECT_EQ(text->activeInputView(), nullptr);
  EXPECT_EQ(shownAt(187, 667 - 10), kScreenColor);
  // The window that held the panel is gone from the screen.
  for (const auto& shown : ui::Application::shared()->windows()) {
    if (shown != window) {
      EXPECT_FALSE(shown->isVisible());
    }
  }
  EXPECT_EQ(ui::Application::shared()->keyWindow(), window);
}

// Setting another input view shows nothing new until the owner reloads;
// a reload with the same panel announces nothing.
TEST_F(InputViewTest, AChangeWaitsForTheReload) {
  ASSERT_TRUE(ui::testing::focus(text));
  clear();
  text->setInputView(panel);
  EXPECT_TRUE(heard.empty());
  EXPECT_FALSE(panelShows());
  text->reloadInputViews();
  EXPECT_EQ(names(), kShowing);
  clear();
  text->reloadInputViews();
  EXPECT_TRUE(heard.empty());

  auto taller = ui::View::create({0, 0, 375, 260});
  text->setInputView(taller);
  text->reloadInputViews();
  EXPECT_EQ(names(), kShowing);
  EXPECT_EQ(heard.back().end, Rect(0, 667 - 260, 375, 260));
  EXPECT_EQ(panel->superview(), nullptr);
  EXPECT_EQ(taller->superview(), Keyboard::shared().inputViewWindow());
}

}  // namespace
