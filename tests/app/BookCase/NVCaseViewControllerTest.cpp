// The novel page of the bookcase as a user sees it: the collected novels
// with their update marks, the lists offline and logged out, edit mode with
// its bar, and deleting after the confirmation.
#include <gtest/gtest.h>

#include "app/BookCase/NVCaseCell.h"
#include "app/BookCase/NVCaseViewController.h"
#include "app/BookCase/NVCollectionCollectionView.h"
#include "app/BookCase/NVHistoryCollectionView.h"
#include "app/Shared/Collection/CollectionToolBar.h"
#include "app/Shared/NovelReading/HistoryMark.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Snapshot.h"
#include "tests/app/BookCase/BookCaseTestSupport.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/areas/CollectionRequests.h"

namespace {

using foundation::Value;

// Runs the page against a test server and a local database. A test first fills these, by
// collecting through the network API or by writing rows and history marks directly, then opens the
// page and reads its cells, tool bar and recorded server calls. Logging in comes before collecting
// and opening, because the rows belong to user 101. Edit mode goes through a button that openPage
// creates, so toggleEdit may only follow openPage. Server replies arrive later, so tests that
// depend on one wait for its effect before they read the page.
class NVCaseViewControllerTest : public casetest::BookCaseFixture {
 protected:
  const std::string& novelId(std::size_t index) const { return _server->fixtures().novels().at(index).id; }

  // Either callback ends the wait, so a refused collect passes here and shows up only later, as a
  // missing row. The user id is fixed at 101 and has to match the one the test logs in with.
  void collectNovel(const std::string& bookId) {
    bool done = false;
    NVXfrNetworkAPI::addCollectByUserid(Value("101"), Value(bookId), Value("0"), Value("0"),
                                        [&](Value&) { done = true; }, [&](const net::NetError&) { done = true; }, false);
    ASSERT_TRUE(waitFor([&] { return done; }));
  }

  // Style 0 gives the collected novels, style 1 the history, where collectionView() is null and
  // historyView() is set instead. The style is set once the page is shown, and the layout is then
  // forced so that a test can read the rows without waiting for a frame.
  std::shared_ptr<NVCaseViewController> openPage(unsigned style = 0) {
    auto page = NVCaseViewController::create();
    show(page);
    page->setBookCaseStyle(style);
    page->view()->setNeedsLayout();
    page->view()->layoutIfNeeded();
    // A fresh button is unselected, so the first toggleEdit after opening turns edit mode on.
    _editButton = ui::Button::create(ui::Rect{0, 0, 23, 20});
    return page;
  }

  // The result is null when the item's cell is of another type.
  std::shared_ptr<NVCaseCell> cellAt(const std::shared_ptr<NVCaseViewController>& page, long item) {
    return std::dynamic_pointer_cast<NVCaseCell>(
        ui::testing::showItem(page->collectionView(), ui::IndexPath::forItem(item, 0)));
  }

  // The mark goes straight into the local database, without the server. The order of the calls is
  // the reading order that the history tests rely on.
  static void readNovel(const std::string& bookID, const std::string& title) {
    HistoryMark mark;
    mark.bookID = bookID;
    mark.bookTitle = title;
    mark.volumeID = "1";
    mark.chapterID = "2";
    mark.chapterTitle = "第二章";
    NVDataBase::dataBase().addNVLocalBookHistoryByHistoryMark(mark);
  }

  // A mark without a book id stays in the list as an empty string, so a comparison with the
  // expected ids would still notice it.
  static std::vector<std::string> historyBookIds() {
    std::vector<std::string> ids;
    for (const auto& mark : NVDataBase::dataBase().selectNVLocalHistoryAll()) ids.push_back(mark->bookID.value_or(""));
    return ids;
  }

  // The button is flipped before the page gets it, so the page sees the new state, as it would
  // after a tap.
  void toggleEdit(const std::shared_ptr<NVCaseViewController>& page) {
    _editButton->setSelected(!_editButton->isSelected());
    page->setEditBtn(_editButton);
  }

