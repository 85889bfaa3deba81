// Collecting and uncollecting a comic through the collect front: the
// logged-out local list with its limit, the server collection mirrored in
// the table and the manager's list, and the notification every change posts.
#include <gtest/gtest.h>

#include "app/BaseScreens/FatherViewController.h"
#include "app/BookCase/BookCaseTestSupport.h"
#include "app/General/User/UserDataModel.h"
#include "app/Shared/Collection/KPCollectManager.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "tools/devserver/FixtureData.h"

namespace {

using foundation::Value;

// Drives collecting and uncollecting through one toggle helper and checks the table, the manager's
// list, the toasts and the posted notifications. SetUp shows a screen to act as the calling
// controller and subscribes to the change notification. Each notification is recorded together
// with the list size at that moment, which lets a test see the order of announcing and removing.
// Logged-out tests can check at once, while logged-in ones wait for the server calls or toasts.
class KPCollectManagerTest : public casetest::BookCaseFixture {
 protected:
  void SetUp() override {
    casetest::BookCaseFixture::SetUp();
    _screen = FatherViewController::create();
    show(_screen);
    _subscription = foundation::NotificationCenter::defaultCenter().addObserver(
        KPCollectManager::kCollectionStatusChangedNotification, [this](const foundation::Notification& note) {
          // A change is recorded as id and new state, so "501:1" means collected and "501:0"
          // uncollected.
          _changes.push_back(foundation::stringValue(note.userInfo, "bookID") + ":" +
                             foundation::stringValue(note.userInfo, "collected"));
          _listSizeWhenPosted.push_back(manager().MhCollectInfoArray().size());
        });
  }
  // The callback captures this fixture, so the subscription ends before the fixture goes away.
  void TearDown() override { _subscription = {}; }

  const std::string& comicId(std::size_t index) const { return _server->fixtures().comics().at(index).id; }
  // isCollected is only what the caller believes. A logged-out toggle goes by the local table
  // instead.
  void toggle(const std::string& bookId, bool isCollected) {
    KPCollectManager::collectOrCancelCollectWithHandleVC(
        _screen, bookId, isCollected, Value{{"title", "t" + bookId}, {"thumb", "c"}, {"view_type", "1"}});
  }
  std::size_t localCount() { return DataBase::sharedDataBase().selectAllDataWithLocalTable().size(); }

  std::shared_ptr<FatherViewController> _screen;
  std::vector<std::string> _changes;
  std::vector<std::size_t> _listSizeWhenPosted;
  foundation::Subscription _subscription;
};

TEST_F(KPCollectManagerTest, LoggedOutTheLocalListTogglesWhateverTheCallerSays) {
  // The caller claims the book is already collected, yet it is added because the local table does
  // not have it. The second toggle makes the opposite claim and removes it.
  toggle("501", true);
  EXPECT_TRUE(KPCollectManager::haveBookCollected("501"));
  const auto rows = DataBase::sharedDataBase().selectAllDataWithLocalTable();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->title, "t501");
  EXPECT_EQ(rows[0]->view_type, "1");
  toggle("501", false);
  EXPECT_FALSE(KPCollectManager::haveBookCollected("501"));
  EXPECT_EQ(_changes, (std::vector<std::string>{"501:1", "501:0"}));
  EXPECT_EQ(callCount("add_collect.php") + callCount("del_collect.php"), 0u);
}

// A full local list refuses a new book but still lets a listed one go.
TEST_F(KPCollectManagerTest, AtTheLimitALoggedOutUserCanStillRemoveABook) {
  // Rows go straight into the table, so no notification is recorded for them. Their ids run from
  // 1000 to 1099, which makes 1005 a listed book and 2000 a new one.
  for (int i = 0; i < 100; ++i) {
    BookCaseItem item;
    item.bid = std::to_string(1000 + i);
    DataBase::sharedDataBase().addCollectLoaclDataWithItem(item);
  }
  toggle("2000", false);
  EXPECT_TRUE(showsToast(KPCollectManager::kLimitText));
  EXPECT_EQ(localCount(), 100u);
  toggle("1005", true);
  EXPECT_EQ(localCount(), 99u);
  EXPECT_EQ(_changes, std::vector<std::string>{"1005:0"});
}

TEST_F(KPCollectManagerTest, ALoggedOutListTakesItsHundredthBookButNoMore) {
  // With 99 rows the next book is the hundredth and still fits. Only the one after it meets the
  // limit.
  for (int i = 0; i < 99; ++i) {
    BookCaseItem item;
    item.bid = std::to_string(1000 + i);
    DataBase::sharedDataBase().addCollectLoaclDataWithItem(item);
  }
  toggle("2000", false);
  EXPECT_EQ(localCount(), 100u);
  // Checked before the next attempt, since that one brings up the same toast.
  EXPECT_FALSE(showsToast(KPCollectManager::kLimitText));
  toggle("2001", false);
  EXPECT_EQ(localCount(), 100u);
  EXPECT_TRUE(showsToast(KPCollectManager::kLimitText));
  EXPECT_EQ(_changes, std::vector<std::string>{"2000:1"});
}

