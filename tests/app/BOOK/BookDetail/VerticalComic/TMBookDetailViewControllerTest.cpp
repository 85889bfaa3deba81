// The vertical-comic detail page as a user sees it against the stand-in
// servers: what it asks and when (the 181-second book-information cache on
// the manual clock), the chapter rows with their badges and order, the tabs,
// the rolling rewards, opening chapters, the reader's chapter picker, the
// home's vertical comics opening it, and a picture of the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "app/BOOK/BookDetail/KPFansContributionViewController.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookChapterCell.h"
#include "app/BOOK/VertComicReadingViewController/VertComicReadingViewController.h"
#include "app/Comments/TMComments/TMCommentsBaseControler.h"
#include "app/Download/KPVertComicDownloadListViewController.h"
#include "app/General/Categorys/UIColorUtilitys.h"
#include "app/Home/HomeVerticalComicPageController.h"
#include "app/My/KPLoginViewController.h"
#include "app/Rewards/KPAwardListViewController.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "app/Shared/CommentKit/TMComments/TMBookCommentView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/BOOK/BookDetail/VerticalComic/VerticalDetailTestSupport.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/areas/ComicCommentLists.h"

namespace {

using foundation::Value;
using verticaltest::VerticalDetailFixture;

// Fixture comics 1004 (fans and two rewards), 1008 (fans and three rewards)
// and 1012 (rewards off, its last four chapters for sale).
constexpr int kVerticalFansAndTwoRewards = 3;
// These numbers are positions handed to comic(), counted from 0, and not book ids: 3 gives 1004, 7
// gives 1008 and 11 gives 1012.
constexpr int kVerticalThreeRewards = 7;
constexpr int kVerticalChaptersForSale = 11;

// The number counts from 1, oldest chapter first, and must lie within the book, as the index is
// not checked: number 1 reads chapters[0].
std::string verticalChapterName(const devserver::FixtureBook& book, int number) {
  return book.chapters[static_cast<std::size_t>(number - 1)].name;
}

class TMBookDetailViewControllerTest : public VerticalDetailFixture {
 protected:
  // The index is the position on screen, which depends on the current order: while the newest
  // chapter is first, chapter n of a book with last chapters sits in row last - n. Gives null if
  // the row's cell is of another type.
  std::shared_ptr<TMBookChapterCell> row(const std::shared_ptr<TMBookDetailViewController>& page, long index) {
    return std::dynamic_pointer_cast<TMBookChapterCell>(
        ui::testing::showRow(page->tableView(), ui::IndexPath::forRow(index, 0)));
  }
  // A missing row gives an empty title, so a comparison fails with a readable message and does not
  // crash on a null cell.
  std::string rowTitle(const std::shared_ptr<TMBookDetailViewController>& page, long index) {
    auto cell = row(page, index);
    return cell ? cell->titleLabel()->text() : "";
  }
  // Uses EXPECT because ASSERT can only stand in functions that return void. The page comes back
  // even when it did not complete in time, with the failure already recorded.
  std::shared_ptr<TMBookDetailViewController> openComplete(const std::string& bookId) {
    auto page = openPage(bookId);
    EXPECT_TRUE(waitForPage(page));
    return page;
  }
  // The report buttons of the comment block, top first: the buttons titled "举报", not their labels.
  std::vector<std::shared_ptr<ui::Button>> reportButtons(const std::shared_ptr<TMBookDetailViewController>& page) {
    std::vector<std::shared_ptr<ui::Button>> buttons;
    // The search may return a button, the label inside it, or both. A label is traced to its
    // parent, and the list is checked before adding, so each button appears once and the order
    // from the top is kept.
    for (const auto& view : ui::testing::findAllByText(page->commentView(), "举报")) {
      auto button = std::dynamic_pointer_cast<ui::Button>(view);
      if (!button) button = std::dynamic_pointer_cast<ui::Button>(view->superview());
      if (button && std::find(buttons.begin(), buttons.end(), button) == buttons.end()) buttons.push_back(button);
    }
    return buttons;
  }
  // Whether a finger on the view's visible centre lands on the view itself, not on what covers it.
  static bool fingerReaches(const std::shared_ptr<ui::View>& view) {
    auto hit = view->rootView()->hitTest(ui::testing::tapPoint(*view), nullptr);
    // A touch may land on the label inside a button, so descendants count as a hit. Any other
    // view, or none, means that something is in the way.
    return hit && (hit == view || hit->isDescendantOf(view.get()));
  }
  // Waits until each of the three requests of every opening was made count times.
  bool waitForOpenings(std::size_t count) {
    // The book information is left out because it may come from the cache. The counts run over the
    // whole test, so the second opening waits for 2, not for 1 more.
    return waitForEveryReply([&] {
      return callCount("get_chapter_list240") >= count && callCount("get_book_coin_rank") >= count &&
             callCount("get_pay_user_cartoon_give") >= count;
    });
  }
};

TEST_F(TMBookDetailViewControllerTest, AFirstVisitAsksFourThingsAndDrawsThePageAtTheFourthAnswer) {
  const auto& book = comic(kVerticalFansAndTwoRewards);
  auto page = openPage(book.id);
  // Checked before any waiting: the title does not depend on the answers.
  EXPECT_TRUE(shows("漫画详情"));

  ASSERT_TRUE(waitForPage(page));
  EXPECT_EQ(callCount("get_book_info"), 1u);
  EXPECT_EQ(callCount("get_chapter_list240"), 1u);
  EXPECT_EQ(callCount("get_book_coin_rank"), 1u);
  EXPECT_EQ(callCount("get_pay_user_cartoon_give"), 1u);
  // The comments are not among the four requests that complete the page, so they need a wait of
  // their own.
  EXPECT_TRUE(waitForEveryReply([&] { return callCount("get_comment_simple") >= 1; }));

  // Both pages send user "0" for the book information; the chapter list is the vertical one.
  EXPECT_EQ(_server->lastCall("get_book_info").parameter("userid"), "0");
  EXPECT_EQ(_server->lastCall("get_chapter_list240").parameter("view_type"), "1");
  EXPECT_EQ(_server->lastCall("get_pay_user_cartoon_give").parameter("home"), "1");

  EXPECT_TRUE(shows("章节列表"));
  EXPECT_TRUE(shows("粉丝贡献榜"));
  EXPECT_TRUE(ui::testing::showsText(_window, book.title, ui::testing::TextMatch::contains));
  // Newest chapter first.
  const int last = static_cast<int>(book.chapters.size());
  // The number of chapters is also the number of the newest one, so row 0 shows chapter last and
  // row 1 shows last - 1.
  EXPECT_EQ(page->tableView()->numberOfRowsInSection(0), last);
  EXPECT_EQ(rowTitle(page, 0), verticalChapterName(book, last));
  EXPECT_EQ(rowTitle(page, 1), verticalChapterName(book, last - 1));
}

TEST_F(TMBookDetailViewControllerTest, TheBookInformationIsAskedAgainOnlyFrom181SecondsOn) {
  const auto& book = comic(kVerticalFansAndTwoRewards);
  openComplete(book.id);
  back();

  // 180 seconds later the stored book information still stands.
  advance(180 - ui::NavigationController::kTransitionDuration - 0.01);
  // Kept to recognise the moment when the second visit writes its own entry: until then the memory
  // returns what the first visit stored.
  const auto firstEntry = MemoryHandle::defaultHandle().loadDataFromMemoryByKey("TMBD" + book.id);
  auto second = openPage(book.id);
  // Shown at once from the memory entry.
  ASSERT_NE(second->tableView(), nullptr);
  EXPECT_EQ(rowTitle(second, 0), verticalChapterName(book, static_cast<int>(book.chapters.size())));
  ASSERT_TRUE(waitForOpenings(2));
  // The three answers complete the page: it saves its own memory entry.
  ASSERT_TRUE(waitFor(
      [&] { return MemoryHandle::defaultHandle().loadDataFromMemoryByKey("TMBD" + book.id) != firstEntry; }));
  // Still the single request of the first visit, although the other three were asked again.
  EXPECT_EQ(callCount("get_book_info"), 1u);
  back();

  // This second, together with the way back, carries the clock past 181 seconds since the first
  // visit. The second visit must not have renewed the age of the book information: counted from
  // there, only a little over a second would have passed and nothing would be asked.
  advance(1);
  auto third = openPage(book.id);
  ASSERT_TRUE(waitForOpenings(3));
  EXPECT_TRUE(waitForEveryReply([&] { return callCount("get_book_info") == 2; }));
}

TEST_F(TMBookDetailViewControllerTest, OfflineABookInMemoryShowsAtOnceAndAsksNothing) {
  const auto& book = comic(kVerticalFansAndTwoRewards);
  openComplete(book.id);
  back();
  ASSERT_TRUE(runUntilQuiet([this] { return _repliesInFlight.none(); }));  // late answers (comments, pictures) land
  // Emptied only after the late answers are in, so that every call counted below belongs to the
  // offline visit.
  _server->clearCalls();

  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto page = openPage(book.id);
  ASSERT_NE(page->tableView(), nullptr);
  EXPECT_EQ(rowTitle(page, 0), verticalChapterName(book, static_cast<int>(book.chapters.size())));
  // The condition never holds, so this simply runs the loop for 0.3 seconds. A request that must
  // not happen can't be waited for; it can only be given time to show up.
  runUntil([] { return false; }, 0.3);
  for (const char* action : {"get_book_info", "get_chapter_list240", "get_book_coin_rank",
                             "get_pay_user_cartoon_give"}) {
    EXPECT_EQ(callCount(action), 0u) << action;
  }
  EXPECT_FALSE(showsToast("网络连接失败，请检查网络设置")) << "a cached page says nothing";
}

TEST_F(TMBookDetailViewControllerTest, AFirstVisitWithoutNetworkSaysSoAndStaysEmpty) {
  const std::string bookId = comic(kVerticalThreeRewards).id;
  // Really offline: the first visit still asks, and no answer may come.
  _server->stop();
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  auto page = openPage(bookId);
  EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
  // The condition is true from the start, so all that is waited for is the end of the requests
  // under way. Only then does the missing table mean that the page stayed empty.
  ASSERT_TRUE(waitForEveryReply([] { return true; }));
  EXPECT_EQ(page->tableView(), nullptr);
}

TEST_F(TMBookDetailViewControllerTest, ChapterRowsShowTheirLockBadgesDatesAndCommentCounts) {
  const auto& book = comic(kVerticalChaptersForSale);
  auto page = openComplete(book.id);
  const int last = static_cast<int>(book.chapters.size());

  struct BadgeCase {
    int chapter;
    const char* badge;  // identifier of the picture in the badge, or its text; none for a free chapter
  };
  // The last four chapters are for sale, but the fourth from the end is free for a limited time
  // and shows text where the others show a lock. The chapter before them has no badge at all,
  // which marks the border.
  for (const BadgeCase& c : {BadgeCase{last, "icon_unlock_status_TM_lock_06"},
                             BadgeCase{last - 2, "icon_unlock_status_TM_lock_06"},
                             BadgeCase{last - 3, "限免"}, BadgeCase{last - 4, nullptr}}) {
    // Newest first: chapter last is row 0, and last - 4 is row 4.
    auto cell = row(page, last - c.chapter);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->titleLabel()->text(), verticalChapterName(book, c.chapter));
    auto badge = cell->lockStatusView();
    if (!c.badge) {
      EXPECT_EQ(badge, nullptr) << "a free chapter's cover stays bare, also in a reused row";
      continue;
    }
    ASSERT_NE(badge, nullptr) << c.chapter;
    EXPECT_TRUE(badge->isDescendantOf(cell->thumbIV().get()));
    // In the cover's bottom-right corner.
    EXPECT_DOUBLE_EQ(badge->frame().maxX(), cell->thumbIV()->bounds().width());
    // A frame is measured in the parent's coordinates, so a badge flush with the corner ends
    // exactly at the cover's own width and height.
    EXPECT_DOUBLE_EQ(badge->frame().maxY(), cell->thumbIV()->bounds().height());
    // The expected value may be a picture's identifier or a visible text, so both searches are
    // tried: the lock is found by the first, 限免 by the second.
    const bool found = ui::testing::findByAccessibilityId(badge, c.badge) != nullptr ||
                       ui::testing::showsText(badge, c.badge);
    EXPECT_TRUE(found) << "chapter " << c.chapter << " wants " << c.badge;
  }

