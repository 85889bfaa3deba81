// The My page as a user sees it, logged out and logged in, against the
// stand-in servers; and the view model's answers for replies it may get.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/KPCustomHUDView.h"
#include "app/My/CenterList/MineCollectionCell.h"
#include "app/My/CenterList/MineModel.h"
#include "app/My/CenterList/MineTableViewHeader.h"
#include "app/My/Fans/FansListViewController.h"
#include "app/My/Fans/KPMyAttentionViewController.h"
#include "app/My/Recharge/RechargeRewardViewController.h"
#include "app/My/Setting/AppSetViewController.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/Shell/AppDelegate.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ReplyGate.h"
#include "tests/app/My/MyPagesTestSupport.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;
using mytest::MyPagesFixture;

class MineViewControllerTest : public MyPagesFixture {
 protected:
  std::shared_ptr<MineViewController> openMyPage() {
    auto page = MineViewController::create();
    push(page);
    return page;
  }
  // The fan count comes with a server reply, so a match means that reply is in. The message row's
  // title is checked too because it is absent while logged out.
  bool countsArrived(const std::string& fans) {
    return labelText("my.fans.count") == fans && shows("消息中心");
  }
};

// Without a user the page must neither show account data nor ask the server for any.
TEST_F(MineViewControllerTest, LoggedOutItInvitesToLogInAndAsksNothing) {
  auto page = openMyPage();
  EXPECT_TRUE(shows(MineViewController::kLoggedOutName));
  EXPECT_TRUE(ui::testing::isVisible(*find("my.login")));
  EXPECT_TRUE(ui::testing::isVisible(*find("my.regist")));
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 1);
  for (const char* count : {"my.works.count", "my.fans.count", "my.attention.count"}) EXPECT_EQ(labelText(count), "0");
  EXPECT_FALSE(ui::testing::isVisible(*find("my.signin")));
  EXPECT_FALSE(shows("消息中心"));
  // Gives a request that was merely queued the chance to go out, so that the empty call lists
  // below mean something.
  drain();
  EXPECT_TRUE(_server->calls("getMineCounts").empty());
  EXPECT_TRUE(_server->calls("get_recharge_or_task_points").empty());
  keepPicture("my-page-logged-out.png");

  tapId("my.fans");
  settle();
  EXPECT_NE(std::dynamic_pointer_cast<MineViewController>(visible()), page);  // the login screen
}

TEST_F(MineViewControllerTest, LoggedInItShowsTheUserTheCountsAndTheEntryRows) {
  logIn("101");
  auto page = openMyPage();
  // User 101 follows 102 and 103 and is followed by 105 and 106.
  ASSERT_TRUE(waitFor([&] { return countsArrived("2"); }));
  // Waited for separately, because the fan count alone does not prove this label has been filled
  // too.
  ASSERT_TRUE(waitFor([&] { return labelText("my.attention.count") == "2"; }));
  EXPECT_TRUE(shows(fixtureUser("101").nickname));
  ASSERT_NE(page->dataArray(), nullptr);
  ASSERT_EQ(page->dataArray()->size(), 3u);
  EXPECT_EQ((*page->dataArray())[0]->title, "消息中心");
  EXPECT_EQ((*page->dataArray())[1]->title, "我的Zibb币");
  EXPECT_EQ((*page->dataArray())[2]->title, "任务");
  // Taken from the server's own shop rather than written out, so the expectation follows the
  // fixture data.
  const std::string coins = std::to_string(_server->context().chapterShop().coins("101"));
  ASSERT_TRUE(waitFor([&] { return (*page->dataArray())[1]->detailNumber == coins; }));
  // The points get no wait of their own, so they have to be in by the time the coins are.
  EXPECT_EQ((*page->dataArray())[2]->detailNumber, std::to_string(_server->context().chapterShop().points("101")));
  EXPECT_TRUE(shows("Zibb币"));
  // The button shows once the day's task reply says the user has not signed in yet.
  EXPECT_TRUE(waitFor([&] { return ui::testing::isVisible(*find("my.signin")); }));
  EXPECT_EQ(_server->lastCall("getMineCounts").parameter("userid"), "101");
  keepPicture("my-page-logged-in.png");
}

