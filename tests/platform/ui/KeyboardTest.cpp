/*
 * Checks how changes of first responder drive the shared keyboard: when it shows, hides, stays up
 * or changes height, and what its notifications say. The fixture logs each notification's name,
 * end frame and duration in three parallel vectors, and the tests move first responder between
 * Field views under one root and compare the logs. The will notifications arrive within the call
 * that causes them, the did ones only once advance() has run the clock past the animation. The
 * keyboard is one object for the whole process, so the fixture resets it before and after each
 * test.
 */
#include "platform/ui/Keyboard.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/foundation/Device.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Event.h"
#include "platform/ui/View.h"
#include "platform/ui/testing/Touches.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::Notification;
using foundation::NotificationCenter;
using foundation::Rect;
using ui::Keyboard;

// A stand-in for a text input: it can be first responder and wants the keyboard.
class Field : public ui::View {
 public:
  // The constructor is private, so std::make_shared could not call it; going through here keeps
  // each Field owned by a shared_ptr.
  static std::shared_ptr<Field> create(bool wantsKeyboard = true) {
    return std::shared_ptr<Field>(new Field(wantsKeyboard));
  }
  bool canBecomeFirstResponder() const override { return true; }
  // Read at each call, so a test can refuse a resign and later allow it on the same field.
  bool canResignFirstResponder() const override { return resignable; }
  bool wantsKeyboard() const override { return _wantsKeyboard; }
  // Either counts the shake and ends it here, or hands it to the base class, which passes it up
  // the responder chain.
  void motionEnded(ui::MotionType motion, const ui::Event* event) override {
    if (takesShakes) {
      ++shakes;
    } else {
      View::motionEnded(motion, event);
    }
  }
  bool resignable = true;
  bool takesShakes = false;
  int shakes = 0;

 private:
  explicit Field(bool wantsKeyboard) : _wantsKeyboard(wantsKeyboard) {}
  bool _wantsKeyboard;
};

class KeyboardTest : public MainLoopFixture {
 protected:
  KeyboardTest() {
    // Both resets come before the subscriptions, so nothing they might post gets into the logs.
    foundation::Device::resetForTesting();
    Keyboard::shared().resetForTesting();
    for (const char* name : {Keyboard::kWillShowNotification, Keyboard::kDidShowNotification,
                             Keyboard::kWillHideNotification, Keyboard::kDidHideNotification,
                             Keyboard::kWillChangeFrameNotification, Keyboard::kDidChangeFrameNotification}) {
      // The callbacks write through this. The subscriptions are the last member declared and so
      // the first destroyed, before the vectors they write to.
      _subscriptions.push_back(NotificationCenter::defaultCenter().addObserver(
          name, [this](const Notification& notification) {
            names.push_back(notification.name);
            ends.push_back(Keyboard::frameEnd(notification));
            durations.push_back(Keyboard::animationDuration(notification));
          }));
    }
    root = ui::View::create({0, 0, 375, 667});
    first = Field::create();
    second = Field::create();
    root->addSubview(first);
    root->addSubview(second);
  }
  // The body runs while all members are still alive, so a notification posted by this reset would
  // still find its vectors.
  ~KeyboardTest() override { Keyboard::shared().resetForTesting(); }

  // Empties the logs only; the keyboard and the first responder stay as they are.
  void clear() {
    names.clear();
    ends.clear();
    durations.clear();
  }

  std::vector<std::string> names;
  std::vector<Rect> ends;
  std::vector<double> durations;
  std::shared_ptr<ui::View> root;
  std::shared_ptr<Field> first;
  std::shared_ptr<Field> second;

 private:
  std::vector<foundation::Subscription> _subscriptions;
};

TEST_F(KeyboardTest, ShowsForATextInputWithItsEndFrameAndDuration) {
  EXPECT_FALSE(Keyboard::shared().isVisible());
  ASSERT_TRUE(first->becomeFirstResponder());
  EXPECT_TRUE(first->isFirstResponder());
  EXPECT_EQ(names, (std::vector<std::string>{Keyboard::kWillChangeFrameNotification,
                                             Keyboard::kWillShowNotification}));
  // The keyboard stands on the bottom edge: its top is at 667 - 216 = 451.
  EXPECT_EQ(ends.back(), Rect(0, 667 - 216, 375, 216));
  EXPECT_DOUBLE_EQ(durations.back(), Keyboard::kAnimationDuration);
  // Visibility and frame already tell the end state, although the clock has not moved yet.
  EXPECT_TRUE(Keyboard::shared().isVisible());
  EXPECT_EQ(Keyboard::shared().frame(), Rect(0, 451, 375, 216));

  // At 0.2 s the animation still runs and the log holds the two will entries; by 0.3 s both did
  // entries have joined them.
  advance(0.2);
  EXPECT_EQ(names.size(), 2u);
  advance(0.1);
  EXPECT_EQ(names, (std::vector<std::string>{Keyboard::kWillChangeFrameNotification,
                                             Keyboard::kWillShowNotification, Keyboard::kDidShowNotification,
                                             Keyboard::kDidChangeFrameNotification}));
}

