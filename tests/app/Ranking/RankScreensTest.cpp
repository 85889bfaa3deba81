// The comic and novel rank screens against the stand-in servers: which
// board and period each page asks for, paging to the end of a list, lists
// whose "end" is 0, and the coin-spending rank's signed requests.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Home/HomeTestSupport.h"
#include "app/My/PersonalHomePageController.h"
#include "app/Ranking/NovelRank/NVRankPageController.h"
#include "app/Ranking/NovelRank/NVRankTableView.h"
#include "app/Ranking/NovelRank/NVRankViewController.h"
#include "app/Ranking/Rank/KPRankCell.h"
#include "app/Ranking/Rank/KPRankHomeController.h"
#include "app/Ranking/Rank/KPRankListController.h"
#include "app/Ranking/Rank/KPRankTableView.h"
#include "app/Ranking/Rank/KPRankViewController.h"
#include "app/Ranking/Rank/KPTuhaoRankController.h"
#include "app/Ranking/Rank/KPZhanliRankCell.h"
#include "app/Shared/BookLists/KPTuhaoRankModel.h"
#include "app/Shared/BookLists/NVHomeRankModel.h"
#include "app/Shared/BookLists/NVRankModel.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ScreenExpectations.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;

class RankScreensTest : public hometest::HomeFixture {
 protected:
  // No request of the request layer is waiting for its answer.
  static bool idle() { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }

  // Returns the screen it was given with its type kept, so a screen can be created and opened in
  // one expression, as the test of the rank home's pictures does.
  template <class Screen>
  std::shared_ptr<Screen> open(const std::shared_ptr<Screen>& screen) {
    show(FatherViewController::create("漫画"));
    _navigation->navigationBar()->setTranslucent(false);  // as the app's
    _navigation->pushViewController(screen, false);
    settle();
    return screen;
  }

  // Scrolls past the last row, which pulls the load-more footer.
  void pullUp(const std::shared_ptr<ui::TableView>& table) {
    // The furthest resting offset is the content height less the table height, and not below 0 for
    // a short list. Content of 880 in a table of 560 scrolls to 380, which is 60 past the end.
    ui::testing::scrollTo(table, {0, std::max(0.0, table->contentSize().height - table->bounds().height()) + 60});
    drain();
  }

  void answer(devserver::ServerRole role, const std::string& controller, const std::string& action,
              std::function<devserver::DevReply(const devserver::DevRequest&)> reply) {
    _server->router().action(role, controller, action,
                             [reply](const devserver::DevRequest& request, devserver::ServerContext&) {
                               return reply(request);
                             });
  }

  // An unchecked cast, good for the comic pager, whose pages are KPRankListController. Novel
  // pagers hold another page type and are reached through pages().
  static std::shared_ptr<KPRankListController> page(const std::shared_ptr<KPRankViewController>& pager, long index) {
    return std::static_pointer_cast<KPRankListController>(pager->viewcontrollerWithIndex(index));
  }
};

// A page of n books numbered from first, ending at end.
Value rankTestPage(int count, const Value& end, int first) {
  Value items = Value::array();
  for (int i = 0; i < count; ++i) {
    // Ids and titles run on from the first number: 12 books from 900 are 900 to 911. The views of
    // 123456 are what the weekly page shows as 12.3万.
    items.push_back(Value{{"bookid", std::to_string(first + i)}, {"title", "榜单书" + std::to_string(first + i)},
                          {"views", "123456"}, {"status_bz", "1"}, {"gx_type", "3"}});
  }
  // Every page built here names period 1. The test of a reply from another period overwrites this
  // field.
  return Value{{"data", items}, {"end", end}, {"get_type", 1}};
}

