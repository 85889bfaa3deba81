// The comic home as a user sees it: its two pages filled from the stand-in
// servers, the section cache, "更多", the page titles, the network picture,
// and a picture of the home to look at.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <set>
#include <vector>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Home/HomeBookTileView.h"
#include "app/Home/HomeNetErrorView.h"
#include "app/Home/HomeRecommendPageController.h"
#include "app/Home/HomeVerticalComicCell.h"
#include "app/Home/HomeVerticalComicPageController.h"
#include "app/Home/HomeViewController.h"
#include "app/Home/MoreComicViewController.h"
#include "app/Ranking/Class/KPClassViewController.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/BookLists/KPHomeParsing.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Home/HomeTestSupport.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;

// Whether a downloaded picture shows (a missing bundle picture is an empty one).
bool showsPicture(const ui::ImageView& view) { return view.image() && view.image()->size().width > 0; }

class HomeViewControllerTest : public hometest::HomeFixture {
 protected:
  // Puts the process-wide screen table back, because a test below replaces a route with a block
  // that refers to its own locals. This runs before the HomeFixture teardown that takes down the
  // window and the server.
  ~HomeViewControllerTest() override { AppScreens::resetForTesting(); }

  // Shows a new home on a new navigation stack and window, which replace those of an earlier call.
  // The home begins loading by itself, so tests set the network status and the stored replies
  // before calling this.
  std::shared_ptr<HomeViewController> openHome() {
    auto home = HomeViewController::create();
    show(home);
    return home;
  }

  // Waits until every section of the recommendation page has books.
  bool waitForAllSections(const std::shared_ptr<HomeViewController>& home) {
    // The lists are asked of the controllers, so stored replies satisfy this as well as fresh
    // ones. It says nothing about what went over the network; homeRequestCount and callCount do.
    return waitFor([&] {
      for (const auto& section : KPHomeParsing::recommendSections()) {
        if (home->recommendController()->booksOfSection(section.tag).empty()) return false;
      }
      return !home->verticalComicController()->comics().empty();
    });
  }

  // The title of the first comic of a recommendation section of type n (the
  // stand-in turns its list by 6 books per type).
  std::string firstTitleOfSectionType(int type) const {
    // Type 1 begins at index 6 and type 2 at index 12; the remainder wraps round when the fixture
    // list is shorter.
    const auto& comics = _server->fixtures().comics();
    return comics[static_cast<std::size_t>(type * 6) % comics.size()].title;
  }

  // A full load adds up to 6: three types of get_main_recommend and one call for each of the other
  // three. A pull on the recommendation page makes 5, without get_tiaoman_recommend.
  std::size_t homeRequestCount() const {
    return callCount("get_main_recommend") + callCount("get_topic_info") + callCount("get_main_update.php") +
           callCount("get_tiaoman_recommend");
  }
};

TEST_F(HomeViewControllerTest, OpensOnTheRecommendationPageFilledFromTheReplies) {
  auto home = openHome();
  ASSERT_TRUE(waitForAllSections(home));

  EXPECT_EQ(home->currentPage(), HomeViewController::kRecommendPage);
  EXPECT_TRUE(shows("精品推荐"));
  EXPECT_TRUE(shows(firstTitleOfSectionType(1)));
  EXPECT_TRUE(shows("热门连载"));
  // The navigation bar gives way to the home's own title bar.
  EXPECT_TRUE(_navigation->isNavigationBarHidden());
  EXPECT_TRUE(shows("推荐"));
  EXPECT_TRUE(shows("条漫"));

  // Each section went out once as a complete URL for the logged-out user.
  std::set<std::string> types;
  // Collecting the types in a set hides a repeated call, so the count of 3 below is needed with it
  // to show that types 1, 2 and 3 went out once each.
  for (const auto& call : _server->calls("get_main_recommend")) {
    types.insert(call.parameter("type"));
    EXPECT_EQ(call.parameter("userid"), "0");
    EXPECT_EQ(call.parameter("start"), "0");
  }
  EXPECT_EQ(types, (std::set<std::string>{"1", "2", "3"}));
  EXPECT_EQ(callCount("get_main_recommend"), 3u);
  EXPECT_EQ(_server->lastCall("get_main_update.php").parameter("beginId"), "0");
  EXPECT_EQ(callCount("get_topic_info"), 1u);

  // Further down: the recent updates show the latest chapter, the other sections follow.
  auto table = home->recommendController()->tableView();
  // The table counts its sections from 0, so the recent updates are section 2 here while their
  // button is named more_3.
  ui::testing::scrollTo(table, {0, table->rectForSection(2).y()});
  const auto* latest = _server->fixtures().comicsByUpdate().front();
  EXPECT_TRUE(shows("最近更新"));
  EXPECT_TRUE(shows("更新至 " + latest->chapters.back().name));
  ui::testing::scrollTo(table, {0, table->contentSize().height - table->bounds().height()});
  EXPECT_TRUE(shows("完结佳作"));
}