  // The third chapter's count is the length of its comment list; the dates
  // come from the list.
  auto third = row(page, last - 3);
  ASSERT_NE(third, nullptr);
  // Chapter 3 is index 2 in the book and row last - 3 on screen.
  const std::size_t count = devserver::comicChapterCommentCount(book.chapters.at(2), _server->context());
  // With no comments the comparison below would also pass for a label that just shows "0", so the
  // fixture must have some.
  ASSERT_GT(count, 0u);
  EXPECT_EQ(third->commentsLabel()->text(), std::to_string(count));
  EXPECT_GE(third->commentsLabel()->bounds().width(), third->commentsLabel()->sizeThatFits({0, 0}).width)
      << "the count fits its label";
  EXPECT_FALSE(third->timeLabel()->text().empty());
  // Nothing was downloaded or read in this test, so both marks must be hidden.
  EXPECT_TRUE(third->downloadedLabel()->isHidden());
  EXPECT_TRUE(third->currentReadIV()->isHidden());
}

TEST_F(TMBookDetailViewControllerTest, TheOrderButtonFlipsTheChaptersAndALaterListKeepsTheOrder) {
  const auto& book = comic(kVerticalFansAndTwoRewards);
  auto page = openComplete(book.id);
  const int last = static_cast<int>(book.chapters.size());
  auto order = find("chapterOrderButton");
  ASSERT_NE(order, nullptr);
  // The title names the order now in use, not the one a tap would bring: 倒序 while the newest
  // chapter is on top, 正序 once chapter 1 is.
  EXPECT_EQ(page->orderButton()->currentTitle(), "倒序");
  EXPECT_TRUE(testsupport::showsPictureAfterTitle(page->orderButton()));

  ASSERT_TRUE(ui::testing::tap(order));
  EXPECT_EQ(rowTitle(page, 0), verticalChapterName(book, 1));
  EXPECT_EQ(page->orderButton()->currentTitle(), "正序");
  EXPECT_TRUE(testsupport::showsPictureAfterTitle(page->orderButton()));

  // Coming back from another screen asks for the list again; it keeps oldest first.
  _navigation->pushViewController(FatherViewController::create("其他"), true);
  settle();
  back();
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_chapter_list240") == 2; }));
  // The second list must have arrived and been applied. Checked earlier, the rows could still be
  // those of the first list and would prove nothing.
  ASSERT_TRUE(runUntilQuiet([this] { return _repliesInFlight.none(); }));
  EXPECT_EQ(rowTitle(page, 0), verticalChapterName(book, 1));
  // Both ends are compared, since a single row would not show that the whole list is turned round.
  EXPECT_EQ(rowTitle(page, last - 1), verticalChapterName(book, last));

  // The download picker gets the chapters oldest first in either order.
  ASSERT_TRUE(ui::testing::tap(find("verticalDetailDownload")));
  settle();
  auto picker = std::dynamic_pointer_cast<KPVertComicDownloadListViewController>(top());
  ASSERT_NE(picker, nullptr);
  ASSERT_EQ(picker->TMBChapterModels().size(), book.chapters.size());
  EXPECT_EQ(picker->TMBChapterModels().front()->name, verticalChapterName(book, 1));
  back();
  // Reading the last row may have left the table scrolled down, so it returns to the top before
  // the order button is tapped.
  ASSERT_TRUE(ui::testing::scrollTo(page->tableView(), {0, 0}));
  ASSERT_TRUE(ui::testing::tap(find("chapterOrderButton")));
  ASSERT_TRUE(ui::testing::tap(find("verticalDetailDownload")));
  settle();
  picker = std::dynamic_pointer_cast<KPVertComicDownloadListViewController>(top());
  ASSERT_NE(picker, nullptr);
  // The page shows newest first again by now, while the picker still starts with chapter 1, so its
  // order does not follow the screen.
  EXPECT_EQ(picker->TMBChapterModels().front()->name, verticalChapterName(book, 1));
}

