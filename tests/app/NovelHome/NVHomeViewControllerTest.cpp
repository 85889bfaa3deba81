// The novel tab root as a user meets it: the first start and the replayed
// cache of this app version, the batch of home requests, the four pages and
// what their taps open, and a picture of the novel home.
#include <gtest/gtest.h>

#include "app/Ranking/NovelRank/NVRankViewController.h"
#include "app/Ranking/Rank/KPTuhaoRankController.h"
#include "app/Shared/BookLists/NVHomeRankModel.h"

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>

#include "../Home/HomeTestSupport.h"
#include "app/Home/PosterViewController.h"
#include "app/NovelHome/ClassCollectionView.h"
#include "app/NovelHome/DayUpdateWebView.h"
#include "app/NovelHome/NVCustomerNavBarView.h"
#include "app/NovelHome/NVHomeViewController.h"
#include "app/NovelHome/NVRankHomeTableView.h"
#include "app/NovelHome/RecommendScrollView.h"
#include "app/NovelHome/RecommendViewController.h"
#include "app/Shared/BookLists/NVHomeModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/WebView.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ReplyGate.h"
#include "testing/ScreenExpectations.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/DevRequest.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"

namespace {

using foundation::Value;

// Opens the novel tab root in a window and checks how its counted replies, its stored home and its
// four pages work together. A start replays the stored home if it is complete and of this app
// version, and otherwise shows the HUD; the batch of requests then fills the page once requestFlag
// reaches kCountedRequests. Tests that need the filled page wait with homeFilled and usually drain
// afterwards. The store, the reachability override and the user defaults are state outside the
// controller, so each test sets them before openHome.
class NVHomeViewControllerTest : public hometest::HomeFixture {
 protected:
  // The data base object is shared by the process, so it is closed before the test body stores
  // anything and again afterwards.
  NVHomeViewControllerTest() { NVDataBase::dataBase().closeDataBase(); }
  ~NVHomeViewControllerTest() override { NVDataBase::dataBase().closeDataBase(); }

  static std::string appVersion() { return foundation::Device::current().bundleShortVersion(); }

  std::shared_ptr<NVHomeViewController> openHome() {
    auto home = NVHomeViewController::create();
    show(home);
    return home;
  }

  // Uses >= so that a wait still ends if too many replies were counted; the tests that care about
  // the exact number compare it themselves after a drain.
  bool homeFilled(const std::shared_ptr<NVHomeViewController>& home) {
    return home->requestFlag() >= NVHomeViewController::kCountedRequests;
  }

  // A reply under cache type 2 (the fine picks) naming one book.
  static std::string storedSection(const std::string& title) {
    // The books sit in a "data" array inside the "data" object, unlike the flat "data" array that
    // the other stored entries use.
    return foundation::writeJSON(Value{{"code", 0},
                                       {"data", Value{{"data", Value::array({Value{{"bookid", "5001"},
                                                                                   {"title", title}}})}}}});
  }

  // Every counted entry as a complete cache of this version.
  void storeWholeCache(const std::string& fineTitle) {
    NVDataBase& dataBase = NVDataBase::dataBase();
    // Types 0 to 10 are the eleven entries a replay needs. Type 2 is the one entry holding a book,
    // so seeing its title proves that the replay reached the page.
    for (unsigned type = 0; type < 11; ++type) {
      dataBase.addNVHomeDataCacheWithRequestType(
          type, type == 2 ? storedSection(fineTitle) : R"({"code":0,"data":[]})", appVersion());
    }
  }