TEST_F(HomeViewControllerTest, AFreshCachedReplyIsUsedWithoutARequestAndAStaleOneIsRefreshed) {
  auto first = openHome();
  ASSERT_TRUE(waitForAllSections(first));
  first.reset();
  _window.reset();
  _server->clearCalls();

  // Opened again 180 seconds later: everything shows at once, nothing is asked.
  advance(180);
  // No wait follows, so the text below has to come from the store while the home opens.
  auto again = openHome();
  EXPECT_TRUE(shows("精品推荐"));
  EXPECT_TRUE(shows(firstTitleOfSectionType(1)));
  EXPECT_FALSE(again->verticalComicController()->comics().empty());
  drain();
  EXPECT_EQ(homeRequestCount(), 0u);
  again.reset();
  _window.reset();

  // One second more and the stored replies are stale: shown, and asked for again.
  advance(1);
  // An age of 180 seconds still counts as fresh and 181 does not. The old titles show before the
  // loop runs, and the 6 requests follow.
  auto later = openHome();
  EXPECT_TRUE(shows(firstTitleOfSectionType(1)));
  ASSERT_TRUE(waitFor([&] { return homeRequestCount() == 6u; }));
  EXPECT_EQ(callCount("get_main_recommend"), 3u);
  EXPECT_EQ(callCount("get_tiaoman_recommend"), 1u);
}

// The two pages refresh apart: a pull on the recommendation table asks for its five sections and
// leaves the vertical comics alone.
TEST_F(HomeViewControllerTest, APullAsksForEverySectionAgain) {
  auto home = openHome();
  ASSERT_TRUE(waitForAllSections(home));
  _server->clearCalls();

  auto table = home->recommendController()->tableView();
  auto finger = ui::testing::beginDrag(table, {0, -120});
  ui::testing::release(finger, table);
  ASSERT_TRUE(waitFor([&] { return homeRequestCount() == 5u; }));
  EXPECT_EQ(callCount("get_tiaoman_recommend"), 0u);
}

TEST_F(HomeViewControllerTest, MoreOpensTheSectionsList) {
  auto home = openHome();
  ASSERT_TRUE(waitForAllSections(home));

  EXPECT_TRUE(ui::testing::tap(find("more_1")));
  settle();
  auto more = std::dynamic_pointer_cast<MoreComicViewController>(ui::testing::visibleViewController(*_window));
  ASSERT_NE(more, nullptr);
  EXPECT_EQ(more->typeWay(), MoreComicViewController::kTypeWaySection);
  EXPECT_TRUE(shows("精品推荐"));
  ASSERT_TRUE(waitFor([&] { return !more->dataArray().empty(); }));
  EXPECT_TRUE(shows(firstTitleOfSectionType(1)));
  // The home has used this action for types 1 to 3 already, so the newest call is the one made by
  // the list. It asks for the tapped section from its beginning.
  const auto call = _server->lastCall("get_main_recommend");
  EXPECT_EQ(call.parameter("type"), "1");
  EXPECT_EQ(call.parameter("start"), "0");
}

