// Personal home pages, following and fans against the stand-in servers:
// following a user counts on both sides, and unfollowing takes it back.
#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"
#include "app/Home/HomeViewController.h"
#include "app/Home/MoreComicViewController.h"
#include "app/My/Fans/KPMyAttentionViewController.h"
#include "app/My/Personal/NVCollectionViewCell.h"
#include "app/My/Personal/PersonalBookRowCell.h"
#include "app/My/Personal/PersonalCollectionController.h"
#include "app/My/Personal/PersonalCollectionGrid.h"
#include "app/My/PersonalHomePageController.h"
#include "app/NovelHome/RecommendViewController.h"
#include "app/Shared/Collection/KPCollectionCell.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/XFR/MHXfrPlazaWorkRequests.h"
#include "platform/net/NetError.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/Screen.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "tests/app/My/MyPagesTestSupport.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;
using mytest::MyPagesFixture;

class PersonalPagesTest : public MyPagesFixture {
 protected:
  std::shared_ptr<PersonalHomePageController> openHomePage(const std::string& userID) {
    auto page = PersonalHomePageController::create();
    page->setPersonalID(userID);
    push(page);
    // This is an expectation because a fatal assertion can't be used in a function that returns a
    // value. Callers dereference the data model, which is there once this wait has succeeded.
    EXPECT_TRUE(waitFor([&] { return page->dataModel().has_value(); }));
    // The page's other lists reload its table as they come: a reload
    // between finger down and up would take a tap away.
    waitForRequests();
    return page;
  }
  // The counts the My page asks for: "1" following, "2" fans.
  long countOf(const std::string& userID, const char* type) {
    auto model = MineViewModel::create();
    // Minus one stands for "no answer yet", so a true count of 0 also ends the wait. It is what
    // the caller gets if the answer never comes.
    long count = -1;
    model->setBlockWithReturnBlock([&](const Value& answer) {
      // Answers of another type are passed over, so a count of fans can't be taken for a count of
      // followed users.
      if (foundation::stringValue(answer, "type") == type) count = foundation::intValue(answer, "count");
    }, nullptr, nullptr);
    model->downloadUserInfoNumberData(userID, type);
    EXPECT_TRUE(waitFor([&] { return count >= 0; }));
    return count;
  }
};

TEST_F(PersonalPagesTest, AHomePageShowsTheUserTheirBooksAndCollections) {
  logIn("101");
  auto page = openHomePage("103");
  const auto& model = *page->dataModel();
  EXPECT_EQ(model.nickname, fixtureUser("103").nickname);
  EXPECT_TRUE(shows(fixtureUser("103").nickname));
  EXPECT_TRUE(page->attentionButton()->isSelected());  // 101 follows 102 and 103
  EXPECT_FALSE(model.dataArray[2].empty());
  EXPECT_FALSE(model.dataArray[3].empty());
  keepPicture("my-personal-home-page.png");
  // Every list's covers answer to ids of their own, even for a book in two
  // lists; a tap on the first collected comic opens it.
  for (long section = 0; section < 4; ++section) {
    const auto& books = model.dataArray[static_cast<std::size_t>(section)];
    // A list without books has no cover to look for.
    if (books.empty()) continue;
    ASSERT_TRUE(ui::testing::showRow(page->tableView(), ui::IndexPath::forRow(0, section)));
    const std::string identifier =
        "personal.book." + std::to_string(section) + "." + foundation::stringValue(books.front(), "bookid");
    const auto named = ui::testing::findView(_window, [&](const ui::View& view) {
      // Visibility is part of the search, so a hidden view that carries the same id doesn't
      // satisfy it.
      return view.accessibilityIdentifier() == identifier && ui::testing::isVisible(view);
    });
    EXPECT_TRUE(named) << identifier;
  }
  ASSERT_TRUE(ui::testing::showRow(page->tableView(), ui::IndexPath::forRow(0, 2)));
  ASSERT_TRUE(ui::testing::tap(find("personal.book.2." + foundation::stringValue(model.dataArray[2].front(), "bookid"))));
  settle();
  EXPECT_NE(visible(), page);
}

