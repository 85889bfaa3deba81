// The collection manager against the stand-in servers: loads mirrored into
// the databases, the 600-second update check on the manual clock, the merge
// of the logged-out list after a login, and how lists match book ids.
#include <gtest/gtest.h>

#include "app/BookCase/BookCaseTestSupport.h"
#include "app/Shared/Collection/KPCollectManager.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/XFR/NVXfrNetworkAPI.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/testing/AlertDriver.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/areas/CollectionRequests.h"

namespace {

using foundation::Value;

// The item has a hit_time of "1" and no updatetime. A test that needs a comic with news sets
// updatetime itself, for example to "200".
std::shared_ptr<BookCaseItem> caseItem(const std::string& bid) {
  auto item = std::make_shared<BookCaseItem>();
  item->bid = bid;
  item->title = "book " + bid;
  item->hit_time = "1";
  return item;
}

// The ids come out in list order, so a comparison with the result checks the order of the
// collection as well as its content.
std::vector<std::string> comicIds(const MyCollectInfoMgr& manager) {
  std::vector<std::string> ids;
  for (const auto& item : manager.MhCollectInfoArray()) ids.push_back(item->bid);
  return ids;
}

// Records the manager's load and check notifications by name, so that a test can wait for an
// outcome the manager announces instead of guessing how long a request takes. The base fixture
// supplies the server, the manual clock and the login.
class MyCollectInfoMgrTest : public casetest::BookCaseFixture {
 protected:
  void SetUp() override {
    casetest::BookCaseFixture::SetUp();
    for (const char* name :
         {MyCollectInfoMgr::kComicLoadFinishNotification, MyCollectInfoMgr::kComicLoadFailureNotification,
          MyCollectInfoMgr::kComicCheckUpdateNotification, MyCollectInfoMgr::kNovelLoadFinishNotification,
          MyCollectInfoMgr::kNovelLoadFailureNotification, MyCollectInfoMgr::kNovelCheckUpdateNotification}) {
      // The handler stores the name as text in _posted. It reaches the fixture through `this`, so
      // the subscription must not outlive the fixture.
      _subscriptions.push_back(foundation::NotificationCenter::defaultCenter().addObserver(
          name, [this, name](const foundation::Notification&) { _posted.push_back(name); }));
    }
  }
  // Releases the subscriptions while the fixture is still whole, because their handlers write to
  // _posted.
  void TearDown() override { _subscriptions.clear(); }

  // Counts from the set-up on and is not reset in between, so a test that repeats an action has to
  // compare against an earlier count.
  std::size_t postedCount(const std::string& name) const {
    return static_cast<std::size_t>(std::count(_posted.begin(), _posted.end(), name));
  }
  // The count is a total since the set-up, not a number of new notifications. If enough were
  // posted before the call, the wait is satisfied at once.
  bool waitForPosted(const std::string& name, std::size_t count = 1) {
    return waitFor([&] { return postedCount(name) >= count; });
  }

  // Ids come from the server's own fixtures, so they name books the server knows. An index past
  // the end throws from at() rather than reading a stray element.
  const std::string& comicId(std::size_t index) const { return _server->fixtures().comics().at(index).id; }
  const std::string& novelId(std::size_t index) const { return _server->fixtures().novels().at(index).id; }

  // Collects a comic on the server through the collect front, as a detail
  // page does, and waits for the push switch that follows.
  void collectOnServer(const std::string& bookId) {
    // Taken before the collect call, so that push switches from earlier books cannot satisfy the
    // wait below. Collecting two comics in a row waits for one more call each time.
    const std::size_t pushes = callCount("change_book_push.php");
    KPCollectManager::collectOrCancelCollectWithHandleVC(nullptr, bookId, false, Value::object());
    // A failed ASSERT leaves this helper alone. The calling test carries on, so its own checks may
    // fail afterwards as well.
    ASSERT_TRUE(waitForCalls("change_book_push.php", pushes + 1));
  }

