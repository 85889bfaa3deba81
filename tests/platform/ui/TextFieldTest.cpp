/*
 * Drives one text field through simulated touches, typing and input-method composing, and checks
 * what it reports to its delegate, its control targets and the text-change notification. The
 * fixture wires the field to recorders for all three, and each test sets the delegate's answers
 * before it types, then compares the records with the field's text. The records grow over a whole
 * test, so a test that wants only later entries clears them first or looks at the last one. Ranges
 * and lengths count UTF-16 units, while the strings themselves are UTF-8.
 */
#include "platform/ui/TextField.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ListTestSupport.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"

namespace {

using foundation::Rect;
using foundation::text::Range;
using ui::ControlEvents;
using ui::TextField;
namespace driver = ui::testing;

// One edit the delegate was asked about. The defaulted equality lets a test compare a whole vector
// of edits, order included, in one expectation.
struct Change {
  Range range;
  std::string string;
  bool operator==(const Change&) const = default;
};

// Found by GoogleTest through argument-dependent lookup, so a failed comparison prints ranges and
// strings instead of raw bytes; it has to stay in the namespace of Change.
std::ostream& operator<<(std::ostream& stream, const Change& change) {
  return stream << "{" << change.range.location << "," << change.range.length << " \"" << change.string << "\"}";
}

// Records each question before answering it, so refused edits appear in the records as well as
// accepted ones.
class FieldDelegate : public ui::TextFieldDelegate {
 public:
  CallLog log;
  std::vector<Change> changes;
  // Counted in UTF-16 units; the default is far above what the tests type, so only tests that
  // lower it see refusals.
  std::size_t maxLength = 1000;
  bool allowBegin = true;
  bool allowReturn = true;
  bool allowClear = true;

  bool textFieldShouldBeginEditing(TextField&) override {
    log.add("shouldBegin");
    return allowBegin;
  }
  void textFieldDidBeginEditing(TextField&) override { log.add("didBegin"); }
  void textFieldDidEndEditing(TextField&) override { log.add("didEnd"); }
  // Works out the length the edit would leave, from the text as it is before the edit. With "abc"
  // and a limit of 3, inserting "d" at {3,0} gives 3 - 0 + 1 = 4 and is refused, while "X" over
  // {1,1} gives 3 - 1 + 1 = 3 and passes. The lengths are unsigned, so the range must lie within
  // the text.
  bool shouldChangeCharactersInRange(TextField& field, Range range, const std::string& string) override {
    changes.push_back({range, string});
    std::size_t length = foundation::text::utf16Length(field.text());
    return length - range.length + foundation::text::utf16Length(string) <= maxLength;
  }
  bool textFieldShouldReturn(TextField&) override {
    log.add("shouldReturn");
    return allowReturn;
  }
  bool textFieldShouldClear(TextField&) override {
    log.add("shouldClear");
    return allowClear;
  }
};

class TextFieldTest : public ListTestFixture {
 protected:
  TextFieldTest() {
    field = TextField::create({20, 100, 280, 40});
    field->setPlaceholder("Say something");
    field->setDelegate(delegate);
    field->addTarget(ControlEvents::editingChanged, [this](ui::Control&) { events.add("changed"); });
    field->addTarget(ControlEvents::editingDidBegin, [this](ui::Control&) { events.add("began"); });
    field->addTarget(ControlEvents::editingDidEnd, [this](ui::Control&) { events.add("ended"); });
    root->addSubview(field);
    notifications = foundation::NotificationCenter::defaultCenter().addObserver(
        TextField::kTextDidChangeNotification, field, [this](const foundation::Notification&) {
          // Stores the text as it reads at the moment of the notification, which shows that the
          // change is already in place when observers hear of it.
          notified.push_back(field->text());
        });
  }

  ~TextFieldTest() override {
    // The targets write into this fixture: end editing while it is alive.
    field->resignFirstResponder();
    field->removeTargets();
  }

