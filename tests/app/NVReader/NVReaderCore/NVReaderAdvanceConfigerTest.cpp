// The reader's chapter prefetcher against the stand-in novel server: the
// order chapters are prepared in, the window of three chapters, a shared
// archive fetch, and what the reader is told.
#include <algorithm>
#include <gtest/gtest.h>

#include "app/NVReader/NVReaderCore/NVReaderAdvanceConfiger.h"
#include "app/Shared/Download/NVNovelDownloadBook.h"
#include "app/Shared/Download/NVNovelDownloadChapter.h"
#include "app/Shared/Download/NVNovelDownloadVolume.h"
#include "app/Shared/NovelBook/NVNovelBookModel.h"
#include "app/Shared/NovelReading/E_Paging.h"
#include "tests/app/NVReader/NVReaderCore/NovelReaderTestSupport.h"

namespace novelreadertest {
namespace {

using foundation::Value;

// Notes each finished pass as one string, in the order they arrive: the chapter id with " ok", or
// with the error code, such as " 102". A failure without an error object is noted as " 0".
class RecordingPassDelegate : public E_PagingDelegate {
 public:
  void paginater(E_Paging& paginater, bool finished, const std::optional<E_PagingError>& error) override {
    passes.push_back(paginater.chapterID() + (finished ? " ok" : " " + std::to_string(error ? error->code : 0)));
  }
  std::vector<std::string> passes;
};

class NVReaderAdvanceConfigerTest : public NovelReaderFixture {
 protected:
  // Without a book of its own, a test gets the server's chapter list. All prefetchers made here
  // report to the same delegate, so passes adds up over them unless a test clears it.
  std::shared_ptr<NVReaderAdvanceConfiger> prefetcher(const std::string& bookID, Value book = Value()) {
    if (book.is_null()) book = bookDictionary(bookID);
    // The text size belongs to the shared downloader, not to the prefetcher, and is set before a
    // chapter is asked for, since the page count depends on it.
    NVNovelDownloader::shareInstance().setReaderTextSize({335, 607});
    auto configer = NVReaderAdvanceConfiger::getInstanceWithBook(NVNovelBookModel::getInstanceWithNovelInfo(book));
    configer->setDelegate(delegate);
    return configer;
  }
  std::vector<std::string> heldChapters(const NVReaderAdvanceConfiger& configer) const {
    std::vector<std::string> ids;
    for (const auto& chapter : configer.getBookEntity()->allChapters()) ids.push_back(chapter->chapterID);
    return ids;
  }
  // Chapters are numbered from 1 as a reader counts them: id(5) is the entry at index 4. Numbers
  // outside the book aren't caught.
  std::string id(int number) const { return novel("5001").chapters[static_cast<std::size_t>(number - 1)].id; }

