// The star grading pop-up as a reader meets it: what each mode shows, which
// stars light up and react, and which callbacks a tap on a star, on "提交"
// and on the close picture runs.
#include "app/Comments/TMComments/TMGradeViewController.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

// Shows the pop-up over a host controller in a test window and reads back which stars are selected
// and what the callbacks wrote to one ordered log. Comparing the whole log checks the order too,
// such as a commit coming before the dismissal. Mode 0 only displays a grade, mode 1 takes stars
// and has a commit button, and mode 2 takes stars without one.
class TMGradeViewControllerTest : public MainLoopFixture {
 protected:
  void SetUp() override {
    _host = ui::ViewController::create();
    _window = ui::testing::makeWindow(_host);
  }

  // The default grade "0" starts with no star lit. The callbacks capture the fixture, so they may
  // run only while it exists.
  std::shared_ptr<TMGradeViewController> show(unsigned long mode, const std::string& myGrade = "0") {
    return TMGradeViewController::showViewOnTargetViewController(
        _host, mode, "120", "8.6", myGrade, [this] { _calls.push_back("dismiss"); },
        [this] { _calls.push_back("star"); },
        [this](unsigned long grade) { _calls.push_back("commit " + std::to_string(grade)); });
  }
  // Stars are numbered from one, gradeStar1 to gradeStar5.
  bool tapStar(long k) { return ui::testing::tap(ui::testing::findByAccessibilityId(_window, "gradeStar" + std::to_string(k))); }
  std::vector<bool> lit(const std::shared_ptr<TMGradeViewController>& popUp) {
    std::vector<bool> stars;
    for (long k = 1; k <= 5; ++k) stars.push_back(popUp->starButton(k)->isSelected());
    return stars;
  }

  // Being the first member, it is destroyed last, after the window and the host are released.
  ui::testing::UIStateReset _uiReset;
  std::shared_ptr<ui::ViewController> _host;
  std::shared_ptr<ui::Window> _window;
  std::vector<std::string> _calls;
};

TEST_F(TMGradeViewControllerTest, AlreadyGradedShowsTheEarlierGradeReadOnly) {
  auto popUp = show(0, "3");
  // The view sits on the window itself while the controller is a child of the host, so closing has
  // to undo both links, as the end of this test checks.
  EXPECT_EQ(popUp->view()->superview().get(), _window.get());
  EXPECT_EQ(popUp->parentViewController(), _host);
  EXPECT_TRUE(ui::testing::showsText(_window, TMGradeViewController::kGradedText));
  EXPECT_TRUE(ui::testing::showsText(_window, "120人评分"));
  EXPECT_TRUE(ui::testing::showsText(_window, "8.6"));
  // The card is 290 wide, 142 tall without the commit button.
  EXPECT_DOUBLE_EQ(popUp->backgroundView()->frame().height(), 142);
  EXPECT_DOUBLE_EQ(popUp->backgroundView()->frame().width(), 290);
  EXPECT_FALSE(popUp->commitButton());
  EXPECT_EQ(lit(popUp), (std::vector<bool>{true, true, true, false, false}));

  // No star reacts.
  tapStar(5);
  // A tap that was taken would light stars 4 and 5 as well and add "star" to the log.
  EXPECT_EQ(lit(popUp), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_TRUE(_calls.empty());

  const auto path = std::filesystem::temp_directory_path() / "brimel-grade-graded.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, path));
  // Has to come before the removal, as the picture is gone from the temporary path afterwards.
  ui::testing::keepScreenshot(path, "grade-graded.png");
  std::filesystem::remove(path);

  ASSERT_TRUE(ui::testing::tap(popUp->dismissButton()));
  EXPECT_EQ(_calls, (std::vector<std::string>{"dismiss"}));
  EXPECT_FALSE(popUp->view()->superview());
  EXPECT_FALSE(popUp->parentViewController());
}

// The graders line and the stars share no pixel, and the stars stay on the
// card above the commit button, in both modes.
TEST_F(TMGradeViewControllerTest, TheGradersLineStandsClearOfTheStars) {
  for (unsigned long mode : {0ul, 1ul}) {
    auto popUp = show(mode);
    _window->layoutIfNeeded();
    const ui::Rect graders = ui::testing::findByText(_window, "120人评分")->frame();
    for (long k = 1; k <= 5; ++k) {
      const ui::Rect star = popUp->starButton(k)->frame();
      EXPECT_FALSE(star.intersects(graders)) << "mode " << mode << ", star " << k;
      EXPECT_LE(star.maxY(), popUp->backgroundView()->bounds().height()) << "mode " << mode;
      // Mode 0 has no commit button, so this limit applies to mode 1 alone.
      if (popUp->commitButton()) {
        EXPECT_LE(star.maxY(), popUp->commitButton()->frame().minY());
      }
    }
    // Both links are undone by hand before the next round. A pop-up left on the window would put a
    // second label with the same text there, and the search could find the wrong one.
    popUp->view()->removeFromSuperview();
    popUp->removeFromParentViewController();
  }
}

TEST_F(TMGradeViewControllerTest, GradingLightsTheStarsUpToTheLastTapAndCommitsThatGrade) {
  auto popUp = show(1);
  EXPECT_TRUE(ui::testing::showsText(_window, TMGradeViewController::kToGradeText));
  // 202 tall with the commit button.
  EXPECT_DOUBLE_EQ(popUp->backgroundView()->frame().height(), 202);
  ASSERT_TRUE(popUp->commitButton());
  EXPECT_EQ(lit(popUp), std::vector<bool>(5, false));

  ASSERT_TRUE(tapStar(4));
  ASSERT_TRUE(tapStar(2));
  // Tapping 4 and then 2 leaves two stars lit: a tap sets the grade, and a lower one also puts out
  // the stars above it.
  EXPECT_EQ(lit(popUp), (std::vector<bool>{true, true, false, false, false}));
  EXPECT_EQ(popUp->grade(), 2u);

  const auto path = std::filesystem::temp_directory_path() / "brimel-grade-grading.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, path));
  ui::testing::keepScreenshot(path, "grade-grading.png");
  std::filesystem::remove(path);

  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, "提交")));
  // Each star tap is reported at once but without a number; the grade travels only with the
  // commit, which also closes the pop-up.
  EXPECT_EQ(_calls, (std::vector<std::string>{"star", "star", "commit 2", "dismiss"}));
  EXPECT_FALSE(ui::testing::showsText(_window, TMGradeViewController::kToGradeText));
}