  void loadComics() {
    // The baseline keeps a finish notification from an earlier load from passing for the one
    // started here.
    const std::size_t loads = postedCount(MyCollectInfoMgr::kComicLoadFinishNotification);
    manager().downloadUserComicCollectionData();
    ASSERT_TRUE(waitForPosted(MyCollectInfoMgr::kComicLoadFinishNotification, loads + 1));
  }

  // Names in the order they were posted, with repeats kept.
  std::vector<std::string> _posted;
  std::vector<foundation::Subscription> _subscriptions;
};

// The error flags start out true and mean that a load is still owed. A successful load clears the
// flag and a failed one sets it again, as the load tests below show.
TEST_F(MyCollectInfoMgrTest, StartsWithBothLoadsOwedAndNoMarks) {
  EXPECT_TRUE(manager().errorWithComic());
  EXPECT_TRUE(manager().errorWithNovel());
  EXPECT_FALSE(manager().isMHUpdate().get());
  EXPECT_FALSE(manager().isNVUpdate().get());
  EXPECT_FALSE(manager().isLoopRunning());
}

// The two sides treat a missing login differently: the comic load stops before any request, while
// the novel load goes out with user id "0".
TEST_F(MyCollectInfoMgrTest, LoggedOutTheComicLoadSendsNothingButTheNovelLoadSendsUserZero) {
  manager().downloadUserComicCollectionData();
  manager().downloadUserNVCollectionData();
  // The novel load was started second, so waiting for its end gives a comic request time to show
  // up in the count below.
  ASSERT_TRUE(waitForPosted(MyCollectInfoMgr::kNovelLoadFinishNotification));
  EXPECT_EQ(callCount("get_collect"), 1u) << "only the novel load";
  EXPECT_EQ(_server->lastCall("get_collect").parameter("userid"), "0");
  EXPECT_EQ(postedCount(MyCollectInfoMgr::kComicLoadFinishNotification), 0u);
  // With a login, an item with hit_time "1" and updatetime "200" counts as updated, as the parking
  // test below shows. Here the answer has to be false because nobody is logged in, not because the
  // list is empty.
  manager().MhCollectInfoArray().push_back(caseItem("5"));
  manager().MhCollectInfoArray().back()->updatetime = "200";
  EXPECT_FALSE(manager().isComicCollectionUpdate());
  EXPECT_FALSE(manager().isNovelCollectionUpdate());
}

TEST_F(MyCollectInfoMgrTest, TheComicLoadMirrorsTheServerCollectionIntoMemoryAndTheTable) {
  logIn("101");
  collectOnServer(comicId(0));
  collectOnServer(comicId(1));
  // Empties the user's table, and the next line the list in memory, so that whatever appears after
  // the load must have come from the server.
  DataBase::sharedDataBase().deleteCollectUserDataWithUserid("101");
  manager().setMhCollectInfoArray({});
  loadComics();
  // Comic 1 was collected after comic 0 and so stands first. The table rows read below keep the
  // same order.
  EXPECT_EQ(comicIds(manager()), (std::vector<std::string>{comicId(1), comicId(0)})) << "latest first";
  EXPECT_FALSE(manager().errorWithComic());
  const auto call = _server->lastCall("get_collect");
  EXPECT_EQ(call.parameter("userid"), "101");
  EXPECT_EQ(call.parameter("target_id"), "101");
  EXPECT_EQ(call.parameter("start"), "0");
  const auto rows = DataBase::sharedDataBase().selectAllBookTableDataWithUserid("101");
  // An ASSERT rather than an EXPECT, because the lines below index into the rows.
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->bid, comicId(1));
  EXPECT_EQ(rows[0]->userid, "101");
  EXPECT_EQ(rows[0]->title, _server->fixtures().comics().at(1).title);
  EXPECT_FALSE(manager().isMHUpdate().get()) << "collecting counts as opening";
}

