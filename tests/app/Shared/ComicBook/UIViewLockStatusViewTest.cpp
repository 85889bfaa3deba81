// The chapter lock badges and the unlock ring.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "app/BOOK/Unlock/UnLockCountDownView.h"
#include "app/Shared/ComicBook/UIViewLockStatusView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/testing/Pictures.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"

namespace {

// One row of the badge table: what goes into the badge factory, and the kind and size expected
// back.
struct BadgeCase {
  unsigned status;
  const char* bookType;
  bool limitFree;
  const char* expected;  // picture name, "限免", "grey" or "" for none
  double width;
  double height;
};

// The order of the tests matters. A label is named by its text and a picture by its identifier, so
// "grey" is left for a plain view that has neither.
std::string badgeKind(const std::shared_ptr<ui::View>& badge) {
  if (!badge) return "";
  if (auto label = std::dynamic_pointer_cast<ui::Label>(badge)) return label->visibleText();
  if (!badge->accessibilityIdentifier().empty()) return badge->accessibilityIdentifier();
  return "grey";
}

class LockBadgeTest : public MainLoopFixture {};

TEST_F(LockBadgeTest, BadgePerStatusAndKindOfComic) {
  // Status 0 has no badge, even when limitFree is set, and an unknown status such as 9 has none
  // either. In the other rows with limitFree the "限免" label replaces the usual badge, and status 2
  // shows it without the flag. The sizes depend on the book type: the label is 32 wide for "0" and
  // 31 for "1".
  const BadgeCase cases[] = {
      {0, "0", false, "", 0, 0},
      {0, "0", true, "", 0, 0},
      {1, "0", false, "icon_unlock_status_lock", 14, 13},
      {2, "0", false, "限免", 32, 15},
      {3, "0", false, "icon_unlock_status_unlock", 14, 13},
      {4, "0", false, "icon_download_status_gray", 14, 13},
      {4, "0", true, "限免", 32, 15},
      {1, "0", true, "限免", 32, 15},
      {9, "0", false, "", 0, 0},
      {0, "1", false, "", 0, 0},
      {0, "1", true, "", 0, 0},
      {1, "1", false, "grey", 31, 15},
      {2, "1", false, "限免", 31, 15},
      {3, "1", false, "grey", 31, 15},
      {4, "1", false, "", 0, 0},
      {3, "1", true, "限免", 31, 15},
  };
  for (const BadgeCase& c : cases) {
    // Names the row in a failure message, since all rows run through the same lines.
    SCOPED_TRACE(std::to_string(c.status) + " " + c.bookType + (c.limitFree ? " limit free" : ""));
    auto badge = UIViewLockStatusView::getViewWithStatus(c.status, c.bookType, c.limitFree, std::nullopt);
    EXPECT_EQ(badgeKind(badge), c.expected);
    // Without a badge there is no frame to measure, and the expected kind "" has already been
    // checked.
    if (!badge) continue;
    EXPECT_DOUBLE_EQ(badge->frame().size.width, c.width);
    EXPECT_DOUBLE_EQ(badge->frame().size.height, c.height);
    if (std::string(c.expected) == "限免") {
      EXPECT_EQ(badge->backgroundColor(), UIViewLockStatusView::unlockOnLimitedTimeColor());
    }
  }
}

TEST_F(LockBadgeTest, LockedVerticalChapterShowsItsUnlockProgress) {
  // Returns no value when there is no bar at all, which keeps that case apart from a bar of width
  // 0.
  auto barWidth = [](const std::optional<std::string>& progress) -> std::optional<double> {
    auto badge = UIViewLockStatusView::getViewWithStatus(1, "1", false, progress);
    auto bar = ui::testing::findByAccessibilityId(badge, "lockProgressBar");
    if (!bar) return std::nullopt;
    return bar->frame().size.width;
  };
  // Without a progress no bar is made, while "0" makes one with no width. The bar then grows with
  // the badge's 31 points: 50 percent gives 15.5.
  EXPECT_EQ(barWidth(std::nullopt), std::nullopt);
  EXPECT_EQ(barWidth("0"), 0.0);
  EXPECT_EQ(barWidth("50"), 15.5);
  EXPECT_EQ(barWidth("100"), 31.0);
  auto badge = UIViewLockStatusView::getViewWithStatus(1, "1", false, "50");
  auto icon = ui::testing::findByAccessibilityId(badge, "icon_unlock_status_TM_lock_06");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->frame(), (foundation::Rect{9, 2, 13, 11}));
}

