// The reader's setting bars as a user meets them: buttons reach the
// delegate, the page slider lands on pages, the brightness slider streams
// its value, and taps on a bar stay on it.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/General/Views/VerticalButton.h"
#include "app/NVReader/NVReaderCore/View/E_SettingBottomBar.h"
#include "app/NVReader/NVReaderCore/View/E_SettingBottomSecondBar.h"
#include "app/NVReader/NVReaderCore/View/E_SettingTopBar.h"
#include "app/NVReader/NVReaderCore/View/ILSlider.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/testing/Pictures.h"
#include "app/General/Views/ViewsTestSupport.h"

namespace {

// Takes the delegate role of all three bars at once. Button calls, pages, brightness values and
// font steps go to separate lists, so order can be checked within one list but not between them.
class RecordingBarsDelegate : public E_SettingTopBarDelegate,
                              public E_SettingBottomBarDelegate,
                              public E_SettingBottomSecondBarDelegate {
 public:
  void goBack() override { calls.push_back("goBack"); }
  void markBookAction(ui::Button&) override { calls.push_back("markBook"); }
  void commentAction(ui::Button&) override { calls.push_back("comment"); }
  void shareAction(ui::Button&) override { calls.push_back("share"); }
  void clickTurnToPreChapter() override { calls.push_back("preChapter"); }
  void clickTurnToNextChapter() override { calls.push_back("nextChapter"); }
  void sliderToChapterPage(std::int64_t page) override { pages.push_back(page); }
  void changeTheme(ui::Button&) override { calls.push_back("theme"); }
  void callMemuView() override { calls.push_back("menu"); }
  void callSettingView() override { calls.push_back("setting"); }
  void sliderchangingToLight(double value) override { lights.push_back(value); }
  void sliderEndToLight(double value) override { lightEnds.push_back(value); }
  void fontSizeChanged(long step) override { steps.push_back(step); }

  std::vector<std::string> calls;
  std::vector<std::int64_t> pages;
  // Values sent while the brightness knob moves; lightEnds takes the one sent when the finger
  // lifts.
  std::vector<double> lights;
  std::vector<double> lightEnds;
  std::vector<long> steps;
};

class E_SettingBarsTest : public AppWindowFixture {
 protected:
  void SetUp() override {
    recorder = std::make_shared<RecordingBarsDelegate>();
    pageTaps = 0;
    // Sits on the root view, beneath the bars. A tap that a bar lets through raises the count, so
    // the tests expect it to stay 0.
    auto tap = ui::TapGestureRecognizer::create([this](ui::GestureRecognizer&) { ++pageTaps; });
    rootController->view()->addGestureRecognizer(tap);
  }
  void tapId(const std::string& identifier) {
    // A failed ASSERT leaves only this helper, so the test goes on and also fails where it
    // compares the recorded calls.
    ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(window, identifier))) << identifier;
    advance(0.01);
  }
  // Drags across the slider from x0 to x1 (its own coordinates) and lifts.
  void dragSlider(const std::shared_ptr<ILSlider>& slider, double x0, double x1) {
    // Adding the slider's origin turns its own coordinates into window coordinates. x0 and x1 may
    // lie outside the slider, as in the drags past either end.
    const auto origin = ui::testing::visibleRectInRoot(*slider).origin;
    const double y = origin.y + slider->bounds().height() / 2;
    ui::testing::drag(window, {origin.x + x0, y}, {origin.x + x1, y});
    advance(0.01);
  }
  // Adds a bar just below the 667-point screen and returns it once it has slid in. lastPage is the
  // index of the last page, so 9 means ten pages; it is set before the current page because the
  // knob's place is page / lastPage.
  std::shared_ptr<E_SettingBottomBar> showBottomBar(std::int64_t lastPage, std::int64_t page) {
    auto bar = E_SettingBottomBar::initWithFrame({0, 667, 375, 90});
    bar->setDelegate(recorder);
    rootController->view()->addSubview(bar);
    bar->setChapterTotalPage(lastPage);
    bar->setChapterCurrentPage(page);
    bar->showToolBar();
    // Goes slightly past the animation's length, so that callers see the final frame.
    advance(E_SettingBottomBar::kAnimationDuration + 0.01);
    return bar;
  }

  std::shared_ptr<RecordingBarsDelegate> recorder;
  int pageTaps = 0;
};

