// The older plaza search, driven as a user drives it against the stand-in
// servers: the tabs' home lists, searching from the bar and from the lists,
// paging, the history of each tab, and leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/ComicSquare/PlazaSearchController.h"
#include "app/ComicSquare/Search/PSHomeThemeTable.h"
#include "app/ComicSquare/Search/PSHomeWorkTable.h"
#include "app/ComicSquare/Search/PSThemeResultsTable.h"
#include "app/ComicSquare/Search/PSWorkResultsTable.h"
#include "app/ComicSquare/Search/SearchModel.h"
#include "app/NVWorksDetail/ViewController/NVWorksDetailViewController.h"
#include "app/Shared/Plaza/Model/PlazaModelDashen.h"
#include "app/Shared/Plaza/Model/PlazaModelThemeList.h"
#include "app/Shared/Plaza/View/PlazaTableCell.h"
#include "app/Shared/Plaza/View/PlazaTableCellFrame.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/foundation/Text.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Typing.h"
#include "testing/HeldAction.h"
#include "testing/ReplyGate.h"
#include "tests/app/ComicSquare/PlazaTestSupport.h"
#include "tools/devserver/ListPage.h"
#include "tools/devserver/RequestRouter.h"

namespace {

// Each tab has its own search action, this one for works and kThemeSearch for themes, so their
// calls can be counted apart.
constexpr const char* kOlderWorkSearch = "search_plaza_list";
using plazatest::kThemeSearch;

// The helpers act through the keyboard and taps, and read results from the tables, the server's
// recorded calls and the stored history. History type "1" belongs to the works tab and "2" to the
// themes tab.
class PlazaSearchControllerTest : public plazatest::PlazaFixture {
 protected:
  // A plain root screen goes below the search so that leaving has somewhere to return to. The
  // checks here are EXPECT, because gtest's ASSERT macros need a function that returns void.
  std::shared_ptr<PlazaSearchController> openSearch() {
    auto root = ui::ViewController::create();
    show(root);
    // The app's navigation bar is opaque: screens start below it.
    _navigation->navigationBar()->setTranslucent(false);
    auto search = PlazaSearchController::create();
    _navigation->pushViewController(search, false);
    settle();
    // The hot words, recommended themes and stars of both tabs arrive.
    EXPECT_TRUE(waitFor([&] {
      for (const std::shared_ptr<PSHomeTable> home : {std::shared_ptr<PSHomeTable>(search->workHomeTableView()),
                                                      std::shared_ptr<PSHomeTable>(search->themeHomeTableView())}) {
        // All three lists of both homes must have arrived; otherwise a test could read a theme
        // that is not there yet or mistake a late layout for its own result.
        if (home->hotSearArray().empty() || home->themeArray().empty() || home->workArray().empty()) return false;
      }
      return true;
    }));
    return search;
  }
  std::shared_ptr<ui::View> searchField(const std::shared_ptr<PlazaSearchController>& screen) {
    return std::static_pointer_cast<ui::View>(screen->searchBar()->searchField());
  }
  // The search's progress HUD covers the window until the reply is applied.
  bool waitForReply(const char* action, std::size_t before) {
    // The call is awaited first, because before the request goes out there may be no HUD yet and
    // the second wait alone would pass at once.
    return waitForCalls(action, before + 1) && waitFor([&] { return !searching(); });
  }
  bool searching() {
    // Only a progress HUD in indeterminate mode counts as a running search, so a HUD of another
    // kind or mode does not hold up the wait.
    const auto hud = ui::testing::topHUD(_window);
    return hud && hud->kind == ui::testing::HudInfo::Kind::progressHUD &&
           hud->mode == ui::ProgressHUDMode::indeterminate;
  }
  // Taps the bar, replaces its text with the word and presses the search
  // key, then waits for the reply and past its toast.
  void searchFromBar(const std::shared_ptr<PlazaSearchController>& screen, const std::string& word,
                     const char* action) {
    // The count is taken before the key is pressed, so an earlier search with the same action
    // cannot satisfy the wait.
    const std::size_t before = callCount(action);
    ASSERT_TRUE(ui::testing::focus(searchField(screen)));
    // One backspace removes one character, not one byte: "同人图" takes 9 bytes in UTF-8 but only 3
    // presses.
    const auto typed = static_cast<int>(foundation::text::composedCharacterCount(screen->searchBar()->text()));
    if (typed > 0) {
      ASSERT_TRUE(ui::testing::deleteBackward(typed));
    }
    ASSERT_TRUE(ui::testing::typeText(word));
    ASSERT_TRUE(ui::testing::pressReturn());
    ASSERT_TRUE(waitForReply(action, before));
    // The toast is given time to go, so that it does not lie over the next tap or count as the top
    // HUD.
    advance(1.5);
  }
  // Empties the bar key by key.
  void clearBar(const std::shared_ptr<PlazaSearchController>& screen) {
    // The bar is expected to hold some text here; unlike searchFromBar, nothing is skipped for an
    // empty one. Deleting by keys lets the screen notice the change as it would from a user.
    ASSERT_TRUE(ui::testing::focus(searchField(screen)));
    const auto typed = static_cast<int>(foundation::text::composedCharacterCount(screen->searchBar()->text()));
    ASSERT_TRUE(ui::testing::deleteBackward(typed));
    drain();
  }
  // Reads the ids from the table's data, not from its cells, so rows outside the visible part are
  // included.
  static std::vector<std::string> shownWorks(const std::shared_ptr<PlazaSearchController>& screen) {
    std::vector<std::string> ids;
    for (const auto& frame : screen->workResultsTableView()->dataArray()) ids.push_back(frame->workModel()->ID);
    return ids;
  }
  // Reads the words from the database, oldest first, so back() is the word stored last. shown
  // reads the same history from the home table, where the newest word leads.
  static std::vector<std::string> stored(const std::string& type) {
    std::vector<std::string> words;
    for (const auto& row : DataBase::sharedDataBase().selectPlazaSearchHisWithType(type)) {
      words.push_back(foundation::stringValue(row, "content"));
    }
    return words;
  }
  static std::vector<std::string> shown(const std::shared_ptr<PSHomeTable>& home) {
    std::vector<std::string> words;
    for (const auto& word : home->historyArray()) words.push_back(word->content);
    return words;
  }
};

TEST_F(PlazaSearchControllerTest, OfflineASearchAsksNothingButKeepsTheWord) {
  auto screen = openSearch();
  // The status is changed after the screen has loaded, so the home lists still arrive and only the
  // search meets the missing network.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  screen->searchBar()->setText("同人图");
  // The delegate method is called directly with the text set in code, so no typing is involved.
  // The word must be stored even though no request follows.
  screen->searchBarSearchButtonClicked(*screen->searchBar());
  drain();
  EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
  EXPECT_EQ(callCount(kOlderWorkSearch), 0u);
  EXPECT_EQ(stored("1"), (std::vector<std::string>{"同人图"}));
}

TEST_F(PlazaSearchControllerTest, CancelLeavesTheScreen) {
  auto screen = openSearch();
  ASSERT_TRUE(ui::testing::tap(screen->searchBar()->cancelButton()));
  settle();
  EXPECT_NE(_navigation->topViewController(), screen);
  // One screen left means that the search itself was popped and the root below it remains.
  EXPECT_EQ(_navigation->viewControllers().size(), 1u);
}

TEST_F(PlazaSearchControllerTest, ASearchShowsItsWorksAndARowOpensTheWork) {
  auto screen = openSearch();
  // The works tab is the one selected on opening, with its home showing; the results must then
  // take its place.
  ASSERT_TRUE(ui::testing::isVisible(*screen->workHomeTableView()));
  searchFromBar(screen, "同人图", kOlderWorkSearch);
  EXPECT_EQ(_server->lastCall(kOlderWorkSearch).parameter("content"), "同人图");
  EXPECT_EQ(_server->lastCall(kOlderWorkSearch).parameter("start"), "0");
  EXPECT_EQ(_server->lastCall(kOlderWorkSearch).parameter("userid"), "0");

  EXPECT_TRUE(ui::testing::isVisible(*screen->workResultsTableView()));
  EXPECT_FALSE(ui::testing::isVisible(*screen->workHomeTableView()));
  EXPECT_TRUE(shows("同人图来一发"));
  const auto works = shownWorks(screen);
  // Seven is below the full page of ten, which is what hides the footer in the next check.
  ASSERT_EQ(works.size(), 7u);
  // Fewer than a full page: nothing to pull up for.
  EXPECT_TRUE(screen->workResultsTableView()->refreshFooter()->isFooterHidden());
  EXPECT_EQ(stored("1"), (std::vector<std::string>{"同人图"}));

  // A tap on the row's text, away from its pictures.
  auto row = std::dynamic_pointer_cast<PlazaTableCell>(
      ui::testing::showRow(screen->workResultsTableView(), ui::IndexPath::forRow(0, 0)));
  ASSERT_TRUE(row);
  ASSERT_TRUE(ui::testing::tap(row->contentLabel()));
  settle();
  auto page = std::dynamic_pointer_cast<NVWorksDetailViewController>(_navigation->topViewController());
  ASSERT_TRUE(page);
  EXPECT_EQ(page->works_id(), works.front());

  // Back on the search its bar is a new, empty one; the results stay.
  _navigation->popViewController(false);
  settle();
  EXPECT_EQ(_navigation->topViewController(), screen);
  EXPECT_TRUE(screen->searchBar()->text().empty());
  EXPECT_TRUE(ui::testing::isVisible(*screen->workResultsTableView()));
}

TEST_F(PlazaSearchControllerTest, ANewSearchReplacesTheResultsAndAFullPagePagesOn) {
  auto screen = openSearch();
  searchFromBar(screen, "同人图", kOlderWorkSearch);
  // Kept to show that the second search replaces these works instead of adding to them.
  const auto first = shownWorks(screen);

  // Typing into the bar again, after the first search.
  searchFromBar(screen, "画", kOlderWorkSearch);
  EXPECT_EQ(_server->lastCall(kOlderWorkSearch).parameter("content"), "画");
  const auto second = shownWorks(screen);
  ASSERT_EQ(second.size(), PlazaSearchController::kFullPage);
  EXPECT_NE(second, first);
  // A new search starts at the top, wherever the earlier results were scrolled to.
  EXPECT_EQ(screen->workResultsTableView()->contentOffset().y, 0);
  EXPECT_FALSE(screen->workResultsTableView()->refreshFooter()->isFooterHidden());

  pullUp(screen->workResultsTableView(), kOlderWorkSearch);
  // start is the number of works already shown: after a full page of 10 the next request begins at
  // 10.
  EXPECT_EQ(_server->lastCall(kOlderWorkSearch).parameter("start"), "10");
  EXPECT_EQ(_server->lastCall(kOlderWorkSearch).parameter("content"), "画");
  const auto paged = shownWorks(screen);
  // This must hold before the comparison below, since the three-iterator std::equal reads as many
  // elements from paged as second has.
  ASSERT_GT(paged.size(), second.size());
  EXPECT_TRUE(std::equal(second.begin(), second.end(), paged.begin())) << "the next page is appended";
  // Two searches and one further page leave two words: paging repeats the search's word but does
  // not store it.
  EXPECT_EQ(stored("1"), (std::vector<std::string>{"同人图", "画"}));

  // Emptying the bar brings the tab's home back.
  clearBar(screen);
  EXPECT_TRUE(ui::testing::isVisible(*screen->workHomeTableView()));
  EXPECT_FALSE(ui::testing::isVisible(*screen->workResultsTableView()));
}

TEST_F(PlazaSearchControllerTest, ASearchAfterTheLastPageRanOutPagesAgain) {
  auto screen = openSearch();
  auto results = screen->workResultsTableView();
  searchFromBar(screen, "画", kOlderWorkSearch);
  ASSERT_EQ(shownWorks(screen).size(), PlazaSearchController::kFullPage);
  // The limit of ten pulls keeps the loop from running on if the footer never reports the end; the
  // assertion after it then fails.
  for (int page = 0; page < 10 && results->refreshFooter()->state() != ui::RefreshState::noMoreData; ++page) {
    pullUp(results, kOlderWorkSearch);
  }
  ASSERT_EQ(results->refreshFooter()->state(), ui::RefreshState::noMoreData);

  searchFromBar(screen, "画", kOlderWorkSearch);
  EXPECT_EQ(shownWorks(screen).size(), PlazaSearchController::kFullPage);
  // If the state of the earlier search stayed, the footer would refuse the pull below although
  // more works are there.
  EXPECT_NE(results->refreshFooter()->state(), ui::RefreshState::noMoreData);
  // Counted after the new search, so the difference of one is the pull alone. Its start of 10
  // shows that the paging began anew and did not go on from the old offset.
  const std::size_t before = callCount(kOlderWorkSearch);
  pullUp(results, kOlderWorkSearch);
  EXPECT_EQ(callCount(kOlderWorkSearch), before + 1);
  EXPECT_EQ(_server->lastCall(kOlderWorkSearch).parameter("start"), "10");
  EXPECT_GT(shownWorks(screen).size(), PlazaSearchController::kFullPage);
}

// Paged to its end, the works found show each once, in the server's order,
// whichever page ends the list: the one that brings the last works, or the
// empty one after them.
TEST_F(PlazaSearchControllerTest, EveryWorkServedShowsOnceWhicheverPageEndsTheList) {
  auto screen = openSearch();
  auto results = screen->workResultsTableView();
  // The two forms decide whether the last page still carries works or comes empty. The second
  // round reuses the same screen, so it also starts from a footer that had reached its end.
  for (const char* form : {"rows", "empty"}) {
    SCOPED_TRACE(form);
    _server->context().setSetting(devserver::ListPage::kEndSetting, form);
    // This counts calls of every action, because it is used as an index into the full list below
    // and not as a number of searches.
    const std::size_t first = _server->calls().size();
    searchFromBar(screen, "画", kOlderWorkSearch);
    for (int page = 0; page < 10 && results->refreshFooter()->state() != ui::RefreshState::noMoreData; ++page) {
      pullUp(results, kOlderWorkSearch);
    }
    ASSERT_EQ(results->refreshFooter()->state(), ui::RefreshState::noMoreData);
    std::vector<std::string> served;
    bool ended = false;
    const auto calls = _server->calls();
    for (std::size_t i = first; i < calls.size(); ++i) {
      // The index skips the earlier round, and this line skips other actions and calls without a
      // recorded page, which must not be dereferenced.
      if (calls[i].action != kOlderWorkSearch || !calls[i].page) continue;
      for (const auto& row : calls[i].page->rows) served.push_back(foundation::stringValue(row, "id"));
      // Stays true once a page has marked the end, so the check below shows that the server really
      // came to its last page.
      ended = ended || calls[i].page->ends;
    }
    EXPECT_TRUE(ended);
    // More than one page must have been served, or the comparison would say nothing about joining
    // pages.
    ASSERT_GT(served.size(), PlazaSearchController::kFullPage);
    // Comparing whole lists catches a missing work, a repeated one and a wrong order alike.
    EXPECT_EQ(shownWorks(screen), served);
    EXPECT_FALSE(results->refreshFooter()->isFooterHidden());
  }
}

TEST_F(PlazaSearchControllerTest, EachTabKeepsItsTextAndItsListAcrossSwitches) {
  auto screen = openSearch();
  searchFromBar(screen, "同人图", kOlderWorkSearch);

  ASSERT_TRUE(ui::testing::tap(find("plazaSearchThemesTab")));
  EXPECT_TRUE(screen->themeButton()->isSelected());
  EXPECT_FALSE(screen->workButton()->isSelected());
  // The themes tab has had no search yet, so it starts with its own empty text and its home,
  // whatever the works tab shows.
  EXPECT_TRUE(screen->searchBar()->text().empty());
  EXPECT_TRUE(ui::testing::isVisible(*screen->themeHomeTableView()));
  EXPECT_FALSE(ui::testing::isVisible(*screen->workResultsTableView()));

  ASSERT_FALSE(screen->themeHomeTableView()->themeArray().empty());
  // A title the server itself recommends is used as the word, so the search is expected to return
  // that theme first.
  const std::string theme = screen->themeHomeTableView()->themeArray().front()->title;
  searchFromBar(screen, theme, kThemeSearch);
  EXPECT_EQ(_server->lastCall(kThemeSearch).parameter("content"), theme);
  EXPECT_TRUE(ui::testing::isVisible(*screen->themeResultsTableView()));
  ASSERT_FALSE(screen->themeResultsTableView()->dataArray().empty());
  EXPECT_EQ(screen->themeResultsTableView()->dataArray().front()->title, theme);
  EXPECT_EQ(stored("2"), (std::vector<std::string>{theme}));
  // The theme search must leave the words of the works tab as they were.
  EXPECT_EQ(stored("1"), (std::vector<std::string>{"同人图"}));

  ASSERT_TRUE(ui::testing::tap(find("plazaSearchWorksTab")));
  EXPECT_EQ(screen->searchBar()->text(), "同人图");
  EXPECT_TRUE(ui::testing::isVisible(*screen->workResultsTableView()));
  EXPECT_FALSE(ui::testing::isVisible(*screen->themeResultsTableView()));
  // The home is hidden behind the results here, yet its history must already contain the word,
  // since it is what the user sees after emptying the bar.
  EXPECT_EQ(shown(screen->workHomeTableView()), (std::vector<std::string>{"同人图"}));

  ASSERT_TRUE(ui::testing::tap(find("plazaSearchThemesTab")));
  EXPECT_EQ(screen->searchBar()->text(), theme);
  EXPECT_TRUE(ui::testing::isVisible(*screen->themeResultsTableView()));
  EXPECT_EQ(shown(screen->themeHomeTableView()), (std::vector<std::string>{theme}));

  // Emptying the bar under "搜圈子" returns that tab to its home only.
  clearBar(screen);
  EXPECT_TRUE(screen->themeButton()->isSelected());
  EXPECT_TRUE(ui::testing::isVisible(*screen->themeHomeTableView()));
  ASSERT_TRUE(ui::testing::tap(find("plazaSearchWorksTab")));
  // The works tab still shows its results although the other tab has gone back to its home.
  EXPECT_TRUE(ui::testing::isVisible(*screen->workResultsTableView()));
}

// The user empties the bar while the first page is on its way: the page
// comes and the tab's home stays.
TEST_F(PlazaSearchControllerTest, AFirstPageArrivingAfterTheBarWasEmptiedIsNotShown) {
  // Each case has its own gate, so releasing the reply for one tab does not release the other's.
  struct Case {
    const char* tab;
    const char* action;
    const char* word;
    std::shared_ptr<testsupport::ReplyGate> gate;
  };
  const std::vector<Case> cases{
      {"plazaSearchWorksTab", kOlderWorkSearch, "画", std::make_shared<testsupport::ReplyGate>()},
      {"plazaSearchThemesTab", kThemeSearch, "同人", std::make_shared<testsupport::ReplyGate>()}};
  std::vector<std::unique_ptr<testsupport::ReplyGate::Opener>> openers;
  for (const Case& c : cases) {
    openers.push_back(std::make_unique<testsupport::ReplyGate::Opener>(c.gate));
    ASSERT_TRUE(testsupport::holdAction(_server->router(), devserver::ServerRole::comic, "Plaza/EditorPlaza",
                                        c.action, c.gate));
  }
  auto screen = openSearch();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.action);
    ASSERT_TRUE(ui::testing::tap(find(c.tab)));
    const bool works = std::string(c.action) == kOlderWorkSearch;
    // The first branch is converted to the base pointer so that both branches of the conditional
    // have a common type.
    const std::shared_ptr<ui::View> home =
        works ? std::shared_ptr<ui::View>(screen->workHomeTableView()) : screen->themeHomeTableView();
    const std::shared_ptr<ui::View> results =
        works ? std::shared_ptr<ui::View>(screen->workResultsTableView()) : screen->themeResultsTableView();
    ASSERT_TRUE(ui::testing::focus(searchField(screen)));
    ASSERT_TRUE(ui::testing::typeText(c.word));
    ASSERT_TRUE(ui::testing::pressReturn());
    // One waiting reply means that the request has reached the server, so the bar is emptied while
    // the page is truly on its way.
    ASSERT_TRUE(waitFor([&] { return c.gate->waiting() == 1; }));
    // The bar's text goes while the search's HUD covers the screen.
    screen->searchBar()->setText("");
    // The text is changed in code and not by keys, so the delegate method is called by hand to
    // tell the screen about it.
    screen->textDidChange(*screen->searchBar(), "");
    drain();
    c.gate->open();
    ASSERT_TRUE(waitForCalls(c.action, 1));
    // The reply must be fully handled before the checks. Opening the gate, waiting for the call,
    // for the open requests to end and for the toast gives a wrong page every chance to appear.
    ASSERT_TRUE(waitFor([&] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
    drain();
    advance(1.5);
    EXPECT_TRUE(ui::testing::isVisible(*home));
    EXPECT_FALSE(ui::testing::isVisible(*results));
    // Both tables are checked in each round, so a late page that lands under the wrong tab is
    // found too.
    EXPECT_TRUE(screen->workResultsTableView()->dataArray().empty());
    EXPECT_TRUE(screen->themeResultsTableView()->dataArray().empty());
  }
}

// A first page of fewer than ten works is the last: no footer to pull; ten
// may have more after them.
TEST_F(PlazaSearchControllerTest, NineWorksEndThePagingAndTenDoNot) {
  struct Case {
    std::size_t served;
    bool footerHidden;
  };
  // The handler below reads this variable by reference, so setting it changes the size of the next
  // reply. It has to stay alive as long as requests can reach that handler.
  std::size_t served = 0;
  auto& router = _server->router();
  // The existing handler is fetched before it is replaced, because the new one calls it and only
  // shortens its answer.
  auto search = router.actionHandler(devserver::ServerRole::comic, "Plaza/EditorPlaza", kOlderWorkSearch);
  ASSERT_TRUE(search);
  router.action(devserver::ServerRole::comic, "Plaza/EditorPlaza", kOlderWorkSearch,
                [search, &served](const devserver::DevRequest& request, devserver::ServerContext& context) {
                  devserver::DevReply reply = search(request, context);
                  // A body that does not parse becomes an empty object, so the handler goes on
                  // without data instead of reading a missing value.
                  foundation::Value data = foundation::dictValue(
                      foundation::parseJSON(reply.body).value_or(foundation::Value::object()), "data");
                  auto& rows = data["data"];
                  // Rows are only cut, never added: with ten rows and served at 9 the last one
                  // goes, and with served at 10 nothing is erased. The tests therefore rely on the
                  // search for "画" giving at least ten.
                  if (rows.size() > served) rows.erase(rows.begin() + static_cast<long>(served), rows.end());
                  // The shortened data is put into a new success reply, since the old body still
                  // holds the full list.
                  return devserver::DevReply::success(data);
                });
  auto screen = openSearch();
  // Ten first, so that nine must hide the footer ten showed.
  for (const Case& c : {Case{10, false}, Case{9, true}, Case{10, false}}) {
    SCOPED_TRACE(c.served);
    served = c.served;
    searchFromBar(screen, "画", kOlderWorkSearch);
    // The size is asserted first, so a footer result is never judged for a page of another length.
    ASSERT_EQ(shownWorks(screen).size(), c.served);
    EXPECT_EQ(screen->workResultsTableView()->refreshFooter()->isFooterHidden(), c.footerHidden);
  }
}

TEST_F(PlazaSearchControllerTest, TheHistoryKeepsTenWordsPerTabAndPickedWordsAreNotAdded) {
  auto screen = openSearch();
  // A blank word searches nothing and stores nothing.
  for (const char* blank : {"   ", "null"}) {
    ASSERT_TRUE(ui::testing::focus(searchField(screen)));
    ASSERT_TRUE(ui::testing::typeText(blank));
    // Confirms that the bar really took the text; otherwise the search would be refused for being
    // empty and not for being blank.
    ASSERT_EQ(screen->searchBar()->text(), blank);
    ASSERT_TRUE(ui::testing::pressReturn());
    clearBar(screen);
  }
  // Requests that might have started get time to show up before their absence is checked.
  drain();
  EXPECT_EQ(callCount(kOlderWorkSearch), 0u);
  EXPECT_TRUE(stored("1").empty());

  searchFromBar(screen, "w1", kOlderWorkSearch);
  // Searching the same word twice must keep one entry, not two.
  searchFromBar(screen, "w1", kOlderWorkSearch);
  EXPECT_EQ(stored("1"), (std::vector<std::string>{"w1"}));
  // With w1 already stored, w2 to w11 make eleven different words, one above the limit of ten. w1
  // is dropped and w2 becomes the oldest.
  for (int i = 2; i <= 11; ++i) searchFromBar(screen, "w" + std::to_string(i), kOlderWorkSearch);
  const auto words = stored("1");
  ASSERT_EQ(words.size(), PlazaSearchController::kHistoryLimit);
  EXPECT_EQ(words.front(), "w2") << "the oldest word went";
  EXPECT_TRUE(stored("2").empty());

  // A stored word picked from the home list is searched as it stands.
  clearBar(screen);
  auto home = screen->workHomeTableView();
  EXPECT_EQ(shown(home).front(), "w11");
  const std::size_t before = callCount(kOlderWorkSearch);
  // Section 3 holds the history, newest first: row 0 is w11, row 1 is w10 and row 2 is w9.
  ASSERT_TRUE(ui::testing::selectRow(home, ui::IndexPath::forRow(2, 3)));
  ASSERT_TRUE(waitForReply(kOlderWorkSearch, before));
  EXPECT_EQ(_server->lastCall(kOlderWorkSearch).parameter("content"), "w9");
  EXPECT_EQ(screen->searchBar()->text(), "w9");
  // w9 was already stored, so a second storing could have moved it to the end; w11 in the last
  // place shows that the order did not change.
  EXPECT_EQ(stored("1").back(), "w11") << "a picked word is not stored again";

  // "清空历史" empties the tab's words.
  clearBar(screen);
  // The picked word was awaited without searchFromBar, so the time for its toast has to be added
  // here.
  advance(1.5);
  auto clear = std::static_pointer_cast<ui::View>(find("plazaClearHistory1"));
  ASSERT_TRUE(clear);
  // The layout has to be current before contentSize is read, or the offset would be worked out
  // from the old height.
  home->layoutIfNeeded();
  // Scrolls to the end, where the button lies below the words. Content of 900 in a view of 600
  // gives an offset of 300; content shorter than the view would give a negative offset, so it is
  // held at 0.
  home->setContentOffset({0, std::max(0.0, home->contentSize().height - home->bounds().height())});
  ASSERT_TRUE(ui::testing::tap(clear));
  // Both copies of the history must be empty: the stored rows and the words the home table shows.
  EXPECT_TRUE(stored("1").empty());
  EXPECT_TRUE(shown(home).empty());
}

}  // namespace