// Logging out puts the plain avatar back over the user's: the screen check
// reads it as the page's own picture, not as a placeholder left up, and a
// picture still on its way never shows over it.
TEST_F(MineViewControllerTest, LoggingOutShowsThePlainAvatarAndPassesTheCheck) {
  struct Case {
    const char* name;
    bool pictureCameFirst;
  };
  for (const Case& c : {Case{"the picture on its way", false}, Case{"the picture came", true}}) {
    SCOPED_TRACE(c.name);
    auto user = logIn("101");
    const std::string head = _server->context().people().head("101");
    // The stall setting below is the address with the image base cut off, which only gives the
    // right path if the address starts with that base.
    ASSERT_TRUE(head.starts_with(_server->imageBase()));
    // Set before the page opens, so that the page's first avatar load already asks for this
    // picture.
    user->setHead(head);
    // Holds back only this one picture, so the counts still arrive and the page is otherwise
    // complete when the user logs out.
    if (!c.pictureCameFirst) _server->context().setSetting("picture.stall", head.substr(_server->imageBase().size()));
    auto page = openMyPage();
    ASSERT_TRUE(waitFor([&] { return countsArrived("2"); }));
    auto avatar = std::dynamic_pointer_cast<ui::ImageView>(find("my.avatar"));
    ASSERT_TRUE(avatar);
    if (c.pictureCameFirst) {
      ASSERT_TRUE(waitFor([&] { return avatar->lastLoad().state == net::ImageTarget::LoadRecord::State::arrived; }));
    }

    UserManager::sharedManager().exitLogin();
    // Releases the held picture after the log-out, which is the moment a late arrival could cover
    // the plain avatar. The waits that follow give it time to try.
    _server->context().clearSetting("picture.stall");
    waitForRequests();
    advance(1);
    EXPECT_TRUE(shows(MineViewController::kLoggedOutName));
    // The plain avatar must leave no load record behind, neither the arrived one nor one still
    // pending.
    EXPECT_EQ(avatar->lastLoad().state, net::ImageTarget::LoadRecord::State::none);
    // Only a missing picture counts here; other findings of the screen check are left to other
    // tests.
    for (const auto& finding : ui::testing::checkScreen()) {
      EXPECT_NE(finding.kind, ui::testing::FindingKind::missingPicture) << ui::testing::describe(finding);
    }
    // Takes this round's page off the stack, so the second case starts from the same place as the
    // first.
    _navigation->popToRootViewController(false);
    settle();
  }
}

TEST_F(MineViewControllerTest, TheCoinRowOpensTheRechargeScreenShowingTheRowsCoins) {
  logIn("101");
  auto page = openMyPage();
  const std::string coins = std::to_string(_server->context().chapterShop().coins("101"));
  // With a balance of 0 the handed-over value could not be told from an empty one.
  ASSERT_NE(coins, "0");
  ASSERT_TRUE(waitFor([&] { return (*page->dataArray())[1]->detailNumber == coins; }));
  // The page asks for the balance on loading and on appearing: both answers
  // land before the route below would answer the page too.
  waitForRequests();
  // Until the recharge screen's own balance comes it shows what the row
  // handed over; a refused balance then says so in its place, never the
  // handed-over coins as if they were the balance.
  auto gate = std::make_shared<testsupport::ReplyGate>();
  // An ASSERT that fails below returns before gate->open() is reached. This guard covers that way
  // out, so the handler is not left waiting.
  const testsupport::ReplyGate::Opener opensAtTheEnd(gate);
  // Replaces the balance route only now, once the page has its own answers. The handler holds the
  // gate by value, so the gate lives as long as the route may need it.
  _server->router()
      .action(devserver::ServerRole::comic, "BookDetail", "get_recharge_or_task_points",
              [gate](const devserver::DevRequest&, devserver::ServerContext&) {
                gate->wait();
                return devserver::DevReply::failure(1, "busy");
              })
      .method("GET");
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, "我的Zibb币")));
  settle();
  ASSERT_NE(std::dynamic_pointer_cast<RechargeRewardViewController>(visible()), nullptr);
  ASSERT_TRUE(waitFor([&] { return find("rechargeBalance") != nullptr; }));
  // The gate is still closed, so no balance reply can have come: the coins shown are the ones the
  // row passed on.
  EXPECT_EQ(labelText("rechargeBalance"), coins);
  gate->open();
  // Opening the gate only lets the handler go on; the refusal still has to travel back before its
  // toast can be checked.
  waitForRequests();
  EXPECT_TRUE(toast("busy"));
  advance(3);
  auto balance = find("rechargeBalance");
  ASSERT_TRUE(balance);
  EXPECT_FALSE(ui::testing::isVisible(*balance));
  EXPECT_TRUE(find("valueRetry.rechargeBalance"));
  for (const auto& finding : ui::testing::checkScreen()) ADD_FAILURE() << ui::testing::describe(finding);
}

