// The vertical reader against the stand-in servers: opening a chapter, the
// bars and their chapter buttons by position, switching chapters, the
// comment count, collecting (logged in and out), the reading history,
// the read counter and reading points, leaving, and how it looks.
#include <filesystem>

#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"
#include "app/General/Views/CustomSharedView.h"
#include "app/General/Views/KPTaskSucessView.h"
#include "app/My/PermitPushViewController.h"
#include "app/Shared/Collection/MyCollectInfoMgr.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/XFR/QuickAsy.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/testing/Snapshot.h"
#include "tests/app/BOOK/VertComicReadingViewController/VertReaderTestSupport.h"

namespace {

using vertreadertest::kVerticalBook;
using vertreadertest::Value;
using vertreadertest::VertReaderFixture;

class VertComicReadingViewControllerTest : public VertReaderFixture {
 protected:
  // MyCollectInfoMgr is one instance for the whole process, so it is reset on both sides of a
  // test. A book left in it would make the checks on MhCollectInfoArray() depend on the order of
  // the tests.
  VertComicReadingViewControllerTest() { MyCollectInfoMgr::resetForTesting(); }
  ~VertComicReadingViewControllerTest() override { MyCollectInfoMgr::resetForTesting(); }

  std::string chapterID(const std::string& bookID, std::size_t index) const {
    return book(bookID).chapters[index].id;
  }
  // Opens the chapter and shows the bars.
  std::shared_ptr<VertComicReadingViewController> openWithBars(const std::string& bookID, const std::string& chapter) {
    openVertical(bookID, chapter);
    // EXPECT is used because an ASSERT cannot return from a function that has a return value.
    // After a failed wait the helper goes on and still taps.
    EXPECT_TRUE(waitForChapter(chapter));
    tapMiddle();
    finishBars();
    return _vert;
  }
  // Closes the task announcement of the reading points, which covers the window.
  void closeTaskAnnouncement() {
    // Needs a logged-in reader, since the announcement comes with the reading points. An ASSERT
    // that fails here leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(waitFor([&] { return ui::testing::findFirst<KPTaskSucessView>(_window) != nullptr; }));
    ASSERT_TRUE(ui::testing::tap(ui::testing::findFirst<KPTaskSucessView>(_window)));
    advance(0.1);
  }
  // Collecting offers the notification prompt; the user declines it.
  void declinePermitPrompt() {
    ASSERT_TRUE(waitFor([&] {
      return ui::testing::showsText(_window, PermitPushViewController::kDefaultCancelText);
    }));
    ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, PermitPushViewController::kDefaultCancelText)));
    settle();
  }
  // dimmed() and usable() each test the enabled state and the exact alpha together. A button that
  // is disabled but fully opaque, or enabled but faded, is neither, which is why the tests check
  // both for the same button.
  static bool dimmed(const std::shared_ptr<ui::Button>& button) {
    return !button->isEnabled() && button->alpha() == VertComicReadingViewController::kDimmedAlpha;
  }
  static bool usable(const std::shared_ptr<ui::Button>& button) {
    return button->isEnabled() && button->alpha() == 1.0;
  }
};

TEST_F(VertComicReadingViewControllerTest, AChapterOpensAsOneVerticalScrollOfItsPictures) {
  const std::string first = chapterID(kVerticalBook, 0);
  openVertical(kVerticalBook, first);
  ASSERT_TRUE(waitForChapter(first));
  EXPECT_EQ(vbrowser()->bookType(), 1u);
  // openVertical() sets no view type, so this value comes from the reader itself.
  EXPECT_EQ(_vert->view_type(), "1");
  EXPECT_EQ(_vert->chapterTitleLabel(), nullptr);
  auto list = vbrowser()->collectionView();
  EXPECT_FALSE(list->isPagingEnabled());
  // Content taller than the list proves there is something to scroll, and with paging off it moves
  // freely instead of stopping page by page.
  EXPECT_GT(list->contentSize().height, list->bounds().height());
  // No bars until a tap.
  EXPECT_EQ(_vert->topBar(), nullptr);
  EXPECT_EQ(_vert->bottomBar(), nullptr);
}

