// The three-tab comment screen of a vertical comic against the stand-in
// servers: the tabs and pages of each mode, the badges, the hot count from
// the server, and the bar, the visible page and the status-bar tap keeping
// together as the user taps the tabs or swipes the pages.
#include <gtest/gtest.h>

#include <algorithm>

#include "app/BOOK/BookDetail/VerticalComic/VerticalDetailTestSupport.h"
#include "app/Comments/TMComments/TMCommentListSlide.h"
#include "app/Comments/TMComments/TMCommentToolBar.h"
#include "app/Comments/TMComments/TMCommentsAuthorController.h"
#include "app/Comments/TMComments/TMCommentsBaseControler.h"
#include "app/Comments/TMComments/TMCommentsController.h"
#include "app/Comments/TMComments/TMHotCommentController.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ReplyGate.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;
using verticaltest::VerticalDetailFixture;

constexpr int kContainerBook = 3;

class TMCommentsBaseControlerTest : public VerticalDetailFixture {
 protected:
  TMCommentsBaseControlerTest() { TMCommentListSlide::resetForTesting(); }

  void SetUp() override {
    VerticalDetailFixture::SetUp();
    // As in the app, the screens sit below an opaque bar.
    _navigation->navigationBar()->setTranslucent(false);
  }
  // Layout jobs still queued must run before the next test swaps the executor.
  void TearDown() override { drain(); }
  ~TMCommentsBaseControlerTest() override { TMCommentListSlide::resetForTesting(); }

  TMChapterList chaptersOf(const devserver::FixtureBook& book) {
    TMChapterList list;
    for (auto it = book.chapters.rbegin(); it != book.chapters.rend(); ++it) {
      auto chapter = TMBookChapterModel::create();
      chapter->cid = it->id;
      chapter->name = it->name;
      list.push_back(chapter);
    }
    return list;
  }

  // Set up as the vertical-comic detail page does; built, not yet shown.
  std::shared_ptr<TMCommentsBaseControler> bookScreen(long selectIndex, long long authorCount) {
    const auto& book = comic(kContainerBook);
    auto screen = TMCommentsBaseControler::create();
    screen->setChapterArray(chaptersOf(book));
    screen->setBookTitle(book.title);
    screen->setBookThumb("http://127.0.0.1/cover.jpg");
    screen->setBookid(book.id);
    screen->setAllCommentNum(35);
    screen->setAuthorCommentNum(authorCount);
    screen->setSelectIndex(selectIndex);
    screen->setLoadType(0);
    return screen;
  }
  // Set up as the vertical reader does.
  std::shared_ptr<TMCommentsBaseControler> chapterScreen() {
    const auto& book = comic(kContainerBook);
    auto screen = TMCommentsBaseControler::create();
    screen->setBookid(book.id);
    screen->setBookTitle(book.title);
    screen->setChapterid(book.chapters.front().id);
    screen->setChapterTitle(book.chapters.front().name);
    screen->setChapterThumb("http://127.0.0.1/chapter.jpg");
    screen->setChapterCommentNum("12");
    screen->setSelectIndex(0);
    screen->setLoadType(1);
    return screen;
  }
  void show(const std::shared_ptr<TMCommentsBaseControler>& screen) {
    _navigation->pushViewController(screen, true);
    settle();
  }
  // Shown, with the all page's first page in and its spinner gone, so touches reach the screen.
  void showLoaded(const std::shared_ptr<TMCommentsBaseControler>& screen) {
    show(screen);
    ASSERT_TRUE(waitFor([&] { return !screen->commentsVC()->dataArray().empty(); }));
    // Every page's first answer, and no spinner left over the pages (each page has its own).
    ASSERT_TRUE(waitFor([&] {
      if (!MHXfrNetworkHandler::sharedInstance()->networkItems().empty()) return false;
      const auto spinners = ui::testing::findAll<ui::ProgressHUD>(_window);
      return std::none_of(spinners.begin(), spinners.end(), [](const auto& hud) { return hud->isShowing(); });
    }));
    advance(ui::StatusHUD::kFadeDuration + 0.05);
  }
  // Until the hot count (and every other request of the facade) was answered.
  bool waitForHotCount() {
    return waitForEveryReply([&] { return callCount("get_hot_comment_num") >= 1; });
  }
  void answerHotCount(std::function<devserver::DevReply()> reply) {
    _server->router().action(devserver::ServerRole::comic, "Comment", "get_hot_comment_num",
                             [reply](const devserver::DevRequest&, devserver::ServerContext&) { return reply(); });
  }
  // Which pages' lists answer a status-bar tap: all, hot, author.
  static std::vector<bool> statusBarPages(const TMCommentsBaseControler& screen) {
    std::vector<bool> pages{screen.commentsVC()->tableView()->scrollsToTop(),
                            screen.hotVC()->tableView()->scrollsToTop()};
    if (screen.authorVC()) pages.push_back(screen.authorVC()->tableView()->scrollsToTop());
    return pages;
  }
  static double indicatorX(const TMCommentsBaseControler& screen) {
    return screen.toolBar()->selectView()->center().x;
  }
  static double tabX(const TMCommentsBaseControler& screen, std::size_t index) {
    return screen.toolBar()->toolBarBtns().at(index)->center().x;
  }
};

