// The reader's tool bars, brightness and quality panel and chapter list, as
// a user uses them over an open chapter.
#include <filesystem>
#include <map>

#include "app/BOOK/ChapterListTableView.h"
#include "app/BOOK/KPBottomSettingBar.h"
#include "app/BOOK/KPBrightnessView.h"
#include "app/BOOK/KPRedingChapterListTableCell.h"
#include "app/BOOK/KPTopToolBar.h"
#include "app/BOOK/KPVerticalButton.h"
#include "app/BOOK/UIScrollViewRXRRefresh.h"
#include "app/BOOK/VertComicReadingViewController/KPBaseReadingBarrage.h"
#include "app/Barrage/KPBarrageManager.h"
#include "platform/sdk/Analytics.h"
#include "platform/ui/Button.h"
#include "platform/ui/Screen.h"
#include "platform/ui/Slider.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/Snapshot.h"
#include "app/Shared/Props/PropsSheet.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/BOOK/ReaderTestSupport.h"

namespace {

using readertest::ReaderFixture;

class KPReaderBarsTest : public ReaderFixture {
 protected:
  // A failed ASSERT in here returns from this helper alone; the calling test carries on with its
  // next line.
  void openFirstChapter() {
    open("1001", "1001001");
    ASSERT_TRUE(waitForPage("1001001", 0));
  }
  // Taps the middle of the 375 x 667 screen and runs just past the animation, so frames read
  // afterwards are final. The tap is a toggle: with the bars already up it would hide them.
  void showBars() {
    tapReaderAt({187, 333});
    advance(KPTopToolBar::kAnimationDuration + 0.01);
  }
  // Tells whether the tap was delivered, so a missing or covered button fails at the caller's
  // ASSERT. Animations the tap starts still need an advance of their own.
  bool tapButton(const std::string& identifier) {
    const bool tapped = ui::testing::tap(ui::testing::findByAccessibilityId(_window, identifier));
    advance(0.01);
    return tapped;
  }
  // Values the reader needs while opening have to be stored here before open is called.
  auto& defaults() { return foundation::UserDefaults::standardUserDefaults(); }
};

TEST_F(KPReaderBarsTest, AMiddleTapShowsTheBarsAndAnotherHidesThem) {
  openFirstChapter();
  // The bars are made when first shown, so there is none before the tap.
  EXPECT_FALSE(_reader->settingBar());
  showBars();
  auto top = _reader->toolBar();
  auto bottom = _reader->settingBar();
  ASSERT_TRUE(top && bottom);
  EXPECT_EQ(top->frame(), foundation::Rect(0, 0, 375, 64));
  // The bottom bar ends at the lower screen edge: its top is 667 - 99 = 568.
  EXPECT_EQ(bottom->frame(), foundation::Rect(0, 667 - 99, 375, 99));
  EXPECT_EQ(top->titleLabel()->text(), chapter("1001001").name);
  EXPECT_EQ(bottom->detailLabel()->text(), "1/" + std::to_string(chapter("1001001").pageCount));
  // The slider runs over page indexes from 0, so its maximum is one less than the page count,
  // while the label beside it counts from 1.
  EXPECT_EQ(bottom->progressSlider()->maximumValue(), chapter("1001001").pageCount - 1);
  EXPECT_EQ(bottom->collectionBtn()->currentTitle(), "收藏");
  // A tap on a bar stays on the bar.
  ui::testing::tapAt(_window, {300, 10});
  advance(0.5);
  EXPECT_TRUE(_reader->settingBar());

  tapReaderAt({187, 333});
  // The reader lets go of its bar as soon as hiding starts, but the views leave the screen when
  // the animation ends. The local pointers top and bottom keep them alive for the two checks after
  // the advance.
  EXPECT_FALSE(_reader->settingBar());
  advance(KPTopToolBar::kAnimationDuration + 0.01);
  EXPECT_EQ(top->superview(), nullptr);
  EXPECT_EQ(bottom->superview(), nullptr);
}

// The chapter line at the bottom left gives way to the translucent bars and
// the settings panel, and comes back when they go.
TEST_F(KPReaderBarsTest, TheChapterLineHidesWhileTheBarsShow) {
  openFirstChapter();
  // Searches the window at every call, so each check sees the label that is there at that moment.
  auto chapterLine = [&] { return ui::testing::findByAccessibilityId(_window, "readerChapterTitle"); };
  ASSERT_TRUE(chapterLine());
  EXPECT_TRUE(ui::testing::isVisible(*chapterLine()));
  showBars();
  EXPECT_FALSE(ui::testing::isVisible(*chapterLine()));
  // Opening the settings panel puts the bottom bar away, but the chapter line must stay hidden
  // under the panel too.
  ASSERT_TRUE(tapButton("readerSettingButton"));
  advance(0.5);
  EXPECT_FALSE(ui::testing::isVisible(*chapterLine()));
  // One tap on the page closes the panel and the bars together, and the line comes back.
  tapReaderAt({187, 333});
  advance(KPTopToolBar::kAnimationDuration + 0.01);
  EXPECT_FALSE(_reader->settingBar());
  EXPECT_TRUE(ui::testing::isVisible(*chapterLine()));
}

TEST_F(KPReaderBarsTest, TheSliderTurnsPages) {
  openFirstChapter();
  showBars();
  auto slider = _reader->settingBar()->progressSlider();
  // The value is rounded to the nearest page index: 2.6 becomes 3, shown as "4/" in the label.
  // Cutting off the fraction would give index 2.
  slider->setValue(2.6);
  // The action is sent by hand to stand for a finger moving the slider.
  slider->sendActions(ui::ControlEvents::valueChanged);
  ASSERT_TRUE(waitForPage("1001001", 3));
  EXPECT_EQ(_reader->settingBar()->detailLabel()->text(), "4/" + std::to_string(chapter("1001001").pageCount));
}

TEST_F(KPReaderBarsTest, TheReadingModeButtonSwitchesToScrollingAndBack) {
  openFirstChapter();
  EXPECT_EQ(_reader->watchModel(), 1);
  showBars();
  ASSERT_TRUE(tapButton("readerWatchModelButton"));
  // The stored value and watchModel() use different numbers: scrolling is stored as "2" and
  // reported as 0, paging is stored as "1" and reported as 1.
  EXPECT_EQ(defaults().stringForKey("key_ReadModel"), "2");
  EXPECT_EQ(_reader->watchModel(), 0);
  EXPECT_FALSE(pageList()->isPagingEnabled());
  // Scrolling runs vertically, so the pull views at the left and right give way to ones at the top
  // and bottom. The title is now written on one line.
  EXPECT_TRUE(UIScrollViewRXRRefresh::topHeader(*pageList()));
  EXPECT_TRUE(UIScrollViewRXRRefresh::bottomFooter(*pageList()));
  EXPECT_FALSE(UIScrollViewRXRRefresh::leftHeader(*pageList()));
  EXPECT_EQ(UIScrollViewRXRRefresh::topHeader(*pageList())->title(ui::RefreshState::idle), "已经到第一章");
  // Scrolling pages fit the width: 800 x 1200 pictures are 562.5 high.
  EXPECT_EQ(browser()->currentChapter()->pages()->front()->size, (foundation::Size{375, 562.5}));

  // The bars are still up; the button now offers the traditional mode.
  ASSERT_TRUE(_reader->settingBar());
  EXPECT_TRUE(_reader->settingBar()->watchModelBtn()->isSelected());
  EXPECT_EQ(_reader->settingBar()->watchModelBtn()->currentTitle(), "传统");
  // The same button goes back to paging, which has to bring back the left header as well as the
  // paging flag.
  ASSERT_TRUE(tapButton("readerWatchModelButton"));
  EXPECT_EQ(defaults().stringForKey("key_ReadModel"), "1");
  EXPECT_TRUE(pageList()->isPagingEnabled());
  EXPECT_TRUE(UIScrollViewRXRRefresh::leftHeader(*pageList()));
}

TEST_F(KPReaderBarsTest, BrightnessFollowsTheSystemUntilTheSliderMoves) {
  // Stored before the reader opens, because it sets the screen brightness while opening. The
  // system and custom values differ, so 0.6 on the screen shows which one was used.
  defaults().setString("key_UseSystemLight", "YES");
  defaults().setFloat("key_SystemLight", 0.6f);
  defaults().setFloat("key_CustomLight", 0.3f);
  openFirstChapter();
  EXPECT_FLOAT_EQ(ui::Screen::mainScreen().brightness(), 0.6f);
  showBars();
  ASSERT_TRUE(tapButton("readerSettingButton"));
  advance(KPBrightnessView::kAnimationDuration + 0.01);
  auto panel = _reader->brightView();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->frame(), foundation::Rect(0, 667 - 85, 375, 85));
  // The panel takes the place of the bottom bar, which is hidden but still held by the reader.
  EXPECT_TRUE(_reader->settingBar()->isHidden());
  EXPECT_TRUE(panel->defaultButton()->isSelected());
  EXPECT_FLOAT_EQ(panel->slider()->value(), 0.6f);
  EXPECT_TRUE(panel->highQBtn()->isSelected());

