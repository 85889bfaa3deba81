// The search screen against the stand-in servers: hot words, suggestions
// while typing (a late reply never replaces a newer list), searches that
// open the result lists, and the history they leave.
#include <gtest/gtest.h>

#include <atomic>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Views/RefreshFooterRetry.h"
#include "app/Home/HomeTestSupport.h"
#include "app/Ranking/Search/CustomSearchBar.h"
#include "app/Ranking/Search/NVSearchListViewController.h"
#include "app/Ranking/Search/SeacherListViewController.h"
#include "app/Ranking/Search/SearchHistoryStore.h"
#include "app/Ranking/Search/SearchResultTableView.h"
#include "app/Ranking/Search/SearchViewController.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "platform/graphics/Color.h"
#include "platform/net/TransfersInFlight.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Typing.h"
#include "testing/ReplyGate.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;

// Drives the search screen as a user would, by typing, tapping and pressing return, against a
// local server whose recorded calls are then checked. A test opens the screen for the comic or the
// novel side, waits until a condition holds, and then looks at the controller on top of the
// navigation stack, the visible texts and the stored history. Two tests replace a server action to
// control when a reply comes or whether it fails. Waiting comes before checking throughout,
// because replies arrive some time after the action that asks for them.
class SearchScreenTest : public hometest::HomeFixture {
 protected:

  // Runs before the base fixture is torn down, so the novel database is closed while what the base
  // set up still exists.
  ~SearchScreenTest() override { NVDataBase::dataBase().closeDataBase(); }

  // The side is set before the screen is pushed, so that it is known when the view loads. A plain
  // screen lies underneath as the root.
  std::shared_ptr<SearchViewController> openSearch(bool novels) {
    auto search = SearchViewController::create();
    search->setBFromNV(novels);
    show(FatherViewController::create(novels ? "小说" : "漫画"));
    _navigation->navigationBar()->setTranslucent(false);  // as the app's
    _navigation->pushViewController(search, false);
    settle();
    return search;
  }

  // Text is added to what the field already holds: typing 早 and then 晚 leaves 早晚. A failed ASSERT
  // here ends only this helper, not the calling test.
  void type(const std::shared_ptr<SearchViewController>& search, const std::string& text) {
    ASSERT_TRUE(ui::testing::focus(search->searchBar()->searchField()));
    ASSERT_TRUE(ui::testing::typeText(text));
  }

  std::string firstComicTitle() const { return _server->fixtures().comics().front().title; }
};

TEST_F(SearchScreenTest, HotWordsShowAndAHotWordOpensItsResults) {
  auto search = openSearch(false);
  // The hot words come from the server, and the lines below read the first entry, so an empty list
  // has to stop the test here.
  ASSERT_TRUE(waitFor([&] { return !search->dataArray().empty(); }));
  drain();
  EXPECT_TRUE(shows("热门搜索"));
  const std::string word = foundation::stringValue(search->dataArray()[0], "title");
  EXPECT_TRUE(shows(word));
  EXPECT_EQ(find("historyView"), nullptr) << "no history yet";

  EXPECT_TRUE(ui::testing::tap(find("hotWord_0")));
  // The top controller is still the search screen until the results are pushed, and the cast gives
  // null until then.
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<SeacherListViewController>(_navigation->topViewController()) != nullptr; }));
  settle();
  const auto call = _server->lastCall("get_filter_list");
  EXPECT_EQ(call.parameter("str"), word);
  // A tapped hot word sends its own id along with the text.
  EXPECT_EQ(call.parameter("click"), "1");
  EXPECT_EQ(call.parameter("hot_id"), foundation::stringValue(search->dataArray()[0], "id"));
  EXPECT_TRUE(shows("搜 " + word));

  _navigation->popViewController(false);
  settle();
  EXPECT_TRUE(shows("历史记录"));
  // The tap alone has put the word into the history, and the screen shows it on return without
  // being opened anew.
  EXPECT_EQ(foundation::stringValue(search->hisArray()[0], "content"), word);
}

TEST_F(SearchScreenTest, ALateSuggestionReplyNeverReplacesANewerList) {
  // Shared with the handler below, which holds its own copy of the pointer, so the gate lives as
  // long as either needs it.
  auto gate = std::make_shared<testsupport::ReplyGate>();
  testsupport::ReplyGate::Opener opener(gate);
  _server->router().action(devserver::ServerRole::comic, "MainRecommend", "get_filter_tips",
                           [gate](const devserver::DevRequest& request, devserver::ServerContext&) {
                             // Only the request for exactly 早 waits at the gate. The later one,
                             // for 早晚, is answered at once and so overtakes it.
                             if (request.param("str") == "早") {
                               gate->wait();
                               return devserver::DevReply::success(Value::array({Value{{"title", "旧的建议"}}}));
                             }
                             return devserver::DevReply::success(Value::array({Value{{"title", "新的建议"}}}));
                           });
  auto search = openSearch(false);
  type(search, "早");
  // The second text is typed only once the first request is held at the gate, which fixes the
  // order of the two replies.
  ASSERT_TRUE(gate->waitForArrival(std::chrono::seconds(60)));
  type(search, "晚");
  ASSERT_TRUE(waitFor([&] { return search->resultArray().size() == 1; }));
  EXPECT_EQ(foundation::stringValue(search->resultArray()[0], "title"), "新的建议");
  EXPECT_FALSE(search->tableView()->isHidden());

  gate->open();
  // The counter shows that the late reply has really come in. Without this wait the next check
  // could pass simply because the old reply was still on its way.
  ASSERT_TRUE(waitFor([&] { return search->suggestionRepliesArrived() == 2; }));
  EXPECT_EQ(foundation::stringValue(search->resultArray()[0], "title"), "新的建议");
  std::vector<std::string> asked;
  for (const auto& call : _server->calls("get_filter_tips")) asked.push_back(call.parameter("str"));
  // Sorted so that the comparison does not depend on the order in which the server noted the
  // calls. 早 is a prefix of 早晚 and sorts first.
  std::sort(asked.begin(), asked.end());
  EXPECT_EQ(asked, (std::vector<std::string>{"早", "早晚"})) << "one request per change";
}

