// The comic picks of an empty bookcase: the list and its cache, collecting
// one tap at a time, and handing over to the bookcase.
#include <gtest/gtest.h>

#include <atomic>

#include "app/Home/KPCollectRecommendController.h"
#include "app/My/KPLoginViewController.h"
#include "app/Shared/BookLists/KPCollectRecommendCell.h"
#include "app/Shared/BookLists/KPCollectRecommendModel.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Scrolling.h"
#include "tests/app/Home/HomeTestSupport.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;

// Opens the picks screen in the fixture's window against a scripted server, then checks what is
// shown, what was requested and what was stored. A test opens the screen and waits for dataArray()
// to fill before it touches a row, because the list arrives asynchronously. Taps go through
// cellAt(), and their effects are read back from the button, the hint, collectArray(), the
// recorded calls and the database. The reply to a collect comes from _collectCode, which a test
// can change at any time before the tap.
class KPCollectRecommendControllerTest : public hometest::HomeFixture {
 protected:
  void SetUp() override {
    // The base set-up runs first because the scripts below are registered on its _server.
    hometest::HomeFixture::SetUp();
    // The collection scripts answer with the code the test sets.
    auto code = _collectCode;
    // The lambda takes its own copy of the shared pointer, not of the number. A value stored after
    // SetUp therefore still reaches the handler, and the atomic stays alive for as long as the
    // handler does.
    _server->router().script(devserver::ServerRole::comic, "add_collect.php",
                             [code](const devserver::DevRequest&, devserver::ServerContext&) {
                               // Code 0 answers success with an empty object; any other value,
                               // such as 30, goes out as the failure code.
                               return code->load() == 0 ? devserver::DevReply::success(Value::object())
                                                        : devserver::DevReply::failure(code->load(), "no");
                             });
    _server->router().script(devserver::ServerRole::comic, "del_collect.php",
                             [](const devserver::DevRequest&, devserver::ServerContext&) {
                               return devserver::DevReply::success(Value::object());
                             });
  }

  std::shared_ptr<KPCollectRecommendController> openPicks() {
    auto picks = KPCollectRecommendController::create();
    show(picks);
    return picks;
  }

  // Brings the row on screen before returning its cell, so it can scroll the table. The result is
  // null when there is no cell of this type. Tests ask for the cell again after each change
  // instead of keeping one, since a table may swap the cell behind a row.
  std::shared_ptr<KPCollectRecommendCell> cellAt(const std::shared_ptr<KPCollectRecommendController>& picks,
                                                 long row) {
    return std::dynamic_pointer_cast<KPCollectRecommendCell>(
        ui::testing::showRow(picks->tableView(), ui::IndexPath::forRow(row, 0)));
  }

  // Starts at 0, so collecting succeeds unless a test stores another code. Uncollecting does not
  // read it.
  std::shared_ptr<std::atomic<int>> _collectCode = std::make_shared<std::atomic<int>>(0);
};

TEST_F(KPCollectRecommendControllerTest, ListsThePicksWithCollectButtons) {
  auto picks = openPicks();
  // ASSERT rather than EXPECT: calling front() on an empty list below would be undefined.
  ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
  EXPECT_TRUE(shows(KPCollectRecommendController::kEmptyHint));
  const auto& first = picks->dataArray().front();
  EXPECT_TRUE(shows(first->title));
  auto cell = cellAt(picks, 0);
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->collectButton()->currentTitle().value_or(""), " 收藏 ");
  // Row 0 hides its line and row 1 shows it, so both cases of the rule are checked.
  EXPECT_TRUE(cell->lineView()->isHidden());
  EXPECT_FALSE(cellAt(picks, 1)->lineView()->isHidden());
  // Each row's button is named by its row.
  EXPECT_EQ(ui::testing::findByAccessibilityId(_window, "collectButton0"), cell->collectButton());
  EXPECT_EQ(ui::testing::findByAccessibilityId(_window, "collectButton1"), cellAt(picks, 1)->collectButton());
  // The tag is padded with two spaces on each side: a tag "A" must read "  A  ".
  EXPECT_EQ(cell->labelsArray()[0]->text(), "  " + foundation::stringValue(first->label[0], "labelname") + "  ");
  EXPECT_TRUE(cell->labelsArray()[2]->isHidden()) << "the stand-in's comics carry two tags";
  EXPECT_EQ(_server->lastCall("get_collect_recommend_list").parameter("start"), "0");
}

// There is no logIn() here. The login screen must come up and no collect request may go out, so
// the login check has to come before the request.
TEST_F(KPCollectRecommendControllerTest, ALoggedOutCollectOpensTheLoginScreen) {
  auto picks = openPicks();
  ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
  EXPECT_TRUE(ui::testing::tap(cellAt(picks, 0)->collectButton()));
  settle();
  EXPECT_NE(std::dynamic_pointer_cast<KPLoginViewController>(ui::testing::visibleViewController(*_window)), nullptr);
  EXPECT_EQ(callCount("add_collect.php"), 0u);
}