TEST_F(TMCommentsBaseControlerTest, ChapterModeHasTwoTabsAndTwoPagesUnderTheChaptersHeader) {
  const auto& book = comic(kContainerBook);
  // The all page's list reply waits until what the screen handed over was read.
  auto listGate = std::make_shared<testsupport::ReplyGate>();
  const testsupport::ReplyGate::Opener opensAtTheEnd(listGate);
  _server->router().action(devserver::ServerRole::comic, "Comment", "get_comment_list230",
                           [listGate](const devserver::DevRequest&, devserver::ServerContext&) {
                             listGate->wait();
                             return devserver::DevReply::success(
                                 Value{{"data", Value::array()}, {"end", "0"}, {"comment_num", "7"}});
                           });
  // The hot count waits too, so the badge can be seen hidden before it arrives.
  auto hotGate = std::make_shared<testsupport::ReplyGate>();
  const testsupport::ReplyGate::Opener hotOpensAtTheEnd(hotGate);
  answerHotCount([hotGate] {
    hotGate->wait();
    return devserver::DevReply::success(Value{{"hot_num", "3"}});
  });
  auto screen = chapterScreen();
  show(screen);
  EXPECT_TRUE(shows("评论列表"));

  auto bar = screen->toolBar();
  ASSERT_TRUE(bar);
  ASSERT_EQ(bar->toolBarBtns().size(), 2u);
  EXPECT_EQ(bar->toolBarBtns()[0]->title().value_or(""), "综合");
  EXPECT_EQ(bar->toolBarBtns()[1]->title().value_or(""), "热门");
  EXPECT_DOUBLE_EQ(bar->frame().minY(), 0);
  EXPECT_DOUBLE_EQ(bar->frame().height(), 40);

  auto area = screen->baseScrollView();
  ASSERT_TRUE(area);
  const double width = screen->view()->bounds().width();
  EXPECT_DOUBLE_EQ(area->frame().minY(), bar->frame().maxY());
  // Built before the push, at the full screen's height less the bar; the pages fit in it.
  EXPECT_DOUBLE_EQ(area->frame().height(), 667 - 40);
  EXPECT_DOUBLE_EQ(area->contentSize().height, area->frame().height());
  EXPECT_DOUBLE_EQ(screen->commentsVC()->view()->frame().height(), 667 - 64 - 40);
  EXPECT_DOUBLE_EQ(area->contentSize().width, 2 * width);
  EXPECT_TRUE(area->isPagingEnabled());
  EXPECT_FALSE(area->bounces());
  EXPECT_FALSE(area->scrollsToTop());

  // The hot page is the last one; there is no author page.
  ASSERT_TRUE(screen->commentsVC() && screen->hotVC());
  EXPECT_FALSE(screen->authorVC());
  EXPECT_DOUBLE_EQ(screen->commentsVC()->view()->frame().minX(), 0);
  EXPECT_DOUBLE_EQ(screen->hotVC()->view()->frame().minX(), width);
  EXPECT_DOUBLE_EQ(screen->hotVC()->view()->frame().maxX(), area->contentSize().width);

  // Both pages get the chapter and show its header.
  const auto& all = *screen->commentsVC();
  EXPECT_EQ(all.loadType, 1u);
  EXPECT_EQ(all.chapterid, book.chapters.front().id);
  EXPECT_EQ(all.chapterThumb, "http://127.0.0.1/chapter.jpg");
  EXPECT_EQ(all.chapterCommentNum, "12");
  EXPECT_DOUBLE_EQ(all.edgeTop, 40);
  const auto& hot = *screen->hotVC();
  EXPECT_EQ(hot.chapterid(), book.chapters.front().id);
  EXPECT_EQ(hot.chapterTitle(), book.chapters.front().name);
  EXPECT_EQ(hot.chapterCommentNum(), "12");
  EXPECT_TRUE(hot.headerView());

  // The list's reply then gives the chapter's count.
  listGate->open();
  ASSERT_TRUE(waitFor([&] { return all.chapterCommentNum == "7"; }));
  EXPECT_TRUE(shows("7条评论"));

  // The hot badge stays hidden until the count arrives, and the count is the chapter's.
  EXPECT_TRUE(bar->hotCommentNumLabel()->isHidden());
  hotGate->open();
  ASSERT_TRUE(waitForHotCount());
  EXPECT_EQ(_server->lastCall("get_hot_comment_num").parameter("chapterid"), book.chapters.front().id);
  EXPECT_EQ(statusBarPages(*screen), (std::vector<bool>{true, false}));
}