  // Moving the slider does three things at once: it turns off following the system, stores 0.2 as
  // the custom value and applies it to the screen.
  panel->slider()->setValue(0.2);
  panel->slider()->sendActions(ui::ControlEvents::valueChanged);
  EXPECT_FALSE(panel->defaultButton()->isSelected());
  EXPECT_EQ(defaults().stringForKey("key_UseSystemLight"), "NO");
  EXPECT_FLOAT_EQ(defaults().floatForKey("key_CustomLight"), 0.2f);
  EXPECT_FLOAT_EQ(ui::Screen::mainScreen().brightness(), 0.2f);

  // Following the system again brings back 0.6 for the slider and the screen; the custom 0.2 stays
  // stored.
  ASSERT_TRUE(tapButton("brightnessSystemButton"));
  EXPECT_EQ(defaults().stringForKey("key_UseSystemLight"), "YES");
  EXPECT_FLOAT_EQ(panel->slider()->value(), 0.6f);
  EXPECT_FLOAT_EQ(ui::Screen::mainScreen().brightness(), 0.6f);

  // Leaving returns the screen to the saved system brightness.
  ASSERT_TRUE(tapButton("brightnessSystemButton"));
  EXPECT_FLOAT_EQ(ui::Screen::mainScreen().brightness(), 0.2f);
  _navigation->popViewController(false);
  advance(0.5);
  EXPECT_FLOAT_EQ(ui::Screen::mainScreen().brightness(), 0.6f);
}

