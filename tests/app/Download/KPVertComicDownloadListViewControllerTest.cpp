// The vertical comic's download picker: rows in reverse of the detail
// page's order, selection with its "n_size" count, the start at normal
// quality, and rows following the queued book.
#include "app/Download/KPVertComicDownloadListViewController.h"

#include <gtest/gtest.h>

#include "app/Download/KPDownloadPannel.h"
#include "app/Download/KPPannelButton.h"
#include "app/Download/KPVertComicDownloadCellTableViewCell.h"
#include "app/Download/KPVertComicDownloadModel.h"
#include "app/General/Utility/KPDiskMemoryShower.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "platform/ui/Label.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/TableView.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Download/DownloadScreensTestSupport.h"

namespace {

using foundation::Value;

class KPVertComicDownloadListViewControllerTest : public downloadtest::DownloadScreensFixture {
 protected:
  std::shared_ptr<KPVertComicDownloadListViewController> picker;

  // Oldest first, as the detail page hands them over.
  static std::vector<std::shared_ptr<TMBookChapterModel>> chapters() {
    std::vector<std::shared_ptr<TMBookChapterModel>> list;
    for (int number = 1; number <= 4; ++number) {
      auto model = TMBookChapterModel::create();
      // The two sizes differ on purpose. Two chapters come to 2.0M by n_size and 4.0M by size, so
      // the bar's figure tells which one was summed. Only chapter 4 has lock_type 2, which makes
      // its row the one to look at for the badge.
      model->setValuesForKeysWithDictionary(Value{{"cid", "200400" + std::to_string(number)},
                                                  {"name", "条漫第" + std::to_string(number) + "话"},
                                                  {"catid", "2004"},
                                                  {"size", "2097152"},
                                                  {"n_size", "1048576.7"},
                                                  {"lock_type", number == 4 ? "2" : "0"}});
      list.push_back(model);
    }
    return list;
  }