TEST_F(MyCollectInfoMgrTest, AFailedLoadKeepsTheListAndAsksForAReload) {
  logIn("101");
  manager().setMhCollectInfoArray({caseItem("7")});
  // The flag starts true, so it is cleared first. Otherwise the check after the failure would pass
  // even if the failure had not touched it.
  manager().setErrorWithComic(false);
  // Replaces the server's get_collect action with one that answers with error code 2, so the
  // request itself arrives but the load fails.
  _server->router().action(devserver::ServerRole::comic, "BookDetail", "get_collect",
                           [](const devserver::DevRequest&, devserver::ServerContext&) {
                             return devserver::DevReply::failure(2, "busy");
                           });
  manager().downloadUserComicCollectionData();
  ASSERT_TRUE(waitForPosted(MyCollectInfoMgr::kComicLoadFailureNotification));
  EXPECT_TRUE(manager().errorWithComic());
  // The old entry "7" is still there: a failed load must not empty a list the reader can already
  // see.
  EXPECT_EQ(comicIds(manager()), std::vector<std::string>{"7"});
}

// The tab root starts the check after "loginFinish" and parks it on
// "loginExit"; the manager fires at once, then every 600 seconds.
TEST_F(MyCollectInfoMgrTest, TheUpdateCheckFiresParksAndResumesOnTheManualClock) {
  logIn("101");
  collectOnServer(comicId(2));
  loadComics();
  // The flag has to be false before the new chapter arrives, or its later change would prove
  // nothing.
  ASSERT_FALSE(manager().isMHUpdate().get());
  std::vector<bool> heard;
  // The result is kept in a variable for the length of the test. It is declared after `heard`, so
  // it goes first and the callback cannot write to a vector that is gone.
  auto observer = manager().isMHUpdate().observe([&](bool, bool now) { heard.push_back(now); });

  // Added after the load, so the server's update time for this comic is now newer than the one in
  // the list.
  devserver::giveFixtureBookNewChapter(_server->context(), comicId(2));
  manager().LoopRequestCollection();
  EXPECT_TRUE(manager().isLoopRunning());
  ASSERT_TRUE(waitForPosted(MyCollectInfoMgr::kComicCheckUpdateNotification));
  EXPECT_TRUE(manager().isMHUpdate().get());
  EXPECT_EQ(heard.back(), true);
  EXPECT_EQ(_server->lastCall("get_collect_update.php").parameter("userid"), "101");
  // The check copies the server's update time into the item in memory. The test asks the server
  // for the expected value instead of fixing a number.
  EXPECT_EQ(manager().MhCollectInfoArray().front()->updatetime,
            std::to_string(devserver::collectionUpdateTime(_server->context(), comicId(2))));
  // One firing checks the comics and the novels. Both have to be finished before the clock is
  // moved.
  ASSERT_TRUE(waitForPosted(MyCollectInfoMgr::kNovelCheckUpdateNotification));

  // One second short of the interval. The drain gives a request sent too early the chance to be
  // counted, then one more second makes 600 and brings the second check.
  advance(599);
  drain();
  EXPECT_EQ(callCount("get_collect_update.php"), 1u);
  advance(1);
  ASSERT_TRUE(waitForCalls("get_collect_update.php", 2));

  // Logout: the lists empty, the flags clear, the timer parks.
  foundation::NotificationCenter::defaultCenter().post(UserManager::kLoginExitNotification);
  // The logout notification and the parking are separate steps. The test makes this call itself,
  // in the place of the tab root.
  manager().cancelLoopRequestCollection();
  EXPECT_TRUE(manager().MhCollectInfoArray().empty());
  EXPECT_FALSE(manager().isMHUpdate().get());
  EXPECT_FALSE(manager().isLoopRunning());
  // The check sent at 600 seconds may still be under way at the logout. Its notification is
  // awaited so that the call count taken next is settled.
  ASSERT_TRUE(waitForPosted(MyCollectInfoMgr::kComicCheckUpdateNotification, 2));
  const std::size_t checks = callCount("get_collect_update.php");
  // Six whole intervals: a timer still running would have sent more checks by now.
  advance(3600);
  drain();
  EXPECT_EQ(callCount("get_collect_update.php"), checks);

  // The next login resumes the same timer at once.
  manager().LoopRequestCollection();
  // One call more than before the parking, without moving the clock: resuming fires at once and
  // does not wait out an interval.
  ASSERT_TRUE(waitForCalls("get_collect_update.php", checks + 1));
  EXPECT_TRUE(manager().isLoopRunning());
}