TEST_F(RankScreensTest, TheContributionBoardAsksItsThreePeriodsTogetherAndShowsContributionRows) {
  auto pager = KPRankViewController::create();
  pager->setRank_id("4");
  open(pager);
  EXPECT_TRUE(shows("战力榜"));
  // Waits until the three periods are asked and answered, so that the loop reads the full set.
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_book_contribute_rank") == 3; }));
  std::vector<std::string> periods;
  for (const auto& call : _server->calls("get_book_contribute_rank")) {
    periods.push_back(call.parameter("get_type"));
    EXPECT_EQ(call.parameter("userid"), "0");
    EXPECT_EQ(call.parameter("start"), "0");
    // The contribution board has its own action, which takes neither label nor home; those two
    // belong to get_label_rank.
    EXPECT_FALSE(call.hasParameter("label"));
    EXPECT_FALSE(call.hasParameter("home"));
  }
  // The pages may ask in any order, so the periods are sorted before they are compared.
  std::sort(periods.begin(), periods.end());
  EXPECT_EQ(periods, (std::vector<std::string>{"0", "1", "6"}));
  // A contribution board must not ask the click ranking as well.
  EXPECT_EQ(callCount("get_label_rank"), 0u);

  auto week = page(pager, 0);
  ASSERT_TRUE(waitFor([&] { return week->tableView()->dataArray().size() == 10; }));
  auto first = std::dynamic_pointer_cast<KPZhanliRankCell>(week->tableView()->cellForRowAtIndexPath({0, 0}));
  ASSERT_NE(first, nullptr);
  // The first place has a title that is set but empty, so no number is written on its button,
  // while the fourth place shows its number. An empty text is not the same as no title, hence the
  // optional.
  EXPECT_EQ(first->indexBtn()->title(), std::optional<std::string>(""));
  auto fourth = std::dynamic_pointer_cast<KPZhanliRankCell>(week->tableView()->cellForRowAtIndexPath({0, 3}));
  ASSERT_NE(fourth, nullptr);
  EXPECT_EQ(fourth->indexBtn()->title(), std::optional<std::string>("4"));
  EXPECT_NE(first->hotLabel()->text().find("战力值"), std::string::npos);
}

TEST_F(RankScreensTest, TabsJumpToTheirPageAndTheChosenTabTakesNoTouches) {
  auto pager = KPRankViewController::create();
  // No board has this id. The pager still asks for its three lists with the id as it was given,
  // and only the title stays away.
  pager->setRank_id("7");
  open(pager);
  EXPECT_FALSE(shows("人气榜")) << "an unknown board has no title";
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_label_rank") == 3; }));
  EXPECT_EQ(_server->lastCall("get_label_rank").parameter("label"), "7");
  EXPECT_EQ(_server->lastCall("get_label_rank").parameter("home"), "0");

  EXPECT_TRUE(ui::testing::tap(find("tab_总榜")));
  // The indicator moves in an animation; its position is read just after that has ended.
  advance(ThreeTabPagerController::kIndicatorDuration + 0.05);
  EXPECT_EQ(pager->selectedIndex(), 2);
  // Compares the page objects themselves: the page on show must be the very one the pager keeps
  // for index 2, not a second one made for the tap.
  EXPECT_EQ(pager->pageViewController()->viewControllers().front(), pager->viewcontrollerWithIndex(2));
  EXPECT_DOUBLE_EQ(pager->indicateView()->center().x, pager->barButtons()[2]->center().x);
  // The chosen tab takes no touches, so a second tap on it cannot start the same jump again; the
  // tab that was left must take them again.
  EXPECT_FALSE(pager->barButtons()[2]->isUserInteractionEnabled());
  EXPECT_TRUE(pager->barButtons()[0]->isUserInteractionEnabled());
}

TEST_F(RankScreensTest, AClickBoardPagesToTheEndOfItsListAndThenAsksNothingMore) {
  auto pager = KPRankViewController::create();
  pager->setRank_id("6");
  open(pager);
  auto week = page(pager, 0);
  auto table = week->tableView();
  ASSERT_TRUE(waitFor([&] { return table->dataArray().size() == 10; }));
  auto row = std::dynamic_pointer_cast<KPRankCell>(table->cellForRowAtIndexPath({0, 0}));
  ASSERT_NE(row, nullptr);
  EXPECT_NE(row->hotLabel()->text().find("点击"), std::string::npos);
  EXPECT_EQ(row->indexLabel()->text(), "1");
  EXPECT_FALSE(table->refreshFooter()->isFooterHidden()) << "ten rows show the footer";

  const std::size_t total = _server->fixtures().comics().size();
  pullUp(table);
  ASSERT_TRUE(waitFor([&] { return table->dataArray().size() == 20; }));
  pullUp(table);
  ASSERT_TRUE(waitFor([&] { return table->dataArray().size() == total; }));
  ASSERT_TRUE(waitFor([&] { return table->refreshFooter()->state() == ui::RefreshState::noMoreData; }))
      << "the last page ends at 0";
  // Counted once the footer says that the list has ended, so any further request could only come
  // from the pull that follows.
  const auto asked = callCount("get_label_rank");
  pullUp(table);
  drain();
  EXPECT_EQ(callCount("get_label_rank"), asked) << "a list that ended asks nothing more";
  EXPECT_EQ(table->dataArray().size(), total);
}

