// The reading-history screen as a user uses it: the comic rows of the user
// (at most 80, newest first), the novel rows, opening a book, and deleting
// rows in edit mode after the confirmation.
#include <gtest/gtest.h>

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"
#include "app/BookCase/ComicHistoryCell.h"
#include "app/BookCase/ComicHistoryViewController.h"
#include "app/BookCase/KPHistoryViewController.h"
#include "app/BookCase/NovelHistoryCell.h"
#include "app/BookCase/NovelHistoryViewController.h"
#include "app/General/Views/FL_Button.h"
#include "app/Shared/NovelReading/HistoryMark.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Snapshot.h"
#include "tests/app/BookCase/BookCaseTestSupport.h"

namespace {

// Drives the reading-history screen against records kept in the local databases. Two helpers write
// comic and novel entries straight into the stores, then open() creates the screen, shows it and
// lets it settle, and the checks read its data arrays, cells and bars. Entries go in before the
// screen opens, and the order of the writes decides the order of the rows, since the latest comes
// first. Comic tests that skip logIn() file their rows under user "0", which is where the screen
// then finds them.
void readComic(int number, const std::string& userid, const std::string& viewType = "0",
               const std::string& chapterTitle = "第1话") {
  BookDetailItem item;
  item.userid = userid;
  item.bookid = std::to_string(number);
  item.carid = "c" + std::to_string(number);
  item.title = "漫画" + std::to_string(number);
  item.view_type = viewType;
  item.chapter_title = chapterTitle;
  DataBase::sharedDataBase().addDataWithHistory(item, "0");
}

// Volume and chapter ids are fixed, so two records can differ only in book id and titles. A record
// written later is listed above the earlier ones.
void readNovel(const std::string& bookID, const std::string& title, const std::string& chapter) {
  HistoryMark mark;
  mark.bookID = bookID;
  mark.bookTitle = title;
  mark.chapterTitle = chapter;
  mark.volumeID = "1";
  mark.chapterID = "2";
  NVDataBase::dataBase().addNVLocalBookHistoryByHistoryMark(mark);
}

class KPHistoryViewControllerTest : public casetest::BookCaseFixture {
 protected:
  std::shared_ptr<KPHistoryViewController> open() {
    auto history = KPHistoryViewController::create();
    show(history);
    settle();
    return history;
  }
  // Brings the row of section 0 into view first, so a cell exists to be inspected. The cast gives
  // null when the cell there is of another type.
  std::shared_ptr<ComicHistoryCell> comicRow(const std::shared_ptr<KPHistoryViewController>& history, long row) {
    return std::dynamic_pointer_cast<ComicHistoryCell>(
        ui::testing::showRow(history->comicVC()->tableView(), ui::IndexPath::forRow(row, 0)));
  }
  // Reads the ids from the page's data instead of its cells, so the count and order of the whole
  // list can be checked without scrolling.
  static std::vector<std::string> comicIds(const std::shared_ptr<KPHistoryViewController>& history) {
    std::vector<std::string> ids;
    for (const auto& item : history->comicVC()->dataArray()) ids.push_back(item->bid);
    return ids;
  }
};

// Comics 1 to 85 are written in turn, so 85 is the newest. With 80 rows kept, 85 - 80 = 5 drop
// out, which are ids 1 to 5, and the list runs from 85 down to 6.
TEST_F(KPHistoryViewControllerTest, TheComicPageShowsTheLatest80RowsOfTheUserNewestFirst) {
  logIn("101");
  for (int number = 1; number <= 85; ++number) readComic(number, "101");
  auto history = open();
  const auto ids = comicIds(history);
  ASSERT_EQ(ids.size(), 80u);
  EXPECT_EQ(ids.front(), "85");
  EXPECT_EQ(ids.back(), "6") << "the five oldest were trimmed";
  auto first = comicRow(history, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->titleLabel()->text(), "漫画85");
  EXPECT_EQ(first->detailLabel()->text(), "看到第1话");
  // The line view is hidden on the top row and visible on the row below it.
  EXPECT_TRUE(first->lineView()->isHidden());
  EXPECT_FALSE(comicRow(history, 1)->lineView()->isHidden());
  EXPECT_FALSE(history->editBtn()->isHidden());
  EXPECT_TRUE(shows("历史记录"));
}

TEST_F(KPHistoryViewControllerTest, AnEmptyHistoryShowsTheEmptyPictureAndHidesTheEditButton) {
  auto history = open();
  EXPECT_TRUE(history->comicVC()->dataArray().empty());
  EXPECT_TRUE(history->editBtn()->isHidden());
  EXPECT_TRUE(history->comicVC()->emptyImageView());
}

// The title "0" stands for no chapter to show: the detail label is hidden and the title takes the
// vertical middle of the cover.
TEST_F(KPHistoryViewControllerTest, AChapterTitle0HidesTheChapterLineAndCentresTheTitle) {
  readComic(7, "0", "1", "0");
  auto history = open();
  auto row = comicRow(history, 0);
  ASSERT_TRUE(row);
  // The frames compared below are only meaningful once the pending layout has run.
  row->layoutIfNeeded();
  EXPECT_TRUE(row->detailLabel()->isHidden());
  EXPECT_NEAR(row->titleLabel()->frame().midY(), row->thumbImageView()->frame().midY(), 0.5);
}

TEST_F(KPHistoryViewControllerTest, TappingRowsOpensTheDetailPageOfTheirKind) {
  readComic(1, "0", "0");
  readComic(2, "0", "1");
  auto history = open();
  // Row 0 is comic 2, the one written last. Its view type "1" leads to the vertical comic page.
  ASSERT_TRUE(ui::testing::selectRow(history->comicVC()->tableView(), ui::IndexPath::forRow(0, 0)));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<TMBookDetailViewController>(_navigation->topViewController()));
  // The history screen has to be back on top before its second row can be tapped.
  _navigation->popViewController(false);
  settle();
  // Row 1 is comic 1, whose view type "0" leads to the ordinary detail page.
  ASSERT_TRUE(ui::testing::selectRow(history->comicVC()->tableView(), ui::IndexPath::forRow(1, 0)));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<BookDetailViewController>(_navigation->topViewController()));
}

