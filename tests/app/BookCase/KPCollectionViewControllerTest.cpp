// The bookcase tab with its comic page, driven as a user drives it: rows from
// the local collection or the server, update marks, the recommendation list
// of an empty bookcase, edit mode with its bar, reminders and uncollecting.
#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "app/BookCase/BookCaseEditButton.h"
#include "app/BookCase/CollectionCollectionView.h"
#include "app/BookCase/CollectionNaviBar.h"
#include "app/BookCase/KPBookCaseViewController.h"
#include "app/BookCase/KPCollectionViewController.h"
#include "app/BookCase/NVCaseViewController.h"
#include "app/Home/KPCollectRecommendController.h"
#include "app/XFR/KPHTTPEngine.h"
#include "app/Shared/Collection/BookCaseCell.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/ImageView.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshHeader.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/TabBar.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Snapshot.h"
#include "tests/app/BookCase/BookCaseScreensTestSupport.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;

// The collection the stand-in server holds for user 101, with what the update check reports.
struct ServerShelf {
  // The handlers and the test body take this lock before they touch the fields below, because a
  // request may be answered while the test is changing what the shelf holds.
  std::mutex mutex;
  Value books = Value::array();
  Value updates = Value::array();
  // Zero lets a deletion through; any other number is sent back as the failure code.
  int deleteCode = 0;
  // The push state the server answers with, whatever state the request asked for.
  int pushReply = 1;
};

class KPCollectionViewControllerTest : public bookcasetest::BookCaseFixture {
 protected:
  void SetUp() override {
    // The base set-up starts the server, so it has to come before the router is used.
    bookcasetest::BookCaseFixture::SetUp();
    // The handlers hold their own share of the shelf. This class's members are destroyed before
    // the base destructor stops the server, so a handler that reached the shelf through the
    // fixture could outlive it.
    auto shelf = _shelf;
    auto& router = _server->router();
    router.action(devserver::ServerRole::comic, "BookDetail", "get_collect",
                  [shelf](const devserver::DevRequest&, devserver::ServerContext&) {
                    std::lock_guard lock(shelf->mutex);
                    return devserver::DevReply::success(Value{{"data", shelf->books}});
                  });
    router.script(devserver::ServerRole::comic, "get_collect_update.php",
                  [shelf](const devserver::DevRequest&, devserver::ServerContext&) {
                    std::lock_guard lock(shelf->mutex);
                    return devserver::DevReply::success(Value{{"info", shelf->updates}});
                  });
    router.script(devserver::ServerRole::comic, "del_collect.php",
                  [shelf](const devserver::DevRequest& request, devserver::ServerContext&) {
                    std::lock_guard lock(shelf->mutex);
                    // A refusal returns before the list is touched, so the comic is still on the
                    // shelf for the next sync.
                    if (shelf->deleteCode != 0) return devserver::DevReply::failure(shelf->deleteCode, "取消收藏失败");
                    auto& books = shelf->books;
                    for (auto it = books.begin(); it != books.end(); ++it) {
                      if (foundation::stringValue(*it, "bid") == request.param("bid")) {
                        // Erasing makes the iterator invalid, so the loop has to stop here. An id
                        // that is not on the shelf falls through and is still answered with
                        // success.
                        books.erase(it);
                        break;
                      }
                    }
                    return devserver::DevReply::success(Value::object());
                  });
    router.script(devserver::ServerRole::comic, "change_book_push.php",
                  [shelf](const devserver::DevRequest&, devserver::ServerContext&) {
                    std::lock_guard lock(shelf->mutex);
                    return devserver::DevReply::success(Value{{"push", shelf->pushReply}});
                  });
  }

  void serverBook(const std::string& bid, const std::string& hitTime, const std::string& updateTime,
                  const std::string& push) {
    // Locked like the handlers, so a comic can be added while the server is running. Rows are
    // served in the order they were added, which is why tests can rely on positions 0 and 1.
    std::lock_guard lock(_shelf->mutex);
    _shelf->books.push_back(Value{{"bid", bid},
                                  {"title", "漫画" + bid},
                                  {"thumb", ""},
                                  {"hit_time", hitTime},
                                  {"updatetime", updateTime},
                                  {"bpush", push},
                                  {"view_type", "0"}});
  }