TEST_F(LockBadgeTest, RingDrawsTheProgressClockwiseFromTwelve) {
  // The arc starts at twelve o'clock, which is -π/2. A quarter of the circle adds π/2, so "25"
  // ends at angle 0, three o'clock.
  EXPECT_DOUBLE_EQ(UnLockCountDownView::progressEndAngle("25"), 0);
  EXPECT_DOUBLE_EQ(UnLockCountDownView::progressEndAngle("0"), -std::numbers::pi / 2);

  // Pixels on the ring at three o'clock (inside a quarter arc) and at nine
  // o'clock (the track only), drawn at scale 1.
  auto alphaAt = [](const std::string& progress, int x, int y) {
    // A new ring for each reading, because a ring keeps the progress it was first drawn with, as
    // the next test shows.
    auto ring = UnLockCountDownView::create({0, 0, 24, 24});
    ring->setUnLockTime(progress);
    auto picture = ui::testing::snapshot(ring, 1);
    // The top 8 bits of the pixel hold its alpha, scaled here to the range 0 to 1.
    return (picture->pixelAt(x, y) >> 24) / 255.0;
  };
  // With no progress, the pixel at three o'clock shows the faint track by itself. This sets the
  // range that the 0.4 and 0.5 limits below tell apart.
  const double trackOnly = alphaAt("0", 22, 12);
  EXPECT_GT(trackOnly, 0.1);
  EXPECT_LT(trackOnly, 0.4);
  // The centre is at (12, 12), so (17, 3) lies up and to the right, inside the first quarter. (3,
  // 17) lies down and to the left, which "25" does not reach but "75" does.
  EXPECT_GT(alphaAt("25", 17, 3), 0.5);   // between twelve and three
  EXPECT_LT(alphaAt("25", 3, 17), 0.4);   // between six and nine: track only
  EXPECT_GT(alphaAt("75", 3, 17), 0.5);
}

TEST_F(LockBadgeTest, RingKeepsTheProgressItWasFirstDrawnWith) {
  auto ring = UnLockCountDownView::create({0, 0, 24, 24});
  ring->setUnLockTime("0");
  // This first drawing is what fixes the progress at "0".
  const auto first = ui::testing::snapshot(ring, 1);
  ring->setUnLockTime("75");
  const auto second = ui::testing::snapshot(ring, 1);
  // The pixel lies between six and nine o'clock. An arc of 75 percent would cover it, so equal
  // values mean that the later progress was not drawn.
  EXPECT_EQ(second->pixelAt(3, 17), first->pixelAt(3, 17));
}

TEST_F(LockBadgeTest, RingOnScreenIsDrawnOnceAndKept) {
  // Declared before the screen and the window, so it is destroyed after them.
  ui::testing::UIStateReset uiState;
  auto screen = ui::ViewController::create();
  screen->view()->setBackgroundColor(graphics::Color::whiteColor());
  auto window = ui::testing::makeWindow(screen, {375, 667});
  auto ring = UnLockCountDownView::create({100, 200, 24, 24});
  ring->setUnLockTime("40");
  screen->view()->addSubview(ring);

  auto frame = ui::testing::drawNextFrame(2);
  EXPECT_TRUE(frame.drew);
  EXPECT_TRUE(frame.againstFresh.within(ui::testing::kKeptDrawingRounding)) << frame.againstFresh.description();
  // Nothing has changed since the last frame, so nothing may be drawn again.
  EXPECT_FALSE(ui::testing::drawNextFrame(2).drew);
  // A new progress does not redraw a ring already drawn.
  ring->setUnLockTime("90");
  frame = ui::testing::drawNextFrame(2);
  EXPECT_FALSE(frame.drew);
  EXPECT_TRUE(frame.againstFresh.within(ui::testing::kKeptDrawingRounding)) << frame.againstFresh.description();
  // Moved half a point, it is drawn again as it was.
  ring->setFrame({100.5, 210.5, 24, 24});
  // Unlike the new progress, a new frame does cause drawing. The size stays 24 by 24, so the ring
  // itself has to look the same as before.
  frame = ui::testing::drawNextFrame(2);
  EXPECT_TRUE(frame.drew);
  EXPECT_TRUE(frame.againstFresh.within(ui::testing::kKeptDrawingRounding)) << frame.againstFresh.description();
}

}  // namespace