TEST_F(KPCollectRecommendControllerTest, CollectingMarksTheButtonAndTheHintAndUncollectingTakesItBack) {
  logIn("101");
  auto picks = openPicks();
  ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
  // Copied rather than bound by reference, so it stays usable whatever happens to the list during
  // the two taps.
  const auto model = picks->dataArray().front();

  EXPECT_TRUE(ui::testing::tap(cellAt(picks, 0)->collectButton()));
  // The selected state follows the server's reply, so it is polled, with the cell looked up afresh
  // on each try.
  ASSERT_TRUE(waitFor([&] { return cellAt(picks, 0)->collectButton()->isSelected(); }));
  EXPECT_EQ(cellAt(picks, 0)->collectButton()->currentTitle().value_or(""), " 已收藏 ");
  EXPECT_TRUE(shows(KPCollectRecommendController::kCollectedHint));
  EXPECT_EQ(picks->collectArray(), std::vector<std::string>{model->bookid});
  const auto call = _server->lastCall("add_collect.php");
  EXPECT_EQ(call.parameter("userid"), "101");
  EXPECT_EQ(call.parameter("bid"), model->bookid);
  // A collect is also written to the local table under the user's id: exactly one row, for the
  // tapped book.
  const auto rows = DataBase::sharedDataBase().selectAllBookTableDataWithUserid("101");
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0]->bid, model->bookid);
  EXPECT_EQ(rows[0]->title, model->title);

  // A second tap on the same button is the way back. It must undo all three traces: the hint,
  // collectArray() and the stored row.
  EXPECT_TRUE(ui::testing::tap(cellAt(picks, 0)->collectButton()));
  ASSERT_TRUE(waitFor([&] { return !cellAt(picks, 0)->collectButton()->isSelected(); }));
  EXPECT_EQ(_server->lastCall("del_collect.php").parameter("bid"), model->bookid);
  EXPECT_TRUE(shows(KPCollectRecommendController::kEmptyHint));
  EXPECT_TRUE(picks->collectArray().empty());
  EXPECT_TRUE(DataBase::sharedDataBase().selectAllBookTableDataWithUserid("101").empty());
}

TEST_F(KPCollectRecommendControllerTest, AFullShelfSaysSoAndCollectsNothing) {
  logIn("101");
  _collectCode->store(30);
  auto picks = openPicks();
  ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
  EXPECT_TRUE(ui::testing::tap(cellAt(picks, 0)->collectButton()));
  // The toast is the sign that the refusal has arrived. Checking the button earlier would pass
  // merely because no reply had come yet.
  ASSERT_TRUE(waitFor([&] { return showsToast("书架满啦，放不下了╮(╯▽╰)╭"); }));
  EXPECT_FALSE(cellAt(picks, 0)->collectButton()->isSelected());
  EXPECT_TRUE(picks->collectArray().empty());
}

TEST_F(KPCollectRecommendControllerTest, TheBannerAppearsPastTheHeaderAndHandsOverToTheBookcase) {
  logIn("101");
  int handedOver = 0;
  // The handler counts through a reference, so handedOver is declared first and is destroyed after
  // the subscription.
  auto subscription = foundation::NotificationCenter::defaultCenter().addObserver(
      KPCollectRecommendController::kLoadFinishNotification, [&](const foundation::Notification&) { ++handedOver; });
  auto picks = openPicks();
  ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
  EXPECT_TRUE(ui::testing::tap(cellAt(picks, 0)->collectButton()));
  ASSERT_TRUE(waitFor([&] { return !picks->collectArray().empty(); }));
  EXPECT_FALSE(shows(KPCollectRecommendController::kBannerText)) << "the header is still in view";

  auto table = picks->tableView();
  // Scrolling by exactly the header's height moves the header just out of view, which is already
  // enough for the banner.
  ui::testing::scrollTo(table, {0, table->tableHeaderView()->bounds().height()});
  ASSERT_TRUE(shows(KPCollectRecommendController::kBannerText));
  EXPECT_TRUE(ui::testing::tap(ui::testing::findByText(_window, KPCollectRecommendController::kBannerText)));
  EXPECT_EQ(handedOver, 1);
  // Handing over empties collectArray(), and the banner goes with it although the scroll position
  // has not changed.
  EXPECT_TRUE(picks->collectArray().empty());
  EXPECT_FALSE(shows(KPCollectRecommendController::kBannerText));

  // The hint in the header hands over too, but only after a collect.
  ui::testing::scrollTo(table, {0, 0});
  // Nothing is collected at this point, so the tap must leave the count at 1.
  EXPECT_TRUE(ui::testing::tap(picks->tipsLabel()));
  EXPECT_EQ(handedOver, 1);
  // Row 1 has not been tapped yet, so this tap is a collect and not an uncollect.
  EXPECT_TRUE(ui::testing::tap(cellAt(picks, 1)->collectButton()));
  ASSERT_TRUE(waitFor([&] { return shows(KPCollectRecommendController::kCollectedHint); }));
  EXPECT_TRUE(ui::testing::tap(picks->tipsLabel()));
  EXPECT_EQ(handedOver, 2);
  EXPECT_TRUE(shows(KPCollectRecommendController::kEmptyHint));
}

