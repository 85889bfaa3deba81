// The older plaza search, driven as a user drives it against the stand-in
// servers: the tabs' home lists, searching from the bar and from the lists,
// paging, the history of each tab, and leaving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlazaTestSupport.h"
#include "app/ComicSquare/Model/PlazaModelDashen.h"
#include "app/ComicSquare/PlazaSearchController.h"
#include "app/ComicSquare/Search/PSHomeThemeTable.h"
#include "app/ComicSquare/Search/PSHomeWorkTable.h"
#include "app/ComicSquare/Search/PSThemeResultsTable.h"
#include "app/ComicSquare/Search/PSWorkResultsTable.h"
#include "app/ComicSquare/Search/SearchModel.h"
#include "app/ComicSquare/View/PlazaTableCellFrame.h"
#include "app/NVWorksDetail/ViewController/NVWorksDetailViewController.h"
#include "app/ThirdPart/DataBase.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TextField.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/testing/Typing.h"

namespace {

constexpr const char* kOlderWorkSearch = "search_plaza_list";

class PlazaSearchControllerTest : public plazatest::PlazaFixture {
 protected:
  std::shared_ptr<PlazaSearchController> openSearch() {
    auto root = ui::ViewController::create();
    show(root);
    // The app's navigation bar is opaque: screens start below it.
    _navigation->navigationBar()->setTranslucent(false);
    auto search = PlazaSearchController::create();
    _navigation->pushViewController(search, false);
    settle();
    EXPECT_TRUE(waitForCalls("get_plaza_works_hit_search", 2));
    EXPECT_TRUE(waitForCalls("get_plaza_user_recommend", 1));
    EXPECT_TRUE(waitForCalls("get_plaza_theme", 1));
    drain();
    return search;
  }
  // Types the word into the bar and presses the search key; waits for the reply.
  void searchFromBar(const std::shared_ptr<PlazaSearchController>& screen, const std::string& word,
                     const char* action) {
    const std::size_t before = callCount(action);
    screen->searchBar()->setText({});
    ASSERT_TRUE(ui::testing::focus(std::static_pointer_cast<ui::View>(screen->searchBar()->searchField())));
    ASSERT_TRUE(ui::testing::typeText(word));
    ASSERT_TRUE(ui::testing::pressReturn());
    ASSERT_TRUE(waitForCalls(action, before + 1));
    drain();
    // Past any toast of the reply.
    advance(1.5);
  }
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
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  screen->searchBar()->setText("同人图");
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
  EXPECT_EQ(_navigation->viewControllers().size(), 1u);
}

}  // namespace
