// The paged novel list: more lists, topics, an author's novels and the class
// filter, driven against the stand-in novel API (pages of six novels).
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "app/BaseScreens/FatherViewController.h"
#include "app/Home/HomeTestSupport.h"
#include "app/NovelHome/NVListTableView.h"
#include "app/NovelHome/RecommendViewController.h"
#include "app/Shared/BookLists/NVListModel.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/nvDetail/Controller/NVDetailViewController.h"
#include "platform/ui/Button.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/testing/Scrolling.h"
#include "testing/HeldAction.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;

constexpr std::size_t kNovelStandInPage = 6;

// A page of n made-up novels with the given "end".
Value novelListTestPage(std::size_t count, const Value& end, const std::string& firstId) {
  // Ids count up from firstId, which must be numeric because std::stoi throws otherwise. Eight
  // novels from 7001 run to 7008, and each title ends in its id so that a row can be found by its
  // text.
  Value page = Value::object();
  // Set before the loop, so a count of zero still gives an empty list and not a page without the
  // key.
  page["data"] = Value::array();
  for (std::size_t i = 0; i < count; ++i) {
    const std::string id = std::to_string(std::stoi(firstId) + static_cast<int>(i));
    page["data"].push_back(Value{{"bookid", id}, {"title", "测试小说" + id}, {"author", "某作者"}});
  }
  // The value goes in as it came, so a number stays a number and text stays text. The tests use
  // this to send the end in both forms.
  page["end"] = end;
  return page;
}

// Every test sets up the server's answers first and pushes the list afterwards, because the first
// request follows from showing the page. Changing an answer after the push could come too late for
// that request.
class RecommendViewControllerTest : public hometest::HomeFixture {
 protected:
  // settle finishes the push, but the rows may still be on their way. Callers wait for dataArray
  // to fill before they look at it.
  std::shared_ptr<RecommendViewController> push(const std::shared_ptr<RecommendViewController>& list) {
    show(FatherViewController::create("小说"));
    _navigation->pushViewController(list, true);
    settle();
    return list;
  }

  // The type is set before the page is shown, since it decides which request is sent and travels
  // as its "type" parameter.
  static std::shared_ptr<RecommendViewController> moreList(const std::string& type, const std::string& title) {
    auto list = RecommendViewController::create();
    list->setRequestType(type);
    list->setTitleName(title);
    return list;
  }

  // Gives null while the list has no table, which is the state of a page opened offline.
  static std::shared_ptr<ui::RefreshFooter> footer(const std::shared_ptr<RecommendViewController>& list) {
    return list->recommendTableView() ? list->recommendTableView()->refreshFooter() : nullptr;
  }

  // Scrolls to the end of the rows, which pulls the load-more footer.
  void scrollToBottom(const std::shared_ptr<RecommendViewController>& list) {
    auto table = list->recommendTableView();
    // Goes 60 points past the position where the last row touches the bottom edge, to reach the
    // footer. With content of 900 and a table of 600 the offset is 360.
    ui::testing::scrollTo(table, {0, table->contentSize().height - table->bounds().height() + 60});
  }

  // Replaces the stand-in's answer to a novel action.
  void answer(const std::string& controller, const std::string& action,
              std::function<devserver::DevReply(const devserver::DevRequest&)> reply) {
    // The router keeps the handler after this call returns, so the reply function is captured by
    // value. Replies that capture by reference would have to outlive the requests.
    _server->router().action(devserver::ServerRole::novel, controller, action,
                             [reply](const devserver::DevRequest& request, devserver::ServerContext&) {
                               return reply(request);
                             });
  }
};