TEST_F(KPReaderBarsTest, AQualityChosenOnWiFiIsStoredForWiFiAndReloadsThePage) {
  openFirstChapter();
  showBars();
  ASSERT_TRUE(tapButton("readerSettingButton"));
  advance(KPBrightnessView::kAnimationDuration + 0.01);
  // The number in the button's id is the quality that is stored. The choice goes to the network in
  // use, so the Wi-Fi value becomes 2 and the mobile value stays 1.
  ASSERT_TRUE(tapButton("quality2"));
  EXPECT_EQ(APPSetManager::sharedAPPSetManager().appWifiNetQuality(), 2u);
  EXPECT_EQ(APPSetManager::sharedAPPSetManager().appMobileNetQuality(), 1u);
  EXPECT_TRUE(_reader->brightView()->lowQBtn()->isSelected());
  EXPECT_FALSE(_reader->brightView()->highQBtn()->isSelected());
  // The page on show is requested again with the suffix for quality 2, without a page turn.
  EXPECT_TRUE(waitFor([&] {
    const auto calls = pictureCalls();
    return std::find(calls.begin(), calls.end(), "page/1001001/1_l.jpg") != calls.end();
  }));

  // Offline a choice is not stored, and "普通" is marked.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  // Quality 0 is tapped, yet the Wi-Fi value stays 2 and the middle button is the one marked.
  ASSERT_TRUE(tapButton("quality0"));
  EXPECT_EQ(APPSetManager::sharedAPPSetManager().appWifiNetQuality(), 2u);
  EXPECT_TRUE(_reader->brightView()->middleQBtn()->isSelected());
}

TEST_F(KPReaderBarsTest, TheChapterListJumpsToAChosenChapter) {
  openFirstChapter();
  showBars();
  ASSERT_TRUE(tapButton("readerChapterListButton"));
  advance(KPBookReadingViewController::kChapterListDuration + 0.01);
  auto list = _reader->shownChapterList();
  ASSERT_TRUE(list);
  // The list covers the right half from x = 187.5, and the content moves left by the same amount,
  // so the two sit side by side.
  EXPECT_EQ(list->frame().x(), 375 * 0.5);
  EXPECT_EQ(_reader->contentView()->transform().tx, -375 * 0.5);
  // The bars live in the content view and slide aside with the page.
  ASSERT_TRUE(_reader->settingBar());
  EXPECT_EQ(_reader->settingBar()->superview(), _reader->contentView());
  const long count = static_cast<long>(book("1001").chapters.size());
  EXPECT_TRUE(ui::testing::showsText(_window, "当前共有" + std::to_string(count) + "章"));
  // Cast to the row's own type to read its selection; row 0 is the chapter being read and must be
  // marked.
  auto first = std::dynamic_pointer_cast<KPRedingChapterListTableCell>(
      list->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(first);
  EXPECT_TRUE(first->isSelected());

  // A tap in the list is no tap on the page.
  auto third = list->cellForRowAtIndexPath(ui::IndexPath::forRow(2, 0));
  ASSERT_TRUE(ui::testing::tap(third));
  // Waits out the tap interval, so that a tap wrongly passed on to the page would have had time to
  // act before the checks.
  advance(ui::TapGestureRecognizer::kTapInterval + 0.01);
  ASSERT_TRUE(waitForPage("1001003", 0));
  advance(KPBookReadingViewController::kChapterListDuration + 0.01);
  EXPECT_FALSE(_reader->shownChapterList());
  // Choosing a chapter closes the bars along with the list. The local pointer keeps the list
  // alive, so its removal from the view tree can be checked.
  EXPECT_FALSE(_reader->settingBar());
  EXPECT_EQ(list->superview(), nullptr);
}

TEST_F(KPReaderBarsTest, SortingTheChapterListTwiceRestoresTheOrder) {
  openFirstChapter();
  showBars();
  ASSERT_TRUE(tapButton("readerChapterListButton"));
  advance(KPBookReadingViewController::kChapterListDuration + 0.01);
  auto list = _reader->shownChapterList();
  ASSERT_TRUE(list);
  auto sort = std::dynamic_pointer_cast<ui::Button>(ui::testing::findByAccessibilityId(list, "chapterListSort"));
  ASSERT_TRUE(sort);
  ASSERT_TRUE(ui::testing::tap(sort));
  // The button is off while the rows are being sorted, so a second tap cannot start another sort
  // halfway through.
  EXPECT_FALSE(sort->isEnabled());
  advance(ChapterListTableView::kSortDuration + 0.01);
  // Sorting reverses the list: the book's last chapter comes first.
  EXPECT_EQ(foundation::stringValue(list->chapterListArray().front(), "cid"), book("1001").chapters.back().id);
  // Looked up again after the sort, so the test does not depend on the list keeping the same
  // button.
  sort = std::dynamic_pointer_cast<ui::Button>(ui::testing::findByAccessibilityId(list, "chapterListSort"));
  ASSERT_TRUE(ui::testing::tap(sort));
  advance(ChapterListTableView::kSortDuration + 0.01);
  EXPECT_EQ(foundation::stringValue(list->chapterListArray().front(), "cid"), "1001001");
}

TEST_F(KPReaderBarsTest, TheSortOrderBelongsToOnePanel) {
  openFirstChapter();
  showBars();
  ASSERT_TRUE(tapButton("readerChapterListButton"));
  advance(KPBookReadingViewController::kChapterListDuration + 0.01);
  auto first = _reader->shownChapterList();
  ASSERT_TRUE(first);
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(first, "chapterListSort")));
  advance(ChapterListTableView::kSortDuration + 0.01);
  // 1 stands for the reversed order and 0 for the book's own. The first panel must be reversed
  // before the second is made, or a shared flag would go unnoticed.
  ASSERT_EQ(first->sortFlag(), 1);

  // A panel made afterwards starts in the book's order.
  auto second = ChapterListTableView::create({0, 0, 300, 500});
  EXPECT_EQ(second->sortFlag(), 0);
  EXPECT_EQ(first->sortFlag(), 1);
}