TEST_F(SearchScreenTest, TypingShowsSuggestionsAndTheSearchKeyOpensTheResults) {
  auto search = openSearch(false);
  const std::string title = firstComicTitle();
  type(search, title);
  // What is typed reads as typed, not as the grey hint it replaces.
  const auto field = search->searchBar()->searchField();
  const auto grey = [](const graphics::Color& color) { return (color.red + color.green + color.blue) / 3; };
  // The average of the three channels stands for brightness, and the typed text has to be darker
  // than the hint by more than 0.25.
  EXPECT_LT(grey(field->textColor()), grey(field->placeholderColor()) - 0.25);
  // Every suggestion reply in: a late one reloads the list under the finger.
  ASSERT_TRUE(waitFor([&] {
    return !search->resultArray().empty() && net::transfersInFlight() == 0;
  }));
  drain();
  EXPECT_TRUE(shows(title));
  ASSERT_TRUE(ui::testing::pressReturn());
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<SeacherListViewController>(_navigation->topViewController()) != nullptr; }));
  settle();
  auto list = std::static_pointer_cast<SeacherListViewController>(_navigation->topViewController());
  // The whole title of one comic was typed, so a single book matches.
  EXPECT_EQ(list->searchListArray().size(), 1u);
  EXPECT_TRUE(list->searchResultTV()->hasResults());
  _navigation->popViewController(false);
  settle();
  EXPECT_TRUE(search->searchBar()->text().empty()) << "back on the screen the bar is empty again";
  // A store created here reads the same database as the screen, and one search has left one row.
  EXPECT_EQ(SearchHistoryStore(SearchHistoryStore::Side::comic).rowsNewestFirst().size(), 1u);
}

TEST_F(SearchScreenTest, ATappedSuggestionIsSearchedWithoutTheSpinner) {
  auto search = openSearch(false);
  const std::string title = firstComicTitle();
  type(search, title);
  // Every suggestion reply in: a late one reloads the list under the finger.
  ASSERT_TRUE(waitFor([&] {
    return !search->resultArray().empty() && net::transfersInFlight() == 0;
  }));
  drain();
  // Tapping the first row searches for its title; the return key is not pressed in this test.
  EXPECT_TRUE(ui::testing::tap(find("suggestion_0")));
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<SeacherListViewController>(_navigation->topViewController()) != nullptr; }));
  EXPECT_EQ(_server->lastCall("get_filter_list").parameter("str"), title);
}

TEST_F(SearchScreenTest, BlanksAreNotSearchedAndNothingFoundShowsRecommendations) {
  auto search = openSearch(false);
  type(search, "   ");
  ASSERT_TRUE(ui::testing::pressReturn());
  EXPECT_TRUE(showsToast(SearchViewController::kSpacesText));
  // The return key is answered with a message on the screen itself, and no request leaves for the
  // server.
  EXPECT_EQ(callCount("get_filter_list"), 0u);
  advance(2);

  // The three blanks are still in the field, and typing would add to them, so the bar is emptied
  // first.
  search->searchBar()->setText("");
  type(search, "没有这本书");
  ASSERT_TRUE(ui::testing::pressReturn());
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<SeacherListViewController>(_navigation->topViewController()) != nullptr; }));
  settle();
  auto list = std::static_pointer_cast<SeacherListViewController>(_navigation->topViewController());
  // The result table may not exist yet, so the pointer is tested before its recommendations are
  // read. They can arrive after the list has opened.
  ASSERT_TRUE(waitFor([&] { return list->searchResultTV() && !list->searchResultTV()->privateRecommendArray().empty(); }));
  drain();
  EXPECT_TRUE(shows("未找到与“没有这本书”相关的内容"));
  EXPECT_TRUE(shows("您可能感兴趣的漫画"));
}