TEST_F(KPCollectRecommendControllerTest, APullAfterACollectHandsOverInsteadOfReloading) {
  logIn("101");
  int handedOver = 0;
  auto subscription = foundation::NotificationCenter::defaultCenter().addObserver(
      KPCollectRecommendController::kLoadFinishNotification, [&](const foundation::Notification&) { ++handedOver; });
  auto picks = openPicks();
  ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
  EXPECT_TRUE(ui::testing::tap(cellAt(picks, 0)->collectButton()));
  ASSERT_TRUE(waitFor([&] { return !picks->collectArray().empty(); }));
  // Forgets the request made on opening, so that the counts below cover the pulls alone.
  _server->clearCalls();

  auto table = picks->tableView();
  auto finger = ui::testing::beginDrag(table, {0, -120});
  ui::testing::release(finger, table);
  // Lets pending work finish first; otherwise a late list request could slip past the zero check.
  drain();
  EXPECT_EQ(handedOver, 1);
  EXPECT_EQ(callCount("get_collect_recommend_list"), 0u);

  // With nothing collected a pull loads the list again.
  finger = ui::testing::beginDrag(table, {0, -120});
  ui::testing::release(finger, table);
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_collect_recommend_list") == 1u; }));
  // The first pull emptied collectArray(), so the second one reloads and the count stays at 1.
  EXPECT_EQ(handedOver, 1);
}

TEST_F(KPCollectRecommendControllerTest, OfflineTheStoredPicksOfThisVersionShow) {
  {
    auto picks = openPicks();
    ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
    // Drops the first screen's window, so the next screen has to start from what was stored.
    _window.reset();
  }
  _server->clearCalls();
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto picks = openPicks();
  // No waitFor here: offline, the stored picks must be in place as soon as the screen is shown.
  EXPECT_FALSE(picks->dataArray().empty());
  EXPECT_TRUE(shows(picks->dataArray().front()->title));
  drain();
  EXPECT_EQ(callCount("get_collect_recommend_list"), 0u);

  // Another app version's cache is not used.
  DataBase::sharedDataBase().addCollectRecommendCacheWithRequestType(
      KPCollectRecommendController::kCacheType, R"({"code":0,"data":{"data":[{"bookid":"9","title":"旧版"}]}})",
      "0.0.1");
  // The entry just written carries version "0.0.1", so its title must not appear even with no
  // network to replace it.
  auto again = openPicks();
  EXPECT_FALSE(shows("旧版"));
}

TEST_F(KPCollectRecommendControllerTest, ARefusedReplyShowsAndKeepsTheStoredPicks) {
  std::string firstTitle;
  {
    auto picks = openPicks();
    ASSERT_TRUE(waitFor([&] { return !picks->dataArray().empty(); }));
    // Kept as a plain string because the screen it comes from is gone when it is compared.
    firstTitle = picks->dataArray().front()->title;
    _window.reset();
  }
  // A refusal without a code is no list of picks.
  _server->router().action(devserver::ServerRole::comic, "MainRank", "get_collect_recommend_list",
                           [](const devserver::DevRequest&, devserver::ServerContext&) {
                             // The body has an empty list but no "code" field. Taken as a valid
                             // answer, it would wipe the picks.
                             return devserver::DevReply::bytes(R"({"data":{"data":[]},"msg":"busy"})", "text/html");
                           });
  _server->clearCalls();
  auto refused = openPicks();
  ASSERT_TRUE(waitFor([&] { return !refused->dataArray().empty(); }));
  EXPECT_EQ(callCount("get_collect_recommend_list"), 1u);
  EXPECT_TRUE(shows(firstTitle));
  _window.reset();

  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  // With the network off the title can only come from the store, so the refused reply has not
  // overwritten it.
  auto offline = openPicks();
  EXPECT_TRUE(shows(firstTitle));
}

TEST_F(KPCollectRecommendControllerTest, AHiddenListLoadsNothing) {
  auto picks = KPCollectRecommendController::create();
  // Hidden before show(), because showing the screen is what starts the load.
  picks->view()->setHidden(true);
  show(picks);
  drain();
  EXPECT_EQ(callCount("get_collect_recommend_list"), 0u);
}

}  // namespace
