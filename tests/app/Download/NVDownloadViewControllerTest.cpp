// The novel download picker: volumes and chapters with their ticks, the
// bottom bar, and the rules before a download: network, mobile data and
// collect-first (with the login).
#include "app/Download/NVDownloadViewController.h"

#include <gtest/gtest.h>

#include <cmath>

#include "app/Download/DownloadCell.h"
#include "app/Download/DownloadHeaderView.h"
#include "app/My/KPLoginViewController.h"
#include "app/Shared/Download/NVNovelDownloadBook.h"
#include "app/Shared/Download/NVNovelDownloader.h"
#include "app/Shared/NovelBook/NVNovelBookModel.h"
#include "app/Shared/NovelBook/NVNovelChapterModel.h"
#include "app/Shared/NovelReading/NVCaseModel.h"
#include "app/Shared/NovelReading/NVDataBase.h"
#include "platform/ui/Button.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Download/DownloadScreensTestSupport.h"
#include "tools/devserver/FixtureData.h"

namespace {

using foundation::Value;

class NVDownloadViewControllerTest : public downloadtest::DownloadScreensFixture {
 protected:
  // The download manager and the database outlive a single test, so each test starts by dropping
  // what an earlier one left in them.
  NVDownloadViewControllerTest() {
    NVNovelDownloader::resetShareInstance();
    NVDataBase::dataBase().closeDataBase();
  }
  ~NVDownloadViewControllerTest() override {
    // The window and the navigation belong to the base fixture and would otherwise last beyond
    // this body. Letting them go first takes the screens down before the manager is reset and the
    // database closed.
    _window.reset();
    _navigation.reset();
    NVNovelDownloader::resetShareInstance();
    NVDataBase::dataBase().closeDataBase();
  }

  std::shared_ptr<NVDownloadViewController> picker;

  static Value info() {
    Value chapters = Value::array();
    // The columns are volume id, volume name, chapter id and page. Volume 31 gets two chapters and
    // volume 32 only one, so a single tap can fill the second volume but not the first.
    const char* rows[][4] = {{"31", "第一卷", "3101", "1"}, {"31", "第一卷", "3102", "2"}, {"32", "第二卷", "3201", "3"}};
    for (const auto& row : rows) {
      chapters.push_back(Value{{"bookid", "3001"}, {"sid", row[0]}, {"sname", row[1]}, {"spage", "1"},
                               {"cid", row[2]}, {"name", std::string("章节") + row[2]}, {"page", row[3]},
                               {"size", "1000"}, {"urlzip", std::string("/zip/") + row[2] + ".zip"}});
    }
    // The cdn points at a local port other than the test server's. The tests using this list look
    // at ticks, prompts and states, and none waits for an archive to arrive.
    return Value{{"chapters", chapters}, {"cdn", "http://127.0.0.1:1"}, {"title", "星河"}};
  }