TEST_F(TMBookDetailViewControllerTest, TheRewardsRollUpEveryFourSecondsWhileThePageIsShown) {
  auto page = openComplete(comic(kVerticalThreeRewards).id);
  auto roller = page->bookHeaderView()->fansView();
  ASSERT_NE(roller, nullptr);
  auto list = roller->announcementSV();
  ASSERT_NE(list, nullptr);
  EXPECT_TRUE(shows("1小时前"));
  EXPECT_TRUE(ui::testing::showsText(_window, "总战力", ui::testing::TextMatch::contains));
  EXPECT_EQ(list->contentOffset().y, 0);

  // Three rewards: rows 50 high, then back to the top and on to the first step.
  for (double expected : {50.0, 100.0, 150.0, 50.0}) {
    // The time moves in two parts: the interval makes the timer fire, and the roll's duration lets
    // the movement it starts come to its end. Below the three rows the first one is repeated at
    // 150. From there the list jumps to 0 unseen and slides on, so the fourth value is 50 and not
    // 200.
    advance(RewardRollingView::kAnnounceInterval);
    advance(RewardRollingView::kRollDuration);
    EXPECT_DOUBLE_EQ(list->contentOffset().y, expected);
  }

  // Hidden behind another screen the list stands still.
  _navigation->pushViewController(FatherViewController::create("其他"), true);
  settle();
  // Read after the other screen has settled, so a movement during the transition can't disturb the
  // comparison.
  const double standing = list->contentOffset().y;
  advance(2 * RewardRollingView::kAnnounceInterval);
  EXPECT_DOUBLE_EQ(list->contentOffset().y, standing);
  EXPECT_FALSE(roller->isForeground());

  // Back on the page the roll starts from the first step again.
  back();
  EXPECT_TRUE(roller->isForeground());
  // The loop above ended at 50, so a roll that merely went on would reach 100 next. Page 0 makes
  // the next step end at 50.
  EXPECT_EQ(roller->annoucePage(), 0);
  advance(RewardRollingView::kAnnounceInterval);
  advance(RewardRollingView::kRollDuration);
  EXPECT_DOUBLE_EQ(list->contentOffset().y, 50.0);
}