TEST_F(VertComicReadingViewControllerTest, ATapShowsBothBarsAndASecondTapHidesThem) {
  const std::string first = chapterID(kVerticalBook, 0);
  openWithBars(kVerticalBook, first);
  auto top = _vert->topBar();
  auto bottom = _vert->bottomBar();
  ASSERT_NE(top, nullptr);
  ASSERT_NE(bottom, nullptr);
  EXPECT_EQ(top->frame().y(), 0);
  EXPECT_EQ(bottom->frame().maxY(), _vert->contentView()->bounds().height());
  EXPECT_EQ(top->titleLabel()->text(), chapter(first).name);
  EXPECT_FALSE(_vert->canRunBarrageNow());
  // The test lets go of its own references first, so that the bars' lifetime is the reader's alone
  // when the null checks below run.
  top.reset();
  bottom.reset();

  tapMiddle();
  finishBars();
  EXPECT_EQ(_vert->topBar(), nullptr);
  EXPECT_EQ(_vert->bottomBar(), nullptr);
  EXPECT_TRUE(_vert->canRunBarrageNow());
}

TEST_F(VertComicReadingViewControllerTest, TheBottomBarsChapterButtonsFollowTheChaptersPosition) {
  const auto& chapters = book(kVerticalBook).chapters;
  struct Case {
    std::size_t index;
    bool previous;
    bool next;
  };
  // First, middle and last chapter. At index 0 the previous button must be dimmed and the next one
  // usable, at index 4 both are usable, and at size() - 1 it is the reverse of index 0.
  for (const Case& position : {Case{0, false, true}, Case{4, true, true}, Case{chapters.size() - 1, true, false}}) {
    SCOPED_TRACE(position.index);
    openWithBars(kVerticalBook, chapters[position.index].id);
    auto bottom = _vert->bottomBar();
    ASSERT_NE(bottom, nullptr);
    EXPECT_EQ(usable(bottom->preBtn()), position.previous);
    EXPECT_EQ(dimmed(bottom->preBtn()), !position.previous);
    EXPECT_EQ(usable(bottom->nextBtn()), position.next);
    EXPECT_EQ(dimmed(bottom->nextBtn()), !position.next);
    // Returns to the plain first screen without animation, so each round opens its reader from the
    // same place.
    _navigation->popToRootViewController(false);
    settle();
  }
}

TEST_F(VertComicReadingViewControllerTest, AOneChapterListDimsBothChapterButtons) {
  const std::string first = chapterID(kVerticalBook, 0);
  _vert = VertComicReadingViewController::create();
  _vert->setBookID(kVerticalBook);
  _vert->setBookTitle(book(kVerticalBook).title);
  _vert->setCurrentChapterID(first);
  // The list holds one entry although the book has more chapters, so the chapter is first and last
  // at once. The buttons must follow the list the reader was given, not the length of the book.
  _vert->setDataSource({chapterEntry(chapter(first))});
  _navigation->pushViewController(_vert, true);
  settle();
  ASSERT_TRUE(waitForChapter(first));
  tapMiddle();
  finishBars();
  EXPECT_TRUE(dimmed(_vert->bottomBar()->preBtn()));
  EXPECT_TRUE(dimmed(_vert->bottomBar()->nextBtn()));
}

TEST_F(VertComicReadingViewControllerTest, TheBottomBarsNextAndPreviousSwitchChapters) {
  const std::string first = chapterID(kVerticalBook, 0);
  const std::string second = chapterID(kVerticalBook, 1);
  openWithBars(kVerticalBook, first);
  ASSERT_TRUE(ui::testing::tap(_vert->bottomBar()->nextBtn()));
  ASSERT_TRUE(waitForChapter(second));
  // The title is read without another tap, so the bars have to stay up while the chapter changes
  // beneath them, and their texts and buttons have to be brought up to date in place.
  EXPECT_EQ(_vert->topBar()->titleLabel()->text(), chapter(second).name);
  EXPECT_TRUE(usable(_vert->bottomBar()->preBtn()));

  ASSERT_TRUE(ui::testing::tap(_vert->bottomBar()->preBtn()));
  ASSERT_TRUE(waitForChapter(first));
  EXPECT_TRUE(dimmed(_vert->bottomBar()->preBtn()));
}

