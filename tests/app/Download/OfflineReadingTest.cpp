// Chapters downloaded through the queue open in the paged reader with the
// servers stopped.
#include <gtest/gtest.h>

#include "app/Shared/Download/KPComicDownloadBook.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "tests/app/BOOK/ReaderTestSupport.h"
#include "tests/app/Download/DownloadTestSupport.h"

namespace {

class OfflineReadingTest : public readertest::ReaderFixture {
 protected:
  // The download queue is shared by the whole program, so it is emptied before and after the test
  // to keep its books out of other tests.
  OfflineReadingTest() { KPComicDownloader::resetShareInstance(); }
  ~OfflineReadingTest() override { KPComicDownloader::resetShareInstance(); }
};

TEST_F(OfflineReadingTest, ADownloadedChapterOpensWithTheServersStopped) {
  auto& queue = KPComicDownloader::shareInstance();
  // The picture address is set before the chapters are added, as adding them sets the downloads
  // going.
  queue.setImageBaseURLString(_server->imageBase());
  auto downloads = KPComicDownloadBook::getInstanceWithBookID("1001", book("1001").title, 0);
  queue.addBook({downloads});
  downloads->addChapterModelsWithDownLoadListCellModel(
      {std::make_shared<downloadtest::TestPickerRow>("1001002"), std::make_shared<downloadtest::TestPickerRow>("1001003")});
  // Both chapters have to be complete on disk before the server is taken away.
  ASSERT_TRUE(waitFor([&] { return downloads->state() == KPDownloadStateFinished; }));

  // The count and the title are copied while the server is still there, because they are needed
  // after it is gone.
  const auto pageCount = static_cast<unsigned long>(chapter("1001002").pageCount);
  const std::string title = book("1001").title;
  _server.reset();
  // Besides the stopped server, the app is told there is no network, so it takes its offline path.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  _reader = KPBookReadingViewController::create();
  _reader->setBookID("1001");
  _reader->setBookTitle(title);
  _reader->setCurrentChapterID("1001002");
  _navigation->pushViewController(_reader, true);
  settle();
  ASSERT_TRUE(waitForPage("1001002", 0));
  EXPECT_TRUE(browser()->currentChapter()->isDownload());
  // The full page count has to come from the downloaded files.
  EXPECT_EQ(browser()->getCurrentChapterPageInfo().length, pageCount);
}

}  // namespace
