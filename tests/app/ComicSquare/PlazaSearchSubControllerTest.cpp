/*
 * Drives the plaza search screen against a server in the same process and compares what the screen
 * holds, what the local database stores and which calls the server received. A test opens a screen
 * for one search type, submits a word through the bar or the keyboard, waits until the reply is
 * handled, then reads the history table or the results list. The type decides which server action
 * is asked and which stored history the words join. Call counts have to be read before a search
 * starts, because the waits look for one call more than that number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ComicSquare/PlazaSearchSubController.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"
#include "app/Shared/Plaza/Model/SquareModel.h"
#include "app/Shared/Plaza/Model/PlazaModelTheme.h"
#include "app/ComicSquare/View/CFCollectionView.h"
#include "app/ComicSquare/Search/PSHistoryTable.h"
#include "app/ComicSquare/Search/PSSubResultsTable.h"
#include "app/ComicSquare/Search/SearchModel.h"
#include "app/Shared/Plaza/Model/PlazaModelDashenList.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Typing.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/ComicSquare/PlazaTestSupport.h"
#include "tools/devserver/ListPage.h"

namespace {

using plazatest::kThemeSearch;

class PlazaSearchSubControllerTest : public plazatest::PlazaFixture {
 protected:
  // Sets the type and placeholder before the screen goes into a window, then waits out the
  // transition.
  std::shared_ptr<PlazaSearchSubController> openSearch(unsigned type) {
    auto search = PlazaSearchSubController::create();
    search->setSearchType(type);
    search->setPlaceholder("圈子名称");
    show(search);
    settle();
    return search;
  }
  // The word in the bar and the keyboard's search key.
  void search(const std::shared_ptr<PlazaSearchSubController>& screen, const std::string& word) {
    // Taken before the search, so the wait below ends on this search's call and not on an earlier
    // one.
    const std::size_t before = callCount(kThemeSearch);
    screen->searchBar()->setText(word);
    // Calls the bar's delegate method directly, without focus or typing. The helper suits theme
    // searches alone, since it waits for that action.
    screen->searchBarSearchButtonClicked(*screen->searchBar());
    ASSERT_TRUE(waitForCalls(kThemeSearch, before + 1));
    drain();
  }
  // Reads the models behind the history table, newest word first.
  static std::vector<std::string> shownWords(const std::shared_ptr<PlazaSearchSubController>& screen) {
    std::vector<std::string> words;
    for (const auto& model : screen->historyTable()->historyArray()) words.push_back(model->content);
    return words;
  }
  // Reads the database rows for one type, which come oldest first, the reverse of the table. Theme
  // searches are stored under "3".
  static std::vector<std::string> storedWords(const std::string& type) {
    std::vector<std::string> words;
    for (const auto& row : DataBase::sharedDataBase().selectPlazaSearchHisWithType(type)) {
      words.push_back(foundation::stringValue(row, "content"));
    }
    return words;
  }
};

TEST_F(PlazaSearchSubControllerTest, TheHistoryKeepsEachWordOnceNewestFirstAndAtMostTen) {
  auto screen = openSearch(PlazaSearchSubController::themes);
  search(screen, "abc");
  // Searching the same word again must still reach the server, as the helper waits for a new call,
  // yet leave a single stored row.
  search(screen, "abc");
  EXPECT_EQ(storedWords("3"), (std::vector<std::string>{"abc"}));
  search(screen, "def");
  // A repeated word moves to the front: the order goes from def, abc to abc, def.
  search(screen, "abc");
  EXPECT_EQ(shownWords(screen), (std::vector<std::string>{"abc", "def"}));

  // Words are values, whatever they hold.
  const std::string quoted = "it's'); DROP TABLE plazaHistory;--";
  // The quote, bracket and semicolon must come back unchanged, as part of the word.
  search(screen, quoted);
  EXPECT_EQ(shownWords(screen).front(), quoted);

  // With def, abc and the quoted word this makes twelve different words, two over the limit of
  // ten. Searching abc again made def the oldest, so def and abc drop out and the quoted word
  // becomes the oldest left.
  for (int i = 1; i <= 9; ++i) search(screen, "w" + std::to_string(i));
  const auto stored = storedWords("3");
  ASSERT_EQ(stored.size(), 10u);
  EXPECT_EQ(stored.front(), quoted) << "the two oldest words, def and abc, went";
  EXPECT_EQ(stored.back(), "w9");
  EXPECT_EQ(shownWords(screen).front(), "w9");
  EXPECT_TRUE(storedWords("5").empty()) << "other types keep their own words";
}

TEST_F(PlazaSearchSubControllerTest, ResultsReplaceTheHistoryAndABlankWordSearchesNothing) {
  auto screen = openSearch(PlazaSearchSubController::themes);
  ASSERT_TRUE(ui::testing::focus(std::static_pointer_cast<ui::View>(screen->searchBar()->searchField())));
  ASSERT_TRUE(ui::testing::typeText("   "));
  ASSERT_TRUE(ui::testing::pressReturn());
  // Gives a request the chance to go out, so that the zero count below means something.
  drain();
  EXPECT_EQ(callCount(kThemeSearch), 0u);
  EXPECT_TRUE(shownWords(screen).empty());

  search(screen, "圈");
  // A handled reply is not taken as proof of rows; the table itself is watched until it has some.
  ASSERT_TRUE(waitFor([&] { return !screen->resultsTable()->dataArray().empty(); }));
  EXPECT_EQ(_server->lastCall(kThemeSearch).parameter("content"), "圈");
  EXPECT_EQ(_server->lastCall(kThemeSearch).parameter("start"), "0");
  EXPECT_TRUE(screen->historyTable()->isHidden());
  EXPECT_FALSE(screen->resultsTable()->isHidden());
  EXPECT_EQ(screen->resultsTable()->dataArray().size(), 8u);
  // Fewer than a full page: no more pages to ask for.
  EXPECT_EQ(screen->resultsTable()->refreshFooter()->state(), ui::RefreshState::noMoreData);

  // Emptying the bar brings the history back.
  screen->searchBar()->setText("");
  // The delegate method is called by hand after the text is set, so the screen is told of the
  // empty bar.
  screen->textDidChange(*screen->searchBar(), "");
  drain();
  EXPECT_FALSE(screen->historyTable()->isHidden());
  EXPECT_TRUE(screen->resultsTable()->isHidden());

  ui::testing::tap(find("plazaClearHistory"));
  drain();
  EXPECT_TRUE(shownWords(screen).empty());
  // Clearing has to empty the database as well as the table, or the words would return with the
  // next screen.
  EXPECT_TRUE(storedWords("3").empty());
}

TEST_F(PlazaSearchSubControllerTest, StarResultsPageOnFromTheRowsShownAndStopAtTheLastPage) {
  constexpr const char* kStarSearch = "get_plaza_hot_user_list";
  auto screen = openSearch(PlazaSearchSubController::stars);
  const auto results = screen->resultsTable();
  // Reads the rows afresh on each call. A row without a star gives an empty name, which then fails
  // the comparison with the expected names.
  const auto names = [&] {
    std::vector<std::string> shown;
    for (const auto& row : results->dataArray()) shown.push_back(row.star ? row.star->nickname : "");
    return shown;
  };
  ASSERT_TRUE(ui::testing::focus(std::static_pointer_cast<ui::View>(screen->searchBar()->searchField())));
  ASSERT_TRUE(ui::testing::typeText("圈友6"));
  ASSERT_TRUE(ui::testing::pressReturn());
  ASSERT_TRUE(waitForCalls(kStarSearch, 1));
  ASSERT_TRUE(waitFor([&] { return !results->dataArray().empty(); }));
  drain();
  EXPECT_EQ(_server->lastCall(kStarSearch).parameter("start"), "0");

  // The first page shows before the list is pulled.
  ASSERT_TRUE(ui::testing::isVisible(*results));
  EXPECT_TRUE(screen->historyTable()->isHidden());
  ASSERT_EQ(names().size(), 10u);
  EXPECT_EQ(names().front(), "圈友601");
  EXPECT_TRUE(shows("圈友601"));
  // Ten rows are a full page, so the screen cannot yet know whether more follow and the footer
  // must stay open.
  EXPECT_NE(results->refreshFooter()->state(), ui::RefreshState::noMoreData);
  EXPECT_TRUE(testsupport::screenLooksRight());

  // The next page starts after the ten rows shown and is the last.
  pullUp(results, kStarSearch);
  // The start value is the number of rows already held, not a page number.
  EXPECT_EQ(_server->lastCall(kStarSearch).parameter("start"), "10");
  EXPECT_EQ(_server->lastCall(kStarSearch).parameter("content"), "圈友6");
  std::vector<std::string> expected;
  // 601 to 618 are eighteen stars: ten from the first page and eight from the second, which is
  // short and so ends the list.
  for (int id = 601; id <= 618; ++id) expected.push_back("圈友" + std::to_string(id));
  EXPECT_EQ(names(), expected) << "each star once, in the server's order";
  EXPECT_EQ(results->refreshFooter()->state(), ui::RefreshState::noMoreData);

  // Past the last page a pull asks for nothing more.
  const std::size_t asked = callCount(kStarSearch);
  results->layoutIfNeeded();
  // Scrolls 60 points past the end by hand. pullUp would not do here, because it waits for a
  // further call and this pull must not cause one.
  ASSERT_TRUE(ui::testing::scrollTo(results, {0, results->contentSize().height - results->bounds().height() + 60}));
  drain();
  EXPECT_EQ(callCount(kStarSearch), asked);
  EXPECT_EQ(names().size(), expected.size());
}

// Each kind of result, pulled up to its end, shows every row the server gave
// once, in its order, whichever page ends the list (the one that brings the
// last rows, or the empty one after them), and the end says so. (The words
// find fewer than a full page; the older search's test pages further.)
TEST_F(PlazaSearchSubControllerTest, EveryResultServedShowsOnceWhicheverPageEndsTheList) {
  struct Case {
    unsigned type;
    const char* action;
    const char* word;
  };
  const std::vector<Case> cases = {{PlazaSearchSubController::themes, kThemeSearch, "圈"},
                                   {PlazaSearchSubController::materials, "search_matrials_list", "星"},
                                   {PlazaSearchSubController::starWorks, "get_plaza_ds_works", "画"},
                                   {PlazaSearchSubController::themeWorks, "get_plaza_theme_works", "画"}};
  for (const Case& c : cases) {
    for (const char* form : {"rows", "empty"}) {
      SCOPED_TRACE(std::string(c.action) + " " + form);
      // Chooses how the server ends a list: "rows" with the page that brings the last rows,
      // "empty" with an empty page after them.
      _server->context().setSetting(devserver::ListPage::kEndSetting, form);
      auto screen = PlazaSearchSubController::create();
      screen->setSearchType(c.type);
      // Both ids are set whatever the type, so one setup serves the four cases.
      screen->setDashen_id("103");
      screen->setTheme_id("301");
      show(screen);
      settle();
      // The server's log keeps growing over the eight rounds, so this marks where the current
      // round's calls begin.
      const std::size_t first = _server->calls().size();
      const std::size_t before = callCount(c.action);
      ASSERT_TRUE(ui::testing::focus(std::static_pointer_cast<ui::View>(screen->searchBar()->searchField())));
      ASSERT_TRUE(ui::testing::typeText(c.word));
      ASSERT_TRUE(ui::testing::pressReturn());
      ASSERT_TRUE(waitForCalls(c.action, before + 1));
      drain();
      std::shared_ptr<ui::ScrollView> list = screen->resultsTable();
      // A search type fills either the table or the collection view; the missing one is null.
      if (!list) list = screen->resultsCollectionView();
      ASSERT_TRUE(list);
      // The limit of ten pulls stops a list that never reports its end from looping forever; the
      // check after the loop then fails.
      for (int page = 0; page < 10 && list->refreshFooter()->state() != ui::RefreshState::noMoreData; ++page) {
        pullUp(list, c.action);
      }
      EXPECT_EQ(list->refreshFooter()->state(), ui::RefreshState::noMoreData);
      std::vector<std::string> served;
      const auto calls = _server->calls();
      for (std::size_t i = first; i < calls.size(); ++i) {
        // Skips calls of other actions and calls that returned no list page.
        if (calls[i].action != c.action || !calls[i].page) continue;
        // Joins the ids of the pages in call order, giving the exact sequence the screen should
        // show. A page asked for twice would put its ids here twice.
        for (const auto& row : calls[i].page->rows) served.push_back(foundation::stringValue(row, "id"));
      }
      std::vector<std::string> shown;
      if (auto table = screen->resultsTable()) {
        for (const auto& item : table->dataArray()) {
          // A row carries the model for its own kind of result, and its id is taken from whichever
          // is set.
          if (item.theme) shown.push_back(item.theme->ID);
          if (item.work) shown.push_back(item.work->workModel()->ID);
          if (item.material) shown.push_back(item.material->ID);
        }
      } else {
        for (const auto& work : screen->resultsCollectionView()->dataArray()) shown.push_back(work->ID);
      }
      // Two empty lists would compare equal, so this makes sure the server really gave rows.
      EXPECT_FALSE(served.empty());
      EXPECT_EQ(shown, served);
    }
  }
}

TEST_F(PlazaSearchSubControllerTest, WithoutNetworkASearchAsksNothingAndStoresNothing) {
  auto screen = openSearch(PlazaSearchSubController::themes);
  // The override is shared by the whole process; the fixture's destructor lifts it again for later
  // tests.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  screen->startSearchWithContent("abc");
  drain();
  EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
  EXPECT_EQ(callCount(kThemeSearch), 0u);
  // A word is not added to the history when its search could not be sent.
  EXPECT_TRUE(storedWords("3").empty());
}

}  // namespace