TEST_F(TMBookDetailViewControllerTest, TheFansOpenTheRankingAndTheRewardsTheRewardList) {
  const auto& book = comic(kVerticalThreeRewards);
  auto page = openComplete(book.id);
  auto roller = page->bookHeaderView()->fansView();
  ASSERT_NE(roller, nullptr);

  ASSERT_TRUE(ui::testing::tap(roller->zhanliView()));
  settle();
  auto ranking = std::dynamic_pointer_cast<KPFansContributionViewController>(top());
  ASSERT_NE(ranking, nullptr);
  EXPECT_EQ(ranking->titleName(), "粉丝贡献榜");
  EXPECT_EQ(ranking->bookid(), book.id);
  EXPECT_FALSE(ranking->isStory());
  // The detail page, the one below it and the ranking. If the tap were handled twice, there would
  // be a fourth.
  EXPECT_EQ(_navigation->viewControllers().size(), 3u) << "one tap, one screen";
  back();

  ASSERT_TRUE(ui::testing::tap(roller->announcementSV()));
  settle();
  auto awards = std::dynamic_pointer_cast<KPAwardListViewController>(top());
  ASSERT_NE(awards, nullptr);
  EXPECT_EQ(awards->bookid(), book.id);
  EXPECT_EQ(awards->book_type(), "0");
}

