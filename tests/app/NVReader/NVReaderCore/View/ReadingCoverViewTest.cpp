/*
 * Checks the tap-zone guide laid over a novel page: the factory hands it out for a key until a tap
 * dismisses it, its bands and words are drawn in the right places, and the window compositor
 * reuses its drawing without changing the picture. The first three tests work on the view alone,
 * through touches or a snapshot, while the last two show it over a page in a window and draw
 * frames by hand. A test needs a key that no earlier tap has recorded, because the factory then
 * returns null.
 */
#include "app/NVReader/NVReaderCore/View/ReadingCoverView.h"

#include <gtest/gtest.h>

#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "platform/graphics/BackingStore.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/testing/Pictures.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

class ReadingCoverViewTest : public MainLoopFixture {
 protected:
  ui::testing::UIStateReset _ui;
  testsupport::TemporarySandbox _sandbox;
};

TEST_F(ReadingCoverViewTest, ShownOnceUntilAnyBandIsTapped) {
  // One x for each band: 20 lies left of 91.25, 187 is in the middle, and 350 lies right of
  // 283.75.
  for (const double x : {20.0, 187.0, 350.0}) {
    SCOPED_TRACE(x);
    // The tap records its key as seen, so a shared key would make the factory return null from the
    // second round on.
    const std::string key = std::string(ReadingCoverView::kNovelReadingKey) + std::to_string(static_cast<int>(x));
    auto reader = ui::View::create({{0, 0}, {375, 667}});
    auto cover = ReadingCoverView::getInstanceWithCoverIamgesKey(key);
    ASSERT_TRUE(cover);
    EXPECT_EQ(cover->frame(), (ui::Rect{{0, 0}, {375, 667}}));
    reader->addSubview(cover);
    EXPECT_TRUE(ui::testing::tapAt(reader, {x, 300}));
    EXPECT_FALSE(cover->superview());
    EXPECT_TRUE(NSUserDefaultsCoverViewKey::whetherTheKeyHaveSeted(key));
    EXPECT_FALSE(ReadingCoverView::getInstanceWithCoverIamgesKey(key));
  }
}

TEST_F(ReadingCoverViewTest, DrawsTheThreeZones) {
  auto cover = ReadingCoverView::getInstanceWithCoverIamgesKey("someGuide");
  ASSERT_TRUE(cover);
  const auto path = _sandbox.path("novel-reading-guide.png");
  ASSERT_TRUE(ui::testing::renderToPNG(cover, path, 1));
  ui::testing::keepScreenshot(path, "novel-reading-guide.png");
  const auto picture = ui::testing::snapshot(cover, 1);
  // Two gaps of 5 leave 365 points, split 1:2:1, so an outer band is 91.25 wide. The samples fall
  // at x = 22, 93 (inside the first gap, 91.25 to 96.25), 187 and 352.
  const double a = (375 - 10) / 4.0;
  EXPECT_GT(picture->colorAt(static_cast<int>(a / 4), 10).alpha, 0.5);        // left band
  EXPECT_LT(picture->colorAt(static_cast<int>(a + 2.5), 10).alpha, 0.1);      // gap
  EXPECT_GT(picture->colorAt(187, 10).alpha, 0.5);                            // middle band
  EXPECT_GT(picture->colorAt(static_cast<int>(375 - a / 4), 10).alpha, 0.5);  // right band
}

