// The collect prompt of the readers: when a stage is due, once per stage and
// book, and what its buttons do.
#include <gtest/gtest.h>

#include "app/BaseScreens/FatherViewController.h"
#include "app/BookCase/RemindCollectionViewController.h"
#include "app/Shared/Settings/APPSetManager.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "platform/ui/Button.h"
#include "platform/ui/testing/Touches.h"
#include "tests/app/BookCase/BookCaseTestSupport.h"
#include "tools/devserver/FixtureData.h"

namespace {

using foundation::Value;

// Writes read chapters to the local database, asks whether the prompt is due, then shows it and
// presses a button, reading the outcome from the tables. The due question comes before a collect
// for a reason: it hands over the book's id, view type and details, while the call that shows the
// prompt names no book. The prompt class therefore carries the book from one call to the next in
// shared state, which is reset around each test.
class RemindCollectionViewControllerTest : public casetest::BookCaseFixture {
 protected:
  void SetUp() override {
    casetest::BookCaseFixture::SetUp();
    // Reset here and again in TearDown, so a test neither starts with a book or setting left by an
    // earlier one nor leaves its own behind.
    APPSetManager::resetForTesting();
    RemindCollectionViewController::resetForTesting();
  }
  void TearDown() override {
    APPSetManager::resetForTesting();
    RemindCollectionViewController::resetForTesting();
  }

  // Each call starts again at chapter 1. After a call with 2, a call with 3 writes chapters 1 and
  // 2 once more and only chapter 3 is new.
  static void readChapters(const std::string& bookId, int count) {
    for (int chapter = 1; chapter <= count; ++chapter) {
      BookDetailItem item;
      item.bookid = bookId;
      DataBase::sharedDataBase().addDataWithReadedHistory(item, std::to_string(chapter));
    }
  }
  // This is more than a query: a true answer uses up the stage, so asking again gives false, and
  // the book passed here is the one a later prompt collects.
  static bool due(const std::string& bookId, const std::string& viewType = "0") {
    return RemindCollectionViewController::remindCollectionViewShouldShowWithBookID(
        bookId, viewType, Value{{"title", "书" + bookId}, {"thumb", "c"}, {"updatetime", "9"}});
  }
};

TEST_F(RemindCollectionViewControllerTest, EachStageComesOncePerBookAtThreeAndTenChapters) {
  readChapters("31", 2);
  EXPECT_FALSE(due("31"));
  readChapters("31", 3);
  EXPECT_TRUE(due("31"));
  EXPECT_FALSE(due("31")) << "the stage counts as used once answered";
  readChapters("31", 10);
  // This stage is asked with view type 1, yet the single record read below holds both stages.
  EXPECT_TRUE(due("31", "1"));
  EXPECT_FALSE(due("31", "1"));
  const Value record = DataBase::sharedDataBase().selectRemindCollectionTableDataWithBookid("31", "0");
  EXPECT_EQ(foundation::stringValue(record, "smallerNumber"), "1");
  EXPECT_EQ(foundation::stringValue(record, "greaterNumber"), "1");
}

TEST_F(RemindCollectionViewControllerTest, TenChaptersWithTheSecondStageUsedGiveNoPrompt) {
  readChapters("32", 10);
  // Ten chapters at once go straight to the second stage, although the first was never used.
  EXPECT_TRUE(due("32"));
  EXPECT_FALSE(due("32")) << "no fall-back to the first stage";
}

TEST_F(RemindCollectionViewControllerTest, ACollectedBookNeverGetsThePrompt) {
  BookCaseItem local;
  local.bid = "33";
  DataBase::sharedDataBase().addCollectLoaclDataWithItem(local);
  // Twelve chapters are past both stages, so only the collected row can be what holds the prompt
  // back.
  readChapters("33", 12);
  EXPECT_FALSE(due("33"));
  // The refusal leaves no record, so no stage is used up.
  EXPECT_TRUE(DataBase::sharedDataBase().selectRemindCollectionTableDataWithBookid("33", "0").empty());
}

TEST_F(RemindCollectionViewControllerTest, ALoggedOutCollectKeepsTheBookInTheLocalListWithItsViewType) {
  auto screen = FatherViewController::create();
  show(screen);
  readChapters("34", 3);
  ASSERT_TRUE(due("34", "1"));
  int completed = 0;
  // The texts are absent, empty or the word "null", and the default title and cancel text are
  // expected in their place.
  auto prompt = RemindCollectionViewController::showRemindCollectionViewOnVC(
      screen, 1, std::nullopt, "", "null", std::nullopt, [&] { ++completed; }, nullptr);
  EXPECT_TRUE(shows(RemindCollectionViewController::kDefaultMainTitle));
  EXPECT_TRUE(shows(RemindCollectionViewController::kDefaultCancelText));
  ASSERT_TRUE(ui::testing::tap(prompt->confirmButton()));
  // The row is read before the clock moves, so a logged-out collect must be stored during the tap
  // itself; the completion block and the removal of the prompt are checked a second later.
  const auto rows = DataBase::sharedDataBase().selectAllDataWithLocalTable();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->bid, "34");
  EXPECT_EQ(rows[0]->title, "书34");
  EXPECT_EQ(rows[0]->view_type, "1");
  advance(1);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(prompt->view()->superview());
}