TEST_F(HomeViewControllerTest, TheRecentUpdatesMoreListsByUpdate) {
  auto home = openHome();
  ASSERT_TRUE(waitForAllSections(home));
  auto table = home->recommendController()->tableView();
  ui::testing::scrollTo(table, {0, table->rectForSection(2).y()});

  EXPECT_TRUE(ui::testing::tap(find("more_3")));
  settle();
  auto more = std::dynamic_pointer_cast<MoreComicViewController>(ui::testing::visibleViewController(*_window));
  ASSERT_NE(more, nullptr);
  EXPECT_TRUE(shows("最近更新"));
  ASSERT_TRUE(waitFor([&] { return !more->dataArray().empty(); }));
  EXPECT_TRUE(shows(_server->fixtures().comicsByUpdate().front()->title));
}

TEST_F(HomeViewControllerTest, ABookOpensItsDetailPage) {
  std::string opened;
  // Notes the id and gives back a plain screen, so the test sees which comic was asked for without
  // loading a real detail page.
  AppScreens::shared().comicDetail = [&](const std::string& id) -> AppScreens::Screen {
    opened = id;
    return FatherViewController::create("detail");
  };
  auto home = openHome();
  ASSERT_TRUE(waitForAllSections(home));

  const auto& comics = _server->fixtures().comics();
  const auto& book = comics[6];  // first of section type 1
  // A view type of 1 marks a vertical comic. The check guards the test's data, so a changed
  // fixture stops here and not at a puzzling failure further down.
  ASSERT_EQ(book.viewType, 0);
  EXPECT_TRUE(ui::testing::tap(ui::testing::findByText(_window, book.title)));
  settle();
  EXPECT_EQ(opened, book.id);
  EXPECT_TRUE(shows("detail"));
}

TEST_F(HomeViewControllerTest, TheTitlesSwitchPagesAndScrollToRecommandViewComesBack) {
  auto home = openHome();
  ASSERT_TRUE(waitForAllSections(home));
  auto bar = home->naviBar();
  // Button 0 is the vertical page and button 1 the recommendations, the same order as the pages in
  // the pager.
  auto verticalTitle = bar->toolBarBtns()[0];
  auto recommendTitle = bar->toolBarBtns()[1];
  EXPECT_FALSE(recommendTitle->isEnabled()) << "the selected title is the disabled one";

  EXPECT_TRUE(ui::testing::tap(verticalTitle));
  advance(KPNaviBar::kMoveDuration);
  EXPECT_EQ(home->currentPage(), HomeViewController::kVerticalComicPage);
  EXPECT_FALSE(verticalTitle->isEnabled());
  EXPECT_TRUE(recommendTitle->isEnabled());
  const auto& firstVertical = home->verticalComicController()->comics().front();
  EXPECT_TRUE(shows(foundation::stringValue(firstVertical, "title")));
  // Scroll-to-top is handed over with the page: one of the two tables has it at a time, so both
  // have to be switched when the page changes.
  EXPECT_TRUE(home->verticalComicController()->tableView()->scrollsToTop());
  EXPECT_FALSE(home->recommendController()->tableView()->scrollsToTop());

  home->scrollToRecommandView();
  advance(KPNaviBar::kMoveDuration);
  EXPECT_EQ(home->currentPage(), HomeViewController::kRecommendPage);
  // The recommendations are the second page, so they start one pager width in; offset 0 is the
  // vertical page.
  EXPECT_EQ(home->pageScrollView()->contentOffset().x, home->pageScrollView()->bounds().width());
  EXPECT_FALSE(recommendTitle->isEnabled());
  EXPECT_TRUE(verticalTitle->isEnabled());
  EXPECT_TRUE(shows("精品推荐"));
  EXPECT_TRUE(home->recommendController()->tableView()->scrollsToTop());
}

