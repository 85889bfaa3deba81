// The paged comic detail page as a user sees it: what it shows from the
// stand-in servers, the requests one opening sends and the caches that save
// them, chapters opened through the chapter-access gate, the read and collect
// buttons, the comment tabs and prompts, the reward strip's timer, the
// introduction, and pictures of the page to look at.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/BOOK/BookDetail/KPFansContributionCell.h"
#include "app/BOOK/BookDetail/KPFansContributionViewController.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"
#include "app/BOOK/KPBookReadingViewController.h"
#include "app/BOOK/Unlock/KPUnlockChapterViewController.h"
#include "app/Comments/KPComments/AuthorCommentReplyViewController.h"
#include "app/Comments/KPComments/CommentsViewController.h"
#include "app/General/Views/CustomSharedView.h"
#include "app/My/KPLoginViewController.h"
#include "app/My/PermitPushViewController.h"
#include "app/My/PersonalHomePageController.h"
#include "app/Routes/AppRoute.h"
#include "app/Shared/BookDetail/BookDetailLayout.h"
#include "app/Shared/BookLists/KPHomeParsing.h"
#include "app/Shared/BookLists/KPTuhaoRankModel.h"
#include "app/Shared/CommentKit/KPComments/CommentModel.h"
#include "app/Shared/Props/AwardListModel.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "platform/foundation/Device.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Font.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/BOOK/BookDetail/BookDetailTestSupport.h"
#include "tools/devserver/FixtureData.h"

namespace {

using foundation::Value;

constexpr const char* kRichBook = "1002";      // fans, three rewards, long introduction, 11 chapters
constexpr const char* kSellingBook = "1003";   // fans but no rewards, 15 comments, locked chapters
constexpr const char* kNoRewardBook = "1006";  // takes no rewards
constexpr const char* kManyFansBook = "1008";  // eighteen fans

class BookDetailViewControllerTest : public bookdetailtest::DetailFixture {
 protected:
  // The id must be one the fixtures hold, because the result of the lookup is dereferenced without
  // a check.
  const devserver::FixtureBook& book(const std::string& id) const { return *_server->fixtures().comic(id); }

  // The newest chapter of a fixture book comes first on the page.
  const devserver::FixtureChapter& newest(const std::string& id, std::size_t position = 0) const {
    // The fixtures keep chapters oldest first, so the position counts back from the end. With the
    // 11 chapters of 1002, position 0 is index 10 and position 8 is index 2. The position must be
    // below the chapter count, or the unsigned subtraction wraps around.
    const auto& chapters = book(id).chapters;
    return chapters[chapters.size() - 1 - position];
  }

  std::shared_ptr<ui::Button> button(const std::string& identifier) {
    return std::dynamic_pointer_cast<ui::Button>(find(identifier));
  }