TEST_F(TMGradeViewControllerTest, CommitWithoutAStarPassesZeroAndClosingPassesNothing) {
  show(1);
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, "提交")));
  // The grade starts at 0 and is passed on as it is; the commit does not insist on a star.
  EXPECT_EQ(_calls, (std::vector<std::string>{"commit 0", "dismiss"}));

  // Both pop-ups write to the same log, so the first one's entries have to go before the second is
  // checked.
  _calls.clear();
  auto second = show(1);
  ASSERT_TRUE(tapStar(5));
  ASSERT_TRUE(ui::testing::tap(second->dismissButton()));
  // Star 5 was lit, yet closing drops the grade instead of committing it.
  EXPECT_EQ(_calls, (std::vector<std::string>{"star", "dismiss"}));
}

TEST_F(TMGradeViewControllerTest, ModeTwoTakesStarTapsWithoutACommitButton) {
  auto popUp = show(2);
  EXPECT_TRUE(ui::testing::showsText(_window, TMGradeViewController::kToGradeText));
  EXPECT_FALSE(popUp->commitButton());
  // The height depends on the commit button, not on whether the stars react: 142 here as in mode
  // 0.
  EXPECT_DOUBLE_EQ(popUp->backgroundView()->frame().height(), 142);
  ASSERT_TRUE(tapStar(3));
  EXPECT_EQ(lit(popUp), (std::vector<bool>{true, true, true, false, false}));
  EXPECT_EQ(_calls, (std::vector<std::string>{"star"}));
}

TEST_F(TMGradeViewControllerTest, MissingCallbacksAreSkipped) {
  // All three callbacks are null. The star tap, the commit and the dismissal each pass one of
  // them, and the pop-up still has to leave the window.
  auto popUp = TMGradeViewController::showViewOnTargetViewController(_host, 1, "0", "0.0", "0", nullptr, nullptr,
                                                                     nullptr);
  ASSERT_TRUE(tapStar(1));
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, "提交")));
  EXPECT_FALSE(popUp->view()->superview());
}

}  // namespace