// A page off to the side asks for its content at once, but its cells,
// pictures and text are made only once the pager brings it into view.
TEST_F(HomeViewControllerTest, APageJoinsTheWindowWhenThePagerReachesIt) {
  auto home = openHome();
  ASSERT_TRUE(waitForAllSections(home));
  const auto verticalPage = home->verticalComicController()->view();
  const auto recommendPage = home->recommendController()->view();
  EXPECT_TRUE(recommendPage->window());
  EXPECT_FALSE(verticalPage->window()) << "the page beside the first one was made at launch";
  const std::string firstTitle = foundation::stringValue(home->verticalComicController()->comics().front(), "title");
  // The comic is loaded already, as its title was just read from the controller, but its text is
  // not on the window yet.
  EXPECT_FALSE(shows(firstTitle));

  auto pager = home->pageScrollView();
  // A step of minus one width goes from offset width to 0, from the recommendations to the
  // vertical page.
  ASSERT_TRUE(ui::testing::fling(pager, {-pager->bounds().width(), 0}));
  advance(KPNaviBar::kMoveDuration);
  EXPECT_EQ(home->currentPage(), HomeViewController::kVerticalComicPage);
  EXPECT_TRUE(verticalPage->window());
  EXPECT_TRUE(shows(firstTitle));
  for (const auto& finding : ui::testing::checkScreen()) ADD_FAILURE() << ui::testing::describe(finding);
}

TEST_F(HomeViewControllerTest, SwipingThePagerMovesTheSelectedTitle) {
  auto home = openHome();
  ASSERT_TRUE(waitForAllSections(home));
  auto pager = home->pageScrollView();

  // The other direction of the link: here the pager moves the title, while a tapped title moves
  // the pager. Both must end with the same index.
  ASSERT_TRUE(ui::testing::fling(pager, {-pager->bounds().width(), 0}));
  advance(KPNaviBar::kMoveDuration);
  EXPECT_EQ(home->currentPage(), HomeViewController::kVerticalComicPage);
  EXPECT_EQ(home->naviBar()->selectIndex(), HomeViewController::kVerticalComicPage);
  EXPECT_FALSE(home->naviBar()->toolBarBtns()[0]->isEnabled());
}

