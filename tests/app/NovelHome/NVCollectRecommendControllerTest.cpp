// The novel picks of an empty bookcase: the list and its cache, collecting
// and uncollecting one tap at a time, and handing over to the bookcase.
#include <gtest/gtest.h>

#include <atomic>

#include "../Home/HomeTestSupport.h"
#include "app/My/KPLoginViewController.h"
#include "app/NovelHome/NVCollectRecommendCell.h"
#include "app/NovelHome/NVCollectRecommendController.h"
#include "app/NovelHome/NVCollectRecommendModel.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Scrolling.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;

// Runs the picks controller in a real window against a test server and checks what a tap changes
// on the screen, in the requests and in the local stores. Each test opens the controller with
// openPicks, waits for dataArray where a reply is expected, and then acts on cells fetched through
// cellAt. Login, reachability and route overrides have to be in place before the step that depends
// on them. The novel data base and the collect manager are shared by the whole process, so the
// fixture closes the one and resets the other around each test.
class NVCollectRecommendControllerTest : public hometest::HomeFixture {
 protected:
  NVCollectRecommendControllerTest() { NVDataBase::dataBase().closeDataBase(); }
  // Runs before the destructor of HomeFixture, so both shared objects are put back while the base
  // fixture still exists.
  ~NVCollectRecommendControllerTest() override {
    MyCollectInfoMgr::resetForTesting();
    NVDataBase::dataBase().closeDataBase();
  }

  std::shared_ptr<NVCollectRecommendController> openPicks() {
    auto picks = NVCollectRecommendController::create();
    show(picks);
    return picks;
  }

  // Gives null when the row's cell is of another class. Tests ask again after each step instead of
  // keeping a cell, because a reload may show the row in a different one.
  std::shared_ptr<NVCollectRecommendCell> cellAt(const std::shared_ptr<NVCollectRecommendController>& picks,
                                                 long row) {
    return std::dynamic_pointer_cast<NVCollectRecommendCell>(
        ui::testing::showRow(picks->tableView(), ui::IndexPath::forRow(row, 0)));
  }

  // Compares ids as text, since the record's bid goes through stringValue first. An empty manager
  // gives false.
  bool collectedInManager(const std::string& bookid) {
    for (const auto& record : MyCollectInfoMgr::shareInstance().NvCollectInfoArray()) {
      if (foundation::stringValue(record->bid) == bookid) return true;
    }
    return false;
  }
};

TEST_F(NVCollectRecommendControllerTest, ListsThePicksWithCollectButtons) {
  auto picks = openPicks();
  // The list arrives asynchronously. The ASSERT also guards front() below, which is undefined on
  // an empty vector.
  ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
  EXPECT_TRUE(shows(NVCollectRecommendController::kEmptyHint));
  const auto& first = picks->dataArray().front();
  EXPECT_TRUE(shows(first->title));
  EXPECT_EQ(foundation::stringValue(first->infoDic, "bookid"), first->bookid) << "the whole item is kept";
  EXPECT_FALSE(first->thumb_big.empty());
  auto cell = cellAt(picks, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->nvModel(), first);
  EXPECT_EQ(cell->collectButton()->currentTitle().value_or(""), " 收藏 ");
  // Row 0 hides its line and row 1 shows it; checking both rules out a cell that treats each row
  // alike.
  EXPECT_TRUE(cell->lineView()->isHidden());
  EXPECT_FALSE(cellAt(picks, 1)->lineView()->isHidden());
  EXPECT_FALSE(cell->labelsArray()[0]->isHidden());
  EXPECT_TRUE(cell->labelsArray()[1]->isHidden()) << "the stand-in's novels carry one tag";
  const auto call = _server->lastCall("get_collect_recommend_list");
  EXPECT_EQ(call.parameter("start"), "0");
  // Nobody is logged in here, and the request then carries "0" as the user id.
  EXPECT_EQ(call.parameter("userid"), "0");
}

TEST_F(NVCollectRecommendControllerTest, AReplySayingCollectedStillShowsCollectButtons) {
  _server->router().action(devserver::ServerRole::novel, "BookShelf", "get_collect_recommend_list",
                           [](const devserver::DevRequest&, devserver::ServerContext&) {
                             return devserver::DevReply::success(Value{
                                 {"data", Value::array({Value{{"bookid", "5001"}, {"title", "甲"}, {"isCollect", "1"}}})}});
                           });
  auto picks = openPicks();
  ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
  // The server said "1" for this book, yet the model must hold "0": the flag in the reply does not
  // decide the button's state.
  EXPECT_EQ(picks->dataArray().front()->isCollect, "0");
  EXPECT_FALSE(cellAt(picks, 0)->collectButton()->isSelected());
}