  std::shared_ptr<ui::Button> _editButton;
};

TEST_F(NVCaseViewControllerTest, CollectedNovelsShowWithTheUpdateMarkOfTheOneWithANewChapter) {
  logIn("101");
  collectNovel(novelId(0));
  collectNovel(novelId(1));
  // Only the first novel gets a chapter, and only after both were collected, so the second one
  // serves as the counter-check without a mark.
  devserver::giveFixtureBookNewChapter(_server->context(), novelId(0));
  std::vector<std::string> recommend;
  // The observer is registered before the page opens, so a notice posted during opening is caught
  // too.
  auto subscription = foundation::NotificationCenter::defaultCenter().addObserver(
      NVCollectionCollectionView::kHiddenRecommendNotification,
      [&](const foundation::Notification& note) { recommend.push_back(note.name); });

  auto page = openPage();
  ASSERT_TRUE(waitForCalls("get_collect_update", 1));
  // The call count only proves that the request reached the server; this flag shows that the reply
  // was handled as well. Reading the cells after the first wait alone could be too early.
  ASSERT_TRUE(waitFor([&] { return manager().isNVUpdate().get(); }));
  drain();
  ASSERT_EQ(page->dataArray().size(), 2u);
  EXPECT_FALSE(recommend.empty());
  // The server lists the latest collected first.
  auto updated = cellAt(page, 1);
  auto plain = cellAt(page, 0);
  ASSERT_TRUE(updated && plain);
  EXPECT_EQ(foundation::stringValue(updated->caseModel()->bid), novelId(0));
  EXPECT_FALSE(updated->updateImageView()->isHidden());
  EXPECT_TRUE(plain->updateImageView()->isHidden());
  EXPECT_EQ(updated->titleLabel()->text(), _server->fixtures().novels().at(0).title);

  const auto rendered = _sandbox.path("novel-bookcase.png");
  EXPECT_TRUE(ui::testing::renderToPNG(_window, rendered));
  ui::testing::keepScreenshot(rendered, "novel-bookcase.png");
}

TEST_F(NVCaseViewControllerTest, LoggedInAndOfflineTheDatabaseRowsShow) {
  logIn("101");
  // The update time 5 lies after the hit time 1, and the cell is expected to show its mark from
  // this stored row alone.
  auto model = NVCaseModel::modelWithDict(Value{{"bid", "9"}, {"updatetime", "5"}, {"hit_time", "1"}});
  NVDataBase::dataBase().addNVDataWithBook(*model, "101");
  // The network is off before the page opens, so even the first load has to use the database; the
  // zero count of get_collect below confirms it.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto page = openPage();
  ASSERT_EQ(page->dataArray().size(), 1u);
  EXPECT_EQ(foundation::stringValue(page->dataArray()[0]->bid), "9");
  EXPECT_EQ(callCount("get_collect"), 0u);
  auto cell = cellAt(page, 0);
  ASSERT_TRUE(cell);
  EXPECT_FALSE(cell->updateImageView()->isHidden());
}

TEST_F(NVCaseViewControllerTest, LoggedOutAnEmptyGridAsksForTheRecommendations) {
  std::size_t shows = 0;
  auto subscription = foundation::NotificationCenter::defaultCenter().addObserver(
      NVCollectionCollectionView::kShowRecommendNotification, [&](const foundation::Notification&) { ++shows; });
  auto page = openPage();
  drain();
  EXPECT_TRUE(page->dataArray().empty());
  // The test needs at least one notice and leaves open how often it is posted.
  EXPECT_GT(shows, 0u);
  toggleEdit(page);
  ASSERT_TRUE(page->toolBar());
  // The bar opens even without rows, but there is nothing to select.
  EXPECT_FALSE(page->toolBar()->allSelectBtn()->isEnabled());
}

TEST_F(NVCaseViewControllerTest, EditModeCountsTheSelectionAndDeletesAfterTheQuestion) {
  logIn("101");
  for (std::size_t i = 0; i < 3; ++i) collectNovel(novelId(i));
  auto page = openPage();
  // Edit mode starts only with all three rows loaded, since the selection below addresses items 0
  // to 2.
  ASSERT_TRUE(waitForEveryReply([&] { return page->dataArray().size() == 3; }));
  toggleEdit(page);
  auto bar = page->toolBar();
  ASSERT_TRUE(bar);
  EXPECT_FALSE(cellAt(page, 0)->checkImageView()->isHidden());
  // Nothing is selected yet, so there is nothing to delete.
  EXPECT_FALSE(bar->deleteBtn()->isEnabled());
  for (long item = 0; item < 3; ++item) {
    ASSERT_TRUE(ui::testing::selectItem(page->collectionView(), ui::IndexPath::forItem(item, 0)));
  }
  // Choosing every row by hand turns the select-all button on, just as pressing it would be
  // expected to show.
  EXPECT_TRUE(bar->allSelectBtn()->isSelected());
  EXPECT_EQ(bar->deleteBtn()->currentTitle().value_or(""), "删除(3)");
  // Every novel has its notices on: only "取消提醒" is offered.
  EXPECT_FALSE(bar->pushBtn()->isEnabled());
  EXPECT_TRUE(bar->unPushBtn()->isEnabled());
  // Selecting a chosen item again takes it out: the count falls from 3 to 2, and select-all goes
  // off because one row is left out.
  ASSERT_TRUE(ui::testing::selectItem(page->collectionView(), ui::IndexPath::forItem(1, 0)));
  EXPECT_FALSE(bar->allSelectBtn()->isSelected());
  EXPECT_EQ(bar->deleteBtn()->currentTitle().value_or(""), "删除(2)");

  ASSERT_TRUE(ui::testing::tap(bar->deleteBtn()));
  const auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message, "是否删除已选中小说？");
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  // The row count falls only after the confirmed delete has gone through, so the server call and
  // the table are read after this wait.
  ASSERT_TRUE(waitFor([&] { return page->dataArray().size() == 1; }));
  const auto call = _server->lastCall("del_collect");
  // The ids are sent as an indented JSON array in row order. The rows are novels 2, 1, 0, latest
  // collected first; item 1 was taken out again, which leaves 2 and 0.
  EXPECT_EQ(call.parameter("bid"), "[\n  \"" + novelId(2) + "\",\n  \"" + novelId(0) + "\"\n]");
  EXPECT_EQ(foundation::stringValue(page->dataArray()[0]->bid), novelId(1));
  EXPECT_EQ(NVDataBase::dataBase().selectNVAllDataWithTableWithUserid("101").size(), 1u);
  // Deleting ends edit mode by itself, without another toggleEdit.
  EXPECT_FALSE(page->toolBar());
}

