// The end-of-book page: its header rows, the similar novels, collecting and
// uncollecting against the stand-in, the comments button and the failures.
#include <gtest/gtest.h>

#include "app/BaseScreens/FatherViewController.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/Home/HomeTestSupport.h"
#include "app/My/KPLoginViewController.h"
#include "app/NovelHome/NVRecommendViewController.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;

// Drives the end-of-book page against a local server: a test opens the page on a navigation stack,
// waits for its similar novels, taps, and then compares the screen with the requests the server
// received. The collecting tests also compare the local database and the in-memory collection
// list, which must agree with the button. Database, list and user defaults are shared by the whole
// process, so they are reset before and after each test. Replies arrive through the main loop, so
// a test has to wait for a visible result before it checks anything that depends on one.
void resetEndPageState() {
  NVDataBase::dataBase().closeDataBase();
  MyCollectInfoMgr::resetForTesting();
  foundation::UserDefaults::resetStandardUserDefaults();
}

class NVRecommendViewControllerTest : public hometest::HomeFixture {
 protected:
  NVRecommendViewControllerTest() { resetEndPageState(); }
  // The order matters: pending main-loop work runs while the page still exists, then page, window
  // and navigation are released, and the shared state is reset last so that no screen of this test
  // is left to use it.
  ~NVRecommendViewControllerTest() override {
    drain();
    _page.reset();
    _window.reset();
    _navigation.reset();
    resetEndPageState();
  }

  // A reference into the server's own fixture list, so ids and titles in the tests match what the
  // server answers with.
  const devserver::FixtureBook& finished() const { return _server->fixtures().novels()[0]; }

  // The reader's stack: a first screen, optionally the novel's detail page,
  // then the end-of-book page.
  void open(const Value& info, bool withDetail = false) {
    show(FatherViewController::create("小说"));
    // The app's navigation bars are opaque: pages start below them.
    _navigation->navigationBar()->setTranslucent(false);
    // The detail page must be pushed before the end page, because the comments button looks for it
    // below in the stack.
    if (withDetail) {
      _detail = NVDetailViewController::create();
      _detail->setBookid(finished().id);
      _navigation->pushViewController(_detail, false);
    }
    _page = NVRecommendViewController::create();
    // Book id and novel info are set before the push, so they are in place when the page comes on
    // screen.
    _page->setBookId(finished().id);
    _page->setNovelInfoPlistDic(info);
    _navigation->pushViewController(_page, true);
    settle();
  }
  bool loaded() {
    // The header appears once the similar novels have arrived; after a refused list it is missing,
    // so this wait would fail there.
    return waitFor([&] { return find("endPageHeader") != nullptr; });
  }
  std::shared_ptr<ui::Button> button(const std::string& identifier) {
    return std::dynamic_pointer_cast<ui::Button>(find(identifier));
  }
  bool hudHidden() const {
    // A page that has not created a HUD counts as hidden, as does one whose HUD has been taken out
    // of its superview.
    auto hud = UIViewControllerKP_helper::hud(*_page);
    return !hud || !hud->superview();
  }
  void answer(const std::string& controller, const std::string& action, devserver::DevReply reply) {
    // Sets a fixed reply for one action of the novel server. The reply is captured by value
    // because the handler outlives this call and may run several times.
    _server->router().action(devserver::ServerRole::novel, controller, action,
                             [reply](const devserver::DevRequest&, devserver::ServerContext&) { return reply; });
  }

  std::shared_ptr<NVDetailViewController> _detail;
  std::shared_ptr<NVRecommendViewController> _page;
};

TEST_F(NVRecommendViewControllerTest, TheRewardRowNeedsACoinValueOtherThanZero) {
  struct Case {
    Value info;
    double height;
    bool reward;
  };
  // The header is 100 high without a reward row and 140 with one. A missing coin value and the
  // text "0" both mean no row.
  const Case cases[] = {{Value{{"author", "某作者"}}, 100, false},
                        {Value{{"get_coin", "0"}}, 100, false},
                        {Value{{"get_coin", "1"}}, 140, true}};
  for (const Case& c : cases) {
    open(c.info);
    ASSERT_TRUE(loaded());
    EXPECT_DOUBLE_EQ(find("endPageHeader")->frame().height(), c.height) << c.info.dump();
    EXPECT_EQ(find("endPageReward") != nullptr, c.reward) << c.info.dump();
    EXPECT_TRUE(shows("书籍推荐"));
    // Each pass opens a fresh page, so the old stack and window are dropped first; otherwise
    // lookups could meet the previous case's views.
    _navigation.reset();
    _window.reset();
  }
}

