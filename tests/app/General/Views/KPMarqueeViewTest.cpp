/*
 * Checks a strip that flips through a list of texts and slides those too wide to fit. resetSource
 * starts the loop, which runs while the strip reports itself on screen and has texts. Each round
 * is a flip followed by a hold, with a slide between them for long texts. The tests step the clock
 * through these phases and compare the label's text or the scroll offset.
 */
#include "app/General/Views/KPMarqueeView.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/General/Views/KPMarqueeLabelModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Snapshot.h"
#include "tests/app/General/Views/ViewsTestSupport.h"

namespace {

using ui::testing::advance;

class KPMarqueeViewTest : public AppWindowFixture {
 protected:
  KPMarqueeViewTest() {
    strip = KPMarqueeView::create({20, 100, 300, 20});
    strip->setBackgroundColor(graphics::Color::hex(0x333333));
    rootController->view()->addSubview(strip);
    // The callback reads onScreen whenever it is called, so a test changes the visibility by
    // setting the member, without registering anything again.
    strip->setIsDisplayedInScreen([this] { return onScreen; });
  }

  std::string shown() { return strip->textLabel()->text(); }
  // A text of at least the given width in the marquee's font.
  static std::string textOfWidth(double width) {
    // Grows one character at a time and stops at the first text that is wide enough. The result
    // can be wider than asked, so callers should work from its measured width.
    std::string text = "公告";
    while (KPMarqueeLabelModel::create(text)->size().width < width) text += "新";
    return text;
  }

  std::shared_ptr<KPMarqueeView> strip;
  bool onScreen = true;
};

TEST_F(KPMarqueeViewTest, ModelMeasuresItsTextAndSlidesAtSeventyFivePointsASecond) {
  auto model = KPMarqueeLabelModel::create("本周更新");
  EXPECT_GT(model->size().width, 0);
  // At 75 points a second, a text 150 points wide would take 2 s.
  EXPECT_DOUBLE_EQ(model->duration(), model->size().width / 75);
}

TEST_F(KPMarqueeViewTest, ShortTextsLoopFromTheSecondEachForThreeSecondsAfterTheFlip) {
  strip->resetSource({"新作上架", "本周更新", "活动公告：周末双倍积分"});
  EXPECT_TRUE(strip->animated());
  std::vector<std::string> seen{shown()};
  for (int i = 0; i < 4; ++i) {
    // The label changes when a new flip begins, so one round lasts the flip plus the hold.
    // Stopping 0.01 s short must still show the old text, and the last 0.01 s brings in the next
    // one, wrapping from the third text to the first.
    advance(KPMarqueeView::kFlipDuration + KPMarqueeView::kHoldSeconds - 0.01);
    EXPECT_EQ(shown(), seen.back());
    advance(0.01);
    seen.push_back(shown());
  }
  EXPECT_EQ(seen, (std::vector<std::string>{"本周更新", "活动公告：周末双倍积分", "新作上架", "本周更新",
                                             "活动公告：周末双倍积分"}));

  auto path = std::filesystem::temp_directory_path() / "brimel-marquee.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(window, path));
  ui::testing::keepScreenshot(path, "general-marquee.png");
  std::filesystem::remove(path);
}

TEST_F(KPMarqueeViewTest, LongTextsSlideTheirOverflowThenHold) {
  struct Case {
    double stripWidth;
    double textWidth;
  };
  for (const Case& c : {Case{300, 600}, Case{150, 180}}) {
    SCOPED_TRACE(c.stripWidth);
    strip->removeFromSuperview();
    strip = KPMarqueeView::create({0, 100, c.stripWidth, 20});
    rootController->view()->addSubview(strip);
    strip->setIsDisplayedInScreen([] { return true; });
    const std::string text = textOfWidth(c.textWidth);
    auto model = KPMarqueeLabelModel::create(text);
    const double overflow = model->size().width - c.stripWidth;
    // The hold fills the slide up to 3 s, or lasts 1 s if the slide takes that long by itself.
    // About 600 points slide for 8 s and hold for 1 s; about 180 points slide for 2.4 s and hold
    // for roughly 0.6 s.
    const double hold = 3 - model->duration() > 0 ? 3 - model->duration() : 1;
    strip->resetSource({text});

    advance(KPMarqueeView::kFlipDuration);
    advance(model->duration() / 2);
    // Subtracting the scroll view's presented origin from the label's presented x gives the
    // position the user sees, whichever of the two is being animated. Halfway through, an overflow
    // of 300 should show as about -150.
    EXPECT_NEAR(ui::testing::presentedFrame(*strip->textLabel()).x() -
                    strip->scrollView()->layer()->presentationLayer()->bounds().x(),
                -overflow / 2, 1.5);
    advance(model->duration() / 2);
    EXPECT_NEAR(strip->scrollView()->contentOffset().x, overflow, 1e-9);
    advance(hold - 0.01);
    EXPECT_NEAR(strip->scrollView()->contentOffset().x, overflow, 1e-9);
    advance(0.02);
    // The same text flips in again from the start.
    EXPECT_DOUBLE_EQ(strip->scrollView()->contentOffset().x, 0);
  }
}

TEST_F(KPMarqueeViewTest, PauseThenResumeStartsAgainFromTheSecondText) {
  strip->resetSource({"A", "B", "C"});
  advance(3.5);
  EXPECT_EQ(shown(), "C");
  strip->pause();
  // Ten seconds would cover several rounds, so an unchanged text proves the loop is stopped.
  // Resuming starts over at the second text instead of going on to "A".
  advance(10);
  EXPECT_EQ(shown(), "C");
  EXPECT_FALSE(strip->animated());
  strip->resume();
  EXPECT_EQ(shown(), "B");
}

TEST_F(KPMarqueeViewTest, NoLoopWithoutVisibilityOrTexts) {
  onScreen = false;
  strip->resetSource({"A", "B"});
  EXPECT_FALSE(strip->animated());
  // Visibility is restored first, so the empty list is the sole reason left for the loop not to
  // start.
  onScreen = true;
  strip->resetSource({});
  EXPECT_FALSE(strip->animated());
  EXPECT_EQ(strip->currentText(), std::nullopt);

  strip->resetSource({"A", "B"});
  EXPECT_EQ(strip->currentText(), std::optional<std::string>("B"));
  onScreen = false;
  // Four seconds reach past the next flip. The strip is off screen by then, so the loop ends by
  // itself and leaves the current text in place.
  advance(4);
  EXPECT_FALSE(strip->animated());
  EXPECT_EQ(shown(), "B");
}

}  // namespace