  // The stored time of a reply of the book, in whole seconds.
  std::int64_t storedSeconds(const std::string& id, const char* type) {
    // The stored reply is looked up by book, reply type and app version, the last taken from the
    // current device. The cast below drops the fraction of a second, which is why the cache test
    // adds its own half second when it sets the clock.
    const Value stored =
        KPHomeParsing::toRequestWithBookid(id, type, foundation::Device::current().bundleShortVersion());
    return static_cast<std::int64_t>(foundation::doubleValue(stored, "time"));
  }
};

// open() returns only after the page has counted its answers and the network queue is empty, so
// the checks can run without waits of their own. Expected texts come from the fixture book
// wherever it holds them.
TEST_F(BookDetailViewControllerTest, AFirstVisitShowsTheBookFromTheServers) {
  auto page = open(kRichBook);
  const auto& rich = book(kRichBook);

  EXPECT_TRUE(shows("漫画详情"));
  EXPECT_TRUE(shows(rich.title));
  EXPECT_TRUE(shows("作者：" + rich.author));
  EXPECT_TRUE(showsContaining(rich.description));
  EXPECT_TRUE(showsContaining("一周两更"));
  EXPECT_TRUE(shows("开始阅读"));
  EXPECT_TRUE(shows("收藏"));
  EXPECT_TRUE(shows("打赏"));
  // The newest eight chapters, newest first, and the button to all of them.
  EXPECT_TRUE(shows(BookDetailLayout::chapterButtonTitle(newest(kRichBook).name)));
  // Position 7 is the eighth newest chapter and the last one with a button. Position 8, index 2 of
  // the 11 chapters, must be reachable only through the button to all chapters.
  EXPECT_TRUE(shows(BookDetailLayout::chapterButtonTitle(newest(kRichBook, 7).name)));
  EXPECT_FALSE(shows(BookDetailLayout::chapterButtonTitle(newest(kRichBook, 8).name)));
  EXPECT_TRUE(shows("查看全部章节"));
  EXPECT_TRUE(shows("作品标签"));
  EXPECT_TRUE(showsContaining(rich.tags[0]));

  // The checks on the lower sections look at what is visible in the window, so each section is
  // scrolled into view first.
  scrollToShow(page->fansView());
  EXPECT_TRUE(shows("粉丝贡献榜"));
  EXPECT_TRUE(showsContaining("总战力"));
  EXPECT_EQ(page->fansContributionArray().size(), 10u);
  // This has to stop the test on a wrong count, because the next check reads element 0.
  ASSERT_EQ(page->awardListArray().size(), 3u);
  EXPECT_TRUE(showsContaining(" 送了 " + page->awardListArray()[0]->goods_name + "x"));

  scrollToShow(page->authorAndCommentView());
  EXPECT_TRUE(shows("作者专区"));
  EXPECT_TRUE(shows("评论"));
  ASSERT_FALSE(page->commentsArray().empty());
  EXPECT_TRUE(shows(page->commentsArray()[0]->content));
  EXPECT_EQ(page->commentCountLabel()->text(), "10");
  // Ten comments fit in the first answer, so the button carries no number. The book with fifteen
  // comments shows its total in the same button.
  EXPECT_TRUE(shows("查看更多评论")) << "all comments came in the first page";
  scrollToShow(page->similarWorksView());
  EXPECT_TRUE(shows("同类作品"));
  EXPECT_FALSE(page->SameBooksArray().empty());
}

// The comment block stands below the fold with its full height, but its
// rows are made only when their place scrolls into view, before the frame
// that shows them.
TEST_F(BookDetailViewControllerTest, TheCommentRowsAreMadeWhenTheirPlaceScrollsIntoView) {
  auto page = open(kRichBook);
  // Built again with the page in place (the answers may come in any order,
  // and an early one builds the block on an empty page, in view).
  page->createAuthorAndCommentViewWithSelctedAuthorView(false);
  // Lets the main loop finish the work the rebuild has queued before positions are read.
  drain();
  const auto block = page->authorAndCommentView();
  ASSERT_TRUE(block);
  const auto scroll = page->bigScrollView();
  // This is the precondition of the whole test: if the block were already in view, its rows would
  // be there and the empty container below would prove nothing.
  ASSERT_GT(block->frame().minY(), scroll->bounds().maxY()) << "the block starts below the fold";
  // The container exists from the start and only its rows are put off, so the same pointer can be
  // checked again after scrolling.
  const auto rows = find("commentRows");
  ASSERT_TRUE(rows);
  EXPECT_TRUE(rows->subviews().empty()) << "rows made below the fold";
  EXPECT_EQ(find("commentRow_0"), nullptr);
  // Both heights are taken while the rows are missing. Comparing them afterwards shows that the
  // room was reserved in advance and the page does not jump under the user's finger.
  const double blockHeight = block->frame().height();
  const double contentHeight = scroll->contentSize().height;

  scrollToShow(block);
  ASSERT_FALSE(page->commentsArray().empty());
  // The block shows at most three rows: ten comments give 3, two would give 2. The template
  // argument is spelled out because the literal 3 and size() have different types, which std::min
  // cannot deduce.
  const std::size_t shown = std::min<std::size_t>(3, page->commentsArray().size());
  ASSERT_EQ(rows->subviews().size(), shown);
  EXPECT_TRUE(shows(page->commentsArray()[0]->content));
  EXPECT_DOUBLE_EQ(block->frame().height(), blockHeight) << "nothing moves when the rows come";
  EXPECT_DOUBLE_EQ(scroll->contentSize().height, contentHeight);
  // The last row ends exactly at the container's bottom edge, so the height reserved before the
  // rows existed was neither too large nor too small.
  EXPECT_DOUBLE_EQ(rows->subviews().back()->frame().maxY(), rows->frame().height());

}

// A comment list, a ranking or a reward list that did not come is never
// shown as none: its place says so with the server's words, the comment
// count says nothing, and a tap on the words asks again.
TEST_F(BookDetailViewControllerTest, AFailedSectionSaysSoInItsPlaceAndComesBackOnATap) {
  // One section that can fail. The place is a function and not a view, because each round opens a
  // new page and a retry may build the section again.
  struct Case {
    const char* action;
    std::function<std::shared_ptr<ui::View>(BookDetailViewController&)> place;
    const char* retry;
  };
  // The ranking and the rewards share the fans section, so both cases use the same place and the
  // same retry identifier, while each breaks a different request.
  const Case cases[] = {
      {"get_comment_list270", [](BookDetailViewController& page) { return page.authorAndCommentView(); },
       "sectionRetry.commentRows"},
      {"get_book_coin_rank", [](BookDetailViewController& page) { return page.fansView(); }, "sectionRetry.fansView"},
      {"get_pay_user_cartoon_give", [](BookDetailViewController& page) { return page.fansView(); },
       "sectionRetry.fansView"},
  };
  constexpr const char* kWords = "评论服务维护中";
  for (const Case& broken : cases) {
    SCOPED_TRACE(broken.action);
    const std::string knob = broken.action;
    // The refusal is set before the page opens, so the very first answer to this action already
    // fails. open() still completes, which means that a refused answer is counted towards the
    // finished load like a good one.
    _server->context().setSetting(knob + ".refuse", "5");
    _server->context().setSetting(knob + ".refuseMsg", kWords);
    auto page = open(kRichBook);
    scrollToShow(broken.place(*page));
    EXPECT_TRUE(showsContaining(kWords));
    if (knob == "get_comment_list270") {
      // The label must exist and yet be invisible. A visible "0" would tell the user that the book
      // has no comments, when in truth nobody knows.
      ASSERT_TRUE(page->commentCountLabel());
      EXPECT_FALSE(ui::testing::isVisible(*page->commentCountLabel())) << "a failure counted as no comments";
      EXPECT_FALSE(shows("查看更多评论"));
    }
    // The server has to answer normally again before the tap, or the retry would meet the same
    // refusal. Clearing here also keeps the setting from leaking into the next round.
    _server->context().clearSetting(knob + ".refuse");
    _server->context().clearSetting(knob + ".refuseMsg");
    // The count is taken right before the tap because an opening may ask for a section more than
    // once, as it does for comments. Only one call beyond this number proves that the tap asked
    // again.
    const std::size_t asked = callCount(broken.action);
    ASSERT_TRUE(ui::testing::tap(find(broken.retry)));
    ASSERT_TRUE(waitForCalls(broken.action, asked + 1));
    drain();
    // The place is asked for anew, since the section may have been rebuilt with the retried answer
    // and an earlier pointer would then be stale.
    scrollToShow(broken.place(*page));
    EXPECT_FALSE(showsContaining(kWords));
    EXPECT_FALSE(find(broken.retry));
    if (knob == "get_comment_list270") {
      EXPECT_EQ(page->commentCountLabel()->text(), "10");
      EXPECT_TRUE(shows(page->commentsArray()[0]->content));
    } else {
      EXPECT_TRUE(shows("粉丝贡献榜"));
    }
    // Each round starts from the root screen, so the lookups by identifier in the next one cannot
    // meet this page.
    goBack();
  }
}

// Logged in as 101 so that the requests carrying the user can be told from the one that goes out
// for user "0" regardless.
TEST_F(BookDetailViewControllerTest, OneOpeningSendsEachRequestOnceAndTheCommentsOnAppearingAgain) {
  logIn("101");
  auto page = open(kRichBook);

  for (const char* action : bookdetailtest::kDetailRequests) {
    // The comments are asked for twice, once by the opening itself and once when the page appears.
    // The other requests must go out exactly once, so a second call would show up as a doubled
    // load.
    const std::size_t expected = std::string(action) == "get_comment_list270" ? 2 : 1;
    EXPECT_EQ(callCount(action), expected) << action;
  }
  // Book information always goes out for user "0"; the chapters carry the user.
  EXPECT_EQ(_server->lastCall("get_book_info").parameter("userid"), "0");
  EXPECT_EQ(_server->lastCall("get_book_info").parameter("id"), kRichBook);
  EXPECT_EQ(_server->lastCall("get_chapter_list240").parameter("userid"), "101");
  EXPECT_EQ(_server->lastCall("get_chapter_list240").parameter("view_type"), "0");
  EXPECT_EQ(_server->lastCall("get_author_comment").parameter("ui"), "authorComments");
  EXPECT_EQ(_server->lastCall("get_pay_user_cartoon_give").parameter("home"), "1");
  EXPECT_EQ(_server->lastCall("get_main_advertising_position").parameter("type_map"), "1");

  // The eighth answer finished the load: the replies are kept in memory.
  EXPECT_EQ(page->flag(), BookDetailViewController::kCountsToFinish);
  EXPECT_EQ(page->isShow(), 2);
  // The memory entry is keyed by a prefix and the book id, here "KPBD1002". It holds the replies
  // under their cache types, next to the time they were stored.
  const auto entry = MemoryHandle::defaultHandle().loadDataFromMemoryByKey(std::string("KPBD") + kRichBook);
  ASSERT_NE(entry, nullptr);
  EXPECT_TRUE(foundation::hasKey(*entry, KPHomeParsing::kBookInfoCacheType));
  EXPECT_TRUE(foundation::hasKey(*entry, KPHomeParsing::kChapterInfoCacheType));
  EXPECT_TRUE(foundation::hasKey(*entry, "time"));
  // A finished load must leave no progress display over the page.
  EXPECT_FALSE(ui::testing::isHUDShowing(_window));
}

// The three visits share one stored time. The first fills the cache, the second comes just inside
// the limit and the third just beyond it.
TEST_F(BookDetailViewControllerTest, StoredRepliesAreUsedWhileYoungerThan181Seconds) {
  open(kRichBook);
  const std::int64_t stored = storedSeconds(kRichBook, KPHomeParsing::kBookInfoCacheType);
  // The clock is set from this value below, so a missing time has to stop the test here.
  ASSERT_GT(stored, 0);
  goBack();

  // 180 seconds later: book information and same works come from the stored rows.
  _server->clearCalls();
  // The clock moves while no page is open, so the new page meets the older rows on its first look.
  // At an age of 180.5 seconds the rows still count. The half second keeps the check away from a
  // whole-second edge, because the stored time was cut to whole seconds.
  clock().setNow(static_cast<double>(stored + 180) + 0.5);
  auto again = open(kRichBook);
  EXPECT_TRUE(shows(book(kRichBook).title));
  EXPECT_EQ(callCount("get_book_info"), 0u);
  EXPECT_EQ(callCount("get_same_books"), 0u);
  EXPECT_EQ(callCount("get_chapter_list240"), 1u) << "the chapters are always asked for";
  // Stored content was found, so the page does not treat this as a first visit.
  EXPECT_FALSE(again->isFirst());
  goBack();

  // 181 seconds: asked for again.
  _server->clearCalls();
  // The second visit did not ask for book information, so the age still runs from the first
  // visit's answer. At 181.5 seconds the rows are too old and both requests go out again.
  clock().setNow(static_cast<double>(stored + 181) + 0.5);
  open(kRichBook);
  EXPECT_EQ(callCount("get_book_info"), 1u);
  EXPECT_EQ(callCount("get_same_books"), 1u);
}

// The first, online visit fills the caches. Without it the offline page would have nothing to show
// and would count as a first visit.
TEST_F(BookDetailViewControllerTest, OfflineTheCachedPageShowsAndOnlyTheAdvertIsAskedFor) {
  open(kRichBook);
  goBack();
  _server->clearCalls();
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);

