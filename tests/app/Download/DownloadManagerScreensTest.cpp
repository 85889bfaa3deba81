// The download manager with its container and the download detail screen:
// rows and their counts, start and pause all, edit mode with deletion, the
// size texts of a chapter, taps that pause, start and read.
#include <gtest/gtest.h>

#include "app/BOOK/KPBookReadingViewController.h"
#include "app/BOOK/VertComicReadingViewController/VertComicReadingViewController.h"
#include "app/Download/DownLoadDetailCell.h"
#include "app/Download/DownLoadDetailCellModel.h"
#include "app/Download/DownLoadProgressController.h"
#include "app/Download/DownloadManagerTableViewCell.h"
#include "app/Download/DownloadManagerViewController.h"
#include "app/General/Utility/KPDiskMemoryShower.h"
#include "app/General/Views/FL_Button.h"
#include "app/Shared/Collection/CollectionToolBar.h"
#include "app/Shared/Download/KPDownloadBookcaseViewController.h"
#include "app/Shared/Download/KPDownloadEditButton.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "tests/app/Download/DownloadScreensTestSupport.h"

namespace {

using downloadtest::DownloadScreensFixture;

// Each test seeds the shared download queue through queueBook, pushes a real screen onto the
// fixture's navigation stack, and then acts by tapping buttons or selecting rows. The results are
// read from two sides: the texts, marks and buttons on the screen, and the chapter states held by
// the queue. The manager tests reach the list through its container, which owns the edit button,
// while the detail tests open one book's chapter list directly. Queued work runs only when a test
// drains or settles, so nearly every action is followed by one of these before the checks. A table
// of plain cases checks the size texts without any screen.
class DownloadManagerScreensTest : public DownloadScreensFixture {
 protected:
  std::shared_ptr<KPDownloadBookcaseViewController> container;

