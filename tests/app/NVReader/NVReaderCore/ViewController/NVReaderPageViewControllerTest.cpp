// The novel reader as a user meets it, against the stand-in novel server:
// opening at a mark, swiping pages across chapter ends, the bars, font
// size, theme, bookmarks and the history that brings the reader back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>

#include "../NovelReaderTestSupport.h"
#include "app/BookCase/NVReaderOpening.h"
#include "app/Comments/NVComments/NVCommentsViewController.h"
#include "app/General/Views/CustomSharedView.h"
#include "app/XFR/MHXfrSettings.h"
#include "app/Shared/NovelReading/BookMark.h"
#include "platform/foundation/Text.h"
#include "app/Shared/NovelReading/E_Mark.h"
#include "app/Shared/NovelReading/E_Paging.h"
#include "app/Shared/NovelReading/HistoryMark.h"
#include "app/NVReader/NVReaderCore/NVReaderAdvanceConfiger.h"
#include "app/NVReader/NVReaderCore/View/E_SettingBottomBar.h"
#include "app/NVReader/NVReaderCore/View/E_SettingTopBar.h"
#include "app/NVReader/NVReaderCore/View/KPReloadView.h"
#include "app/NVReader/NVReaderCore/View/NVCustomStateBar.h"
#include "app/NVReader/NVReaderCore/View/NVReaderThemeColors.h"
#include "app/NVReader/NVReaderCore/ViewController/E_ReaderViewController.h"
#include "app/NVReader/NVReaderCore/ViewController/NVReaderPageViewController.h"
#include "app/NovelHome/NVRecommendViewController.h"
#include "app/Shared/Download/NVNovelDownloadChapter.h"
#include "app/nvDetail/NVAllChaptersViewController.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Snapshot.h"

namespace novelreadertest {
namespace {

using foundation::Value;
using Direction = ui::PageViewControllerNavigationDirection;

// Drives a reader of book 5001 on a navigation stack. The helpers go through `reader`, so open()
// or a test's own push comes first, and those that look at the chapter also need a page on screen.
// Chapters are fetched and cut into pages asynchronously, so a step that may start such work is
// followed by waitForPage() before the page is examined.
class NVReaderPageViewControllerTest : public NovelReaderFixture {
 protected:
  void SetUp() override {
    NovelReaderFixture::SetUp();
    // The first-read guide would cover the page.
    foundation::UserDefaults::standardUserDefaults().setObject(
        "key_CoverManager", Value{{"novelReadingInCover", 1}});
    base = ui::ViewController::create();
    navigation = ui::NavigationController::create(base);
    showRoot(navigation);
  }

  // Chapter numbers count from 1 while the list counts from 0: id(5) is chapters[4].id. Passing 0
  // would wrap to a huge index.
  std::string id(int number) const { return novel("5001").chapters[static_cast<std::size_t>(number - 1)].id; }

  // A paragraph or volume left out stays unset in the mark, so the reader has to manage without
  // it.
  std::shared_ptr<E_Mark> mark(int chapterNumber, std::optional<long> paragraph = std::nullopt,
                               std::string volumeID = {}) {
    auto position = std::make_shared<E_Mark>();
    position->bookID = "5001";
    if (!volumeID.empty()) position->volumeID = volumeID;
    position->chapterID = id(chapterNumber);
    if (paragraph) position->originalParagraphIdx = std::to_string(*paragraph);
    return position;
  }