TEST_F(KPReaderBarsTest, TheReaderWithItsBarsLooksRight) {
  openFirstChapter();
  showBars();
  advance(1);
  auto path = std::filesystem::temp_directory_path() / "brimel-reader-bars.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, path));
  ui::testing::keepScreenshot(path, "reader-bars.png");
  std::filesystem::remove(path);
}

// The bars alone, laid out as the reader sizes them.
class KPReaderBarLayoutTest : public ReaderFixture {};

TEST_F(KPReaderBarLayoutTest, TheCommentBadgeFitsItsCount) {
  struct Case {
    const char* text;
    bool hidden;
    double extra;
  };
  // Each case gives the count's text, whether the badge is hidden and the width added to the
  // fitted text. One digit gets 15 and two digits get 10; "0", an empty text and text that is no
  // number hide the badge but still add 15.
  const Case cases[] = {{"0", true, 15}, {"", true, 15}, {"9", false, 15}, {"10", false, 10}, {"abc", true, 15}};
  for (const Case& item : cases) {
    auto bar = KPTopToolBar::create({0, 0, 375, 64});
    auto badge = bar->commentNumLabel();
    badge->setText(item.text);
    bar->layoutIfNeeded();
    // The first layout gives the badge its font and text setup; sizeToFit then measures the bare
    // text width, to which the case's extra is added.
    badge->sizeToFit();
    const double fitted = badge->frame().width();
    // Marks the bar for layout again, as layoutIfNeeded does nothing on a view whose layout is up
    // to date.
    bar->setNeedsLayout();
    bar->layoutIfNeeded();
    EXPECT_EQ(badge->isHidden(), item.hidden) << item.text;
    EXPECT_DOUBLE_EQ(badge->frame().width(), fitted + item.extra) << item.text;
    EXPECT_EQ(badge->frame().y(), -10);
  }
}

TEST_F(KPReaderBarLayoutTest, BottomBarButtonsInPortraitAndLandscape) {
  auto portrait = KPBottomSettingBar::create({0, 0, 375, 99});
  portrait->layoutIfNeeded();
  // Five buttons share the width, centred on the odd tenths: the first at 375 / 10 = 37.5 and the
  // last at nine times that, 337.5. Half of the width of 40 is taken off to get x.
  EXPECT_EQ(portrait->orientationBtn()->frame(), foundation::Rect(37.5 - 20, 40, 40, 50));
  EXPECT_EQ(portrait->chapterListBtn()->frame(), foundation::Rect(337.5 - 20, 40, 40, 50));
  // The slider begins at 70, after the page label, and stops 20 before the right edge: 375 - 70 -
  // 20 = 285.
  EXPECT_EQ(portrait->progressSlider()->frame(), foundation::Rect(70, 15, 285, 10));
  EXPECT_EQ(portrait->detailLabel()->frame(), foundation::Rect(0, 5, 55, 30));

  auto shortBar = KPBottomSettingBar::create({0, 0, 375, 80});
  shortBar->layoutIfNeeded();
  // On a bar 80 high the buttons cannot keep their place at 40 to 90, so their lower edge moves up
  // to 3 above the bar's bottom.
  EXPECT_EQ(shortBar->settingBtn()->frame().maxY(), 77);

  auto landscape = KPBottomSettingBar::create({0, 0, 667, 50});
  landscape->setOrientation(3);
  landscape->layoutIfNeeded();
  // In landscape the slider has the left half of the bar: 667 / 2 - 70 - 20 = 243.5.
  EXPECT_EQ(landscape->progressSlider()->frame(), foundation::Rect(70, 20, 243.5, 10));
  // The buttons share the right half, centred on odd twentieths of the width from 11 to 19. One
  // twentieth is 33.35, so the first centre is 366.85 and the last 633.65.
  EXPECT_DOUBLE_EQ(landscape->orientationBtn()->frame().center().x, 667 / 10.0 * 0.5 * 11);
  EXPECT_DOUBLE_EQ(landscape->chapterListBtn()->frame().center().x, 667 / 10.0 * 0.5 * 19);
}

