// Personal home pages, following and fans against the stand-in servers:
// following a user counts on both sides, and unfollowing takes it back.
#include <gtest/gtest.h>

#include "MyPagesTestSupport.h"
#include "app/My/Fans/KPMyAttentionViewController.h"
#include "app/My/Personal/PersonalBookRowCell.h"
#include "app/My/Personal/PersonalCollectionController.h"
#include "app/My/Personal/PersonalCollectionGrid.h"
#include "app/ComicSquare/Model/PlazaModelDashen.h"
#include "app/ComicSquare/View/PlazaTableCellFrame.h"
#include "app/My/PersonalHomePageController.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/ui/Button.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Query.h"

namespace {

using foundation::Value;
using mytest::MyPagesFixture;

class PersonalPagesTest : public MyPagesFixture {
 protected:
  std::shared_ptr<PersonalHomePageController> openHomePage(const std::string& userID) {
    auto page = PersonalHomePageController::create();
    page->setPersonalID(userID);
    push(page);
    EXPECT_TRUE(waitFor([&] { return page->dataModel().has_value(); }));
    return page;
  }
  // The counts the My page asks for: "1" following, "2" fans.
  long countOf(const std::string& userID, const char* type) {
    auto model = MineViewModel::create();
    long count = -1;
    model->setBlockWithReturnBlock([&](const Value& answer) {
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
    if (books.empty()) continue;
    ASSERT_TRUE(ui::testing::showRow(page->tableView(), ui::IndexPath::forRow(0, section)));
    const std::string identifier =
        "personal.book." + std::to_string(section) + "." + foundation::stringValue(books.front(), "bookid");
    const auto named = ui::testing::findView(_window, [&](const ui::View& view) {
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
  EXPECT_EQ(countOf("101", "1"), 2);
  EXPECT_EQ(countOf("104", "2"), 2);  // 102 and 103 follow 104
  auto page = openHomePage("104");
  EXPECT_FALSE(page->attentionButton()->isSelected());
  tapId("personal.follow");
  ASSERT_TRUE(waitFor([&] { return page->attentionButton()->isSelected(); }));
  EXPECT_TRUE(toast("添加关注成功"));
  EXPECT_EQ(countOf("101", "1"), 3);
  EXPECT_EQ(countOf("104", "2"), 3);

  // The following list shows the new user first; unfollowing there removes it.
  auto following = KPMyAttentionViewController::create();
  push(following);
  ASSERT_TRUE(waitFor([&] { return following->dataArray().size() == 3; }));
  EXPECT_EQ(following->dataArray().front().userid, "104");
  tapId("attention.edit");
  tapId("attention.cancel.104");
  ASSERT_TRUE(waitFor([&] { return following->dataArray().size() == 2; }));
  EXPECT_EQ(countOf("101", "1"), 2);
  EXPECT_EQ(countOf("104", "2"), 2);
}

TEST_F(PersonalPagesTest, UnfollowingFromTheHomePageTakesTheFanAway) {
  logIn("101");
  auto page = openHomePage("102");
  ASSERT_TRUE(page->attentionButton()->isSelected());
  tapId("personal.follow");
  ASSERT_TRUE(waitFor([&] { return !page->attentionButton()->isSelected(); }));
  EXPECT_TRUE(toast("取消关注成功"));
  EXPECT_EQ(countOf("102", "2"), 1);
}

TEST_F(PersonalPagesTest, TheOwnPageHidesTheFollowButtonAndLoggedOutFollowingAsksToLogIn) {
  logIn("101");
  auto own = openHomePage("101");
  EXPECT_TRUE(own->attentionButton()->isHidden());
  _navigation->popViewController(false);
  settle();
  UserManager::sharedManager().setUserModel(nullptr);
  auto other = openHomePage("102");
  tapId("personal.follow");
  settle();
  EXPECT_NE(visible(), other);
  EXPECT_TRUE(_server->calls("add_my_plaza_concern").empty());
}

TEST_F(PersonalPagesTest, TheRowsShowAtMostTheirSlotsAndNothingWhenEmpty) {
  auto row = PersonalBookRowCell::create(PersonalBookRowCell::Kind::comic, 4, "row");
  std::vector<Value> books;
  for (int i = 0; i < 6; ++i) books.push_back({{"bookid", std::to_string(1001 + i)}, {"title", "书"}, {"thumb", ""}});
  row->setValueWithArray(books);
  EXPECT_EQ(row->visibleCoverCount(), 4u);
  row->setValueWithArray({books[0], books[1]});
  EXPECT_EQ(row->visibleCoverCount(), 2u);
  EXPECT_EQ(row->heightForRowWithArray({}), 0);
  EXPECT_GT(row->heightForRowWithArray(books), 0);
}

TEST_F(PersonalPagesTest, TheCollectionScreenOpensOnTheNovelPageWhenAsked) {
  logIn("101");
  auto collections = PersonalCollectionController::create();
  collections->setTargetID("101");
  collections->setIndex(1);
  push(collections);
  EXPECT_EQ(collections->shownIndex(), 1);
  auto novelButton = std::dynamic_pointer_cast<ui::Button>(find("collection.novelButton"));
  ASSERT_NE(novelButton, nullptr);
  EXPECT_TRUE(novelButton->isSelected());
  collections->show(0);
  EXPECT_EQ(collections->shownIndex(), 0);
  EXPECT_FALSE(novelButton->isSelected());
  ASSERT_TRUE(waitFor([&] { return !_server->calls("get_collect").empty(); }));
}

TEST_F(PersonalPagesTest, TurningTheCollectionPageMarksItsButton) {
  logIn("101");
  auto collections = PersonalCollectionController::create();
  collections->setTargetID("101");
  push(collections);
  ASSERT_TRUE(waitFor([&] { return _server->calls("get_collect").size() == 1; }));
  auto comicButton = std::dynamic_pointer_cast<ui::Button>(find("collection.comicButton"));
  auto novelButton = std::dynamic_pointer_cast<ui::Button>(find("collection.novelButton"));
  ASSERT_NE(novelButton, nullptr);
  EXPECT_TRUE(comicButton->isSelected());
  auto pager = collections->pageViewController();
  EXPECT_FALSE(pager->turnPage(ui::PageViewControllerNavigationDirection::reverse)) << "nothing lies before the comics";
  ASSERT_TRUE(pager->turnPage(ui::PageViewControllerNavigationDirection::forward));
  advance(1);
  drain();
  EXPECT_EQ(pager->viewControllers().front(), collections->page(1));
  EXPECT_EQ(collections->shownIndex(), 1);
  EXPECT_TRUE(novelButton->isSelected());
  EXPECT_FALSE(comicButton->isSelected());
  // The novel grid asks for its list once it is shown.
  ASSERT_TRUE(waitFor([&] { return _server->calls("get_collect").size() == 2; }));
  ASSERT_TRUE(pager->turnPage(ui::PageViewControllerNavigationDirection::reverse));
  advance(1);
  drain();
  EXPECT_EQ(collections->shownIndex(), 0);
  EXPECT_TRUE(comicButton->isSelected());
}

TEST_F(PersonalPagesTest, AHomePageListsTheUsersPlazaWorksPagedAndOpensOne) {
  logIn("101");
  auto page = openHomePage("103");
  ASSERT_TRUE(waitFor([&] { return !page->plazaWorksArray().empty(); }));
  auto call = _server->lastCall("get_plaza_ds_works");
  EXPECT_EQ(call.parameter("dsid"), "103");
  EXPECT_EQ(call.parameter("start"), "0");
  auto table = page->tableView();
  EXPECT_EQ(table->numberOfSections(), PersonalHomePageController::kWorksSection + 1);
  const long firstPage = table->numberOfRowsInSection(PersonalHomePageController::kWorksSection);
  EXPECT_EQ(firstPage, static_cast<long>(page->plazaWorksArray().size()));
  EXPECT_NE(page->end(), "0");
  // Pulling up asks from the mark until a page comes back empty.
  for (int pulls = 0; pulls < 20 && page->end() != "0"; ++pulls) {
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

TEST_F(PersonalPagesTest, AnIdOfZeroOpensNoPage) {
  push(FatherViewController::create("from"));
  auto from = visible();
  PersonalHomePageController::tryPushToPersonalHomePageVC(Value("0"), *from);
  settle();
  EXPECT_EQ(visible(), from);
  EXPECT_TRUE(toast(PersonalHomePageController::kNoSuchUserText));
}

}  // namespace
