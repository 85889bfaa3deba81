// The page browser's rules that need no screen: display sizes, the prefetch
// path list across chapter edges, entry lookup and the unlock parameters.
#include <gtest/gtest.h>

#include "app/BOOK/KPBookReadingBrowser.h"

namespace {

using foundation::Size;
using foundation::Value;
using Browser = KPBookReadingBrowser;

// The 750x1500 page would need 750 points of height at the full width of 375, more than the 667
// there are. It is therefore fitted to the height and becomes 667 * 750 / 1500 = 333.5 wide. The
// 800x600 page needs just 375 * 600 / 800 = 281.25, so there the width decides.
TEST(KPBookReadingBrowserRulesTest, DisplaySizeTable) {
  struct Case {
    Size origin;
    Size bounds;
    long orientation;
    long direction;
    Size expected;
  };
  const Case cases[] = {
      // Portrait, sideways: a page taller than the screen fits the height...
      {{750, 1500}, {375, 667}, 1, 1, {667 * 750.0 / 1500, 667}},
      // ...exactly the screen's shape fits both...
      {{750, 1334}, {375, 667}, 1, 1, {375, 667}},
      // ...and a wide page fits the width.
      {{800, 600}, {375, 667}, 1, 1, {375, 281.25}},
      // Portrait, scrolling: always the width.
      {{750, 1500}, {375, 667}, 1, 0, {375, 750}},
      {{800, 600}, {375, 667}, 1, 0, {375, 281.25}},
      // Landscape, sideways: the whole screen.
      {{750, 1500}, {667, 375}, 3, 1, {667, 375}},
      // Landscape, scrolling: the width.
      {{800, 600}, {667, 375}, 3, 0, {667, 500.25}},
  };
  for (const Case& item : cases) {
    // In the table, orientation 1 goes with the portrait rows and 3 with the landscape ones, while
    // direction 1 means sideways and 0 scrolling.
    const Size size = Browser::displaySize(item.origin, item.bounds, item.orientation, item.direction);
    EXPECT_NEAR(size.width, item.expected.width, 1e-9) << item.origin.width << "x" << item.origin.height;
    EXPECT_NEAR(size.height, item.expected.height, 1e-9) << item.origin.width << "x" << item.origin.height;
  }
}

// Page URIs are the name plus a zero-based index, so chapterOf("P", 4) yields P0 to P3 and an
// expected "P2" means the third page.
std::shared_ptr<KPBookReadingChpaterModel> chapterOf(const std::string& name, int pageCount, bool downloaded = false) {
  auto chapter = KPBookReadingChpaterModel::create();
  KPBookReadingChpaterModel::Pages pages;
  for (int i = 0; i < pageCount; ++i) {
    auto page = KPBookReadingPageModel::create();
    page->uri = name + std::to_string(i);
    pages.push_back(page);
  }
  chapter->setPages(pages);
  chapter->setIsDownload(downloaded);
  return chapter;
}

TEST(KPBookReadingBrowserRulesTest, PrefetchPathsAcrossChapterEnds) {
  auto previous = chapterOf("P", 4);
  auto current = chapterOf("C", 5);
  auto next = chapterOf("N", 3);
  struct Case {
    long page;
    std::vector<std::string> paths;
  };
  // The order counts, because whole vectors are compared: the page before, the one before that,
  // the page after, then the second one after. Page 1 therefore gives C0, P3, C2, C3.
  const Case cases[] = {
      // Page 0 reaches the previous chapter's second-to-last page, not its last.
      {0, {"P2", "C1", "C2"}},
      {1, {"C0", "P3", "C2", "C3"}},
      {2, {"C1", "C0", "C3", "C4"}},
      {3, {"C2", "C1", "C4", "N0"}},
      // The last page reaches the next chapter's second page.
      {4, {"C3", "C2", "N1"}},
  };
  for (const Case& item : cases) {
    EXPECT_EQ(Browser::prefetchPaths(item.page, *current, previous.get(), next.get()), item.paths) << item.page;
  }
}

TEST(KPBookReadingBrowserRulesTest, PrefetchLeavesOutDownloadedAndMissingChapters) {
  auto current = chapterOf("C", 2);
  auto downloadedNext = chapterOf("N", 3, true);
  auto shortPrevious = chapterOf("P", 1);
  // Page 0 looks for the second-to-last page of the previous chapter, which a one-page chapter
  // lacks, and its second page ahead falls into the downloaded chapter. That leaves C1.
  EXPECT_EQ(Browser::prefetchPaths(0, *current, shortPrevious.get(), downloadedNext.get()),
            (std::vector<std::string>{"C1"}));
  EXPECT_EQ(Browser::prefetchPaths(1, *current, nullptr, nullptr), (std::vector<std::string>{"C0"}));
  // Here the chapter being read is itself downloaded, so even its own neighbouring pages C0 and C2
  // stay off the list.
  auto downloadedCurrent = chapterOf("C", 3, true);
  EXPECT_TRUE(Browser::prefetchPaths(1, *downloadedCurrent, nullptr, nullptr).empty());
}

TEST(KPBookReadingBrowserRulesTest, EntriesAreFoundByCidOrCarid) {
  // The second entry holds its ID under carid and as a number, yet it must be found by the string
  // "12", and entryID must return it as a string too.
  const Browser::Chapters chapters = {Value{{"cid", "11"}, {"page", "1"}}, Value{{"carid", 12}, {"page", "2"}},
                                      Value{{"cid", "13"}}};
  EXPECT_EQ(Browser::indexOfChapter(chapters, "11"), 0u);
  EXPECT_EQ(Browser::indexOfChapter(chapters, "12"), 1u);
  EXPECT_EQ(Browser::indexOfChapter(chapters, "13"), 2u);
  EXPECT_EQ(Browser::indexOfChapter(chapters, "14"), std::nullopt);
  EXPECT_EQ(Browser::entryID(chapters[1]), "12");
}

TEST(KPBookReadingBrowserRulesTest, UnlockParametersOfALockedChapter) {
  auto browser = Browser::create();
  browser->setBookID("1001");
  browser->setBookTitle("星之城");
  auto chapter = KPBookReadingChpaterModel::create();
  chapter->setChapterID("1001002");
  chapter->setChapterTititle("第2话");
  // With charge_end 3600 and cur_tt 0 the interval must come out as the string "3600.000000"; a
  // number or a plain "3600" would not compare equal.
  chapter->takeLockedReply(Value::parse(R"({"price": "30", "coin": "100", "charge_end": 3600, "cur_tt": 0})"));
  const Value param = browser->unlockParam(*chapter);
  EXPECT_EQ(param["bookInfo"], (Value{{"bookID", "1001"}, {"bookTitle", "星之城"}}));
  EXPECT_EQ(param["chaptersInfo"],
            Value::parse(R"([{"chapterID": "1001002", "chapterTitle": "第2话", "price": "30",
                              "interval": "3600.000000"}])"));
  // These amounts appear neither in the reply nor in the setters above, and the comparison covers
  // their order and their being strings.
  EXPECT_EQ(param["chargeInfo"], Value::parse(R"(["600", "3000", "5000", "9800", "19800", "51800"])"));
  EXPECT_EQ(param["currentCoin"], "100");
}

}  // namespace