TEST_F(KPReaderBarLayoutTest, AChapterListRowShowsItsTitleWholeOrEndingInAnEllipsis) {
  const std::string shortTitle = "序章";
  const std::string longTitle = "第12话 在漫长的雨夜里她终于读懂了那封没有署名的旧信";
  for (const std::string& title : {shortTitle, longTitle}) {
    auto cell = KPRedingChapterListTableCell::create();
    cell->setAccessibilityIdentifier("chapterRow");
    cell->setFrame({0, 0, 375 * 0.5, 40});  // the list covers half the screen
    cell->setDataDic(foundation::Value{{"cid", "1"}, {"name", title}, {"lock_type", 1}});
    cell->layoutIfNeeded();
    auto label = cell->titleLabel();
    auto lock = cell->lockImageView();
    EXPECT_FALSE(lock->isHidden()) << title;
    // The lock follows the title at a distance of 12. A long title therefore has to be narrowed,
    // or the lock would be pushed out of the row; the next check covers that.
    EXPECT_DOUBLE_EQ(lock->frame().x(), label->frame().maxX() + 12) << title;
    EXPECT_LE(lock->frame().maxX(), cell->contentView()->bounds().width()) << title;
    // The short title must get its natural width, measured here without a limit. The long one does
    // not fit the row, so this does not apply to it.
    if (title == shortTitle) {
      EXPECT_DOUBLE_EQ(label->frame().width(), label->sizeThatFits({0, 0}).width);
    }
    EXPECT_TRUE(ui::testing::checkViewTree(cell).empty()) << title;
  }
}

// Notes the name of each call in the order received, so a single comparison covers both which
// method ran and when.
class RecordingSettingBarDelegate : public KPBottomSettingBarDelegate {
 public:
  void progressSliderPaning(ui::Slider&) override { calls.push_back("slider"); }
  void orientationBtnDidClick(ui::Button&) override { calls.push_back("orientation"); }
  void watchModelBtnDidClick(ui::Button&) override { calls.push_back("watchModel"); }
  void collectionBtnDidClick(ui::Button&) override { calls.push_back("collection"); }
  void chapterListBtnDidClick(ui::Button&) override { calls.push_back("chapterList"); }
  void settingBtnDidClick(ui::Button&) override { calls.push_back("setting"); }
  std::vector<std::string> calls;
};

TEST_F(KPReaderBarLayoutTest, ButtonsReachTheirDelegateCallsByTag) {
  auto bar = KPBottomSettingBar::create({0, 0, 375, 99});
  // Kept in a local variable so that the recorder lives until its list is read.
  auto recorder = std::make_shared<RecordingSettingBarDelegate>();
  bar->setDelegate(recorder);
  // Seven tags lead to five calls, so two of them must pass without reaching the delegate. In the
  // order of tags, setting comes before chapterList, although the delegate declares them the other
  // way round.
  for (long tag : {0L, 1L, 2L, 3L, 4L, 5L, -1L}) {
    auto button = ui::Button::create();
    button->setTag(tag);
    bar->btnClickHandler(*button);
  }
  EXPECT_EQ(recorder->calls,
            (std::vector<std::string>{"orientation", "watchModel", "collection", "setting", "chapterList"}));
}

}  // namespace

