/*
 * Runs E_Paging over small hand-made chapters and long generated ones and checks the blocks, pages
 * and lookups it answers with. A test sets font, area and items, calls paginate(), then drains the
 * loop so that the background pass runs and its result reaches the recorder that the fixture owns.
 * Refusals arrive at once, without a loop turn, which is why several tests look at the reports
 * before draining. Paragraph indices start at 0 and leave out titles and pictures, while picture
 * numbers start at 1. The E_Mark tests build on this: a mark of 0 or more is a paragraph index,
 * and a negative one is a picture number.
 */
#include "app/Shared/NovelReading/E_Paging.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "app/Shared/NovelReading/E_Mark.h"
#include "testing/MainLoopFixture.h"
#include "tools/devserver/NovelChapterText.h"

namespace {

using foundation::Value;
using Range = foundation::text::Range;

// makePaging gives this area to each paginator, so page counts compared between tests' paginators
// can differ only through the items and the font.
constexpr foundation::Size kPageArea{335, 607};

struct PagingReport {
  bool finished = false;
  std::optional<E_PagingError> error;
};

// Keeps the reports in order of arrival but not which paginator sent them, so tests with several
// paginators can only count them.
class PagingRecorder : public E_PagingDelegate {
 public:
  void paginater(E_Paging& /*paginater*/, bool finished, const std::optional<E_PagingError>& error) override {
    reports.push_back({finished, error});
  }
  std::vector<PagingReport> reports;
};

// The tests use type 0 for a text paragraph, 1 for a picture whose value is its file, and 2 for
// the chapter title.
Value pagingItem(int type, const std::string& value) { return Value{{"type", type}, {"value", value}}; }

// A realistic chapter: title, several thousand characters, two pictures.
Value generatedChapter() {
  return devserver::NovelChapterText::chapterItems("第一章 雨夜", 1001, {"images/a.jpg", "images/b.jpg"});
}

// Gives the number of paragraphs the paginator should find. Titles and pictures are left out
// because they take no paragraph index.
std::size_t textItemCount(const Value& items) {
  std::size_t count = 0;
  for (const auto& entry : items) count += foundation::intValue(entry, "type") == 0 ? 1 : 0;
  return count;
}

class E_PagingTest : public MainLoopFixture {
 protected:
  std::shared_ptr<E_Paging> makePaging(const Value& items, unsigned font = 17) {
    auto paging = E_Paging::create("9001");
    // The delegate has to be in place before the items: setChapterArray reports a blank chapter
    // straight away, and that report would otherwise be missed.
    paging->setDelegate(_recorder);
    paging->setContentFont(font);
    paging->setTextRenderSize(kPageArea);
    paging->setChapterArray(items);
    return paging;
  }
  // paginate() only starts the pass; drain() lets it finish and deliver its report. The state
  // check makes a pass that failed or was dropped show up here and not in a later, less clear
  // expectation.
  std::shared_ptr<E_Paging> paginated(const Value& items, unsigned font = 17) {
    auto paging = makePaging(items, font);
    paging->paginate();
    drain();
    EXPECT_EQ(paging->state(), E_Paging::kPaged);
    return paging;
  }
  std::vector<PagingReport>& reports() { return _recorder->reports; }