// Walks the whole list: footer hidden while empty, idle after each page that brought rows, and
// finished only when a pull brings none. The recorded requests are then checked against that walk.
TEST_F(RecommendViewControllerTest, AMoreListPagesUntilAnEmptyPageAndTheFooterFollows) {
  // The first page waits until the empty list was looked at.
  auto firstPage = std::make_shared<testsupport::ReplyGate>();
  const testsupport::ReplyGate::Opener opensAtTheEnd(firstPage);
  // Only the request with start 0 is held back. Later pages are answered without waiting for the
  // gate.
  ASSERT_TRUE(testsupport::holdAction(_server->router(), devserver::ServerRole::novel, "MainRecommend",
                                      "get_main_recommend", firstPage,
                                      [](const devserver::DevRequest& request) { return request.param("start") == "0"; }));
  auto list = push(moreList("19", "精品推荐"));
  EXPECT_TRUE(shows("精品推荐"));
  ASSERT_NE(footer(list), nullptr);
  EXPECT_TRUE(footer(list)->isFooterHidden()) << "hidden until rows arrive";
  firstPage->open();

  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == kNovelStandInPage; }));
  EXPECT_FALSE(footer(list)->isFooterHidden());
  EXPECT_EQ(footer(list)->state(), ui::RefreshState::idle);
  EXPECT_FALSE(ui::StatusHUD::isVisible());
  const std::size_t total = _server->fixtures().novels().size();
  // Loads the remaining full pages one by one; with 18 novels the rounds are 2 and 3. Waiting for
  // the rows in each round matters, because the next scroll is computed from the grown content
  // height.
  for (std::size_t pages = 2; pages * kNovelStandInPage <= total; ++pages) {
    scrollToBottom(list);
    ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == pages * kNovelStandInPage; })) << pages;
    EXPECT_EQ(footer(list)->state(), ui::RefreshState::idle);
  }
  // All rows are loaded by now, so this pull asks for a page beyond the last novel. Its emptiness
  // is what ends the list.
  scrollToBottom(list);
  ASSERT_TRUE(waitFor([&] { return footer(list)->state() == ui::RefreshState::noMoreData; }));
  EXPECT_EQ(list->dataArray().size(), total);
  EXPECT_EQ(list->recommendTableView()->numberOfRowsInSection(0), static_cast<long>(total));

  const auto calls = _server->calls("get_main_recommend");
  // One call for each full page and one for the empty page. With 18 novels that is 18 / 6 + 1 = 4
  // calls.
  ASSERT_EQ(calls.size(), total / kNovelStandInPage + 1);
  for (std::size_t i = 0; i < calls.size(); ++i) {
    // start counts rows and not pages: 0, 6, 12 and so on.
    EXPECT_EQ(calls[i].parameter("start"), std::to_string(i * kNovelStandInPage));
    EXPECT_EQ(calls[i].parameter("type"), "19");
    EXPECT_EQ(calls[i].parameter("userid"), "0");
  }
}

TEST_F(RecommendViewControllerTest, AFirstPageEndingAtZeroIsTheWholeList) {
  // The end comes as a number or as its text; either ends the list.
  for (const Value& end : {Value(0), Value("0")}) {
    SCOPED_TRACE(end.dump());
    // Calls from the previous round are dropped, so the count of one below belongs to this round
    // alone.
    _server->clearCalls();
    // Any request beyond the first would be answered with novels from 7101. A wrongly requested
    // page would therefore show up in the row count and the last id as well as in the number of
    // calls.
    answer("MainRecommend", "get_main_recommend", [end](const devserver::DevRequest& request) {
      return devserver::DevReply::success(novelListTestPage(8, end, request.param("start") == "0" ? "7001" : "7101"));
    });
    auto list = push(moreList("24", "后宫向"));
    ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 8u; }));
    EXPECT_TRUE(shows("测试小说7001"));
    // Its end says so at once, and nothing more is asked for.
    ASSERT_TRUE(waitFor([&] { return footer(list)->state() == ui::RefreshState::noMoreData; }));
    EXPECT_FALSE(footer(list)->isFooterHidden());
    scrollToBottom(list);
    // Gives a request that the scroll might have started time to finish before the calls are
    // counted.
    waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); });
    EXPECT_EQ(_server->calls("get_main_recommend").size(), 1u);
    EXPECT_EQ(list->dataArray().size(), 8u);
    // Eight novels from 7001 end at 7008, so the rows are still those of the first page.
    EXPECT_EQ(list->dataArray().back()->bookid, "7008");
  }
}