  // Pushes a reader of the book at the mark and waits for its first page.
  void open(const std::shared_ptr<E_Mark>& position, Value book = Value()) {
    // A null book stands for the unaltered dictionary of book 5001.
    if (book.is_null()) book = bookDictionary("5001");
    reader = NVReaderPageViewController::getInstanceWithNovelInfoPlistDic(book, position);
    navigation->pushViewController(reader, false);
    drain();
    // A failed ASSERT leaves open() only; the calling test records the failure and runs on.
    ASSERT_TRUE(waitForPage());
  }
  // All three conditions are needed. While a chapter is cut again the old page stays on screen, so
  // currentReadVC() alone would report ready too early, and after a failed load the spinner may be
  // gone while the reload view shows.
  bool waitForPage() {
    return waitFor([&] { return !reader->hudChapterID() && reader->currentReadVC() && reader->reloadView()->isHidden(); });
  }
  std::shared_ptr<E_ReaderViewController> page() const { return reader->currentReadVC(); }
  // Looks the chapter up by the page's own id, so page counts and paragraph lookups follow the
  // reader across chapter ends.
  std::shared_ptr<NVNovelDownloadChapter> chapterOnScreen() const {
    return reader->advanceConfiger()->getDownloadChapterEntity(page()->chapterID);
  }
  std::size_t pageCount() const { return chapterOnScreen()->paginater()->pageCount(); }
  // Tests compare places by paragraph where the font or the reader changes, since a page number
  // holds for one layout only.
  long paragraphOnScreen() const {
    return E_Mark::paragraphIndexOfPage(*page()->pageInfo(), *chapterOnScreen()->paginater());
  }

  // A swipe as a finger makes it, then the curl's time (and the next
  // chapter's layout, when it was not ready).
  // Whether the page on screen changed.
  bool swipe(bool forward) {
    // Chapter and number are copied before the gesture and compared together afterwards: a turn
    // out of a one-page chapter goes from page 0 to page 0, and only the chapter id tells it
    // apart.
    auto before = page();
    const std::string chapter = before ? before->chapterID : std::string();
    const long number = before ? before->readPage : -1;
    auto pages = reader->pageViewController();
    // A finger moving left brings the next page, one moving right the previous page.
    ui::testing::swipe(pages->view(), forward ? ui::SwipeDirection::left : ui::SwipeDirection::right);
    // The extra 0.05 s carries the clock past the end of the curl, so that the turn has finished
    // when the page is read.
    advance(ui::PageViewController::kCurlDuration + 0.05);
    // A chapter still being laid out shows a spinner, then its page.
    if (reader->hudChapterID() && !waitForPage()) return false;
    auto after = page();
    return after && (after->chapterID != chapter || after->readPage != number);
  }
  // Taps the centre of the 375 × 667 screen. The same tap opens the bars or closes them, so a
  // caller must know which state it starts from.
  void tapMiddle() {
    ASSERT_TRUE(ui::testing::tapAt(window, {187, 333}));
    advance(0.5);
  }
  void tapId(const std::string& identifier) {
    ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(window, identifier))) << identifier;
    advance(0.5);
  }
  // Calls the reader directly, without the settings bar, and returns once the chapter has been cut
  // at the new size. At a limit no new layout comes, so tests of the limit call fontSizeChanged()
  // themselves.
  void changeFont(long step) {
    reader->fontSizeChanged(step);
    ASSERT_TRUE(waitForPage());
    drain();
  }

  std::shared_ptr<ui::ViewController> base;
  std::shared_ptr<ui::NavigationController> navigation;
  std::shared_ptr<NVReaderPageViewController> reader;
};

TEST_F(NVReaderPageViewControllerTest, OpensAtTheMarkedParagraphWithItsNeighboursPrepared) {
  open(mark(5, 12));
  EXPECT_EQ(page()->chapterID, id(5));
  EXPECT_EQ(page()->readPage, chapterOnScreen()->paginater()->locatingPageOfOriginalParagraphIndex(12));
  // Makes sure paragraph 12 lies beyond the first page; otherwise a reader that ignored the mark
  // would pass too.
  EXPECT_GT(page()->readPage, 0);
  // The neighbours' requests may still be on their way to the server.
  EXPECT_TRUE(runUntil([&] { return archiveRequests().size() >= 3; }));
  auto requested = archiveRequests();
  // The neighbours are fetched in no fixed order, so the ids are sorted before they are compared.
  std::sort(requested.begin(), requested.end());
  EXPECT_EQ(requested, (std::vector<std::string>{id(4), id(5), id(6)}));
  EXPECT_EQ(reader->customBar()->chapterLabel()->text(), novel("5001").chapters[4].name);
  EXPECT_EQ(reader->customBar()->percentLabel()->text(),
            NVReaderPageViewController::percentText(page()->readPage, pageCount()));
  EXPECT_FALSE(reader->pageViewController()->view()->isHidden());
  // Three chapters were fetched, but only the one shown counts as read.
  EXPECT_EQ(NVDataBase::dataBase().selectedNVLocalReadedWithBookid("5001").size(), 1u);
  EXPECT_EQ(reader->frontPoolSize(), 1u);
}