  static void localBook(const std::string& bid) {
    BookCaseItem item;
    item.bid = bid;
    item.title = "本地" + bid;
    item.view_type = "0";
    // Written straight to the local table, past the manager and the page, so an open tab learns of
    // it only when something makes it load again.
    DataBase::sharedDataBase().addCollectLoaclDataWithItem(item);
  }

  std::shared_ptr<KPCollectionViewController> openTab() {
    auto tab = KPCollectionViewController::create();
    showInTabs(tab);
    // Runs what the opening posted, so a logged-out tab already has its local rows or its picks
    // when this returns.
    drain();
    return tab;
  }

  static std::shared_ptr<CollectionCollectionView> grid(const std::shared_ptr<KPCollectionViewController>& tab) {
    return tab->comicVC()->collectionView();
  }
  static std::shared_ptr<BookCaseCell> cellAt(const std::shared_ptr<KPCollectionViewController>& tab, long item) {
    return std::dynamic_pointer_cast<BookCaseCell>(
        ui::testing::showItem(grid(tab), ui::IndexPath::forItem(item, 0)));
  }
  static bool tapItem(const std::shared_ptr<KPCollectionViewController>& tab, long item) {
    // Selects by position through the grid, while cellAt hands out the cell itself for its marks
    // to be read.
    return ui::testing::selectItem(grid(tab), ui::IndexPath::forItem(item, 0));
  }
  static std::shared_ptr<CollectionToolBar> editBar(const std::shared_ptr<KPCollectionViewController>& tab) {
    // The bar exists only during edit mode; a null result is how tests see that the mode has
    // closed.
    return tab->comicVC()->toolBar();
  }
  // Logging in and opening the tab each load the comic collection and check
  // its updates; every answer reloads the rows, so wait for all four.
  std::shared_ptr<KPCollectionViewController> openLoggedInTab() {
    std::size_t loads = 0;
    std::size_t checks = 0;
    auto& center = foundation::NotificationCenter::defaultCenter();
    // Both observers are in place before the login, because the login itself starts the first load
    // and check, and a notification missed here would leave the wait below one short.
    const auto loaded = center.addObserver(MyCollectInfoMgr::kComicLoadFinishNotification,
                                           [&loads](const foundation::Notification&) { ++loads; });
    const auto checked = center.addObserver(MyCollectInfoMgr::kComicCheckUpdateNotification,
                                            [&checks](const foundation::Notification&) { ++checks; });
    logIn("101");
    auto tab = openTab();
    // Returning after the first load would let the second one reload the rows in the middle of a
    // test's taps. Waiting for rows as well rules out two loads that brought nothing, so a test
    // must put at least one comic on the shelf first.
    EXPECT_TRUE(waitFor([&] { return !tab->comicVC()->dataArray().empty() && loads >= 2 && checks >= 2; }));
    drain();
    return tab;
  }

  std::shared_ptr<ui::View> find(const std::string& identifier) {
    auto view = ui::testing::findByAccessibilityId(_window, identifier);
    // A view that is present but hidden counts as not found, so the same call serves to wait for
    // something to appear and for it to go.
    return view && ui::testing::isVisible(*view) ? view : nullptr;
  }
  bool showsContaining(const std::string& text) {
    return ui::testing::showsText(_window, text, ui::testing::TextMatch::contains);
  }

  std::shared_ptr<ServerShelf> _shelf = std::make_shared<ServerShelf>();
};

TEST_F(KPCollectionViewControllerTest, ALoggedOutUserSeesTheLocalCollectionWithReadingProgress) {
  localBook("11");
  localBook("12");
  BookDetailItem read;
  // A logged-out user's reading history is stored under the user id 0.
  read.userid = "0";
  read.bookid = "12";
  read.carid = "5";
  read.page = "1";
  // The share read is stored as a fraction and shown as a rounded whole percentage: 0.456 becomes
  // 46%.
  read.proportion = "0.456";
  DataBase::sharedDataBase().addDataWithHistory(read, "3");

  auto tab = openTab();
  ASSERT_EQ(tab->comicVC()->dataArray().size(), 2u);
  EXPECT_TRUE(shows("本地11"));
  EXPECT_TRUE(shows("阅读进度 46%"));
  EXPECT_FALSE(tab->naviBar()->editBtn()->isHidden());
  // Nobody is logged in, so the rows must have come from the device with no request for a
  // collection.
  EXPECT_EQ(callCount("get_collect"), 0u);

  // Offline the page reads the same table.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  tab->comicVC()->loadDataSource();
  EXPECT_EQ(tab->comicVC()->dataArray().size(), 2u);
}