  // Owned by the fixture, so the reports can still be read after a paginator has been released.
  std::shared_ptr<PagingRecorder> _recorder = std::make_shared<PagingRecorder>();
};

TEST_F(E_PagingTest, JoinsTitleAndTextIntoBlocksAndGivesPicturesPagesOfTheirOwn) {
  // The title takes no paragraph index, so A is 0, B is 1 and C is 2. The picture closes the first
  // text block and C starts a new one, which gives three blocks of one page.
  auto paging = paginated(Value::array({pagingItem(2, "T"), pagingItem(0, "A"), pagingItem(0, "B"), pagingItem(1, "P.jpg"), pagingItem(0, "C")}));
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_TRUE(reports()[0].finished);
  EXPECT_FALSE(reports()[0].error);

  const auto& blocks = paging->separateArray();
  ASSERT_EQ(blocks.size(), 3u);
  EXPECT_EQ(blocks[0]->type, "text");
  EXPECT_EQ(blocks[0]->value, "T\nA\nB");
  EXPECT_EQ(blocks[0]->title, "T");
  EXPECT_EQ(blocks[0]->originalParagraphRange, (Range{0, 2}));
  EXPECT_EQ(blocks[1]->type, "image");
  // A block's range counts pages: the picture starts at page 1 and fills one. A page's range,
  // checked below, counts characters within its block, so "T\nA\nB" gives {0, 5}.
  EXPECT_EQ(blocks[1]->range, (Range{1, 1}));
  EXPECT_EQ(blocks[2]->value, "C");
  EXPECT_EQ(blocks[2]->originalParagraphRange, (Range{2, 1}));
  EXPECT_FALSE(blocks[2]->title);

  ASSERT_EQ(paging->pageCount(), 3u);
  const auto first = paging->infoOfPage(0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->type, PageModel::text);
  EXPECT_EQ(first->title, "T");
  EXPECT_EQ(first->range, (Range{0, 5}));
  EXPECT_EQ(first->originalParagraphRange, (Range{0, 2}));
  const auto picture = paging->infoOfPage(1);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->type, PageModel::image);
  EXPECT_EQ(picture->value(), "P.jpg");
  EXPECT_EQ(picture->originalParagraphRange, (Range{0, 0}));
  EXPECT_EQ(paging->infoOfPage(3), nullptr);
  EXPECT_FALSE(paging->locationPage(3));
  const auto location = paging->locationPage(2);
  ASSERT_TRUE(location);
  // J_idx is the block's place in separateArray, and newPage is the page's place within that
  // block. C is the third block and has a single page, hence 2 and 0.
  EXPECT_EQ(location->J_idx, 2u);
  EXPECT_EQ(location->type, "text");
  EXPECT_EQ(location->newPage, 0u);

  EXPECT_EQ(paging->locatingPageOfOriginalParagraphIndex(1), 0);
  EXPECT_EQ(paging->locatingPageOfOriginalParagraphIndex(2), 2);
  EXPECT_EQ(paging->locatingPageOfOriginalParagraphIndex(99), 2);  // beyond the chapter: the last page
  EXPECT_EQ(paging->locatingPageOfIamgeIndex(1), 1);
  // A picture number that does not exist gives page 0, which is also a real page, so the result
  // alone does not tell the caller whether the picture was found.
  EXPECT_EQ(paging->locatingPageOfIamgeIndex(2), 0);  // no second picture
  EXPECT_EQ(paging->locatingImageIndexByImagePageModel(picture.get()), 1);
  // Picture numbers start at 1, which leaves 0 free to mean that the page is not a picture of this
  // chapter.
  EXPECT_EQ(paging->locatingImageIndexByImagePageModel(first.get()), 0);
}