TEST_F(NVRecommendViewControllerTest, SimilarNovelsListAndOpenTheirDetailPages) {
  open(Value::object());
  ASSERT_TRUE(loaded());
  // The loading HUD fades out, so the clock has to move past the fade before it counts as
  // invisible.
  advance(ui::StatusHUD::kFadeDuration);
  EXPECT_FALSE(ui::StatusHUD::isVisible());
  EXPECT_TRUE(shows("您可能感兴趣的小说"));
  ASSERT_EQ(_page->sameBooksArray().size(), 3u);
  // Three rows of 90 plus 60 for the rest of the block make 330.
  EXPECT_DOUBLE_EQ(find("endPageInterestWorks")->frame().height(), 3 * 90 + 60);
  EXPECT_DOUBLE_EQ(_page->bigScrollView()->contentSize().height, find("endPageInterestWorks")->frame().maxY() + 9);
  EXPECT_EQ(_server->lastCall("get_same_books").parameter("bid"), finished().id);
  // Nobody is logged in here, and the request then carries "0" as the user id.
  EXPECT_EQ(_server->lastCall("get_same_books").parameter("userid"), "0");

  const Value& first = _page->sameBooksArray().front();
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, foundation::stringValue(first, "title"))));
  settle();
  auto detail = std::dynamic_pointer_cast<NVDetailViewController>(_navigation->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->bookid(), foundation::stringValue(first, "bookid"));
}

TEST_F(NVRecommendViewControllerTest, RefreshingRebuildsTheSimilarNovelsInPlace) {
  open(Value::object());
  ASSERT_TRUE(loaded());
  // Kept for the end of the test, to compare the scroll range before and after the refresh.
  const double range = _page->bigScrollView()->contentSize().height;
  Value one = Value::object();
  one["data"] = Value::array({Value{{"bookid", "5009"}, {"title", "另一本"}, {"author", "某人"}}});
  // Set after the first load, so only the refresh gets the one-book list.
  answer("BookDetail", "get_same_books", devserver::DevReply::success(one));
  ASSERT_TRUE(ui::testing::tap(find("endPageRefresh")));
  ASSERT_TRUE(waitFor([&] { return _page->sameBooksArray().size() == 1u; }));
  drain();
  EXPECT_DOUBLE_EQ(find("endPageInterestWorks")->frame().height(), 90 + 60);
  EXPECT_TRUE(shows("另一本"));
  // The block shrinks from 330 to 150, yet the scroll range keeps the value from the first load: a
  // refresh rebuilds the block without measuring the page again.
  EXPECT_DOUBLE_EQ(_page->bigScrollView()->contentSize().height, range);
}

TEST_F(NVRecommendViewControllerTest, ARefusedListShowsTheFailureWithItsWordsAndATapBringsTheBooks) {
  // The refusal is set before the page opens, so its very first request fails and there are no
  // books to fall back on.
  _server->context().setSetting("get_same_books.refuse", "1");
  _server->context().setSetting("get_same_books.refuseMsg", "busy");
  open(Value::object());
  ASSERT_TRUE(waitFor([&] { return find("netErrorPicture") != nullptr; }));
  drain();
  EXPECT_EQ(find("endPageHeader"), nullptr);
  advance(ui::StatusHUD::kFadeDuration);
  EXPECT_FALSE(ui::StatusHUD::isVisible());
  // The way home must remain on screen even though the header was not built.
  EXPECT_NE(find("endPageHome"), nullptr);
  // The server's words come first, followed by the page's own hint to tap for a reload.
  EXPECT_TRUE(shows("busy，点击重新加载"));
  _server->context().clearSetting("get_same_books.refuse");
  ASSERT_TRUE(ui::testing::tap(find("netErrorPicture")));
  ASSERT_TRUE(loaded());
  drain();
  // One refused request and one from the tap: the page does not retry by itself.
  EXPECT_EQ(callCount("get_same_books"), 2u);
  EXPECT_EQ(find("netErrorPicture"), nullptr);
  EXPECT_TRUE(shows("您可能感兴趣的小说"));
  settle();
  EXPECT_FALSE(ui::StatusHUD::isVisible());
}