  // Told not to wait, because offline the answer count never reaches the finishing number and the
  // wait in open() would fail.
  auto page = open(kRichBook, false);
  waitForCalls("get_main_advertising_position", 1);
  EXPECT_TRUE(shows(book(kRichBook).title));
  EXPECT_TRUE(shows(BookDetailLayout::chapterButtonTitle(newest(kRichBook).name)));
  for (const char* action : {"get_book_info", "get_chapter_list240", "get_same_books", "get_author_comment",
                             "get_pay_user_cartoon_give", "get_book_coin_rank"}) {
    EXPECT_EQ(callCount(action), 0u) << action;
  }
  EXPECT_EQ(callCount("get_main_advertising_position"), 1u);
  EXPECT_LT(page->flag(), BookDetailViewController::kCountsToFinish);
  EXPECT_FALSE(showsToast(BookDetailViewController::kNetworkFailureText)) << "only a first visit says so";
}

TEST_F(BookDetailViewControllerTest, AChapterOfTheGridOpensThroughTheGate) {
  open(kRichBook);
  // The number of calls so far doubles as an index: entry [before] is the first request made after
  // the tap, however many the reader adds behind it.
  const std::size_t before = _server->calls("get_chapter").size();
  ASSERT_TRUE(ui::testing::tap(find("chapter_0")));
  // The reader appears only after the gate's answer, so the test waits for the screen itself. The
  // settle that follows lets the push transition end before the reader is read.
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<KPBookReadingViewController>(visible()) != nullptr; }));
  settle();
  auto reader = std::dynamic_pointer_cast<KPBookReadingViewController>(visible());
  ASSERT_NE(reader, nullptr);
  // The gate asks first; the reader then loads chapters of its own.
  ASSERT_GT(_server->calls("get_chapter").size(), before);
  // chapter_0 is the first button of the grid and therefore the newest chapter. The gate must ask
  // about that very chapter and hand the same one to the reader.
  EXPECT_EQ(_server->calls("get_chapter")[before].parameter("cid"), newest(kRichBook).id);
  EXPECT_EQ(reader->currentChapterID(), newest(kRichBook).id);
  EXPECT_EQ(reader->bookID(), kRichBook);
  EXPECT_EQ(reader->bookTitle(), book(kRichBook).title);
  // The reader gets the chapters oldest first.
  ASSERT_EQ(reader->dataSource().size(), book(kRichBook).chapters.size());
  // The page lists chapters newest first, so the order is turned round on the way to the reader.
  // Equal sizes alone would not show a list passed on in the wrong order, hence the check of the
  // first entry.
  EXPECT_EQ(foundation::stringValue(reader->dataSource().front(), "cid"), book(kRichBook).chapters.front().id);
}

// The newest chapter of 1003 is locked. The gate still sends its request, and the answer decides
// that the unlock sheet comes up.
TEST_F(BookDetailViewControllerTest, ALockedChapterOpensTheUnlockSheetInsteadOfTheReader) {
  logIn("103");
  auto page = open(kSellingBook);
  ASSERT_TRUE(ui::testing::tap(find("chapter_0")));
  ASSERT_TRUE(waitFor([&] { return find("unlockCard") != nullptr; }));
  settle();
  // The sheet lies over the page and is not pushed, so the detail page stays the visible
  // controller.
  EXPECT_EQ(visible(), page);
  EXPECT_EQ(_server->lastCall("get_chapter").parameter("cid"), newest(kSellingBook).id);
  EXPECT_TRUE(shows("确认解锁"));
}

// The same button is tried twice: first without any reading history, then with a history row
// written straight to the database.
TEST_F(BookDetailViewControllerTest, StartReadingOpensTheOldestChapterAndContinueReadingTheLastRead) {
  open(kRichBook);
  EXPECT_EQ(_page->readBtn()->currentTitle(), "开始阅读");
  const std::size_t before = _server->calls("get_chapter").size();
  ASSERT_TRUE(ui::testing::tap(find("readButton")));
  ASSERT_TRUE(waitForCalls("get_chapter", before + 1));
  EXPECT_EQ(_server->calls("get_chapter")[before].parameter("cid"), book(kRichBook).chapters.front().id);
  // Popping to the root removes the detail page and whatever the tap put above it, so the next
  // opening builds a new page that reads the history afresh.
  goBack();

  // The history row is stored under user "0", the id used while nobody is logged in. Its chapter,
  // kept in carid, is the second newest, so it can be confused neither with the oldest chapter nor
  // with the first button. It must be written before the page opens.
  BookDetailItem row;
  row.userid = "0";
  row.bookid = kRichBook;
  row.carid = newest(kRichBook, 1).id;
  row.title = newest(kRichBook, 1).name;
  row.page = "1";
  DataBase::sharedDataBase().addDataWithHistory(row);
  _server->clearCalls();
  auto page = open(kRichBook);
  EXPECT_EQ(page->readBtn()->currentTitle(), "继续阅读");
  EXPECT_EQ(page->hisPage(), newest(kRichBook, 1).id);
  // The last-read chapter carries the continue mark.
  auto mark = find("continueMark");
  ASSERT_NE(mark, nullptr);
  // The grid counts from the newest chapter, so position 1 of the fixture is the button chapter_1.
  // Checking the parent shows that the mark sits on that button and not merely somewhere on the
  // page.
  EXPECT_EQ(mark->superview(), find("chapter_1"));
  // Counted again because the earlier calls were cleared. The old index from the first half would
  // point to the wrong request.
  const std::size_t opened = _server->calls("get_chapter").size();
  ASSERT_TRUE(ui::testing::tap(find("readButton")));
  ASSERT_TRUE(waitForCalls("get_chapter", opened + 1));
  EXPECT_EQ(_server->calls("get_chapter")[opened].parameter("cid"), newest(kRichBook, 1).id);
}