TEST_F(E_PagingTest, ShapesOfChapters) {
  struct Case {
    const char* name;
    Value items;
    std::vector<std::string> blockTypes;
    std::vector<Range> paragraphRanges;  // of the text blocks, in order
  };
  // In the title case the first text block holds no paragraph, hence {0, 0}, and the text after
  // the picture still starts at index 0. A blank item takes no index either: with A, blank, B the
  // range is {0, 2}, not {0, 3}.
  const std::vector<Case> cases = {
      {"blank item dropped and not counted",
       Value::array({pagingItem(0, "A"), pagingItem(0, " \t\n "), pagingItem(0, "B")}),
       {"text"},
       {{0, 2}}},
      {"title straight before a picture is a block of its own",
       Value::array({pagingItem(2, "T"), pagingItem(1, "p.jpg"), pagingItem(0, "A")}),
       {"text", "image", "text"},
       {{0, 0}, {0, 1}}},
      {"ends with a picture", Value::array({pagingItem(0, "A"), pagingItem(1, "p.jpg")}), {"text", "image"}, {{0, 1}}},
      {"two pictures in a row",
       Value::array({pagingItem(0, "A"), pagingItem(1, "1.jpg"), pagingItem(1, "2.jpg"), pagingItem(0, "B")}),
       {"text", "image", "image", "text"},
       {{0, 1}, {1, 1}}},
      {"one short paragraph", Value::array({pagingItem(0, "A")}), {"text"}, {{0, 1}}},
      {"unknown item types skipped, pending text still closed",
       Value::array({pagingItem(0, "A"), pagingItem(7, "x"), pagingItem(0, "B"), pagingItem(9, "y")}),
       {"text"},
       {{0, 2}}},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    auto paging = paginated(testCase.items);
    std::vector<std::string> types;
    std::vector<Range> ranges;
    for (const auto& block : paging->separateArray()) {
      types.push_back(block->type);
      if (block->isText()) ranges.push_back(block->originalParagraphRange);
    }
    EXPECT_EQ(types, testCase.blockTypes);
    EXPECT_EQ(ranges, testCase.paragraphRanges);
    // The texts are short enough for one page per block, so the page count must equal the block
    // count.
    EXPECT_EQ(paging->pageCount(), testCase.blockTypes.size());
  }
}

TEST_F(E_PagingTest, PicturesAreNumberedInChapterOrder) {
  auto paging = paginated(Value::array({pagingItem(1, "1.jpg"), pagingItem(0, "A"), pagingItem(1, "2.jpg"), pagingItem(1, "3.jpg")}));
  // The pictures lie on pages 0, 2 and 3. Number 1 leads to page 0, the same answer as for an
  // unknown picture, so the page's value is compared too.
  for (long number = 1; number <= 3; ++number) {
    const long page = paging->locatingPageOfIamgeIndex(static_cast<std::size_t>(number));
    const auto model = paging->infoOfPage(static_cast<std::size_t>(page));
    ASSERT_TRUE(model);
    EXPECT_EQ(model->value(), std::to_string(number) + ".jpg");
    EXPECT_EQ(paging->locatingImageIndexByImagePageModel(model.get()), number);
  }
  // This page has the type and value of the first picture but does not belong to the paginator. It
  // gets number 0, so an equal value is not enough to be recognised.
  PageModel stranger;
  stranger.type = PageModel::image;
  stranger.setValue("1.jpg");
  EXPECT_EQ(paging->locatingImageIndexByImagePageModel(&stranger), 0);
}

TEST_F(E_PagingTest, ABlankChapterIsRefusedAtOnceAndKeepsWhatItHad) {
  auto paging = makePaging(Value::array({pagingItem(0, "  \n"), pagingItem(2, "\t")}));
  ASSERT_EQ(reports().size(), 1u);  // synchronous, before any loop turn
  EXPECT_FALSE(reports()[0].finished);
  ASSERT_TRUE(reports()[0].error);
  EXPECT_EQ(reports()[0].error->code, 103);
  EXPECT_EQ(reports()[0].error->domain, "");
  EXPECT_EQ(reports()[0].error->localizedDescription, "数据源不存在");
  EXPECT_EQ(paging->state(), E_Paging::kNoItems);

  // Without items paginate() refuses with the same code, again before the loop turns, and starts
  // no pass.
  paging->paginate();
  ASSERT_EQ(reports().size(), 2u);
  EXPECT_EQ(reports()[1].error->code, 103);

  paging->setChapterArray(Value::array({pagingItem(0, "A")}));
  EXPECT_EQ(paging->state(), E_Paging::kItemsSet);
  // An empty value does not replace the items already held: the state stays kItemsSet and the
  // single item remains.
  paging->setChapterArray(Value());
  EXPECT_EQ(paging->state(), E_Paging::kItemsSet);
  EXPECT_EQ(paging->chapterArray().size(), 1u);
}