TEST_F(RankScreensTest, AFirstPageEndingAtZeroKeepsItsRowsAndStopsPaging) {
  // The end mark may arrive as the number 0 or as the text "0", and both must end the list.
  for (const Value& end : {Value(0), Value("0")}) {
    SCOPED_TRACE(end.dump());
    _server->clearCalls();
    // Twelve rows are more than the ten of a usual page, so it is the end mark that stops the
    // paging here and not a short page.
    answer(devserver::ServerRole::comic, "MainRank", "get_label_rank",
           [end](const devserver::DevRequest&) { return devserver::DevReply::success(rankTestPage(12, end, 900)); });
    auto pager = KPRankViewController::create();
    pager->setRank_id("0");
    open(pager);
    auto table = page(pager, 0)->tableView();
    ASSERT_TRUE(waitFor([&] { return table->dataArray().size() == 12; }));
    EXPECT_EQ(table->numberOfRowsInSection(0), 12);
    // The pager's other boards load too; count once every request is answered.
    ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
    drain();
    const auto asked = callCount("get_label_rank");
    // The pull runs against a list that has ended, so the footer has to keep its end state and the
    // count of requests must stay as it was.
    pullUp(table);
    EXPECT_EQ(table->refreshFooter()->state(), ui::RefreshState::noMoreData);
    EXPECT_EQ(callCount("get_label_rank"), asked);
    EXPECT_EQ(table->dataArray().size(), 12u);
  }
}

TEST_F(RankScreensTest, ANextPageEndingAtZeroAddsItsRowsAndEndsTheList) {
  for (const Value& end : {Value(0), Value("0")}) {
    SCOPED_TRACE(end.dump());
    answer(devserver::ServerRole::comic, "MainRank", "get_label_rank", [end](const devserver::DevRequest& request) {
      // The reply depends on where the request starts. From "0" it gives ten books and an end of
      // 10, so the list asks again; any other start gives three books and the end mark.
      const bool first = request.param("start") == "0";
      // The ids run from 100 to 109 and from 200 to 202. With no id in both pages, the 13 rows
      // expected below are ten and three with none repeated.
      return devserver::DevReply::success(first ? rankTestPage(10, Value(10), 100) : rankTestPage(3, end, 200));
    });
    auto pager = KPRankViewController::create();
    pager->setRank_id("0");
    open(pager);
    auto table = page(pager, 0)->tableView();
    ASSERT_TRUE(waitFor([&] { return table->dataArray().size() == 10; }));
    pullUp(table);
    ASSERT_TRUE(waitFor([&] { return table->dataArray().size() == 13; }));
    EXPECT_EQ(table->refreshFooter()->state(), ui::RefreshState::noMoreData);
  }
}

TEST_F(RankScreensTest, TheCoinRankSignsItsRequestsAndOpensAReadersHomePage) {
  auto rank = KPTuhaoRankController::create();
  rank->setRank_id("5");
  // This flag sends the request to the comic server under the comic screen's name. Without it the
  // same screen asks the novel server, as the next test shows.
  rank->setIsFromComic(true);
  open(rank);
  EXPECT_TRUE(shows("土豪榜"));
  ASSERT_TRUE(waitFor([&] { return !rank->tableView()->tuhaoArray().empty(); }));
  const auto call = _server->lastCall("get_user_coin_rank");
  EXPECT_EQ(call.role, devserver::ServerRole::comic);
  EXPECT_EQ(call.parameter("ui"), "KPTuhaoRankVC");
  // The reply code is optional, so a call that was never answered would not pass for a 0.
  EXPECT_EQ(call.code, std::optional<int>(0)) << "the server accepted the signature";
  const auto& users = _server->fixtures().users();
  // One reply brings all the readers; the coin rank is checked without any paging.
  EXPECT_EQ(rank->tableView()->tuhaoArray().size(), users.size());
  EXPECT_TRUE(shows(rank->tableView()->tuhaoArray().front()->nickname));

  // The rows of this table are readers and not books, so choosing one has to lead to a personal
  // page.
  rank->tableView()->didSelectRowAtIndexPath(*rank->tableView(), {0, 0});
  settle();
  auto homePage = std::dynamic_pointer_cast<PersonalHomePageController>(_navigation->topViewController());
  ASSERT_NE(homePage, nullptr) << "a reader's row opens a home page, never a book";
}