TEST_F(HomeViewControllerTest, TheVerticalComicPageListsVerticalComicsPageByPage) {
  auto home = openHome();
  ASSERT_TRUE(waitForAllSections(home));
  // Setting the index from code moves the pager too, so the page is on the window after the move
  // time and has cells to find.
  home->naviBar()->setSelectIndex(HomeViewController::kVerticalComicPage);
  advance(KPNaviBar::kMoveDuration);

  auto page = home->verticalComicController();
  for (const Value& comic : page->comics()) EXPECT_EQ(foundation::stringValue(comic, "view_type"), "1");
  const Value& first = page->comics().front();
  EXPECT_TRUE(shows(foundation::stringValue(first, "title")));
  EXPECT_TRUE(shows("更新至 " + foundation::stringValue(first, "chapter_name")));
  // The picture comes from the page's "cdn" and the comic's "thumb_rank".
  auto cell = std::dynamic_pointer_cast<HomeVerticalComicCell>(
      page->tableView()->cellForRowAtIndexPath(ui::IndexPath::forRow(0, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(waitFor([&] { return showsPicture(*cell->pictureView()); }));

  // The stand-in has fewer vertical comics than a page, so the list ends there.
  EXPECT_EQ(static_cast<long>(page->comics().size()), page->tableView()->numberOfRowsInSection(0));
  std::size_t verticalComics = 0;
  for (const auto& book : _server->fixtures().comics()) verticalComics += book.viewType == 1 ? 1 : 0;
  EXPECT_EQ(page->comics().size(), verticalComics);
}

TEST_F(HomeViewControllerTest, AVerticalComicsClassLabelOpensItsClassAndTheRestOfTheRowTheComic) {
  auto home = openHome();
  ASSERT_TRUE(waitForAllSections(home));
  home->naviBar()->setSelectIndex(HomeViewController::kVerticalComicPage);
  advance(KPNaviBar::kMoveDuration);
  auto page = home->verticalComicController();
  // Copied, so the title and ids stay valid whatever the page does with its list while other
  // screens are open.
  const Value first = page->comics().front();
  const Value classLabel = foundation::dictValue(first, "class_label");
  const std::string className = foundation::stringValue(classLabel, "class_name");
  ASSERT_FALSE(className.empty());

  // The label has its own identifier ending in the book id, so the tap goes to this comic's label
  // and not to the row around it.
  ASSERT_TRUE(ui::testing::tap(find("homeVerticalComic.class." + foundation::stringValue(first, "bookid"))));
  settle();
  auto classPage = std::dynamic_pointer_cast<KPClassViewController>(_navigation->topViewController());
  ASSERT_NE(classPage, nullptr) << "the label opens the class, not the comic";
  EXPECT_EQ(classPage->tagID(), foundation::stringValue(classLabel, "class_id"));
  EXPECT_FALSE(classPage->isNotFromClassfication());
  // The class page sends three calls of this script. Waiting for their replies as well keeps them
  // from arriving in the middle of the checks.
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_tag_book.php") == 3; }));
  for (const auto& call : _server->calls("get_tag_book.php")) {
    EXPECT_EQ(call.parameter("tag"), classPage->tagID());
    EXPECT_EQ(call.parameter("label_type"), "0");
  }
  // The class lists the comic whose label was tapped, under the class's name.
  ASSERT_TRUE(waitFor([&] { return shows(foundation::stringValue(first, "title")); }));
  EXPECT_TRUE(shows(className));
  for (const auto& finding : ui::testing::checkScreen()) ADD_FAILURE() << ui::testing::describe(finding);

  _navigation->popViewController(false);
  settle();
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, foundation::stringValue(first, "title"))));
  settle();
  // The title is part of the row outside the label. Neither the class page nor the home is on top,
  // so the tap has pushed another screen.
  EXPECT_EQ(std::dynamic_pointer_cast<KPClassViewController>(_navigation->topViewController()), nullptr);
  EXPECT_NE(_navigation->topViewController(), home);
}

TEST_F(HomeViewControllerTest, OfflineWithNothingStoredShowsTheNetworkPictureUntilAReload) {
  // Set before the home opens, since its first load already goes by the network status.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto home = openHome();
  auto picture = ui::testing::findView(_window, [](const ui::View& view) {
    return view.accessibilityIdentifier() == "netErrorView" && ui::testing::isVisible(view);
  });
  ASSERT_NE(picture, nullptr);
  EXPECT_TRUE(shows(HomeNetErrorView::kText));
  EXPECT_EQ(homeRequestCount(), 0u);

  // The network has to be back before the tap, or the reload would meet the same offline status.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  EXPECT_TRUE(ui::testing::tap(picture));
  ASSERT_TRUE(waitFor([&] { return !home->recommendController()->booksOfSection(1).empty(); }));
  EXPECT_TRUE(shows(firstTitleOfSectionType(1)));
  EXPECT_FALSE(shows(HomeNetErrorView::kText));
}