TEST_F(TMBookDetailViewControllerTest, ABookWithoutRewardsHidesTheRollerAndTheRewardButton) {
  auto page = openComplete(comic(kVerticalChaptersForSale).id);
  auto header = page->bookHeaderView();
  ASSERT_NE(header, nullptr);
  auto roller = header->fansView();
  ASSERT_NE(roller, nullptr);
  EXPECT_TRUE(roller->isHidden());
  // Hiding alone would leave an empty gap in the header, so the height must go to zero as well.
  EXPECT_EQ(roller->frame().height(), 0);
  EXPECT_FALSE(shows("打赏"));
  EXPECT_TRUE(shows("收藏"));
  EXPECT_TRUE(shows("开始阅读"));
  EXPECT_TRUE(shows("分享"));
}

TEST_F(TMBookDetailViewControllerTest, TheTabsShowTheIntroductionTheCommentsAndTheChapters) {
  const auto& book = comic(kVerticalFansAndTwoRewards);
  auto page = openComplete(book.id);
  auto tabs = page->contentHeaderView();
  ASSERT_NE(tabs, nullptr);

  // The tab bar scrolled to the top, then the introduction.
  ASSERT_TRUE(ui::testing::scrollTo(page->tableView(), {0, 0}));
  ASSERT_TRUE(ui::testing::tap(tabs->descripBtn()));
  auto info = page->infoView();
  ASSERT_NE(info, nullptr);
  EXPECT_FALSE(info->isHidden());
  EXPECT_TRUE(ui::testing::showsText(info, book.description));
  EXPECT_TRUE(ui::testing::showsText(info, book.tags[0]));
  // The height has no room for chapter rows: in this tab the table scrolls over the introduction
  // alone.
  EXPECT_DOUBLE_EQ(page->tableView()->contentSize().height,
                   info->bounds().height() + 41);  // the 41-high tab bar

  ASSERT_TRUE(ui::testing::tap(tabs->commentBtn()));
  auto comments = page->commentView();
  ASSERT_NE(comments, nullptr);
  EXPECT_FALSE(comments->isHidden());
  // The three tabs share one place, so showing one part has to hide the one before it.
  EXPECT_TRUE(info->isHidden());
  // The count arrives with the comments' answer, so the label and its colour are checked only
  // after that.
  ASSERT_TRUE(waitFor([&] { return page->commentCount() > 0; }));
  EXPECT_EQ(tabs->commentCountLabel()->text(), std::to_string(page->commentCount()));
  EXPECT_EQ(tabs->commentCountLabel()->textColor(), UIColorUtilitys::changeColorToRGB("ffc107"));
  // The chapter bar stays out of the block's way.
  EXPECT_FALSE(shows("章节列表"));

  ASSERT_TRUE(ui::testing::tap(tabs->contentBtn()));
  EXPECT_TRUE(comments->isHidden());
  EXPECT_TRUE(info->isHidden());
  EXPECT_EQ(rowTitle(page, 0), verticalChapterName(book, static_cast<int>(book.chapters.size())));
  EXPECT_TRUE(shows("章节列表"));
}