  // Queue the books before calling this, as the tests here do: none of them asks the list to
  // reload after it has been opened.
  void openManager() {
    container = KPDownloadBookcaseViewController::create();
    push(container);
  }
  std::shared_ptr<DownloadManagerViewController> manager() {
    return std::dynamic_pointer_cast<DownloadManagerViewController>(container->downloadVC());
  }
  // The cast gives null when the row is of another cell type. Ask for the row again after an
  // action instead of trusting a cell fetched earlier.
  std::shared_ptr<DownloadManagerTableViewCell> managerRow(long index) {
    return std::dynamic_pointer_cast<DownloadManagerTableViewCell>(
        ui::testing::showRow(manager()->downloadTableView(), ui::IndexPath::forRow(index, 0)));
  }
  // The tests rely on the row order: row 0 has only finished chapters, row 1 mixes finished,
  // downloading and paused ones, and row 2 has nothing finished. Chapters without a size take the
  // fixture's default of 2048 * 1024 bytes.
  void queueThreeBooks() {
    queueBook("1003", "云花园", {{"1003001", KPDownloadStateFinished}, {"1003002", KPDownloadStateFinished}});
    queueBook("1004", "海边",
              {{"1004001", KPDownloadStateFinished}, {"1004002", KPDownloadStateDownloading},
               {"1004003", KPDownloadStatePauseRequested}});
    queueBook("1005", "山路", {{"1005001", KPDownloadStateWaiting}, {"1005002", KPDownloadStateStopped}});
  }
};

TEST_F(DownloadManagerScreensTest, AnEmptyQueueShowsTheEmptyPictureAndNoEditButton) {
  openManager();
  EXPECT_TRUE(shows("下载管理"));
  EXPECT_TRUE(shows("漫画"));
  EXPECT_TRUE(shows("这里空空的"));
  // With no rows there is nothing to select or delete, so the container must not offer edit mode.
  EXPECT_TRUE(container->editBtn()->isHidden());
  // Nothing finished: "0M" used.
  EXPECT_EQ(barLine(manager()->shower()).value_or("?").rfind("已用空间0M", 0), 0u);
}

TEST_F(DownloadManagerScreensTest, RowsShowTheirChapterCountsAndTheirButton) {
  queueThreeBooks();
  openManager();
  EXPECT_FALSE(container->editBtn()->isHidden());
  // All finished: only the finished line, no button, title at 42.5.
  auto done = managerRow(0);
  EXPECT_EQ(done->titleLB()->text(), "云花园");
  EXPECT_DOUBLE_EQ(done->titleLB()->frame().origin.y, 42.5);
  EXPECT_TRUE(done->startOrStopButton()->isHidden());
  EXPECT_TRUE(ui::testing::showsText(done, "2话"));
  EXPECT_FALSE(ui::testing::showsText(done, "下载中"));
  // Two finished chapters of 2048 * 1024 bytes each make 4096K, shown as 4.0M.
  EXPECT_TRUE(ui::testing::showsText(done, "4.0M"));
  // Downloading, paused and finished: three lines, title at 22.5, it can start.
  auto mixed = managerRow(1);
  EXPECT_DOUBLE_EQ(mixed->titleLB()->frame().origin.y, 22.5);
  EXPECT_TRUE(ui::testing::showsText(mixed, "下载中"));
  EXPECT_TRUE(ui::testing::showsText(mixed, "已暂停"));
  EXPECT_TRUE(ui::testing::showsText(mixed, "已完成"));
  // One chapter is downloading, yet the paused one is enough for the button to offer starting.
  EXPECT_TRUE(ui::testing::showsText(mixed, "全部开始"));
}

// The finished chapter is in the book to prove that neither button touches it, while the waiting
// and the paused one must move together.
TEST_F(DownloadManagerScreensTest, StartAllSetsEveryUnfinishedChapterWaitingAndPauseAllPausesThem) {
  auto book = queueBook("1005", "山路",
                        {{"1005001", KPDownloadStateWaiting}, {"1005002", KPDownloadStatePauseRequested},
                         {"1005003", KPDownloadStateFinished}});
  // Without this a started chapter could finish or fail before the checks, and the button text
  // would depend on how fast the replies come.
  holdPageLists();
  openManager();
  auto row = managerRow(0);
  EXPECT_TRUE(ui::testing::showsText(row, "全部开始"));
  tapStart(row->startOrStopButton());
  // Both states are right: the queue may already have picked this chapter to run, or it may still
  // stand behind the other one.
  EXPECT_TRUE(book->selectChapterModel("1005002")->state() == KPDownloadStateWaiting ||
              book->selectChapterModel("1005002")->state() == KPDownloadStateDownloading);
  EXPECT_EQ(book->selectChapterModel("1005003")->state(), KPDownloadStateFinished);
  EXPECT_TRUE(ui::testing::showsText(managerRow(0), "全部暂停"));

  // A plain tap is enough here, because pausing needs no answer about free space as tapStart may
  // give.
  ASSERT_TRUE(ui::testing::tap(managerRow(0)->startOrStopButton()));
  drain();
  EXPECT_EQ(book->selectChapterModel("1005001")->state(), KPDownloadStatePauseRequested);
  EXPECT_EQ(book->selectChapterModel("1005002")->state(), KPDownloadStatePauseRequested);
  // The book has a state of its own that follows its chapters: two paused and one finished make it
  // paused.
  EXPECT_EQ(book->state(), KPDownloadStatePauseRequested);
  EXPECT_TRUE(ui::testing::showsText(managerRow(0), "全部开始"));
}

// Selection goes from one book to all three and back to two, so that the deletion can be seen to
// take exactly the chosen books and leave the third.
TEST_F(DownloadManagerScreensTest, EditModeSelectsAndDeletesBooksWithTheirFiles) {
  queueThreeBooks();
  openManager();
  ASSERT_TRUE(ui::testing::tap(container->editBtn()));
  drain();
  auto bar = manager()->toolBar();
  ASSERT_TRUE(bar);
  // Nothing is selected yet, so there is nothing to delete; the first selected row enables the
  // button.
  EXPECT_FALSE(bar->deleteBtn()->isEnabled());
  EXPECT_FALSE(managerRow(0)->selectButton()->isHidden());
  // In edit mode the start buttons give way to the select buttons.
  EXPECT_TRUE(managerRow(1)->startOrStopButton()->isHidden());

  // The same row selection that opens the detail screen outside edit mode only chooses the book
  // here.
  ASSERT_TRUE(ui::testing::selectRow(manager()->downloadTableView(), ui::IndexPath::forRow(0, 0)));
  drain();
  EXPECT_TRUE(bar->deleteBtn()->isEnabled());
  // Row 0 is already chosen. Selecting all must add the other two and keep it, giving 3 and not 2.
  ASSERT_TRUE(ui::testing::tap(bar->allSelectBtn()));
  drain();
  EXPECT_EQ(manager()->seletedCount(), 3);
  EXPECT_TRUE(bar->allSelectBtn()->isSelected());
  // This takes book 1005 out again, leaving 1003 and 1004 chosen, so "all selected" no longer
  // holds.
  ASSERT_TRUE(ui::testing::tap(managerRow(2)->selectButton()));
  drain();
  EXPECT_FALSE(bar->allSelectBtn()->isSelected());

  ASSERT_TRUE(ui::testing::tap(bar->deleteBtn()));
  drain();
  EXPECT_TRUE(shows("是否删除已选中漫画全部下载章节"));
  answerPopUp("是");
  drain();
  EXPECT_FALSE(KPComicDownloader::shareInstance().selectBook("1003"));
  EXPECT_FALSE(KPComicDownloader::shareInstance().selectBook("1004"));
  // The book that was deselected must survive. It is also the one that moves up to row 0 for the
  // last check, and its waiting and stopped chapters give it a start button.
  ASSERT_TRUE(KPComicDownloader::shareInstance().selectBook("1005"));
  EXPECT_EQ(manager()->dataArr().size(), 1u);
  EXPECT_FALSE(container->editBtn()->isSelected());
  EXPECT_FALSE(manager()->toolBar());
  // Out of edit mode the row offers its button again.
  EXPECT_FALSE(managerRow(0)->startOrStopButton()->isHidden());
}

TEST_F(DownloadManagerScreensTest, TappingARowOpensItsDetailScreen) {
  queueThreeBooks();
  openManager();
  // The second row is used on purpose: a screen that always took the first book would open 1003
  // and fail the check on the id.
  ASSERT_TRUE(ui::testing::selectRow(manager()->downloadTableView(), ui::IndexPath::forRow(1, 0)));
  settle();
  auto detail = std::dynamic_pointer_cast<DownLoadProgressController>(visible());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->bookId(), "1004");
  EXPECT_TRUE(shows("海边"));
}