TEST_F(E_PagingTest, ASecondPaginateWhileRunningAnswers101AndTheFirstStillReportsOnce) {
  auto paging = makePaging(generatedChapter());
  paging->paginate();
  // The state changes inside paginate() itself, before the background work has run. Until the pass
  // ends, lookups answer with 0 pages, no model and -1, never with partial results.
  EXPECT_EQ(paging->state(), E_Paging::kPaging);
  EXPECT_EQ(paging->pageCount(), 0u);  // nothing answered before the pass ends
  EXPECT_EQ(paging->infoOfPage(0), nullptr);
  EXPECT_EQ(paging->locatingPageOfOriginalParagraphIndex(0), -1);
  // The refusal comes back at once and leaves the running pass alone, so two calls give two
  // reports: first the 101, then the success after draining.
  paging->paginate();
  ASSERT_EQ(reports().size(), 1u);
  EXPECT_EQ(reports()[0].error->code, 101);
  EXPECT_EQ(reports()[0].error->localizedDescription, "正在计算");
  drain();
  ASSERT_EQ(reports().size(), 2u);
  EXPECT_TRUE(reports()[1].finished);
  EXPECT_EQ(paging->state(), E_Paging::kPaged);
}

TEST_F(E_PagingTest, AFontChangeResetsAndTheSameFontDoesNot) {
  auto paging = paginated(generatedChapter());
  const std::size_t pagesAt17 = paging->pageCount();
  paging->setContentFont(17);
  EXPECT_EQ(paging->state(), E_Paging::kPaged);
  paging->setContentFont(25);
  // The cut pages are gone but the items are kept, which is why paginate() works again below
  // without another setChapterArray.
  EXPECT_EQ(paging->state(), E_Paging::kReady);
  EXPECT_TRUE(paging->separateArray().empty());
  EXPECT_EQ(paging->pageCount(), 0u);
  paging->paginate();
  drain();
  EXPECT_GT(paging->pageCount(), pagesAt17);
}

TEST_F(E_PagingTest, AResetWhileAPassRunsDropsThatPass) {
  struct Case {
    const char* name;
    bool passAlreadyCut;  // the background work is done, its report not yet delivered
    std::function<void(E_Paging&)> reset;
  };
  const std::vector<Case> cases = {
      {"font change before the pass runs", false, [](E_Paging& paging) { paging.setContentFont(25); }},
      {"font change after the pass was cut", true, [](E_Paging& paging) { paging.setContentFont(25); }},
      {"clear after the pass was cut", true, [](E_Paging& paging) { paging.clearForRePaging(); }},
      {"new items while the pass runs", false,
       [](E_Paging& paging) { paging.setChapterArray(Value::array({pagingItem(0, "新的一段")})); }},
  };
  for (const auto& testCase : cases) {
    SCOPED_TRACE(testCase.name);
    // The recorder is shared by the cases, so the reports of the previous one must go before this
    // one is counted.
    reports().clear();
    auto paging = makePaging(generatedChapter());
    paging->paginate();
    // Runs the background part only. The report still waits for the main loop, so the reset that
    // follows lands between cutting the pages and delivering them.
    if (testCase.passAlreadyCut) executor().runAll();
    testCase.reset(*paging);
    drain();
    // A dropped pass reports nothing at all, not even a failure. A late success would otherwise
    // bring back pages cut for the old font or the old items.
    EXPECT_TRUE(reports().empty());
    // Resets end in different states, for example kReady after a font change and kItemsSet after
    // new items, so only the absence of kPaged is checked.
    EXPECT_NE(paging->state(), E_Paging::kPaged);
    EXPECT_EQ(paging->pageCount(), 0u);

    paging->paginate();
    drain();
    ASSERT_EQ(reports().size(), 1u);
    EXPECT_TRUE(reports()[0].finished);
    EXPECT_EQ(paging->state(), E_Paging::kPaged);
  }
}