TEST_F(HomeViewControllerTest, ARefusedReplyKeepsTheStoredHomeForOffline) {
  std::string firstVertical;
  {
    // This run fills the store with good replies, which the refusals below must leave as they are.
    // A vertical title is kept to compare with what shows later.
    auto first = openHome();
    ASSERT_TRUE(waitForAllSections(first));
    firstVertical = foundation::stringValue(first->verticalComicController()->comics().front(), "title");
  }

  // From now on every section is refused, in each of these ways in turn.
  const std::vector<std::string> refusals = {
      R"({"code":1,"data":{"data":[]},"msg":"系统繁忙"})",
      R"({"code":"2","data":{"data":[]},"msg":"busy"})",
      R"({"data":{"data":[]},"msg":"no code at all"})",
      R"({"code":null,"data":{"data":[]}})",
      R"({"code":"error","data":{"data":[]}})",
      R"([])",
  };
  // The handlers run on the server's threads while the loop below changes the index, hence the
  // atomic. They hold shared and copied data because the server outlives the locals of this test.
  auto refusal = std::make_shared<std::atomic<std::size_t>>(0);
  auto refuse = [refusal, refusals](const devserver::DevRequest&, devserver::ServerContext&) {
    return devserver::DevReply::bytes(refusals[refusal->load()], "text/html");
  };
  // Three lists are actions of MainRecommend and the updates are a script of their own, so the
  // refusal has to be registered in two ways.
  for (const char* action : {"get_main_recommend", "get_topic_info", "get_tiaoman_recommend"}) {
    _server->router().action(devserver::ServerRole::comic, "MainRecommend", action, refuse);
  }
  _server->router().script(devserver::ServerRole::comic, "get_main_update.php", refuse);

  // A pull on each page that is refused leaves what it showed.
  auto pullAndWait = [&](const std::shared_ptr<ui::TableView>& table, const std::string& action) {
    auto finger = ui::testing::beginDrag(table, {0, -120});
    ui::testing::release(finger, table);
    // Exactly one call is expected, which holds because the stored replies are still fresh:
    // opening the home asks for nothing and the pull makes the one request. The header must also
    // have stopped refreshing, so the table has dealt with the refusal.
    return waitForEveryReply([&] { return callCount(action) == 1u && !table->refreshHeader()->isRefreshing(); });
  };
  // Each body is valid JSON but no success: a code other than 0, none, null or text, or no object
  // at all. Those with an object carry an empty list, so taking one at its word would empty the
  // page.
  for (std::size_t i = 0; i < refusals.size(); ++i) {
    SCOPED_TRACE(refusals[i]);
    refusal->store(i);
    _window.reset();
    _server->clearCalls();
    auto home = openHome();
    drain();
    ASSERT_TRUE(pullAndWait(home->recommendController()->tableView(), "get_topic_info"));
    EXPECT_EQ(callCount("get_main_recommend"), 3u);
    EXPECT_TRUE(shows(firstTitleOfSectionType(1)));
    home->naviBar()->setSelectIndex(HomeViewController::kVerticalComicPage);
    advance(KPNaviBar::kMoveDuration);
    ASSERT_TRUE(pullAndWait(home->verticalComicController()->tableView(), "get_tiaoman_recommend"));
    EXPECT_TRUE(shows(firstVertical));
  }

  // Offline, the home still shows the last good replies.
  _window.reset();
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto offline = openHome();
  // None of the refusals was stored: offline, the store is the one source left for these titles.
  EXPECT_TRUE(shows(firstTitleOfSectionType(1)));
  EXPECT_FALSE(shows(HomeNetErrorView::kText));
  offline->naviBar()->setSelectIndex(HomeViewController::kVerticalComicPage);
  advance(KPNaviBar::kMoveDuration);
  EXPECT_TRUE(shows(firstVertical));
  EXPECT_FALSE(shows(HomeNetErrorView::kText));
}

TEST_F(HomeViewControllerTest, ARepliesTooLargeToHoldShowTheNetworkPictureAndStoreNothing) {
  // 40 MB for every section: each is refused by the transport at its first
  // bytes, as a broken connection would be.
  const auto huge = std::make_shared<const std::string>(
      R"({"code":0,"data":{"data":[)" + std::string(40 * 1024 * 1024, ' ') + "]}}");
  // Spaces inside the list keep the text well-formed, so its size is what gets it refused and not
  // its syntax. The handlers share one string, which saves a copy of 40 MB for each registration.
  auto oversized = [huge](const devserver::DevRequest&, devserver::ServerContext&) {
    auto reply = devserver::DevReply::bytes(*huge, "text/html");
    reply.cutAfterBytes = huge->size();  // sent as it is, without compressing it first
    return reply;
  };
  // The vertical list is not replaced and still answers as usual; the recommendation page alone
  // loses its replies.
  for (const char* action : {"get_main_recommend", "get_topic_info"}) {
    _server->router().action(devserver::ServerRole::comic, "MainRecommend", action, oversized);
  }
  _server->router().script(devserver::ServerRole::comic, "get_main_update.php", oversized);

  auto home = openHome();
  // Refusing 40 MB replies takes long in the instrumented build on a busy machine.
  ASSERT_TRUE(runUntil([&] {
    return ui::testing::findView(_window, [](const ui::View& view) {
             return view.accessibilityIdentifier() == "netErrorView" && ui::testing::isVisible(view);
           }) != nullptr;
  }, 120));
  EXPECT_TRUE(shows(HomeNetErrorView::kText));
  for (const auto& section : KPHomeParsing::recommendSections()) {
    EXPECT_TRUE(home->recommendController()->booksOfSection(section.tag).empty()) << section.title;
    // A refused reply must leave no entry, or the next opening could take it for a fresh one and
    // not ask.
    EXPECT_TRUE(KPHomeParsing::cachedSection(section, "0").is_null()) << section.title;
  }
}