// Logged out, the change is kept in the local database, so a drain of the main loop is enough and
// no server answer is awaited.
TEST_F(BookDetailViewControllerTest, CollectingLoggedOutKeepsTheBookInTheLocalCollection) {
  auto page = open(kRichBook);
  ASSERT_FALSE(page->collectBtn()->isSelected());
  ASSERT_TRUE(ui::testing::tap(find("collectButton")));
  drain();
  EXPECT_TRUE(page->collectBtn()->isSelected());
  EXPECT_EQ(page->collectBtn()->currentTitle(), "已收藏");
  EXPECT_EQ(foundation::stringValue(DataBase::sharedDataBase().selectDataWithItemBid(kRichBook), "title"),
            book(kRichBook).title);
  // Notifications are off: the first collection asks for them once.
  ASSERT_TRUE(shows(PermitPushViewController::kDefaultMainTitle));
  // The prompt lies over the page and has to be dismissed before the next tap can reach the
  // collect button.
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, PermitPushViewController::kDefaultCancelText)));
  drain();

  // The second tap takes the book out again, and its row must vanish from the database along with
  // the button's selected state.
  ASSERT_TRUE(ui::testing::tap(find("collectButton")));
  drain();
  EXPECT_FALSE(page->collectBtn()->isSelected());
  EXPECT_TRUE(DataBase::sharedDataBase().selectDataWithItemBid(kRichBook).empty());
}

TEST_F(BookDetailViewControllerTest, CollectingLoggedInAsksTheServerAndFollowsItsAnswer) {
  logIn("101");
  auto page = open(kRichBook);
  ASSERT_TRUE(ui::testing::tap(find("collectButton")));
  // Logged in, the button changes with the server's answer and not with the tap, so the test waits
  // for the state before it reads the request.
  ASSERT_TRUE(waitFor([&] { return page->collectBtn()->isSelected(); }));
  EXPECT_EQ(_server->lastCall("add_collect.php").parameter("bid"), kRichBook);
  EXPECT_EQ(_server->lastCall("add_collect.php").parameter("userid"), "101");
  // Another book's change leaves the button alone.
  foundation::NotificationCenter::defaultCenter().post("bookCollectionStatusChanged", nullptr,
                                                       Value{{"bookID", "9999"}, {"collected", "0"}});
  // The notice named book 9999 as no longer collected. A page that did not compare the id with its
  // own would have cleared its button.
  EXPECT_TRUE(page->collectBtn()->isSelected());
}

TEST_F(BookDetailViewControllerTest, TheTabsSwitchBetweenTheCommentsAndTheAuthorZone) {
  auto page = open(kRichBook);
  scrollToShow(page->authorAndCommentView());
  ASSERT_NE(find("commentRows"), nullptr);
  const double commentBlockHeight = page->authorAndCommentView()->frame().height();
  // The block is its row container plus 122 points, and the same sum must hold on the author tab
  // below.
  EXPECT_DOUBLE_EQ(commentBlockHeight, page->commentContainerHeight() + 122);
  const double adTop = page->advertisementImageView()->frame().y();

  ASSERT_TRUE(ui::testing::tap(find("authorAreaButton")));
  drain();
  EXPECT_TRUE(page->isFromAuthorView());
  EXPECT_NE(find("authorRows"), nullptr);
  EXPECT_TRUE(shows("谢谢支持，下一话会更精彩！"));
  EXPECT_TRUE(shows("查看全部"));
  // The two heights give the shift of everything below. With containers of 300 and 200 points the
  // blocks would be 422 and 322 high, and the advert would have to move up by 100.
  const double authorBlockHeight = page->authorAndCommentView()->frame().height();
  EXPECT_DOUBLE_EQ(authorBlockHeight, page->authorContainerHeight() + 122);
  // Everything below follows the block.
  EXPECT_DOUBLE_EQ(page->advertisementImageView()->frame().y(), adTop + authorBlockHeight - commentBlockHeight);

  ASSERT_TRUE(ui::testing::tap(find("commentsAreaButton")));
  drain();
  EXPECT_FALSE(page->isFromAuthorView());
  EXPECT_NE(find("commentRows"), nullptr);
  // Switching back must restore the exact position, so that repeated switching does not let the
  // lower sections drift.
  EXPECT_DOUBLE_EQ(page->advertisementImageView()->frame().y(), adTop);
}

TEST_F(BookDetailViewControllerTest, ReportingLoggedOutOpensTheLoginScreen) {
  auto page = open(kRichBook);
  scrollToShow(page->authorAndCommentView());
  auto row = find("commentRow_0");
  ASSERT_NE(row, nullptr);
  // The word is searched for inside the first row only, since other rows may carry the same
  // button.
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(row, "举报")));
  settle();
  EXPECT_NE(std::dynamic_pointer_cast<KPLoginViewController>(visible()), nullptr);
  // The login check comes before the question about the reason, so no alert may be left waiting
  // behind the login screen.
  EXPECT_FALSE(ui::testing::isAlertVisible());
}

TEST_F(BookDetailViewControllerTest, AReportSendsTheReasonChosen) {
  logIn("101");
  auto page = open(kRichBook);
  scrollToShow(page->authorAndCommentView());
  // The id is copied before anything is sent, so the request can be compared with the row that was
  // tapped.
  const std::string commentid = page->commentsArray()[0]->ID;
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(find("commentRow_0"), "举报")));
  // Gives the alert time to appear before it is queried.
  advance(0.5);
  ASSERT_TRUE(ui::testing::isAlertVisible());
  EXPECT_EQ(ui::testing::visibleAlert()->title, "举报原因选择");
  ASSERT_TRUE(ui::testing::pressAlertButton("其他"));
  ASSERT_TRUE(waitForCalls("report_comment", 1));
  const auto call = _server->lastCall("report_comment");
  // The chosen title is sent as a number: the last check of the prompt's mapping is that "其他" goes
  // out as type "3".
  EXPECT_EQ(call.parameter("type"), "3");
  EXPECT_EQ(call.parameter("commentid"), commentid);
  EXPECT_EQ(call.parameter("userid"), "101");
  EXPECT_TRUE(showsToast("举报成功，我们会尽快核实"));
}

TEST_F(BookDetailViewControllerTest, ATapOutsideAPromptCancelsIt) {
  logIn("101");
  auto page = open(kRichBook);
  scrollToShow(page->authorAndCommentView());
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(find("commentRow_0"), "举报")));
  advance(0.5);
  ASSERT_TRUE(ui::testing::isAlertVisible());
  // A point near the left edge and low in the window, outside the alert's box. The tap must be
  // taken as a cancel and must not choose a reason.
  ASSERT_TRUE(ui::testing::tapAt(_window, {20, 620}));
  advance(0.5);
  EXPECT_FALSE(ui::testing::isAlertVisible());
  // A request wrongly queued by the dismissal gets its chance to go out here. Without this step
  // the zero below could be read too early.
  drain();
  EXPECT_EQ(callCount("report_comment"), 0u);
}