TEST_F(RankScreensTest, TheNovelCoinRankAsksTheNovelServer) {
  // The comic flag is left alone here, so this covers the screen's default: the novel server and
  // the novel screen's name in the signed request.
  auto rank = KPTuhaoRankController::create();
  rank->setRank_id("5");
  open(rank);
  ASSERT_TRUE(waitFor([&] { return !rank->tableView()->tuhaoArray().empty(); }));
  const auto call = _server->lastCall("get_user_coin_rank");
  EXPECT_EQ(call.role, devserver::ServerRole::novel);
  EXPECT_EQ(call.parameter("ui"), "NVTuhaoRankVC");
  EXPECT_EQ(call.code, std::optional<int>(0));
}

TEST_F(RankScreensTest, NovelPagesAskTheirPeriodAndTakeOnlyRepliesOfIt) {
  // The novel pager takes its board as a model, with the id for the requests and the name for the
  // title.
  auto board = std::make_shared<NVHomeRankModel>();
  board->rank_id = "12";
  board->rank_name = "新书榜";
  auto pager = NVRankViewController::create();
  pager->setHomeRankModel(board);
  open(pager);
  EXPECT_TRUE(shows("新书榜"));
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_label_rank") == 3; }));
  // Period and home are kept as pairs, because the home value depends on the period: 0 goes with
  // 0, while 1 and 2 go with 1. Separate lists would miss a wrong pairing.
  std::vector<std::pair<std::string, std::string>> asked;
  for (const auto& call : _server->calls("get_label_rank")) {
    EXPECT_EQ(call.role, devserver::ServerRole::novel);
    asked.emplace_back(call.parameter("get_type"), call.parameter("home"));
  }
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::pair<std::string, std::string>>{{"0", "0"}, {"1", "1"}, {"2", "1"}}));
  // All three pages must be filled before the reply is replaced below, or a first load could still
  // pick up the replacement.
  for (const auto& screen : pager->pages()) {
    auto page = std::static_pointer_cast<NVRankPageController>(screen);
    ASSERT_TRUE(waitFor([&] { return page->tableView()->dataArray().size() == 6; })) << "novel lists page by six";
  }

  // A reply of another period never enters the total page's list.
  answer(devserver::ServerRole::novel, "MainRank", "get_label_rank", [](const devserver::DevRequest&) {
    // Four books with ids from 500, marked as period 6. The novel pages ask for 0, 1 and 2, so
    // this reply fits none of them.
    Value reply = rankTestPage(4, Value(0), 500);
    reply["get_type"] = 6;
    return devserver::DevReply::success(reply);
  });
  auto total = std::static_pointer_cast<NVRankPageController>(pager->pages()[2]);
  // A copy taken before the new request, so it stays as it was even if the table's own array
  // changes.
  const auto before = total->tableView()->dataArray();
  total->downloadBookInfoRankData();
  // Waits for the request layer to run empty and not for the list, since the right outcome is that
  // the list does not change. A wait on its size would be met before the reply came.
  ASSERT_TRUE(waitFor([&] { return idle(); }));
  drain();
  EXPECT_EQ(total->tableView()->dataArray().size(), before.size());
  // The size would show that the four foreign books were taken in place of the six; the first id
  // would show it too, as theirs is 500.
  EXPECT_EQ(total->tableView()->dataArray().front()->bookid, before.front()->bookid);
}

TEST_F(RankScreensTest, TheWeeklyPopularityPageShowsAtMostFiftyRowsWithoutTabs) {
  answer(devserver::ServerRole::novel, "MainRank", "get_label_rank",
         [](const devserver::DevRequest&) { return devserver::DevReply::success(rankTestPage(80, Value(80), 1)); });
  auto board = std::make_shared<NVHomeRankModel>();
  board->rank_id = "0";
  auto pager = NVRankViewController::create();
  pager->setHomeRankModel(board);
  // Set before the screen opens. Together with board "0" it gives the weekly page alone: one list,
  // no tabs and a title of its own.
  pager->setIsFromNVHome(true);
  open(pager);
  EXPECT_TRUE(shows("一周人气 (*^__^*)"));
  EXPECT_EQ(find("tab_月榜"), nullptr);
  ASSERT_EQ(pager->pages().size(), 1u);
  auto page = std::static_pointer_cast<NVRankPageController>(pager->pages()[0]);
  // The table keeps all 80 books it received; the limit of fifty applies only to the number of
  // rows it reports.
  ASSERT_TRUE(waitFor([&] { return page->tableView()->dataArray().size() == 80; }));
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), 50);
  // Each row's value line ("12.3万人气") stands clear of the badge under it.
  EXPECT_TRUE(ui::testing::showsText(_window, "12.3万人气"));
  EXPECT_TRUE(testsupport::screenLooksRight());
}