TEST_F(E_SettingBarsTest, TopBarSlidesInSendsEveryButtonAndRemovesItselfWhenHidden) {
  // Starts exactly its own height above the screen and slides down to y = 0.
  auto bar = E_SettingTopBar::initWithFrame({0, -64, 375, 64});
  bar->setDelegate(recorder);
  rootController->view()->addSubview(bar);
  bar->setTitle("第一章 雨夜");
  bar->showToolBar();
  advance(E_SettingTopBar::kAnimationDuration + 0.01);
  EXPECT_EQ(bar->frame(), ui::Rect(0, 0, 375, 64));
  EXPECT_TRUE(ui::testing::showsText(window, "第一章 雨夜"));
  // The buttons are 22.5 wide and placed 37.5 apart from the right: 345, 307.5 and 270. That
  // leaves 15 between neighbours and 7.5 to the screen's edge.
  EXPECT_EQ(bar->shareBtn()->frame(), ui::Rect(345, 30, 22.5, 20));
  EXPECT_EQ(bar->markBookBtn()->frame(), ui::Rect(307.5, 30, 22.5, 20));
  EXPECT_EQ(bar->commentBtn()->frame(), ui::Rect(270, 30, 22.5, 20));

  for (const char* id : {"nvReaderBackButton", "nvReaderBookmarkButton", "nvReaderCommentButton",
                         "nvReaderShareButton"})
    tapId(id);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"goBack", "markBook", "comment", "share"}));
  // A tap on the bar's empty part stays on the bar.
  ASSERT_TRUE(ui::testing::tapAt(window, {150, 10}));
  // Gives a tap recognizer time to fire before the count is read; checking at once could miss a
  // late one.
  advance(0.5);
  EXPECT_EQ(pageTaps, 0);

  bar->hideToolBar();
  advance(E_SettingTopBar::kAnimationDuration + 0.01);
  // The bar takes itself out of its superview once the slide has ended, so a caller that wants it
  // back has to add it again.
  EXPECT_EQ(bar->superview(), nullptr);
  EXPECT_TRUE(bar->isHidden());
}

TEST_F(E_SettingBarsTest, BottomBarButtonsReachTheDelegate) {
  auto bar = showBottomBar(9, 0);
  EXPECT_EQ(bar->frame(), ui::Rect(0, 577, 375, 90));
  // s = (375 - 90) / 4 = 71 (truncated); buttons 5 below the slider.
  EXPECT_EQ(bar->menuBtn()->frame(), ui::Rect(71, 37, 30, 60));
  // Each button is 30 wide and followed by a gap of 71, so the next starts 101 further on: 71,
  // 172, 273.
  EXPECT_EQ(bar->settingBtn()->frame(), ui::Rect(172, 37, 30, 60));
  EXPECT_EQ(bar->themeBtn()->frame(), ui::Rect(273, 37, 30, 60));
  EXPECT_EQ(bar->themeBtn()->currentTitle(), "夜间");
  // Changes the title only. The delegate hears of the theme when the button is tapped, as the
  // single "theme" in the list below shows.
  bar->setThemeBtnSelected(true);
  EXPECT_EQ(bar->themeBtn()->currentTitle(), "白天");

  for (const char* id : {"nvReaderPreviousChapterButton", "nvReaderNextChapterButton", "nvReaderCatalogueButton",
                         "nvReaderSettingButton", "nvReaderThemeButton"})
    tapId(id);
  EXPECT_EQ(recorder->calls,
            (std::vector<std::string>{"preChapter", "nextChapter", "menu", "setting", "theme"}));
  EXPECT_EQ(pageTaps, 0);

  bar->hideToolBar();
  advance(E_SettingBottomBar::kAnimationDuration + 0.01);
  EXPECT_EQ(bar->superview(), nullptr);
}

TEST_F(E_SettingBarsTest, PageSliderLandsOnPagesAndShowsThePercentageWhileDragging) {
  auto bar = showBottomBar(9, 3);
  auto slider = bar->ilSlider();
  // Page 3 of last page 9 puts the knob at a third of the track, while value() counts in pages and
  // gives 3.
  EXPECT_NEAR(slider->ratioNum(), 3.0 / 9, 1e-9);
  EXPECT_NEAR(slider->value(), 3, 1e-9);
  // The reader's own placing of the knob shows no label.
  EXPECT_TRUE(bar->showLbl()->isHidden());

  const double width = slider->bounds().width();
  const auto origin = ui::testing::visibleRectInRoot(*slider).origin;
  const double y = origin.y + 11;
  auto finger = ui::testing::Finger::down(window, {origin.x + width / 2, y});
  advance(0.01);
  EXPECT_FALSE(bar->showLbl()->isHidden());
  // The label shows the knob's place on the track, not the page's: half way is 50.00%, although
  // lifting here lands on page 5 of 9.
  EXPECT_EQ(bar->showLbl()->text(), "当前进度\n50.00%");
  EXPECT_TRUE(slider->isSliding());
  finger.up();
  advance(0.01);
  EXPECT_TRUE(bar->showLbl()->isHidden());
  EXPECT_FALSE(slider->isSliding());
  // One page for the whole touch, sent on lifting. Placing the knob from showBottomBar() sent
  // none.
  ASSERT_EQ(recorder->pages.size(), 1u);
  // Half of 9 is 4.5, which falls in the sixth of ten equal parts and so gives page 5.
  EXPECT_EQ(recorder->pages.back(), 5);

  // Past the right end: the last page; past the left end: page 0.
  dragSlider(slider, width / 2, width + 40);
  EXPECT_EQ(recorder->pages.back(), 9);
  dragSlider(slider, width / 2, -40);
  EXPECT_EQ(recorder->pages.back(), 0);
}