TEST_F(BookDetailViewControllerTest, DeletingTheUsersOwnCommentReloadsTheCommentTab) {
  // The newest comment of comic 1002 is user 106's.
  logIn("106");
  // The delete button belongs to the user's own comments, so the login has to come before the
  // opening for row 0 to offer it.
  auto page = open(kRichBook);
  scrollToShow(page->authorAndCommentView());
  // Kept as a copy because the reload replaces the array, and the old id is needed afterwards to
  // recognise the new list.
  const std::string deleted = page->commentsArray()[0]->ID;
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(find("commentRow_0"), "删除")));
  advance(0.5);
  ASSERT_TRUE(ui::testing::isAlertVisible());
  EXPECT_EQ(ui::testing::visibleAlert()->message, "是否删除该评论？");
  // Counted after the page has loaded, so the wait below is met only by the reload that follows
  // the deletion and not by the opening's own requests.
  const std::size_t listsBefore = callCount("get_comment_list270");
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  ASSERT_TRUE(waitForCalls("get_comment_list270", listsBefore + 1));
  EXPECT_EQ(_server->lastCall("del_comment").parameter("commentid"), deleted);
  EXPECT_TRUE(showsToast("删除评论成功"));
  // The reloaded list lands after the request is answered.
  EXPECT_TRUE(waitFor([&] { return !page->commentsArray().empty() && page->commentsArray()[0]->ID != deleted; }));
  // The reload must leave the user on the comment tab. The count then drops from 10 to 9.
  EXPECT_FALSE(page->authorAreaBtn()->isSelected());
  EXPECT_EQ(page->commentCountLabel()->text(), "9");
}

TEST_F(BookDetailViewControllerTest, TheRewardStripRollsEveryFourSecondsAndJumpsBack) {
  auto page = open(kRichBook);
  ASSERT_EQ(page->awardListArray().size(), 3u);
  auto strip = page->announcementSV();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(page->annoucePage(), 0);
  // The strip's timer was last started when its rows were built, now; it
  // steps every 4 seconds. Each check comes once the strip's scroll after a
  // step has come to rest.
  const double start = now();
  // Each step is aimed at an absolute time, 0.1 seconds after the timer's tick. For step 2 that is
  // 8.1 seconds after the start: if settling has already used up 4.6 seconds, the clock moves on
  // by 3.5. Fixed waits of 4 seconds would add the settling time each round and in the end run
  // past a tick. Steps must be asked for in rising order.
  auto stepTo = [&](int step) {
    advance(start + step * BookDetailViewController::kAnnounceInterval + 0.1 - now());
    EXPECT_TRUE(ui::testing::settle(strip, 1));
  };
  // Step 0 lands 0.1 seconds after the start, before any tick, and shows that the strip does not
  // move as soon as it is built.
  stepTo(0);
  EXPECT_EQ(page->annoucePage(), 0);

  // Three records, two rows in sight: each step scrolls half the strip.
  const double expected[] = {50, 100, 150};
  // Every step moves the strip by 50 points, so offset and page number grow together: page 2
  // stands at 100 and page 3 at 150.
  for (int step = 1; step <= 3; ++step) {
    stepTo(step);
    EXPECT_EQ(page->annoucePage(), step);
    EXPECT_DOUBLE_EQ(strip->contentOffset().y, expected[step - 1]) << "step " << step;
  }
  // The fourth step jumps back to the start and scrolls to the first half row again.
  stepTo(4);
  // The page number starts over instead of reaching 4, and the offset is 50 again instead of 200.
  EXPECT_EQ(page->annoucePage(), 1);
  EXPECT_DOUBLE_EQ(strip->contentOffset().y, 50);
}

TEST_F(BookDetailViewControllerTest, TheStripStandsStillWhileAnotherScreenIsOnTop) {
  auto page = open(kRichBook);
  ASSERT_TRUE(ui::testing::tap(find("authorLabel")));
  settle();
  ASSERT_NE(std::dynamic_pointer_cast<PersonalHomePageController>(visible()), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<PersonalHomePageController>(visible())->personalID(), book(kRichBook).authorId);
  // Twelve seconds are three full steps. A timer still running would have moved the strip to page
  // 3.
  advance(3 * BookDetailViewController::kAnnounceInterval);
  EXPECT_EQ(page->annoucePage(), 0);
  // The timer is shared under a fixed name, so its absence is checked too: a strip that merely
  // ignores the ticks would pass the page check but keep the timer alive.
  EXPECT_FALSE(GCDTimeManager::sharedInstance()->hasTimer(BookDetailViewController::kAnnounceTimerName));
}

TEST_F(BookDetailViewControllerTest, ComingBackToThePageAsksForTheChaptersAgain) {
  logIn("101");
  open(kRichBook);
  ASSERT_EQ(callCount("get_chapter_list240"), 1u) << "the first appearance uses the opening's request";
  // A chapter may have been bought on the screen above: coming back asks again.
  for (std::size_t visits = 1; visits <= 2; ++visits) {
    // One round goes to the author's home page and back. In round 1 the count goes from 1 to 2, in
    // round 2 from 2 to 3.
    ASSERT_TRUE(ui::testing::tap(find("authorLabel")));
    settle();
    ASSERT_NE(std::dynamic_pointer_cast<PersonalHomePageController>(visible()), nullptr);
    // Leaving the page must not send the request; only coming back does.
    EXPECT_EQ(callCount("get_chapter_list240"), visits);
    _navigation->popViewController(false);
    settle();
    ASSERT_TRUE(waitForCalls("get_chapter_list240", visits + 1));
    // The wait above is satisfied by at least one new call. After this drain the exact count shows
    // that there was no second one.
    drain();
    EXPECT_EQ(callCount("get_chapter_list240"), visits + 1);
    EXPECT_EQ(_server->lastCall("get_chapter_list240").parameter("userid"), "101");
  }
}

TEST_F(BookDetailViewControllerTest, FansButNoRewardsAndNoRewardsAtAll) {
  auto selling = open(kSellingBook);
  // The avatar size depends on the screen width, and 375 points is the width of the test window.
  const double side = BookDetailLayout::fansAvatarSide(375);
  // With no rewards the section shrinks to the row of avatars plus 50 points, and no empty room is
  // kept for the hidden strip.
  EXPECT_DOUBLE_EQ(selling->fansView()->frame().height(), side + 50);
  EXPECT_TRUE(selling->announcementSV()->isHidden());
  // The line that belongs to the avatar row is not made at all here, so looking it up by its tag
  // finds nothing.
  EXPECT_EQ(selling->zhanliView()->viewWithTag(BookDetailViewController::kAvatarRowLineTag), nullptr);
  goBack();

  auto none = open(kNoRewardBook);
  // The section still exists, with no height, so the sections below can be placed after it as
  // usual.
  EXPECT_DOUBLE_EQ(none->fansView()->frame().height(), 0);
  EXPECT_FALSE(shows("粉丝贡献榜"));
  EXPECT_EQ(find("rewardButton"), nullptr) << "a book without rewards has no reward button";
}