// Passes of several chapters side by side on real threads cut the same pages
// as one pass at a time on the test's thread.
TEST_F(E_PagingTest, PassesOnTheThreadPoolCutTheSamePages) {
  const Value items = generatedChapter();
  std::vector<std::size_t> expected;
  // The expected counts must be taken before the executor is replaced below, while passes still
  // run one at a time under drain().
  for (unsigned font : {17u, 21u, 25u}) expected.push_back(paginated(items, font)->pageCount());
  reports().clear();

  foundation::dispatch::setGlobalExecutorForTesting(std::make_shared<foundation::dispatch::ThreadPool>(3));
  std::vector<std::shared_ptr<E_Paging>> pagings;
  for (unsigned font : {17u, 21u, 25u}) pagings.push_back(makePaging(items, font));
  for (const auto& paging : pagings) paging->paginate();
  // Passes may end in any order, so the test waits for the number of reports and then compares
  // each paginator with the count for its own font.
  ASSERT_TRUE(runUntil([&] { return reports().size() == pagings.size(); }));
  for (std::size_t index = 0; index < pagings.size(); ++index) {
    EXPECT_EQ(pagings[index]->state(), E_Paging::kPaged);
    EXPECT_EQ(pagings[index]->pageCount(), expected[index]);
  }
}

TEST_F(E_PagingTest, APaginatorReleasedDuringItsPassNeverReports) {
  auto paging = makePaging(generatedChapter());
  paging->paginate();
  // Drops the test's only reference while the pass is pending. The pass must cope with the
  // paginator being gone and must not call the delegate.
  paging.reset();
  drain();
  EXPECT_TRUE(reports().empty());
}

// Every character of every block is on exactly one page, pages follow each
// other without gaps, and every text paragraph begins on exactly one page.
TEST_F(E_PagingTest, PagesCoverTheChapterExactlyOnceAtEveryFontSize) {
  const std::vector<Value> chapters = {
      generatedChapter(),
      devserver::NovelChapterText::chapterItems("第二章", 2002, {}),
      devserver::NovelChapterText::chapterItems("第三章", 3003, {"1.jpg", "2.jpg", "3.jpg", "4.jpg"}),
  };
  for (std::size_t chapter = 0; chapter < chapters.size(); ++chapter) {
    const Value& items = chapters[chapter];
    const std::size_t paragraphs = textItemCount(items);
    std::size_t previousPages = 0;
    for (unsigned font = 17; font <= 25; ++font) {
      SCOPED_TRACE(testing::Message() << "chapter " << chapter << " at " << font);
      auto paging = paginated(items, font);
      // Fonts go up from 17 to 25, and larger text in the same area can never need fewer pages.
      EXPECT_GE(paging->pageCount(), previousPages);
      previousPages = paging->pageCount();

      std::size_t nextPage = 0;
      // Paragraphs are counted through the whole chapter and pages likewise, whereas the character
      // position below starts again at 0 for each text block.
      std::size_t nextParagraph = 0;
      for (const auto& block : paging->separateArray()) {
        EXPECT_EQ(block->range.location, nextPage);
        nextPage += block->range.length;
        if (!block->isText()) continue;
        std::size_t nextCharacter = 0;
        for (const auto& page : block->pages) {
          EXPECT_EQ(page->range.location, nextCharacter);
          nextCharacter = page->range.end();
          EXPECT_EQ(page->originalParagraphRange.location, nextParagraph);
          // A page counts the paragraphs that begin on it. One that only continues a paragraph has
          // length 0 and adds nothing, so no paragraph is counted twice.
          nextParagraph += page->originalParagraphRange.length;
        }
        // Ranges are in UTF-16 units, so the end of the last page is compared with that length and
        // not with the byte length of the string.
        EXPECT_EQ(nextCharacter, foundation::text::utf16Length(block->value));
      }
      EXPECT_EQ(nextPage, paging->pageCount());
      EXPECT_EQ(nextParagraph, paragraphs);
      EXPECT_GT(paging->pageCount(), 8u);  // several thousand characters
    }
  }
}