TEST_F(NVRecommendViewControllerTest, AFailedRefreshKeepsTheBooksShownAndSaysSo) {
  open(Value::object());
  ASSERT_TRUE(loaded());
  const std::string first = foundation::stringValue(_page->sameBooksArray().front(), "title");
  // The first load has already succeeded, so this failure meets a page with books. It must then
  // show a toast and keep the list, not switch to the error picture.
  answer("BookDetail", "get_same_books", devserver::DevReply::failure(1, "busy"));
  ASSERT_TRUE(ui::testing::tap(find("endPageRefresh")));
  ASSERT_TRUE(waitFor([&] { return showsToast("busy"); }));
  EXPECT_EQ(_page->sameBooksArray().size(), 3u);
  EXPECT_TRUE(shows(first));
}

TEST_F(NVRecommendViewControllerTest, LoggedOutCollectingOpensTheLoginScreen) {
  open(Value::object());
  ASSERT_TRUE(loaded());
  EXPECT_FALSE(button("endPageCollect")->isSelected());
  ASSERT_TRUE(ui::testing::tap(button("endPageCollect")));
  settle();
  EXPECT_NE(std::dynamic_pointer_cast<KPLoginViewController>(_navigation->topViewController()), nullptr);
  // The login check comes before the request, so the server must not have seen a collect call.
  EXPECT_EQ(callCount("add_collect"), 0u);
}

TEST_F(NVRecommendViewControllerTest, CollectingAndUncollectingKeepServerDatabaseAndListTogether) {
  // Logging in before the page opens lets it start with user 101, under whose id the database row
  // is stored.
  logIn("101");
  open(Value{{"author", finished().author}, {"title", finished().title}});
  ASSERT_TRUE(loaded());
  auto collect = button("endPageCollect");
  EXPECT_FALSE(collect->isSelected());

  ASSERT_TRUE(ui::testing::tap(collect));
  // The button changes after the reply, not on the tap, so its selected state serves as the signal
  // that the collect went through.
  ASSERT_TRUE(waitFor([&] { return collect->isSelected(); }));
  EXPECT_TRUE(showsToast("添加收藏成功"));
  EXPECT_TRUE(hudHidden());
  EXPECT_EQ(_server->lastCall("add_collect").parameter("bid"), finished().id);
  EXPECT_EQ(_server->lastCall("add_collect").parameter("userid"), "101");
  // Rows are looked up by novel and user together, so the user id has to match as well as the
  // book.
  EXPECT_FALSE(NVDataBase::dataBase().selectNVDataWithItemBid(finished().id, "101").empty());
  const auto& novels = MyCollectInfoMgr::shareInstance().NvCollectInfoArray();
  ASSERT_FALSE(novels.empty());
  EXPECT_EQ(foundation::stringValue(novels.front()->bid), finished().id);
  EXPECT_EQ(foundation::stringValue(novels.front()->userid), "101");

  ASSERT_TRUE(ui::testing::tap(collect));
  ASSERT_TRUE(waitFor([&] { return !collect->isSelected(); }));
  EXPECT_TRUE(showsToast("取消收藏成功"));
  EXPECT_TRUE(hudHidden());
  // Removing sends the id inside brackets, as a list of one: id 5001 would travel as "[5001]",
  // whereas adding sends the bare id.
  EXPECT_EQ(_server->lastCall("del_collect").parameter("bid"), "[" + finished().id + "]");
  EXPECT_TRUE(NVDataBase::dataBase().selectNVDataWithItemBid(finished().id, "101").empty());
  EXPECT_TRUE(MyCollectInfoMgr::shareInstance().NvCollectInfoArray().empty());
}