TEST_F(PersonalPagesTest, FollowingAndUnfollowingChangeTheCountsOnBothSides) {
  logIn("101");
  // The starting counts come first, as the later ones are read against them: 101 goes from 2
  // followed to 3, and 104 from 2 fans to 3.
  EXPECT_EQ(countOf("101", "1"), 2);
  EXPECT_EQ(countOf("104", "2"), 2);  // 102 and 103 follow 104
  auto page = openHomePage("104");
  EXPECT_FALSE(page->attentionButton()->isSelected());
  tapId("personal.follow");
  // The button turns on when the reply is in, so the counts are asked for after this wait and
  // include the new follow.
  ASSERT_TRUE(waitFor([&] { return page->attentionButton()->isSelected(); }));
  EXPECT_TRUE(toast("添加关注成功"));
  EXPECT_EQ(countOf("101", "1"), 3);
  EXPECT_EQ(countOf("104", "2"), 3);

  // The following list shows the new user first; unfollowing there removes it.
  auto following = KPMyAttentionViewController::create();
  push(following);
  ASSERT_TRUE(waitFor([&] { return following->dataArray().size() == 3; }));
  EXPECT_EQ(following->dataArray().front().userid, "104");
  // The list is put into editing first, and then the row's cancel button is tapped.
  tapId("attention.edit");
  tapId("attention.cancel.104");
  ASSERT_TRUE(waitFor([&] { return following->dataArray().size() == 2; }));
  EXPECT_EQ(countOf("101", "1"), 2);
  EXPECT_EQ(countOf("104", "2"), 2);
}

// The user followed 104 elsewhere while this page showed "not followed": the
// server says so and the button turns on without a word.
TEST_F(PersonalPagesTest, FollowingSomeoneAlreadyFollowedTurnsTheButtonOnSilently) {
  logIn("101");
  auto page = openHomePage("104");
  ASSERT_FALSE(page->attentionButton()->isSelected());
  bool followed = false;
  // The request goes out directly and not through the page, which therefore goes on showing "not
  // followed". The failure block does nothing; a failed request shows up as the wait below running
  // out.
  MHXfrPlazaWorkRequests::sendAddMyPlazaConcernByUserid(
      Value("101"), Value("104"), Value("1"), Value("0"), Value("0"), "", [&](Value&) { followed = true; },
      [](const net::NetError&) {}, false);
  ASSERT_TRUE(waitFor([&] { return followed; }));
  // The fans are now 102, 103 and 101. If this number were wrong, the tap below would not meet an
  // existing follow.
  ASSERT_EQ(countOf("104", "2"), 3);

  tapId("personal.follow");
  ASSERT_TRUE(waitFor([&] { return page->attentionButton()->isSelected(); }));
  // A toast that is missing proves something only after the replies are in and their callbacks
  // have run, hence the wait for an empty request list and the drain.
  ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  drain();
  // Code 50 is the reply to a follow that already exists. A call with no code counts as -1 and
  // fails here.
  EXPECT_EQ(_server->lastCall("add_my_plaza_concern").code.value_or(-1), 50);
  EXPECT_FALSE(toast("已经关注过了"));
  EXPECT_FALSE(toast("添加关注成功"));
  EXPECT_EQ(page->dataModel()->is_concern, "1");
  // The count is still 3, so the second follow added nothing.
  EXPECT_EQ(countOf("104", "2"), 3);
}

TEST_F(PersonalPagesTest, UnfollowingFromTheHomePageTakesTheFanAway) {
  logIn("101");
  auto page = openHomePage("102");
  // 101 follows 102 from the start, so the same button now works as the unfollow button.
  ASSERT_TRUE(page->attentionButton()->isSelected());
  tapId("personal.follow");
  ASSERT_TRUE(waitFor([&] { return !page->attentionButton()->isSelected(); }));
  EXPECT_TRUE(toast("取消关注成功"));
  // The one fan left is somebody other than 101.
  EXPECT_EQ(countOf("102", "2"), 1);
}

TEST_F(PersonalPagesTest, TheOwnPageHidesTheFollowButtonAndLoggedOutFollowingAsksToLogIn) {
  logIn("101");
  auto own = openHomePage("101");
  EXPECT_TRUE(own->attentionButton()->isHidden());
  // The own page is taken off the stack before the user is removed, so the second half starts from
  // the root screen with nobody logged in.
  _navigation->popViewController(false);
  settle();
  UserManager::sharedManager().setUserModel(nullptr);
  auto other = openHomePage("102");
  tapId("personal.follow");
  settle();
  EXPECT_NE(visible(), other);
  // The follow request must not reach the server at all, so the call log is checked as well as the
  // screen.
  EXPECT_TRUE(_server->calls("add_my_plaza_concern").empty());
}

TEST_F(PersonalPagesTest, TheRowsShowAtMostTheirSlotsAndNothingWhenEmpty) {
  auto row = PersonalBookRowCell::create(PersonalBookRowCell::Kind::comic, 4, "row");
  std::vector<Value> books;
  // Six books, with ids 1001 to 1006, are two more than the row's four slots.
  for (int i = 0; i < 6; ++i) books.push_back({{"bookid", std::to_string(1001 + i)}, {"title", "书"}, {"thumb", ""}});
  row->setValueWithArray(books);
  EXPECT_EQ(row->visibleCoverCount(), 4u);
  // The same row is filled again with fewer books, as happens when a table reuses it. Covers left
  // from the first filling must not stay visible.
  row->setValueWithArray({books[0], books[1]});
  EXPECT_EQ(row->visibleCoverCount(), 2u);
  // An empty list takes no height, so its row leaves no gap in the table.
  EXPECT_EQ(row->heightForRowWithArray({}), 0);
  EXPECT_GT(row->heightForRowWithArray(books), 0);
}

