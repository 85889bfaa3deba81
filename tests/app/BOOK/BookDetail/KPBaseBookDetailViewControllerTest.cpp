// The detail base screen tells the server that a collected book was looked
// at, so its update mark goes away.
#include <gtest/gtest.h>

#include "../UnlockTestSupport.h"
#include "app/BOOK/BookDetail/KPBaseBookDetailViewController.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;
using unlocktest::UnlockFixture;

// Each test puts books into the shared collection manager, opens the detail screen on a real
// navigation stack and then reads both sides: the calls the server received and the items the
// manager still holds.
class KPBaseBookDetailViewControllerTest : public UnlockFixture {
 protected:
  // Adds to what is already collected: the array is read, extended and set again. The returned
  // pointer is the very item put into the collection, so a test can watch its hit_time change.
  std::shared_ptr<BookCaseItem> collect(const std::string& bid, const std::string& updatetime,
                                        const std::string& hitTime) {
    auto item = std::make_shared<BookCaseItem>();
    item->bid = bid;
    item->updatetime = updatetime;
    item->hit_time = hitTime;
    auto items = MyCollectInfoMgr::shareInstance().MhCollectInfoArray();
    items.push_back(item);
    MyCollectInfoMgr::shareInstance().setMhCollectInfoArray(items);
    return item;
  }
  // The id is set before the push, so the screen has it when it appears. The waiting at the end
  // lets the server's answer take effect before the caller checks anything.
  void openDetail(const Value& bookId) {
    auto detail = KPBaseBookDetailViewController::create();
    detail->setBookId(bookId);
    _navigation->pushViewController(detail, false);
    drain();
    waitForRequests();
  }
  void answerHitWith(const std::string& time) {
    _server->router().script(devserver::ServerRole::comic, "hit_collect.php",
                             [time](const devserver::DevRequest&, devserver::ServerContext&) {
                               Value data = Value::object();
                               // An empty time leaves the key out of the answer altogether, while
                               // "0" is sent as a value.
                               if (!time.empty()) data["time"] = time;
                               return devserver::DevReply::success(data);
                             });
  }
};

TEST_F(KPBaseBookDetailViewControllerTest, CollectedBookReportsTheVisitAndLosesItsUpdateMark) {
  logIn("101");
  answerHitWith("1700000500");
  auto item = collect("1003", "1700000400", "1700000000");
  // Equal times mean no update mark, so only 1003 (updated at ...400, last seen at ...000) can
  // raise it. The answer's ...500 is later than ...400, which clears it.
  collect("1004", "1700000000", "1700000000");
  EXPECT_TRUE(MyCollectInfoMgr::shareInstance().isComicCollectionUpdate());

  // A numeric id must match the collected "1003", which is text; the other tests pass the id as a
  // string.
  openDetail(Value(1003));
  auto call = _server->lastCall("hit_collect.php");
  EXPECT_EQ(call.parameter("bid"), "1003");
  EXPECT_EQ(call.parameter("userid"), "101");
  EXPECT_EQ(item->hit_time, "1700000500");
  EXPECT_FALSE(MyCollectInfoMgr::shareInstance().isMHUpdate().get());
}

TEST_F(KPBaseBookDetailViewControllerTest, BookOutsideTheCollectionSendsNothing) {
  logIn("101");
  collect("1004", "1700000400", "1700000000");
  openDetail(Value("1003"));
  EXPECT_TRUE(_server->calls("hit_collect.php").empty());
}

TEST_F(KPBaseBookDetailViewControllerTest, AnswerWithoutATimeChangesNothing) {
  logIn("101");
  for (const std::string time : {"", "0"}) {
    SCOPED_TRACE(time);
    answerHitWith(time);
    // Without the reset the second pass would find two items with bid 1003.
    MyCollectInfoMgr::resetForTesting();
    auto item = collect("1003", "1700000400", "1700000000");
    // The result is dropped on purpose: the call has the manager work out the mark before the
    // screen opens.
    MyCollectInfoMgr::shareInstance().isComicCollectionUpdate();
    openDetail(Value("1003"));
    EXPECT_EQ(item->hit_time, "1700000000");
    EXPECT_TRUE(MyCollectInfoMgr::shareInstance().isMHUpdate().get());
  }
}

}  // namespace