  std::shared_ptr<TextField> field;
  // Initialised here, so it exists by the time the constructor body hands it to the field.
  std::shared_ptr<FieldDelegate> delegate = std::make_shared<FieldDelegate>();
  CallLog events;
  std::vector<std::string> notified;
  // Declared last and therefore destroyed first, before the vector that the observer's block
  // appends to.
  foundation::Subscription notifications;
};

TEST_F(TextFieldTest, TapStartsEditingAndShowsTheKeyboard) {
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
  ASSERT_TRUE(driver::focus(field));
  EXPECT_TRUE(field->isEditing());
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  EXPECT_EQ(delegate->log.calls, (std::vector<std::string>{"shouldBegin", "didBegin"}));
  EXPECT_EQ(events.calls, (std::vector<std::string>{"began"}));

  field->resignFirstResponder();
  EXPECT_FALSE(field->isEditing());
  EXPECT_TRUE(events.has("ended"));
  EXPECT_TRUE(delegate->log.has("didEnd"));
}

TEST_F(TextFieldTest, ADelegateCanRefuseToBegin) {
  delegate->allowBegin = false;
  EXPECT_FALSE(driver::focus(field));
  EXPECT_FALSE(field->isEditing());
  // With editing refused there is no field to receive the key, which the driver reports as false.
  EXPECT_FALSE(driver::typeText("x"));
}

TEST_F(TextFieldTest, ShouldChangeGetsUtf16RangesSoAnEmojiCountsTwo) {
  driver::focus(field);
  // The literal is split because a hex escape takes every hex digit after it, and "b" is one.
  driver::typeText("a\xF0\x9F\x98\x80" "b");  // a, grinning face, b
  EXPECT_EQ(field->text(), "a\xF0\x9F\x98\x80" "b");
  // The face starts at 1 and takes two units, so "b" goes in at 3 and the caret ends at 4.
  EXPECT_EQ(delegate->changes, (std::vector<Change>{{{0, 0}, "a"}, {{1, 0}, "\xF0\x9F\x98\x80"}, {{3, 0}, "b"}}));
  EXPECT_EQ(field->selectedRange(), (Range{4, 0}));

  delegate->changes.clear();
  driver::deleteBackward(2);
  // One backspace removes the whole face, {1,2}, never half of its surrogate pair.
  EXPECT_EQ(delegate->changes, (std::vector<Change>{{{3, 1}, ""}, {{1, 2}, ""}}));
  EXPECT_EQ(field->text(), "a");
  EXPECT_EQ(notified, (std::vector<std::string>{"a", "a\xF0\x9F\x98\x80", "a\xF0\x9F\x98\x80" "b",
                                                 "a\xF0\x9F\x98\x80", "a"}));
  EXPECT_EQ(events.count("changed"), 5);
}

TEST_F(TextFieldTest, RefusedChangesLeaveTheTextAlone) {
  delegate->maxLength = 3;
  driver::focus(field);
  driver::typeText("abcdef");
  EXPECT_EQ(field->text(), "abc");
  // Letters are asked about one by one: three pass, and the refused "d", "e" and "f" send no
  // event.
  EXPECT_EQ(events.count("changed"), 3);

  field->setSelectedRange({1, 1});
  driver::typeText("X");
  EXPECT_EQ(field->text(), "aXc") << "replacing one character keeps the length";
  EXPECT_EQ(delegate->changes.back(), (Change{{1, 1}, "X"}));
}

TEST_F(TextFieldTest, MarkedTextIsShownButNotReportedAsTypedUntilCommitted) {
  driver::focus(field);
  driver::typeText("A");
  delegate->changes.clear();

  driver::setMarkedText("n");
  // Replaces the earlier marked text instead of adding to it, hence "Ani" and not "Anni".
  driver::setMarkedText("ni");
  EXPECT_EQ(field->text(), "Ani");
  EXPECT_EQ(field->markedTextRange(), (Range{1, 2}));
  EXPECT_TRUE(delegate->changes.empty()) << "composing is not typing";
  EXPECT_EQ(notified.back(), "Ani") << "observers hear of it and can check the marked range";

  driver::chooseCandidate("\xE4\xBD\xA0");  // 你
  EXPECT_EQ(field->text(), "A\xE4\xBD\xA0");
  EXPECT_FALSE(field->markedTextRange().has_value());
  // The commit is asked about as one replacement of the marked range. The character is three UTF-8
  // bytes but one UTF-16 unit, so the next composing starts at 2.
  EXPECT_EQ(delegate->changes, (std::vector<Change>{{{1, 2}, "\xE4\xBD\xA0"}}));

  driver::setMarkedText("hao");
  driver::commitMarkedText();
  EXPECT_EQ(field->text(), "A\xE4\xBD\xA0hao");
  EXPECT_EQ(delegate->changes.back(), (Change{{2, 3}, "hao"}));
}

TEST_F(TextFieldTest, ARefusedCommitDropsTheMarkedText) {
  delegate->maxLength = 2;
  driver::focus(field);
  driver::typeText("A");
  driver::setMarkedText("nihao");
  EXPECT_EQ(field->text(), "Anihao") << "marking is not limited";
  // Committing would leave six units against a limit of two, so the composed letters go and only
  // "A" stays.
  driver::commitMarkedText();
  EXPECT_EQ(field->text(), "A");
  EXPECT_FALSE(field->markedTextRange().has_value());
}

TEST_F(TextFieldTest, DeleteInsideMarkedTextShortensItWithoutAsking) {
  driver::focus(field);
  driver::setMarkedText("nih");
  driver::deleteBackward();
  EXPECT_EQ(field->text(), "ni");
  EXPECT_EQ(field->markedTextRange(), (Range{0, 2}));
  // Deleting the last marked letter ends the composing: the range becomes absent, not an empty
  // {0,0}.
  driver::deleteBackward(2);
  EXPECT_EQ(field->text(), "");
  EXPECT_FALSE(field->markedTextRange().has_value());
  EXPECT_TRUE(delegate->changes.empty());
}

TEST_F(TextFieldTest, ReturnAsksTheDelegateAndEndsEditingWhenSomeoneListens) {
  driver::focus(field);
  driver::typeText("hi");
  driver::pressReturn();
  EXPECT_TRUE(delegate->log.has("shouldReturn"));
  EXPECT_TRUE(field->isEditing()) << "nobody listens for editingDidEndOnExit";
  EXPECT_EQ(field->text(), "hi") << "the return key types nothing";

  // The handler does nothing; having a target for this event is enough for return to end editing.
  field->addTarget(ControlEvents::editingDidEndOnExit, [](ui::Control&) {});
  driver::pressReturn();
  EXPECT_FALSE(field->isEditing());
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
}

TEST_F(TextFieldTest, PlaceholderSecureEntryAndReadingTheText) {
  EXPECT_EQ(field->visibleText(), "Say something");
  EXPECT_TRUE(driver::showsText(root, "Say something"));
  field->setText("secret");
  EXPECT_EQ(field->visibleText(), "secret");
  field->setSecureTextEntry(true);
  // Six bullets of three bytes each, one per letter.
  EXPECT_EQ(field->visibleText(), "\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2\xE2\x80\xA2");
  EXPECT_EQ(field->text(), "secret");
  EXPECT_TRUE(events.calls.empty()) << "setting the text by code sends no events";
  EXPECT_TRUE(notified.empty());
}

TEST_F(TextFieldTest, ClearButtonShowsWhileEditingWithTextAndEmptiesTheField) {
  field->setClearButtonMode(ui::TextFieldViewMode::whileEditing);
  field->setText("abc");
  EXPECT_EQ(field->clearButton(), nullptr) << "not editing";
  driver::focus(field);
  ASSERT_NE(field->clearButton(), nullptr);
  Rect textRect = field->textRectForBounds(field->bounds());
  EXPECT_EQ(textRect.maxX(), 280 - TextField::kClearButtonWidth);

  ASSERT_TRUE(driver::tap(field->clearButton()));
  EXPECT_TRUE(delegate->log.has("shouldClear"));
  EXPECT_EQ(field->text(), "");
  EXPECT_EQ(field->clearButton(), nullptr);
  // Setting the text by code sent no event, so this one comes from the clear button.
  EXPECT_TRUE(events.has("changed"));
}

TEST_F(TextFieldTest, DeleteBackwardHookRunsEvenWhenEmpty) {
  int deletes = 0;
  field->onDeleteBackward = [&](TextField& sender) {
    EXPECT_EQ(&sender, field.get());
    ++deletes;
  };
  driver::focus(field);
  driver::deleteBackward(2);
  EXPECT_EQ(deletes, 2);
  EXPECT_TRUE(delegate->changes.empty()) << "nothing to delete";
}

TEST_F(TextFieldTest, LeftAndRightViewsFollowTheirModes) {
  field->setLeftView(ui::View::create({0, 0, 30, 30}));
  field->setLeftViewMode(ui::TextFieldViewMode::always);
  field->setRightView(ui::View::create({0, 0, 20, 20}));
  field->setRightViewMode(ui::TextFieldViewMode::unlessEditing);
  root->layoutIfNeeded();
  // Side views keep their size and are centred vertically: (40 - 30) / 2 = 5 on the left, (40 -
  // 20) / 2 = 10 on the right, whose x is 280 - 20 = 260. The text gets what lies between, 260 -
  // 30 = 230.
  EXPECT_EQ(field->leftView()->frame(), (Rect{0, 5, 30, 30}));
  EXPECT_EQ(field->rightView()->frame(), (Rect{260, 10, 20, 20}));
  EXPECT_EQ(field->textRectForBounds(field->bounds()), (Rect{30, 0, 230, 40}));
  driver::focus(field);
  EXPECT_TRUE(field->rightView()->isHidden());
  // The hidden right view gives its 20 points back to the text.
  EXPECT_EQ(field->textRectForBounds(field->bounds()), (Rect{30, 0, 250, 40}));
}

}  // namespace