TEST_F(BookDetailViewControllerTest, TappingTheIntroductionExpandsItAndMovesEverythingBelow) {
  auto page = open(kRichBook);
  auto info = page->infoView();
  const double infoHeight = info->frame().height();
  const double fansTop = page->fansView()->frame().y();
  const double adTop = page->advertisementImageView()->frame().y();
  const double contentHeight = page->bigScrollView()->contentSize().height;
  // Measures the whole text at the label's width, 375 less 20 points, with practically unlimited
  // height. The assertion after it guarantees that the text is cut when collapsed; otherwise a tap
  // would have nothing to unfold.
  const double textHeight = page->descriptionLabel()->sizeThatFits({375 - 20, 100000}).height;
  ASSERT_GT(textHeight, BookDetailLayout::kCollapsedDescriptionHeight);

  ASSERT_TRUE(ui::testing::tap(find("descriptionLabel")));
  EXPECT_TRUE(page->labelSpreadAction());
  // The growth is measured, not assumed. If the introduction gains 60 points, the fans section,
  // the advert and the end of the content must each lie exactly 60 points lower.
  const double grown = info->frame().height() - infoHeight;
  EXPECT_GT(grown, 0);
  EXPECT_DOUBLE_EQ(page->fansView()->frame().y(), fansTop + grown);
  EXPECT_DOUBLE_EQ(page->advertisementImageView()->frame().y(), adTop + grown);
  EXPECT_DOUBLE_EQ(page->bigScrollView()->contentSize().height, contentHeight + grown);

  ASSERT_TRUE(ui::testing::tap(find("descriptionLabel")));
  EXPECT_FALSE(page->labelSpreadAction());
  // Folding returns to the exact starting height, so nothing is lost or added by a round trip.
  EXPECT_DOUBLE_EQ(info->frame().height(), infoHeight);
  EXPECT_DOUBLE_EQ(page->fansView()->frame().y(), fansTop);

  // Expanded, then back from another screen: the introduction is rebuilt
  // collapsed and the sections below follow it up again.
  ASSERT_TRUE(ui::testing::tap(find("descriptionLabel")));
  // The introduction is left open on purpose, so that the return to the page has something to
  // undo.
  ASSERT_TRUE(ui::testing::tap(find("authorLabel")));
  settle();
  _navigation->popViewController(false);
  settle();
  EXPECT_FALSE(page->labelSpreadAction());
  // Checking the flag alone would not do: the views must follow it, or the sections below would
  // keep the gap of the unfolded text.
  EXPECT_DOUBLE_EQ(page->infoView()->frame().height(), infoHeight);
  EXPECT_DOUBLE_EQ(page->fansView()->frame().y(), fansTop);
  EXPECT_DOUBLE_EQ(page->advertisementImageView()->frame().y(), adTop);
}

// The book has eighteen fans, so the ranking arrives as a page of ten and a last page of eight.
TEST_F(BookDetailViewControllerTest, TheFansSectionOpensTheRankingWhichPagesToItsEnd) {
  logIn("101");
  auto page = open(kManyFansBook);
  scrollToShow(page->fansView());
  ASSERT_TRUE(ui::testing::tap(find("zhanliView")));
  settle();
  auto fans = std::dynamic_pointer_cast<KPFansContributionViewController>(visible());
  ASSERT_NE(fans, nullptr);
  EXPECT_TRUE(shows("粉丝贡献榜"));
  ASSERT_TRUE(waitFor([&] { return fans->fansContributionModelArr().size() == 10; }));
  drain();
  EXPECT_EQ(_server->lastCall("get_book_coin_rank").parameter("book_id"), kManyFansBook);
  EXPECT_EQ(_server->lastCall("get_book_coin_rank").parameter("userid"), "101");
  // User 101 is in the ranking: their own row comes first.
  ASSERT_EQ(fans->myContributionModelArr().size(), 1u);
  // The user's own row forms section 0 and the ranking section 1. Without a place in the ranking
  // the first section is left out, as the last test of this file shows.
  auto table = fans->fansContributionListTableView();
  EXPECT_EQ(table->numberOfSections(), 2);
  EXPECT_TRUE(shows(fans->fansContributionModelArr()[0]->nickname));

  // The last page still brings its rows; then paging stops.
  fans->refreshFooter();
  // The shorter last page must be added to the ten rows already there: 10 + 8 = 18.
  ASSERT_TRUE(waitFor([&] { return fans->fansContributionModelArr().size() == 18; }));
  EXPECT_EQ(fans->end(), "0");
  // The hint that nothing more is left would be wrong here, because this request did bring rows.
  EXPECT_FALSE(showsToast(KPFansContributionViewController::kNoMoreText));

  // Section 0, row 0 is the user's own row, so the home page opened must be that of 101.
  ASSERT_TRUE(ui::testing::tap(table->cellForRowAtIndexPath({0, 0})));
  settle();
  auto home = std::dynamic_pointer_cast<PersonalHomePageController>(visible());
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->personalID(), "101");
}

TEST_F(BookDetailViewControllerTest, TheMoreCommentsButtonOpensAListSharingThePagesComments) {
  auto page = open(kSellingBook);
  // Appearing asks for the comments again: the list shares the array of the last answer.
  ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  // Only now is the array the one from the last answer. Opening the list earlier could hand over
  // an array that the page is about to replace.
  scrollToShow(page->goToMoreBtn());
  EXPECT_TRUE(shows("查看更多评论（15）"));
  ASSERT_TRUE(ui::testing::tap(find("moreCommentsButton")));
  settle();
  auto list = std::dynamic_pointer_cast<CommentsViewController>(visible());
  ASSERT_NE(list, nullptr);
  // Compares the two pointers, not the contents. Because both screens hold one array, a comment
  // added on either side is seen by the other.
  EXPECT_EQ(list->commentsArr(), page->commentsArr()) << "the list shares the page's comments";
  EXPECT_EQ(list->firstEnd(), "10");

  // A comment posted there is at once the page's first row.
  list->commentsVCBackToDetailBlock()(Value{{"bid", kSellingBook},
                                            {"content", "新的评论"},
                                            {"id", "123"},
                                            {"userid", "101"},
                                            {"username", "读者小明"},
                                            {"time", "1700000000"}});
  // The block was called directly with the data of a new comment, so nothing went to the server.
  // The page has to put it in front of the existing ones by itself.
  EXPECT_EQ(page->commentsArray()[0]->content, "新的评论");
  // The posted data has no floor number, so the page has to supply one.
  EXPECT_EQ(page->commentsArray()[0]->floor_id, "1");
  EXPECT_EQ(foundation::stringValue(list->commentsArr()->at(0), "content"), "新的评论");
  ASSERT_NE(page->containerView(), nullptr);
  bool rowShowsIt = false;
  // The list screen covers the page at this point, so a check of what the window shows could not
  // find the row. The views of the comment container are searched directly instead.
  for (const auto& view : ui::testing::allViews(page->containerView())) rowShowsIt |= view->visibleText() == "新的评论";
  EXPECT_TRUE(rowShowsIt) << "the rows were laid out again";

  // Back on the page, the comments are asked for again and replace it.
  const std::size_t before = callCount("get_comment_list270");
  // The server never heard of the posted comment, so the answer to the request made on return no
  // longer contains it and the first row changes back.
  _navigation->popViewController(false);
  settle();
  ASSERT_TRUE(waitForCalls("get_comment_list270", before + 1));
  EXPECT_NE(page->commentsArray()[0]->content, "新的评论");
}

TEST_F(BookDetailViewControllerTest, TheAdvertAndASimilarWorkOpenOtherDetailPages) {
  auto page = open(kRichBook);
  scrollToShow(page->advertisementImageView());
  ASSERT_TRUE(ui::testing::tap(find("advertisementImageView")));
  settle();
  auto advertised = std::dynamic_pointer_cast<BookDetailViewController>(visible());
  ASSERT_NE(advertised, nullptr);
  // Both pages are of the same class, so the type alone would also fit the page that was already
  // there. The pointers have to differ.
  EXPECT_NE(advertised, page);
  EXPECT_EQ(advertised->bookId(), foundation::stringValue(*page->advertisementDict(), "value"));
  _navigation->popViewController(false);
  settle();

  scrollToShow(page->similarWorksView());
  ASSERT_TRUE(ui::testing::tap(find("work_0")));
  settle();
  auto similar = std::dynamic_pointer_cast<BookDetailViewController>(visible());
  ASSERT_NE(similar, nullptr);
  // The covers are numbered in the order of the array, so work_0 has to open the book at index 0.
  EXPECT_EQ(similar->bookId(), foundation::stringValue(page->SameBooksArray()[0], "bookid"));
}