// "更多" over a list shows from four comics, three novels, four collected
// comics and three collected novels on.
TEST_F(PersonalPagesTest, EachListsMoreShowsFromItsOwnCount) {
  std::vector<std::size_t> served;
  const auto& fixtures = _server->fixtures();
  // The standing handler is fetched before it is replaced, as the new one calls it for the rest of
  // the answer.
  const auto homePage = _server->router().actionHandler(devserver::ServerRole::comic, "BookDetail", "getTaHomepage");
  _server->router()
      .action(devserver::ServerRole::comic, "BookDetail", "getTaHomepage",
              [homePage, &served, &fixtures](const devserver::DevRequest& request, devserver::ServerContext& context) {
                // The real answer is parsed and its data part kept, so that just the four lists
                // are exchanged and the user's other fields stay as the server gave them.
                Value data = foundation::dictValue(foundation::parseJSON(homePage(request, context).body).value_or(Value()), "data");
                // The keys stand in the order of the page's sections, so served[2] sets the length
                // of the collected comics in section 2.
                const char* const keys[] = {"game", "fiction", "favoriteG", "favoriteF"};
                for (std::size_t list = 0; list < 4; ++list) {
                  Value books = Value::array();
                  for (std::size_t i = 0; i < served[list]; ++i) {
                    // Lists 0 and 2 take comics, lists 1 and 3 novels. at() throws if a case asks
                    // for more books than the fixtures hold.
                    const auto& book = list % 2 == 0 ? fixtures.comics().at(i) : fixtures.novels().at(i);
                    books.push_back({{"bookid", book.id}, {"title", book.title}, {"thumb", ""}, {"view_type", "0"}});
                  }
                  data[keys[list]] = books;
                }
                return devserver::DevReply::success(data);
              })
      .method("GET");
  struct Case {
    std::vector<std::size_t> counts;
    bool shown;
  };
  // The first case stays one below each threshold and the second meets it exactly, which pins the
  // limits at 4, 3, 4 and 3.
  for (const Case& c : {Case{{3, 2, 3, 2}, false}, Case{{4, 3, 4, 3}, true}}) {
    SCOPED_TRACE(c.shown);
    // The handler reads this variable by reference at each request, so the next page gets the new
    // lengths without another registration.
    served = c.counts;
    auto page = openHomePage("102");
    waitForRequests();
    settle();
    for (long section = 0; section < 4; ++section) {
      SCOPED_TRACE(section);
      ASSERT_EQ(page->dataModel()->dataArray[static_cast<std::size_t>(section)].size(),
                c.counts[static_cast<std::size_t>(section)]);
      // Each section is scrolled into view and laid out before its button is looked up, since
      // visibility is what the test compares.
      page->tableView()->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, section), ui::TableViewScrollPosition::middle,
                                                false);
      page->tableView()->layoutIfNeeded();
      drain();
      auto more = find("personal.more." + std::to_string(section));
      // The button exists in both cases; a short list hides it and doesn't remove it.
      ASSERT_TRUE(more);
      EXPECT_EQ(ui::testing::isVisible(*more), c.shown);
    }
    _navigation->popViewController(false);
    settle();
  }
}

TEST_F(PersonalPagesTest, TheCollectionScreenOpensOnTheNovelPageWhenAsked) {
  logIn("101");
  auto collections = PersonalCollectionController::create();
  collections->setTargetID("101");
  // The index is set before the push, so the screen has to open on page 1 without a later switch.
  collections->setIndex(1);
  push(collections);
  EXPECT_EQ(collections->shownIndex(), 1);
  auto novelButton = std::dynamic_pointer_cast<ui::Button>(find("collection.novelButton"));
  ASSERT_NE(novelButton, nullptr);
  EXPECT_TRUE(novelButton->isSelected());
  collections->show(0);
  EXPECT_EQ(collections->shownIndex(), 0);
  EXPECT_FALSE(novelButton->isSelected());
  // The wait keeps the test going until the screen's collection requests have been answered, so
  // none is still open when the fixture closes the window.
  ASSERT_TRUE(waitForEveryReply([&] { return !_server->calls("get_collect").empty(); }));
}

