// The chapter bar above the vertical-comic comment lists as the user drags:
// it slides out while the finger moves on towards later comments, comes back
// while it moves towards the top, stays put while the list coasts after the
// finger lifted, and comes back when a status-bar tap brings the list to its
// top. The all-comments page and the thread screen share one drag state.
#include <gtest/gtest.h>

#include "app/BOOK/BookDetail/VerticalComic/VerticalDetailTestSupport.h"
#include "app/Comments/TMComments/TMCommentListSlide.h"
#include "app/Comments/TMComments/TMCommentsController.h"
#include "app/Comments/TMComments/TMCommentsDetailControler.h"
#include "app/Comments/TMComments/TMCommentsHeaderView.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Scrolling.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using verticaltest::VerticalDetailFixture;

constexpr int kSlideBook = 3;
constexpr double kBarHeight = 54;
constexpr double kPastTheSlide = 0.31;

class TMCommentListSlideTest : public VerticalDetailFixture {
 protected:
  TMCommentListSlideTest() { TMCommentListSlide::resetForTesting(); }

  void SetUp() override {
    VerticalDetailFixture::SetUp();
    // As in the app, the screens sit below an opaque bar.
    _navigation->navigationBar()->setTranslucent(false);
  }
  // Layout jobs still queued must run before the next test swaps the executor.
  void TearDown() override { drain(); }
  ~TMCommentListSlideTest() override { TMCommentListSlide::resetForTesting(); }

  std::shared_ptr<TMCommentsDetailControler> openThread(const std::string& commentid) {
    auto thread = TMCommentsDetailControler::create();
    thread->setBookid(comic(kSlideBook).id);
    thread->setCommentid(commentid);
    _navigation->pushViewController(thread, true);
    settle();
    return thread;
  }
  std::shared_ptr<TMCommentsController> openAllComments() {
    const auto& book = comic(kSlideBook);
    // A first page long enough to drag.
    _server->router().action(devserver::ServerRole::comic, "Comment", "get_comment_list230",
                             [](const devserver::DevRequest&, devserver::ServerContext&) {
                               std::vector<foundation::Value> items;
                               for (int i = 0; i < 20; ++i) {
                                 items.push_back(foundation::Value{{"id", std::to_string(80000 + i)},
                                                                   {"userid", "102"},
                                                                   {"username", "读者"},
                                                                   {"content", "好看"},
                                                                   {"creat_at", "0"},
                                                                   {"support", "1"},
                                                                   {"reply_count", "0"},
                                                                   {"is_praise", "0"},
                                                                   {"chapterid", "0"}});
                               }
                               return devserver::DevReply::success(foundation::Value{
                                   {"end", "0"}, {"data", items}, {"comment_num", "20"}});
                             });
    auto chapters = std::make_shared<TMChapterList>();
    for (auto it = book.chapters.rbegin(); it != book.chapters.rend(); ++it) {
      auto chapter = TMBookChapterModel::create();
      chapter->cid = it->id;
      chapter->name = it->name;
      chapters->push_back(chapter);
    }
    auto list = TMCommentsController::create();
    list->bookid = book.id;
    list->bookTitle = book.title;
    list->allCommentsNum = "42";
    list->chapterArray = chapters;
    list->firstChapterModel = chapters->back();
    list->edgeTop = 40;
    _navigation->pushViewController(list, true);
    settle();
    return list;
  }
  // Until the list is longer than its table, so a drag can move it.
  bool waitUntilScrollable(const std::shared_ptr<ui::TableView>& table) {
    return waitFor([&] {
      table->layoutIfNeeded();
      return table->contentSize().height > table->frame().height() + 3 * kBarHeight;
    });
  }
  void finishSpinner() { advance(ui::StatusHUD::kFadeDuration + 0.05); }

  // A status-bar tap on the table: the thread's first page scrolled to its
  // first row, under the main comment.
  void toTop(const std::shared_ptr<TMCommentsHeaderView>& bar, const std::shared_ptr<ui::TableView>& table) {
    table->setScrollsToTop(true);
    ui::ScrollView::scrollToTopForStatusBarTap(_window);
    advance(1);
    ASSERT_DOUBLE_EQ(table->contentOffset().y, 0);
    ASSERT_TRUE(bar->isShow());
  }

  // The bar in or out, with the table right under it or in its place.
  static void expectBar(const TMCommentsHeaderView& bar, const ui::TableView& table, bool shown, double tableTop,
                        double tableHeight) {
    EXPECT_EQ(bar.isShow(), shown);
    EXPECT_DOUBLE_EQ(bar.frame().maxY(), shown ? kBarHeight : 0);
    EXPECT_DOUBLE_EQ(table.frame().minY(), tableTop);
    EXPECT_DOUBLE_EQ(table.frame().height(), tableHeight);
  }