TEST_F(MineViewControllerTest, SigningInHidesTheButtonAndCountsTheDayOnce) {
  logIn("102");
  openMyPage();
  // Every first reply in: a late task list would show the button again.
  ASSERT_TRUE(waitForEveryReply([&] { return ui::testing::isVisible(*find("my.signin")); }));
  tapId("my.signin");
  ASSERT_TRUE(waitFor([&] { return !ui::testing::isVisible(*find("my.signin")); }));
  // Hiding the button and sending the request are separate effects, so one request is checked on
  // its own.
  EXPECT_EQ(_server->calls("sign_in").size(), 1u);
  // The day's task now reads done, so the button stays hidden on the next visit.
  auto again = MineViewController::create();
  push(again);
  // The call list runs on across both pages, so the count of three includes the first page's
  // requests. Waiting for it makes sure that the second page has asked too.
  ASSERT_TRUE(waitForEveryReply([&] { return _server->calls("get_member_task_info").size() >= 3; }));
  drain();
  // The button is hidden until a reply shows it, so this only proves something after the replies
  // above are in.
  EXPECT_FALSE(ui::testing::isVisible(*find("my.signin")));
}

// The sign-in's announcement goes on the app window; once it paid, the task
// row shows the new point balance at once, without leaving the page.
TEST_F(MineViewControllerTest, TheTaskRowShowsTheNewBalanceAsSoonAsTheSignInPaid) {
  auto appDelegate = AppDelegate::create();
  ui::Application::shared()->setDelegate(appDelegate);
  // The announcement looks for the app's window, so the test window is handed to the delegate
  // before anything is tapped.
  appDelegate->setWindow(_window);
  logIn("102");
  auto page = openMyPage();
  // A reference to the live shop, so points() gives the old balance now and the new one after the
  // sign-in.
  const auto& shop = _server->context().chapterShop();
  const std::string before = std::to_string(shop.points("102"));
  ASSERT_TRUE(waitFor([&] {
    return ui::testing::isVisible(*find("my.signin")) && (*page->dataArray())[2]->detailNumber == before;
  }));
  tapId("my.signin");
  ASSERT_TRUE(waitFor([&] { return shows("完成任务"); }));
  // Lets the announcement's entrance run to its end before the tap that is to dismiss it.
  advance(KPCustomHUDView::kEntranceDuration);
  const std::string after = std::to_string(shop.points("102"));
  // If the sign-in had paid nothing, the wait for the new balance would pass at once on the old
  // one.
  ASSERT_NE(after, before);
  ui::testing::tapAt(_window, {10, 10});
  ASSERT_TRUE(waitFor([&] { return !shows("完成任务"); }));
  // The balance request goes straight to the engine: wait for its answer.
  EXPECT_TRUE(waitFor([&] { return (*page->dataArray())[2]->detailNumber == after; }));
  drain();
  // The new balance must come without the page being left and shown again, which could refresh it
  // as well.
  EXPECT_EQ(visible(), page);
  EXPECT_TRUE(shows(after));
  for (const auto& finding : ui::testing::checkScreen()) ADD_FAILURE() << ui::testing::describe(finding);
  // The application object is shared and outlives this test, so the delegate holding this window
  // is taken off again.
  ui::Application::shared()->setDelegate({});
}