TEST_F(NVCaseViewControllerTest, AnsweringNoClosesEditModeAndKeepsEverything) {
  logIn("101");
  collectNovel(novelId(0));
  auto page = openPage();
  ASSERT_TRUE(waitForEveryReply([&] { return page->dataArray().size() == 1; }));
  toggleEdit(page);
  ASSERT_TRUE(ui::testing::selectItem(page->collectionView(), ui::IndexPath::forItem(0, 0)));
  ASSERT_TRUE(ui::testing::tap(page->toolBar()->deleteBtn()));
  // The row is still selected when the answer is no, so closing the bar must not delete it.
  ASSERT_TRUE(ui::testing::pressAlertButton("否"));
  EXPECT_FALSE(page->toolBar());
  EXPECT_EQ(page->dataArray().size(), 1u);
  EXPECT_EQ(callCount("del_collect"), 0u);
}

TEST_F(NVCaseViewControllerTest, TheHistoryStyleShowsTheReadNovelsLatestFirstWithoutUpdateMarks) {
  // Logging in makes the zero call counts at the end meaningful: an account is there, and still no
  // request goes out.
  logIn("101");
  readNovel("11", "甲书");
  readNovel("12", "乙书");
  readNovel("13", "丙书");
  auto page = openPage(1);
  drain();
  EXPECT_FALSE(page->collectionView());
  ASSERT_TRUE(page->historyView());
  ASSERT_EQ(page->historyView()->dataArray().size(), 3u);
  // The reverse of the reading order above: book 13 was read last and comes first.
  const std::vector<std::string> titles{"丙书", "乙书", "甲书"};
  for (long item = 0; item < 3; ++item) {
    auto cell = std::dynamic_pointer_cast<NVCaseCell>(
        ui::testing::showItem(page->historyView(), ui::IndexPath::forItem(item, 0)));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->titleLabel()->text(), titles[static_cast<std::size_t>(item)]);
    EXPECT_TRUE(cell->updateImageView()->isHidden());
  }
  // History asks the server for nothing.
  EXPECT_EQ(callCount("get_collect"), 0u);
  EXPECT_EQ(callCount("get_collect_update"), 0u);
}

TEST_F(NVCaseViewControllerTest, TheHistoryStyleEditBarOffersSelectAllAndDeleteAndDeletesOnlyTheLocalMarks) {
  readNovel("11", "甲书");
  readNovel("12", "乙书");
  readNovel("13", "丙书");
  auto page = openPage(1);
  toggleEdit(page);
  auto bar = page->toolBar();
  ASSERT_TRUE(bar);
  std::vector<std::string> titles;
  for (const auto& button : bar->buttons()) titles.push_back(button->currentTitle().value_or(""));
  // The comparison covers order and number too, so an extra button such as the notice ones would
  // fail it.
  EXPECT_EQ(titles, (std::vector<std::string>{"全选", "删除"}));
  // With two buttons the 49-high bar is 40 higher.
  EXPECT_DOUBLE_EQ(bar->frame().height(), 89);

  // The rows are 13, 12, 11, so items 0 and 2 are books 13 and 11, and 12 remains.
  ASSERT_TRUE(ui::testing::selectItem(page->historyView(), ui::IndexPath::forItem(0, 0)));
  ASSERT_TRUE(ui::testing::selectItem(page->historyView(), ui::IndexPath::forItem(2, 0)));
  EXPECT_EQ(bar->deleteBtn()->currentTitle().value_or(""), "删除(2)");
  ASSERT_TRUE(ui::testing::tap(bar->deleteBtn()));
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  drain();
  // The database and the view's own list are checked separately, since either could keep a deleted
  // book while the other drops it.
  EXPECT_EQ(historyBookIds(), std::vector<std::string>{"12"});
  ASSERT_EQ(page->historyView()->dataArray().size(), 1u);
  EXPECT_EQ(foundation::stringValue(page->historyView()->dataArray()[0]->bid), "12");
  EXPECT_FALSE(page->toolBar());
  EXPECT_EQ(callCount("del_collect"), 0u);
}

}  // namespace
