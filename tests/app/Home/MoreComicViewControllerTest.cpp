// The "more" comic lists: the author's comics ("TA的漫画"), the author's
// other works handed in by a detail page, and a section list paged by the
// server's "end".
#include <gtest/gtest.h>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Home/HomeNetErrorView.h"
#include "app/Home/MoreComicViewController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Scrolling.h"
#include "tests/app/Home/HomeTestSupport.h"
#include "tools/devserver/FixtureData.h"

namespace {

using foundation::Value;

// Pushes the list screen in each of several modes and checks its title, its rows and the requests
// it makes. setTypeWay() picks the mode, and the other setters supply what that mode needs: a book
// id, ready-made rows, or a request type and a title. All of them are called before push(), since
// the screen reads them as it opens. Network failure is tested twice, once with reachability off
// and once with a transfer that fails.
class MoreComicViewControllerTest : public hometest::HomeFixture {
 protected:
  // Pushes the list over a plain first screen, as the app's screens do.
  std::shared_ptr<MoreComicViewController> push(const std::shared_ptr<MoreComicViewController>& more) {
    show(FatherViewController::create("首页"));
    _navigation->pushViewController(more, true);
    // The push is animated, so it has to settle before callers look at what is on screen.
    settle();
    return more;
  }

  void scrollToBottom(const std::shared_ptr<MoreComicViewController>& more) {
    auto table = more->tableView();
    // Goes 60 points past the last resting offset: with content 1000 high in a table 600 high,
    // that is 460 instead of 400. Rows must be loaded first, since the content height depends on
    // them.
    ui::testing::scrollTo(table, {0, table->contentSize().height - table->bounds().height() + 60});
  }
};

TEST_F(MoreComicViewControllerTest, TheAuthorsComicsOfABook) {
  const auto& data = _server->fixtures();
  const auto& book = data.comics()[2];
  const auto byAuthor = data.comicsByAuthor(book.authorId);
  // With a single comic the test could not tell an author's list from the book alone.
  ASSERT_GE(byAuthor.size(), 2u);

  auto more = MoreComicViewController::create();
  more->setTypeWay(MoreComicViewController::kTypeWayAuthorComics);
  // The opener passes a book's id, not the author's; it goes out as "bid".
  more->setAuthor_bookid(book.id);
  push(more);
  EXPECT_TRUE(shows("TA的漫画"));
  ASSERT_TRUE(waitFor([&] { return more->dataArray().size() == byAuthor.size(); }));
  for (const auto* comic : byAuthor) EXPECT_TRUE(shows(comic->title)) << comic->title;

  const auto call = _server->lastCall("get_author_books");
  EXPECT_EQ(call.parameter("bid"), book.id);
  EXPECT_EQ(call.parameter("start"), "0");
  // Nobody is logged in, and that is sent as user "0".
  EXPECT_EQ(call.parameter("userid"), "0");
  EXPECT_FALSE(call.hasParameter("except"));
}

// setAuthor_bookid() is left out on purpose: without an id the screen must go straight to its
// empty text.
TEST_F(MoreComicViewControllerTest, AnAuthorListWithoutABookShowsEmptyAndAsksNothing) {
  auto more = MoreComicViewController::create();
  more->setTypeWay(MoreComicViewController::kTypeWayAuthorComics);
  push(more);
  drain();
  EXPECT_EQ(callCount("get_author_books"), 0u);
  EXPECT_TRUE(shows("这里空空的"));
}

TEST_F(MoreComicViewControllerTest, TheAuthorsOtherWorksShowWhatTheOpenerHandsIn) {
  auto more = MoreComicViewController::create();
  more->setTypeWay(MoreComicViewController::kTypeWayAuthorWorks);
  // The rows are handed over before the push, and this mode shows them as they are.
  more->setDataArray({Value{{"bookid", "1001"}, {"title", "甲之书"}, {"author", "某人"}},
                      Value{{"bookid", "1002"}, {"title", "乙之书"}, {"author", "某人"}}});
  push(more);
  EXPECT_TRUE(shows("该作者的其他作品"));
  EXPECT_TRUE(shows("甲之书"));
  EXPECT_TRUE(shows("乙之书"));
  drain();
  // Checks the whole call log, so a request of any kind would fail the test.
  EXPECT_TRUE(_server->calls().empty());
}

TEST_F(MoreComicViewControllerTest, ASectionListLoadsItsPagesUntilTheEnd) {
  auto more = MoreComicViewController::create();
  more->setTypeWay(MoreComicViewController::kTypeWaySection);
  more->setRequestType("2");
  more->setTitleName("热门连载");
  push(more);
  EXPECT_TRUE(shows("热门连载"));
  ASSERT_TRUE(waitFor([&] { return more->dataArray().size() == 10u; }));

  const std::size_t total = _server->fixtures().comics().size();  // 24: pages of 10, 10 and 4
  // Each scroll waits for its page to arrive before the next one, so the sizes go 10, 20, 24 and
  // the content height is up to date each time.
  scrollToBottom(more);
  ASSERT_TRUE(waitFor([&] { return more->dataArray().size() == 20u; }));
  scrollToBottom(more);
  ASSERT_TRUE(waitFor([&] { return more->dataArray().size() == total; }));
  // One more scroll after the last page; it must not cause a fourth request.
  scrollToBottom(more);
  drain();

  const auto calls = _server->calls("get_main_recommend");
  // Opening makes the first call and two scrolls make the others. ASSERT guards the indexing of
  // calls[2] below.
  ASSERT_EQ(calls.size(), 3u) << "nothing is asked past the end";
  // "start" equals the number of rows already loaded.
  EXPECT_EQ(calls[1].parameter("start"), "10");
  EXPECT_EQ(calls[2].parameter("start"), "20");
  EXPECT_EQ(calls[2].parameter("type"), "2");
  EXPECT_EQ(more->tableView()->numberOfRowsInSection(0), static_cast<long>(total));
}

TEST_F(MoreComicViewControllerTest, OfflineItSaysSoAndReloadsFromThePicture) {
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto more = MoreComicViewController::create();
  more->setTypeWay(MoreComicViewController::kTypeWayTopic);
  more->setRequestType("1");
  more->setTitleName("专题推荐");
  push(more);
  EXPECT_TRUE(showsToast(MoreComicViewController::kNetworkToast));
  auto picture = find("netErrorView");
  ASSERT_NE(picture, nullptr);
  // Offline the screen does not even try, so the reload below is its first request.
  EXPECT_EQ(callCount("get_topic_info"), 0u);

  net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  // Tapping the picture, once the network is back, must load the list and remove the error text.
  EXPECT_TRUE(ui::testing::tap(picture));
  ASSERT_TRUE(waitFor([&] { return !more->dataArray().empty(); }));
  EXPECT_FALSE(shows(HomeNetErrorView::kText));
  EXPECT_EQ(_server->lastCall("get_topic_info").parameter("type"), "1");
}

TEST_F(MoreComicViewControllerTest, AFailedTransferShowsTheNetworkPicture) {
  // Points the comic server at a local port where no server is expected, so the request itself
  // fails. Reachability is not overridden, unlike in the offline test.
  MHXfrSettings::shared().setComicBase("http://127.0.0.1:1/rilo_app/");
  auto more = MoreComicViewController::create();
  more->setTypeWay(MoreComicViewController::kTypeWayUpdates);
  push(more);
  // The title appears without setTitleName(), so this mode brings its own.
  EXPECT_TRUE(shows("最近更新"));
  // The picture comes only after the transfer has failed, hence the wait.
  ASSERT_TRUE(waitFor([&] { return find("netErrorView") != nullptr; }));
  EXPECT_TRUE(more->dataArray().empty());
}

}  // namespace
