/*
 * Drives a loading view through its life while stepping time by hand: it animates under a random
 * sentence, reports a failure when loading takes too long, and then offers a tap to load again.
 * The fixture puts one view on the root controller and turns its blocks into counters; the tests
 * act on the view or move time with advance, then read counters, sentence and frames. The watchdog
 * behind the timeout ends after a failure, after progress close to complete, or when the view is
 * hidden as the limit passes.
 */
#include "app/General/Views/CMAnimationView.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/foundation/Bundle.h"
#include "platform/foundation/PropertyList.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Snapshot.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

namespace {

using ui::testing::advance;

class CMAnimationViewTest : public AppWindowFixture {
 protected:
  CMAnimationViewTest() {
    loading = CMAnimationView::create();
    loading->setFrame(rootController->view()->bounds());
    rootController->view()->addSubview(loading);
    loading->setBackButtonBlock([this](ui::Button&) { ++backTaps; });
    loading->setTimeOutBlock(
        [this](const std::optional<std::string>& description) {
          ++timeOuts;
          lastDescription = description;
        },
        [this] { ++reloads; });
    loading->startAnimating();
  }

  std::string sentence() const { return loading->indicatorLabel()->text(); }
  // Layout runs first, so that a width still waiting for a layout pass is not read as the old one.
  double fillWidth() {
    loading->layoutIfNeeded();
    return loading->currentProgressView()->frame().width();
  }
  // The view picks its sentence at random, so a test can check that it belongs to this list but
  // not which one it is.
  static std::vector<std::string> sentences() {
    auto path = foundation::Bundle::pathForResource("RandomSentences", "plist");
    std::vector<std::string> all;
    auto list = foundation::PropertyList::readFile(*path);
    for (const auto& item : *list) all.push_back(foundation::stringValue(item));
    return all;
  }