TEST_F(MineViewControllerTest, TheCountTilesAndTheSettingsButtonOpenTheirScreens) {
  logIn("101");
  auto page = openMyPage();
  tapId("my.fans");
  settle();
  auto fans = std::dynamic_pointer_cast<FansListViewController>(visible());
  ASSERT_NE(fans, nullptr);
  // Two fans, 105 and 106, are what the fixture gives user 101.
  ASSERT_TRUE(waitFor([&] { return fans->fansModelArr().size() == 2; }));
  EXPECT_TRUE(shows(fixtureUser("105").nickname));
  // The tiles belong to the page below, so each opened screen is popped before the next tile is
  // tapped.
  _navigation->popViewController(false);
  settle();
  tapId("my.attention");
  settle();
  ASSERT_NE(std::dynamic_pointer_cast<KPMyAttentionViewController>(visible()), nullptr);
  _navigation->popViewController(false);
  settle();
  tapId("my.setting");
  settle();
  EXPECT_NE(std::dynamic_pointer_cast<AppSetViewController>(visible()), nullptr);
}

// Whether a view shows a colour somewhere, and its darkest pixel's lightness.
struct ShownColours {
  bool hasInk = false;
  // Starts at the lightest value, so the first solid pixel replaces it. A view without solid
  // pixels keeps 1 and no ink.
  double darkest = 1;
};

// Draws the view at scale 2 and walks over its pixels once, collecting both answers in the same
// pass.
ShownColours coloursOf(const std::shared_ptr<ui::View>& view, graphics::Color ink) {
  ShownColours shown;
  auto picture = ui::testing::snapshot(view, 2);
  for (int y = 0; y < picture->pixelHeight(); ++y) {
    for (int x = 0; x < picture->pixelWidth(); ++x) {
      const graphics::Color c = picture->colorAt(x, y);
      // Soft edges and see-through areas mix with what lies behind them, so only nearly solid
      // pixels are judged.
      if (c.alpha < 0.9) continue;
      // The margin of 0.03 is about 7 steps out of 255 per channel, enough for rounding while
      // still telling the three tile colours apart.
      if (std::abs(c.red - ink.red) < 0.03 && std::abs(c.green - ink.green) < 0.03 && std::abs(c.blue - ink.blue) < 0.03) {
        shown.hasInk = true;
      }
      // Lightness is the plain mean of the channels: 0xffb300 gives (255 + 179 + 0) / 765, about
      // 0.57.
      shown.darkest = std::min(shown.darkest, (c.red + c.green + c.blue) / 3);
    }
  }
  return shown;
}

TEST_F(MineViewControllerTest, TheCountTilesShowPicturesOfWhatTheyCount) {
  logIn("101");
  openMyPage();
  ASSERT_TRUE(waitFor([&] { return countsArrived("2"); }));
  const std::pair<const char*, std::uint32_t> tiles[] = {
      {"my.works", 0xffb300}, {"my.fans", 0xff7d6f}, {"my.attention", 0x51bef7}};
  for (const auto& [identifier, ink] : tiles) {
    SCOPED_TRACE(identifier);
    auto tile = find(identifier);
    ASSERT_TRUE(tile);
    ASSERT_TRUE(ui::testing::isVisible(*tile));
    // The tile's own colour drawn, and no dark word written on it: the
    // title is the label under the tile.
    const ShownColours shown = coloursOf(tile, graphics::Color::hex(ink));
    EXPECT_TRUE(shown.hasInk);
    // The tile colours have means of about 0.57, 0.64 and 0.68, so they clear 0.45, whereas black
    // or dark grey lettering would fall below it.
    EXPECT_GT(shown.darkest, 0.45);
  }
  EXPECT_TRUE(shows("帖子"));
  EXPECT_TRUE(shows("粉丝"));
  EXPECT_TRUE(shows("关注"));
}