  // Many sections share the get_main_recommend action and differ in "type", so counting by action
  // alone could not show which one was asked for twice.
  std::size_t recommendCalls(const std::string& type) {
    std::size_t count = 0;
    for (const auto& call : _server->calls("get_main_recommend")) count += call.parameter("type") == type;
    return count;
  }
};

TEST_F(NVHomeViewControllerTest, AFirstStartShowsTheHUDAndFillsTheRecommendPageFromElevenReplies) {
  auto home = openHome();
  // Checked before any waiting: with nothing stored, the HUD must be up as soon as the page opens.
  EXPECT_TRUE(ui::StatusHUD::isVisible());
  EXPECT_EQ(home->currentPage(), 1) << "the tab opens on the recommend page";
  // The bar numbers its buttons from 1000, so page 1 is button 1001 and page 2 is button 1002.
  EXPECT_EQ(home->customNavBarView()->selectIndex(), 1001u);

  ASSERT_TRUE(waitFor([&] { return homeFilled(home); }));
  drain();
  // Compared after the drain, so a reply that should not be counted would push the number too high
  // and show up here.
  EXPECT_EQ(home->requestFlag(), NVHomeViewController::kCountedRequests);
  EXPECT_FALSE(home->recommendScrollView()->jingPinArr().empty());
  EXPECT_FALSE(home->recommendScrollView()->lunBoArr().empty());
  // Two advertise calls, eight recommend types, one rank and one title request make twelve. The
  // type "28" reply is not counted, which leaves eleven.
  EXPECT_EQ(_server->calls("get_main_advertise").size(), 2u);
  for (const char* type : {"1", "18", "20", "21", "22", "23", "27", "28"}) EXPECT_EQ(recommendCalls(type), 1u) << type;
  EXPECT_EQ(_server->lastCall("get_label_rank").parameter("home"), "1");
  EXPECT_EQ(callCount("get_main_recommend_title"), 1u);
  EXPECT_EQ(callCount("get_tag_list"), 1u);
  EXPECT_EQ(callCount("get_label_rank_pic"), 1u);
  EXPECT_EQ(_server->lastCall("get_main_advertise").parameter("userid"), "0");

  // Eleven replies are cached under this version; the type "28" reply is not.
  NVDataBase& dataBase = NVDataBase::dataBase();
  // Both the text and the version are checked for each type, because a replay depends on the two
  // together.
  for (unsigned type = 0; type < 11; ++type) {
    EXPECT_FALSE(dataBase.selectNVHomeCacheWithRequestType(type).empty()) << type;
    EXPECT_EQ(dataBase.selectNVHomeVersion(type), appVersion()) << type;
  }
  EXPECT_TRUE(dataBase.selectNVHomeCacheWithRequestType(11).empty());
}

TEST_F(NVHomeViewControllerTest, ThePageIsFilledOnlyWhenTheEleventhReplyHasCome) {
  // The zone titles wait on the server until ten other replies are in.
  struct Gate {
    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
  };
  // Shared with the route's handler, which may still be waiting on the server's thread when the
  // test body moves on.
  auto gate = std::make_shared<Gate>();
  const auto openGate = [gate] {
    {
      // The flag changes under the mutex, so a handler cannot miss it between testing the flag and
      // going to sleep.
      const std::lock_guard lock(gate->mutex);
      gate->open = true;
    }
    gate->opened.notify_all();
  };
  _server->router().action(devserver::ServerRole::novel, "LogicCommon", "get_main_recommend_title",
                           [gate](const devserver::DevRequest&, devserver::ServerContext&) {
                             std::unique_lock lock(gate->mutex);
                             // Waiting on the flag, not on the bare signal, covers early wake-ups,
                             // and a request that arrives after the gate has opened passes
                             // straight through.
                             gate->opened.wait(lock, [&] { return gate->open; });
                             return devserver::DevReply::success(
                                 Value::array({Value{{"name", "后宫向"}, {"posid", "21"}, {"thumb", ""}}}));
                           });
  auto home = openHome();
  // The result is kept instead of asserted. An ASSERT would leave the test here with the gate
  // still shut and the handler blocked on it.
  const bool tenCame = waitFor([&] { return home->requestFlag() == NVHomeViewController::kCountedRequests - 1; });
  drain();
  EXPECT_TRUE(tenCame);
  EXPECT_TRUE(ui::StatusHUD::isVisible()) << "ten replies are not the whole home";
  // Ten replies are in, yet none of their books may be on the page: sections are not filled one by
  // one as replies arrive.
  EXPECT_TRUE(home->recommendScrollView()->jingPinArr().empty());

  openGate();
  ASSERT_TRUE(waitFor([&] { return homeFilled(home); }));
  drain();
  EXPECT_FALSE(home->recommendScrollView()->jingPinArr().empty());
  // The HUD needs a moment to go after the page is filled, so time is moved on before looking.
  advance(1);
  EXPECT_FALSE(ui::StatusHUD::isVisible());
}

TEST_F(NVHomeViewControllerTest, TheCacheOfThisVersionShowsBeforeTheNetworkAnswers) {
  storeWholeCache("缓存里的书");
  // One reply of the batch is held, so the batch cannot replace the cache
  // before it has been looked at.
  auto gate = std::make_shared<testsupport::ReplyGate>();
  testsupport::ReplyGate::Opener opener(gate);
  _server->router().action(devserver::ServerRole::novel, "LogicCommon", "get_main_recommend_title",
                           [gate](const devserver::DevRequest&, devserver::ServerContext&) {
                             gate->wait();
                             return devserver::DevReply::success(
                                 Value::array({Value{{"name", "后宫向"}, {"posid", "21"}, {"thumb", ""}}}));
                           });
  auto home = openHome();
  // This and the next three checks do not wait, because the replay has to happen while the page
  // opens.
  EXPECT_FALSE(ui::StatusHUD::isVisible());
  ASSERT_EQ(home->recommendScrollView()->jingPinArr().size(), 1u);
  EXPECT_EQ(home->recommendScrollView()->jingPinArr().front()->title, "缓存里的书");
  EXPECT_TRUE(shows("缓存里的书"));

  // The network batch then replaces it.
  gate->open();
  ASSERT_TRUE(waitFor([&] { return homeFilled(home); }));
  // The cached title must be gone, so the batch replaces the list and does not merely add to it.
  EXPECT_NE(home->recommendScrollView()->jingPinArr().front()->title, "缓存里的书");
}

TEST_F(NVHomeViewControllerTest, ACacheOfAnotherVersionIsDeletedAndAnIncompleteOneReplaysNothing) {
  storeWholeCache("旧版的书");
  // Overwrites entry 0 alone. One entry of another version is enough to reject the whole store,
  // though the other ten carry this version.
  NVDataBase::dataBase().addNVHomeDataCacheWithRequestType(0, R"({"code":0,"data":[]})", "0.0.1");
  // Really offline: a reply must not fill the cache again while the page opens.
  _server->stop();
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto home = openHome();
  EXPECT_TRUE(ui::StatusHUD::isVisible());
  EXPECT_TRUE(home->recommendScrollView()->jingPinArr().empty());
  // Type 2 was stored under this version and is deleted all the same.
  EXPECT_TRUE(NVDataBase::dataBase().selectNVHomeCacheWithRequestType(2).empty()) << "the whole table goes";
  _window.reset();

  // Entries 0-4 only: nothing reaches the page.
  for (unsigned type = 0; type < 5; ++type) {
    NVDataBase::dataBase().addNVHomeDataCacheWithRequestType(
        type, type == 2 ? storedSection("半份缓存") : R"({"code":0,"data":[]})", appVersion());
  }
  auto again = openHome();
  EXPECT_TRUE(ui::StatusHUD::isVisible());
  EXPECT_TRUE(again->recommendScrollView()->jingPinArr().empty());
  EXPECT_FALSE(shows("半份缓存"));
}

TEST_F(NVHomeViewControllerTest, OfflineWithACacheTheRecommendPageShowsAndTheDailyPageSaysSo) {
  storeWholeCache("离线的书");
  _server->stop();
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto home = openHome();
  EXPECT_TRUE(shows("离线的书"));
  EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
  // The daily page comes from the web and has no stored copy, so offline it stays hidden and loads
  // no address at all.
  EXPECT_TRUE(home->dayUpdateWebView()->isHidden());
  EXPECT_TRUE(home->dayUpdateWebView()->webView()->loadedRequests().empty());
  drain();
  // The classes and the rank board are not part of the stored home, so both stay empty after
  // everything has settled.
  EXPECT_EQ(ui::testing::findAll<ui::CollectionViewCell>(home->classView()).size(), 0u);
  EXPECT_EQ(home->rankHomeTableView()->numberOfRowsInSection(0), 0);
}

TEST_F(NVHomeViewControllerTest, RepliesOfAnEarlierBatchDoNotCountTowardARefresh) {
  auto home = openHome();
  // A pull before any reply arrived: the first batch's replies are dropped.
  home->refreshHeader();
  ASSERT_TRUE(waitFor([&] { return homeFilled(home); }));
  drain();
  // Without dropping the older batch, two times eleven replies could be counted, and the page
  // could be filled from a mixture of both.
  EXPECT_EQ(home->requestFlag(), NVHomeViewController::kCountedRequests);
  // Both batches really were sent; it is the replies of the first that are ignored, not its
  // requests that are held back.
  EXPECT_EQ(recommendCalls("1"), 2u);
  EXPECT_FALSE(home->recommendScrollView()->jingPinArr().empty());
}

TEST_F(NVHomeViewControllerTest, APullWithoutNetworkStopsAtOnceWithTheToast) {
  auto home = openHome();
  ASSERT_TRUE(waitFor([&] { return homeFilled(home); }));
  drain();
  // Forgets the requests of the opening, so the zero counts at the end speak of the pull alone.
  _server->clearCalls();
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  // Goes through the header itself, as a finger would, so its way back to rest is tested too.
  home->recommendScrollView()->refreshHeader()->beginRefreshing();
  advance(1);
  EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
  // No request was sent, so no reply will end the refresh; the offline path has to stop the header
  // itself.
  EXPECT_FALSE(home->recommendScrollView()->refreshHeader()->isRefreshing());
  EXPECT_EQ(callCount("get_main_advertise"), 0u);
  EXPECT_EQ(callCount("get_main_recommend"), 0u);
}

TEST_F(NVHomeViewControllerTest, TheBarButtonsTurnThePagesAndTheClassPageAsksForItsTagsEachTime) {
  auto home = openHome();
  ASSERT_TRUE(waitFor([&] { return homeFilled(home) && !home->rankArray().empty(); }));
  // The opening asks for the tags once. That reply must be in before the visits are counted.
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_tag_list") == 1u; }));
  for (int visit = 1; visit <= 2; ++visit) {
    EXPECT_TRUE(ui::testing::tap(ui::testing::findByText(home->customNavBarView(), "分 类")));
    EXPECT_EQ(home->currentPage(), 2);
    // The first visit brings the count to 2 and the second to 3. The second tap comes while the
    // class page is already showing and must ask again all the same.
    ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_tag_list") == 1u + visit; }));
  }
  drain();
  EXPECT_TRUE(shows("恋爱")) << "the novels' tags are the classes";
  EXPECT_EQ(home->customNavBarView()->selectIndex(), 1002u);

  EXPECT_TRUE(ui::testing::tap(ui::testing::findByText(home->customNavBarView(), "日 更")));
  EXPECT_EQ(home->currentPage(), 0);
  // Scrolling to the top moves with the page shown: the daily page takes it over and the recommend
  // page gives it up.
  EXPECT_TRUE(home->dayUpdateWebView()->scrollView()->scrollsToTop());
  EXPECT_FALSE(home->recommendScrollView()->scrollsToTop());
  EXPECT_EQ(home->dayUpdateWebView()->webView()->url(), DayUpdateWebView::novelDayUpdateURL());
  // The page becomes current at once, but its web view stays hidden until a load has finished,
  // hence the wait.
  EXPECT_TRUE(waitFor([&] { return !home->dayUpdateWebView()->isHidden(); })) << "the first finished load shows the page";
}

TEST_F(NVHomeViewControllerTest, TheRankBoardListsTheBoardsAndOpensWhatARowNames) {
  auto home = openHome();
  ASSERT_TRUE(waitFor([&] { return !home->rankArray().empty(); }));
  EXPECT_TRUE(ui::testing::tap(ui::testing::findByText(home->customNavBarView(), "排 行")));
  EXPECT_EQ(home->currentPage(), 3);
  auto board = home->rankHomeTableView();
  // The five rows come from the rank reply; the taps below find their row by name, not by
  // position.
  ASSERT_EQ(board->numberOfRowsInSection(0), 5);
  EXPECT_TRUE(shows("人气榜"));
  EXPECT_TRUE(shows("土豪榜"));

  EXPECT_TRUE(ui::testing::tap(ui::testing::findByText(board, "土豪榜")));
  settle();
  // This board has a screen of its own, while the others share NVRankViewController and pass along
  // the model of the tapped row.
  EXPECT_NE(std::dynamic_pointer_cast<KPTuhaoRankController>(_navigation->topViewController()), nullptr);
  _navigation->popViewController(false);
  settle();
  EXPECT_TRUE(ui::testing::tap(ui::testing::findByText(board, "人气榜")));
  settle();
  auto rank = std::dynamic_pointer_cast<NVRankViewController>(_navigation->topViewController());
  ASSERT_NE(rank, nullptr);
  EXPECT_EQ(rank->homeRankModel()->rank_name, "人气榜");
  EXPECT_EQ(rank->pages().size(), 3u);
  _navigation->popViewController(false);
  settle();

  // Set only after the board is filled, so the rows are still there to tap and the tap itself has
  // to notice that the network is gone.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  EXPECT_TRUE(ui::testing::tap(ui::testing::findByText(board, "新书榜")));
  EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
}

TEST_F(NVHomeViewControllerTest, ATappedRankRowStaysSelectedAndHandsItsRowOn) {
  auto home = openHome();
  ASSERT_TRUE(waitFor([&] { return !home->rankArray().empty(); }));
  EXPECT_TRUE(ui::testing::tap(ui::testing::findByText(home->customNavBarView(), "排 行")));
  auto board = home->rankHomeTableView();
  // What the board hands to the home's block, passed on to it.
  std::vector<std::pair<std::string, long>> handed;
  // The home's own block is copied before it is replaced. The wrapper notes what was handed over
  // and then calls it, so the screen still opens as usual.
  auto opens = board->didSelectBlock;
  board->didSelectBlock = [&handed, opens](const std::shared_ptr<NVHomeRankModel>& chosen, long row) {
    handed.emplace_back(chosen->rank_name, row);
    opens(chosen, row);
  };
  long row = 0;
  // The server decides the order of the boards, so the row is looked up by name.
  while (row < static_cast<long>(home->rankArray().size()) && home->rankArray()[static_cast<std::size_t>(row)]->rank_name != "新书榜") {
    ++row;
  }
  // Row 0 would prove little, as a row number that was lost on the way and left at zero would look
  // right.
  ASSERT_GT(row, 0) << "a row other than the first";

  EXPECT_TRUE(ui::testing::tap(ui::testing::findByText(board, "新书榜")));
  settle();
  ASSERT_NE(std::dynamic_pointer_cast<NVRankViewController>(_navigation->topViewController()), nullptr);
  // One tap must call the block once; a second call would open the screen twice.
  ASSERT_EQ(handed.size(), 1u);
  EXPECT_EQ(handed.front(), std::make_pair(std::string("新书榜"), row));
  _navigation->popViewController(false);
  settle();
  // The selection has to survive the trip to the rank screen and back.
  EXPECT_EQ(board->indexPathForSelectedRow(), std::optional(ui::IndexPath::forRow(row, 0)));
  for (const auto& finding : ui::testing::checkScreen()) ADD_FAILURE() << ui::testing::describe(finding);
}

TEST_F(NVHomeViewControllerTest, TapsOnTheRecommendPageOpenTheirScreens) {
  auto home = openHome();
  ASSERT_TRUE(waitFor([&] { return homeFilled(home); }));
  drain();

  // A more header opens the paged list titled by its zone.
  home->moreButtonClickByTagIndex(501);
  settle();
  auto list = std::dynamic_pointer_cast<RecommendViewController>(ui::testing::visibleViewController(*_window));
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->requestType(), "19");
  EXPECT_EQ(list->titleName(), "精品推荐");
  _navigation->popViewController(false);
  settle();