TEST_F(NVCollectRecommendControllerTest, ALoggedOutCollectOpensTheLoginScreenAndAnOfflineOneSaysSo) {
  auto picks = openPicks();
  ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
  EXPECT_TRUE(ui::testing::tap(cellAt(picks, 0)->collectButton()));
  settle();
  EXPECT_NE(std::dynamic_pointer_cast<KPLoginViewController>(ui::testing::visibleViewController(*_window)), nullptr);
  // The tap must stop at the login screen without sending a collect.
  EXPECT_EQ(callCount("add_collect"), 0u);

  // Offline before coming back: an online return reloads the list, and a
  // reload landing between finger down and up takes the tap away.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  _navigation->popViewController(false);
  // The user is still logged out at this point, so the toast shows that being offline is reported
  // even without a login.
  EXPECT_TRUE(ui::testing::tap(cellAt(picks, 0)->collectButton()));
  EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
  EXPECT_EQ(callCount("add_collect"), 0u);
}

TEST_F(NVCollectRecommendControllerTest, CollectingStoresTheNovelEverywhereAndUncollectingTakesItBack) {
  // The same id is looked for below in the request, in the data base row and on the manager's
  // record.
  logIn("101");
  auto picks = openPicks();
  ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
  // Copies the element instead of referring into dataArray, as the model is still needed after the
  // taps have changed the list.
  const auto model = picks->dataArray().front();

  EXPECT_TRUE(ui::testing::tap(cellAt(picks, 0)->collectButton()));
  // Looks the cell up on each pass, so the wait does not hang on a cell that a reload has
  // replaced.
  ASSERT_TRUE(waitFor([&] { return cellAt(picks, 0)->collectButton()->isSelected(); }));
  drain();
  EXPECT_EQ(cellAt(picks, 0)->collectButton()->currentTitle().value_or(""), " 已收藏 ");
  EXPECT_TRUE(shows(NVCollectRecommendController::kCollectedHint));
  EXPECT_EQ(picks->collectArray(), std::vector<std::string>{model->bookid});
  const auto call = _server->lastCall("add_collect");
  EXPECT_EQ(call.parameter("userid"), "101");
  EXPECT_EQ(call.parameter("bid"), model->bookid);
  // Rows are found by book and user together; a fresh collect is stored with updatetime "0".
  const Value row = NVDataBase::dataBase().selectNVDataWithItemBid(model->bookid, "101");
  EXPECT_EQ(foundation::stringValue(row, "updatetime"), "0");
  // Must hold before front() is used on the next line.
  ASSERT_TRUE(collectedInManager(model->bookid));
  const auto& record = MyCollectInfoMgr::shareInstance().NvCollectInfoArray().front();
  EXPECT_EQ(record->title, model->title) << "the item's keys are set on the record";
  EXPECT_EQ(record->userid, "101");
  EXPECT_TRUE(NVNovelDownloader::selectCollectionDicByBookID(model->bookid).has_value());

  // A second tap on the same button is the uncollect; everything the first tap stored is then
  // checked to be gone.
  EXPECT_TRUE(ui::testing::tap(cellAt(picks, 0)->collectButton()));
  ASSERT_TRUE(waitFor([&] { return !cellAt(picks, 0)->collectButton()->isSelected(); }));
  drain();
  // Uncollecting sends the ids as a bracketed list, so book 5001 goes out as "[5001]", while
  // add_collect sends the bare id.
  EXPECT_EQ(_server->lastCall("del_collect").parameter("bid"), "[" + model->bookid + "]");
  EXPECT_TRUE(shows(NVCollectRecommendController::kEmptyHint));
  EXPECT_TRUE(picks->collectArray().empty());
  EXPECT_TRUE(NVDataBase::dataBase().selectNVDataWithItemBid(model->bookid, "101").empty());
  EXPECT_FALSE(collectedInManager(model->bookid));
  EXPECT_FALSE(NVNovelDownloader::selectCollectionDicByBookID(model->bookid).has_value());
}

TEST_F(NVCollectRecommendControllerTest, RefusedCollectsSayWhyAndCollectNothing) {
  logIn("101");
  // The handler holds its own share of the code, and the test changes it between rounds without
  // installing a new route. It is atomic because the server may answer on another thread.
  auto code = std::make_shared<std::atomic<int>>(30);
  _server->router().action(devserver::ServerRole::novel, "BookShelf", "add_collect",
                           [code](const devserver::DevRequest&, devserver::ServerContext&) {
                             return devserver::DevReply::failure(code->load(), "no");
                           });
  auto picks = openPicks();
  ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
  // Code 30 has a toast of its own, for a full shelf; code 2 stands for the refusals that get the
  // general one.
  for (const auto& [refusal, toast] : {std::pair{30, NVCollectRecommendController::kShelfFullToast},
                                       std::pair{2, NVCollectRecommendController::kCollectFailedToast}}) {
    SCOPED_TRACE(refusal);
    code->store(refusal);
    EXPECT_TRUE(ui::testing::tap(cellAt(picks, 0)->collectButton()));
    // The init capture copies the toast, because C++17 does not let a lambda capture a structured
    // binding directly.
    ASSERT_TRUE(waitFor([&, toast = toast] { return showsToast(toast); }));
    EXPECT_FALSE(cellAt(picks, 0)->collectButton()->isSelected());
    EXPECT_TRUE(picks->collectArray().empty());
    advance(2);
  }
}