TEST_F(VertComicReadingViewControllerTest, TheChaptersCommentCountIsAskedForAndShownOnTheBadge) {
  const std::string first = chapterID(kVerticalBook, 0);
  openVertical(kVerticalBook, first);
  ASSERT_TRUE(waitForChapter(first));
  // The count arrives in a reply of its own, apart from the pictures, so it needs its own wait. A
  // count of zero also ends the wait, because its text is "0" and not empty.
  ASSERT_TRUE(waitFor([&] { return !foundation::stringValue(_vert->chapterCommentNumberDic(), "count").empty(); }));
  const auto call = _server->lastCall("get_chapter_comment_num");
  EXPECT_EQ(call.parameter("chapterid"), first);
  EXPECT_EQ(call.parameter("bookid"), kVerticalBook);
  EXPECT_EQ(foundation::stringValue(_vert->chapterCommentNumberDic(), "chapterID"), first);
  const long count = foundation::intValue(_vert->chapterCommentNumberDic(), "count");

  tapMiddle();
  finishBars();
  auto badge = _vert->bottomBar()->commentCountLabel();
  // Written for whatever count the fixture gives: zero must hide the badge, and any other number
  // must show it. The text is compared in both cases.
  EXPECT_EQ(badge->isHidden(), count == 0);
  EXPECT_EQ(badge->text(), KPVCBottomSettingBar::commentCountText(count));
}

TEST_F(VertComicReadingViewControllerTest, TheReadCounterGoesOutLoggedOutAndReadingPointsOnlyLoggedIn) {
  const std::string first = chapterID(kVerticalBook, 0);
  // The plus sign is deliberate. Left bare in a query string it would be read back as a space, so
  // it shows whether the value is escaped. It is set before opening because the counter goes out
  // without any further action.
  foundation::UserDefaults::standardUserDefaults().setString("key_My_UUID", "device+1");
  openVertical(kVerticalBook, first);
  ASSERT_TRUE(waitForEveryReply([&] { return !_server->calls("api.php").empty(); }));
  const auto counter = _server->lastCall("api.php");
  EXPECT_EQ(counter.parameter("op"), "rgcount");
  EXPECT_EQ(counter.parameter("id"), kVerticalBook);
  EXPECT_EQ(counter.parameter("modelid"), "12");
  EXPECT_EQ(counter.parameter("code"), "device+1");
  // parameter() above gives the decoded value, so the escaping has to be looked for in the raw
  // target, where "device+1" must appear as "device%2B1".
  EXPECT_NE(counter.target.find("code=device%2B1"), std::string::npos) << counter.target;
  // The signature is worked out again here over the id, modelid and unescaped code, so signing the
  // escaped form would not match.
  EXPECT_EQ(counter.parameter("sign"),
            QuickAsy::getSign(Value{{"id", kVerticalBook}, {"modelid", "12"}, {"code", "device+1"}}));
  // Gives a late view_book request a second to go out before its absence is checked.
  advance(1);
  EXPECT_TRUE(_server->calls("view_book").empty());
}

TEST_F(VertComicReadingViewControllerTest, ReadingPointsShowTheTaskOnceAndAreSignedForTheUser) {
  const std::string userid = _server->fixtures().users().front().id;
  // Must come before the reader opens, because the reading points are asked for on opening and a
  // logged-out reader sends no view_book call.
  logIn(userid);
  const std::string first = chapterID(kVerticalBook, 0);
  openVertical(kVerticalBook, first);
  ASSERT_TRUE(waitForEveryReply([&] { return !_server->calls("view_book").empty(); }));
  const auto call = _server->lastCall("view_book");
  EXPECT_EQ(call.parameter("userid"), userid);
  EXPECT_EQ(call.parameter("bid"), kVerticalBook);
  EXPECT_EQ(call.code, 0);
  EXPECT_TRUE(waitFor([&] { return ui::testing::showsText(_window, "阅读漫画", ui::testing::TextMatch::contains); }));
}