  // No such section, no topic 6: nothing opens.
  home->moreButtonClickByTagIndex(502);
  home->selectedTopicByIndex(6);
  settle();
  EXPECT_EQ(ui::testing::visibleViewController(*_window), home);

  // A topic of type 1 is a web page; a topic of type 0 a topic list.
  home->selectedTopicByIndex(5);  // advertise type "5"
  settle();
  EXPECT_NE(std::dynamic_pointer_cast<PosterViewController>(ui::testing::visibleViewController(*_window)), nullptr);
  _navigation->popViewController(false);
  settle();
  home->selectedTopicByIndex(0);  // advertise type "3"
  settle();
  list = std::dynamic_pointer_cast<RecommendViewController>(ui::testing::visibleViewController(*_window));
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isTopic());
  // The topic's advertise type is passed on as the list's request type.
  EXPECT_EQ(list->requestType(), "3");
  _navigation->popViewController(false);
  settle();

  // A book of a grid opens its detail page.
  const auto book = home->recommendScrollView()->jingPinArr().front();
  // The grid hands over a book as a plain dictionary, so the model is turned back into one.
  Value item = book->dictionary();
  home->selectedCollectionViewItem(item);
  settle();
  auto detail = std::dynamic_pointer_cast<NVDetailViewController>(ui::testing::visibleViewController(*_window));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->bookid(), book->bookid);
}