// Type 18 takes a different route from the other more lists: it pages through get_main_update,
// with the same start offsets, and must not touch get_main_recommend.
TEST_F(RecommendViewControllerTest, RecentUpdatesPageThroughTheUpdateRequest) {
  auto list = push(moreList("18", "最近更新"));
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == kNovelStandInPage; }));
  scrollToBottom(list);
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 2 * kNovelStandInPage; }));
  const auto calls = _server->calls("get_main_update");
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[1].parameter("start"), std::to_string(kNovelStandInPage));
  EXPECT_EQ(callCount("get_main_recommend"), 0u);
}

// A topic uses the same request type field as a more list, but its value goes to get_topic_info,
// which also supplies the header. Paging below the header works as in the other lists.
TEST_F(RecommendViewControllerTest, ATopicShowsItsPictureAndDescriptionAboveItsNovels) {
  auto list = RecommendViewController::create();
  list->setIsTopic(true);
  list->setRequestType("3");
  list->setTitleName("小说专题3");
  push(list);
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == kNovelStandInPage; }));
  EXPECT_TRUE(shows("小说专题3"));
  ASSERT_NE(find("nvTopicHeader"), nullptr);
  EXPECT_NE(find("nvTopicPicture"), nullptr);
  EXPECT_TRUE(shows("专题3：编辑精选的一组小说，长假里一口气读完。"));
  EXPECT_EQ(_server->lastCall("get_topic_info").parameter("type"), "3");

  const std::size_t total = _server->fixtures().novels().size();
  // Waits for any growth and not for an exact size, so a shorter last page passes too. A pull that
  // brings nothing fails the assertion, so the loop can't run on without progress.
  while (list->dataArray().size() < total) {
    const std::size_t before = list->dataArray().size();
    scrollToBottom(list);
    ASSERT_TRUE(waitFor([&] { return list->dataArray().size() > before; }));
  }
  scrollToBottom(list);
  ASSERT_TRUE(waitFor([&] { return footer(list)->state() == ui::RefreshState::noMoreData; }));
  EXPECT_EQ(list->dataArray().size(), total);
}

// The expected titles are worked out from the server's own data: the same author, without the book
// itself. The test thus keeps working when novels are added there.
TEST_F(RecommendViewControllerTest, TheAuthorsNovelsLeaveOutTheBookAndSendTheAuthorRequest) {
  const auto& data = _server->fixtures();
  const auto& book = data.novels()[1];
  std::vector<std::string> others;
  for (const auto& novel : data.novels()) {
    if (novel.authorId == book.authorId && novel.id != book.id) others.push_back(novel.title);
  }
  // Needed before others.front() below, which is undefined on an empty vector. Without another
  // novel by this author the test would prove nothing.
  ASSERT_FALSE(others.empty());

  auto list = RecommendViewController::create();
  list->setIsAuthorWorks(true);
  list->setTitleName("TA的小说");
  list->setAuthor_bookid(book.id);
  push(list);
  // The first page holds at most six: nine other novels would show six rows, two would show two.
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == std::min(others.size(), kNovelStandInPage); }));
  EXPECT_TRUE(shows("TA的小说"));
  EXPECT_TRUE(shows(others.front()));
  const auto call = _server->lastCall("get_author_books");
  // The book is sent as the one whose author is wanted, together with "except", and must not
  // appear in the list itself.
  EXPECT_EQ(call.parameter("bid"), book.id);
  EXPECT_EQ(call.parameter("except"), "1");
  EXPECT_EQ(call.parameter("type"), "1");
  EXPECT_EQ(call.parameter("start"), "0");
  EXPECT_EQ(call.parameter("ui"), "作者更多小说");
  EXPECT_EQ(call.parameter("userid"), "0");
}