TEST_F(NVReaderPageViewControllerTest, MarksTheBookDoesNotHoldOpenTheFirstChapter) {
  struct Case {
    const char* volume;
    const char* chapter;
  };
  // The cases are a mark without ids, one with an unknown volume and chapter, and one whose
  // chapter alone is unknown. Paragraph 30 must be dropped with the chapter, which is why page 0
  // is expected each time.
  for (const Case& c : {Case{"", ""}, Case{"9999", "9999"}, Case{"500101", "77777"}}) {
    auto position = std::make_shared<E_Mark>();
    position->bookID = "5001";
    if (*c.volume) position->volumeID = c.volume;
    if (*c.chapter) position->chapterID = c.chapter;
    position->originalParagraphIdx = "30";
    open(position);
    EXPECT_EQ(page()->chapterID, id(1)) << c.volume << "/" << c.chapter;
    EXPECT_EQ(page()->readPage, 0);
    navigation->popViewController(false);
    drain();
  }
  // Opened by ids: the chapter's first page.
  reader = NVReaderPageViewController::getInstanceWithBookID("5001", "500102", id(7));
  // A reader made from ids has no chapter list yet, so the list is requested here and awaited
  // before the push.
  reader->refreshNovelInfoPlistDic();
  // The list may come before the reader is on screen.
  ASSERT_TRUE(waitFor([&] { return reader->novelInfoPlistDic().contains("chapters"); }));
  navigation->pushViewController(reader, false);
  ASSERT_TRUE(waitForPage());
  EXPECT_EQ(page()->chapterID, id(7));
  EXPECT_EQ(page()->readPage, 0);
}

TEST_F(NVReaderPageViewControllerTest, SwipesTurnPagesAcrossChapterEndsAndStopAtTheBookEnds) {
  open(mark(1));
  // The first page of the first chapter has nothing before it: the swipe leaves the page alone and
  // shows no toast.
  EXPECT_FALSE(swipe(false));
  EXPECT_EQ(page()->readPage, 0);
  EXPECT_FALSE(ui::testing::isHUDShowingText(window, "已经是第一卷第一章"));

  ASSERT_TRUE(swipe(true));
  EXPECT_EQ(page()->readPage, 1);
  EXPECT_EQ(reader->customBar()->percentLabel()->text(), NVReaderPageViewController::percentText(1, pageCount()));

  // The last page of chapter 1, then into chapter 2 at its first page.
  reader->sliderToChapterPage(static_cast<std::int64_t>(pageCount()) - 1);
  drain();
  ASSERT_TRUE(swipe(true));
  EXPECT_EQ(page()->chapterID, id(2));
  EXPECT_EQ(page()->readPage, 0);
  // Entering chapter 2 added it to the chapters recorded as read, beside chapter 1.
  EXPECT_EQ(NVDataBase::dataBase().selectedNVLocalReadedWithBookid("5001").size(), 2u);
  // Back into chapter 1: its last page.
  ASSERT_TRUE(swipe(false));
  EXPECT_EQ(page()->chapterID, id(1));
  // Page() is back in chapter 1 by now, so pageCount() is that chapter's count and the last index
  // is one less.
  EXPECT_EQ(page()->readPage, static_cast<long>(pageCount()) - 1);

  // Past the last page of the book: the end-of-book page.
  reader->clickTurnToNextChapter();
  // The click above moved to chapter 2. Each round waits for chapter number - 1 and then asks for
  // the next: 3 waits for chapter 2 and moves to 3, and 10 waits for chapter 9 and moves to 10.
  for (int number = 3; number <= 10; ++number) {
    ASSERT_TRUE(waitForPage());
    reader->clickTurnToNextChapter();
  }
  ASSERT_TRUE(waitForPage());
  EXPECT_EQ(page()->chapterID, id(10));
  // From the last chapter the button only shows a toast, while a swipe past the last page opens
  // the end-of-book screen.
  reader->clickTurnToNextChapter();
  EXPECT_TRUE(ui::testing::isHUDShowingText(window, "没有更多了"));
  reader->sliderToChapterPage(static_cast<std::int64_t>(pageCount()) - 1);
  drain();
  // The swipe counts as no turn because the reader keeps its page; the recommendations are pushed
  // on top of it.
  EXPECT_FALSE(swipe(true));
  advance(1);
  EXPECT_TRUE(std::dynamic_pointer_cast<NVRecommendViewController>(navigation->topViewController()));
  EXPECT_EQ(page()->chapterID, id(10));
}