  void openPicker() {
    picker = NVDownloadViewController::create();
    // The fields are filled in before the push. With chapters already in novelInfoPlistDic the
    // picker lists them at once.
    picker->bookId = "3001";
    picker->bookName = "星河";
    picker->novelInfoPlistDic = info();
    push(picker);
  }
  // The helpers take the section first, while IndexPath::forRow takes the row first, hence the
  // swapped arguments.
  void tapRow(long section, long row) {
    ASSERT_TRUE(ui::testing::selectRow(picker->tableView(), ui::IndexPath::forRow(row, section)));
    drain();
  }
  std::shared_ptr<DownloadCell> cell(long section, long row) {
    return std::dynamic_pointer_cast<DownloadCell>(
        ui::testing::showRow(picker->tableView(), ui::IndexPath::forRow(row, section)));
  }
  void collectForUser(const std::string& userid) {
    // The record goes straight into the local database, so a test can have a collected book
    // without passing through the collect prompt.
    auto record = NVCaseModel::modelWithDict(Value{{"bid", "3001"}, {"title", "星河"}});
    NVDataBase::dataBase().addNVDataWithBook(*record, userid);
  }
};

TEST_F(NVDownloadViewControllerTest, TicksChaptersVolumesAndEverything) {
  openPicker();
  EXPECT_TRUE(shows("星河"));
  EXPECT_TRUE(shows("第一卷"));
  EXPECT_TRUE(shows("章节3101"));
  // The bottom bar stays hidden as long as nothing is ticked. It appears with the first tick and
  // goes again with the last.
  EXPECT_TRUE(picker->bottomView()->isHidden());

  tapRow(0, 1);
  EXPECT_FALSE(picker->bottomView()->isHidden());
  EXPECT_TRUE(shows("下载(1)"));
  EXPECT_TRUE(cell(0, 1)->downloadBtn()->isSelected());

  // The second volume's header ticks its only chapter.
  ASSERT_TRUE(ui::testing::tap(picker->headerViews()[1]->downloadBtn()));
  drain();
  EXPECT_TRUE(shows("下载(2)"));
  // This is the third of three chapters. It completes both the whole list and volume 31, so the
  // select-all words and the first header's tick change together.
  tapRow(0, 0);
  EXPECT_TRUE(shows("取消全选"));
  EXPECT_TRUE(picker->headerViews()[0]->downloadBtn()->isSelected());

  // With everything ticked the same button clears all ticks instead of setting them.
  ASSERT_TRUE(ui::testing::tap(picker->allSelectButton()));
  drain();
  EXPECT_TRUE(picker->bottomView()->isHidden());
  EXPECT_FALSE(cell(0, 0)->downloadBtn()->isSelected());
}

// The lines between the rows reach the right edge, as the volume headers do.
TEST_F(NVDownloadViewControllerTest, RowLinesSpanTheWidthAsTheHeadersDo) {
  openPicker();
  auto row = cell(0, 0);
  ASSERT_TRUE(row);
  // Converting to a null view gives window coordinates, which is what the snapshot is taken in.
  // The snapshot has two pixels to a point, so every position below is doubled.
  const ui::Rect frame = row->convertRect(row->bounds(), nullptr);
  const auto screen = ui::testing::snapshot(_window, 2);
  ASSERT_TRUE(screen);
  // A quarter point above the bottom edge falls in the row's last pixel line. With maxY at 100 it
  // is 99.75 x 2 = 199.5, cut to 199.
  const int lineY = static_cast<int>((frame.maxY() - 0.25) * 2);
  const graphics::Color middle = screen->colorAt(static_cast<int>(frame.midX() * 2), lineY);
  const graphics::Color white = graphics::Color::whiteColor();
  // Without this check a row with no line at all would pass, since the middle and the end would
  // both be plain background.
  ASSERT_GT(std::abs(middle.red - white.red), 0.05) << "a line lies under the row";
  // A line that stops short of the edge would show the background colour at one of these two
  // points.
  for (const double x : {frame.maxX() - 10, frame.maxX() - 2}) {
    const graphics::Color end = screen->colorAt(static_cast<int>(x * 2), lineY);
    EXPECT_NEAR(end.red, middle.red, 0.02) << "at x " << x;
  }
  EXPECT_EQ(picker->headerViews()[0]->frame().width(), frame.width());
}

// An opener with no chapters yet (a detail page whose list failed) hands
// none: the picker asks for them, and a failure shows with its words and a
// retry instead of an empty list.
TEST_F(NVDownloadViewControllerTest, HandedNoChaptersItAsksForThemAndAFailureOffersARetry) {
  const devserver::FixtureBook& novel = _server->fixtures().novels().front();
  // The refusal is set before the push, because the picker asks for the chapters as it opens.
  _server->context().setSetting("get_chapter_list.refuse", "5");
  _server->context().setSetting("get_chapter_list.refuseMsg", "章节正在整理");
  picker = NVDownloadViewController::create();
  picker->bookId = novel.id;
  picker->bookName = novel.title;
  push(picker);
  waitForRequests();
  // The server's own words come first and the invitation to reload is added after them.
  EXPECT_TRUE(testsupport::seesText("章节正在整理，点击重新加载"));
  EXPECT_TRUE(find("netErrorPicture"));
  EXPECT_FALSE(shows(novel.chapters.front().name));

  // The server has to accept again before the picture is tapped, or the retry would meet the same
  // refusal.
  _server->context().clearSetting("get_chapter_list.refuse");
  _server->context().clearSetting("get_chapter_list.refuseMsg");
  ASSERT_TRUE(ui::testing::tap(find("netErrorPicture")));
  waitForRequests();
  EXPECT_FALSE(find("netErrorPicture"));
  EXPECT_TRUE(testsupport::seesText(novel.chapters.front().name));
  // The fetched chapters end up in the same dictionary an opener would have filled, so the rest of
  // the picker works alike in both cases.
  EXPECT_EQ(foundation::arrayValue(picker->novelInfoPlistDic, "chapters").size(), novel.chapters.size());
  EXPECT_FALSE(ui::testing::isHUDShowing(_window));
}

TEST_F(NVDownloadViewControllerTest, MobileDataAsksFirstAndCancelStartsNothing) {
  // The status is overridden before the picker opens, so the tap on download already meets mobile
  // data.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWWAN);
  openPicker();
  tapRow(0, 0);
  ASSERT_TRUE(ui::testing::tap(picker->downloadButton()));
  drain();
  ASSERT_TRUE(ui::testing::isAlertVisible());
  EXPECT_EQ(ui::testing::visibleAlert()->title, "是否使用移动网络进行下载？");
  ASSERT_TRUE(ui::testing::pressAlertButton("取消"));
  advance(1);
  EXPECT_FALSE(picker->bookEntity());
  // Nobody is logged in, so a download that went on after the cancel would have led to the login,
  // as the next test shows.
  EXPECT_FALSE(std::dynamic_pointer_cast<KPLoginViewController>(visible()));
}

TEST_F(NVDownloadViewControllerTest, LoggedOutTheDownloadLeadsToTheLogin) {
  openPicker();
  tapRow(0, 0);
  ASSERT_TRUE(ui::testing::tap(picker->downloadButton()));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(visible()));
  // The login comes before the book entity is made, so leaving the login screen leaves nothing
  // half started.
  EXPECT_FALSE(picker->bookEntity());
}