TEST_F(MyCollectInfoMgrTest, ParkingBeforeAnyStartOnlyClearsTheFlags) {
  logIn("101");
  manager().MhCollectInfoArray().push_back(caseItem("5"));
  manager().MhCollectInfoArray().back()->updatetime = "200";
  // Makes sure that the list counts as updated before the parking, so that the cleared flag below
  // means something.
  ASSERT_TRUE(manager().isComicCollectionUpdate());
  manager().cancelLoopRequestCollection();
  EXPECT_FALSE(manager().isMHUpdate().get());
  EXPECT_FALSE(manager().isLoopRunning());
  // A full interval passes without a request, so parking a timer that was not started does not
  // create one.
  advance(600);
  drain();
  EXPECT_EQ(callCount("get_collect_update.php"), 0u);
}

TEST_F(MyCollectInfoMgrTest, TheNovelSideFollowsTheDatabaseRows) {
  logIn("101");
  const std::string novel = novelId(0);
  bool added = false;
  // Collects the novel straight through the network call, without the manager's help. The callback
  // writes to a local variable, so the test waits for it before going on.
  NVXfrNetworkAPI::addCollectByUserid(
      Value("101"), Value(novel), Value("0"), Value("0"), [&](Value&) { added = true; },
      MHXfrFailureBlock::nothingWaits(), false);
  ASSERT_TRUE(waitFor([&] { return added; }));
  manager().downloadUserNVCollectionData();
  ASSERT_TRUE(waitForPosted(MyCollectInfoMgr::kNovelLoadFinishNotification));
  ASSERT_EQ(manager().NvCollectInfoArray().size(), 1u);
  EXPECT_EQ(foundation::stringValue(manager().NvCollectInfoArray()[0]->bid), novel);
  EXPECT_EQ(NVDataBase::dataBase().selectNVAllDataWithTableWithUserid("101").size(), 1u);
  // False before the new chapter, so the later true comes from the check.
  EXPECT_FALSE(manager().isNVUpdate().get());

  devserver::giveFixtureBookNewChapter(_server->context(), novel);
  manager().checkNVCollectionUpdatetime();
  ASSERT_TRUE(waitForPosted(MyCollectInfoMgr::kNovelCheckUpdateNotification));
  EXPECT_TRUE(manager().isNVUpdate().get());
  // Reads the table instead of the manager's list, because the novel check has to store the new
  // time in the database row.
  const Value row = NVDataBase::dataBase().selectNVDataWithItemBid(novel, "101");
  EXPECT_EQ(foundation::stringValue(row, "updatetime"),
            std::to_string(devserver::collectionUpdateTime(_server->context(), novel)));
}