// "上一页" and "下一页" keep room from the screen's edges: no white of their
// strokes lies in the outer columns.
TEST_F(ReadingCoverViewTest, TheOuterWordsKeepRoomFromTheScreenEdges) {
  auto cover = ReadingCoverView::getInstanceWithCoverIamgesKey("someGuide");
  ASSERT_TRUE(cover);
  const auto picture = ui::testing::snapshot(cover, 2);
  ASSERT_TRUE(picture);
  const auto white = [](const graphics::Color& c) { return c.alpha > 0.8 && c.red > 0.9 && c.green > 0.9 && c.blue > 0.9; };
  const int width = picture->pixelWidth();
  const int height = picture->pixelHeight();
  // 6 points at scale 2 are 12 pixels, so columns 0 to 11 and 738 to 749 of 750 must hold no
  // white.
  constexpr int kEdgePixels = 2 * 6;
  std::size_t wordsAtEdges = 0;
  std::size_t words = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!white(picture->colorAt(x, y))) continue;
      ++words;
      if (x < kEdgePixels || x >= width - kEdgePixels) ++wordsAtEdges;
    }
  }
  // Without this check a guide that drew no words would pass the edge test below.
  EXPECT_GT(words, 0u) << "the words show";
  EXPECT_EQ(wordsAtEdges, 0u);
}

TEST_F(ReadingCoverViewTest, ItsDrawingIsKeptWhileThePageBelowChanges) {
  auto page = ui::ViewController::create();
  page->view()->setBackgroundColor(graphics::Color::rgba(0.95, 0.92, 0.85));
  auto line = ui::Label::create({20, 300, 335, 30});
  line->setText("雨夜里的第一行 The first line");
  page->view()->addSubview(line);
  auto window = ui::testing::makeWindow(page, {375, 667});
  auto cover = ReadingCoverView::getInstanceWithCoverIamgesKey("someGuide");
  ASSERT_TRUE(cover);
  cover->setFatherView(page->view());
  cover->show();

  auto frame = ui::testing::drawNextFrame(2);
  EXPECT_TRUE(frame.drew);
  EXPECT_TRUE(frame.againstFresh.within(ui::testing::kKeptDrawingRounding)) << frame.againstFresh.description();
  // Nothing has changed since the last frame, so the compositor must find nothing to draw.
  EXPECT_FALSE(ui::testing::drawNextFrame(2).drew);

  // Only the line changes: the bands over it come from the kept drawing.
  line->setText("换了一行 Another line");
  frame = ui::testing::drawNextFrame(2);
  EXPECT_TRUE(frame.drew);
  EXPECT_TRUE(frame.againstFresh.within(ui::testing::kKeptDrawingRounding)) << frame.againstFresh.description();
  EXPECT_FALSE(ui::testing::drawNextFrame(2).drew);

  // A new size makes the kept 375 × 667 drawing unfit, and the next frame must still match a fresh
  // rendering.
  cover->setFrame({0, 0, 320, 568});
  frame = ui::testing::drawNextFrame(2);
  EXPECT_TRUE(frame.drew);
  EXPECT_TRUE(frame.againstFresh.within(ui::testing::kKeptDrawingRounding)) << frame.againstFresh.description();
}

// The guide put on screen has its bands and words drawn off the main thread:
// the frame that shows it copies them.
TEST_F(ReadingCoverViewTest, TheGuideShownIsDrawnAhead) {
  auto page = ui::ViewController::create();
  auto window = ui::testing::makeWindow(page, {375, 667});
  // Draws the bare page first, so that the guide is the only thing new in the later frame.
  ASSERT_TRUE(ui::WindowCompositor::shared().drawFrame(2));
  auto cover = ReadingCoverView::getInstanceWithCoverIamgesKey("someGuide");
  ASSERT_TRUE(cover);
  cover->setFatherView(page->view());
  cover->show();
  // Runs the queued drawing work before the frame is asked for; otherwise no finished drawing
  // would be there to copy.
  executor().runAll();
  const graphics::BitmapContext* drawn = ui::WindowCompositor::shared().drawFrame(2);
  ASSERT_TRUE(drawn);
  EXPECT_FALSE(cover->layer()->backingStore()->drewAfresh());
  // Reuse alone proves little, so the whole copied frame is also compared with a screen drawn from
  // scratch.
  const auto fresh = ui::testing::renderScreenAfresh(2);
  ASSERT_TRUE(fresh);
  const auto difference = ui::testing::comparePictures(*drawn->image(), *fresh);
  EXPECT_TRUE(difference.within(ui::testing::kKeptDrawingRounding)) << difference.description();
}

}  // namespace