TEST_F(VertComicReadingViewControllerTest, LoggedInCollectingSendsNoticesOnAndUncollectingDeletesTheCollection) {
  const std::string userid = _server->fixtures().users().front().id;
  logIn(userid);
  const std::string first = chapterID(kVerticalBook, 0);
  openVertical(kVerticalBook, first);
  ASSERT_TRUE(waitForChapter(first));
  // Has to be closed before tapMiddle(), whose tap lands in the middle of the window and would not
  // reach the reader.
  closeTaskAnnouncement();
  tapMiddle();
  finishBars();
  ASSERT_NE(_vert->bottomBar(), nullptr);
  auto collect = _vert->bottomBar()->collectionBtn();
  EXPECT_FALSE(collect->isSelected());

  ASSERT_TRUE(ui::testing::tap(collect));
  // Logged in, the button changes only after a wait, unlike the logged-out case, where it is
  // checked straight after the tap.
  ASSERT_TRUE(waitFor([&] { return collect->isSelected(); }));
  declinePermitPrompt();
  const auto on = _server->lastCall("change_book_push.php");
  EXPECT_EQ(on.parameter("push"), "1");
  EXPECT_EQ(on.parameter("auto"), "1");
  // The parameter is compared as exact text: a JSON array spread over three lines, with the book's
  // id quoted and indented by two spaces. A compact array would fail here.
  EXPECT_EQ(on.parameter("list"), std::string("[\n  \"") + kVerticalBook + "\"\n]");
  EXPECT_TRUE(_vert->bPush());
  // A logged-in collection is stored under the user's id, while the logged-out tests look the book
  // up without one.
  EXPECT_EQ(foundation::stringValue(DataBase::sharedDataBase().selectDataWithItemBid(kVerticalBook, userid), "bookid"),
            kVerticalBook);
  ASSERT_FALSE(MyCollectInfoMgr::shareInstance().MhCollectInfoArray().empty());
  EXPECT_EQ(MyCollectInfoMgr::shareInstance().MhCollectInfoArray().front()->bid, kVerticalBook);

  ASSERT_TRUE(ui::testing::tap(collect));
  // Uncollecting makes two calls, one that turns the notices off with push "0" and one that
  // deletes the collection. Waiting for the reply to the delete lets the button, bPush() and the
  // stored row be checked afterwards.
  ASSERT_TRUE(waitForEveryReply([&] { return !_server->calls("del_collect.php").empty(); }));
  EXPECT_EQ(_server->lastCall("change_book_push.php").parameter("push"), "0");
  EXPECT_FALSE(collect->isSelected());
  EXPECT_FALSE(_vert->bPush());
  ASSERT_TRUE(waitFor([&] {
    return foundation::stringValue(DataBase::sharedDataBase().selectDataWithItemBid(kVerticalBook, userid), "bookid")
        .empty();
  }));
  EXPECT_TRUE(MyCollectInfoMgr::shareInstance().MhCollectInfoArray().empty());
}

// Fills the local (logged-out) collection with count other books.
void fillLocalCollection(int count) {
  // The ids run from 90000 upwards, so none of them equals the book under test. A second call
  // starts at 90000 again and repeats the ids of the first.
  for (int i = 0; i < count; ++i) {
    BookCaseItem item;
    item.bid = std::to_string(90000 + i);
    item.title = "书" + std::to_string(i);
    item.thumb = "cover.jpg";
    item.updatetime = "1700000000";
    item.view_type = "0";
    DataBase::sharedDataBase().addCollectLoaclDataWithItem(item);
  }
}