TEST_F(PersonalPagesTest, TurningTheCollectionPageMarksItsButton) {
  logIn("101");
  auto collections = PersonalCollectionController::create();
  collections->setTargetID("101");
  push(collections);
  // One call at this point shows that the comic grid alone has asked for its list.
  ASSERT_TRUE(waitForEveryReply([&] { return _server->calls("get_collect").size() == 1; }));
  auto comicButton = std::dynamic_pointer_cast<ui::Button>(find("collection.comicButton"));
  auto novelButton = std::dynamic_pointer_cast<ui::Button>(find("collection.novelButton"));
  ASSERT_NE(novelButton, nullptr);
  EXPECT_TRUE(comicButton->isSelected());
  auto pager = collections->pageViewController();
  EXPECT_FALSE(pager->turnPage(ui::PageViewControllerNavigationDirection::reverse)) << "nothing lies before the comics";
  ASSERT_TRUE(pager->turnPage(ui::PageViewControllerNavigationDirection::forward));
  // The clock is moved on by a second to let the page turn finish before the shown page and the
  // buttons are read.
  advance(1);
  drain();
  // The pager and the screen must agree on the page object itself, as well as on its index.
  EXPECT_EQ(pager->viewControllers().front(), collections->page(1));
  EXPECT_EQ(collections->shownIndex(), 1);
  EXPECT_TRUE(novelButton->isSelected());
  EXPECT_FALSE(comicButton->isSelected());
  // The novel grid asks for its list once it is shown.
  ASSERT_TRUE(waitForEveryReply([&] { return _server->calls("get_collect").size() == 2; }));
  ASSERT_TRUE(pager->turnPage(ui::PageViewControllerNavigationDirection::reverse));
  advance(1);
  drain();
  EXPECT_EQ(collections->shownIndex(), 0);
  EXPECT_TRUE(comicButton->isSelected());
}

TEST_F(PersonalPagesTest, AHomePageListsTheUsersPlazaWorksPagedAndOpensOne) {
  logIn("101");
  // Logging in has not asked for the image servers, so the single call counted below comes from
  // the opened page.
  ASSERT_TRUE(_server->calls("get_plaza_src_server").empty());
  auto page = openHomePage("103");
  // The works' pictures name their image servers, whose list the page asks for.
  EXPECT_TRUE(waitForEveryReply([&] { return _server->calls("get_plaza_src_server").size() == 1; }));
  ASSERT_TRUE(waitFor([&] { return !page->plazaWorksArray().empty(); }));
  auto call = _server->lastCall("get_plaza_ds_works");
  EXPECT_EQ(call.parameter("dsid"), "103");
  EXPECT_EQ(call.parameter("start"), "0");
  auto table = page->tableView();
  // The works are the last section, after those of the four book lists.
  EXPECT_EQ(table->numberOfSections(), PersonalHomePageController::kWorksSection + 1);
  const long firstPage = table->numberOfRowsInSection(PersonalHomePageController::kWorksSection);
  EXPECT_EQ(firstPage, static_cast<long>(page->plazaWorksArray().size()));
  // A mark of "0" means that the list has ended, so any other value leaves something to pull for.
  EXPECT_NE(page->end(), "0");
  // Pulling up asks from the mark until a page comes back empty.
  for (int pulls = 0; pulls < 20 && page->end() != "0"; ++pulls) {
    // The number of calls is noted before the pull, so the wait can't be satisfied by an earlier
    // request.
    const std::size_t asked = _server->calls("get_plaza_ds_works").size();
    table->refreshFooter()->beginRefreshing();
    ASSERT_TRUE(waitFor([&] {
      return _server->calls("get_plaza_ds_works").size() > asked &&
             MHXfrNetworkHandler::sharedInstance()->networkItems().empty();
    }));
    drain();
  }
  EXPECT_EQ(page->end(), "0");
  for (const auto& work : page->plazaWorksArray()) EXPECT_FALSE(work->workModel()->ID.empty());
  const std::string firstID = page->plazaWorksArray().front()->workModel()->ID;
  ASSERT_TRUE(ui::testing::selectRow(table, {PersonalHomePageController::kWorksSection, 0}));
  settle();
  EXPECT_NE(visible(), page) << "the work " << firstID << " opens";
}

// The author of the first novel: three comics and three novels of their own.
std::string novelAuthor(const devserver::FixtureData& data) { return data.novels().front().authorId; }

std::vector<std::string> titlesBy(const std::vector<devserver::FixtureBook>& books, const std::string& authorId) {
  std::vector<std::string> titles;
  // Titles keep the order of the given list, and an author without books gives an empty result.
  for (const auto& book : books) {
    if (book.authorId == authorId) titles.push_back(book.title);
  }
  return titles;
}