// A board's load-more footer shows under any row (its state says whether
// more follow); the weekly popularity page shows its first fifty rows, with
// its footer when none is left out (a longer list leaves the footer as an
// earlier reload set it).
TEST_F(RankScreensTest, TheFooterShowsUnderAnyRowAndTheWeeklyPageStopsAtFifty) {
  struct Case {
    int rows;
    bool footer;
  };
  // Nine and ten rows lie on both sides of a full page. The end mark equals the number of rows, so
  // 9 rows end at 9, which is not the end of the list, and the footer shows for them just as for
  // ten. No rows, no footer.
  for (const Case& c : {Case{0, false}, Case{9, true}, Case{10, true}}) {
    SCOPED_TRACE(c.rows);
    answer(devserver::ServerRole::comic, "MainRank", "get_label_rank", [c](const devserver::DevRequest&) {
      return devserver::DevReply::success(rankTestPage(c.rows, Value(c.rows), 1));
    });
    auto pager = KPRankViewController::create();
    pager->setRank_id("0");
    open(pager);
    auto table = page(pager, 0)->tableView();
    ASSERT_TRUE(waitFor([&] { return table->dataArray().size() == static_cast<std::size_t>(c.rows); }));
    drain();
    EXPECT_EQ(table->numberOfRowsInSection(0), c.rows);
    EXPECT_EQ(table->refreshFooter()->isFooterHidden(), !c.footer);
  }
  struct Weekly {
    int rows;
    long shown;
    // Left empty where the footer is not to be checked, as with the longer list.
    std::optional<bool> footer;
  };
  // The two cases lie on each side of the limit: 50 rows are shown in full, and of 51 the last one
  // is left out.
  for (const Weekly& c : {Weekly{50, 50, true}, Weekly{51, 50, std::nullopt}}) {
    SCOPED_TRACE(c.rows);
    answer(devserver::ServerRole::novel, "MainRank", "get_label_rank", [c](const devserver::DevRequest&) {
      return devserver::DevReply::success(rankTestPage(c.rows, Value(c.rows), 1));
    });
    auto board = std::make_shared<NVHomeRankModel>();
    board->rank_id = "0";
    auto pager = NVRankViewController::create();
    pager->setHomeRankModel(board);
    pager->setIsFromNVHome(true);
    open(pager);
    auto table = std::static_pointer_cast<NVRankPageController>(pager->pages()[0])->tableView();
    ASSERT_TRUE(waitFor([&] { return table->dataArray().size() == static_cast<std::size_t>(c.rows); }));
    drain();
    EXPECT_EQ(table->numberOfRowsInSection(0), c.shown);
    // Only a case that names a footer state is checked; the 51-row case passes over this.
    if (c.footer) {
      EXPECT_EQ(table->refreshFooter()->isFooterHidden(), !*c.footer);
    }
  }
}

TEST_F(RankScreensTest, TheRankHomeListsTheBoardsAndOpensEachBoardsScreen) {
  auto home = KPRankHomeController::create();
  auto root = FatherViewController::create("漫画");
  show(root);
  // The rank home is a page and not a pushed screen here, so it is nested in the root as child
  // controller and subview before its list is awaited.
  root->addChildViewController(home);
  root->view()->addSubview(home->view());
  ASSERT_TRUE(waitFor([&] { return home->dataArray().size() == 8; }));
  home->tableView()->reloadData();
  drain();
  EXPECT_TRUE(shows("人气榜"));
  EXPECT_TRUE(shows(KPRankHomeController::slogan(0)));

  // Boards whose rows open different kinds of screen: the coin rank in row 3, another controller
  // in row 1 and the contribution pager in row 2. Each is recognised by its title.
  const struct {
    long row;
    const char* title;
  } boards[] = {{3, "土豪榜"}, {1, "潜力榜"}, {2, "战力榜"}};
  for (const auto& board : boards) {
    home->didSelectRowAtIndexPath(*home->tableView(), {0, board.row});
    settle();
    EXPECT_TRUE(shows(board.title)) << board.title;
    _navigation->popViewController(false);
    settle();
  }
  // The coin rank was opened first in the loop, but no later board uses this action, so the last
  // call is still the one from its row.
  const auto coin = _server->lastCall("get_user_coin_rank");
  EXPECT_EQ(coin.role, devserver::ServerRole::comic) << "the comic home's coin rank is the comic one";
}