TEST_F(TMBookDetailViewControllerTest, ACommentWrittenInAReaderLeadsTheBlock) {
  const auto& book = comic(kVerticalFansAndTwoRewards);
  // As the chapter-end footer posts it.
  _server->context().comicComments().write(book.id, book.chapters.back().id, "105", "刚看完这一话",
                                           _server->context().clock().writeTime());
  // Opened after the comment was written, so the page's first request for comments already
  // includes it.
  auto page = openComplete(book.id);
  ASSERT_TRUE(ui::testing::scrollTo(page->tableView(), {0, 0}));
  ASSERT_TRUE(ui::testing::tap(page->contentHeaderView()->commentBtn()));
  ASSERT_TRUE(waitFor([&] { return ui::testing::showsText(page->commentView(), "刚看完这一话"); }));
  // The fixture's own comments plus the one written above: the total must grow too, not just the
  // visible rows.
  EXPECT_EQ(page->commentCount(), static_cast<long>(_server->fixtures().commentsOf(book.id).size() + 1));
}

TEST_F(TMBookDetailViewControllerTest, ReportingACommentNeedsALoginThenAReason) {
  const auto& book = comic(kVerticalFansAndTwoRewards);
  auto page = openComplete(book.id);
  // An ASSERT inside a lambda leaves only the lambda. If the comments never appear, the test goes
  // on, and the check on the number of buttons stops it.
  auto showComments = [&] {
    ASSERT_TRUE(ui::testing::scrollTo(page->tableView(), {0, 0}));
    ASSERT_TRUE(ui::testing::tap(page->contentHeaderView()->commentBtn()));
    ASSERT_TRUE(waitFor([&] { return ui::testing::findByText(page->commentView(), "举报") != nullptr; }));
  };
  showComments();
  // Every row's report button takes a finger, the first row's too (nothing of the page covers it).
  const auto buttons = reportButtons(page);
  // With at least two buttons the check covers the first row, which lies nearest to the tab bar,
  // and one further down.
  ASSERT_GE(buttons.size(), 2u);
  for (const auto& button : buttons) EXPECT_TRUE(fingerReaches(button));
  // Looked up afresh for every tap, because reloading the comments can replace the buttons found
  // earlier.
  auto firstReportButton = [&] {
    const auto shown = reportButtons(page);
    return shown.empty() ? nullptr : shown.front();
  };

  // Logged out: the login screen instead of a report from user 0.
  ASSERT_TRUE(ui::testing::tap(firstReportButton()));
  settle();
  EXPECT_NE(std::dynamic_pointer_cast<KPLoginViewController>(top()), nullptr);
  EXPECT_FALSE(ui::testing::isAlertVisible());
  back();

  logIn("105");
  // Logging in reloads the page's lists: report from the comments shown after that.
  ASSERT_TRUE(waitFor([&] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  // The requests are finished at this point; draining lets the work they left on the main loop run
  // before the comments are searched again.
  drain();
  ASSERT_TRUE(waitFor([&] { return ui::testing::findByText(page->commentView(), "举报") != nullptr; }));
  ASSERT_TRUE(ui::testing::tap(firstReportButton()));
  auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert.has_value());
  EXPECT_EQ(alert->title, "举报原因选择");
  EXPECT_EQ(alert->buttons, (std::vector<std::string>{"色情", "灌水", "广告", "其他", "取消"}));
  ASSERT_TRUE(ui::testing::pressAlertButton("其他"));
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("report_comment") == 1; }));
  // The type is the button's position counted from 0: 色情 0, 灌水 1, 广告 2, 其他 3. Changing the order
  // of the buttons would change what is reported.
  EXPECT_EQ(_server->lastCall("report_comment").parameter("type"), "3");
  EXPECT_EQ(_server->lastCall("report_comment").parameter("userid"), "105");
  EXPECT_TRUE(waitFor([&] { return showsToast("举报成功，我们会尽快核实"); }));

  // A tap beside the alert cancels it; nothing is sent.
  ASSERT_TRUE(ui::testing::tap(firstReportButton()));
  ASSERT_TRUE(ui::testing::isAlertVisible());
  // A point in the window's corner, outside the alert. The second that follows gives the alert
  // time to close.
  ui::testing::tapAt(_window, {5, 5});
  advance(1);
  EXPECT_FALSE(ui::testing::isAlertVisible());
  ASSERT_TRUE(runUntilQuiet([this] { return _repliesInFlight.none(); }));
  // Still the one report from before. The requests under way are waited for first, so a report
  // sent by the cancelled alert would be counted.
  EXPECT_EQ(callCount("report_comment"), 1u);

  // The author zone opens the comment list on its author tab.
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(page->commentView(), "作者专区", ui::testing::TextMatch::contains)));
  settle();
  auto list = std::dynamic_pointer_cast<TMCommentsBaseControler>(top());
  ASSERT_NE(list, nullptr);
  EXPECT_EQ(list->selectIndex(), 2);
  // The list takes over the total the page already knows.
  EXPECT_EQ(list->allCommentNum(), page->commentCount());
}

