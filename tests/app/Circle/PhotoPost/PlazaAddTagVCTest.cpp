/*
 * Drives the tag screen with simulated typing, return, backspace and taps, then reads back its
 * chips, its input field and what it hands over. Each test calls open(), which gives the picker
 * its starting tags and a tagBlock that appends to handed, and then pushes it. Tags usually go in
 * through addTag(). The tag history lives in UserDefaults under kHistoryKey, so a test that needs
 * earlier entries stores them before open() and reads the outcome through history().
 */
#include "app/Circle/PhotoPost/PlazaAddTagVC.h"

#include <gtest/gtest.h>

#include "app/Circle/PhotoPost/KPCustomTextField.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"
#include "testing/NavigationWindowFixture.h"

namespace {

using foundation::Value;

void resetTagState() {}

class PlazaAddTagVCTest : public NavigationWindowFixture {
 protected:
  PlazaAddTagVCTest() : NavigationWindowFixture(resetTagState) {}

  void open(const Value& initial = Value::object()) {
    showNavigationWindow("发布帖子");
    picker = PlazaAddTagVC::create();
    // The starting tags and the block are set before the push, so the picker has both by the time
    // it is shown.
    picker->initialTags = initial;
    picker->tagBlock = [this](const Value& tags) { handed.push_back(tags); };
    push(picker);
  }
  // A failed ASSERT here leaves only this helper: the test is marked as failed but carries on with
  // its next line.
  void addTag(const std::string& text) {
    if (!picker->inputField()) picker->openInputField();
    ASSERT_TRUE(ui::testing::focus(picker->inputField()));
    ASSERT_TRUE(ui::testing::typeText(text));
    ASSERT_TRUE(ui::testing::pressReturn());
    advance(2);
  }
  static Value history() { return foundation::UserDefaults::standardUserDefaults().arrayForKey(PlazaAddTagVC::kHistoryKey); }

  std::shared_ptr<PlazaAddTagVC> picker;
  // One entry for each call of tagBlock, so its size tells how often tags were handed back as well
  // as whether they were.
  std::vector<Value> handed;
};

TEST_F(PlazaAddTagVCTest, InitialTagsShowInPositionOrder) {
  // The keys are positions written as text and are given out of order here: "0" holds 第一, so it
  // must come first.
  open(Value{{"1", "第二"}, {"0", "第一"}});
  EXPECT_EQ(picker->tagTexts(), (std::vector<std::string>{"第一", "第二"}));
  EXPECT_TRUE(picker->rightButton()->isEnabled());
}

TEST_F(PlazaAddTagVCTest, AtMostThreeTagsOfFifteenCharacters) {
  open();
  EXPECT_FALSE(picker->rightButton()->isEnabled());
  addTag("   ");
  EXPECT_TRUE(picker->tagTexts().empty());
  // Seventeen characters go in and fifteen stay. The limit counts characters, not UTF-8 bytes, of
  // which each of these takes three.
  addTag("一二三四五六七八九十一二三四五六七");
  addTag("b");
  addTag("c");
  ASSERT_EQ(picker->tagTexts().size(), 3u);
  EXPECT_EQ(picker->tagTexts()[0], "一二三四五六七八九十一二三四五");
  ASSERT_TRUE(picker->inputField());
  ASSERT_TRUE(ui::testing::focus(picker->inputField()));
  // The fourth tag is typed by hand because addTag() would let time pass before the toast could be
  // checked.
  ASSERT_TRUE(ui::testing::typeText("d"));
  ASSERT_TRUE(ui::testing::pressReturn());
  EXPECT_TRUE(toast(PlazaAddTagVC::kTooManyText));
  EXPECT_EQ(picker->tagTexts().size(), 3u);
}

// Fifteen characters in a tag are typed quietly; the sixteenth brings the alert.
TEST_F(PlazaAddTagVCTest, TheSixteenthCharacterOfATagBringsTheAlert) {
  open();
  picker->openInputField();
  ASSERT_TRUE(ui::testing::focus(picker->inputField()));
  struct Case {
    const char* typed;
    bool alert;
  };
  // Both cases are typed into the same field without clearing it, so the second adds one character
  // to the fifteen already there.
  for (const Case& c : {Case{"一二三四五六七八九十一二三四五", false}, Case{"六", true}}) {
    SCOPED_TRACE(c.typed);
    ASSERT_TRUE(ui::testing::typeText(c.typed));
    drain();
    ASSERT_EQ(ui::testing::isAlertVisible(), c.alert);
  }
  EXPECT_EQ(ui::testing::visibleAlert()->title, "提醒");
  EXPECT_EQ(ui::testing::visibleAlert()->message, "标签不能超过15个字");
  ASSERT_TRUE(ui::testing::pressAlertButton("OK"));
}

TEST_F(PlazaAddTagVCTest, BackspaceSelectsTheLastChipThenDeletesItAndRenumbers) {
  open(Value{{"0", "a"}, {"1", "b"}, {"2", "c"}});
  picker->selectChip(0);
  picker->deleteSelectedChip();
  EXPECT_EQ(picker->tagTexts(), (std::vector<std::string>{"b", "c"}));
  // Each entry is an object with a single key, the tag's position. With "a" gone, "b" moves from
  // key "1" to "0" and "c" from "2" to "1".
  EXPECT_EQ(picker->tagInfoArray()[0], (Value{{"0", "b"}}));
  EXPECT_EQ(picker->tagInfoArray()[1], (Value{{"1", "c"}}));

  ASSERT_TRUE(picker->inputField());
  ASSERT_TRUE(ui::testing::focus(picker->inputField()));
  ASSERT_TRUE(ui::testing::deleteBackward());  // empty input: selects "c"
  EXPECT_EQ(picker->selectTagIndex(), 1);
  ASSERT_TRUE(ui::testing::deleteBackward());  // deletes it
  EXPECT_EQ(picker->tagTexts(), (std::vector<std::string>{"b"}));
}

TEST_F(PlazaAddTagVCTest, DoneHandsTheTagsBackAndKeepsTheLastThreeInTheHistory) {
  Value stored = Value::array({"x", "y", "z"});
  foundation::UserDefaults::standardUserDefaults().setObject(PlazaAddTagVC::kHistoryKey, stored);
  open();
  addTag("a");
  ASSERT_EQ(picker->historyButtons().size(), 3u);
  ASSERT_TRUE(ui::testing::tap(picker->historyButtons()[1]));  // "y"
  ASSERT_TRUE(ui::testing::tap(picker->rightButton()));
  settle();
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed[0], Value::array({Value{{"0", "a"}}, Value{{"1", "y"}}}));
  // The newest use leads: "a" was added first and "y" after it, which gives y, a, x. The old "y"
  // is not repeated, and "z" falls out because three are kept.
  EXPECT_EQ(history(), Value::array({"y", "a", "x"}));
  EXPECT_NE(visible(), picker);
}

TEST_F(PlazaAddTagVCTest, LeavingByTheBackButtonHandsNothingBack) {
  foundation::UserDefaults::standardUserDefaults().setObject(PlazaAddTagVC::kHistoryKey, Value::array({"x"}));
  open();
  addTag("a");
  picker->doBack();
  settle();
  EXPECT_TRUE(handed.empty());
  // "a" was added as a tag but is not in the history, so the history is written on Done and not as
  // tags are typed.
  EXPECT_EQ(history(), Value::array({"x"}));
}

}  // namespace