// The page index is measured against the last index: page 4 of 9 gives 4 / 8 = 50%, page 8 gives
// 100%. One page would make the divisor 0 and no pages would make it -1, so both read 100%.
TEST_F(NVReaderPageViewControllerTest, PercentTextNeverDividesByZero) {
  EXPECT_EQ(NVReaderPageViewController::percentText(0, 1), "100%");
  EXPECT_EQ(NVReaderPageViewController::percentText(0, 0), "100%");
  EXPECT_EQ(NVReaderPageViewController::percentText(0, 9), "0%");
  EXPECT_EQ(NVReaderPageViewController::percentText(4, 9), "50%");
  EXPECT_EQ(NVReaderPageViewController::percentText(8, 9), "100%");
}

TEST_F(NVReaderPageViewControllerTest, AMiddleTapShowsTheBarsAndTheSettingsChangeTheFontAtItsLimits) {
  open(mark(2));
  // A tap at exactly a quarter of the width neither turns nor shows the bars.
  ASSERT_TRUE(ui::testing::tapAt(window, {375.0 / 4, 333}));
  advance(0.5);
  EXPECT_FALSE(reader->settingToolBar());
  EXPECT_EQ(page()->chapterID, id(2));
  tapMiddle();
  ASSERT_TRUE(reader->settingToolBar());
  ASSERT_TRUE(reader->settingBottomBar());
  EXPECT_EQ(reader->settingToolBar()->frame(), ui::Rect(0, 0, 375, 64));
  // 577 + 90 = 667, so the bar ends exactly at the bottom of the screen.
  EXPECT_EQ(reader->settingBottomBar()->frame(), ui::Rect(0, 577, 375, 90));
  EXPECT_EQ(reader->settingToolBar()->titleLabel()->text(), novel("5001").chapters[1].name);
  // The slider's total is the last page index, not the number of pages: a chapter of 9 pages gives
  // 8.
  EXPECT_EQ(reader->settingBottomBar()->chapterTotalPage(), static_cast<std::int64_t>(pageCount()) - 1);
  // The book takes rewards: the button rises with the bars.
  ASSERT_TRUE(reader->shownAwardBtn());
  // The button is 58 points square, 10 from the right edge and 118 from the bottom, which puts it
  // at (307, 491), 28 above the 90-point bar.
  EXPECT_EQ(reader->shownAwardBtn()->frame(), ui::Rect(375 - 10 - 58, 667 - 118 - 58, 58, 58));

  // The settings button replaces the first pair of bars with the second bottom bar, where the font
  // buttons are.
  tapId("nvReaderSettingButton");
  ASSERT_TRUE(reader->secondBottomBar());
  EXPECT_FALSE(reader->settingToolBar());
  // The size is still 17, the smallest, so the first press must leave it alone and say so.
  tapId("nvReaderFontDecrease");
  EXPECT_TRUE(ui::testing::isHUDShowingText(window, "字体已到最小"));
  EXPECT_EQ(NVNovelDownloader::shareInstance().fontSize(), 17u);

  tapId("nvReaderFontIncrease");
  ASSERT_TRUE(waitForPage());
  EXPECT_EQ(NVNovelDownloader::shareInstance().fontSize(), 18u);
  EXPECT_EQ(page()->font(), 18u);
  // The bars stay while the page is cut again; the next tap closes them.
  EXPECT_TRUE(reader->secondBottomBar());
  tapMiddle();
  EXPECT_FALSE(reader->secondBottomBar());
  // Gives the reward button time to leave the screen after the bars have closed.
  advance(1);
  EXPECT_FALSE(reader->shownAwardBtn());
}