TEST_F(NVDownloadViewControllerTest, ALoginTheUserDidNotAskForStartsNothing) {
  openPicker();
  tapRow(0, 0);
  logIn("101");
  // A chapter is ticked but download was never tapped. The notification alone must not be taken
  // for the end of a login that the picker itself began.
  foundation::NotificationCenter::defaultCenter().post(UserManager::kLoginFinishNotification);
  waitForRequests();
  EXPECT_FALSE(picker->bookEntity());
  EXPECT_FALSE(picker->downloadButton()->isSelected());
}

TEST_F(NVDownloadViewControllerTest, ACollectedBookDownloadsTheTickedChapters) {
  logIn("101");
  // The row is stored for the same user who is logged in. Both are in place before the tap, so
  // neither the login nor the collect step stands in the way.
  collectForUser("101");
  openPicker();
  tapRow(0, 0);
  tapRow(1, 0);
  ASSERT_TRUE(ui::testing::tap(picker->downloadButton()));
  drain();
  auto entity = picker->bookEntity();
  ASSERT_TRUE(entity);
  EXPECT_EQ(entity->bookID, "3001");
  // The ticked chapters went to the entity; the other one did not.
  EXPECT_NE(entity->bookModel->selectChapter("3101")->state, 0u);
  EXPECT_NE(entity->bookModel->selectChapter("3201")->state, 0u);
  EXPECT_EQ(entity->bookModel->selectChapter("3102")->state, 0u);
  // The ticks are reset.
  EXPECT_FALSE(cell(0, 1)->downloadBtn()->isSelected());
}

}  // namespace