TEST_F(KPCollectionViewControllerTest, AnEmptyBookcaseShowsThePicksAndNoEditButton) {
  auto tab = openTab();
  auto picks = tab->kp_collectRecommendVC();
  ASSERT_NE(picks, nullptr);
  EXPECT_FALSE(picks->view()->isHidden());
  EXPECT_TRUE(tab->comicVC()->view()->isHidden());
  EXPECT_TRUE(tab->naviBar()->editBtn()->isHidden());

  // A comic collected meanwhile: the picks hand over and the page comes back.
  localBook("11");
  foundation::NotificationCenter::defaultCenter().post(KPCollectRecommendController::kLoadFinishNotification);
  drain();
  EXPECT_TRUE(picks->view()->isHidden());
  EXPECT_FALSE(tab->comicVC()->view()->isHidden());
  EXPECT_FALSE(tab->naviBar()->editBtn()->isHidden());
  EXPECT_EQ(tab->kp_collectRecommendVC(), picks) << "the picks are made once";
}

TEST_F(KPCollectionViewControllerTest, UpdatedComicsCarryRedDotsOnTheirCoversAndOnTheTitle) {
  serverBook("21", "100", "100", "1");
  serverBook("22", "100", "100", "0");
  {
    std::lock_guard lock(_shelf->mutex);
    // The check reports 300 for comic 22, whose stored times are both 100, so it counts as
    // updated. Comic 21 is not reported and stays unmarked.
    _shelf->updates = Value::array({Value{{"bid", "22"}, {"updatetime", "300"}}});
  }
  auto tab = openLoggedInTab();
  // The rows and the title's dot depend on the update check, so the test waits for the manager's
  // flag before it reads either.
  ASSERT_TRUE(waitFor([&] { return MyCollectInfoMgr::shareInstance().isMHUpdate().get(); }));
  drain();
  EXPECT_FALSE(tab->naviBar()->isComicUpdateView()->isHidden());
  EXPECT_TRUE(tab->naviBar()->isNovelUpdateView()->isHidden());
  EXPECT_TRUE(cellAt(tab, 0)->updateImageView()->isHidden());
  EXPECT_FALSE(cellAt(tab, 1)->updateImageView()->isHidden());
  EXPECT_EQ(_server->lastCall("get_collect").parameter("userid"), "101");

  const auto picture = foundation::Sandbox::homeDirectory() / "comic-bookcase.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, picture));
  ui::testing::keepScreenshot(picture, "comic-bookcase.png");

  // The flag going down takes the title's dot away at once.
  MyCollectInfoMgr::shareInstance().isMHUpdate().set(false);
  EXPECT_TRUE(tab->naviBar()->isComicUpdateView()->isHidden());
}

// A sync of the collection that fails (refused, or a reply that is no list)
// keeps the comics stored on the device and says the sync failed, with a
// tap that syncs again; it never wipes them nor shows the empty bookcase.
TEST_F(KPCollectionViewControllerTest, AFailedSyncKeepsTheLocalBookcaseAndSaysSoWithARetry) {
  serverBook("21", "100", "100", "1");
  auto tab = openLoggedInTab();
  ASSERT_TRUE(shows("漫画21"));
  const struct {
    const char* setting;
    const char* value;
    const char* words;
  } failures[] = {
      {"get_collect.refuse", "5", "书架维护中"},
      {"get_collect.rawReply", R"({"code":0,"msg":"","data":"nothing here"})", MyCollectInfoMgr::kSyncFailedText},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.setting);
    _server->context().setSetting(failure.setting, failure.value);
    _server->context().setSetting("get_collect.refuseMsg", failure.words);
    // Opening the tab has already asked for the collection, so the count is taken now and only a
    // rise above it proves that the pull caused a new sync.
    const std::size_t asked = callCount("get_collect");
    // The grid is pulled down by four header heights, well past the refresh header, and then
    // released to start a sync.
    auto finger = ui::testing::beginDrag(grid(tab), {0, -4 * ui::RefreshHeader::kHeight});
    ui::testing::release(finger, grid(tab));
    ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_collect") > asked; }));
    ASSERT_TRUE(waitForEveryReply([&] { return static_cast<bool>(find("sectionRetry.sync")); }));
    EXPECT_TRUE(shows("漫画21")) << "the local bookcase stays";
    EXPECT_TRUE(showsContaining(failure.words));
    // The stored rows are checked apart from the page, since the page could go on showing old rows
    // after the table had been emptied.
    EXPECT_EQ(DataBase::sharedDataBase().selectAllBookTableDataWithUserid("101").size(), 1u);
    auto picks = tab->kp_collectRecommendVC();
    EXPECT_TRUE(!picks || picks->view()->isHidden()) << "a failed sync is no empty bookcase";
    EXPECT_FALSE(ui::StatusHUD::isVisible());

    // The server has to answer properly again before the retry is tapped, or the second sync would
    // fail like the first.
    _server->context().clearSetting(failure.setting);
    _server->context().clearSetting("get_collect.refuseMsg");
    const std::size_t before = callCount("get_collect");
    ASSERT_TRUE(ui::testing::tap(find("sectionRetry.sync")));
    // Both halves are needed: the new call shows that the tap synced, and the missing retry view
    // shows that the success was taken up. The loop then starts its next failure from a healthy
    // page.
    ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_collect") > before && !find("sectionRetry.sync"); }));
    EXPECT_TRUE(shows("漫画21"));
    EXPECT_FALSE(showsContaining(failure.words));
  }
}