// A− and A+ of the settings bar step one point within 17 to 25; at either
// end the size stays and a toast says so.
TEST_F(NVReaderPageViewControllerTest, TheFontButtonsStepToTheirLimitsAndNoFurther) {
  struct Case {
    unsigned from;
    const char* button;
    unsigned to;
    const char* toast;  // "" for none
  };
  const Case cases[] = {
      {18, "nvReaderFontDecrease", 17, ""},
      {17, "nvReaderFontDecrease", 17, "字体已到最小"},
      {24, "nvReaderFontIncrease", 25, ""},
      {25, "nvReaderFontIncrease", 25, "字体已到最大"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " " + c.button);
    // Set before open(), so that the page is cut at the starting size from the outset. The call
    // must return false for each of these sizes, which all lie within 17 to 25.
    ASSERT_FALSE(NVNovelDownloader::shareInstance().chaneFontsize(c.from));
    open(mark(2));
    ASSERT_EQ(page()->font(), c.from);
    tapMiddle();
    tapId("nvReaderSettingButton");
    tapId(c.button);
    // At a limit the old page is still there and this returns at once; after a real step it waits
    // for the new layout.
    ASSERT_TRUE(waitForPage());
    EXPECT_EQ(page()->font(), c.to);
    EXPECT_EQ(NVNovelDownloader::shareInstance().fontSize(), c.to);
    // Both toasts are looked for in each case, so an empty expectation demands that neither shows,
    // and a limit must not show the other's text.
    for (const char* limit : {"字体已到最小", "字体已到最大"}) {
      EXPECT_EQ(ui::testing::isHUDShowingText(window, limit), std::string_view(c.toast) == limit) << limit;
    }
    navigation->popViewController(false);
    // Lets a toast go before the next round; one left from the 17-point case would fail the
    // following case, which expects none.
    advance(2);
    drain();
  }
}

TEST_F(NVReaderPageViewControllerTest, FontChangesReturnToTheParagraphOnScreen) {
  open(mark(3, 20));
  // The anchor is the last paragraph the page touches: a range at 18 with length 4 covers 18 to 21
  // and gives 21.
  const long anchorParagraph = [&] {
    const auto& range = page()->pageInfo()->originalParagraphRange;
    return static_cast<long>(range.location + range.length) - 1;
  }();
  // An empty range at 0 would give -1, the value that means no anchor, and the comparisons below
  // would prove nothing.
  ASSERT_GE(anchorParagraph, 0);
  // Eight steps up from 17 to 25, then eight down. The anchor must stay the same throughout:
  // taking it anew from each page would let the place drift as page borders move.
  for (int size = 18; size <= 25; ++size) {
    changeFont(+1);
    EXPECT_EQ(page()->font(), static_cast<unsigned>(size));
    EXPECT_EQ(reader->fontChangeAnchorJsonIndex(), anchorParagraph);
    EXPECT_EQ(page()->readPage, chapterOnScreen()->paginater()->locatingPageOfOriginalParagraphIndex(
                                    static_cast<std::size_t>(anchorParagraph)))
        << size;
  }
  // The size is already 25, so this step brings the toast and no new layout.
  reader->fontSizeChanged(+1);
  EXPECT_TRUE(ui::testing::isHUDShowingText(window, "字体已到最大"));
  for (int size = 24; size >= 17; --size) {
    changeFont(-1);
    EXPECT_EQ(page()->readPage, chapterOnScreen()->paginater()->locatingPageOfOriginalParagraphIndex(
                                    static_cast<std::size_t>(anchorParagraph)))
        << size;
  }
  // A page turn forgets the anchor.
  ASSERT_TRUE(swipe(true));
  EXPECT_EQ(reader->fontChangeAnchorJsonIndex(), -1);
}

