/*
 * Parses script text into steps and checks each step's kind, line, target and description, or the
 * message when a line is refused. RunnerScript::parse gives back a script or, on failure, fills
 * the error string, which begins with the number of the offending line. The accepted text and the
 * table of expected steps run in parallel, so a step added to one needs its row in the other, and
 * the fixed indexes after the loop move with it.
 */
#include <gtest/gtest.h>

#include "app/Shell/Runner/RunnerScript.h"

namespace {

using Kind = RunnerStep::Kind;
using Direction = RunnerStep::Direction;

TEST(RunnerScript, ParsesEveryKindOfStep) {
  const std::string text =
      "# start-up\n"
      "\n"
      "wait 2.5\n"
      "tap 书架\n"
      "  tap #tab_comic  \n"
      "type \" 星之城 \"\n"
      "swipe left\n"
      "swipe up on #banner\n"
      "swipe down on 漫画 详情\n"
      "shake\n"
      "expect 月花园\n"
      "shot home.png\n"
      "pictures\n"
      "check\n"
      "hold 打赏\n"
      "hold #propsTile.*\n"
      "open comicDetail\n";
  std::string error;
  auto script = RunnerScript::parse(text, error);
  ASSERT_TRUE(script) << error;
  struct Expected {
    Kind kind;
    int line;
    std::string text;
    bool byIdentifier = false;
    Direction direction = Direction::left;
  };
  // A leading "#" is taken off and turns byIdentifier on, so "#tab_comic" becomes "tab_comic". A
  // closing star stays in the text, and "home.png" loses its extension.
  const std::vector<Expected> expected = {
      {Kind::wait, 3, ""},
      {Kind::tap, 4, "书架"},
      {Kind::tap, 5, "tab_comic", true},
      {Kind::type, 6, " 星之城 "},
      {Kind::swipe, 7, "", false, Direction::left},
      {Kind::swipe, 8, "banner", true, Direction::up},
      {Kind::swipe, 9, "漫画 详情", false, Direction::down},
      {Kind::shake, 10, ""},
      {Kind::expect, 11, "月花园"},
      {Kind::shot, 12, "home"},
      {Kind::pictures, 13, ""},
      {Kind::check, 14, ""},
      {Kind::hold, 15, "打赏"},
      {Kind::hold, 16, "propsTile.*", true},
      {Kind::open, 17, "comicDetail"},
  };
  // Must hold before the loop, which indexes both lists by the same i.
  ASSERT_EQ(script->steps().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    const RunnerStep& step = script->steps()[i];
    SCOPED_TRACE(step.describe());
    EXPECT_EQ(step.kind, expected[i].kind);
    EXPECT_EQ(step.line, expected[i].line);
    EXPECT_EQ(step.text, expected[i].text);
    EXPECT_EQ(step.byIdentifier, expected[i].byIdentifier);
    // Only swipes have a direction worth comparing; rows of other kinds just carry the table's
    // default, left.
    if (step.kind == Kind::swipe) {
      EXPECT_EQ(step.direction, expected[i].direction);
    }
  }
  EXPECT_DOUBLE_EQ(script->steps()[0].seconds, 2.5);
  EXPECT_EQ(script->steps()[5].describe(), "swipe up on #banner");
  EXPECT_EQ(script->steps()[10].describe(), "pictures");
  EXPECT_EQ(script->steps()[11].describe(), "check");
  EXPECT_EQ(script->steps()[13].describe(), "hold #propsTile.*");
  EXPECT_EQ(script->steps()[14].describe(), "open comicDetail");
}

TEST(RunnerScript, NamesTheLineThatDoesNotParse) {
  struct Case {
    const char* text;
    const char* error;
  };
  const std::vector<Case> cases = {
      {"wait 1\njump 3", "line 2: unknown step \"jump\""},
      {"wait", "line 1: wait needs seconds from 0 to 3600"},
      {"wait -1", "line 1: wait needs seconds from 0 to 3600"},
      {"wait 3s", "line 1: wait needs seconds from 0 to 3600"},
      {"tap", "line 1: tap needs a text or #id"},
      {"hold ", "line 1: hold needs a text or #id"},
      {"swipe sideways", "line 1: swipe needs left, right, up or down"},
      {"swipe left banner", "line 1: write the target as \"on TEXT\" or \"on #id\""},
      {"shot ../../etc/passwd", "line 1: shot needs a plain name (letters, digits, - _ .)"},
      {"shot .hidden", "line 1: shot needs a plain name (letters, digits, - _ .)"},
      {"\n\n  expect", "line 3: expect needs a text"},
      {"shake hard", "line 1: shake takes nothing after it"},
      {"check #home", "line 1: check takes nothing after it"},
      {"pictures 3", "line 1: pictures takes nothing after it"},
      {"open", "line 1: open needs a screen of the route table (brimel --list-screens)"},
      {"open #book_1", "line 1: open needs a screen of the route table (brimel --list-screens)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    EXPECT_FALSE(RunnerScript::parse(c.text, error));
    EXPECT_EQ(error, c.error);
  }
}

TEST(RunnerScript, EmptyScriptsHaveNoStepsAndTheDefaultTakesOneShot) {
  std::string error;
  // A text without steps is a valid script, not an error, so the result can be dereferenced.
  EXPECT_TRUE(RunnerScript::parse("", error)->steps().empty());
  EXPECT_TRUE(RunnerScript::parse("# nothing\n\n", error)->steps().empty());
  const RunnerScript fallback = RunnerScript::defaultScript();
  ASSERT_EQ(fallback.steps().size(), 2u);
  EXPECT_EQ(fallback.steps().back().kind, Kind::shot);
  EXPECT_EQ(fallback.steps().back().text, "home");
}

}  // namespace