TEST_F(NVHomeViewControllerTest, ABookLinkOfTheDailyPageOpensTheNovel) {
  auto home = openHome();
  drain();
  // The link has a second "?" before bookid. Split at "&" and "=" in the usual way, the id would
  // be lost in the value of "a", so it has to be found despite the odd form.
  home->dayUpdateWebView()->webView()->tapLink("http://example.invalid/index.php?m=web_app&a=detail?bookid=5003");
  settle();
  auto detail = std::dynamic_pointer_cast<NVDetailViewController>(ui::testing::visibleViewController(*_window));
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->bookid(), "5003");
}

// A list reply of n small books: 40,000 make about 1 MB, far more than any
// section of the home is laid out for.
// Written out as text: built as a Value and written, 40,000 books take
// longer than the app takes to read them.
std::string homeReplyOfBooks(int count, bool inner) {
  std::string books = "[";
  for (int i = 0; i < count; ++i) {
    if (i > 0) books += ',';
    // A book with a five-digit id takes 31 bytes with its comma, which puts 40,000 books at about
    // 1.2 MB.
    books += R"({"bookid":")" + std::to_string(i) + R"(","title":"b"})";
  }
  books += ']';
  // With inner set, the books lie in data.data, as the recommend and rank replies have them;
  // otherwise they are directly in data, as in the advertise replies.
  return inner ? R"({"code":0,"data":{"data":)" + books + "}}" : R"({"code":0,"data":)" + books + "}";
}