TEST_F(TMBookDetailViewControllerTest, ARowOpensTheVerticalReaderThroughTheGate) {
  const auto& book = comic(kVerticalFansAndTwoRewards);
  auto page = openComplete(book.id);
  ASSERT_TRUE(ui::testing::selectRow(page->tableView(), ui::IndexPath::forRow(0, 0)));
  // The row does not push the reader directly: the gate asks the server first, so the reader
  // appears only some time after the tap.
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<VertComicReadingViewController>(top()) != nullptr; }));
  settle();
  auto reader = std::dynamic_pointer_cast<VertComicReadingViewController>(top());
  // Row 0 is the newest chapter, which is the last one in the fixture.
  EXPECT_EQ(reader->currentChapterID(), book.chapters.back().id);
  EXPECT_EQ(reader->bookID(), book.id);
  EXPECT_EQ(reader->dataSource().size(), book.chapters.size());
  // The gate's request comes first; the reader then prefetches the neighbours.
  ASSERT_FALSE(_server->calls("get_chapter").empty());
  // The first call is compared, not the last, because the neighbours' requests follow it.
  EXPECT_EQ(_server->calls("get_chapter").front().parameter("cid"), book.chapters.back().id);
}

TEST_F(TMBookDetailViewControllerTest, StartReadingOpensTheFirstChapterThenReadsContinue) {
  const auto& book = comic(kVerticalFansAndTwoRewards);
  auto page = openComplete(book.id);
  auto read = page->bookHeaderView()->readBtn();
  EXPECT_EQ(read->currentTitle(), "开始阅读");
  ASSERT_TRUE(ui::testing::tap(read));
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<VertComicReadingViewController>(top()) != nullptr; }));
  settle();
  auto reader = std::dynamic_pointer_cast<VertComicReadingViewController>(top());
  // Reading starts with the oldest chapter, although the table lists the newest first.
  EXPECT_EQ(reader->currentChapterID(), book.chapters.front().id);
  EXPECT_EQ(reader->view_type(), "1");
  // The button belongs to the page under the reader, so its title changed without going back.
  EXPECT_EQ(read->currentTitle(), "继续阅读");
}