TEST_F(VertComicReadingViewControllerTest, LoggedOutCollectingUsesTheLocalListUpToItsLimit) {
  const std::string first = chapterID(kVerticalBook, 0);
  // 99 books leave room for exactly one more, so collecting this book brings the list to 100.
  fillLocalCollection(99);
  openWithBars(kVerticalBook, first);
  auto collect = _vert->bottomBar()->collectionBtn();
  ASSERT_TRUE(ui::testing::tap(collect));
  // Checked without a wait: the local list is written during the tap, and no change_book_push.php
  // call is made.
  EXPECT_TRUE(collect->isSelected());
  EXPECT_EQ(foundation::stringValue(DataBase::sharedDataBase().selectDataWithItemBid(kVerticalBook), "bookid"),
            kVerticalBook);
  EXPECT_TRUE(_server->calls("change_book_push.php").empty());
  declinePermitPrompt();

  // The list is full now, yet the book in it can still be removed.
  ASSERT_EQ(DataBase::sharedDataBase().selectAllDataWithLocalTable().size(), 100u);
  ASSERT_TRUE(ui::testing::tap(collect));
  EXPECT_FALSE(collect->isSelected());
  EXPECT_TRUE(foundation::stringValue(DataBase::sharedDataBase().selectDataWithItemBid(kVerticalBook), "bookid").empty());

  // A full list takes no new book.
  fillLocalCollection(100);
  ASSERT_TRUE(ui::testing::tap(collect));
  EXPECT_FALSE(collect->isSelected());
  EXPECT_TRUE(ui::testing::showsText(_window, "已到达收藏上限"));
}

TEST_F(VertComicReadingViewControllerTest, LoggedOutCollectingWithoutTheBooksCoverFails) {
  const std::string first = chapterID(kVerticalBook, 0);
  _vert = VertComicReadingViewController::create();
  _vert->setBookID(kVerticalBook);
  _vert->setCurrentChapterID(first);
  _navigation->pushViewController(_vert, true);
  settle();
  ASSERT_TRUE(waitForChapter(first));
  // The book information filled the cover; take it away again.
  _vert->setCoverUrl("");
  tapMiddle();
  finishBars();
  ASSERT_TRUE(ui::testing::tap(_vert->bottomBar()->collectionBtn()));
  // The refusal is immediate: the button stays unselected and the message is already on screen,
  // with no reply to wait for.
  EXPECT_FALSE(_vert->bottomBar()->collectionBtn()->isSelected());
  EXPECT_TRUE(ui::testing::showsText(_window, "收藏失败:获取书籍的基本信息失败"));
}

TEST_F(VertComicReadingViewControllerTest, ACollectChangeForAnotherBookChangesNothing) {
  const std::string first = chapterID(kVerticalBook, 0);
  openWithBars(kVerticalBook, first);
  auto collect = _vert->bottomBar()->collectionBtn();
  foundation::NotificationCenter::defaultCenter().post("bookCollectionStatusChanged", nullptr,
                                                       Value{{"bookID", "1001"}, {"collected", "1"}});
  EXPECT_FALSE(collect->isSelected());
  // The same notice for this book does select the button. Without this second half, the check
  // above would also pass if the reader were not listening at all.
  foundation::NotificationCenter::defaultCenter().post("bookCollectionStatusChanged", nullptr,
                                                       Value{{"bookID", kVerticalBook}, {"collected", "1"}});
  EXPECT_TRUE(collect->isSelected());
}