TEST_F(PersonalPagesTest, TheMoreOfTheAuthorsNovelsOpensTheAuthorsNovelList) {
  const std::string author = novelAuthor(_server->fixtures());
  auto page = openHomePage(author);
  const auto& novels = page->dataModel()->dataArray[1];
  // Three is the least number of novels at which the "more" button shows, so this length is needed
  // for the tap below.
  ASSERT_EQ(novels.size(), 3u);
  ASSERT_TRUE(ui::testing::showRow(page->tableView(), ui::IndexPath::forRow(0, 1)));
  ASSERT_TRUE(ui::testing::isVisible(*find("personal.more.1")));
  tapId("personal.more.1");
  settle();
  // The cast also checks the kind of screen that opened, as it gives null for any other.
  auto list = std::dynamic_pointer_cast<RecommendViewController>(visible());
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(list->isAuthorWorks());
  ASSERT_TRUE(waitFor([&] { return !list->dataArray().empty(); }));
  waitForRequests();
  EXPECT_TRUE(shows("TA的小说"));
  const auto call = _server->lastCall("get_author_books");
  // Comics and novels share the action name "get_author_books", so the server's role tells which
  // list was asked for.
  EXPECT_EQ(call.role, devserver::ServerRole::novel);
  EXPECT_EQ(call.parameter("bid"), foundation::stringValue(novels.front(), "bookid"));
  // The server leaves out the book asked by (except "1"): the author's others.
  for (const auto& title : titlesBy(_server->fixtures().novels(), author)) {
    // The first novel is the one the request names, so the server leaves it out and it is not
    // looked for.
    if (title != foundation::stringValue(novels.front(), "title")) {
      EXPECT_TRUE(shows(title)) << title;
    }
  }
  // Each finding becomes a failure with its own description, so one run reports all the layout
  // problems at once.
  for (const auto& finding : ui::testing::checkScreen()) ADD_FAILURE() << ui::testing::describe(finding);
}

TEST_F(PersonalPagesTest, TheMoreOfTheAuthorsComicsOpensEveryComicOfTheAuthor) {
  const std::string author = novelAuthor(_server->fixtures());
  const auto& comics = _server->fixtures().comics();
  std::string otherAuthorsComic;
  for (const auto& comic : comics) {
    // The loop runs to the end, so the last comic by another author is the one kept.
    if (comic.authorId != author) otherAuthorsComic = comic.id;
  }
  // The author's page with a fourth comic in hand, so that "更多" shows.
  const auto homePage = _server->router().actionHandler(devserver::ServerRole::comic, "BookDetail", "getTaHomepage");
  _server->router()
      .action(devserver::ServerRole::comic, "BookDetail", "getTaHomepage",
              [homePage, otherAuthorsComic](const devserver::DevRequest& request, devserver::ServerContext& context) {
                Value data = foundation::dictValue(foundation::parseJSON(homePage(request, context).body).value_or(Value()), "data");
                // The extra comic is appended, which leaves the author's own three in front: 3 + 1
                // makes the four that the button needs, and the first book still belongs to the
                // author.
                data["game"].push_back({{"bookid", otherAuthorsComic}, {"title", "另一部"}, {"thumb", ""}, {"view_type", "0"}});
                return devserver::DevReply::success(data);
              })
      .method("GET");
  auto page = openHomePage(author);
  waitForRequests();
  settle();
  const auto& shown = page->dataModel()->dataArray[0];
  ASSERT_EQ(shown.size(), 4u);
  ASSERT_TRUE(ui::testing::isVisible(*find("personal.more.0")));
  tapId("personal.more.0");
  settle();
  auto list = std::dynamic_pointer_cast<MoreComicViewController>(visible());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->typeWay(), MoreComicViewController::kTypeWayAuthorComics);
  const auto mine = titlesBy(comics, author);
  // The new list must hold the author's three comics and not the four of the changed home page, as
  // it comes from a request of its own.
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == mine.size(); }));
  waitForRequests();
  const auto call = _server->lastCall("get_author_books");
  EXPECT_EQ(call.role, devserver::ServerRole::comic);
  EXPECT_EQ(call.parameter("bid"), foundation::stringValue(shown.front(), "bookid"));
  // Without this parameter the server is not told to leave out the book asked by, so the first
  // comic must appear in the list too.
  EXPECT_FALSE(call.hasParameter("except"));
  EXPECT_TRUE(shows("TA的漫画"));
  for (const auto& title : mine) EXPECT_TRUE(shows(title)) << title;
  EXPECT_FALSE(shows("另一部"));
  for (const auto& finding : ui::testing::checkScreen()) ADD_FAILURE() << ui::testing::describe(finding);
}

TEST_F(PersonalPagesTest, LeavingThePageShowsTheBarAgainUnlessTheComicHomeIsTheRoot) {
  // The same steps run over two roots, and the bar's state after leaving is expected to follow
  // from the root alone.
  const struct {
    bool homeRoot;
    bool barHidden;
  } cases[] = {{false, false}, {true, true}};
  for (const auto& entry : cases) {
    SCOPED_TRACE(entry.homeRoot ? "comic home" : "another screen");
    std::shared_ptr<ui::ViewController> root = FatherViewController::create("root");
    if (entry.homeRoot) root = HomeViewController::create();
    // The root differs in each round, so each builds its own navigation stack and window and
    // doesn't use those of the fixture.
    auto navigation = ui::NavigationController::create(root);
    auto window = ui::testing::makeWindow(navigation);
    settle();
    auto page = PersonalHomePageController::create();
    page->setPersonalID("103");
    navigation->pushViewController(page, false);
    settle();
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    // A screen over the page that leaves the bar as it finds it.
    navigation->pushViewController(ui::ViewController::create(), false);
    settle();
    EXPECT_EQ(navigation->isNavigationBarHidden(), entry.barHidden);
    // Requests of this round end before its window and navigation stack go out of scope.
    waitForRequests();
  }
}