TEST_F(HomeViewControllerTest, AStoredSectionItsPageCannotReadIsDroppedAndAskedFor) {
  // Fresh replies of an earlier run, each with an object where the list of
  // books belongs: they must neither show nor stand for a request.
  const std::string time = std::to_string(now());
  // Five sections and the vertical list make the 6 entries stored here, and so the 6 requests
  // expected below.
  std::vector<KPHomeParsing::Section> sections = KPHomeParsing::recommendSections();
  sections.push_back(KPHomeParsing::verticalSection());
  for (const auto& section : sections) {
    // The time is now and the code is 0, so these entries pass as fresh and successful; their
    // shape alone has to make the page drop them.
    DataBase::sharedDataBase().addCacheResponseByUrl(
        KPHomeParsing::sectionURL(section, "0"),
        Value{{"code", 0}, {"data", {{"data", {{"0", {{"bookid", "1"}}}}}}}, {"time", time}});
  }

  auto home = openHome();
  ASSERT_TRUE(waitForAllSections(home));
  EXPECT_EQ(homeRequestCount(), sections.size());
  EXPECT_TRUE(shows(firstTitleOfSectionType(1)));
  // What the server said instead is stored.
  for (const auto& section : sections) {
    // The reply has replaced the bad entry of the same section, so a later opening finds books in
    // it.
    const Value cached = KPHomeParsing::cachedSection(section, "0");
    EXPECT_FALSE(KPHomeParsing::booksInReply(cached).empty()) << section.title;
  }
}

TEST_F(HomeViewControllerTest, ARenderedComicHomeForAPersonToLookAt) {
  auto home = openHome();
  ASSERT_TRUE(waitForAllSections(home));
  // Wait for the covers on screen: each shows its own picture, not the
  // placeholder.
  ASSERT_TRUE(waitFor([&] {
    // Looks up the tiles again in each round, because tiles can be made or reused while the loop
    // runs.
    for (const auto& tile : ui::testing::findAllVisible<HomeBookTileView>(_window)) {
      if (!testsupport::seesPicture(tile->coverView())) return false;
    }
    return true;
  }));
  const auto picture = foundation::Sandbox::temporaryDirectory() / "comic_home.png";
  std::filesystem::create_directories(picture.parent_path());
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, picture));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ui::testing::keepScreenshot(picture, "comic_home.png");

  // The vertical page joins the window only now, so its pictures need a wait of their own.
  home->naviBar()->setSelectIndex(HomeViewController::kVerticalComicPage);
  advance(KPNaviBar::kMoveDuration);
  ASSERT_TRUE(waitFor([&] {
    for (const auto& cell : ui::testing::findAllVisible<HomeVerticalComicCell>(_window)) {
      if (!testsupport::seesPicture(cell->pictureView())) return false;
    }
    return true;
  }));
  const auto vertical = foundation::Sandbox::temporaryDirectory() / "comic_home_vertical.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, vertical));
  ui::testing::keepScreenshot(vertical, "comic_home_vertical.png");
  EXPECT_TRUE(testsupport::screenLooksRight());
}

}  // namespace