// With nothing stored on the device, a failed sync shows the failure and
// its retry, not the picks of an empty bookcase.
TEST_F(KPCollectionViewControllerTest, AFailedSyncOfAnEmptyDeviceShowsTheFailureNotThePicks) {
  serverBook("21", "100", "100", "1");
  // Set before the login, so even the first load is refused and nothing gets stored on the device.
  _server->context().setSetting("get_collect.refuse", "5");
  _server->context().setSetting("get_collect.refuseMsg", "书架维护中");
  logIn("101");
  auto tab = openTab();
  // Looked up afresh on each call, so the same expression finds the failure view, taps it and
  // later proves that it is gone.
  const auto failure = [&] { return ui::testing::findByAccessibilityId(tab->comicVC()->view(), "netErrorPicture"); };
  ASSERT_TRUE(waitFor([&] { return failure() != nullptr; }));
  drain();
  EXPECT_TRUE(showsContaining("书架维护中"));
  auto picks = tab->kp_collectRecommendVC();
  EXPECT_TRUE(!picks || picks->view()->isHidden());

  // Only the refusal is lifted. The next sync succeeds, so the message left in the settings is not
  // expected on the page.
  _server->context().clearSetting("get_collect.refuse");
  ASSERT_TRUE(ui::testing::tap(failure()));
  ASSERT_TRUE(waitFor([&] { return !tab->comicVC()->dataArray().empty(); }));
  drain();
  EXPECT_TRUE(shows("漫画21"));
  EXPECT_FALSE(failure());
}

// The picks asked for while the bookcase was still empty fail only once its
// rows show (the picks went behind them): the rows stay, with nothing of the
// picks over them.
TEST_F(KPCollectionViewControllerTest, PicksThatFailBehindTheRowsLeaveTheRowsShowing) {
  serverBook("21", "100", "100", "1");
  openLoggedInTab();  // the picks of this opening are kept for offline use
  drain();

  // The server holds back its answer for the picks, which keeps that request open while the rows
  // load past it.
  _server->context().setSetting("get_collect_recommend_list.hold", "1");
  MyCollectInfoMgr::shareInstance().setErrorWithComic(true);
  // A second tab with its own window, opened while the user is still logged in. It starts without
  // rows and therefore asks for picks.
  auto tab = openTab();
  // The rows are showing and a request is held, which is the order this test needs: the picks are
  // still undecided after they have gone behind the rows.
  ASSERT_TRUE(waitFor([&] { return !tab->comicVC()->dataArray().empty() && _server->context().heldCount() > 0; }));
  drain();
  auto picks = tab->kp_collectRecommendVC();
  ASSERT_NE(picks, nullptr) << "the empty page asked for the picks";
  ASSERT_TRUE(picks->view()->isHidden());

  // One second past the request timeout, so the held request fails by running out of time.
  advance(KPHTTPEngine::kTimeoutInterval + 1);
  // Lifted only after the timeout; lifting it earlier would let the picks arrive and there would
  // be no failure to test.
  _server->context().clearSetting("get_collect_recommend_list.hold");
  // The condition is met from the start, so this waits only for replies still on their way and for
  // the work they posted.
  ASSERT_TRUE(waitForEveryReply([&] { return true; }));
  EXPECT_TRUE(picks->view()->isHidden());
  EXPECT_FALSE(tab->comicVC()->view()->isHidden());
  EXPECT_TRUE(shows("漫画21"));
}