  std::shared_ptr<CMAnimationView> loading;
  int backTaps = 0;
  int timeOuts = 0;
  int reloads = 0;
  // Starts with a value no test passes in, so a call that delivers nullopt can be told from no
  // call at all.
  std::optional<std::string> lastDescription = "unset";
};

TEST_F(CMAnimationViewTest, ShowsALoopingAnimationWithARandomSentence) {
  auto all = sentences();
  ASSERT_FALSE(all.empty());
  EXPECT_NE(std::find(all.begin(), all.end(), sentence()), all.end());
  EXPECT_TRUE(loading->isAnimating());
  EXPECT_EQ(loading->animatingImageView()->animationImages().size(), 6u);
  window->layoutIfNeeded();
  // The picture is centred across 375 points, (375 - 200) / 2 = 87.5, and the label begins where
  // it ends, at 221 + 225 = 446.
  EXPECT_EQ(loading->animatingImageView()->frame(), ui::Rect(87.5, 221, 200, 225));
  EXPECT_EQ(loading->indicatorBackBtn()->frame(), ui::Rect(20, 30, 13, 25));
  EXPECT_EQ(loading->indicatorLabel()->frame(), ui::Rect(87.5, 446, 200, 40));
  EXPECT_TRUE(loading->indicatorProgressView()->isHidden());

  auto path = std::filesystem::temp_directory_path() / "brimel-loading-view.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(window, path));
  ui::testing::keepScreenshot(path, "general-loading-view.png");
  std::filesystem::remove(path);
}

TEST_F(CMAnimationViewTest, FailsAfterFifteenSecondsAndATapAsksToLoadAgain) {
  // The two steps land 0.01 before and 0.01 after the limit, which pins the moment of failure.
  advance(CMAnimationView::kTimeOut - 0.01);
  EXPECT_EQ(timeOuts, 0);
  EXPECT_NE(sentence(), CMAnimationView::kFailureText);
  advance(0.02);
  EXPECT_EQ(timeOuts, 1);
  EXPECT_EQ(lastDescription, std::nullopt);
  EXPECT_EQ(sentence(), CMAnimationView::kFailureText);
  EXPECT_TRUE(loading->isAnimating());

  EXPECT_TRUE(ui::testing::tap(loading->indicatorLabel()));
  EXPECT_EQ(reloads, 1);
  EXPECT_EQ(sentence(), CMAnimationView::kFailureText);
  // The message takes no second tap until loading fails again.
  ui::testing::tap(loading->indicatorLabel());
  EXPECT_EQ(reloads, 1);
  // Four times the limit goes by: the tap asks the owner to load again but does not start the
  // watchdog anew.
  advance(60);
  EXPECT_EQ(timeOuts, 1);
}

TEST_F(CMAnimationViewTest, CompleteProgressStopsTheWatchdogAndHalfDoesNot) {
  // The fill is progress times a full bar of 240 points, as in 0.25 * 240 = 60. A progress of 0.99
  // already counts as complete.
  struct Case {
    double progress;
    bool complete;
    double fill;
    int timeOuts;
  };
  for (const Case& c : {Case{0.5, false, 120, 1}, Case{0.25, false, 60, 1}, Case{0.99, true, 237.6, 0},
                        Case{1.0, true, 240, 0}}) {
    SCOPED_TRACE(c.progress);
    // Each case needs a new view with a fresh watchdog. Nothing calls startAnimating here, yet the
    // incomplete cases still time out.
    loading->removeFromSuperview();
    loading = CMAnimationView::create();
    loading->setFrame(rootController->view()->bounds());
    rootController->view()->addSubview(loading);
    int fired = 0;
    loading->setTimeOutBlock([&](const std::optional<std::string>&) { ++fired; }, nullptr);
    std::optional<bool> answer;
    advance(5);
    loading->refreshVithProgress(c.progress, [&](bool complete) { answer = complete; });
    EXPECT_EQ(answer, c.complete);
    EXPECT_FALSE(loading->indicatorProgressView()->isHidden());
    EXPECT_NEAR(fillWidth(), c.fill, 1e-9);
    // By now 5 + 10.1 = 15.1 seconds have passed since the view was shown, but 10.1 since the
    // progress came. A failure here shows that partial progress does not restart the count.
    advance(10.1);
    EXPECT_EQ(fired, c.timeOuts);
  }
}

TEST_F(CMAnimationViewTest, AViewHiddenAtFifteenSecondsNeverFailsByItself) {
  loading->setHidden(true);
  EXPECT_FALSE(loading->isAnimating());
  // The view is hidden across the 15 second mark and shown at 16; the missed failure is neither
  // delivered late nor scheduled again.
  advance(16);
  loading->setHidden(false);
  advance(60);
  EXPECT_EQ(timeOuts, 0);
  EXPECT_NE(sentence(), CMAnimationView::kFailureText);
}

TEST_F(CMAnimationViewTest, ShowingAgainReplacesTheFailureWithASentence) {
  loading->showTimeOutImageView(std::string("超时"));
  EXPECT_EQ(lastDescription, std::optional<std::string>("超时"));
  // The server's words, then the way to ask again; without words the plain reason.
  EXPECT_EQ(sentence(), "超时!点击重新加载");
  loading->showTimeOutImageView(std::string());
  EXPECT_EQ(sentence(), CMAnimationView::kFailureText);
  loading->showTimeOutImageView(std::nullopt);
  EXPECT_EQ(sentence(), CMAnimationView::kFailureText);
  loading->setHidden(true);
  loading->setHidden(false);
  auto all = sentences();
  EXPECT_NE(std::find(all.begin(), all.end(), sentence()), all.end());
  // The owner's own failures (three) ended the watchdog.
  advance(20);
  // Each direct call above ran the timeout block once; a watchdog still running would have made it
  // four.
  EXPECT_EQ(timeOuts, 3);
}

TEST_F(CMAnimationViewTest, BackButtonRunsItsBlockOrHidesWithNone) {
  // Layout gives the button its frame at (20, 30) before the hit test; {5, 5} is 15 points left of
  // it and 25 above.
  window->layoutIfNeeded();
  // The touch area reaches 50 points past the small button.
  ui::testing::tapAt(window, {5, 5});
  EXPECT_EQ(backTaps, 1);
  loading->setBackButtonBlock(nullptr);
  EXPECT_TRUE(loading->indicatorBackBtn()->isHidden());
  EXPECT_FALSE(ui::testing::tap(loading->indicatorBackBtn()));
  EXPECT_EQ(backTaps, 1);
}

TEST_F(CMAnimationViewTest, StartAndStopPutTheFillBackToOnePoint) {
  // Half progress makes the fill 120 points wide, so reading 1 afterwards proves a reset and not a
  // bar that never grew.
  loading->refreshVithProgress(0.5, [](bool) {});
  loading->stopAnimating();
  EXPECT_DOUBLE_EQ(fillWidth(), 1);
  EXPECT_FALSE(loading->isAnimating());
  loading->refreshVithProgress(0.5, [](bool) {});
  loading->startAnimating();
  EXPECT_DOUBLE_EQ(fillWidth(), 1);
  EXPECT_TRUE(loading->isAnimating());
}

}  // namespace