TEST_F(TMCommentsBaseControlerTest, BookModeHandsTheChapterListToTheAllPageAndShowsTheAuthorCount) {
  const auto& book = comic(kContainerBook);
  auto screen = bookScreen(0, 0);
  show(screen);
  auto bar = screen->toolBar();
  ASSERT_EQ(bar->toolBarBtns().size(), 3u);
  EXPECT_EQ(bar->toolBarBtns()[2]->title().value_or(""), "作者");
  EXPECT_DOUBLE_EQ(screen->baseScrollView()->contentSize().width, 3 * screen->view()->bounds().width());
  ASSERT_TRUE(screen->authorVC());
  EXPECT_DOUBLE_EQ(screen->authorVC()->view()->frame().minX(), 2 * screen->view()->bounds().width());

  // One list object: the all page's filter entries show in the container's list.
  const auto& all = *screen->commentsVC();
  EXPECT_EQ(all.chapterArray.get(), screen->chapterArray().get());
  ASSERT_EQ(screen->chapterArray()->size(), book.chapters.size() + 2);
  EXPECT_EQ(screen->chapterArray()->front()->name, "全部评论");
  EXPECT_EQ(all.allCommentsNum, "35");
  ASSERT_TRUE(all.firstChapterModel);
  EXPECT_EQ(all.firstChapterModel->cid, book.chapters.front().id);
  EXPECT_EQ(screen->hotVC()->firstChapterModel(), all.firstChapterModel);
  EXPECT_EQ(screen->authorVC()->firstChapterModel(), all.firstChapterModel);
  // No chapter in book mode: the pages and the count request use "0".
  EXPECT_EQ(screen->hotVC()->chapterid(), "0");
  EXPECT_FALSE(screen->hotVC()->headerView());
  ASSERT_TRUE(waitForHotCount());
  EXPECT_EQ(screen->chapterid(), "0");
  const auto request = _server->lastCall("get_hot_comment_num");
  EXPECT_EQ(request.parameter("chapterid"), "0");
  EXPECT_EQ(request.parameter("bookid"), book.id);
  EXPECT_EQ(request.parameter("userid"), "0");

  // An author count of 0 keeps its badge hidden.
  EXPECT_TRUE(bar->authorCommentNumLabel()->isHidden());

  ASSERT_TRUE(waitFor([&] { return !screen->commentsVC()->dataArray().empty(); }));
  advance(1);
  const auto picture = _sandbox.home() / "tm-comment-screen.png";
  EXPECT_TRUE(ui::testing::renderWindowToPNG(_window, picture));
  ui::testing::keepScreenshot(picture, "tm-comment-screen.png");
}