// --- The detail screen ---

struct SizeCase {
  unsigned state;
  // Given in kilobytes for easy reading; the test multiplies by 1024, as sizeText takes bytes.
  std::int64_t kilobytes;
  // The downloaded share of the size, from 0 to 1.
  double progress;
  const char* shown;
};

// Sizes below 1000K are shown in K, and from 1000K on in M with one decimal, so 1000K already
// reads 1.0M (1000 / 1024 is about 0.98). An unfinished chapter shows its state, the loaded part
// and the total: 2048K at 0.5 gives 1.0M/2.0M. A finished one shows the total alone.
TEST(DownLoadDetailCellSizes, FollowTheKilobyteRule) {
  const SizeCase cases[] = {
      {KPDownloadStateDownloading, 2048, 0.5, "下载中:1.0M/2.0M"},
      {KPDownloadStateDownloading, 512, 0.5, "下载中:256K/512K"},
      {KPDownloadStateFinished, 999, 1.0, "999K"},
      {KPDownloadStateFinished, 1000, 1.0, "1.0M"},
      {KPDownloadStateWaiting, 100, 0, "等待中:0K/100K"},
      {KPDownloadStateStopped, 100, 0, "已暂停:0K/100K"},
  };
  for (const auto& row : cases) {
    // The expected text is printed on failure because the loop would not otherwise tell which case
    // went wrong.
    EXPECT_EQ(DownLoadDetailCell::sizeText(row.state, row.kilobytes * 1024, row.progress), row.shown) << row.shown;
  }
}