// A reply the stand-in sends without compressing it first (which would take
// it longer than the app takes to read it).
devserver::DevReply sentAsItIs(const std::string& body) {
  auto reply = devserver::DevReply::bytes(body, "text/html");
  // The limit equals the full length of the body, so nothing is cut off.
  reply.cutAfterBytes = body.size();
  return reply;
}

TEST_F(NVHomeViewControllerTest, ListsOfFortyThousandBooksShowTheHeadOfEachSectionAcrossARestart) {
  // The banners, the rank strip, the fine picks, the recent updates and the
  // harem zone get 40,000 books each; the other lists a page of six.
  const auto many = std::make_shared<const std::string>(homeReplyOfBooks(40000, true));
  const auto manyFlat = std::make_shared<const std::string>(homeReplyOfBooks(40000, false));
  const auto six = std::make_shared<const std::string>(homeReplyOfBooks(6, true));
  const auto sixFlat = std::make_shared<const std::string>(homeReplyOfBooks(6, false));
  _server->router().action(devserver::ServerRole::novel, "MainRecommend", "get_main_recommend",
                           [many, six](const devserver::DevRequest& request, devserver::ServerContext&) {
                             const std::string type = request.param("type");
                             // These three types, the rank reply and advertise type "0" make up
                             // the five long lists.
                             const bool isLong = type == "1" || type == "18" || type == "21";
                             return sentAsItIs(isLong ? *many : *six);
                           });
  _server->router().action(devserver::ServerRole::novel, "MainRank", "get_label_rank",
                           [many](const devserver::DevRequest&, devserver::ServerContext&) {
                             return sentAsItIs(*many);
                           });
  _server->router().action(devserver::ServerRole::novel, "MainRecommend", "get_main_advertise",
                           [manyFlat, sixFlat](const devserver::DevRequest& request, devserver::ServerContext&) {
                             return sentAsItIs(request.param("type") == "0" ? *manyFlat : *sixFlat);
                           });
  // Five replies of 1 MB to read, model and store: a generous bound, for a
  // busy machine running the instrumented build.
  auto waitLong = [&](const std::function<bool()>& predicate) { return runUntil(predicate, 300); };

  // Counts the cells that exist as views, not the books held in the arrays: a page may keep a
  // short list and still build too many cells.
  auto builtCells = [&](const std::shared_ptr<NVHomeViewController>& home) {
    auto page = home->recommendScrollView();
    return ui::testing::findAll<ui::CollectionViewCell>(page).size() +
           ui::testing::findAll<ui::TableViewCell>(page).size();
  };
  // Used for the network start and for the stored one, so both have to pass the same limits.
  auto expectHeadsShown = [&](const std::shared_ptr<NVHomeViewController>& home) {
    auto page = home->recommendScrollView();
    EXPECT_FALSE(page->jingPinArr().empty());
    EXPECT_LE(page->jingPinArr().size(), 100u) << "the rest is never shown";
    for (long tag : {RecommendScrollView::kFineGridTag, RecommendScrollView::kNewGridTag,
                     RecommendScrollView::kHaremGridTag, RecommendScrollView::kCooperationGridTag}) {
      // An ASSERT inside a lambda leaves only the lambda, and that needs it to return void. The
      // test itself goes on.
      ASSERT_NE(page->gridWithTag(tag), nullptr) << tag;
      // Six per grid, whether its reply held six books or 40,000.
      EXPECT_EQ(page->gridWithTag(tag)->numberOfItemsInSection(0), 6) << tag;
    }
    EXPECT_EQ(page->recentUpdateTable()->numberOfRowsInSection(0), 6);
    EXPECT_LE(page->cycleScrollView()->imageURLStrings().size(), 10u);
    EXPECT_LT(builtCells(home), 100u);
  };

  {
    auto home = openHome();
    ASSERT_TRUE(waitLong([&] { return homeFilled(home); }));
    drain();
    expectHeadsShown(home);
    // The user scrolls to the foot of the page: still only the heads.
    auto page = home->recommendScrollView();
    // Content height minus visible height is the lowest offset, where the foot of the page is in
    // view.
    page->setContentOffset({0, page->contentSize().height - page->bounds().height()});
    // Lays the page out at its new offset first, so the count includes cells built because of the
    // scrolling.
    _window->layoutIfNeeded();
    EXPECT_LT(builtCells(home), 100u);
  }
  _window.reset();

  // The next start, offline, shows the stored lists the same way.
  _server->stop();
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto again = openHome();
  // No waiting here: the long stored lists must be read and shown while the page opens.
  expectHeadsShown(again);
}