TEST_F(KeyboardTest, MovingBetweenInputsKeepsTheKeyboardUp) {
  first->becomeFirstResponder();
  // Lets the did notifications of the first show arrive before clear(); otherwise they would land
  // in the log that must stay empty.
  advance(1);
  clear();
  ASSERT_TRUE(second->becomeFirstResponder());
  EXPECT_FALSE(first->isFirstResponder());
  // Longer than the animation, so a hide or show that was merely put off would be caught too.
  advance(1);
  EXPECT_TRUE(names.empty());

  ASSERT_TRUE(second->resignFirstResponder());
  EXPECT_EQ(names, (std::vector<std::string>{Keyboard::kWillChangeFrameNotification,
                                             Keyboard::kWillHideNotification}));
  EXPECT_EQ(ends.back(), Rect(0, 667, 375, 216)) << "just below the screen";
  // False as soon as the hide begins, not when its animation ends.
  EXPECT_FALSE(Keyboard::shared().isVisible());
}

TEST_F(KeyboardTest, AResponderWithoutKeyboardHidesIt) {
  auto other = Field::create(false);
  root->addSubview(other);
  first->becomeFirstResponder();
  clear();
  other->becomeFirstResponder();
  EXPECT_EQ(names.back(), Keyboard::kWillHideNotification);
  EXPECT_EQ(ui::Responder::currentFirstResponder(), other);
}

TEST_F(KeyboardTest, ARefusedResignKeepsTheFirstResponder) {
  first->becomeFirstResponder();
  first->resignable = false;
  // The current first responder is asked to resign first; its refusal stops the change before
  // second gains anything.
  EXPECT_FALSE(second->becomeFirstResponder());
  EXPECT_TRUE(first->isFirstResponder());
  EXPECT_FALSE(root->endEditing(false));
  first->resignable = true;
  EXPECT_TRUE(root->endEditing(false));
  EXPECT_EQ(ui::Responder::currentFirstResponder(), nullptr);

  auto plain = ui::View::create();
  EXPECT_FALSE(plain->becomeFirstResponder()) << "plain views cannot";
}

TEST_F(KeyboardTest, LeavingTheTreeResignsTheFirstResponder) {
  auto container = ui::View::create();
  auto nested = Field::create();
  container->addSubview(nested);
  root->addSubview(container);
  nested->becomeFirstResponder();
  clear();
  // The field's ancestor is removed, not the field itself, so the resignation has to reach down
  // the removed subtree.
  container->removeFromSuperview();
  EXPECT_FALSE(nested->isFirstResponder());
  EXPECT_EQ(names.back(), Keyboard::kWillHideNotification);

  // A first responder that dies takes the keyboard with it.
  auto doomed = Field::create();
  doomed->becomeFirstResponder();
  EXPECT_TRUE(Keyboard::shared().isVisible());
  // doomed was never added to a superview, so leaving the tree cannot be what hides the keyboard
  // here, only its destruction.
  doomed.reset();
  EXPECT_FALSE(Keyboard::shared().isVisible());
  clear();
  second->becomeFirstResponder();
  EXPECT_EQ(names.back(), Keyboard::kWillShowNotification) << "shown again for the next input";
}

TEST_F(KeyboardTest, EveryResponderAboutToBecomeFirstIsAnnounced) {
  std::vector<ui::Responder*> seen;
  auto subscription = ui::Responder::observeWillBecomeFirstResponder([&](ui::Responder& r) { seen.push_back(&r); });
  first->becomeFirstResponder();
  // Already first responder, so this call must add no entry.
  first->becomeFirstResponder();
  second->becomeFirstResponder();
  EXPECT_EQ(seen, (std::vector<ui::Responder*>{first.get(), second.get()})) << "not again for the same one";
  subscription.cancel();
  // A real change of first responder, which would be a third entry if the subscription were still
  // active.
  first->becomeFirstResponder();
  EXPECT_EQ(seen.size(), 2u);
}

TEST_F(KeyboardTest, ANewHeightIsAnnouncedWhileShown) {
  first->becomeFirstResponder();
  clear();
  Keyboard::shared().setHeight(258);
  // The keyboard stays up, so no show or hide is posted, and the did notification is still to come
  // as the clock has not moved.
  EXPECT_EQ(names, std::vector<std::string>{Keyboard::kWillChangeFrameNotification});
  EXPECT_EQ(ends.back(), Rect(0, 667 - 258, 375, 258));
}

TEST_F(KeyboardTest, ShakeGoesToTheFirstResponderAndUpTheChain) {
  auto outer = Field::create(false);
  outer->takesShakes = true;
  // Leaves takesShakes false, so a shake it receives goes on to outer.
  auto inner = Field::create();
  outer->addSubview(inner);
  root->addSubview(outer);
  EXPECT_FALSE(ui::testing::shake()) << "no first responder";
  inner->becomeFirstResponder();
  EXPECT_TRUE(ui::testing::shake());
  EXPECT_EQ(outer->shakes, 1) << "inner passed it on";
  // Now outer gets the shake directly, which brings its count from 1 to 2.
  outer->becomeFirstResponder();
  ui::testing::shake();
  EXPECT_EQ(outer->shakes, 2);
}

}  // namespace