TEST_F(NVCollectRecommendControllerTest, TheBannerAppearsPastTheHeaderAndHandsOverToTheBookcase) {
  logIn("101");
  // Declared before the subscription whose block refers to it, so it outlives that subscription.
  int handedOver = 0;
  auto subscription = foundation::NotificationCenter::defaultCenter().addObserver(
      NVCollectRecommendController::kLoadFinishNotification, [&](const foundation::Notification&) { ++handedOver; });
  auto picks = openPicks();
  ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
  EXPECT_TRUE(ui::testing::tap(cellAt(picks, 0)->collectButton()));
  ASSERT_TRUE(waitFor([&] { return !picks->collectArray().empty(); }));
  // A collected novel alone does not bring up the banner; the header must be scrolled away too.
  EXPECT_FALSE(shows(NVCollectRecommendController::kBannerText)) << "the header is still in view";

  auto table = picks->tableView();
  // Scrolls by exactly the header's height, the smallest offset at which the banner is expected.
  ui::testing::scrollTo(table, {0, table->tableHeaderView()->bounds().height()});
  ASSERT_TRUE(shows(NVCollectRecommendController::kBannerText));
  EXPECT_TRUE(ui::testing::tap(ui::testing::findByText(_window, NVCollectRecommendController::kBannerText)));
  EXPECT_EQ(handedOver, 1);
  // Handing over also empties the list of collected ids, and with it the banner goes.
  EXPECT_TRUE(picks->collectArray().empty());
  EXPECT_FALSE(shows(NVCollectRecommendController::kBannerText));
}

TEST_F(NVCollectRecommendControllerTest, APullAfterACollectHandsOverInsteadOfReloading) {
  logIn("101");
  int handedOver = 0;
  auto subscription = foundation::NotificationCenter::defaultCenter().addObserver(
      NVCollectRecommendController::kLoadFinishNotification, [&](const foundation::Notification&) { ++handedOver; });
  auto picks = openPicks();
  ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
  EXPECT_TRUE(ui::testing::tap(cellAt(picks, 0)->collectButton()));
  ASSERT_TRUE(waitFor([&] { return !picks->collectArray().empty(); }));
  // Drops the request made while opening, so the counts below belong to the pulls alone.
  _server->clearCalls();

  auto table = picks->tableView();
  auto finger = ui::testing::beginDrag(table, {0, -120});
  ui::testing::release(finger, table);
  drain();
  // With one id in collectArray, the pull posts the notification and sends no list request.
  EXPECT_EQ(handedOver, 1);
  EXPECT_EQ(callCount("get_collect_recommend_list"), 0u);

  // The same gesture again now reloads: the first pull used up the collect, so the request count
  // goes to 1 and handedOver stays at 1.
  finger = ui::testing::beginDrag(table, {0, -120});
  ui::testing::release(finger, table);
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_collect_recommend_list") == 1u; }));
  EXPECT_EQ(handedOver, 1);
}

TEST_F(NVCollectRecommendControllerTest, ATappedNovelOpensItsDetailPage) {
  auto picks = openPicks();
  ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
  const auto model = picks->dataArray().front();
  // Taps the title, not the collect button, so the touch counts for the row. No login is needed to
  // open the page.
  EXPECT_TRUE(ui::testing::tap(cellAt(picks, 0)->titleLabel()));
  settle();
  auto detail = std::dynamic_pointer_cast<NVDetailViewController>(ui::testing::visibleViewController(*_window));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->bookid(), model->bookid);
}

TEST_F(NVCollectRecommendControllerTest, AnUnknownNetworkStateLoadsAsOnline) {
  // Set before opening, since the first load is what depends on it. Unknown must not be treated
  // like NotReachable.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::Unknown);
  auto picks = openPicks();
  ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
  EXPECT_EQ(callCount("get_collect_recommend_list"), 1u);
}

TEST_F(NVCollectRecommendControllerTest, OfflineTheStoredPicksOfThisVersionOnlyShow) {
  {
    auto picks = openPicks();
    ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
    // Lets go of the window inside the block, so the first controller is out of the way before the
    // offline one opens.
    _window.reset();
  }
  _server->clearCalls();
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto picks = openPicks();
  // Checked without waiting: the stored picks must be there as soon as the controller is shown.
  ASSERT_FALSE(picks->dataArray().empty());
  EXPECT_TRUE(shows(picks->dataArray().front()->title));
  drain();
  EXPECT_EQ(callCount("get_collect_recommend_list"), 0u);
  _window.reset();

  // A reply stored by another app version is not used.
  DataBase::sharedDataBase().addCollectRecommendCacheWithRequestType(
      NVCollectRecommendController::kCacheType, R"({"code":0,"data":{"data":[{"bookid":"9","title":"旧版"}]}})",
      "0.0.1");
  auto again = openPicks();
  // Empty altogether, so the picks stored by the first opening do not come back either.
  EXPECT_TRUE(again->dataArray().empty());
  EXPECT_FALSE(shows("旧版"));
}

}  // namespace