TEST_F(VertComicReadingViewControllerTest, LeavingRecordsTheHistoryWithTheReadProportion) {
  const auto& chapters = book(kVerticalBook).chapters;
  std::vector<Value> ten;
  // Ten entries make the proportion easy to follow. It is the chapter's position counted from one,
  // divided by the length of the list: index 4 gives 5 / 10, stored as "0.500000", and index 9
  // gives 10 / 10, stored as "1.000000".
  for (std::size_t i = 0; i < 10; ++i) ten.push_back(chapterEntry(chapters[i]));
  struct Case {
    std::size_t index;
    const char* proportion;
  };
  for (const Case& read : {Case{4, "0.500000"}, Case{9, "1.000000"}}) {
    SCOPED_TRACE(read.proportion);
    _vert = VertComicReadingViewController::create();
    _vert->setBookID(kVerticalBook);
    _vert->setBookTitle(book(kVerticalBook).title);
    _vert->setCurrentChapterID(chapters[read.index].id);
    _vert->setDataSource(ten);
    // A cover is needed, because without one no history is written on leaving.
    _vert->setCoverUrl("cover.jpg");
    _navigation->pushViewController(_vert, true);
    settle();
    ASSERT_TRUE(waitForChapter(chapters[read.index].id));
    _navigation->popToRootViewController(true);
    settle();
    // These visits are logged out, and their history is found under "0" in the last argument.
    const auto history = DataBase::sharedDataBase().selectHistoryWithBid(kVerticalBook, chapters[read.index].id, "0");
    ASSERT_TRUE(history.has_value());
    EXPECT_EQ(history->proportion, read.proportion);
    EXPECT_EQ(history->view_type, "1");
    EXPECT_EQ(history->chapter_title, chapters[read.index].name);
    EXPECT_EQ(history->pPage, "0");
  }
}

TEST_F(VertComicReadingViewControllerTest, LeavingAndReopeningResumesAtThePageRead) {
  const std::string second = chapterID(kVerticalBook, 1);
  openVertical(kVerticalBook, second);
  ASSERT_TRUE(waitForChapter(second));
  vbrowser()->scrollToPage(2);
  ASSERT_TRUE(waitFor([&] { return vbrowser()->getCurrentChapterPageInfo().location == 2; }));
  _navigation->popToRootViewController(true);
  settle();
  // Lets go of the old reader, so the reopened one can learn its page only from the stored
  // history.
  _vert.reset();
  settle();
  const auto history = DataBase::sharedDataBase().selectHistoryWithBid(kVerticalBook, second, "0");
  ASSERT_TRUE(history.has_value());
  EXPECT_EQ(history->pPage, "2");

  openVertical(kVerticalBook, second);
  // waitForChapter() is not used here because it looks for the cell of item 0, which need not be
  // on screen when the reader resumes at page 2.
  ASSERT_TRUE(waitFor([&] { return vbrowser()->getCurrentChapterPageInfo().location == 2; }));
  // The resumed place is held by the browser's location, while the reader's own currentPageIndex()
  // remains 0.
  EXPECT_EQ(_vert->currentPageIndex(), 0);
}

TEST_F(VertComicReadingViewControllerTest, AHistoryWriteIsSkippedWithoutACover) {
  const std::string first = chapterID(kVerticalBook, 0);
  _vert = VertComicReadingViewController::create();
  _vert->setBookID(kVerticalBook);
  _vert->setBookTitle(book(kVerticalBook).title);
  _vert->setCurrentChapterID(first);
  _vert->setDataSource(chaptersOf(kVerticalBook));
  // A cover the book information cannot fill: it is read only when none is set.
  _navigation->pushViewController(_vert, true);
  settle();
  ASSERT_TRUE(waitForChapter(first));
  // The cover has to be emptied before the pop, since leaving is what writes the history.
  _vert->setCoverUrl("");
  _navigation->popToRootViewController(true);
  settle();
  EXPECT_FALSE(DataBase::sharedDataBase().selectHistoryWithBid(kVerticalBook, first, "0").has_value());
}

TEST_F(VertComicReadingViewControllerTest, TheChapterListButtonOpensADetailPageWhosePickGoesBackToTheReader) {
  const std::string first = chapterID(kVerticalBook, 0);
  const std::string third = chapterID(kVerticalBook, 2);
  openWithBars(kVerticalBook, first);
  ASSERT_TRUE(ui::testing::tap(_vert->topBar()->chapterBtn()));
  settle();
  auto detail = std::dynamic_pointer_cast<TMBookDetailViewController>(_navigation->topViewController());
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->bookId(), kVerticalBook);
  EXPECT_EQ(detail->delegate().get(), static_cast<TMBookDetailViewControllerDelegate*>(_vert.get()));
  // Plays the detail page's part by calling its delegate directly. The list goes in before the
  // pick, so the chosen chapter is in the reader's data when it is selected.
  detail->delegate()->refreshDataArray(chaptersOf(kVerticalBook));
  detail->delegate()->detailVCHasSelectedChapter(third);
  _navigation->popViewController(true);
  settle();
  ASSERT_TRUE(waitForChapter(third));
}