// The author's list follows the same rule as a more list: an end of zero, as number or text,
// finishes it. Here the ending page is the first one, and its rows must not be dropped.
TEST_F(RecommendViewControllerTest, AnAuthorReplyEndingAtZeroEndsTheListEvenFirst) {
  for (const Value& end : {Value(0), Value("0")}) {
    SCOPED_TRACE(end.dump());
    // The answer is replaced in each round and captures its own copy of end, so the handler
    // doesn't depend on the loop variable.
    answer("BookDetail", "get_author_books", [end](const devserver::DevRequest&) {
      return devserver::DevReply::success(novelListTestPage(3, end, "7201"));
    });
    auto list = RecommendViewController::create();
    list->setIsAuthorWorks(true);
    list->setTitleName("TA的小说");
    list->setAuthor_bookid("5001");
    push(list);
    ASSERT_TRUE(waitFor([&] { return footer(list)->state() == ui::RefreshState::noMoreData; }));
    // The page that ends the list shows its books, and the footer says no more follow.
    EXPECT_EQ(list->dataArray().size(), 3u);
    EXPECT_FALSE(footer(list)->isFooterHidden());
    // The spinner may still be fading after the reply, so the clock is moved on by the fade's
    // length before its absence is checked.
    advance(ui::StatusHUD::kFadeDuration);
    EXPECT_FALSE(ui::StatusHUD::isVisible());
  }
}

// The server does answer here, but with a failure. That differs from the next test, where no
// answer comes at all: no rows arrive, the spinner goes and the footer stays out of sight.
TEST_F(RecommendViewControllerTest, ARefusedListDismissesTheSpinnerAndKeepsItsFooterHidden) {
  answer("MainRecommend", "get_main_recommend",
         [](const devserver::DevRequest&) { return devserver::DevReply::failure(1, "busy"); });
  auto list = push(moreList("25", "乙女向"));
  // A refusal adds no row to wait for, so the test waits for the call and its reply, then drains
  // the loop. Checking earlier could pass before the reply was handled.
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_main_recommend") == 1u; }));
  drain();
  EXPECT_FALSE(ui::StatusHUD::isVisible());
  EXPECT_TRUE(list->dataArray().empty());
  EXPECT_TRUE(footer(list)->isFooterHidden());
}

// With no rows the list's failure shows the words and asks again on a tap.
TEST_F(RecommendViewControllerTest, ATransportFailureSaysTheRequestTimedOut) {
  auto list = moreList("26", "同人作品");
  // Stopped before the push, so even the first request finds no server and the page has no rows
  // when it fails.
  _server->stop();
  push(list);
  ASSERT_TRUE(waitFor([&] { return find("netErrorPicture") != nullptr; }));
  // Matches part of a text, because the words may stand inside a longer message.
  EXPECT_TRUE(ui::testing::showsText(_window, RecommendViewController::kTimeoutToast, ui::testing::TextMatch::contains));
  EXPECT_FALSE(ui::StatusHUD::isVisible());
  EXPECT_TRUE(list->dataArray().empty());
}