  void openPicker() {
    picker = KPVertComicDownloadListViewController::create();
    // Both the chapters and the book's dictionary are handed over before the push, so the picker
    // holds them by the time it comes on screen.
    picker->setTMBChapterModels(chapters());
    picker->setDownLoadListDic(Value{{"bookid", "2004"}, {"title", "长街"}, {"thumb", "http://127.0.0.1/c.jpg"}});
    push(picker);
  }
  std::shared_ptr<KPVertComicDownloadCellTableViewCell> row(long index) {
    // The cast gives null for a row that is missing or of another cell type, and the tests use the
    // result without asking.
    return std::dynamic_pointer_cast<KPVertComicDownloadCellTableViewCell>(
        ui::testing::showRow(picker->tableView(), ui::IndexPath::forRow(index, 0)));
  }
  void tapRow(long index) {
    // A failed ASSERT here leaves only this helper. The test that called it goes on and fails
    // later at its own expectations.
    ASSERT_TRUE(ui::testing::selectRow(picker->tableView(), ui::IndexPath::forRow(index, 0)));
    drain();
  }
  std::optional<std::string> chosenPart() {
    auto line = barLine(picker->diskShowerView());
    if (!line) return std::nullopt;
    // The line is cut where the free space begins, because that figure depends on the machine
    // running the test. Without the marker, find gives npos and the whole line is kept.
    return line->substr(0, line->find("剩余空间"));
  }
};

TEST_F(KPVertComicDownloadListViewControllerTest, RowsShowTheChaptersNewestFirst) {
  openPicker();
  EXPECT_TRUE(shows("下载选择"));
  EXPECT_TRUE(shows("画质:普通"));
  // Row r shows chapter 4 - r, so row 0 is chapter 4 and row 3 is chapter 1.
  EXPECT_EQ(row(0)->titleLabel()->text(), "条漫第4话");
  EXPECT_EQ(row(3)->titleLabel()->text(), "条漫第1话");
  // A limited-free chapter shows the locked badge.
  EXPECT_TRUE(row(0)->lockStatusView());
  EXPECT_FALSE(row(0)->selecBtn()->isSelected());

  EXPECT_TRUE(testsupport::showsPictureAfterTitle(picker->reverseBtn()));

  ASSERT_TRUE(ui::testing::tap(picker->reverseBtn()));
  drain();
  // The button turns the order round, so chapter 1 moves from row 3 to row 0.
  EXPECT_EQ(row(0)->titleLabel()->text(), "条漫第1话");
  EXPECT_TRUE(testsupport::showsPictureAfterTitle(picker->reverseBtn()));
}

TEST_F(KPVertComicDownloadListViewControllerTest, SelectingCountsTheNormalSizes) {
  openPicker();
  tapRow(2);
  tapRow(3);
  EXPECT_TRUE(row(2)->selecBtn()->isSelected());
  // Each figure loses its fraction: 2 x 1048576 bytes.
  EXPECT_EQ(chosenPart().value_or("?"), "2个章节共2.0M  ");
  // Rows 2 and 3 are still ticked, so these two taps complete all four and the button offers to
  // clear them. Unticking a single row is enough to bring the select-all words back.
  tapRow(0);
  tapRow(1);
  EXPECT_TRUE(shows("取消全选"));
  tapRow(1);
  EXPECT_TRUE(shows("全选"));
}

TEST_F(KPVertComicDownloadListViewControllerTest, StartingQueuesAVerticalBookAtTheQualityShown) {
  holdPageLists();
  openPicker();
  tapRow(2);
  tapRow(3);
  tapStart(picker->pannelView()->downloadBtn());
  auto book = KPComicDownloader::shareInstance().selectBook("2004");
  ASSERT_TRUE(book);
  EXPECT_EQ(book->comicType(), 1u);
  EXPECT_EQ(book->quality(), KPVertComicDownloadListViewController::kDownloadQuality);
  ASSERT_EQ(book->chapterModels().size(), 2u);
  // Row 2 is chapter 2 and was ticked first, yet chapter 1 leads the book: the queued order
  // follows the chapters, not the taps.
  EXPECT_EQ(book->chapterModels()[0]->chapterID(), "2004001");
  // The rows follow: a chapter in the book is never selected again by select-all.
  ASSERT_TRUE(ui::testing::tap(picker->pannelView()->allSelBtn()));
  drain();
  // Of four chapters two are queued, so select-all can add only the other two. Looking for the
  // words at position 0 compares the count and leaves the size open.
  EXPECT_EQ(chosenPart().value_or("?").rfind("2个章节共", 0), 0u);
  EXPECT_TRUE(row(0)->selecBtn()->isSelected());
  EXPECT_TRUE(row(1)->selecBtn()->isSelected());
}

TEST_F(KPVertComicDownloadListViewControllerTest, RowsOfAQueuedBookShowWaitingDownloadingAndFinished) {
  // The book is queued before the picker opens, so the rows have to take their states from the
  // download queue and not from taps.
  queueBook("2004", "长街",
            {{"2004001", KPDownloadStateFinished}, {"2004002", KPDownloadStateWaiting},
             {"2004003", KPDownloadStateDownloading, 2097152, 0.5}, {"2004004", KPDownloadStateFinished}},
            1);
  openPicker();
  // Every chapter is in the book and none idle, paused or failed.
  EXPECT_FALSE(picker->pannelView()->allSelBtn()->isEnabled());
  // Rows run in reverse here too: row 3 is 2004001, row 2 is 2004002 and row 1 is 2004003.
  auto finished = row(3);
  EXPECT_TRUE(finished->selecBtn()->isHidden());
  EXPECT_FALSE(finished->progressLayer()->isHidden());
  EXPECT_DOUBLE_EQ(finished->progressLayer()->strokeEnd(), 1.0);
  auto waiting = row(2);
  // A waiting chapter keeps its tick box, shown ticked. The box gives way to the progress ring
  // once the chapter downloads or has finished.
  EXPECT_FALSE(waiting->selecBtn()->isHidden());
  EXPECT_TRUE(waiting->selecBtn()->isSelected());
  auto downloading = row(1);
  EXPECT_TRUE(downloading->selecBtn()->isHidden());
  // The ring's end is the 0.5 progress that 2004003 was queued with.
  EXPECT_DOUBLE_EQ(downloading->progressLayer()->strokeEnd(), 0.5);
}

}  // namespace