namespace {

class KPReaderLandscapeTest : public readertest::ReaderFixture {
 protected:
  auto& defaults() { return foundation::UserDefaults::standardUserDefaults(); }
};

TEST_F(KPReaderLandscapeTest, AStoredLandscapeOpensTheReaderTurnedWithAShortBottomBar) {
  // Has to be stored before the reader opens. The stored "2" makes the reader report orientation
  // 3, and "1" goes with orientation 1.
  defaults().setString("key_DeviceOrientation", "2");
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  EXPECT_EQ(_reader->orientation(), 3);
  EXPECT_EQ(_reader->selfViewBound(), foundation::Rect(0, 0, 667, 375));
  EXPECT_EQ(_reader->view()->bounds().size, (foundation::Size{667, 375}));
  // The window stays 375 x 667. The view gets landscape bounds and is turned by its transform,
  // which must therefore differ from the identity.
  EXPECT_NE(_reader->view()->transform(), foundation::AffineTransform::identity());
  // Sideways pages fill the whole landscape screen.
  EXPECT_EQ(browser()->currentChapter()->pages()->front()->size, (foundation::Size{667, 375}));
  // Shown by a direct call, so this test does not depend on where a tap lands on the turned page.
  _reader->showTopBottorBar();
  advance(KPBottomSettingBar::kAnimationDuration + 0.01);
  ASSERT_TRUE(_reader->settingBar());
  // The bottom bar is 50 high in landscape, 99 in portrait.
  EXPECT_EQ(_reader->settingBar()->bounds().height(), 50);
  EXPECT_TRUE(_reader->settingBar()->orientationBtn()->isSelected());
  auto path = std::filesystem::temp_directory_path() / "brimel-reader-landscape.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, path));
  ui::testing::keepScreenshot(path, "reader-landscape.png");
  std::filesystem::remove(path);
}

TEST_F(KPReaderLandscapeTest, TurningTheReaderKeepsTheChapterAndPageBeingRead) {
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  // Moves away from the chapter and page the reader was opened with. A turn that simply opened
  // them again would land on chapter 1001001 and fail the last wait.
  browser()->switchToChapter("1001002");
  ASSERT_TRUE(waitForPage("1001002", 0));
  browser()->scrollToPage(2);
  ASSERT_TRUE(waitForPage("1001002", 2));
  _reader->showTopBottorBar();
  advance(KPBottomSettingBar::kAnimationDuration + 0.01);
  auto button = _reader->settingBar()->orientationBtn();
  _reader->orientationBtnDidClick(*button);
  advance(KPBookReadingViewController::kOrientationDuration + 0.01);
  EXPECT_EQ(defaults().stringForKey("key_DeviceOrientation"), "2");
  EXPECT_EQ(_reader->view()->bounds().size, (foundation::Size{667, 375}));
  ASSERT_TRUE(waitForPage("1001002", 2));
  // The bars come back when the turn has ended.
  EXPECT_TRUE(_reader->settingBar());
  // The bar is read again from the reader after the turn, as it must have the landscape height of
  // 50 and not the 99 it had before.
  EXPECT_EQ(_reader->settingBar()->bounds().height(), 50);
}

TEST_F(KPReaderLandscapeTest, TurningBothWaysGivesEachOrientationTheWholeScreen) {
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  const struct {
    const char* stored;
    foundation::Size bounds;
    double barHeight;
  } turns[] = {{"2", {667, 375}, 50}, {"1", {375, 667}, 99}, {"2", {667, 375}, 50}};
  for (const auto& turn : turns) {
    SCOPED_TRACE(turn.stored);
    // The bars come back by themselves after a turn, so they are opened by hand just when they are
    // not there.
    if (!_reader->settingBar()) {
      _reader->showTopBottorBar();
      advance(KPBottomSettingBar::kAnimationDuration + 0.01);
    }
    ASSERT_TRUE(ui::testing::tap(_reader->settingBar()->orientationBtn()));
    advance(KPBookReadingViewController::kOrientationDuration + 0.01);
    EXPECT_EQ(defaults().stringForKey("key_DeviceOrientation"), turn.stored);
    EXPECT_EQ(_reader->view()->bounds().size, turn.bounds);
    EXPECT_EQ(_reader->selfViewBound(), foundation::Rect(0, 0, turn.bounds.width, turn.bounds.height));
    // On screen the reader covers the window exactly, without bands.
    const foundation::Rect shown = _reader->view()->frame();
    EXPECT_NEAR(shown.x(), 0, 1e-9);
    EXPECT_NEAR(shown.y(), 0, 1e-9);
    EXPECT_NEAR(shown.width(), 375, 1e-9);
    EXPECT_NEAR(shown.height(), 667, 1e-9);
    ASSERT_TRUE(_reader->settingBar());
    EXPECT_EQ(_reader->settingBar()->bounds().height(), turn.barHeight);
  }
}

// The chapter list shows whole chapter names, the reader upright or turned:
// its rows are half the reader wide.
class KPReaderChapterNamesTest : public readertest::ReaderFixture,
                                 public ::testing::WithParamInterface<const char*> {};

TEST_P(KPReaderChapterNamesTest, TheChapterListShowsWholeNames) {
  // The orientation comes from the test parameter, "1" for upright and "2" for turned, and is
  // stored before the reader opens.
  foundation::UserDefaults::standardUserDefaults().setString("key_DeviceOrientation", GetParam());
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  // The window is not turned with the reader, so its middle is the same point in both
  // orientations.
  tapReaderAt({187, 333});
  advance(KPBottomSettingBar::kAnimationDuration + 0.01);
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(_window, "readerChapterListButton")));
  advance(KPBookReadingViewController::kChapterListDuration + 0.01);
  auto list = _reader->shownChapterList();
  ASSERT_TRUE(list);
  // Counts the rows that were checked, so that the test cannot pass with a list that has no titles
  // to look at.
  std::size_t rows = 0;
  for (const auto& cell : list->visibleCells()) {
    auto row = std::dynamic_pointer_cast<KPRedingChapterListTableCell>(cell);
    // The list may hold cells of another type or without a title; these are passed over and not
    // counted.
    if (!row || !row->titleLabel()) continue;
    ++rows;
    const auto drawn = row->titleLabel()->drawnText();
    // The text must have been measured as well as be uncut, since an unknown result proves nothing
    // about the title.
    EXPECT_TRUE(drawn.known && !drawn.cut) << row->titleLabel()->text() << " is cut";
    EXPECT_TRUE(ui::testing::showsText(_window, row->titleLabel()->text()));
  }
  EXPECT_GE(rows, 5u);
}