TEST_F(TMCommentsBaseControlerTest, ALargeAuthorCountShowsInTenThousands) {
  auto screen = bookScreen(0, 12345);
  show(screen);
  auto badge = screen->toolBar()->authorCommentNumLabel();
  EXPECT_FALSE(badge->isHidden());
  EXPECT_EQ(badge->text(), "1万");
}

TEST_F(TMCommentsBaseControlerTest, OpeningOnTheAuthorTabShowsItsPageAndOnlyItAnswersTheStatusBar) {
  auto screen = bookScreen(2, 3);
  show(screen);
  advance(1);
  const double width = screen->baseScrollView()->frame().width();
  EXPECT_DOUBLE_EQ(screen->baseScrollView()->contentOffset().x, 2 * width);
  EXPECT_EQ(screen->toolBar()->selectIndex(), 2);
  EXPECT_DOUBLE_EQ(indicatorX(*screen), tabX(*screen, 2));
  EXPECT_EQ(statusBarPages(*screen), (std::vector<bool>{false, false, true}));
  EXPECT_TRUE(screen->authorVC()->scrollViewToTop());
  EXPECT_FALSE(screen->commentsVC()->scrollViewToTop());
  EXPECT_FALSE(screen->hotVC()->scrollViewToTop());
}

TEST_F(TMCommentsBaseControlerTest, TheHotCountFromTheServerShowsOnItsBadge) {
  struct Case {
    Value hotNum;
    bool hidden;
    const char* shown;
  };
  const Case cases[] = {{Value(0), true, ""}, {Value("9999"), false, "9999"}, {Value(10000), false, "1万"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hotNum.dump());
    _server->clearCalls();
    const Value hotNum = c.hotNum;
    answerHotCount([hotNum] { return devserver::DevReply::success(Value{{"hot_num", hotNum}}); });
    auto screen = bookScreen(0, 0);
    // A count shown before the reply arrives, which the reply then replaces.
    screen->toolBar()->setHotCommentNum("5");
    ASSERT_TRUE(waitForHotCount());
    auto badge = screen->toolBar()->hotCommentNumLabel();
    EXPECT_EQ(badge->isHidden(), c.hidden);
    if (!c.hidden) {
      EXPECT_EQ(badge->text(), c.shown);
    }
  }
}