TEST_F(BookDetailViewControllerTest, EveryAppearanceForgetsTheSeeCommentMark) {
  foundation::UserDefaults::standardUserDefaults().setObject(BookDetailViewController::kSeeCommentKey, Value("1"));
  // The mark is set before the opening and must be gone from the defaults afterwards, not merely
  // set to an empty text.
  open(kRichBook);
  EXPECT_TRUE(foundation::UserDefaults::standardUserDefaults()
                  .objectForKey(BookDetailViewController::kSeeCommentKey)
                  .is_null());
}

// Each answer asks for the whole page again; only the sections whose
// content changed are built again, in their own place among the sections,
// and everything below them follows.
TEST_F(BookDetailViewControllerTest, AskingForThePageAgainRebuildsOnlyTheSectionsThatChanged) {
  auto page = open(kRichBook);
  // Fetches the current view of each section, so two calls can be compared by identity. The order
  // fixes the indexes used below: 1 is the introduction, 7 the similar works.
  auto sections = [&] {
    return std::vector<std::shared_ptr<ui::View>>{page->bookHeadView(),         page->infoView(),
                                                  page->tipView(),              page->fansView(),
                                                  page->authorAndCommentView(), page->sameAuthorWorksView(),
                                                  page->advertisementImageView(), page->similarWorksView()};
  };
  // Gives the view's index among the scroll view's children. A view that is no longer there yields
  // the number of children.
  auto placeOf = [&](const std::shared_ptr<ui::View>& view) {
    const auto& all = page->bigScrollView()->subviews();
    return std::find(all.begin(), all.end(), view) - all.begin();
  };
  // Holding the old views keeps them alive, so a newly built view cannot land at a freed address
  // and pass for the old one.
  const auto built = sections();
  const auto scroll = page->bigScrollView();
  const double contentHeight = scroll->contentSize().height;

  // Builds from unchanged data first. This is the baseline: if views were replaced here, the later
  // check on the changed sections would prove nothing.
  page->createUI();
  drain();
  EXPECT_EQ(page->bigScrollView(), scroll);
  EXPECT_EQ(sections(), built) << "nothing changed, nothing is built again";
  EXPECT_DOUBLE_EQ(scroll->contentSize().height, contentHeight);

  // The same answers with two similar works fewer and the newest chapter
  // renamed.
  const Value& stored = *page->memoryDict();
  // Works on copies of the stored replies, so the originals stay intact and the title of a removed
  // work can still be looked up at the end.
  Value chapters = stored[KPHomeParsing::kChapterInfoCacheType];
  for (Value& chapter : chapters["data"]["data"]) {
    if (foundation::stringValue(chapter, "cid") == newest(kRichBook).id) chapter["name"] = "新的一话";
  }
  Value works = stored[KPHomeParsing::kSameWorksCacheType];
  Value& list = works["data"]["data"];
  // Two entries are removed, so at least three are needed for one to remain. The checks below read
  // list[0].
  ASSERT_GE(list.size(), 3u);
  list.erase(list.size() - 1);
  list.erase(list.size() - 1);
  // Places are noted by index before the change, because the old views leave the scroll view when
  // they are replaced.
  const auto worksPlace = placeOf(built[7]);
  const auto introductionPlace = placeOf(built[1]);
  page->configDataWithBookInfoD(stored[KPHomeParsing::kBookInfoCacheType], chapters, works);
  drain();
  const auto now = sections();
  // Leaves out 1 and 7, the two sections whose data changed. The chapter buttons are part of the
  // introduction, so a renamed chapter rebuilds section 1.
  for (std::size_t i : {0u, 2u, 3u, 4u, 5u, 6u}) EXPECT_EQ(now[i], built[i]) << "section " << i;
  ASSERT_NE(now[1], built[1]);
  ASSERT_NE(now[7], built[7]);
  EXPECT_EQ(placeOf(now[1]), introductionPlace);
  EXPECT_EQ(placeOf(now[7]), worksPlace);
  EXPECT_TRUE(shows(BookDetailLayout::chapterButtonTitle("新的一话")));
  EXPECT_EQ(page->SameBooksArray().size(), list.size());
  // Three works a row on 375 points: covers (375 - 110) / 3 = 88.33 wide and
  // 117.78 high, each row 45 more, and 55 for the title.
  ASSERT_EQ(page->bigScrollView()->bounds().width(), 375);
  // Integer division rounded up: 3 works give (3 + 2) / 3 = 1 row, 4 works give 2. Two rows then
  // make 2 * 162.7778 + 55 = 380.5556 points.
  const double rows = static_cast<double>((list.size() + 2) / 3);
  EXPECT_NEAR(page->similarWorksView()->frame().height(), rows * (117.7778 + 45) + 55, 1e-3);
  // The content ends 5 points below the last section, so the page has become shorter or stayed
  // equal along with the number of rows.
  EXPECT_DOUBLE_EQ(scroll->contentSize().height, page->similarWorksView()->frame().maxY() + 5);
  scrollToShow(page->similarWorksView());
  EXPECT_TRUE(shows(foundation::stringValue(list[0], "title")));
  // The last title of the untouched reply belongs to a removed work and must not be on screen any
  // more.
  EXPECT_FALSE(shows(foundation::stringValue(stored[KPHomeParsing::kSameWorksCacheType]["data"]["data"].back(),
                                             "title")));
}

TEST_F(BookDetailViewControllerTest, PicturesOfThePage) {
  auto page = open(kRichBook);
  // The covers, avatars and the advert arrive from the image server.
  auto downloader = net::ImageViewLoader::sharedImageDownloader();
  // Both numbers must be zero: with none active but some queued, pictures would still be missing
  // from the image.
  EXPECT_TRUE(waitFor([&] { return downloader->activeCount() == 0 && downloader->queuedCount() == 0; }));
  advance(1);
  const auto folder = foundation::Sandbox::homeDirectory();
  const auto top = folder / "book-detail-top.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, top));
  ui::testing::keepScreenshot(top, "book-detail-top.png");
  EXPECT_TRUE(testsupport::screenLooksRight());
  scrollToShow(page->authorAndCommentView());
  // Scrolling down makes the comment rows, and their pictures are asked for only then, so the
  // first wait does not cover them.
  EXPECT_TRUE(waitFor([&] { return downloader->activeCount() == 0 && downloader->queuedCount() == 0; }));
  advance(1);
  const auto lower = folder / "book-detail-comments.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, lower));
  ui::testing::keepScreenshot(lower, "book-detail-comments.png");
  EXPECT_TRUE(testsupport::screenLooksRight());
}

}  // namespace