TEST_F(KPCollectionViewControllerTest, EditModeHidesTheTabBarAndTicksRowsIntoTheBar) {
  // One comic with reminders on and one with them off, so that each tick changes which of the two
  // reminder buttons is enabled.
  serverBook("21", "100", "100", "1");
  serverBook("22", "100", "100", "0");
  auto tab = openLoggedInTab();
  auto bar = tab->naviBar();
  ASSERT_TRUE(ui::testing::tap(bar->editBtn()));
  EXPECT_TRUE(bar->editBtn()->isSelected());
  EXPECT_TRUE(_tabs->tabBar()->isHidden());
  EXPECT_TRUE(bar->downloadBtn()->isHidden());
  EXPECT_TRUE(bar->historyBtn()->isHidden());
  EXPECT_DOUBLE_EQ(bar->editBtn()->frame().width(), 29);
  auto toolBar = editBar(tab);
  ASSERT_NE(toolBar, nullptr);
  EXPECT_TRUE(toolBar->allSelectBtn()->isEnabled());
  // Nothing is ticked yet, so there is nothing to delete, while selecting all is already possible.
  EXPECT_FALSE(toolBar->deleteBtn()->isEnabled());
  EXPECT_FALSE(cellAt(tab, 0)->checkImageView()->isHidden());

  // The comic with reminders on offers only switching them off.
  ASSERT_TRUE(tapItem(tab, 0));
  EXPECT_TRUE(toolBar->unPushBtn()->isEnabled());
  EXPECT_FALSE(toolBar->pushBtn()->isEnabled());
  EXPECT_TRUE(toolBar->deleteBtn()->isEnabled());
  ASSERT_TRUE(tapItem(tab, 1));
  // The second comic has reminders off, so with both ticked there is something to switch on.
  EXPECT_TRUE(toolBar->pushBtn()->isEnabled());
  EXPECT_TRUE(toolBar->allSelectBtn()->isSelected()) << "every row is ticked";
  EXPECT_EQ(toolBar->allSelectBtn()->currentTitle().value_or(""), "取消全选");
  // Tapping a ticked row unticks it. One of two rows is then left, so the button for selecting all
  // must fall back as well.
  ASSERT_TRUE(tapItem(tab, 1));
  EXPECT_FALSE(toolBar->allSelectBtn()->isSelected());
  EXPECT_EQ(tab->comicVC()->indexArray().size(), 1u);

  // Tapping the other title closes edit mode and brings the tab bar back.
  ASSERT_TRUE(ui::testing::tap(bar->novelBtn()));
  EXPECT_FALSE(bar->editBtn()->isSelected());
  EXPECT_FALSE(_tabs->tabBar()->isHidden());
  EXPECT_FALSE(bar->historyBtn()->isHidden());
  EXPECT_EQ(editBar(tab), nullptr);
  // The novel page lies one full width to the right of the comic page.
  EXPECT_DOUBLE_EQ(tab->baseScrollView()->contentOffset().x, tab->view()->bounds().width());
  // The title of the page in view is disabled, so it cannot be tapped again.
  EXPECT_FALSE(bar->novelBtn()->isEnabled());
  // Leaving edit mode puts the button back in its normal place, with its right edge 33 to the left
  // of the download button.
  EXPECT_DOUBLE_EQ(bar->editBtn()->frame().maxX(), bar->downloadBtn()->frame().minX() - 33);
}

TEST_F(KPCollectionViewControllerTest, AReloadWhileEditingKeepsTheTicks) {
  serverBook("21", "100", "100", "1");
  serverBook("22", "100", "100", "0");
  auto tab = openLoggedInTab();
  ASSERT_TRUE(ui::testing::tap(tab->naviBar()->editBtn()));
  ASSERT_TRUE(tapItem(tab, 1));
  // The id is kept by value because a reload may put new row objects in place of these; the tick
  // has to follow the comic and not the object.
  const std::string ticked = tab->comicVC()->dataArray()[1]->bid;

  tab->comicVC()->loadDataSource();
  drain();
  ASSERT_EQ(tab->comicVC()->indexArray().size(), 1u);
  EXPECT_EQ(tab->comicVC()->indexArray().front()->bid, ticked);
  EXPECT_FALSE(cellAt(tab, 0)->checkImageView()->isHidden());
  EXPECT_TRUE(editBar(tab)->deleteBtn()->isEnabled());
  // One of two rows is ticked, so the reload must not leave the bar claiming that all of them are.
  EXPECT_FALSE(editBar(tab)->allSelectBtn()->isSelected());
}