TEST_F(TMCommentsBaseControlerTest, AFailedHotCountLeavesTheBadgeAndSaysNothing) {
  struct Case {
    const char* name;
    std::function<devserver::DevReply()> reply;
  };
  const Case cases[] = {
      {"refused", [] { return devserver::DevReply::failure(1, "出错了"); }},
      {"server error", [] { return devserver::DevReply::bytes("oops", "text/plain", 500); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    _server->clearCalls();
    answerHotCount(c.reply);
    auto screen = bookScreen(0, 0);
    show(screen);
    screen->toolBar()->setHotCommentNum("5");
    ASSERT_TRUE(waitForHotCount());
    auto badge = screen->toolBar()->hotCommentNumLabel();
    EXPECT_FALSE(badge->isHidden());
    EXPECT_EQ(badge->text(), "5");
    EXPECT_FALSE(showsToast("出错了"));
    back();
  }
}

TEST_F(TMCommentsBaseControlerTest, TappingATabMovesThePagesTheIndicatorAndTheStatusBarTap) {
  auto screen = bookScreen(0, 3);
  showLoaded(screen);
  auto area = screen->baseScrollView();
  const double width = area->frame().width();
  struct Case {
    std::size_t tab;
    std::vector<bool> statusBar;
  };
  const Case cases[] = {{1, {false, true, false}}, {2, {false, false, true}}, {0, {true, false, false}}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tab);
    ASSERT_TRUE(ui::testing::tap(screen->toolBar()->toolBarBtns()[c.tab]));
    advance(1);
    EXPECT_DOUBLE_EQ(area->contentOffset().x, static_cast<double>(c.tab) * width);
    EXPECT_DOUBLE_EQ(area->contentOffset().y, 0);
    EXPECT_DOUBLE_EQ(indicatorX(*screen), tabX(*screen, c.tab));
    EXPECT_EQ(statusBarPages(*screen), c.statusBar);
  }
  // The tab shown is the one a status-bar tap scrolls.
  ASSERT_TRUE(ui::testing::tap(screen->toolBar()->toolBarBtns()[1]));
  advance(1);
  ASSERT_TRUE(waitFor([&] { return !screen->hotVC()->dataArray().empty(); }));
  auto hotTable = screen->hotVC()->tableView();
  hotTable->setContentOffset({0, 40});
  EXPECT_TRUE(ui::ScrollView::scrollToTopForStatusBarTap(_window));
  advance(1);
  EXPECT_DOUBLE_EQ(hotTable->contentOffset().y, 0);
}

TEST_F(TMCommentsBaseControlerTest, SwipingThePagesMovesTheIndicatorAndSettlingSelectsTheTab) {
  auto screen = bookScreen(0, 3);
  showLoaded(screen);
  auto area = screen->baseScrollView();
  const double width = area->frame().width();
  const double step = screen->toolBar()->frame().width() / 4;

  // While the finger moves the pages, the indicator follows by the page fraction.
  auto finger = ui::testing::beginDrag(area, {width / 4, 0});
  EXPECT_NEAR(indicatorX(*screen), tabX(*screen, 0) + step * area->contentOffset().x / width, 0.01);
  EXPECT_GT(area->contentOffset().x, 0);
  EXPECT_EQ(screen->toolBar()->selectIndex(), 0);
  ui::testing::continueDrag(finger, {width / 2, 0});
  EXPECT_NEAR(indicatorX(*screen), tabX(*screen, 0) + step * area->contentOffset().x / width, 0.01);

  // Let go past the half: the pages land on the hot page, which gets the tab and the status-bar tap.
  ui::testing::release(finger, area);
  advance(1);
  EXPECT_DOUBLE_EQ(area->contentOffset().x, width);
  EXPECT_EQ(screen->toolBar()->selectIndex(), 1);
  EXPECT_DOUBLE_EQ(indicatorX(*screen), tabX(*screen, 1));
  EXPECT_EQ(statusBarPages(*screen), (std::vector<bool>{false, true, false}));

  // A fling on to the author page.
  ASSERT_TRUE(ui::testing::fling(area, {width / 3, 0}));
  advance(1);
  EXPECT_DOUBLE_EQ(area->contentOffset().x, 2 * width);
  EXPECT_EQ(screen->toolBar()->selectIndex(), 2);
  EXPECT_EQ(statusBarPages(*screen), (std::vector<bool>{false, false, true}));
}

TEST_F(TMCommentsBaseControlerTest, TheDetailPageOpensTheBookScreenOnTheAllOrTheAuthorTab) {
  const auto& book = comic(kContainerBook);
  auto page = openPage(book.id);
  ASSERT_TRUE(waitForPage(page));
  // The counts the screen takes over come with the page's later answers.
  ASSERT_TRUE(waitFor([&] { return page->commentCount() > 0 && page->authorCommentCount() > 0; }));
  const std::size_t chapters = page->chapterInfoArray().size();
  ASSERT_GT(chapters, 0u);
  struct Case {
    const char* opener;
    std::function<void()> open;
    long tab;
  };
  const Case cases[] = {{"more", [&] { page->clickedMoreBtn(); }, 0},
                        {"author zone", [&] { page->clickedAuthorDivisionBtn(); }, 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.opener);
    c.open();
    settle();
    auto screen = std::dynamic_pointer_cast<TMCommentsBaseControler>(top());
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->loadType(), 0u);
    EXPECT_EQ(screen->selectIndex(), c.tab);
    EXPECT_EQ(screen->bookid(), book.id);
    EXPECT_EQ(screen->allCommentNum(), page->commentCount());
    EXPECT_EQ(screen->authorCommentNum(), page->authorCommentCount());
    // A copy of the page's chapters, with the all page's two filter entries at its head.
    EXPECT_EQ(screen->chapterArray()->size(), chapters + 2);
    EXPECT_EQ(page->chapterInfoArray().size(), chapters);
    ASSERT_TRUE(screen->authorVC());
    EXPECT_EQ(screen->toolBar()->selectIndex(), c.tab);
    EXPECT_DOUBLE_EQ(screen->baseScrollView()->contentOffset().x,
                     static_cast<double>(c.tab) * screen->baseScrollView()->frame().width());
    back();
  }
}

}  // namespace