TEST_F(PersonalPagesTest, TheCollectionGridsLayComicsThreeAndNovelsTwoAcross) {
  const struct {
    bool novels;
    double width;
    foundation::EdgeInsets inset;
    double interitem;
    double line;
    double itemWidth;
    double itemHeight;
  } cases[] = {
      {false, 360, {5, 22, 10, 22}, 16, 5, 94, 94.0 / 3 * 4 + 29},
      {false, 375, {5, 22, 10, 22}, 16, 5, 99, 132 + 375 * 29.0 / 360},
      {true, 360, {5, 10, 10, 10}, 7.5, 2, 166.25, 166.25 / 1.2980392156862746},
      {true, 720, {5, 20, 10, 20}, 15, 2, 332.5, 332.5 / 1.2980392156862746},
  };
  for (const auto& entry : cases) {
    SCOPED_TRACE(std::to_string(entry.width) + (entry.novels ? " novels" : " comics"));
    const auto grid = PersonalCollectionGrid::geometry(entry.novels, entry.width);
    EXPECT_EQ(grid.sectionInset, entry.inset);
    EXPECT_DOUBLE_EQ(grid.interitemSpacing, entry.interitem);
    EXPECT_DOUBLE_EQ(grid.lineSpacing, entry.line);
    EXPECT_DOUBLE_EQ(grid.itemSize.width, entry.itemWidth);
    // The height comes from divisions that may be rounded differently, so it gets a small
    // tolerance.
    EXPECT_NEAR(grid.itemSize.height, entry.itemHeight, 1e-9);
  }
}

TEST_F(PersonalPagesTest, TheCollectionGridsShowTheirCellsAndOpenABook) {
  // User 102 starts with every fourth comic and novel collected.
  logIn("101");
  auto collections = PersonalCollectionController::create();
  // The collection belongs to 102 while 101 is logged in, so the list must follow the target id
  // and not the login.
  collections->setTargetID("102");
  push(collections);
  for (long index : {0L, 1L}) {
    SCOPED_TRACE(index == 0 ? "comics" : "novels");
    collections->show(index);
    settle();
    auto grid = collections->page(index);
    ASSERT_TRUE(waitFor([&] { return grid->dataArray().size() >= 3; }));
    waitForRequests();
    const double screenWidth = ui::Screen::mainScreen().bounds().width();
    const auto geometry = PersonalCollectionGrid::geometry(index == 1, screenWidth);
    // The first row of covers: as many across as the grid holds, at the insets and spacings.
    const std::size_t across = index == 0 ? 3 : 2;
    std::vector<std::shared_ptr<ui::CollectionViewCell>> cells;
    // One cell more than fits across is collected, so that cells[across] is the first of the
    // second row and can show the line spacing.
    for (std::size_t item = 0; item <= across; ++item) {
      const std::string id = (index == 0 ? "collection.comic." : "collection.novel.") +
                             foundation::stringValue(grid->dataArray()[item], "bookid");
      auto cell = std::dynamic_pointer_cast<ui::CollectionViewCell>(find(id));
      ASSERT_NE(cell, nullptr) << id;
      cells.push_back(cell);
    }
    for (std::size_t item = 0; item < across; ++item) {
      const auto frame = cells[item]->frame();
      EXPECT_DOUBLE_EQ(frame.minY(), geometry.sectionInset.top);
      EXPECT_DOUBLE_EQ(frame.width(), geometry.itemSize.width);
      EXPECT_DOUBLE_EQ(frame.height(), geometry.itemSize.height);
    }
    EXPECT_NEAR(cells[0]->frame().minX(), geometry.sectionInset.left, 1e-9);
    // Widths cut to whole points leave some spare room. At 360 points three comics of 94 leave 360
    // - 44 - 282 = 34 for two gaps, 17 each where 16 is asked, hence the tolerance of one point.
    EXPECT_NEAR(cells[1]->frame().minX() - cells[0]->frame().maxX(), geometry.interitemSpacing, 1);
    EXPECT_DOUBLE_EQ(cells[across]->frame().minY(), cells[0]->frame().maxY() + geometry.lineSpacing);
    // The cover of a comic stands 3:4, of a novel lies 5:3.
    if (auto comic = std::dynamic_pointer_cast<KPCollectionCell>(cells[0])) {
      EXPECT_DOUBLE_EQ(comic->imageView()->frame().height(), geometry.itemSize.width * 4 / 3);
    } else {
      auto novel = std::dynamic_pointer_cast<NVCollectionViewCell>(cells[0]);
      ASSERT_NE(novel, nullptr);
      EXPECT_DOUBLE_EQ(novel->thumbImageView()->frame().height(), geometry.itemSize.width * 3 / 5);
      EXPECT_DOUBLE_EQ(novel->titleLabel()->frame().minY(), geometry.itemSize.width * 3 / 5);
    }
    EXPECT_TRUE(shows(foundation::stringValue(grid->dataArray()[0], "title")));
    // The covers come (rounded off the main thread) before the screen is checked.
    waitFor([] { return ui::testing::checkScreen().empty(); });
    for (const auto& finding : ui::testing::checkScreen()) ADD_FAILURE() << ui::testing::describe(finding);
  }
  // The loop has ended on the novel page, so the novel grid is the one on screen for this tap.
  const Value novel = collections->page(1)->dataArray()[0];
  tapId("collection.novel." + foundation::stringValue(novel, "bookid"));
  settle();
  EXPECT_NE(visible(), collections) << "the novel's detail page opens";
}