// Deleting in edit mode removes only the user's rows; those under "0" stay.
TEST_F(KPHistoryViewControllerTest, DeletingSelectedRowsAfterTheConfirmation) {
  logIn("101");
  for (int number = 1; number <= 3; ++number) readComic(number, "101");
  auto history = open();
  ASSERT_TRUE(ui::testing::tap(history->editBtn()));
  auto comic = history->comicVC();
  EXPECT_TRUE(comic->isEditing());
  auto row = comicRow(history, 0);
  EXPECT_TRUE(row->continueReadingBtn()->isHidden());
  EXPECT_FALSE(row->editImageView()->isHidden());
  auto bar = comic->toolBar();
  // Nothing is ticked yet, so there is nothing to delete.
  EXPECT_FALSE(bar->deleteBtn()->isEnabled());

  // Ticking every row one by one selects "全选"; unticking one clears it.
  for (long index = 0; index < 3; ++index) {
    ASSERT_TRUE(ui::testing::selectRow(comic->tableView(), ui::IndexPath::forRow(index, 0)));
  }
  EXPECT_TRUE(bar->allSelectBtn()->isSelected());
  // The rows stand as 3, 2, 1, so index 1 is comic 2. A second tap on a ticked row unticks it,
  // which leaves comics 3 and 1 selected.
  ASSERT_TRUE(ui::testing::selectRow(comic->tableView(), ui::IndexPath::forRow(1, 0)));
  EXPECT_FALSE(bar->allSelectBtn()->isSelected());
  // Two rows are still ticked, so losing the select-all state must not disable deletion.
  EXPECT_TRUE(bar->deleteBtn()->isEnabled());

  ASSERT_TRUE(ui::testing::tap(bar->deleteBtn()));
  settle();
  EXPECT_TRUE(shows("是否删除已选中历史记录"));
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, "是")));
  advance(1);
  // Comics 3 and 1 are gone and the unticked comic 2 remains on the page; the next check finds the
  // same single row in the database.
  EXPECT_EQ(comicIds(history), std::vector<std::string>{"2"});
  EXPECT_EQ(DataBase::sharedDataBase().selectAllReadingHistrotyDataWithUserid("101").size(), 1u);
  // The comics were written for user "101" only, yet three rows are found under "0": a write for a
  // logged-in user also leaves a row there, and the deletion does not touch it.
  EXPECT_EQ(DataBase::sharedDataBase().selectAllReadingHistrotyDataWithUserid("0").size(), 3u);
  // A completed deletion leaves edit mode by itself, and the edit button drops its selected state
  // with it.
  EXPECT_FALSE(comic->isEditing());
  EXPECT_FALSE(history->editBtn()->isSelected());
}

TEST_F(KPHistoryViewControllerTest, TheNovelPageShowsItsRowsWithTheChapterTitleAlone) {
  readNovel("n1", "小说一", "第三章");
  readNovel("n2", "小说二", "第九章");
  auto history = open();
  // The second bar button switches to the novel page, and settling lets the switch finish before
  // the novel controller is examined.
  ASSERT_TRUE(ui::testing::tap(history->naviBar()->toolBarBtns().at(1)));
  settle();
  auto novel = history->novelVC();
  ASSERT_TRUE(novel);
  EXPECT_EQ(history->currentVC(), novel);
  ASSERT_EQ(novel->dataArray().size(), 2u);
  // The id is converted to a string before the comparison. n2 was written after n1, so it comes
  // first.
  EXPECT_EQ(foundation::stringValue(novel->dataArray()[0]->bid), "n2");
  auto row = std::dynamic_pointer_cast<NovelHistoryCell>(
      ui::testing::showRow(novel->tableView(), ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(row);
  // Comic rows put "看到" before the chapter title; novel rows show the title with nothing added.
  EXPECT_EQ(row->detailLabel()->text(), "第九章");
  row->layoutIfNeeded();
  // The novel cover in this list is wider than it is tall.
  EXPECT_GT(row->thumbImageView()->frame().width(), row->thumbImageView()->frame().height());
  EXPECT_FALSE(history->editBtn()->isHidden());

  const auto rendered = _sandbox.path("history-novels.png");
  EXPECT_TRUE(ui::testing::renderToPNG(_window, rendered));
  ui::testing::keepScreenshot(rendered, "history-novels.png");
}

TEST_F(KPHistoryViewControllerTest, ContinuingANovelOfflineSaysSoAndOpensNothing) {
  readNovel("n1", "小说一", "第三章");
  auto history = open();
  ASSERT_TRUE(ui::testing::tap(history->naviBar()->toolBarBtns().at(1)));
  settle();
  // The network is cut only after the novel page has settled, so the tap on the continue button is
  // what meets the offline state.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto row = std::dynamic_pointer_cast<NovelHistoryCell>(
      ui::testing::showRow(history->novelVC()->tableView(), ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(ui::testing::tap(row->continueReadingBtn()));
  EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
  // One controller on the stack means the history screen is still alone and no reader was pushed.
  EXPECT_EQ(_navigation->viewControllers().size(), 1u);
}

}  // namespace