// A mark made on any page at one size opens, at every size, the page on
// which its paragraph (or picture) begins; at the same size it opens the very
// page it was made on unless that page only continues a paragraph.
TEST_F(E_PagingTest, MarksFindTheirPageAfterEveryFontChange) {
  const Value items = generatedChapter();
  std::map<unsigned, std::shared_ptr<E_Paging>> byFont;
  for (unsigned font = 17; font <= 25; ++font) byFont[font] = paginated(items, font);

  for (const auto& [markFont, marking] : byFont) {
    for (std::size_t page = 0; page < marking->pageCount(); ++page) {
      const auto model = marking->infoOfPage(page);
      ASSERT_TRUE(model);
      const long mark = E_Mark::paragraphIndexOfPage(*model, *marking);
      for (const auto& [openFont, opening] : byFont) {
        SCOPED_TRACE(testing::Message() << "marked at " << markFont << " page " << page << " index " << mark
                                        << ", opened at " << openFont);
        // Pictures are marked by their negated number: -2 stands for the second picture. Picture
        // numbers do not depend on the font, so the same picture must open at the other sizes.
        if (mark < 0) {
          const long opened = opening->locatingPageOfIamgeIndex(static_cast<std::size_t>(-mark));
          const auto shown = opening->infoOfPage(static_cast<std::size_t>(opened));
          ASSERT_TRUE(shown);
          EXPECT_EQ(shown->type, PageModel::image);
          EXPECT_EQ(shown->value(), model->value());
          continue;
        }
        const long opened = opening->locatingPageOfOriginalParagraphIndex(static_cast<std::size_t>(mark));
        const auto shown = opening->infoOfPage(static_cast<std::size_t>(opened));
        ASSERT_TRUE(shown);
        const Range range = shown->originalParagraphRange;
        EXPECT_TRUE(range.location <= static_cast<std::size_t>(mark) && static_cast<std::size_t>(mark) < range.end());
        // A page that only continues a paragraph is marked with the one that began earlier, so
        // reopening it leads to an earlier page. Equality can be asked only where a paragraph
        // begins.
        if (openFont == markFont && model->originalParagraphRange.length > 0) {
          EXPECT_EQ(opened, static_cast<long>(page));
        }
      }
    }
  }
}

TEST_F(E_PagingTest, TheMarkRuleOfAPage) {
  struct Case {
    Range paragraphs;
    long expected;
  };
  const auto paging = paginated(Value::array({pagingItem(0, "A")}));
  // A page where only paragraph 4 begins gives 4, and one where 4, 5 and 6 begin gives 5. If none
  // begins, the mark falls back to the one before, 4 - 1 = 3, but at the chapter's start it stays
  // at 0 instead of going below.
  for (const Case& testCase : std::vector<Case>{{{4, 1}, 4}, {{4, 3}, 5}, {{4, 0}, 3}, {{0, 0}, 0}}) {
    PageModel page;
    page.originalParagraphRange = testCase.paragraphs;
    EXPECT_EQ(E_Mark::paragraphIndexOfPage(page, *paging), testCase.expected);
  }
}

TEST_F(E_PagingTest, AnAreaTooSmallForALineEndsWithAPageHoldingTheWholeBlock) {
  auto paging = makePaging(Value::array({pagingItem(0, "第一段文字"), pagingItem(0, "第二段")}));
  // A height of 5 has no room for a line of text at font size 17. The pass must still end, so it
  // yields an empty page and then one with the rest: 5 characters, a line break and 3 more make 9.
  paging->setTextRenderSize({335, 5});
  paging->paginate();
  drain();
  const auto& pages = paging->separateArray().at(0)->pages;
  ASSERT_EQ(pages.size(), 2u);
  EXPECT_EQ(pages[0]->range, (Range{0, 0}));
  EXPECT_EQ(pages[1]->range, (Range{0, 9}));
}

}  // namespace