// A comic's cover opens the paged comic's detail or the vertical comic's
// by the comic's kind, in the home page's rows and in the collection grid.
bool opensPagedDetail(const std::shared_ptr<ui::ViewController>& screen) {
  // Both casts are needed: a vertical detail page that also passed as the paged type would
  // otherwise be counted as paged.
  return std::dynamic_pointer_cast<BookDetailViewController>(screen) != nullptr &&
         std::dynamic_pointer_cast<TMBookDetailViewController>(screen) == nullptr;
}
bool opensVerticalDetail(const std::shared_ptr<ui::ViewController>& screen) {
  return std::dynamic_pointer_cast<TMBookDetailViewController>(screen) != nullptr;
}

const devserver::FixtureBook& firstComicOfKind(const devserver::FixtureData& fixtures, int viewType) {
  for (const auto& comic : fixtures.comics()) {
    if (comic.viewType == viewType) return comic;
  }
  // With no match the failure is recorded and the first comic returned, so callers still get a
  // valid reference. That needs at least one comic in the fixtures, which must also outlive the
  // reference.
  ADD_FAILURE() << "no comic of kind " << viewType;
  return fixtures.comics().front();
}

TEST_F(PersonalPagesTest, AHomePageCoverOpensTheDetailOfItsComicsKind) {
  const auto& paged = firstComicOfKind(_server->fixtures(), 0);
  const auto& vertical = firstComicOfKind(_server->fixtures(), 1);
  const auto homePage = _server->router().actionHandler(devserver::ServerRole::comic, "BookDetail", "getTaHomepage");
  _server->router()
      .action(devserver::ServerRole::comic, "BookDetail", "getTaHomepage",
              [homePage, &paged, &vertical](const devserver::DevRequest& request, devserver::ServerContext& context) {
                Value data = foundation::dictValue(foundation::parseJSON(homePage(request, context).body).value_or(Value()), "data");
                // One comic of each kind is served with its view type as text, "0" for the paged
                // and "1" for the vertical one.
                const Value books = Value::array({{{"bookid", paged.id}, {"title", paged.title}, {"thumb", ""}, {"view_type", "0"}},
                                                  {{"bookid", vertical.id}, {"title", vertical.title}, {"thumb", ""}, {"view_type", "1"}}});
                data["game"] = books;
                // The same two books fill both comic lists, so sections 0 and 2 are tested alike,
                // and the section number in the id keeps their covers apart.
                data["favoriteG"] = books;
                return devserver::DevReply::success(data);
              })
      .method("GET");
  struct Case {
    long section;
    std::string bookID;
    // Each case carries the check for the screen it expects, so the loop needs no branch on the
    // comic's kind.
    bool (*opened)(const std::shared_ptr<ui::ViewController>&);
  };
  const Case cases[] = {{0, paged.id, &opensPagedDetail},
                        {0, vertical.id, &opensVerticalDetail},
                        {2, paged.id, &opensPagedDetail},
                        {2, vertical.id, &opensVerticalDetail}};
  auto page = openHomePage("102");
  waitForRequests();
  settle();
  for (const Case& c : cases) {
    const std::string id = "personal.book." + std::to_string(c.section) + "." + c.bookID;
    SCOPED_TRACE(id);
    // The section is scrolled back into view in every round, as the cases move between sections 0
    // and 2.
    page->tableView()->scrollToRowAtIndexPath(ui::IndexPath::forRow(0, c.section), ui::TableViewScrollPosition::middle,
                                              false);
    page->tableView()->layoutIfNeeded();
    drain();
    tapId(id);
    settle();
    EXPECT_TRUE(c.opened(visible()));
    waitForRequests();
    // Going back to the page itself, and not by one step, gives each case the same start however
    // many screens the tap pushed.
    _navigation->popToViewController(page, false);
    settle();
  }
}