TEST_F(KPCollectManagerTest, LoggedInCollectingStoresTheRowFrontsItAndSwitchesNoticesOn) {
  logIn("101");
  // The list starts with another book, so the test can tell adding at the front from adding at the
  // end.
  manager().setMhCollectInfoArray({std::make_shared<BookCaseItem>()});
  manager().MhCollectInfoArray()[0]->bid = "77";
  toggle(comicId(0), false);
  // The push request follows the accepted collect, so once it has arrived the row, the list and
  // the notification can be checked.
  ASSERT_TRUE(waitForCalls("change_book_push.php", 1));
  EXPECT_EQ(_changes, std::vector<std::string>{comicId(0) + ":1"});
  ASSERT_EQ(manager().MhCollectInfoArray().size(), 2u);
  EXPECT_EQ(manager().MhCollectInfoArray()[0]->bid, comicId(0));
  EXPECT_TRUE(KPCollectManager::haveBookCollected(comicId(0)));
  const auto push = _server->lastCall("change_book_push.php");
  EXPECT_EQ(push.parameter("push"), "1");
  EXPECT_EQ(push.parameter("auto"), "1");
  // The ids are sent as an indented JSON array, so the line breaks and the two spaces are part of
  // the expected text.
  EXPECT_EQ(push.parameter("list"), "[\n  \"" + comicId(0) + "\"\n]");
  // The flag is not necessarily stored when the server receives the request, so this waits for the
  // table to change.
  ASSERT_TRUE(waitFor([&] {
    return foundation::stringValue(DataBase::sharedDataBase().selectDataWithItemBid(comicId(0), "101"), "bpush") == "1";
  }));
  // Book 77 was put only in the manager's list, so the table holds just the new row.
  EXPECT_EQ(DataBase::sharedDataBase().selectAllBookTableDataWithUserid("101").size(), 1u);
}

TEST_F(KPCollectManagerTest, AnAcceptedUncollectIsAnnouncedWhileTheBookIsStillListed) {
  logIn("101");
  toggle(comicId(1), false);
  ASSERT_TRUE(waitForCalls("change_book_push.php", 1));
  toggle(comicId(1), true);
  // The call count is cumulative: collecting made the first push request and uncollecting makes
  // the second.
  ASSERT_TRUE(waitForCalls("change_book_push.php", 2));
  EXPECT_EQ(_changes.back(), comicId(1) + ":0");
  // The list still held one book when the notification was posted and is empty afterwards.
  // Observers can therefore still find the book while they handle its removal.
  EXPECT_EQ(_listSizeWhenPosted.back(), 1u);
  EXPECT_TRUE(manager().MhCollectInfoArray().empty());
  EXPECT_FALSE(KPCollectManager::haveBookCollected(comicId(1)));
}

TEST_F(KPCollectManagerTest, ARefusedUncollectKeepsTheRowAndSaysWhy) {
  logIn("101");
  auto item = std::make_shared<BookCaseItem>();
  item->bid = comicId(2);
  item->userid = "101";
  // The book is put in both the table and the manager's list, so a removal from either place would
  // show.
  DataBase::sharedDataBase().addCollectUserDataWithItem(*item);
  manager().setMhCollectInfoArray({item});
  toggle(comicId(2), true);  // the server never had it
  ASSERT_TRUE(waitFor([&] { return showsToast("未收藏该作品"); }));
  EXPECT_TRUE(KPCollectManager::haveBookCollected(comicId(2)));
  EXPECT_EQ(manager().MhCollectInfoArray().size(), 1u);
  EXPECT_TRUE(_changes.empty());
}

TEST_F(KPCollectManagerTest, WithoutTheServerCollectingSaysItFailedAndChangesNothing) {
  logIn("101");
  // The server stops only after the login, so the collect request is the one that fails.
  _server->stop();
  toggle(comicId(0), false);
  ASSERT_TRUE(waitFor([&] { return showsToast(KPCollectManager::kCollectFailedText); }));
  EXPECT_FALSE(KPCollectManager::haveBookCollected(comicId(0)));
  EXPECT_TRUE(_changes.empty());
}

// Logged-out collecting needs no server call, yet the connection is checked first, so even the
// local list stays unchanged.
TEST_F(KPCollectManagerTest, OfflineNothingIsTried) {
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  toggle("501", false);
  EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
  EXPECT_EQ(localCount(), 0u);
}

}  // namespace