TEST_F(KPCollectionViewControllerTest, RemindersSendOneListAndFollowTheServersAnswer) {
  serverBook("21", "100", "100", "0");
  serverBook("22", "100", "100", "0");
  {
    std::lock_guard lock(_shelf->mutex);
    _shelf->pushReply = 0;  // the server keeps them off whatever was asked
  }
  auto tab = openLoggedInTab();
  ASSERT_TRUE(ui::testing::tap(tab->naviBar()->editBtn()));
  ASSERT_TRUE(ui::testing::tap(editBar(tab)->allSelectBtn()));
  ASSERT_TRUE(ui::testing::tap(editBar(tab)->pushBtn()));
  // Exactly one call for two comics: the ids go out together in one list, not in a request for
  // each row.
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("change_book_push.php") == 1; }));
  // The bar goes away once the answer has been handled, so the rows are read after that and not
  // merely after the server counted the call.
  ASSERT_TRUE(waitFor([&] { return editBar(tab) == nullptr; }));
  const auto call = _server->lastCall("change_book_push.php");
  EXPECT_EQ(call.parameter("push"), "1");
  EXPECT_EQ(call.parameter("auto"), "0");
  // The list is sent as JSON text with line breaks and an indent of two spaces, and it is compared
  // character by character, so a change to the layout fails here too.
  EXPECT_EQ(call.parameter("list"), "[\n  \"21\",\n  \"22\"\n]");
  // The request asked for 1 and the server answered 0; the rows must take the answer.
  for (const auto& row : tab->comicVC()->dataArray()) EXPECT_EQ(row->bpush, "0");
  EXPECT_FALSE(tab->naviBar()->editBtn()->isSelected());
}

TEST_F(KPCollectionViewControllerTest, AnUncollectTheServerRefusesKeepsTheComic) {
  serverBook("21", "100", "100", "1");
  serverBook("22", "100", "100", "1");
  {
    std::lock_guard lock(_shelf->mutex);
    _shelf->deleteCode = 7;
  }
  auto tab = openLoggedInTab();
  // Both comics are stored before the attempt, so the same count afterwards means that nothing was
  // removed.
  ASSERT_EQ(DataBase::sharedDataBase().selectAllBookTableDataWithUserid("101").size(), 2u);
  ASSERT_TRUE(ui::testing::tap(tab->naviBar()->editBtn()));
  ASSERT_TRUE(tapItem(tab, 0));
  ASSERT_TRUE(ui::testing::tap(editBar(tab)->deleteBtn()));
  ASSERT_TRUE(ui::testing::isAlertVisible());
  EXPECT_EQ(ui::testing::visibleAlert()->message, KPBookCaseViewController::kDeleteQuestion);
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("del_collect.php") == 1; }));
  // The toast shows the message sent with the refusal, not a text of the app's own.
  ASSERT_TRUE(waitFor([&] { return showsToast("取消收藏失败"); }));
  // The page, the manager and the stored rows each hold the comic, and a refusal must leave all
  // three at two.
  EXPECT_EQ(tab->comicVC()->dataArray().size(), 2u);
  EXPECT_EQ(MyCollectInfoMgr::shareInstance().MhCollectInfoArray().size(), 2u);
  EXPECT_EQ(DataBase::sharedDataBase().selectAllBookTableDataWithUserid("101").size(), 2u);

  // Accepted, the comic leaves the page, the manager and the stored rows.
  {
    std::lock_guard lock(_shelf->mutex);
    _shelf->deleteCode = 0;
  }
  // The refused attempt has closed edit mode, so this tap opens it again with nothing ticked and
  // the comic has to be ticked anew.
  ASSERT_TRUE(ui::testing::tap(tab->naviBar()->editBtn()));
  ASSERT_TRUE(tapItem(tab, 0));
  ASSERT_TRUE(ui::testing::tap(editBar(tab)->deleteBtn()));
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  // The row leaves only after the server has agreed, so the test waits for it; the manager and the
  // table are read once the page has changed.
  ASSERT_TRUE(waitFor([&] { return tab->comicVC()->dataArray().size() == 1; }));
  EXPECT_EQ(_server->lastCall("del_collect.php").parameter("bid"), "21");
  EXPECT_EQ(tab->comicVC()->dataArray().front()->bid, "22");
  EXPECT_EQ(MyCollectInfoMgr::shareInstance().MhCollectInfoArray().size(), 1u);
  EXPECT_EQ(DataBase::sharedDataBase().selectAllBookTableDataWithUserid("101").size(), 1u);
}