TEST_F(NVReaderPageViewControllerTest, PageTurnsWaitWhileTheChapterIsCutAgain) {
  open(mark(2, 10));
  reader->fontSizeChanged(+1);
  // A spinner is set for the chapter as soon as the change is asked for, so the checks that follow
  // run while the cutting is still under way.
  ASSERT_TRUE(reader->hudChapterID());
  const auto anchor = static_cast<std::size_t>(reader->fontChangeAnchorJsonIndex());
  // The old page stays; a turn meanwhile is refused and does not lose the place.
  EXPECT_TRUE(reader->reloadView()->isHidden());
  // Asks the page source directly, since a null answer here is what keeps the page view from
  // turning in either direction.
  EXPECT_FALSE(reader->viewControllerAfterViewController(*reader->pageViewController(), *page()));
  EXPECT_FALSE(reader->viewControllerBeforeViewController(*reader->pageViewController(), *page()));
  ASSERT_TRUE(waitForPage());
  EXPECT_EQ(page()->font(), 18u);
  // The refused turns must not have cleared the anchor, so the new layout opens at its page.
  EXPECT_EQ(page()->readPage, chapterOnScreen()->paginater()->locatingPageOfOriginalParagraphIndex(anchor));
}

TEST_F(NVReaderPageViewControllerTest, BookmarksNeedALoginAndFollowTheirParagraphThroughFontChanges) {
  open(mark(4, 15));
  tapMiddle();
  tapId("nvReaderBookmarkButton");
  // Logged out: the login screen.
  EXPECT_NE(navigation->topViewController(), reader);
  navigation->popViewController(false);
  drain();

  apptest::logIn("101");
  // A middle tap toggles the bars, so it is made only when the detour through the login screen has
  // left them closed.
  if (!reader->settingToolBar()) tapMiddle();
  auto button = reader->settingToolBar()->markBookBtn();
  ASSERT_FALSE(button->isHidden());
  EXPECT_FALSE(button->isSelected());
  tapId("nvReaderBookmarkButton");
  EXPECT_TRUE(button->isSelected());
  const auto marks = NVNovelDownloader::selectAllBookMarkByBookID("5001");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0]->chapterID, id(4));
  // The bookmark stores its paragraph as text; it must be the one the page on screen stands for.
  EXPECT_EQ(std::atol(marks[0]->originalParagraphIdx->c_str()), paragraphOnScreen());
  ASSERT_TRUE(marks[0]->content);
  EXPECT_FALSE(marks[0]->content->empty());
  EXPECT_NE(page()->pageInfo()->value().find(*marks[0]->content), std::string::npos);
  {
    // The mark keeps the first 50 characters of its paragraph.
    const std::string& text = page()->pageInfo()->value();
    // The stored text begins its paragraph, so the full paragraph runs from there to the next
    // newline, or to the end of the page text when none follows.
    const std::size_t at = text.find(*marks[0]->content);
    ASSERT_NE(at, std::string::npos);
    const std::size_t stop = text.find('\n', at);
    const std::string paragraph = text.substr(at, stop == std::string::npos ? std::string::npos : stop - at);
    ASSERT_GT(foundation::text::utf16Length(paragraph), 50u) << "a paragraph long enough to be cut";
    EXPECT_EQ(*marks[0]->content, foundation::text::prefix(paragraph, 50));
  }
  // Kept as a number for the loop, which looks up the page of this paragraph again at each size.
  const auto bookmarked = static_cast<std::size_t>(std::atol(marks[0]->originalParagraphIdx->c_str()));

  // At every font size the bookmark's page holds its paragraph and shows it set.
  tapMiddle();
  // Goes up from 17 to 25 and back to 17. The bars were closed just before, so the first tap of
  // each round opens them and the last one closes them again.
  for (long step : {+1, +1, +1, +1, +1, +1, +1, +1, -1, -1, -1, -1, -1, -1, -1, -1}) {
    changeFont(step);
    auto paginater = chapterOnScreen()->paginater();
    const long markedPage = paginater->locatingPageOfOriginalParagraphIndex(bookmarked);
    // A font change returns to its own anchor paragraph, which may sit on another page than the
    // bookmark, so the test moves there itself.
    reader->sliderToChapterPage(markedPage);
    drain();
    tapMiddle();
    ASSERT_TRUE(reader->settingToolBar());
    EXPECT_TRUE(reader->settingToolBar()->markBookBtn()->isSelected())
        << "font " << NVNovelDownloader::shareInstance().fontSize() << " page " << markedPage;
    tapMiddle();
  }

  tapMiddle();
  // Pressing the button on a page that is already marked removes the bookmark.
  tapId("nvReaderBookmarkButton");
  EXPECT_TRUE(NVNovelDownloader::selectAllBookMarkByBookID("5001").empty());
}