TEST_F(MineViewControllerTest, TheUnreadTotalSetsAndClearsTheMessageBadge) {
  long unread = 3;
  // The source has to be in place before the page is made, because the row's first badge state is
  // read from it.
  MineViewModel::setUnreadTotalSource([&] { return unread; });
  logIn("101");
  auto page = openMyPage();
  ASSERT_TRUE(waitFor([&] { return shows("消息中心"); }));
  EXPECT_EQ((*page->dataArray())[0]->is_new, "1");
  // The second number decides: going from 3 to 0 clears the badge, and going from 0 to 2 below
  // sets it again.
  page->totalNewNotiNumChanged(3, 0);
  EXPECT_EQ((*page->dataArray())[0]->is_new, "0");
  page->totalNewNotiNumChanged(0, 2);
  EXPECT_EQ((*page->dataArray())[0]->is_new, "1");
}

TEST_F(MineViewControllerTest, TheBackgroundCyclesThroughSevenPicturesAndWords) {
  openMyPage();
  // Eight taps for seven tips: the last entry repeats the first, which shows that the cycle starts
  // over.
  const std::vector<std::string> tips = {"我忍！", "不要动我~好痒~", "再动我生气了！", "其实我不怕痒，嘿嘿！",
                                         "怎么会怕痒呢，多么奢侈的感受。", "呐，以后可以经常来陪我玩吗？",
                                         "真的吗？那么约定好了！", "我忍！"};
  for (const std::string& tip : tips) {
    tapId("my.background");
    EXPECT_TRUE(toast(tip)) << tip;
  }
}

// The view model's answers, fed replies directly.
class MineViewModelTest : public ::testing::Test {
 protected:
  // The level is kept in the user defaults, so they are reset before and after each test. The rows
  // must exist before replies are fed in, and the answers given while making them are dropped, so
  // a test counts only its own.
  void SetUp() override {
    foundation::UserDefaults::resetStandardUserDefaults();
    model = MineViewModel::create();
    model->setBlockWithReturnBlock([this](const Value& answer) { answers.push_back(answer); }, nullptr, nullptr);
    model->downloadCellData();
    answers.clear();
  }
  void TearDown() override { foundation::UserDefaults::resetStandardUserDefaults(); }
  testsupport::TemporarySandbox sandbox;
  std::shared_ptr<MineViewModel> model;
  std::vector<Value> answers;
};

TEST_F(MineViewModelTest, CoinsAndPointsGoToTheirOwnRowsOnly) {
  // A reply with only one of the two values must leave the other row alone. The coin comes as a
  // number and the score as text, and both end up as text in their rows.
  model->parsingRechargeOrTaskPointsWithDic({{"data", {{"coin", 120}}}});
  EXPECT_EQ((*model->dataArray())[1]->detailNumber, "120");
  EXPECT_EQ((*model->dataArray())[2]->detailNumber, "");
  model->parsingRechargeOrTaskPointsWithDic({{"data", {{"total_score", "35"}}}});
  EXPECT_EQ((*model->dataArray())[1]->detailNumber, "120");
  EXPECT_EQ((*model->dataArray())[2]->detailNumber, "35");
  ASSERT_EQ(answers.size(), 2u);
  // Both kinds of reply are answered under the same key, so a listener refreshes the rows without
  // knowing which one changed.
  EXPECT_TRUE(foundation::hasKey(answers[0], "total_scoreAndCoin"));
}