TEST_F(KPCollectionViewControllerTest, DeletingTheWholeLocalCollectionBringsThePicksBack) {
  localBook("11");
  localBook("12");
  auto tab = openTab();
  ASSERT_TRUE(ui::testing::tap(tab->naviBar()->editBtn()));
  // Selecting all ticks both rows, so the single deletion that follows empties the bookcase.
  ASSERT_TRUE(ui::testing::tap(editBar(tab)->allSelectBtn()));
  ASSERT_TRUE(ui::testing::tap(editBar(tab)->deleteBtn()));
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  drain();
  // The table is read directly as well, because an empty page alone would not prove that the
  // stored rows are gone.
  EXPECT_TRUE(DataBase::sharedDataBase().selectAllDataWithLocalTable().empty());
  EXPECT_TRUE(tab->comicVC()->dataArray().empty());
  // The picks may be created only now, since the tab opened with rows, so the pointer is checked
  // before its view is used.
  ASSERT_NE(tab->kp_collectRecommendVC(), nullptr);
  EXPECT_FALSE(tab->kp_collectRecommendVC()->view()->isHidden());
  EXPECT_FALSE(tab->naviBar()->editBtn()->isSelected());
  EXPECT_FALSE(_tabs->tabBar()->isHidden());
}

TEST_F(KPCollectionViewControllerTest, DeletingOfflineSaysSoAndKeepsTheComics) {
  localBook("11");
  auto tab = openTab();
  // Cut off only after the tab has loaded, so the row is on the page and can be ticked.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  ASSERT_TRUE(ui::testing::tap(tab->naviBar()->editBtn()));
  ASSERT_TRUE(tapItem(tab, 0));
  ASSERT_TRUE(ui::testing::tap(editBar(tab)->deleteBtn()));
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  // Checked straight after the button press with no waiting, so the app has to notice the missing
  // network at once and not through a request that fails.
  EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
  EXPECT_EQ(DataBase::sharedDataBase().selectAllDataWithLocalTable().size(), 1u);
  // Edit mode closes although nothing was deleted.
  EXPECT_FALSE(tab->naviBar()->editBtn()->isSelected());
}

}  // namespace

namespace {

TEST_F(KPCollectionViewControllerTest, SwipingSlidesTheIndicatorAndSelectsATitleOnlyOnArrival) {
  auto tab = openTab();  // empty: the comic picks show and the edit button hides
  auto bar = tab->naviBar();
  auto pages = tab->baseScrollView();
  const double width = pages->frame().width();
  EXPECT_TRUE(bar->editBtn()->isHidden());

  // Half way between the pages the indicator stands midway between the two titles, but the
  // selected index is still the comic one; a swipe that is let go and slides back must not have
  // switched titles.
  pages->setContentOffset({width / 2, 0});
  const double middle = (bar->comicBtn()->center().x + bar->novelBtn()->center().x) / 2;
  EXPECT_NEAR(bar->selectView()->center().x, middle, 0.01);
  EXPECT_EQ(bar->selectIndex(), CollectionNaviBar::comicIndex);

  // Only the full page width counts as arrival. The index then changes and the two titles swap
  // which of them is enabled.
  pages->setContentOffset({width, 0});
  EXPECT_EQ(bar->selectIndex(), CollectionNaviBar::novelIndex);
  EXPECT_FALSE(bar->novelBtn()->isEnabled());
  EXPECT_TRUE(bar->comicBtn()->isEnabled());
  // The edit button follows what the novel side shows: its list or its picks.
  EXPECT_EQ(bar->editBtn()->isHidden(), tab->novelVC()->view()->isHidden());
  // One page at a time may answer a scroll to the top, and after the swipe that is the novel page.
  EXPECT_TRUE(tab->novelVC()->scrollViewToTop());
  EXPECT_FALSE(tab->comicVC()->scrollViewToTop());
}

}  // namespace