class DownLoadProgressControllerTest : public DownloadScreensFixture {
 protected:
  std::shared_ptr<DownLoadProgressController> detail;
  // Kept by the test so that chapter states can still be read from the book after the screen has
  // changed or deleted them.
  std::shared_ptr<KPComicDownloadBook> book;

  // Rows follow the order given here: finished with 1000K, finished with 999K, waiting with 512K,
  // and paused halfway through 2048K. The book id is set before the push, so the screen knows its
  // book when it appears. Anything the screen should find on opening, such as reading history, has
  // to be stored before this call.
  void openDetail(unsigned comicType = 0) {
    book = queueBook("1003", "云花园",
                     {{"1003001", KPDownloadStateFinished, 1000 * 1024},
                      {"1003002", KPDownloadStateFinished, 999 * 1024},
                      {"1003003", KPDownloadStateWaiting, 512 * 1024},
                      {"1003004", KPDownloadStatePauseRequested, 2048 * 1024, 0.5}},
                     comicType);
    detail = DownLoadProgressController::create();
    detail->setBookId("1003");
    push(detail);
  }
  std::shared_ptr<DownLoadDetailCell> row(long index) {
    return std::dynamic_pointer_cast<DownLoadDetailCell>(
        ui::testing::showRow(detail->tableView(), ui::IndexPath::forRow(index, 0)));
  }
  // The mark is recognised by its picture's name, which the image view carries as its
  // accessibility label.
  std::string mark(long index) { return row(index)->markImageView()->accessibilityLabel(); }
  // A failed ASSERT leaves only this helper, not the test that called it, so later checks in the
  // test still run.
  void tapRow(long index) {
    ASSERT_TRUE(ui::testing::selectRow(detail->tableView(), ui::IndexPath::forRow(index, 0)));
    drain();
  }
};

TEST_F(DownLoadProgressControllerTest, RowsShowSizesStatesAndMarks) {
  openDetail();
  EXPECT_TRUE(shows("云花园"));
  EXPECT_EQ(row(0)->sizeLabel()->text(), "1.0M");
  EXPECT_EQ(row(1)->sizeLabel()->text(), "999K");
  // Half of 2048K is 1024K, which is over the 1000K limit and therefore shown as 1.0M.
  EXPECT_EQ(row(3)->sizeLabel()->text(), "已暂停:1.0M/2.0M");
  EXPECT_EQ(mark(0), "icon_download_read");
  // On unfinished rows the mark shows what a tap will do, not the present state: the waiting
  // chapter offers stop and the paused one offers start.
  EXPECT_EQ(mark(2), "icon_download_stop");
  EXPECT_EQ(mark(3), "icon_download_start");
  // Something waits and something can start: both buttons active.
  EXPECT_FALSE(detail->bottomView()->isHidden());
  EXPECT_TRUE(detail->allPauseButton()->isEnabled());
  EXPECT_FALSE(detail->allStartButton()->isSelected());
}

TEST_F(DownLoadProgressControllerTest, TheChapterLastReadShowsTheContinueMark) {
  BookDetailItem read;
  read.bookid = "1003";
  read.carid = "1003002";
  read.page = "1";
  // The history must be written before the screen opens, since the test does not reload the list
  // afterwards.
  DataBase::sharedDataBase().addDataWithHistory(read);
  openDetail();
  // Both chapters are finished; only the one named in the history gets the continue mark, the
  // other keeps the plain read mark.
  EXPECT_EQ(mark(1), "icon_download_continue_reading");
  EXPECT_EQ(mark(0), "icon_download_read");
}

TEST_F(DownLoadProgressControllerTest, TapsPauseAWaitingChapterAndStartAPausedOne) {
  // Keeps the chapter started below from finishing, so its state and its stop mark hold still for
  // the checks.
  holdPageLists();
  openDetail();
  tapRow(2);
  EXPECT_EQ(book->selectChapterModel("1003003")->state(), KPDownloadStatePauseRequested);
  EXPECT_EQ(mark(2), "icon_download_start");
  tapRow(3);
  // Read once, so that both comparisons look at the same state.
  const unsigned started = book->selectChapterModel("1003004")->state();
  EXPECT_TRUE(started == KPDownloadStateWaiting || started == KPDownloadStateDownloading);
  EXPECT_EQ(mark(3), "icon_download_stop");
}