TEST_F(RankScreensTest, EveryBoardOfTheRankHomeShowsItsPicture) {
  auto home = KPRankHomeController::create();
  auto root = FatherViewController::create("漫画");
  show(root);
  root->addChildViewController(home);
  root->view()->addSubview(home->view());
  ASSERT_TRUE(waitFor([&] { return home->dataArray().size() == 8; }));
  drain();
  // The picture a row shows until its own has loaded. The loop compares each row's image with it
  // to see that the change took place.
  const auto placeholder = graphics::Image::named("icon_cover_home01");
  const auto table = home->tableView();
  for (long row = 0; row < static_cast<long>(home->dataArray().size()); ++row) {
    const std::string name = foundation::stringValue(home->dataArray()[static_cast<std::size_t>(row)], "rank_name");
    SCOPED_TRACE(name);
    // Brings the row to the top, but no further than the table can scroll. With content of 800 in
    // a table of 500 the limit is 300, so a row at 700 is seen after scrolling to 300.
    ui::testing::scrollTo(table, {0, std::min(table->rectForRowAtIndexPath({0, row}).y(),
                                              std::max(0.0, table->contentSize().height - table->bounds().height()))});
    drain();
    auto cell = table->cellForRowAtIndexPath({0, row});
    ASSERT_TRUE(cell);
    // Makes sure that the cell shows this board's name before its picture is judged, so a cell
    // still holding another row's content cannot pass for it.
    ASSERT_TRUE(ui::testing::showsText(cell, name));
    auto picture = std::dynamic_pointer_cast<ui::ImageView>(ui::testing::findByAccessibilityId(cell, "rankHomePicture"));
    ASSERT_TRUE(picture);
    // The picture is loaded after the row is shown, so the test waits for it.
    ASSERT_TRUE(waitFor([&] { return picture->image() && picture->image() != placeholder; }))
        << "the board shows the placeholder instead of its picture";
  }
}

TEST_F(RankScreensTest, TheRankHomesFirstBoardsShowPicturesOfTheirOwn) {
  auto home = open(KPRankHomeController::create());
  ASSERT_TRUE(waitFor([&] { return home->dataArray().size() == 8; }));
  drain();
  std::vector<std::shared_ptr<ui::ImageView>> pictures;
  // Looks only at the boards on screen without scrolling, which are the ones in the screenshot as
  // well.
  for (const auto& cell : home->tableView()->visibleCells()) {
    auto picture = std::dynamic_pointer_cast<ui::ImageView>(ui::testing::findByAccessibilityId(cell, "rankHomePicture"));
    if (picture) pictures.push_back(picture);
  }
  // Guards the checks below: with no pictures the wait would succeed at once, and with fewer than
  // two there would be no pair to compare.
  ASSERT_GE(pictures.size(), 3u);
  ASSERT_TRUE(waitFor([&] {
    return std::ranges::all_of(pictures, [](const auto& picture) { return testsupport::seesPicture(picture); });
  }));
  // Takes each pair once: three pictures give 0 with 1, 0 with 2 and 1 with 2. The pixels are
  // compared and not the image objects, since two separate images can still show the same picture.
  for (std::size_t i = 0; i < pictures.size(); ++i) {
    for (std::size_t j = i + 1; j < pictures.size(); ++j) {
      EXPECT_FALSE(std::ranges::equal(pictures[i]->image()->pixels(), pictures[j]->image()->pixels())) << i << " " << j;
    }
  }
  const auto path = _sandbox.path("rank-home.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, path));
  ui::testing::keepScreenshot(path, "ranking-rank-home.png");
  EXPECT_TRUE(testsupport::screenLooksRight());
}

TEST_F(RankScreensTest, ARankBoardRendersToAPicture) {
  auto pager = KPRankViewController::create();
  pager->setRank_id("0");
  open(pager);
  auto week = page(pager, 0);
  ASSERT_TRUE(waitFor([&] { return week->tableView()->dataArray().size() == 10; }));
  // Lets a second of animation time pass after the ten rows have arrived, so the picture is not
  // taken in the middle of a change.
  advance(1);
  drain();
  const auto path = _sandbox.path("rank-board.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, path));
  ui::testing::keepScreenshot(path, "ranking-rank-board.png");
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_TRUE(testsupport::screenLooksRight());
}

}  // namespace