// Feeds each parser a reply that lacks the value it wants, then two complete ones to show that the
// same parsers do answer.
TEST_F(MineViewModelTest, MissingValuesGiveNoAnswerAndAnEmptyLevelListStoresNothing) {
  model->parsingUserLevel({{"data", Value::array()}});
  // Task 2 is not the sign-in, so its status must not be reported as one. The answered reply
  // further down has id 1, as a number instead of text.
  model->parsingDayTaskDataWithDic({{"data", Value::array({{{"id", "2"}, {"status", "0"}}})}});
  model->parsingUserNumberWithDic({{"type", "2"}});
  model->parsingUserWorksNumWithDic(Value::object());
  EXPECT_TRUE(answers.empty());
  // An empty list must not store a made-up level, as the key is read elsewhere as the user's
  // level.
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey(UIViewControllerKP_helper::kExpLevelKey), "");

  // The numeric 7 is reported and stored as the text "7".
  model->parsingUserLevel({{"data", Value::array({{{"exp_lv_id", 7}}})}});
  model->parsingDayTaskDataWithDic({{"data", Value::array({{{"id", 1}, {"status", "1"}}})}});
  ASSERT_EQ(answers.size(), 2u);
  EXPECT_EQ(foundation::stringValue(answers[0], "exp_lv_id"), "7");
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey(UIViewControllerKP_helper::kExpLevelKey), "7");
  EXPECT_EQ(foundation::stringValue(answers[1], "signin_status"), "1");
}

// With no blocks set, an answer has nowhere to go and must simply be dropped. The three rows are
// still built.
TEST_F(MineViewModelTest, ABlocklessViewModelAnswersNowhereWithoutFailing) {
  auto bare = MineViewModel::create();
  bare->downloadCellData();
  bare->parsingSigninDataWithDic(Value::object());
  EXPECT_EQ(bare->dataArray()->size(), 3u);
}

// The collection loads against the stand-in, with the databases of the test's sandbox.
class MineCollectionsTest : public MyPagesFixture {
 protected:
  // The databases and the collection manager are shared objects. Closing them here makes the next
  // use open them in this test's sandbox; closing them in the destructor happens before the base
  // class is taken down.
  MineCollectionsTest() { closeDataBases(); }
  ~MineCollectionsTest() override { closeDataBases(); }
  static void closeDataBases() {
    DataBase::sharedDataBase().closeDataBase();
    NVDataBase::dataBase().closeDataBase();
    MyCollectInfoMgr::resetForTesting();
  }
  // Both collection lists answer two books each.
  void serveCollections() {
    // The action has the same name on both servers but sits under a different controller, so each
    // role needs its own route.
    for (const auto& [role, controller] : {std::pair{devserver::ServerRole::comic, "BookDetail"},
                                           std::pair{devserver::ServerRole::novel, "BookShelf"}}) {
      _server->router().action(role, controller, "get_collect",
                               [](const devserver::DevRequest&, devserver::ServerContext&) {
                                 const Value books = Value::array({Value{{"bid", "7001"}, {"title", "一"}, {"view_type", "0"}},
                                                                   Value{{"bid", "7002"}, {"title", "二"}, {"view_type", "1"}}});
                                 return devserver::DevReply::success(Value{{"data", books}, {"end", "0"}});
                               });
    }
  }
  // Sets the routes before any load can start, and drops the answers given while the rows are
  // built, so a non-empty list later means a collection load has answered.
  std::shared_ptr<MineViewModel> collectionsModel() {
    serveCollections();
    auto model = MineViewModel::create();
    model->setBlockWithReturnBlock([this](const Value& answer) { answers.push_back(answer); }, nullptr, nullptr);
    model->downloadCellData();
    answers.clear();
    return model;
  }
  std::vector<Value> answers;
};