// A vertical reader that opened the detail page as its chapter picker.
TEST_F(TMBookDetailViewControllerTest, AsTheReadersChapterPickerARowGoesBackToTheReader) {
  const auto& book = comic(kVerticalFansAndTwoRewards);
  auto reader = VertComicReadingViewController::create();
  reader->setBookID(book.id);
  _navigation->pushViewController(reader, true);
  settle();
  auto page = TMBookDetailViewController::createWithBookId(book.id);
  // Set before the push, so the page knows its role when it loads. The weak pointer does not keep
  // the reader alive; here the navigation stack and the test hold it.
  page->setDelegate(std::weak_ptr<TMBookDetailViewControllerDelegate>(reader));
  _navigation->pushViewController(page, true);
  settle();
  ASSERT_TRUE(waitForPage(page));
  // The header starts scrolled away: the tab bar is at the top.
  EXPECT_EQ(page->tableView()->contentOffset().y, 0);

  ASSERT_TRUE(ui::testing::selectRow(page->tableView(), ui::IndexPath::forRow(2, 0)));
  settle();
  // The very same reader object is on top again, not another one for the same book.
  EXPECT_EQ(top(), reader);
  // The page's array follows the order on screen, so row 2 and index 2 are the same chapter.
  EXPECT_EQ(reader->currentChapterID(), page->chapterInfoArray()[2]->cid);
  EXPECT_EQ(reader->dataSource().size(), book.chapters.size());
  // No gate in picker mode: the reader switches chapters itself, no second reader opens.
  std::size_t readers = 0;
  for (const auto& screen : _navigation->viewControllers()) {
    readers += std::dynamic_pointer_cast<VertComicReadingViewController>(screen) ? 1 : 0;
  }
  EXPECT_EQ(readers, 1u);
}

TEST_F(TMBookDetailViewControllerTest, AVerticalComicOfTheHomeOpensThisPage) {
  auto home = HomeVerticalComicPageController::create();
  _navigation->pushViewController(home, true);
  settle();
  ASSERT_TRUE(waitFor([&] { return !home->comics().empty(); }));
  // Read before the tap, while the home's list is certain to be the one whose first row is tapped.
  const std::string bookid = foundation::stringValue(home->comics().front(), "bookid");
  ASSERT_TRUE(ui::testing::selectRow(home->tableView(), ui::IndexPath::forRow(0, 0)));
  settle();
  auto page = std::dynamic_pointer_cast<TMBookDetailViewController>(top());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->bookId(), bookid);
  EXPECT_TRUE(waitForPage(page));
}

TEST_F(TMBookDetailViewControllerTest, APictureOfThePage) {
  auto page = openComplete(comic(kVerticalThreeRewards).id);
  auto cover = std::dynamic_pointer_cast<ui::ImageView>(page->bookHeaderView()->viewWithTag(TMBookHeaderView::kCoverTag));
  ASSERT_NE(cover, nullptr);
  // The pictures themselves, not their placeholders.
  EXPECT_TRUE(waitFor([&] {
    // The cell is fetched again on every round, as the table may exchange it while the pictures
    // are loading.
    auto cell = row(page, 0);
    return cell && testsupport::seesPicture(cover) && testsupport::seesPicture(cell->thumbIV());
  }));
  // Gives running animations time to finish, so the picture shows the page at rest.
  advance(1);
  const std::filesystem::path picture = std::filesystem::path(_sandbox.home()) / "vertical-detail.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, picture));
  EXPECT_TRUE(testsupport::screenLooksRight());
  EXPECT_TRUE(testsupport::seesPicture(cover));
  EXPECT_TRUE(testsupport::seesPicture(row(page, 0)->thumbIV()));
  // The EXPECTs above do not end the test, so the picture is kept even when one of them fails and
  // can then be looked at.
  ui::testing::keepScreenshot(picture, "vertical-detail.png");
}

}  // namespace