INSTANTIATE_TEST_SUITE_P(Orientations, KPReaderChapterNamesTest, ::testing::Values("1", "2"));

// The bars stop the comments running over the page; however the bars come
// (a middle tap, or the end of turning the reader), hiding them sets the
// comments moving again, those stopped over the page and those loaded while
// the bars showed alike.
TEST_F(KPReaderLandscapeTest, TheCommentsMoveAgainOnceTheBarsHide) {
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  const auto barrage = _reader->barrage();
  ASSERT_TRUE(barrage);
  // Collects the comment views that are on the page now. The result is empty while the barrage
  // manager or its view does not exist yet, so it can be polled.
  const auto labels = [&] {
    std::vector<std::shared_ptr<ui::View>> cells;
    auto engine = barrage->existingBarrageManager();
    auto overlay = engine ? engine->viewIfLoaded() : nullptr;
    if (overlay) cells = overlay->subviews();
    return cells;
  };
  // Some comment on the page moves left within half a second.
  const auto moving = [&] {
    if (!waitFor([&] { return !labels().empty(); })) return false;
    // Positions are kept by view address and compared half a second later. A comment counts if it
    // was there both times and went left by more than 1 point; ones that came or left in between
    // are ignored.
    std::map<const ui::View*, double> before;
    for (const auto& cell : labels()) before[cell.get()] = cell->frame().x();
    advance(0.5);
    for (const auto& cell : labels()) {
      const auto was = before.find(cell.get());
      if (was != before.end() && cell->frame().x() < was->second - 1) return true;
    }
    return false;
  };
  // The ASSERT leaves just this lambda if the bars are still up. The EXPECT after the call then
  // reports whether the comments moved.
  const auto hideBars = [&] {
    tapReaderAt({187, 333});
    advance(KPBottomSettingBar::kAnimationDuration + 0.01);
    ASSERT_FALSE(_reader->settingBar());
  };
  // The comments must be running before the bars come up, or standing still under the bars would
  // show nothing.
  ASSERT_TRUE(moving()) << "the first page's comments run";

  tapReaderAt({187, 333});
  advance(KPBottomSettingBar::kAnimationDuration + 0.01);
  ASSERT_TRUE(_reader->settingBar());
  EXPECT_FALSE(moving()) << "the bars stop the comments";
  hideBars();
  EXPECT_TRUE(moving()) << "the comments stand still over the page after a middle tap";

  tapReaderAt({187, 333});
  advance(KPBottomSettingBar::kAnimationDuration + 0.01);
  ASSERT_TRUE(ui::testing::tap(_reader->settingBar()->orientationBtn()));
  advance(KPBookReadingViewController::kOrientationDuration + 0.01);
  // The turn has to end before the bars come back, so their animation is given its own time after
  // it.
  advance(KPBottomSettingBar::kAnimationDuration + 0.01);
  ASSERT_TRUE(_reader->settingBar()) << "the turn ends with the bars shown";
  // The turned reader's new pages have come.
  ASSERT_TRUE(waitForPage("1001001", 0));
  // Hidden after the new pages have come, so that comments loaded while the bars showed are
  // covered too.
  hideBars();
  EXPECT_TRUE(moving()) << "the comments stand still after the turn";
}