TEST_F(MineCollectionsTest, AFailedComicLoadIsMergedKeepingStoredRows) {
  logIn("101");
  BookCaseItem stored;
  stored.userid = "101";
  stored.bid = "kept";
  stored.title = "stored before";
  // Stored before the load and absent from the server's list, so the test can tell merging from
  // replacing.
  DataBase::sharedDataBase().addCollectUserDataWithItem(stored);
  auto model = collectionsModel();
  // The flag is already set before the first load. It is what makes the manager ask the server,
  // and a successful load clears it.
  ASSERT_TRUE(MyCollectInfoMgr::shareInstance().errorWithComic()) << "nothing loaded yet";
  model->downloadUserComicCollectionData("101");
  ASSERT_TRUE(waitFor([&] { return !answers.empty(); }));
  EXPECT_TRUE(foundation::hasKey(answers.back(), "comic"));
  EXPECT_EQ(_server->lastCall("get_collect").parameter("target_id"), "101");
  const auto& items = MyCollectInfoMgr::shareInstance().MhCollectInfoArray();
  ASSERT_FALSE(items.empty());
  EXPECT_FALSE(MyCollectInfoMgr::shareInstance().errorWithComic());
  const auto& books = (*model->dataArray())[0]->dataArray;
  ASSERT_EQ(books.size(), items.size());
  // The row has to keep the manager's order, not just its number of books.
  EXPECT_EQ(foundation::stringValue(books.front(), "bid"), items.front()->bid);
  auto& dataBase = DataBase::sharedDataBase();
  // Two books from the server and the one kept make three stored rows.
  EXPECT_EQ(dataBase.selectAllBookTableDataWithUserid("101").size(), items.size() + 1) << "the stored row stays";
  EXPECT_EQ(foundation::stringValue(dataBase.selectDataWithItemBid("kept", "101"), "title"), "stored before");

  // A later load answers from the manager without asking again.
  const std::size_t asked = _server->calls("get_collect").size();
  answers.clear();
  // Marks a book as if being edited, to show that answering from the manager resets that state to
  // 0.
  items.front()->editState = 2;
  model->downloadUserComicCollectionData("101");
  // No wait is needed, since the answer from the manager is given within the call.
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(items.front()->editState, 0u);
  EXPECT_EQ(_server->calls("get_collect").size(), asked);
}

TEST_F(MineCollectionsTest, ANovelLoadReplacesTheStoredNovels) {
  logIn("101");
  auto stale = NVCaseModel::modelWithDict({{"bid", "99999"}});
  // A stored novel the server does not list. Unlike the comic row kept in the test above, this one
  // has to disappear.
  NVDataBase::dataBase().addNVDataWithBook(*stale, "101");
  auto model = collectionsModel();
  model->downloadUserNovelCollectionData("101");
  ASSERT_TRUE(waitFor([&] { return !answers.empty(); }));
  EXPECT_TRUE(foundation::hasKey(answers.back(), "novel"));
  const auto& novels = MyCollectInfoMgr::shareInstance().NvCollectInfoArray();
  ASSERT_FALSE(novels.empty());
  EXPECT_EQ((*model->dataArray())[1]->dataArray.size(), novels.size());
  const auto stored = NVDataBase::dataBase().selectNVAllDataWithTableWithUserid("101");
  // Equal sizes rule out leftovers: the two novels loaded are the only ones stored for the user.
  EXPECT_EQ(stored.size(), novels.size());
  EXPECT_TRUE(NVDataBase::dataBase().selectNVDataWithItemBid("99999", "101").empty());
}

TEST_F(MineCollectionsTest, AnotherUsersCollectionNeverReplacesTheOwn) {
  logIn("101");
  auto model = collectionsModel();
  // The logged-in user is 101, and the id passed in belongs to somebody else.
  model->downloadUserComicCollectionData("103");
  ASSERT_TRUE(waitFor([&] { return !answers.empty(); }));
  EXPECT_EQ(_server->lastCall("get_collect").parameter("target_id"), "103");
  // The other user's books do reach the page's row; what must not change is the manager's list and
  // the stored rows of user 101, checked next.
  EXPECT_FALSE((*model->dataArray())[0]->dataArray.empty());
  EXPECT_TRUE(MyCollectInfoMgr::shareInstance().MhCollectInfoArray().empty());
  EXPECT_TRUE(DataBase::sharedDataBase().selectAllBookTableDataWithUserid("101").empty());
}