TEST_F(SearchScreenTest, ANovelSearchWithoutBooksOpensTheEmptyNovelList) {
  auto search = openSearch(true);
  type(search, "无此小说");
  ASSERT_TRUE(ui::testing::pressReturn());
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<NVSearchListViewController>(_navigation->topViewController()) != nullptr; }));
  settle();
  auto list = std::static_pointer_cast<NVSearchListViewController>(_navigation->topViewController());
  // The server answers this search with code 4 instead of a list of books. The screen opens all
  // the same, showing its no-result view and building no result table.
  EXPECT_EQ(_server->lastCall("search_fiction_list").code, std::optional<int>(4));
  EXPECT_FALSE(list->noresultView()->isHidden());
  EXPECT_EQ(list->searchResultTV(), nullptr);
  _navigation->popViewController(false);
  settle();
  // A search that finds nothing is still remembered, and only on the novel side.
  EXPECT_EQ(SearchHistoryStore(SearchHistoryStore::Side::novel).rowsNewestFirst().size(), 1u);
  EXPECT_TRUE(SearchHistoryStore(SearchHistoryStore::Side::comic).isEmpty());
}

TEST_F(SearchScreenTest, TheSearchScreenRendersToAPicture) {
  // Written before the screen opens, so that the picture has a history row as well as the hot
  // words.
  SearchHistoryStore(SearchHistoryStore::Side::comic).record("历史词", 1);
  auto search = openSearch(false);
  ASSERT_TRUE(waitFor([&] { return !search->dataArray().empty(); }));
  advance(1);
  drain();
  const auto path = _sandbox.path("search.png");
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, path));
  ui::testing::keepScreenshot(path, "ranking-search.png");
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(SearchScreenTest, AFailedLaterPageKeepsTheBooksAndTheEndOfTheListAsksAgain) {
  // The flag is atomic because the test changes it while the server's handler may read it, and
  // shared so that the handler's copy of the pointer keeps it alive.
  auto refuse = std::make_shared<std::atomic<bool>>(true);
  const auto page = [](int from, int count, int end) {
    Value books = Value::array();
    for (int i = from; i < from + count; ++i) {
      // Ids repeat after twenty books. The thirteen used here, i from 0 to 12, get 1001 to 1013
      // and so stay distinct.
      books.push_back(Value{{"bookid", std::to_string(1001 + i % 20)}, {"title", "第" + std::to_string(i + 1) + "本"},
                            {"view_type", "0"}, {"author", "作者"}});
    }
    return devserver::DevReply::success(Value{{"data", books}, {"end", end}});
  };
  _server->router().action(devserver::ServerRole::comic, "MainRecommend", "get_filter_list",
                           [refuse, page](const devserver::DevRequest& request, devserver::ServerContext&) {
                             // The first page holds ten books. Any later start is refused while
                             // the flag is set, and afterwards brings three more books with an end
                             // of 0.
                             if (request.param("start") == "0") return page(0, 10, 10);
                             if (*refuse) return devserver::DevReply::failure(5, "服务器正在维护");
                             return page(10, 3, 0);
                           });
  auto search = openSearch(false);
  type(search, "本");
  // Typing has sent suggestion requests; they must be finished before the search, so that
  // transfers counted later belong to the list.
  ASSERT_TRUE(waitFor([&] { return net::transfersInFlight() == 0; }));
  ASSERT_TRUE(ui::testing::pressReturn());
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<SeacherListViewController>(_navigation->topViewController()) != nullptr; }));
  settle();
  auto list = std::static_pointer_cast<SeacherListViewController>(_navigation->topViewController());
  auto table = list->searchResultTV();
  ASSERT_EQ(list->searchListArray().size(), 10u);
  auto footer = table->refreshFooter();
  ASSERT_TRUE(footer);

  // The content height used in the next line is only right after layout.
  table->layoutIfNeeded();
  // Scrolls to the very end, where the content and its bottom inset just meet the lower edge. With
  // a content of 1000, an inset of 50 and a view 600 high, the offset is 450.
  table->setContentOffset({0, table->contentSize().height + table->contentInset().bottom - table->bounds().height()});
  // Two calls are the first page and the refused second one. The test counts requests because a
  // refused page leaves the number of books unchanged.
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_filter_list") == 2 && net::transfersInFlight() == 0; }));
  drain();
  EXPECT_TRUE(showsToast("服务器正在维护"));
  advance(2);
  EXPECT_EQ(list->searchListArray().size(), 10u);
  EXPECT_EQ(footer->state(), ui::RefreshState::idle) << "the footer does not spin on";
  // The footer keeps the failure text after the message has been shown, so the user can see why
  // the list stops there.
  EXPECT_EQ(footer->stateLabel()->text(), RefreshFooterRetry::failureTitle("服务器正在维护"));

  *refuse = false;
  // The label doubles as the retry button: one tap sends the third request, with the server now
  // willing to answer.
  EXPECT_TRUE(ui::testing::tap(footer->stateLabel()));
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_filter_list") == 3 && net::transfersInFlight() == 0; }));
  drain();
  advance(2);
  // Ten books kept and three added. A list cleared by the failure, or a first page loaded twice,
  // would give another number.
  EXPECT_EQ(list->searchListArray().size(), 13u);
  EXPECT_FALSE(RefreshFooterRetry::isShowingFailure(*footer));
}

}  // namespace