// Turned to landscape and back, the bars come back with the reward button
// and the barrage menu over the new pages, and both work.
TEST_F(KPReaderLandscapeTest, AfterTurningBothWaysTheRewardAndBarrageButtonsShowAndWork) {
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  // Logged in once the reader is open, so no reading task is announced over it.
  logIn("102");
  _reader->setGet_coin("5");
  tapReaderAt({187, 333});
  advance(KPBottomSettingBar::kAnimationDuration + 0.01);
  // Two turns lead from portrait to landscape and back. The bar is fetched from the reader in each
  // round, because a turn can replace it.
  for (int turn = 0; turn < 2; ++turn) {
    ASSERT_TRUE(_reader->settingBar());
    ASSERT_TRUE(ui::testing::tap(_reader->settingBar()->orientationBtn()));
    advance(KPBookReadingViewController::kOrientationDuration + 0.01);
    advance(KPBottomSettingBar::kAnimationDuration + 0.01);
  }
  ASSERT_TRUE(waitForPage("1001001", 0));
  ASSERT_EQ(_reader->orientation(), 1);
  ASSERT_TRUE(_reader->settingBar()) << "the bars come back after the turn";
  // Looked up after the last turn, so these are the buttons that belong to the bars now on screen.
  auto award = ui::testing::findByAccessibilityId(_window, "readerAwardButton");
  auto number = ui::testing::findByAccessibilityId(_window, "barrageNumberButton");
  ASSERT_TRUE(award);
  ASSERT_TRUE(number);
  EXPECT_TRUE(testsupport::seesPicture(std::static_pointer_cast<ui::Button>(award)->imageView()));
  EXPECT_TRUE(ui::testing::isVisible(*number));
  EXPECT_TRUE(testsupport::screenLooksRight());

  // The menu opens, and its edit button brings up the barrage sheet.
  ASSERT_TRUE(ui::testing::tap(number)) << "the number button is covered";
  advance(0.5);
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(_window, "barrageEditButton")));
  advance(0.5);
  auto barrageSheet = ui::testing::findByAccessibilityId(_window, "barrageCommentSheet");
  ASSERT_TRUE(barrageSheet);
  EXPECT_TRUE(ui::testing::isVisible(*barrageSheet));
  // The sheet is closed by its cancel button, looked up inside the sheet and not in the whole
  // window. It has to be gone before the reward button is tapped below.
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(barrageSheet, "取消")));
  advance(0.5);
  EXPECT_FALSE(ui::testing::findByAccessibilityId(_window, "barrageCommentSheet"));

  ASSERT_TRUE(ui::testing::tap(award)) << "the reward button is covered";
  settle();
  EXPECT_TRUE(ui::testing::findFirst<PropsSheet>(_window)) << "the reward sheet opens";
}

TEST_F(KPReaderLandscapeTest, TheRewardButtonReportsItsTapWhenTheNetworkAllows) {
  // The analytics record is shared by the whole process, so events from earlier tests are cleared
  // before counting.
  sdk::Analytics::resetForTesting();
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  _reader->setGet_coin("5");
  // Gives the number of both reward events so far, as a pair, because one tap has to report the
  // two together.
  const auto reported = [] {
    return std::make_pair(sdk::Analytics::shared().events("event_cartoon_details_reward_pv").size(),
                          sdk::Analytics::shared().events("event_cartoon_details_reward_uv").size());
  };
  const struct {
    net::Reachability::Status network;
    std::size_t reports;
  } cases[] = {{net::Reachability::NotReachable, 0}, {net::Reachability::ViaWiFi, 1}};
  // The counts add up over the cases, so the order matters: the tap without a network must leave
  // 0, and the one on Wi-Fi then makes it 1.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.reports);
    net::Reachability::shared()->setOverrideStatus(c.network);
    _reader->showTopBottorBar();
    advance(KPBottomSettingBar::kAnimationDuration + 0.01);
    auto award = ui::testing::findByAccessibilityId(_reader->view(), "readerAwardButton");
    ASSERT_TRUE(award);
    ASSERT_TRUE(ui::testing::tap(award));
    settle();
    EXPECT_EQ(reported(), std::make_pair(c.reports, c.reports));
  }
  const auto pageViews = sdk::Analytics::shared().events("event_cartoon_details_reward_pv");
  ASSERT_EQ(pageViews.size(), 1u);
  // The single attribute has the same text as its key and its value.
  EXPECT_EQ(pageViews[0].attributes, (foundation::Value{{"漫画阅读页_打赏按钮", "漫画阅读页_打赏按钮"}}));
}

TEST_F(KPReaderLandscapeTest, ReadLightAppliesTheReadersOwnBrightnessAgain) {
  // Following the system is off, so the custom 0.25 applies and not the stored system value of
  // 0.7.
  defaults().setString("key_UseSystemLight", "NO");
  defaults().setFloat("key_CustomLight", 0.25f);
  defaults().setFloat("key_SystemLight", 0.7f);
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  EXPECT_FLOAT_EQ(ui::Screen::mainScreen().brightness(), 0.25f);
  // The screen is changed from outside, as if another part of the app had set it. The notification
  // must make the reader apply 0.25 again at once, since no time passes before the check.
  ui::Screen::mainScreen().setBrightness(0.7);
  foundation::NotificationCenter::defaultCenter().post("readLight");
  EXPECT_FLOAT_EQ(ui::Screen::mainScreen().brightness(), 0.25f);
}

TEST_F(KPReaderLandscapeTest, AChapterBoughtWhileAnsweringSaysUnlocked) {
  // User 102 has auto-unlock on: the locked chapter is bought by its request.
  logIn("102");
  open("1003", "1003005");
  // Waited for before the page, because the message shows for a limited time and could be gone
  // once the page has been awaited.
  ASSERT_TRUE(waitFor([&] { return ui::testing::isHUDShowingText(_window, KPBookReadingBrowser::kUnlockedText); }));
  ASSERT_TRUE(waitForPage("1003005", 0));
  // A reply for a locked chapter would have set the status to 1; 3 shows that the chapter is open
  // to this user.
  EXPECT_EQ(browser()->currentChapter()->lockStatus(), 3u);
}

}  // namespace