TEST_F(DownLoadProgressControllerTest, AFinishedRowOpensItsOwnChapterInTheReader) {
  openDetail();
  // The second row is tapped so that a reader which opened the book's first chapter would be
  // caught.
  tapRow(1);
  settle();
  auto reader = std::dynamic_pointer_cast<KPBookReadingViewController>(visible());
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->currentChapterID(), "1003002");
  EXPECT_EQ(reader->bookID(), "1003");
}

TEST_F(DownLoadProgressControllerTest, AVerticalComicOpensTheVerticalReader) {
  // Comic type 1 is what sends the finished chapter to the vertical reader; with the default 0 the
  // same tap opens the ordinary one.
  openDetail(1);
  tapRow(0);
  settle();
  auto reader = std::dynamic_pointer_cast<VertComicReadingViewController>(visible());
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->currentChapterID(), "1003001");
}

TEST_F(DownLoadProgressControllerTest, EditModeDeletesTheSelectedChapters) {
  openDetail();
  ASSERT_TRUE(ui::testing::tap(detail->editButton()));
  drain();
  EXPECT_TRUE(shows("完成"));
  // The delete view takes the place of the bottom view with its start and pause buttons; the two
  // are not shown together.
  EXPECT_FALSE(detail->deleteView()->isHidden());
  EXPECT_TRUE(detail->bottomView()->isHidden());
  EXPECT_FALSE(detail->deleteButton()->isEnabled());
  EXPECT_EQ(mark(0), "icon_download_edit");

  // One finished and one waiting chapter are chosen, so deletion is checked for both kinds.
  tapRow(0);
  tapRow(2);
  EXPECT_EQ(mark(0), "icon_download_selected");
  EXPECT_TRUE(detail->deleteButton()->isEnabled());
  ASSERT_TRUE(ui::testing::tap(detail->deleteButton()));
  drain();
  EXPECT_TRUE(shows("是否删除已选中下载章节"));
  answerPopUp("是");
  drain();
  EXPECT_FALSE(book->selectChapterModel("1003001"));
  EXPECT_FALSE(book->selectChapterModel("1003003"));
  EXPECT_EQ(detail->tableView()->numberOfRowsInSection(0), 2);
  EXPECT_FALSE(detail->editButton()->isSelected());
  // Chapter 1003002 was row 1 and has moved up, which shows that the list was rebuilt from the
  // remaining chapters.
  EXPECT_EQ(row(0)->cellModel()->chapterModel->chapterID(), "1003002");
}

TEST_F(DownLoadProgressControllerTest, SelectAllThenDeleteEverythingLeavesAnEmptyScreen) {
  openDetail();
  ASSERT_TRUE(ui::testing::tap(detail->editButton()));
  drain();
  ASSERT_TRUE(ui::testing::tap(detail->allSelectdButton()));
  drain();
  // Once all are chosen, the button offers to clear the selection instead.
  EXPECT_TRUE(shows("取消全选"));
  ASSERT_TRUE(ui::testing::tap(detail->deleteButton()));
  drain();
  answerPopUp("是");
  drain();
  // The book left the queue with its last chapter.
  EXPECT_FALSE(KPComicDownloader::shareInstance().selectBook("1003"));
  EXPECT_TRUE(detail->editButton()->isHidden());
  EXPECT_TRUE(detail->bottomView()->isHidden());
  // The delete view must go too: with no chapters left the screen leaves edit mode and offers no
  // control for them.
  EXPECT_TRUE(detail->deleteView()->isHidden());
}

TEST_F(DownLoadProgressControllerTest, AnUnknownBookShowsNothing) {
  // openDetail is not used because it would queue a book; here the id has no match in the queue.
  detail = DownLoadProgressController::create();
  detail->setBookId("999");
  push(detail);
  EXPECT_TRUE(detail->editButton()->isHidden());
  EXPECT_TRUE(detail->bottomView()->isHidden());
  // There is no section at all, rather than one section without rows.
  EXPECT_EQ(detail->tableView()->numberOfSections(), 0);
}

}  // namespace