TEST_F(NVReaderPageViewControllerTest, LeavingWritesTheHistoryThatReopensTheSameParagraph) {
  open(mark(6, 25, "500102"));
  // Moves one page on from the mark, so the history has to hold the place reached, not the
  // paragraph the reader was opened with.
  ASSERT_TRUE(swipe(true));
  const long paragraph = paragraphOnScreen();
  // The history is read only after the reader has left the stack and the pending work has run.
  navigation->popViewController(false);
  drain();
  auto history = NVDataBase::dataBase().selectNVLocalBookHistoryByBid("5001");
  ASSERT_TRUE(history);
  EXPECT_EQ(history->chapterID, id(6));
  EXPECT_EQ(history->volumeID, "500102");
  EXPECT_EQ(history->volumeTitle, "第二卷");
  EXPECT_EQ(history->chapterNumber, "6");
  EXPECT_EQ(history->originalParagraphIdx, std::to_string(paragraph));
  EXPECT_EQ(history->bookTitle, novel("5001").title);

  // The catalogue's lists open this reader too.
  EXPECT_TRUE(std::dynamic_pointer_cast<NVReaderPageViewController>(
      NVAllChaptersViewController::makeReader(bookDictionary("5001"), mark(2))));

  // The bookcase opens the catalogue with the reader over it, at that paragraph.
  auto opening = NVReaderOpening::forBook("5001", Value(novel("5001").title), Value());
  ASSERT_TRUE(NVReaderOpening::open(opening, base));
  advance(1);
  // The stack holds the base screen, the catalogue and the reader, in that order, so going back
  // from the reader leads to the catalogue.
  ASSERT_EQ(navigation->viewControllers().size(), 3u);
  EXPECT_TRUE(std::dynamic_pointer_cast<NVAllChaptersViewController>(navigation->viewControllers()[1]));
  reader = std::dynamic_pointer_cast<NVReaderPageViewController>(navigation->topViewController());
  ASSERT_TRUE(reader);
  ASSERT_TRUE(waitForPage());
  EXPECT_EQ(page()->chapterID, id(6));
  EXPECT_EQ(paragraphOnScreen(), paragraph);
}