  // Drags the table down the list, back up and lets go; then scrolls it while
  // it coasts and brings it to its top with a status-bar tap.
  void expectTheBarFollowsTheFinger(const std::shared_ptr<TMCommentsHeaderView>& bar,
                                    const std::shared_ptr<ui::TableView>& table) {
    ASSERT_TRUE(bar && table);
    toTop(bar, table);
    const double top = table->frame().minY();
    const double height = table->frame().height();
    ASSERT_DOUBLE_EQ(top, kBarHeight);
    expectBar(*bar, *table, true, kBarHeight, height);

    // On towards later comments: the bar slides out and the table takes its place.
    auto finger = ui::testing::beginDrag(table, {0, 160});
    EXPECT_FALSE(TMCommentListSlide::commentListDragEnded());
    advance(kPastTheSlide);
    expectBar(*bar, *table, false, 0, height + kBarHeight);
    EXPECT_FLOAT_EQ(TMCommentListSlide::commentListLastOffsetY(), static_cast<float>(table->contentOffset().y));

    // Further on, nothing changes; back towards the top, the bar returns.
    ui::testing::continueDrag(finger, {0, 60});
    advance(kPastTheSlide);
    expectBar(*bar, *table, false, 0, height + kBarHeight);
    ui::testing::continueDrag(finger, {0, -40});
    advance(kPastTheSlide);
    expectBar(*bar, *table, true, kBarHeight, height);
    ui::testing::continueDrag(finger, {0, 80});
    advance(kPastTheSlide);
    expectBar(*bar, *table, false, 0, height + kBarHeight);
    ui::testing::release(finger, table);
    EXPECT_TRUE(TMCommentListSlide::commentListDragEnded());

    // Once the finger is up, scrolling back (as a bounce or a coast would) moves nothing.
    const double resting = table->contentOffset().y;
    ASSERT_GT(resting, 60);
    table->setContentOffset({0, resting - 50});
    advance(kPastTheSlide);
    expectBar(*bar, *table, false, 0, height + kBarHeight);

    // A status-bar tap takes the list to its top and the bar back, at once.
    ASSERT_TRUE(ui::ScrollView::scrollToTopForStatusBarTap(_window));
    advance(1);
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
    EXPECT_FLOAT_EQ(TMCommentListSlide::commentListLastOffsetY(), 0);
    expectBar(*bar, *table, true, kBarHeight, height);

    // Pulling down at the top leaves the list at its top and the bar in.
    finger = ui::testing::beginDrag(table, {0, -60});
    EXPECT_DOUBLE_EQ(table->contentOffset().y, 0);
    advance(kPastTheSlide);
    expectBar(*bar, *table, true, kBarHeight, height);
    ui::testing::release(finger, table);
  }
};

TEST_F(TMCommentListSlideTest, TheThreadsChapterBarFollowsTheFinger) {
  auto thread = openThread("90003");
  ASSERT_TRUE(waitFor([&] { return thread->dataArray().size() == 20; }));
  finishSpinner();
  ASSERT_TRUE(waitUntilScrollable(thread->tableView()));
  expectTheBarFollowsTheFinger(thread->headerView(), thread->tableView());
}

TEST_F(TMCommentListSlideTest, TheAllCommentsHeaderFollowsTheFinger) {
  auto list = openAllComments();
  ASSERT_TRUE(waitFor([&] { return !list->dataArray().empty(); }));
  finishSpinner();
  ASSERT_TRUE(waitUntilScrollable(list->tableView()));
  expectTheBarFollowsTheFinger(list->headerView(), list->tableView());
}

TEST_F(TMCommentListSlideTest, AListShorterThanItsTableNeverMovesTheBar) {
  // A thread without replies: its content fits, so the limit is not above 0.
  auto thread = openThread("90000");
  ASSERT_TRUE(waitFor([&] { return thread->mainCommentHeader() != nullptr; }));
  finishSpinner();
  auto table = thread->tableView();
  auto bar = thread->headerView();
  ASSERT_LT(table->contentSize().height, table->frame().height());
  const double height = table->frame().height();
  thread->scrollViewWillBeginDragging(*table);
  table->setContentOffset({0, 30});
  advance(kPastTheSlide);
  expectBar(*bar, *table, true, kBarHeight, height);
  thread->scrollViewDidEndDragging(*table, false);
}

TEST_F(TMCommentListSlideTest, ADragOnOneListChangesTheStateTheOthersRead) {
  auto list = openAllComments();
  ASSERT_TRUE(waitFor([&] { return !list->dataArray().empty(); }));
  finishSpinner();
  ASSERT_TRUE(waitUntilScrollable(list->tableView()));
  auto thread = openThread("90003");
  ASSERT_TRUE(waitFor([&] { return thread->dataArray().size() == 20; }));
  finishSpinner();
  ASSERT_TRUE(waitUntilScrollable(thread->tableView()));
  auto table = thread->tableView();
  toTop(thread->headerView(), table);
  const double height = table->frame().height();

  // A drag begun on the all-comments page, not yet ended: a scroll of the
  // thread compares with that page's offset and hides the thread's bar.
  list->scrollViewWillBeginDragging(*list->tableView());
  EXPECT_FALSE(TMCommentListSlide::commentListDragEnded());
  table->setContentOffset({0, 30});
  advance(kPastTheSlide);
  expectBar(*thread->headerView(), *table, false, 0, height + kBarHeight);

  // The other page's drag ends: the thread's list now coasts without moving its bar.
  list->scrollViewDidEndDragging(*list->tableView(), true);
  table->setContentOffset({0, 10});
  advance(kPastTheSlide);
  expectBar(*thread->headerView(), *table, false, 0, height + kBarHeight);

  // The other page stops where its drag began; the thread's next drag starts afresh.
  list->scrollViewDidEndDecelerating(*list->tableView());
  EXPECT_FLOAT_EQ(TMCommentListSlide::commentListLastOffsetY(), static_cast<float>(list->tableView()->contentOffset().y));
  thread->scrollViewWillBeginDragging(*table);
  EXPECT_FALSE(TMCommentListSlide::commentListDragEnded());
  EXPECT_FLOAT_EQ(TMCommentListSlide::commentListLastOffsetY(), 10);
  table->setContentOffset({0, 5});
  advance(kPastTheSlide);
  expectBar(*thread->headerView(), *table, true, kBarHeight, height);
}

}  // namespace