// The range from 0 to lastPage is cut into lastPage + 1 equal parts. With last page 9 each part is
// 0.9 wide: 0.89 is still page 0, 0.91 is page 1, and 4.5 / 0.9 = 5. The right end, 9 / 0.9 = 10,
// is held at page 9. A last page of 0 or -1 gives page 0.
TEST_F(E_SettingBarsTest, SliderValuesSplitTheRangeIntoOnePartPerPage) {
  struct Case {
    double value;
    std::int64_t lastPage;
    std::int64_t page;
  };
  const Case cases[] = {{0, 9, 0},     {0.89, 9, 0}, {0.91, 9, 1}, {4.5, 9, 5},
                        {9, 9, 9},     {8.99, 9, 9}, {0, 0, 0},    {0.5, 0, 0},
                        {1, 1, 1},     {0.49, 1, 0}, {0.51, 1, 1}, {0, -1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(E_SettingBottomBar::pageForSliderValue(c.value, c.lastPage), c.page)
        << c.value << " of " << c.lastPage;
}

TEST_F(E_SettingBarsTest, OnePageAndUnknownChaptersPlaceTheKnobWithoutDividingByZero) {
  auto one = showBottomBar(0, 0);
  EXPECT_EQ(one->ilSlider()->ratioNum(), 0);
  // 0.0 / 0.0 is NaN, the result of dividing page 0 by last page 0. The slider has to end up at 0,
  // since NaN would spoil every position worked out from it.
  one->changeSliderRatioNum(0.0 / 0.0);
  EXPECT_EQ(one->ilSlider()->ratioNum(), 0);
  dragSlider(one->ilSlider(), 10, 200);
  EXPECT_EQ(recorder->pages.back(), 0);

  // With last page -1 the knob goes to the right end, unlike the one-page chapter, where it stays
  // at the left.
  auto unknown = showBottomBar(-1, 0);
  EXPECT_EQ(unknown->ilSlider()->ratioNum(), 1);
}

TEST_F(E_SettingBarsTest, SecondBarStreamsBrightnessAndStepsTheFont) {
  auto bar = E_SettingBottomSecondBar::initWithFrame({0, 667, 375, 90});
  bar->setDelegate(recorder);
  rootController->view()->addSubview(bar);
  bar->setLightSilderValue(0.4);
  // Drops whatever setting the value may have sent, so that the list holds only what comes
  // afterwards.
  recorder->lights.clear();
  bar->showSecondBar();
  advance(E_SettingBottomSecondBar::kAnimationDuration + 0.01);
  EXPECT_EQ(bar->frame(), ui::Rect(0, 577, 375, 90));
  EXPECT_NEAR(bar->slider()->value(), 0.4, 1e-9);
  // The font buttons share the slider's width and the "字号" line.
  EXPECT_EQ(bar->IncreaseBtn()->frame(), ui::Rect(80, 46, 82.5, 29));
  // The right button ends at x = 295 and the left one starts at 80, which makes 215 in all. Two
  // widths of 82.5 leave a gap of 50 between them.
  EXPECT_EQ(bar->DecreaseBtn()->frame(), ui::Rect(295 - 82.5, 46, 82.5, 29));

  // Lifting at three quarters of the track should give a brightness near 0.75.
  dragSlider(bar->slider(), 10, bar->slider()->bounds().width() * 0.75);
  EXPECT_GT(recorder->lights.size(), 2u);
  ASSERT_EQ(recorder->lightEnds.size(), 1u);
  EXPECT_NEAR(recorder->lightEnds.front(), 0.75, 0.02);
  // The value sent on lifting repeats the last one streamed, so a delegate that only follows the
  // stream ends at the same brightness.
  EXPECT_NEAR(recorder->lights.back(), recorder->lightEnds.front(), 1e-9);

  tapId("nvReaderFontIncrease");
  tapId("nvReaderFontDecrease");
  tapId("nvReaderFontIncrease");
  // A step gives the direction only, 1 for larger and -1 for smaller; it is not a font size.
  EXPECT_EQ(recorder->steps, (std::vector<long>{1, -1, 1}));
  EXPECT_EQ(pageTaps, 0);

  bar->hideSecondBar();
  advance(E_SettingBottomSecondBar::kAnimationDuration + 0.01);
  EXPECT_EQ(bar->superview(), nullptr);
}

TEST_F(E_SettingBarsTest, SliderHoldsValuesOutsideItsRangeAtTheEnds) {
  auto slider = ILSlider::initWithFrame({0, 0, 200, 22}, 0);
  // The value is the ratio times this maximum, so it has to be set before the ratios below.
  slider->maxValue = 10;
  std::vector<double> changes;
  slider->sliderChangeBlock([&](double value) { changes.push_back(value); });
  slider->setRatioNum(0.5);
  slider->setRatioNum(1.5);
  slider->setRatioNum(-0.5);
  // Only the ratio inside the range calls the block, with 0.5 * 10 = 5. The ratios 1.5 and -0.5
  // change the slider without a call.
  EXPECT_EQ(changes, (std::vector<double>{5}));
  EXPECT_EQ(slider->value(), 0);
  // The ratio is kept as given, even though the value is held at 0. Code reading ratioNum() must
  // expect numbers outside 0 to 1.
  EXPECT_EQ(slider->ratioNum(), -0.5);
}

TEST_F(E_SettingBarsTest, SliderRedrawsOnlyWhenWhatItDrawsChanges) {
  auto slider = ILSlider::initWithFrame({40, 200, 200, 22}, 0);
  // The last argument picks the direction: 0 for the wide slider above, 1 for this tall one.
  auto vertical = ILSlider::initWithFrame({300, 100, 22, 200}, 1);
  rootController->view()->setBackgroundColor(graphics::Color::rgba(0.2, 0.25, 0.3));
  rootController->view()->addSubview(slider);
  rootController->view()->addSubview(vertical);
  struct Case {
    const char* what;
    std::function<void()> change;
    bool redraws;
  };
  const graphics::Color blue = graphics::Color::rgba(0.1, 0.4, 0.9);
  // The order matters: "knob at the same place" and "same track colour" expect no drawing only
  // because the case before each has just set the same thing. Setting the value alone draws
  // nothing either, as the knob is drawn from the ratio.
  const std::vector<Case> cases = {
      {"knob moved", [&] { slider->setRatioNum(0.4); }, true},
      {"knob at the same place", [&] { slider->setRatioNum(0.4); }, false},
      {"knob beyond the end", [&] { slider->setRatioNum(1.3); }, true},
      {"vertical knob moved", [&] { vertical->setRatioNum(0.7); }, true},
      {"value set alone", [&] { slider->setValue(0.2); }, false},
      {"track colour", [&] { slider->setLineColor(blue); }, true},
      {"same track colour", [&] { slider->setLineColor(blue); }, false},
      {"filled colour", [&] { slider->setSlidedLineColor(graphics::Color::rgba(0, 0.8, 0.2)); }, true},
      {"knob colour", [&] { slider->setCircleColor(graphics::Color::rgba(1, 0.8, 0)); }, true},
      {"line width", [&] { slider->setLineWidth(3); }, true},
      {"knob radius", [&] { slider->setCircleRadius(6); }, true},
      {"resized", [&] { slider->setFrame({40, 200, 150, 30}); }, true},
      {"dragged", [&] { dragSlider(slider, 10, 120); }, true},
  };
  // The knob's shadow lies under its ring, both translucent.
  ASSERT_TRUE(ui::testing::drawNextFrame(2).againstFresh.within(ui::testing::kKeptDrawingRounding));
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // Makes sure that the previous case left no drawing behind, so that the next frame answers for
    // this change alone.
    ASSERT_FALSE(ui::testing::drawNextFrame(2).drew) << "nothing changed before";
    test.change();
    const auto next = ui::testing::drawNextFrame(2);
    EXPECT_EQ(next.drew, test.redraws);
    EXPECT_TRUE(next.againstFresh.within(ui::testing::kKeptDrawingRounding))
        << next.againstFresh.description();
  }
}

}  // namespace