TEST_F(NVReaderPageViewControllerTest, TheNightThemeRedrawsThePageAtOnce) {
  open(mark(1, 3));
  const auto output = foundation::Sandbox::temporaryDirectory();
  ASSERT_TRUE(ui::testing::renderWindowToPNG(window, output / "novel-page-day.png"));
  EXPECT_EQ(page()->themeBgColor(), NVReaderThemeColors::dayBackground());
  // The page number is kept to show that a theme change recolours the page without cutting the
  // chapter again or moving the reader.
  const long shown = page()->readPage;

  tapMiddle();
  tapId("nvReaderThemeButton");
  EXPECT_EQ(NVNovelDownloader::shareInstance().themeType(), 1u);
  EXPECT_EQ(page()->themeBgColor(), NVReaderThemeColors::nightBackground());
  EXPECT_EQ(page()->readPage, shown);
  EXPECT_EQ(reader->customBar()->percentLabel()->textColor(), NVReaderThemeColors::nightText());
  ASSERT_TRUE(ui::testing::renderWindowToPNG(window, output / "novel-page-bars.png"));
  tapMiddle();
  advance(1);
  ASSERT_TRUE(ui::testing::renderWindowToPNG(window, output / "novel-page-night.png"));
  EXPECT_TRUE(std::filesystem::exists(output / "novel-page-night.png"));
  // The pictures go to a temporary directory; setting this variable to an existing directory keeps
  // copies. Overwriting is asked for because copy_file would otherwise fail on a second run.
  if (const char* keep = std::getenv("NOVEL_READER_PNG_DIR")) {
    std::filesystem::copy_file(output / "novel-page-day.png", std::filesystem::path(keep) / "novel-page-day.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(output / "novel-page-bars.png", std::filesystem::path(keep) / "novel-page-bars.png",
                               std::filesystem::copy_options::overwrite_existing);
    std::filesystem::copy_file(output / "novel-page-night.png", std::filesystem::path(keep) / "novel-page-night.png",
                               std::filesystem::copy_options::overwrite_existing);
  }
}

TEST_F(NVReaderPageViewControllerTest, AFailedChapterShowsTheReloadButtonWhichTriesAgain) {
  Value book = bookDictionary("5001");
  // Index 2 is chapter 3. Only its archive address is spoiled, so chapter 4 can still load further
  // down.
  book["chapters"][2]["urlzip"] = "bad/not-a-zip.zip";
  reader = NVReaderPageViewController::getInstanceWithNovelInfoPlistDic(book, mark(3));
  navigation->pushViewController(reader, false);
  // Waits for the failure toast instead of using open(), whose wait for a page would never succeed
  // here.
  ASSERT_TRUE(waitFor([&] { return ui::testing::isHUDShowingText(window, "加载失败"); }));
  EXPECT_FALSE(reader->reloadView()->isHidden());
  EXPECT_TRUE(reader->pageViewController()->view()->isHidden());
  // The slider does nothing behind the reload view; the chapter buttons move on.
  reader->sliderToChapterPage(2);
  // Leaves the failed chapter; the page that appears also proves that the reload view has gone,
  // since waitForPage() requires it hidden.
  reader->clickTurnToNextChapter();
  ASSERT_TRUE(waitForPage());
  EXPECT_EQ(page()->chapterID, id(4));
}

TEST_F(NVReaderPageViewControllerTest, ShareCarriesTheChapterAndCommentsOpenTheBooksList) {
  open(mark(6));
  tapMiddle();
  tapId("nvReaderShareButton");
  auto panel = ui::testing::findFirst<CustomSharedView>(window);
  ASSERT_TRUE(panel);
  // The mark names no volume, so the 500102 in the link must come from the book's own list, where
  // chapter 6 belongs to the second volume.
  const std::string url = MHXfrSettings::shared().novelBase() +
                          "/index.php?m=web_app&c=index&a=release&bid=5001&scrollid=500102&chapterid=" + id(6);
  EXPECT_EQ(panel->url(), url);
  EXPECT_EQ(panel->title(), novel("5001").title + " 第二卷 " + novel("5001").chapters[5].name);
  EXPECT_NE(panel->text().find(url), std::string::npos);
  EXPECT_TRUE(panel->image());
  // Takes the panel away so that it does not lie over the bars for the next taps.
  panel->removeFromSuperview();

  // Sharing may have closed the bars, and an unconditional tap would close them if it had not.
  if (!reader->settingToolBar()) tapMiddle();
  tapId("nvReaderCommentButton");
  auto comments = std::dynamic_pointer_cast<NVCommentsViewController>(navigation->topViewController());
  ASSERT_TRUE(comments);
  EXPECT_EQ(comments->bookId, "5001");
}

}  // namespace
}  // namespace novelreadertest
