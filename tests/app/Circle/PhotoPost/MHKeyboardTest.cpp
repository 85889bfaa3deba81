/*
 * Checks how far a registered view moves so that the field being edited stays clear of the
 * keyboard. Some tests name the field with changeFirstResponder and post keyboard notifications by
 * hand, so the keyboard's top is a chosen number; another focuses fields for real and reads the
 * top from the shared keyboard. MHKeyboard is reached through static calls, so a registration
 * would outlast its test; the fixture removes it before and after each one.
 */
#include "app/Circle/PhotoPost/MHKeyboard.h"

#include <gtest/gtest.h>

#include "platform/foundation/Geometry.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Typing.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

class MHKeyboardTest : public MainLoopFixture {
 protected:
  MHKeyboardTest() {
    MHKeyboard::removeRegisterTheViewNeedMHKeyboard();
    controller = ui::ViewController::create();
    window = ui::testing::makeWindow(controller);
    root = controller->view();
    content = ui::View::create(ui::Rect{0, 0, 375, 603});
    root->addSubview(content);
    lowField = ui::TextField::create(ui::Rect{10, 531, 200, 20});  // bottom 551
    highField = ui::TextField::create(ui::Rect{10, 100, 200, 20});
    content->addSubview(lowField);
    content->addSubview(highField);
    MHKeyboard::addRegisterTheViewNeedMHKeyboard(content);
  }
  ~MHKeyboardTest() override { MHKeyboard::removeRegisterTheViewNeedMHKeyboard(); }

  // The end frame runs from top down to 667, so a top of 667 means a keyboard of no height. The
  // 0.3 seconds outlast the 0.25 second animation, which makes the frames read afterwards final.
  void keyboard(const char* name, double top) {
    foundation::Value info = foundation::Value::object();
    info[ui::Keyboard::kFrameEndUserInfoKey] = foundation::toString(ui::Rect{0, top, 375, 667 - top});
    info[ui::Keyboard::kAnimationDurationUserInfoKey] = 0.25;
    foundation::NotificationCenter::defaultCenter().post(name, nullptr, info);
    advance(0.3);
  }

  std::shared_ptr<ui::ViewController> controller;
  std::shared_ptr<ui::View> root;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<ui::View> content;
  std::shared_ptr<ui::TextField> lowField;
  std::shared_ptr<ui::TextField> highField;
};

TEST_F(MHKeyboardTest, TheEditedFieldEndsEightPointsAboveTheKeyboardAndComesBackOnHide) {
  MHKeyboard::changeFirstResponder(lowField);
  keyboard(ui::Keyboard::kWillShowNotification, 451);  // the field's bottom is 100 below
  // 551 - 451 = 100 points are covered, and the gap of 8 makes 108. The frame's y goes negative
  // while shiftHeight keeps the same distance as a positive number.
  EXPECT_DOUBLE_EQ(content->frame().y(), -108);
  EXPECT_DOUBLE_EQ(MHKeyboard::objects().shiftHeight, 108);

  keyboard(ui::Keyboard::kWillShowNotification, 401);  // a taller keyboard
  // 551 - 401 + 8 = 158, counted from the view's home: the second notification replaces the first
  // shift and does not add its 158 to the 108.
  EXPECT_DOUBLE_EQ(content->frame().y(), -158);

  MHKeyboard::changeFirstResponder(highField);  // above the keyboard: back home
  advance(0.3);
  EXPECT_DOUBLE_EQ(content->frame().y(), 0);

  keyboard(ui::Keyboard::kWillHideNotification, 667);
  EXPECT_DOUBLE_EQ(content->frame().y(), 0);
  EXPECT_DOUBLE_EQ(MHKeyboard::objects().shiftHeight, 0);
}

TEST_F(MHKeyboardTest, AnotherFieldTakingTheKeyboardWhileItStaysUpIsAimedAt) {
  auto lowest = ui::TextField::create(ui::Rect{10, 571, 200, 20});  // bottom 591
  content->addSubview(lowest);
  // Converting to nullptr gives window coordinates, so the result includes the shift content has
  // at that moment.
  const auto bottomOnScreen = [](const ui::View& field) { return field.convertRect(field.bounds(), nullptr).maxY(); };

  ASSERT_TRUE(ui::testing::focus(lowField));
  advance(0.3);
  ASSERT_TRUE(ui::Keyboard::shared().isVisible());
  const double keyboardTop = ui::Keyboard::shared().frame().y();
  ASSERT_GT(551, keyboardTop) << "the first field starts under the keyboard";
  EXPECT_DOUBLE_EQ(bottomOnScreen(*lowField), keyboardTop - 8);

  // The keyboard stays up: no keyboard notification, only the new field.
  ASSERT_TRUE(ui::testing::focus(lowest));
  advance(0.3);
  ASSERT_TRUE(ui::Keyboard::shared().isVisible());
  // A field that takes over while the keyboard is up lands with its bottom on the keyboard's top
  // itself, without the gap of 8 that the notification leaves.
  EXPECT_DOUBLE_EQ(bottomOnScreen(*lowest), keyboardTop);
  EXPECT_DOUBLE_EQ(MHKeyboard::objects().shiftHeight, -content->frame().y());

  // A field that stays clear of the keyboard sends the view back home.
  auto middle = ui::TextField::create(ui::Rect{10, 300, 200, 20});
  content->addSubview(middle);
  ASSERT_TRUE(ui::testing::focus(middle));
  advance(0.3);
  EXPECT_DOUBLE_EQ(content->frame().y(), 0);
  EXPECT_DOUBLE_EQ(MHKeyboard::objects().shiftHeight, 0);
}

TEST_F(MHKeyboardTest, AFieldOutsideTheRegisteredViewIsNotReported) {
  auto outside = ui::TextField::create(ui::Rect{10, 600, 100, 20});
  // The field goes into root, so content is not among its ancestors. It stands at 600 to 620,
  // under a keyboard whose top is 451, and content must still not move for it.
  root->addSubview(outside);
  MHKeyboard::changeFirstResponder(outside);
  EXPECT_FALSE(MHKeyboard::objects().firstResponderView.lock());
  keyboard(ui::Keyboard::kWillShowNotification, 451);
  EXPECT_DOUBLE_EQ(content->frame().y(), 0);
}

TEST_F(MHKeyboardTest, TheRegisteredViewIsHeldWeakly) {
  std::weak_ptr<ui::View> weak = content;
  // Removal makes root let go of the view and reset drops the fixture's handle, so the weak
  // pointer expires only if the registration owns nothing.
  content->removeFromSuperview();
  content.reset();
  lowField.reset();
  highField.reset();
  EXPECT_FALSE(weak.lock());
  keyboard(ui::Keyboard::kWillShowNotification, 451);  // nothing to move, nothing breaks
}

}  // namespace