TEST_F(VertComicReadingViewControllerTest, LeavingLoggedOutWithoutACoverShowsNoCollectPrompt) {
  const std::string first = chapterID(kVerticalBook, 0);
  openWithBars(kVerticalBook, first);
  _vert->setCoverUrl("");
  ASSERT_TRUE(ui::testing::tap(_vert->topBar()->backBtn()));
  settle();
  // Reaching the first screen with a single tap means that no prompt stood in the way.
  EXPECT_EQ(_navigation->topViewController(), _home);
}

TEST_F(VertComicReadingViewControllerTest, ScrollingHidesTheBars) {
  const std::string first = chapterID(kVerticalBook, 0);
  openWithBars(kVerticalBook, first);
  ASSERT_NE(_vert->topBar(), nullptr);
  auto list = vbrowser()->collectionView();
  auto finger = ui::testing::beginDrag(list, {0, 120});
  ui::testing::release(finger, list);
  finishBars();
  EXPECT_EQ(_vert->topBar(), nullptr);
  EXPECT_EQ(_vert->bottomBar(), nullptr);
}

TEST_F(VertComicReadingViewControllerTest, TheRewardButtonShowsWithTheBarsOnlyForBooksThatTakeRewards) {
  const std::string first = chapterID(kVerticalBook, 0);
  openWithBars(kVerticalBook, first);
  auto award = ui::testing::findByAccessibilityId(_vert->view(), "readerAwardButton");
  ASSERT_NE(award, nullptr);
  // The button's lower edge sits 24 points above the barrage menu. The tolerance only absorbs
  // floating-point rounding.
  EXPECT_NEAR(award->frame().maxY(), _vert->barrageMnuFrame().y() - 24, 0.01);
  tapMiddle();
  finishBars();
  EXPECT_EQ(ui::testing::findByAccessibilityId(_vert->view(), "readerAwardButton"), nullptr);

  // A book whose information says "get_coin" 0 has no reward button.
  _navigation->popToRootViewController(false);
  settle();
  const std::string noRewards = chapterID(vertreadertest::kNoRewardsVerticalBook, 0);
  // Built by hand because openVertical() sets get_coin to "1". Here the "0" has to arrive with the
  // book information, hence the wait for it below.
  _vert = VertComicReadingViewController::create();
  _vert->setBookID(vertreadertest::kNoRewardsVerticalBook);
  _vert->setCurrentChapterID(noRewards);
  _navigation->pushViewController(_vert, true);
  settle();
  ASSERT_TRUE(waitForChapter(noRewards));
  ASSERT_TRUE(waitFor([&] { return _vert->get_coin() == "0"; }));
  tapMiddle();
  finishBars();
  // Proves that the bars are up, so the missing reward button cannot be put down to a tap that did
  // nothing.
  ASSERT_NE(_vert->topBar(), nullptr);
  EXPECT_EQ(ui::testing::findByAccessibilityId(_vert->view(), "readerAwardButton"), nullptr);
}

TEST_F(VertComicReadingViewControllerTest, TheShareLinkIsTheChaptersWebPage) {
  const std::string first = chapterID(kVerticalBook, 0);
  openVertical(kVerticalBook, first);
  ASSERT_TRUE(waitForChapter(first));
  const std::string link = _vert->shareLink();
  // The chapter's id travels as catid and the book's as bid.
  EXPECT_EQ(link, KPBaseReadingViewController::comicSiteRoot() + "index.php?m=web_app&c=index&a=show&bid=" +
                      kVerticalBook + "&catid=" + first);
  const Value info = _vert->getShareInfo();
  EXPECT_EQ(foundation::stringValue(info, "chapterID"), first);
  EXPECT_EQ(foundation::stringValue(info, "chapterTitle"), chapter(first).name);
}