TEST_F(RemindCollectionViewControllerTest, ALoggedOutCollectStopsAtAHundredBooks) {
  struct Case {
    int othersListed;
    bool collected;
  };
  auto screen = FatherViewController::create();
  show(screen);
  // The limit looks at the list before adding: 98 grows to 99, 99 to exactly 100, and with 100
  // listed the book is refused.
  for (const Case c : {Case{98, true}, Case{99, true}, Case{100, false}}) {
    SCOPED_TRACE(c.othersListed);
    // Each round needs an exact count, so the rows of the round before have to go first.
    DataBase::sharedDataBase().deleteCollectAllLocalData();
    for (int i = 0; i < c.othersListed; ++i) {
      BookCaseItem item;
      item.bid = std::to_string(9000 + i);
      DataBase::sharedDataBase().addCollectLoaclDataWithItem(item);
    }
    // The ids are 138, 139 and 140, clear of the fillers from 9000 up. Each round needs a new
    // book, since a stage comes only once per book.
    const std::string bookId = std::to_string(40 + c.othersListed);
    readChapters(bookId, 3);
    ASSERT_TRUE(due(bookId));
    auto prompt = RemindCollectionViewController::showRemindCollectionViewOnVC(
        screen, 1, std::nullopt, "", "null", std::nullopt, nullptr, nullptr);
    ASSERT_TRUE(ui::testing::tap(prompt->confirmButton()));
    // A refused book has no row, so its id cannot match and the comparison gives false.
    EXPECT_EQ(foundation::stringValue(DataBase::sharedDataBase().selectDataWithItemBid(bookId), "bookid") == bookId,
              c.collected);
    EXPECT_EQ(DataBase::sharedDataBase().selectAllDataWithLocalTable().size(),
              static_cast<std::size_t>(c.othersListed + (c.collected ? 1 : 0)));
    EXPECT_EQ(showsToast(RemindCollectionViewController::kLimitText), !c.collected);
    advance(3);
    // All rounds share one screen, so a prompt that is still up is taken off before the next one
    // is shown.
    if (prompt->view()->superview()) prompt->view()->removeFromSuperview();
    prompt->removeFromParentViewController();
  }
}

TEST_F(RemindCollectionViewControllerTest, ClosingRunsTheCancelBlockOnce) {
  auto screen = FatherViewController::create();
  show(screen);
  int cancelled = 0;
  // No due question comes first: closing needs no book.
  auto prompt = RemindCollectionViewController::showRemindCollectionViewOnVC(
      screen, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, nullptr, [&] { ++cancelled; });
  ASSERT_TRUE(ui::testing::tap(prompt->cancelButton()));
  EXPECT_EQ(cancelled, 1);
  EXPECT_FALSE(prompt->view()->superview());
  EXPECT_TRUE(DataBase::sharedDataBase().selectAllDataWithLocalTable().empty());
}

TEST_F(RemindCollectionViewControllerTest, ALoggedInCollectReachesTheServerTheTableAndTheList) {
  logIn("101");
  auto screen = FatherViewController::create();
  show(screen);
  const std::string book = _server->fixtures().comics().at(0).id;
  readChapters(book, 3);
  ASSERT_TRUE(due(book));
  int completed = 0;
  auto prompt = RemindCollectionViewController::showRemindCollectionViewOnVC(
      screen, 1, std::nullopt, std::nullopt, std::nullopt, std::nullopt, [&] { ++completed; }, nullptr);
  ASSERT_TRUE(ui::testing::tap(prompt->confirmButton()));
  // The add_collect.php call is read right after this wait, so the test relies on it having gone
  // out by the time this one arrives.
  ASSERT_TRUE(waitForCalls("change_book_push.php", 1));
  advance(1);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(_server->lastCall("add_collect.php").parameter("bid"), book);
  ASSERT_EQ(manager().MhCollectInfoArray().size(), 1u);
  EXPECT_EQ(manager().MhCollectInfoArray()[0]->bid, book);
  // The row is looked up under user 101, and its view type 0 is the default that due passed on.
  EXPECT_EQ(foundation::stringValue(DataBase::sharedDataBase().selectDataWithItemBid(book, "101"), "view_type"), "0");
}

}  // namespace