namespace {

// Uses the shared fixture as it stands, with literal book ids. Its tests follow the ways that lead
// to and from the detail page: routes, rewarding, sharing, author answers and the ranking.
class BookDetailActionsTest : public bookdetailtest::DetailFixture {};

TEST_F(BookDetailActionsTest, TheHomeRoutesOpenTheDetailPageForEitherKindOfComic) {
  // The first value picks the kind of comic, "0" for paged and "1" for vertical; the second is the
  // book id. The screens are only made and not pushed, so the casts alone tell which class the
  // route chose.
  auto paged = std::dynamic_pointer_cast<BookDetailViewController>(
      AppScreens::shared().makeScreen(AppRoute::forViewType(Value("0"), Value("1002"))));
  ASSERT_NE(paged, nullptr);
  EXPECT_EQ(paged->bookId(), "1002");
  // Vertical comics have a detail page of their own.
  auto vertical = std::dynamic_pointer_cast<TMBookDetailViewController>(
      AppScreens::shared().makeScreen(AppRoute::forViewType(Value("1"), Value("1004"))));
  ASSERT_NE(vertical, nullptr);
  EXPECT_EQ(vertical->bookId(), "1004");
}

TEST_F(BookDetailActionsTest, RewardingNeedsALoginThenOpensTheRewardSheet) {
  auto page = open("1002");
  ASSERT_TRUE(ui::testing::tap(find("rewardButton")));
  settle();
  EXPECT_NE(std::dynamic_pointer_cast<KPLoginViewController>(visible()), nullptr);
  // Drops the login screen together with the page beneath it, so the second half starts with a new
  // page opened after the login.
  goBack();

  logIn("101");
  page = open("1002");
  ASSERT_TRUE(ui::testing::tap(find("rewardButton")));
  // The sheet exists right after the tap, while its goods come later from the server and are
  // waited for below.
  ASSERT_NE(page->propssheet(), nullptr);
  EXPECT_NE(find("propsSheet"), nullptr);
  EXPECT_TRUE(showsContaining("账户余额"));
  // Six props, each with its picture, name and price, all on the panel.
  ASSERT_TRUE(waitFor([&] { return page->propssheet()->goods().size() == 6; }));
  EXPECT_TRUE(showsContaining("鲜花"));
  EXPECT_TRUE(showsContaining("10Zibb币"));
  EXPECT_TRUE(showsContaining("20Zibb坷垃"));
  std::vector<std::shared_ptr<ui::ImageView>> pictures;
  // The window holds other pictures too, such as covers, so only those marked as belonging to a
  // prop are collected.
  for (const auto& picture : ui::testing::findAllVisible<ui::ImageView>(_window)) {
    if (picture->accessibilityIdentifier() == "propsPicture") pictures.push_back(picture);
  }
  ASSERT_EQ(pictures.size(), 6u);
  for (const auto& picture : pictures) EXPECT_TRUE(waitFor([&] { return picture->image() != nullptr; }));
  // A tap on the dimmed area above the panel closes the sheet.
  ASSERT_TRUE(ui::testing::tapAt(_window, {20, 120}));
  // The sheet leaves with an animation, and its view is gone only after that has ended. The extra
  // 0.05 seconds carry the clock past the end.
  advance(PropsSheet::kAnimationDuration + 0.05);
  EXPECT_EQ(find("propsSheet"), nullptr);
}

TEST_F(BookDetailActionsTest, SharingOfflineOnlySaysSo) {
  auto page = open("1002");
  // The connection is cut only after the page has loaded, so the message can come from the share
  // button alone.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  ASSERT_TRUE(ui::testing::tap(find("shareButton")));
  EXPECT_TRUE(showsToast(BookDetailViewController::kNetworkFailureText));
  // Offline the panel must not open at all, not even behind the message.
  EXPECT_EQ(ui::testing::findFirst<CustomSharedView>(_window), nullptr);

  net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  ASSERT_TRUE(ui::testing::tap(find("shareButton")));
  advance(CustomSharedView::kAnimationDuration);
  auto panel = ui::testing::findFirst<CustomSharedView>(_window);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->title(), page->novelInfoPlistDic()["title"]);
  // The link names the book and its oldest chapter.
  EXPECT_TRUE(foundation::text::contains(panel->url(), "index.php?m=web_app&c=index&a=show&bid=1002&catid=1002001"));
  // The shared text carries the panel's own link, so the two cannot name different chapters.
  EXPECT_TRUE(foundation::text::contains(panel->text(), "阅读请戳: " + panel->url()));
}

TEST_F(BookDetailActionsTest, AnAuthorAnswerOpensWithTheCommentItAnswers) {
  auto page = open("1002");
  scrollToShow(page->authorAndCommentView());
  ASSERT_TRUE(ui::testing::tap(find("authorAreaButton")));
  drain();
  ASSERT_FALSE(page->authorCommentsArr().empty());
  // Taken as a copy before the tap, so the comparisons below do not depend on what the page does
  // with its array afterwards.
  const Value entry = page->authorCommentsArr()[0];
  ASSERT_EQ(foundation::stringValue(entry, "mes_id"), "1");
  ASSERT_TRUE(ui::testing::tap(find("authorRow_0")));
  ASSERT_TRUE(
      waitFor([&] { return std::dynamic_pointer_cast<AuthorCommentReplyViewController>(visible()) != nullptr; }));
  const auto call = _server->lastCall("get_comment");
  // An author's entry has an id of its own and, in "reply", the id of the comment it answers. The
  // request asks for the answered comment, and the thread screen then receives the entry's own id
  // as its start.
  EXPECT_EQ(call.parameter("type"), "1");
  EXPECT_EQ(call.parameter("commentid"), foundation::stringValue(entry, "reply"));
  auto thread = std::dynamic_pointer_cast<AuthorCommentReplyViewController>(visible());
  EXPECT_EQ(thread->startID(), foundation::stringValue(entry, "id"));
  EXPECT_EQ(foundation::stringValue(thread->commentDic(), "id"), foundation::stringValue(entry, "reply"));
  // Opening the thread must not switch the tab, so the user comes back to the author zone.
  EXPECT_TRUE(page->isFromAuthorView());
}

TEST_F(BookDetailActionsTest, AFansRankingWithoutTheUsersPlaceHasOneSection) {
  auto fans = KPFansContributionViewController::create();
  // The ranking is opened without a detail page here, so the test itself has to set the book
  // before the push for the request to name it.
  fans->setBookid("1002");
  fans->setTitleName("粉丝贡献榜");
  _navigation->pushViewController(fans, false);
  ASSERT_TRUE(waitFor([&] { return fans->fansContributionModelArr().size() == 10; }));
  drain();
  // Nobody is logged in, so the request goes out for user "0". The ranking then has no row of
  // one's own, and the first section disappears instead of standing empty.
  EXPECT_EQ(_server->lastCall("get_book_coin_rank").parameter("userid"), "0");
  EXPECT_TRUE(fans->myContributionModelArr().empty());
  EXPECT_EQ(fans->fansContributionListTableView()->numberOfSections(), 1);
  // The top three are gold, the first in larger type.
  auto first = std::dynamic_pointer_cast<KPFansContributionCell>(
      fans->fansContributionListTableView()->cellForRowAtIndexPath({0, 0}));
  // With a single section, row 0 of section 0 is the top fan, not the user's own row as in the
  // two-section table.
  ASSERT_NE(first, nullptr);
  EXPECT_DOUBLE_EQ(first->contributeLabel()->font().pointSize(), 25);
  EXPECT_EQ(first->indexLabel()->text(), "1");
}

}  // namespace