TEST_F(RecommendViewControllerTest, APageTooLargeToTakeFailsAsATransportErrorAndKeepsTheRows) {
  // The body is valid JSON for one novel followed by 40 MiB of spaces. Trailing spaces are allowed
  // in JSON, so the size is what makes it fail and not the content. The shared pointer saves
  // copying the text whenever the handler is copied.
  const auto huge = std::make_shared<const std::string>(
      devserver::DevReply::success(novelListTestPage(1, Value(1), "7001")).body + std::string(40 * 1024 * 1024, ' '));
  answer("MainRecommend", "get_main_recommend", [huge](const devserver::DevRequest& request) {
    // The first page ends at 6, not 0, so the list stays open and the scroll below asks for the
    // oversized second page.
    if (request.param("start") == "0") return devserver::DevReply::success(novelListTestPage(6, Value(6), "7001"));
    auto reply = devserver::DevReply::bytes(*huge, "text/html");
    reply.cutAfterBytes = huge->size();  // sent as it is, without compressing it first
    return reply;
  });
  auto list = push(moreList("19", "精品推荐"));
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 6u; }));
  scrollToBottom(list);
  // With rows on the page the failure is told in a toast, whereas the empty list in the test above
  // shows its error picture.
  ASSERT_TRUE(waitFor([&] { return showsToast(RecommendViewController::kTimeoutToast); }));
  EXPECT_EQ(list->dataArray().size(), 6u);
  EXPECT_TRUE(shows("测试小说7006"));
  // The footer must leave its refreshing state even on failure, or it would go on looking as if a
  // page were loading.
  EXPECT_NE(footer(list)->state(), ui::RefreshState::refreshing);
}

TEST_F(RecommendViewControllerTest, OfflineThePageStaysEmptyAndAsksNothing) {
  // Set before the push, because the page decides at opening whether to build its table. Offline
  // it shows the toast and creates neither table nor title.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto list = push(moreList("19", "精品推荐"));
  EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
  EXPECT_EQ(list->recommendTableView(), nullptr);
  EXPECT_FALSE(shows("精品推荐"));
  drain();
  // Asks for the calls of every action, so no request of any kind may have gone out.
  EXPECT_TRUE(_server->calls().empty());
}

// The choices travel as the "type" parameter: 最近 is 0, 人气 is 1 in the next test, and 完结 is 2. A
// new choice starts again at row 0, while picking the current one only closes the menu.
TEST_F(RecommendViewControllerTest, TheClassFilterReplacesTheRowsOnlyForANewChoice) {
  auto list = RecommendViewController::create();
  list->setIsClass(true);
  list->setLabelTag("");
  list->setTitleName("全部");
  push(list);
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == kNovelStandInPage; }));
  EXPECT_EQ(_server->lastCall("get_tag_book").parameter("type"), "0");
  // The class list leaves userid out entirely, where the more lists and the author's list send
  // "0".
  EXPECT_FALSE(_server->lastCall("get_tag_book").hasParameter("userid"));

  auto filter = std::dynamic_pointer_cast<ui::Button>(find("novelListFilterButton"));
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->currentTitle(), "最近");
  ASSERT_TRUE(ui::testing::tap(filter));
  advance(0.2);
  auto menu = find("novelListFilterMenu");
  ASSERT_NE(menu, nullptr);
  EXPECT_FALSE(menu->isHidden());

  // The shown choice asks nothing.
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(menu, "最近")));
  advance(0.2);
  EXPECT_TRUE(menu->isHidden());
  // Runs pending work first, so a request started by the tap would be counted.
  drain();
  EXPECT_EQ(callCount("get_tag_book"), 1u);

  ASSERT_TRUE(ui::testing::tap(filter));
  advance(0.2);
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(menu, "完结")));
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_tag_book") == 2u; }));
  EXPECT_EQ(_server->lastCall("get_tag_book").parameter("type"), "2");
  EXPECT_EQ(_server->lastCall("get_tag_book").parameter("start"), "0");
  EXPECT_EQ(filter->currentTitle(), "完结");
  std::size_t finished = 0;
  for (const auto& novel : _server->fixtures().novels()) finished += novel.finished ? 1 : 0;
  // The finished novels are counted from the server's data and capped at one page: four would give
  // four rows, nine would give six.
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == std::min(finished, kNovelStandInPage); }));
  // The new rows must start at the top and not at a scroll position left from the old ones.
  EXPECT_EQ(list->recommendTableView()->contentOffset().y, 0);
}