TEST_F(VertComicReadingViewControllerTest, SharingAVerticalComicSharesTheChaptersSmallPicture) {
  const auto& first = chapter(chapterID(kVerticalBook, 0));
  std::vector<Value> chapters = chaptersOf(kVerticalBook);
  // Gives each chapter a picture path of its own. For a chapter with id 7, "chapter/7.jpg" goes in
  // and the share must fetch "chapter/7_s.jpg", with "_s" placed before the extension.
  for (auto& entry : chapters) entry["thumb"] = "chapter/" + foundation::stringValue(entry, "cid") + ".jpg";
  _vert = VertComicReadingViewController::create();
  _vert->setBookID(kVerticalBook);
  _vert->setBookTitle(book(kVerticalBook).title);
  _vert->setCurrentChapterID(first.id);
  _vert->setDataSource(chapters);
  _navigation->pushViewController(_vert, true);
  settle();
  ASSERT_TRUE(waitForChapter(first.id));
  tapMiddle();
  finishBars();
  ASSERT_TRUE(ui::testing::tap(_vert->bottomBar()->shareBtn()));
  auto panel = ui::testing::findFirst<CustomSharedView>(_window);
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->title(), book(kVerticalBook).title + " " + first.name);
  EXPECT_EQ(panel->url(), _vert->shareLink());
  EXPECT_NE(panel->text().find("# " + book(kVerticalBook).title + " #  " + first.name + " ,"), std::string::npos);
  const std::string small = "chapter/" + first.id + "_s.jpg";
  EXPECT_TRUE(waitFor([&] {
    for (const auto& call : _server->calls()) {
      if (call.role == devserver::ServerRole::image && call.path == small) return true;
    }
    return false;
  }));
}

TEST_F(VertComicReadingViewControllerTest, RebuildingTheContentViewDetachesTheOldBrowser) {
  const std::string first = chapterID(kVerticalBook, 0);
  openVertical(kVerticalBook, first);
  ASSERT_TRUE(waitForChapter(first));
  // A weak reference, so the test does not itself keep the old browser alive. The check below
  // accepts either outcome: destroyed, or still alive but without a parent.
  std::weak_ptr<KPBookReadingBrowser> old = vbrowser();
  _vert->initContentView();
  settle();
  std::size_t browsers = 0;
  for (const auto& child : _vert->childViewControllers()) {
    browsers += std::dynamic_pointer_cast<KPBookReadingBrowser>(child) ? 1 : 0;
  }
  EXPECT_EQ(browsers, 1u);
  EXPECT_TRUE(old.expired() || old.lock()->parentViewController() == nullptr);
  // Exactly the reader's current recogniser is on the window.
  std::size_t readerTaps = 0;
  bool current = false;
  for (const auto& recognizer : _window->gestureRecognizers()) {
    // Recognisers with another delegate are not the reader's and are skipped. One left over from
    // before the rebuild would have the same delegate and raise the count to 2.
    if (recognizer->delegate().get() != static_cast<ui::GestureRecognizerDelegate*>(_vert.get())) continue;
    ++readerTaps;
    current = recognizer == _vert->tapGes();
  }
  EXPECT_EQ(readerTaps, 1u);
  EXPECT_TRUE(current);
  ASSERT_TRUE(waitForChapter(first));
}

TEST_F(VertComicReadingViewControllerTest, TheReaderWithItsBarsLooksLikeAVerticalComic) {
  const std::string first = chapterID(kVerticalBook, 0);
  openWithBars(kVerticalBook, first);
  advance(1);
  auto path = std::filesystem::temp_directory_path() / "brimel-vertical-reader.png";
  // No reference picture is compared. The test requires only that the window renders, and then
  // keeps the result as a screenshot.
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, path));
  ui::testing::keepScreenshot(path, "vertical-reader.png");
  std::filesystem::remove(path);
}

}  // namespace