struct CountCase {
  // A Value, because the count may come as a number or as text, and both have to read the same.
  Value count;
  const char* shown;
};

TEST(MineTableViewHeaderTest, CountsShowInTenThousands) {
  // Below 10000 the number stays as it is, up to 99999 it gets one decimal, and from 100000 on
  // none. So 15000 gives 1.5, 99999 is 9.9999 and rounds up to 10.0, and 123456 gives 12.
  const std::vector<CountCase> cases = {{9999, "9999"},     {"10000", "1.0万"}, {15000, "1.5万"},
                                        {99999, "10.0万"}, {100000, "10万"},   {"123456", "12万"}};
  for (const CountCase& c : cases) EXPECT_EQ(MineTableViewHeader::countText(c.count), c.shown) << c.shown;
}

}  // namespace

namespace {

TEST(MineCollectionCellTest, TheRowShowsItsCoversAndReportsTheTappedBook) {
  auto cell = MineCollectionCell::create(MineCollectionCell::Kind::comic, "comicRow");
  auto model = std::make_shared<MineModel>();
  model->title = "漫画收藏";
  model->is_new = "1";
  model->detail = "共5部";
  // Five books, one more than the row has covers for, with the ids 1001 to 1005.
  for (int i = 0; i < 5; ++i) {
    model->dataArray.push_back({{"bid", std::to_string(1001 + i)}, {"title", "书"}, {"thumb", ""}, {"view_type", "1"}});
  }
  cell->setModel(model);
  EXPECT_EQ(cell->visibleCoverCount(), 4u);
  // Each cover answers to its own id; a tap on one reports its book.
  cell->setFrame({0, 0, ui::Screen::mainScreen().bounds().width(), cell->heightForRowWithModel(model)});
  std::vector<std::string> tapped;
  // The book goes in with its id under "bid" and is reported with it under "bookid".
  cell->didSelectImage = [&](const Value& book) { tapped.push_back(foundation::stringValue(book, "bookid")); };
  // Taken out of order, so a cell that reported the first book or counted its taps would fail:
  // slot 2 is 1001 + 2 = 1003, and slot 0 is 1001.
  for (const int slot : {2, 0}) {
    auto cover = ui::testing::findByAccessibilityId(cell, "my.comicCollection." + std::to_string(slot));
    ASSERT_TRUE(cover) << slot;
    ASSERT_TRUE(ui::testing::tap(cover)) << slot;
  }
  EXPECT_EQ(tapped, (std::vector<std::string>{"1003", "1001"}));
  // While is_new is "1", the update notice takes the place of the model's own detail text, which
  // comes back below once the flag is "2".
  EXPECT_EQ(cell->detailLabel()->text(), "有更新");
  EXPECT_FALSE(cell->isNewImageView()->isHidden());
  model->is_new = "2";
  cell->setModel(model);
  EXPECT_EQ(cell->detailLabel()->text(), "共5部");
  model->dataArray.clear();
  // The cell has to be given the model again, even though it is the same object, for the emptied
  // list to show.
  cell->setModel(model);
  EXPECT_EQ(cell->visibleCoverCount(), 0u);
  // An empty collection wins over the detail text, which the model still holds.
  EXPECT_EQ(cell->detailLabel()->text(), "无收藏");
  // Without items: the icon (375 / 24 = 15.625 square, 12 from the top),
  // then 12 and 1 for a comic row, 12 and 6 for a novel row.
  ASSERT_EQ(ui::Screen::mainScreen().bounds().width(), 375);
  // The comic row comes to 40.625 and the novel row below to 45.625. The 5 points between them are
  // the difference in their last gap, 1 against 6.
  EXPECT_DOUBLE_EQ(cell->heightForRowWithModel(model), 12 + 15.625 + 13);
  auto novel = MineCollectionCell::create(MineCollectionCell::Kind::novel, "novelRow");
  EXPECT_DOUBLE_EQ(novel->heightForRowWithModel(model), 12 + 15.625 + 18);
}

}  // namespace
