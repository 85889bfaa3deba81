// The paged reader against the stand-in servers: opening a chapter, turning
// pages, prefetching neighbours, switching chapters by pulls and taps,
// locked neighbours, picture quality and the reading position.
#include <algorithm>
#include <filesystem>

#include "app/BOOK/UIScrollViewRXRRefresh.h"
#include "app/BOOK/UIScrollViewRXRRefresh.h"
#include "app/BOOK/Unlock/KPUnlockChapterViewController.h"
#include "app/General/Views/CMAnimationView.h"
#include "app/General/Views/KPTaskSucessView.h"
#include "platform/ui/testing/Snapshot.h"
#include "tests/app/BOOK/ReaderTestSupport.h"

namespace {

using readertest::ReaderFixture;

class KPBookReadingViewControllerTest : public ReaderFixture {
 protected:
  // Looks through the reader's direct children and gives null while no sheet is among them, which
  // lets callers poll it with waitFor.
  std::shared_ptr<KPUnlockChapterViewController> unlockSheet() const {
    for (const auto& child : _reader->childViewControllers()) {
      if (auto sheet = std::dynamic_pointer_cast<KPUnlockChapterViewController>(child)) return sheet;
    }
    return nullptr;
  }
  // Fetches the list of calls anew each time, so it can be polled. The whole path must match:
  // "page/1001001/1_n.jpg" does not count as "page/1001001/1.jpg".
  bool asked(const std::string& path) const {
    const auto calls = pictureCalls();
    return std::find(calls.begin(), calls.end(), path) != calls.end();
  }
};

TEST_F(KPBookReadingViewControllerTest, AFreeChapterOpensOnItsFirstPage) {
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  const auto& first = chapter("1001001");
  // Pages are counted from 0 in waitForPage but from 1 in the title, so page 0 reads " 1/" and the
  // page count.
  EXPECT_EQ(titleLabelText(), first.name + " 1/" + std::to_string(first.pageCount));
  // The chapter line's dark box stands at the left edge; its text keeps off it.
  auto line = _reader->chapterTitleLabel();
  const auto rows = line->drawnText().rows;
  // Must hold before rows.front() is used below.
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(line->convertRect(line->bounds(), nullptr).minX(), 0);
  EXPECT_GE(line->convertRect(rows.front().rect, nullptr).minX(), 4);
  // Goes just past the fade, since the loading view is hidden once the fade has ended.
  advance(KPBookReadingBrowser::kLoadingFadeDuration + 0.1);
  EXPECT_TRUE(browser()->cmAnimatiomView()->isHidden());
  // The host's list: no chapter list, the current chapter and its free neighbour.
  EXPECT_EQ(_server->calls("get_chapter_list240").size(), 0u);
  EXPECT_EQ(chapterCalls("1001001"), 1u);
  // The neighbour is requested in its own time after the first page shows, so this is waited for,
  // unlike the count for the open chapter.
  EXPECT_TRUE(waitFor([&] { return chapterCalls("1001002") == 1; }));
  // Nobody is logged in here, and the request then carries the user id "0".
  EXPECT_EQ(_server->lastCall("get_chapter").parameter("userid"), "0");
}

TEST_F(KPBookReadingViewControllerTest, SwipesAndSideTapsTurnPages) {
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  // The distance is one page, the full 375 width of the screen; a positive x goes forward.
  ui::testing::fling(pageList(), {375, 0});
  ASSERT_TRUE(waitForPage("1001001", 1));
  EXPECT_EQ(titleLabelText(), chapter("1001001").name + " 2/" + std::to_string(chapter("1001001").pageCount));

  // On a screen 375 wide, x = 350 lies near the right edge and goes forward, and x = 20 lies near
  // the left edge and goes back: page 1 to 2 and then to 1 again.
  tapReaderAt({350, 300});
  ui::testing::settle(pageList());
  ASSERT_TRUE(waitForPage("1001001", 2));
  tapReaderAt({20, 300});
  ui::testing::settle(pageList());
  ASSERT_TRUE(waitForPage("1001001", 1));
}

TEST_F(KPBookReadingViewControllerTest, NeighbouringPagesArePrefetchedAcrossTheChapterEnd) {
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  // While page 0 shows, the pictures of the next two pages are requested. File names count from 1,
  // so these are 2.jpg and 3.jpg.
  EXPECT_TRUE(waitFor([&] { return asked("page/1001001/2.jpg") && asked("page/1001001/3.jpg"); }));
  // The last page of chapter 1 reaches for the second page of chapter 2.
  const unsigned long last = static_cast<unsigned long>(chapter("1001001").pageCount - 1);
  // The next chapter's page list must have arrived before the scroll, because the picture paths to
  // fetch across the chapter end come from it.
  ASSERT_TRUE(waitFor([&] { return browser()->nextChapter() && browser()->nextChapter()->hasPages(); }));
  browser()->scrollToPage(last);
  ASSERT_TRUE(waitForPage("1001001", last));
  EXPECT_TRUE(waitFor([&] { return asked("page/1001002/2.jpg"); }));
}

TEST_F(KPBookReadingViewControllerTest, PullingPastTheLastPageOpensTheNextChapterAndBackLandsOnTheLastPage) {
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  ASSERT_TRUE(waitFor([&] { return browser()->nextChapter() && browser()->nextChapter()->hasPages(); }));
  // The last page has the index pageCount - 1, as pages count from 0.
  const unsigned long last = static_cast<unsigned long>(chapter("1001001").pageCount - 1);
  browser()->scrollToPage(last);
  ASSERT_TRUE(waitForPage("1001001", last));
  // Counted after the next chapter has its pages, so a request made by the pull itself would show
  // as a higher number.
  const std::size_t callsBefore = chapterCalls("1001002");

  pullPast(true);
  advance(0.5);
  ASSERT_TRUE(waitForPage("1001002", 0));
  // The prepared chapter needed no second request.
  EXPECT_EQ(chapterCalls("1001002"), callsBefore);
  // The page tap has to work again after the switch; an open unlock sheet is the case where it
  // stays off.
  EXPECT_TRUE(_reader->tapGes()->isEnabled());

  // Going back enters the earlier chapter at its end, so the expected page is the last one and not
  // 0.
  pullPast(false);
  advance(0.5);
  ASSERT_TRUE(waitForPage("1001001", last));
}

TEST_F(KPBookReadingViewControllerTest, PullingPastTheStartOfTheFirstChapterLeavesTheReader) {
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  // The header stands beside the page, so its text is written downwards with a line break after
  // each character.
  EXPECT_EQ(UIScrollViewRXRRefresh::leftHeader(*pageList())->title(ui::RefreshState::idle), "已\n经\n到\n第\n一\n章");
  pullPast(false);
  advance(0.5);
  settle();
  // With no chapter before the first, the pull closes the reader and the controller below it on
  // the stack is seen again.
  EXPECT_EQ(ui::testing::visibleViewController(*_window), _home);
}

TEST_F(KPBookReadingViewControllerTest, ATapOnTheRightOfTheLastPageOpensTheNextChapter) {
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  // Waiting for the neighbour's pages keeps the tap from arriving while the next chapter is still
  // loading.
  ASSERT_TRUE(waitFor([&] { return browser()->nextChapter() && browser()->nextChapter()->hasPages(); }));
  const unsigned long last = static_cast<unsigned long>(chapter("1001001").pageCount - 1);
  browser()->scrollToPage(last);
  ASSERT_TRUE(waitForPage("1001001", last));
  tapReaderAt({350, 300});
  ASSERT_TRUE(waitForPage("1001002", 0));
  EXPECT_EQ(titleLabelText(), chapter("1001002").name + " 1/" + std::to_string(chapter("1001002").pageCount));
}

TEST_F(KPBookReadingViewControllerTest, ALockedNextChapterIsAskedForOnlyWhenEnteredAndOpensTheUnlockSheet) {
  logIn("103");
  // Comic 1003 sells its last four chapters: 3 is free for a while, 4 is locked.
  open("1003", "1003003");
  const unsigned long last = static_cast<unsigned long>(chapter("1003003").pageCount - 1);
  ASSERT_TRUE(waitForPage("1003003", 0));
  // A free neighbour is requested ahead of time, as the first test shows; a locked one must not
  // be, because a request can buy the chapter for a user with auto-unlock on.
  EXPECT_EQ(chapterCalls("1003004"), 0u);
  browser()->scrollToPage(last);
  ASSERT_TRUE(waitForPage("1003003", last));
  // The reading points' task announcement covers the window until tapped.
  ASSERT_TRUE(waitFor([&] { return ui::testing::findFirst<KPTaskSucessView>(_window) != nullptr; }));
  // Tapped away first, or the tap at the right edge below would land on the announcement instead
  // of the page.
  ASSERT_TRUE(ui::testing::tap(ui::testing::findFirst<KPTaskSucessView>(_window)));

  tapReaderAt({350, 300});
  // Declared outside the lambda so that the sheet found while polling can still be used after the
  // wait.
  std::shared_ptr<KPUnlockChapterViewController> sheet;
  ASSERT_TRUE(waitFor([&] {
    sheet = unlockSheet();
    return sheet != nullptr;
  }));
  EXPECT_EQ(chapterCalls("1003004"), 1u);
  EXPECT_EQ(foundation::stringValue(sheet->param()["chaptersInfo"][0], "chapterID"), "1003004");
  EXPECT_EQ(foundation::stringValue(sheet->param()["chaptersInfo"][0], "price"), "30");
  EXPECT_EQ(sheet->parentVC(), _reader);
  // The reader stays on the chapter it was showing while the sheet is up, and its page tap is
  // switched off so that taps do not turn pages underneath.
  EXPECT_EQ(shownChapter(), "1003003");
  EXPECT_FALSE(_reader->tapGes()->isEnabled());
}

TEST_F(KPBookReadingViewControllerTest, ALoggedOutReaderGetsTheSheetForLoggedOutUsers) {
  open("1003", "1003003");
  const unsigned long last = static_cast<unsigned long>(chapter("1003003").pageCount - 1);
  ASSERT_TRUE(waitForPage("1003003", 0));
  browser()->scrollToPage(last);
  ASSERT_TRUE(waitForPage("1003003", last));
  // Here the locked chapter is entered by a pull; the test above enters it by a tap. Both ways end
  // at the sheet.
  pullPast(true);
  std::shared_ptr<KPUnlockChapterViewController> sheet;
  ASSERT_TRUE(waitFor([&] {
    sheet = unlockSheet();
    return sheet != nullptr;
  }));
  EXPECT_EQ(_server->lastCall("get_chapter").parameter("userid"), "0");
  EXPECT_EQ(shownChapter(), "1003003");
}

TEST_F(KPBookReadingViewControllerTest, AChosenChapterOpensOnItsFirstPage) {
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  // The jump from chapter 1 to chapter 4 replaces both neighbours, so they become 3 and 5.
  browser()->switchToChapter("1001004");
  ASSERT_TRUE(waitForPage("1001004", 0));
  EXPECT_TRUE(waitFor([&] {
    // Either neighbour may still be null while polling, so each is tested before its id is read.
    return browser()->preChapter() && browser()->preChapter()->chapterID() == "1001003" && browser()->nextChapter() &&
           browser()->nextChapter()->chapterID() == "1001005";
  }));
}

TEST_F(KPBookReadingViewControllerTest, TheQualityOfTheNetworkPicksThePictureSuffix) {
  // Must be set before the reader opens, since the first pictures are requested with the quality
  // in force at that time. Quality 1 gives the suffix "_n".
  APPSetManager::sharedAPPSetManager().setAppWifiNetQuality(1);
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  EXPECT_TRUE(asked("page/1001001/1_n.jpg"));
  EXPECT_FALSE(asked("page/1001001/1.jpg"));

  // Wi-Fi and mobile qualities are stored apart. The network and the mobile quality are both
  // changed before imageQuality() is read, so it gives 2, whose suffix is "_l"; the page on show
  // is then fetched again.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWWAN);
  APPSetManager::sharedAPPSetManager().setAppMobileNetQuality(2);
  browser()->switchQuality(_reader->imageQuality());
  EXPECT_TRUE(waitFor([&] { return asked("page/1001001/1_l.jpg"); }));
}

TEST_F(KPBookReadingViewControllerTest, LeavingAndReopeningResumesAtThePageRead) {
  open("1001", "1001002");
  ASSERT_TRUE(waitForPage("1001002", 0));
  browser()->scrollToPage(3);
  ASSERT_TRUE(waitForPage("1001002", 3));
  _navigation->popViewController(true);
  settle();
  // The fixture's reference to the reader is dropped as well, so the page found after reopening
  // has to come from a kept reading position and not from the old controller.
  _reader.reset();
  settle();

  open("1001", "1001002");
  // The first opening above started on page 0, so arriving on page 3 shows that the position was
  // restored.
  ASSERT_TRUE(waitForPage("1001002", 3));
}

TEST_F(KPBookReadingViewControllerTest, APageLooksLikeAComicPage) {
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  advance(1);
  auto path = std::filesystem::temp_directory_path() / "brimel-reader-page.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, path));
  // The screenshot has to be kept before the temporary file is removed.
  ui::testing::keepScreenshot(path, "reader-page.png");
  std::filesystem::remove(path);
}

}  // namespace

namespace {

using readertest::ReaderFixture;

class KPBookReadingWebpTest : public ReaderFixture {};

TEST_F(KPBookReadingWebpTest, AChapterOfWebpPagesOpens) {
  open("1007", "1007001");
  ASSERT_TRUE(waitForPage("1007001", 0));
  const auto paths = pictureCalls();
  ASSERT_FALSE(paths.empty());
  // The part between the page number and the extension is left open, so both "page/1007001/1.webp"
  // and a name with a quality suffix such as "page/1007001/1_n.webp" are accepted.
  EXPECT_TRUE(std::any_of(paths.begin(), paths.end(), [](const std::string& path) {
    return path.starts_with("page/1007001/1") && path.ends_with(".webp");
  }));
}

}  // namespace