TEST_F(PersonalPagesTest, ACollectedComicsCoverOpensTheDetailOfItsKind) {
  // User 102 has collected a vertical comic as well.
  const auto& vertical = firstComicOfKind(_server->fixtures(), 1);
  // The comic is put straight into the server's store before the screen opens, so the first list
  // the grid receives contains it.
  _server->context().collections().with("102", false, [&](devserver::CollectionList& list) {
    list.insert(list.begin(), devserver::CollectedBook{vertical.id, 1765800000, true});
  });
  logIn("101");
  auto collections = PersonalCollectionController::create();
  collections->setTargetID("102");
  push(collections);
  collections->show(0);
  settle();
  auto grid = collections->page(0);
  ASSERT_TRUE(waitFor([&] { return !grid->dataArray().empty(); }));
  waitForRequests();
  // Each kind is paired with its check, and the text is compared with the "view_type" of the
  // listed books.
  for (const auto& [viewType, opened] : {std::pair{"0", &opensPagedDetail}, std::pair{"1", &opensVerticalDetail}}) {
    SCOPED_TRACE(viewType);
    std::string bookID;
    for (const auto& book : grid->dataArray()) {
      // The empty test keeps the first match, so later books of the same kind don't replace it.
      if (bookID.empty() && foundation::stringValue(book, "view_type") == viewType) bookID = foundation::stringValue(book, "bookid");
    }
    ASSERT_FALSE(bookID.empty()) << "user 102 has collected a comic of this kind";
    // The grid is tapped by position, so the id is turned back into an index. The id came from
    // this same list, so the final 0 is not reached.
    const long item = [&] {
      for (std::size_t i = 0; i < grid->dataArray().size(); ++i) {
        if (foundation::stringValue(grid->dataArray()[i], "bookid") == bookID) return static_cast<long>(i);
      }
      return 0L;
    }();
    ASSERT_TRUE(ui::testing::selectItem(grid->collectionView(), ui::IndexPath::forItem(item, 0)));
    settle();
    EXPECT_TRUE(opened(visible()));
    waitForRequests();
    _navigation->popToViewController(collections, false);
    settle();
  }
}

// A collection page says when the user has collected nothing of its kind:
// user 101 starts with no collections, 102 with some of each.
TEST_F(PersonalPagesTest, AnEmptyCollectionSaysSo) {
  struct Case {
    const char* user;
    long index;
    const char* said;  // nullptr: nothing to say
    const char* unsaid;
  };
  // User 101 must see the message of each page and user 102 must not. One of the two texts is null
  // in every row, and the loop branches on which.
  const Case cases[] = {
      {"101", 0, "TA还没有收藏漫画╮(╯▽╰)╭", nullptr},
      {"101", 1, "TA还没有收藏小说╮(╯▽╰)╭", nullptr},
      {"102", 0, nullptr, "TA还没有收藏漫画╮(╯▽╰)╭"},
      {"102", 1, nullptr, "TA还没有收藏小说╮(╯▽╰)╭"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + (c.index == 0 ? " comics" : " novels"));
    auto collections = PersonalCollectionController::create();
    collections->setTargetID(c.user);
    push(collections);
    collections->show(c.index);
    settle();
    auto grid = collections->page(c.index);
    ASSERT_TRUE(grid);
    // Until the list's answer shows one way or the other.
    ASSERT_TRUE(waitFor([&] { return !grid->dataArray().empty() || toast(c.said ? c.said : c.unsaid); }));
    waitForRequests();
    drain();
    if (c.said) {
      EXPECT_TRUE(grid->dataArray().empty());
      EXPECT_TRUE(toast(c.said));
    } else {
      EXPECT_FALSE(grid->dataArray().empty());
      EXPECT_FALSE(toast(c.unsaid));
    }
    // Three seconds pass between cases so that a message is not carried over: the text the first
    // case must show is the one the third must not.
    advance(3);
    _navigation->popViewController(false);
    settle();
  }
}

TEST_F(PersonalPagesTest, AnIdOfZeroOpensNoPage) {
  push(FatherViewController::create("from"));
  // The visible screen is remembered so that it can be compared after the call, which must push
  // nothing on top of it.
  auto from = visible();
  // The static entry point is called with an id of "0", which has to end in a toast on the screen
  // it came from.
  PersonalHomePageController::tryPushToPersonalHomePageVC(Value("0"), *from);
  settle();
  EXPECT_EQ(visible(), from);
  EXPECT_TRUE(toast(PersonalHomePageController::kNoSuchUserText));
}

}  // namespace