TEST_F(NVRecommendViewControllerTest, RefusedCollectsSayWhyAndHideTheHud) {
  logIn("101");
  struct Case {
    devserver::DevReply reply;
    std::string toast;
  };
  // Code 30 has a text of its own for a full shelf; code 5 gets the general failure toast. In both
  // cases the server's words are not what is expected on screen.
  const Case cases[] = {{devserver::DevReply::failure(30, "full"), "书架满啦，放不下了╮(╯▽╰)╭"},
                        {devserver::DevReply::failure(5, "no"), NVRecommendViewController::kCollectFailedToast}};
  for (const Case& c : cases) {
    answer("BookShelf", "add_collect", c.reply);
    open(Value::object());
    ASSERT_TRUE(loaded());
    ASSERT_TRUE(ui::testing::tap(button("endPageCollect")));
    ASSERT_TRUE(waitFor([&] { return showsToast(c.toast); })) << c.toast;
    EXPECT_FALSE(button("endPageCollect")->isSelected());
    EXPECT_TRUE(hudHidden());
    // A refused collect must leave no local row, or the novel would look collected the next time
    // the page opens.
    EXPECT_TRUE(NVDataBase::dataBase().selectNVDataWithItemBid(finished().id, "101").empty());
    _navigation.reset();
    _window.reset();
  }
}

TEST_F(NVRecommendViewControllerTest, ARefusedUncollectKeepsTheButtonAndHidesTheHud) {
  logIn("101");
  // The row is stored before the page opens, because the button takes its first state from the
  // database.
  NVCaseModel row;
  row.bid = finished().id;
  row.title = finished().title;
  NVDataBase::dataBase().addNVDataWithBook(row, "101");
  answer("BookShelf", "del_collect", devserver::DevReply::failure(5, "no"));
  open(Value::object());
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(button("endPageCollect")->isSelected()) << "the stored row marks the novel collected";
  ASSERT_TRUE(ui::testing::tap(button("endPageCollect")));
  ASSERT_TRUE(waitFor([&] { return showsToast(NVRecommendViewController::kUncollectFailedToast); }));
  // The button stays selected because the server still holds the novel as collected.
  EXPECT_TRUE(button("endPageCollect")->isSelected());
  EXPECT_TRUE(hudHidden());
}

TEST_F(NVRecommendViewControllerTest, CommentsGoBackToTheDetailPageBelow) {
  open(Value::object(), true);
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(ui::testing::tap(button("endPageComments")));
  settle();
  // Compares the pointer and not just the type: the page must return to the existing detail screen
  // instead of pushing a second one.
  EXPECT_EQ(_navigation->topViewController(), _detail);
  // The first screen and the detail page remain; the end page has been popped.
  EXPECT_EQ(_navigation->viewControllers().size(), 2u);
}

TEST_F(NVRecommendViewControllerTest, CommentsOpenTheDetailPageWhenNoneIsBelow) {
  open(Value::object());
  ASSERT_TRUE(loaded());
  ASSERT_TRUE(ui::testing::tap(button("endPageComments")));
  settle();
  auto detail = std::dynamic_pointer_cast<NVDetailViewController>(_navigation->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->bookid(), finished().id);
}

TEST_F(NVRecommendViewControllerTest, ALoginStoresTheServersCollectionForTheNewUser) {
  open(Value::object());
  ASSERT_TRUE(loaded());
  // The login happens while the page is already open, so the page has to pick up the new user from
  // the notification posted below.
  logIn("102");
  NVCaseModel stale;
  // This row exists only locally; its disappearance shows that the server's list replaces the
  // stored one and is not merged into it.
  stale.bid = "5999";
  NVDataBase::dataBase().addNVDataWithBook(stale, "102");
  foundation::NotificationCenter::defaultCenter().post("loginFinish");
  // Seeing the request is not enough, since the database changes after the reply; the next check
  // therefore waits as well.
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_collect") == 1u; }));
  // The reply replaces the stored list.
  EXPECT_TRUE(waitFor([&] { return NVDataBase::dataBase().selectNVDataWithItemBid("5999", "102").empty(); }));
  EXPECT_EQ(_page->userid(), "102");
  EXPECT_EQ(_server->lastCall("get_collect").parameter("target_id"), "102");
}

}  // namespace