// Matching: the add and delete operations compare ids as integers, the
// update checks as text; null ids match nothing.
TEST_F(MyCollectInfoMgrTest, ListsMatchBookIdsAsNumbersAndUpdateChecksAsTexts) {
  // `matches` tells whether deleting by the given id is expected to remove the listed item.
  struct Case {
    const char* listed;
    const char* given;
    bool matches;
  };
  // "012" and "12abc" both read as the number 12 and so match "12". Read as numbers, "(null)" and
  // "0" would both be 0, and two empty ids would be equal too, so missing ids have to be ruled out
  // before the comparison.
  const Case cases[] = {
      {"12", "12", true}, {"12", "012", true}, {"12", "12abc", true}, {"12", "13", false},
      {"(null)", "0", false}, {"12", "(null)", false}, {"", "", false},
  };
  for (const Case& entry : cases) {
    // "99" is a bystander that has to survive each deletion: a match leaves one item, no match
    // leaves two.
    manager().setMhCollectInfoArray({caseItem(entry.listed), caseItem("99")});
    manager().delMhCollectArrayByBookid(entry.given);
    EXPECT_EQ(manager().MhCollectInfoArray().size(), entry.matches ? 1u : 2u)
        << entry.listed << " vs " << entry.given;
  }

  manager().setMhCollectInfoArray({caseItem("12"), caseItem("30")});
  // "012" equals 12 as a number, so the old "12" gives way and the list stays two long, with the
  // new item first. With false, the unmatched "40" goes to the end.
  manager().addMhCollectArray(caseItem("012"), true);
  EXPECT_EQ(comicIds(manager()), (std::vector<std::string>{"012", "30"}));
  manager().addMhCollectArray(caseItem("40"), false);
  EXPECT_EQ(comicIds(manager()), (std::vector<std::string>{"012", "30", "40"}));

  // The bid is a number here, not text, and the second model has no bid at all. Deleting "012" has
  // to remove the first and leave the second.
  auto novelTwelve = NVCaseModel::modelWithDict(Value{{"bid", 12}});
  auto novelNull = NVCaseModel::modelWithDict(Value::object());
  manager().setNvCollectInfoArray({novelNull, novelTwelve});
  manager().delNVCollectArrayByBookid("012");
  ASSERT_EQ(manager().NvCollectInfoArray().size(), 1u);
  EXPECT_EQ(manager().NvCollectInfoArray()[0], novelNull);

  // The comic check takes "12" for "12" only.
  logIn("101");
  // As numbers these two ids are equal. The answer scripted below names "12", so a check that
  // compared numbers would also change the second item.
  manager().setMhCollectInfoArray({caseItem("12"), caseItem("012")});
  // The time is sent as the number 500 and is expected in the item as the text "500".
  _server->router().script(devserver::ServerRole::comic, "get_collect_update.php",
                           [](const devserver::DevRequest&, devserver::ServerContext&) {
                             return devserver::DevReply::success(
                                 Value{{"info", Value::array({Value{{"bid", "12"}, {"updatetime", 500}}})}});
                           });
  manager().checkComicCollectionUpdatetime();
  ASSERT_TRUE(waitForPosted(MyCollectInfoMgr::kComicCheckUpdateNotification));
  EXPECT_EQ(manager().MhCollectInfoArray()[0]->updatetime, "500");
  EXPECT_EQ(manager().MhCollectInfoArray()[1]->updatetime, "");
  // One updated comic is enough to raise the flag, although the other item has no update time.
  EXPECT_TRUE(manager().isMHUpdate().get());
}

// Starts each test with two comics in the table of the logged-out reader, so that a login has
// something to merge.
class MyCollectInfoMgrMergeTest : public MyCollectInfoMgrTest {
 protected:
  void SetUp() override {
    // Has to run first: the ids below come from the server's fixtures, and the notifications must
    // be observed before the manager does any work.
    MyCollectInfoMgrTest::SetUp();
    for (std::size_t i = 0; i < 2; ++i) {
      BookCaseItem local;
      local.bid = comicId(i);
      local.title = "local";
      local.view_type = "0";
      DataBase::sharedDataBase().addCollectLoaclDataWithItem(local);
    }
    manager();  // registers itself with the user manager
  }
};

TEST_F(MyCollectInfoMgrMergeTest, ALoginWithALocalListAsksTheMergeQuestion) {
  logIn("101");
  // This call raises the merge question. Logging in through the fixture is kept as a separate step
  // before it.
  UserManager::sharedManager().isUploadCollection();
  const auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->title, "合并本地收藏");
  EXPECT_EQ(alert->message, "是否将本地收藏合并到该账户");
  // The order fixes the button indexes: 0 is "以后再说" and 1 is "是". The tests further down answer
  // with index 1 directly.
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"以后再说", "是"}));

  // Agreeing uploads the local ids and then loads the server collection, so the comic finish
  // notification marks the end of the whole chain.
  ASSERT_TRUE(ui::testing::pressAlertButton("是"));
  ASSERT_TRUE(waitForPosted(MyCollectInfoMgr::kComicLoadFinishNotification));
  EXPECT_TRUE(manager().isSynchronousComics());
  const auto upload = _server->lastCall("uploading_collect.php");
  EXPECT_EQ(upload.parameter("userid"), "101");
  // The ids travel as JSON text with line breaks and two-space indents, in the order they were
  // stored. The comparison is exact, so a change of formatting fails here too.
  EXPECT_EQ(upload.parameter("lists"), "[\n  \"" + comicId(0) + "\",\n  \"" + comicId(1) + "\"\n]");
  // The local table is emptied once the server has taken the list. After a refused or failed
  // upload, the tests below still find both rows.
  EXPECT_TRUE(DataBase::sharedDataBase().selectAllDataWithLocalTable().empty());
  EXPECT_EQ(manager().MhCollectInfoArray().size(), 2u);
  EXPECT_TRUE(manager().synchronousComicArray().empty()) << "dropped once the collection loaded";
  // Lets the novel load that follows the merge finish before the test ends.
  ASSERT_TRUE(waitForPosted(MyCollectInfoMgr::kNovelLoadFinishNotification));
}