TEST_F(NVHomeViewControllerTest, AStoredHomeThatFailsToShowIsNotTriedAgain) {
  _server->stop();
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  NVDataBase& dataBase = NVDataBase::dataBase();

  // An entry that does not read: nothing shows, and the store goes.
  storeWholeCache("坏缓存旁的书");
  // Replaces entry 4 with JSON that breaks off inside its array. Version and number of entries are
  // still right, so the damage comes to light only when the entry is read.
  dataBase.addNVHomeDataCacheWithRequestType(4, "{\"code\":0,\"data\":{\"data\":[", appVersion());
  auto home = openHome();
  EXPECT_TRUE(ui::StatusHUD::isVisible());
  EXPECT_FALSE(shows("坏缓存旁的书"));
  // One unreadable entry costs all eleven, so the next start does not meet it again.
  for (unsigned type = 0; type < 11; ++type) EXPECT_TRUE(dataBase.selectNVHomeCacheWithRequestType(type).empty());
  _window.reset();

  // A start that died while showing the stored home (its mark is still
  // set): the next one does not show it again.
  storeWholeCache("上次没显示完的书");
  // Set after the store is complete, so the mark is the one thing that speaks against showing it.
  foundation::UserDefaults::standardUserDefaults().setBool("NVHomeCacheReplaying", true);
  auto next = openHome();
  EXPECT_TRUE(ui::StatusHUD::isVisible());
  EXPECT_FALSE(shows("上次没显示完的书"));
  EXPECT_TRUE(dataBase.selectNVHomeCacheWithRequestType(2).empty());
  _window.reset();

  // Once it finished, a good store shows at every start.
  storeWholeCache("好缓存");
  // Two starts in a row: a replay that left its mark set would pass the first round and lose the
  // store in the second.
  for (int start = 0; start < 2; ++start) {
    auto shown = openHome();
    EXPECT_TRUE(shows("好缓存")) << start;
    _window.reset();
  }
}

