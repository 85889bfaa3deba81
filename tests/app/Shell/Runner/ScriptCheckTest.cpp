// The "check" step and the findings a shot lists, on a small screen with a
// cut title and an icon button without an id.
#include <gtest/gtest.h>

#include <sstream>

#include "app/Shell/Runner/AppTime.h"
#include "app/Shell/Runner/RunnerScript.h"
#include "app/Shell/Runner/ScriptRunner.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/AllowedFindings.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

// A screen built to give two findings. The title puts eleven characters into a label 60 wide, and
// the button has a picture but neither text nor identifier. The class name, the title's identifier
// and the button's frame all appear in the expected log lines, so changing one here changes those.
class OrderViewController : public ui::ViewController {
 public:
  static std::shared_ptr<OrderViewController> create() {
    return std::shared_ptr<OrderViewController>(new OrderViewController());
  }

  void viewDidLoad() override {
    ui::ViewController::viewDidLoad();
    view()->setBackgroundColor(graphics::Color::whiteColor());
    auto title = ui::Label::withText("星之城的月光花园第一卷");
    title->setFrame({20, 100, 60, 22});
    title->setAccessibilityIdentifier("order.title");
    view()->addSubview(title);
    // With no identifier to go by, the log names the button by this frame, as "Button@(300,100
    // 30x30)".
    auto share = ui::Button::create({300, 100, 30, 30});
    share->setImage(graphics::Image::solidColor(graphics::Color::black(), {20, 20}));
    view()->addSubview(share);
  }
};

// Puts the screen in a window and runs scripts against it, collecting the log in a string. Member
// order matters: _ui is built before the window and destroyed after it, and _runner comes last
// because it is constructed from _time, _sandbox and _log.
class ScriptCheckTest : public MainLoopFixture {
 protected:
  ScriptCheckTest() : _window(ui::testing::makeWindow(OrderViewController::create())) {}

  // A text that does not parse fails the test through EXPECT and yields an empty script, so the
  // caller still has something to run.
  RunnerScript script(const std::string& text) {
    std::string error;
    auto parsed = RunnerScript::parse(text, error);
    EXPECT_TRUE(parsed) << error;
    return parsed.value_or(RunnerScript());
  }

  ui::testing::UIStateReset _ui;
  std::shared_ptr<ui::Window> _window;
  testsupport::TemporarySandbox _sandbox;
  AppTime _time;
  std::ostringstream _log;
  ScriptRunner _runner{_time, _sandbox.path("shots"), _log};
};

TEST_F(ScriptCheckTest, CheckFailsWithOneLogLinePerFinding) {
  // The shot comes after the failing check, so the empty shots list below proves that the run
  // stops at the first failure.
  EXPECT_FALSE(_runner.run(script("check\nshot never\n")));
  EXPECT_EQ(_runner.failure(), "2 findings on the screen");
  const std::string log = _log.str();
  // The pattern ends at the open parenthesis, leaving the details that follow free to change.
  EXPECT_NE(log.find("\n  found: cut-text OrderViewController #order.title ("), std::string::npos) << log;
  EXPECT_NE(log.find("\n  found: unnamed-control OrderViewController Button@(300,100 30x30) ("), std::string::npos)
      << log;
  EXPECT_TRUE(_runner.shots().empty());
}

TEST_F(ScriptCheckTest, AllowedFindingsPassAndAreLoggedWithTheEntryThatAllowedThem) {
  // A "#" at the start of a line makes it a comment, while "#order.title" inside an entry is an
  // identifier. The star in "Button@*" stands for the frame, so the entry still matches if the
  // button moves.
  _runner.setAllowedFindings(ui::testing::AllowedFindings::parse(
      "# The title is cut until the new layout.\n"
      "cut-text OrderViewController #order.title\n"
      "unnamed-control OrderViewController Button@*\n"));
  ASSERT_TRUE(_runner.run(script("check\n"))) << _log.str();
  const std::string log = _log.str();
  EXPECT_NE(log.find("\n  allowed: cut-text OrderViewController #order.title ("), std::string::npos) << log;
  // An allowed finding ends with its entry in square brackets, written as in the list, star
  // included.
  EXPECT_NE(log.find(") [unnamed-control OrderViewController Button@*]\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("found:"), std::string::npos) << log;
}

TEST_F(ScriptCheckTest, AShotListsTheFindingsWithoutFailing) {
  _runner.setAllowedFindings(ui::testing::AllowedFindings::parse("cut-text OrderViewController #order.title\n"));
  // The button is not on the allowed list, yet the run passes: the findings that make "check" fail
  // are only logged by "shot".
  ASSERT_TRUE(_runner.run(script("shot order\n"))) << _log.str();
  ASSERT_EQ(_runner.shots().size(), 1u);
  const std::string log = _log.str();
  // The searches below start from this position, so the findings have to come after the line that
  // reports the written picture.
  const std::size_t wrote = log.find("  wrote ");
  ASSERT_NE(wrote, std::string::npos) << log;
  EXPECT_NE(log.find("\n  allowed: cut-text OrderViewController #order.title (", wrote), std::string::npos) << log;
  EXPECT_NE(log.find("\n  found: unnamed-control OrderViewController Button@(300,100 30x30) (", wrote),
            std::string::npos)
      << log;
}

}  // namespace

// "order.*" finds the title through its identifier "order.title". Without the star the whole
// identifier must match, so "#order" finds nothing, and the failure quotes the target with its
// "#".
TEST_F(ScriptCheckTest, AnIdEndingInAStarTapsTheFirstViewWhoseIdStartsSo) {
  EXPECT_TRUE(_runner.run(script("tap #order.*\n"))) << _runner.failure();
  EXPECT_FALSE(_runner.run(script("tap #order\n")));
  EXPECT_EQ(_runner.failure(), "nothing visible shows \"#order\"");
}