  std::shared_ptr<RecordingPassDelegate> delegate = std::make_shared<RecordingPassDelegate>();
};

TEST_F(NVReaderAdvanceConfigerTest, PreparesTheCurrentThenTheNextThenThePreviousChapter) {
  auto configer = prefetcher("5001");
  EXPECT_TRUE(configer->getBookEntity()->isCacheData());
  // The second argument asks for the previous chapter as well, the third for the next one.
  configer->downloadChapterEntity(id(5), true, true);
  ASSERT_TRUE(waitFor([&] { return delegate->passes.size() == 3; }));
  EXPECT_EQ(archiveRequests().size(), 3u);
  // The book lists its chapters in reading order, 4, 5, 6, whatever order they were prepared in.
  // The order of preparation is checked below, where no download can change it.
  EXPECT_EQ(heldChapters(*configer), (std::vector<std::string>{id(4), id(5), id(6)}));
  // With the texts on the phone the passes run, and report, in the order asked.
  delegate->passes.clear();
  // A new prefetcher holds no paginated chapters, so it has to run the passes again, but it finds
  // the texts on the phone: the archive count stays at 3.
  auto again = prefetcher("5001");
  again->downloadChapterEntity(id(5), true, true);
  ASSERT_TRUE(waitFor([&] { return delegate->passes.size() == 3; }));
  EXPECT_EQ(delegate->passes, (std::vector<std::string>{id(5) + " ok", id(6) + " ok", id(4) + " ok"}));
  EXPECT_EQ(archiveRequests().size(), 3u);
  for (int number : {4, 5, 6}) {
    auto chapter = configer->getDownloadChapterEntity(id(number));
    EXPECT_EQ(chapter->pagingState, 4u) << number;
    EXPECT_EQ(chapter->paginater()->contentFont(), 17u);
    EXPECT_GT(chapter->paginater()->pageCount(), 1u);
  }
  // Chapter 6 opens the second volume.
  EXPECT_EQ(configer->getVolumeEntity(configer->getDownloadChapterEntity(id(6))->volumeID)->volumeTitle, "第二卷");
}

TEST_F(NVReaderAdvanceConfigerTest, TheWindowMovesWithTheReaderAndTheBookEndsAnswerNothing) {
  auto configer = prefetcher("5001");
  configer->downloadChapterEntity(id(1), true, true);
  // Chapter 1 has nothing before it, so although both neighbours are asked for, only two passes
  // come.
  ASSERT_TRUE(waitFor([&] { return delegate->passes.size() == 2; }));
  EXPECT_EQ(heldChapters(*configer), (std::vector<std::string>{id(1), id(2)}));
  EXPECT_EQ(configer->getDownloadChapterEntityBefore(id(1)), nullptr);

  // Forward from 2 with 3 prefetched: 1 goes.
  configer->downloadChapterEntityAfter(id(2));
  // The call for 2 adds chapter 3, giving 1, 2, 3. This one adds 4, and the chapter furthest
  // behind drops out to keep the window at three.
  configer->downloadChapterEntityAfter(id(3));
  EXPECT_EQ(heldChapters(*configer), (std::vector<std::string>{id(2), id(3), id(4)}));
  // Back again: 1 is made anew from the tree and 4 goes.
  auto first = configer->getDownloadChapterEntityBefore(id(2));
  ASSERT_TRUE(first);
  EXPECT_EQ(first->chapterID, id(1));
  EXPECT_EQ(heldChapters(*configer), (std::vector<std::string>{id(1), id(2), id(3)}));

  // Chapter 10 is the last of the book, so nothing follows it. An unknown id is answered with
  // nullptr too.
  EXPECT_EQ(configer->getDownloadChapterEntityAfter(id(10)), nullptr);
  EXPECT_EQ(configer->getDownloadChapterEntity("9999"), nullptr);
}

TEST_F(NVReaderAdvanceConfigerTest, APaginatedChapterReportsAtOnceAndARunningFetchIsShared) {
  auto configer = prefetcher("5001");
  configer->downloadChapterEntity(id(3), false, false);
  // Asked again while its archive is on the way: no second fetch.
  configer->downloadChapterEntity(id(3), false, false);
  ASSERT_TRUE(waitFor([&] { return delegate->passes.size() == 1; }));
  // Draining the loop gives a second fetch or a second report time to show itself before the
  // counts are checked.
  drain();
  EXPECT_EQ(archiveRequests(), (std::vector<std::string>{id(3)}));
  EXPECT_EQ(delegate->passes, (std::vector<std::string>{id(3) + " ok"}));

  configer->downloadChapterEntity(id(3), false, false);
  // There is no wait here on purpose: a chapter already paginated reports inside the call.
  EXPECT_EQ(delegate->passes.back(), id(3) + " ok");
  EXPECT_EQ(delegate->passes.size(), 2u);
  EXPECT_EQ(archiveRequests().size(), 1u);

  // The text is on the phone now: a new prefetcher paginates without fetching.
  auto again = prefetcher("5001");
  again->downloadChapterEntity(id(3), false, false);
  // Three passes in all: one from the shared fetch, one from the repeated request and one from the
  // new prefetcher.
  ASSERT_TRUE(waitFor([&] { return delegate->passes.size() == 3; }));
  EXPECT_EQ(archiveRequests().size(), 1u);
}

TEST_F(NVReaderAdvanceConfigerTest, FailedArchivesAndEmptyTextsReachTheReaderAsErrors) {
  Value book = bookDictionary("5001");
  // Only this copy of the book is changed. Index 0 is chapter 1, whose archive can't be unpacked,
  // and index 1 is chapter 2, whose archive holds an empty text.
  book["chapters"][0]["urlzip"] = "bad/not-a-zip.zip";
  book["chapters"][1]["urlzip"] = "bad/empty-json.zip";
  auto configer = prefetcher("5001", book);
  // Chapter 1 and the next are asked for, but not a previous one, so exactly two failures are
  // expected.
  configer->downloadChapterEntity(id(1), false, true);
  ASSERT_TRUE(waitFor([&] { return delegate->passes.size() == 2; }));
  // The two downloads run side by side: either may fail first.
  auto passes = delegate->passes;
  std::sort(passes.begin(), passes.end());
  // Both kinds of failure reach the reader under the same code, 102. Sorting first makes the check
  // independent of which came first.
  EXPECT_EQ(passes, (std::vector<std::string>{id(1) + " 102", id(2) + " 102"}));
  // A failed chapter is back in state 0, in contrast to the 4 of a paginated one, and can
  // therefore be fetched again.
  EXPECT_EQ(configer->getDownloadChapterEntity(id(1))->pagingState, 0u);
  // Asked again, a failed chapter fetches again.
  const auto before = archiveRequests().size();
  configer->downloadChapterEntity(id(1), false, false);
  ASSERT_TRUE(waitFor([&] { return delegate->passes.size() == 3; }));
  EXPECT_EQ(archiveRequests().size(), before + 1);
}

}  // namespace
}  // namespace novelreadertest