TEST_F(NVHomeViewControllerTest, GarbageRepliesLeaveTheStoredHomeShownAndStored) {
  storeWholeCache("缓存里的书");
  // Forty megabytes of opening braces, one shared string. As JSON that is a nesting of about 42
  // million levels, which a reader without a depth limit could not survive.
  const auto huge = std::make_shared<const std::string>(std::string(40 * 1024 * 1024, '{'));
  // The requests may be answered at the same time on several threads, so each takes its turn from
  // an atomic counter.
  auto answered = std::make_shared<std::atomic<int>>(0);
  // Every home request gets one kind of garbage, in turn.
  auto garbage = [huge, answered](const devserver::DevRequest&, devserver::ServerContext&) {
    // fetch_add gives the value before adding, so the turns start at case 0. Twelve requests meet
    // each kind three times.
    switch (answered->fetch_add(1) % 4) {
      case 0: return devserver::DevReply::bytes("<html>502 bad gateway</html>", "text/html");
      case 1: return devserver::DevReply::bytes("oops", "text/html", 500);
      case 2: return sentAsItIs(*huge);
      // The last kind is valid JSON with the usual shape, but its code is not a number, so
      // checking that the text can be read is not enough.
      default: return devserver::DevReply::bytes(R"({"code":"x","data":{"data":[]}})", "text/html");
    }
  };
  _server->router().action(devserver::ServerRole::novel, "MainRecommend", "get_main_advertise", garbage);
  _server->router().action(devserver::ServerRole::novel, "MainRecommend", "get_main_recommend", garbage);
  _server->router().action(devserver::ServerRole::novel, "MainRank", "get_label_rank", garbage);
  _server->router().action(devserver::ServerRole::novel, "LogicCommon", "get_main_recommend_title", garbage);

  auto home = openHome();
  EXPECT_TRUE(shows("缓存里的书"));
  // Fourteen requests; the home's twelve get garbage.
  ASSERT_TRUE(waitFor([&] { return answered->load() >= 12; }));
  drain();
  // Failed replies must still end the refresh, or the header would go on turning.
  EXPECT_FALSE(home->recommendScrollView()->refreshHeader()->isRefreshing());
  // Failed replies count as answered, but the home is not built from them.
  EXPECT_LT(home->requestFlag(), NVHomeViewController::kCountedRequests);
  ASSERT_EQ(home->recommendScrollView()->jingPinArr().size(), 1u);
  EXPECT_TRUE(shows("缓存里的书"));
  // The stored entry is looked at as well as the screen, since overwriting it with garbage would
  // not be noticed until the next start.
  EXPECT_NE(NVDataBase::dataBase().selectNVHomeCacheWithRequestType(2).find("缓存里的书"), std::string::npos);
}

TEST_F(NVHomeViewControllerTest, APictureOfTheNovelHome) {
  auto home = openHome();
  ASSERT_TRUE(waitFor([&] { return homeFilled(home); }));
  // Covers and banners arrive from the picture server.
  auto downloader = net::ImageViewLoader::sharedImageDownloader();
  // Nothing loading and nothing queued: an idle moment with pictures still in the queue would
  // leave gaps in the image.
  ASSERT_TRUE(waitFor([&] { return downloader->activeCount() == 0 && downloader->queuedCount() == 0; }));
  const std::filesystem::path png = _sandbox.path("novel-home.png");
  // An ASSERT, because the copy kept at the end needs the file to have been written.
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, png, 2));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ui::testing::keepScreenshot(png, "novel-home.png");
}

}  // namespace