// Two choices are made in a row and the first one's reply is let through last. The rows must stay
// with the second choice, whatever order the replies land in.
TEST_F(RecommendViewControllerTest, AReplyForAFilterLeftBeforeItCameNeverReplacesTheNewChoice) {
  auto list = RecommendViewController::create();
  list->setIsClass(true);
  list->setLabelTag("");
  list->setTitleName("全部");
  // The app's bar is opaque, so the drop-down opens below it.
  show(FatherViewController::create("小说"));
  // Done between show and the push, which is why this test doesn't use the push helper.
  _navigation->navigationBar()->setTranslucent(false);
  _navigation->pushViewController(list, true);
  settle();
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == kNovelStandInPage; }));
  // The popular list is answered at once but lands only after the finished one.
  auto gate = std::make_shared<testsupport::ReplyGate>();
  testsupport::ReplyGate::Opener opener(gate);
  // Only type 1, the popular list, is held. The finished list passes freely and can overtake it.
  ASSERT_TRUE(testsupport::holdAnswer(_server->router(), devserver::ServerRole::novel, "MainCategory", "get_tag_book",
                                      gate, [](const devserver::DevRequest& request) {
                                        return request.param("type") == "1";
                                      }));
  auto filter = std::dynamic_pointer_cast<ui::Button>(find("novelListFilterButton"));
  ASSERT_NE(filter, nullptr);
  // Looks through the menu's own buttons for an exact title. As the assertions return from the
  // lambda only, a failed choice shows up again in the waits that follow.
  const auto choose = [&](const std::string& choice) {
    ASSERT_TRUE(ui::testing::tap(filter));
    advance(0.2);
    std::shared_ptr<ui::Button> item;
    for (const auto& view : find("novelListFilterMenu")->subviews()) {
      auto button = std::dynamic_pointer_cast<ui::Button>(view);
      if (button && button->currentTitle() == choice) item = button;
    }
    ASSERT_TRUE(item) << choice;
    ASSERT_TRUE(ui::testing::tap(item)) << choice;
    advance(0.2);
  };
  choose("人气");
  // The popular request has to be waiting at the gate before the next choice is made; otherwise
  // the replies might not cross at all.
  ASSERT_TRUE(waitFor([&] { return gate->waiting() == 1u; }));
  choose("完结");
  std::set<std::string> finished;
  for (const auto& novel : _server->fixtures().novels()) {
    if (novel.finished) finished.insert(novel.id);
  }
  // Checks the count as well as the rows, because std::all_of is true for an empty list. A row
  // without an id is looked up as empty text, which is not expected among the finished ids.
  const auto showsFinishedOnly = [&] {
    const auto& rows = list->dataArray();
    return rows.size() == std::min(finished.size(), kNovelStandInPage) &&
           std::all_of(rows.begin(), rows.end(), [&](const auto& row) { return finished.count(row->bookid.value_or("")); });
  };
  ASSERT_TRUE(waitFor(showsFinishedOnly));

  gate->open();
  // Opening the gate only releases the late reply. The test waits until no network item is left
  // and drains the loop, so that the reply has had its chance to replace the rows before they are
  // checked again.
  ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  drain();
  EXPECT_TRUE(showsFinishedOnly());
  EXPECT_EQ(filter->currentTitle(), "完结");
}

TEST_F(RecommendViewControllerTest, ATappedNovelOpensItsDetailPage) {
  auto list = push(moreList("19", "精品推荐"));
  ASSERT_TRUE(waitFor([&] { return !list->dataArray().empty(); }));
  // Id and title are copied out before the tap, so the comparison doesn't rely on the list after
  // the detail page has opened.
  const std::string bookid = list->dataArray().front()->bookid.value_or("");
  const std::string title = list->dataArray().front()->title.value_or("");
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, title)));
  settle();
  // The cast gives null if any other kind of page is on top, so the assertion covers the page's
  // type and the last line its book.
  auto detail = std::dynamic_pointer_cast<NVDetailViewController>(_navigation->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->bookid(), bookid);
}

}  // namespace