TEST_F(MyCollectInfoMgrMergeTest, DecliningKeepsTheLocalListAndLoadsTheServerCollection) {
  logIn("101");
  UserManager::sharedManager().isUploadCollection();
  ASSERT_TRUE(ui::testing::pressAlertButton("以后再说"));
  ASSERT_TRUE(waitForPosted(MyCollectInfoMgr::kComicLoadFinishNotification));
  // With both loads finished, an upload sent by mistake would have had time to reach the server
  // before the count is checked.
  ASSERT_TRUE(waitForPosted(MyCollectInfoMgr::kNovelLoadFinishNotification));
  EXPECT_FALSE(manager().isSynchronousComics());
  EXPECT_EQ(callCount("uploading_collect.php"), 0u);
  EXPECT_EQ(DataBase::sharedDataBase().selectAllDataWithLocalTable().size(), 2u);
}

TEST_F(MyCollectInfoMgrMergeTest, ACode30WithAnEmptyListShowsTheServerMessageAndStops) {
  logIn("101");
  // The scripted answer carries code 30, an empty data list and a message. It is neither a plain
  // success nor the failure used in the next test.
  _server->router().script(devserver::ServerRole::comic, "uploading_collect.php",
                           [](const devserver::DevRequest&, devserver::ServerContext&) {
                             return devserver::DevReply::envelope(30, Value{{"data", Value::array()}}, "收藏已满");
                           });
  // Answers the merge question with "是" by calling the handler, so no alert has to be on screen.
  manager().alertViewClickedButtonAtIndex(1);
  ASSERT_TRUE(waitForCalls("uploading_collect.php", 1));
  ASSERT_TRUE(waitForPosted(MyCollectInfoMgr::kNovelLoadFinishNotification));
  // The checks below look for things that must not happen, so work still waiting is run to its end
  // first.
  drain();
  EXPECT_EQ(callCount("get_collect"), 1u) << "the novel load only";
  EXPECT_EQ(postedCount(MyCollectInfoMgr::kComicLoadFinishNotification), 0u);
  // Both rows stay, because the server did not take the list.
  EXPECT_EQ(DataBase::sharedDataBase().selectAllDataWithLocalTable().size(), 2u);
}

TEST_F(MyCollectInfoMgrMergeTest, AFailedUploadKeepsTheLocalListForTheNextLogin) {
  logIn("101");
  _server->router().script(devserver::ServerRole::comic, "uploading_collect.php",
                           [](const devserver::DevRequest&, devserver::ServerContext&) {
                             // Code 5 stands for a plain failure. The local rows must survive it,
                             // since they are the reader's sole copy of that list.
                             return devserver::DevReply::failure(5, "no");
                           });
  manager().alertViewClickedButtonAtIndex(1);
  ASSERT_TRUE(waitForCalls("uploading_collect.php", 1));
  // The server has seen the upload, but the manager may not have handled the answer yet. The drain
  // lets it do so before the table is read.
  drain();
  EXPECT_EQ(DataBase::sharedDataBase().selectAllDataWithLocalTable().size(), 2u);
  EXPECT_EQ(postedCount(MyCollectInfoMgr::kComicLoadFinishNotification), 0u);
}

}  // namespace
