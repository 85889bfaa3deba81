// The plaza bookcase: one list of collected plaza works under the title
// "广场书架", its edit button always there, and deleting works.
#include <gtest/gtest.h>

#include <mutex>
#include <typeinfo>

#include "app/BookCase/CollectionCollectionView.h"
#include "app/BookCase/KPBookCaseViewController.h"
#include "app/BookCase/KPPlazaWorkCollectViewController.h"
#include "app/General/Views/KPNaviBar.h"
#include "app/NVWorksDetail/View/WorksInfoView.h"
#include "app/NVWorksDetail/ViewController/NVWorksDetailViewController.h"
#include "app/Shared/Collection/BookCaseCell.h"
#include "app/Shared/Download/KPDownloadEditButton.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "tests/app/BookCase/BookCaseScreensTestSupport.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;

// Runs the collected-works screen against a scripted server whose shelf the tests fill themselves.
// work() adds records to a shared PlazaShelf, openPlaza() logs in and shows the screen, and two
// routes set up beforehand answer its list and delete requests from that same shelf. The mutex
// guards the array because the handlers and the test both reach it. Works are added before the
// screen opens, so its first fetch finds them. A last test skips these routes and follows a tap
// through to the work's own page.
struct PlazaShelf {
  std::mutex mutex;
  Value works = Value::array();
};

class KPPlazaWorkCollectViewControllerTest : public bookcasetest::BookCaseFixture {
 protected:
  // The base set-up runs first because the routes are registered on its server.
  void SetUp() override {
    bookcasetest::BookCaseFixture::SetUp();
    // The handlers capture a copy of the shared pointer, not the fixture, so the shelf lives as
    // long as any handler that uses it.
    auto shelf = _shelf;
    auto& router = _server->router();
    router.action(devserver::ServerRole::comic, "Plaza/PlazaWorkCollect", "get_plaza_work_collect_list",
                  [shelf](const devserver::DevRequest&, devserver::ServerContext&) {
                    std::lock_guard lock(shelf->mutex);
                    return devserver::DevReply::success(Value{{"data", shelf->works}});
                  });
    // Empties the whole shelf whatever ids are sent, so the ids have to be checked on the recorded
    // call and not by what is left in the list.
    router.action(devserver::ServerRole::comic, "Plaza/PlazaWorkCollect", "del_plaza_work_collect",
                  [shelf](const devserver::DevRequest&, devserver::ServerContext&) {
                    std::lock_guard lock(shelf->mutex);
                    shelf->works = Value::array();
                    return devserver::DevReply::success(Value::object());
                  });
  }

  // The two ids play different parts: id names the collection record and work_id the work itself.
  // The picture path is built from the work id, so "9001" gives "/plaza/9001.jpg".
  void work(const std::string& id, const std::string& workId, const std::string& author) {
    std::lock_guard lock(_shelf->mutex);
    _shelf->works.push_back(Value{{"id", id},
                                  {"work_id", workId},
                                  {"author_name", author},
                                  {"thumb", "/plaza/" + workId + ".jpg"},
                                  {"src_server_id", "0"},
                                  {"cdn", "http://old.example/"}});
  }

  // Login comes before the screen is created, so the list request carries user "101". The reply
  // may still be on its way on return, so callers wait for the rows they need.
  std::shared_ptr<KPPlazaWorkCollectViewController> openPlaza() {
    logIn("101");
    auto plaza = KPPlazaWorkCollectViewController::create();
    show(plaza);
    drain();
    return plaza;
  }

  // Created with the fixture, so it already exists when SetUp() hands it to the routes.
  std::shared_ptr<PlazaShelf> _shelf = std::make_shared<PlazaShelf>();
};

TEST_F(KPPlazaWorkCollectViewControllerTest, ShowsOneListOfWorksByTheirAuthors) {
  work("501", "9001", "画师甲");
  auto plaza = openPlaza();
  auto page = plaza->comicVC();
  // The rows arrive with the server's reply, and front() below needs at least one.
  ASSERT_TRUE(waitFor([&] { return !page->dataArray().empty(); }));
  EXPECT_TRUE(shows(KPPlazaWorkCollectViewController::kTitle));
  EXPECT_TRUE(plaza->naviBar()->isHidden());
  const auto& row = page->dataArray().front();
  // The records carry no title, and the author's name is shown in its place.
  EXPECT_EQ(row->title, "画师甲");
  EXPECT_EQ(row->bid, "501") << "the collection record";
  EXPECT_EQ(row->ID, "9001") << "the work";
  // Only the path is compared, so the host put before it is left open.
  EXPECT_NE(row->thumb.find("/plaza/9001.jpg"), std::string::npos);
  auto cell = std::dynamic_pointer_cast<BookCaseCell>(
      ui::testing::showItem(page->collectionView(), ui::IndexPath::forItem(0, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->detailLabel()->isHidden());
  EXPECT_EQ(_server->lastCall("get_plaza_work_collect_list").parameter("userid"), "101");
}

TEST_F(KPPlazaWorkCollectViewControllerTest, AnEmptyListKeepsItsEditButtonAndShowsTheEmptyPicture) {
  auto plaza = openPlaza();
  // Waits until the list has been requested and answered, so the empty page reflects a reply and
  // not a list that has yet to load.
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_plaza_work_collect_list") >= 1; }));
  drain();
  EXPECT_FALSE(plaza->editBtn()->isHidden());
  EXPECT_NE(plaza->comicVC()->emptyImageView(), nullptr);
  // Edit mode can be entered with no works, but both toolbar buttons then stay disabled.
  ASSERT_TRUE(ui::testing::tap(plaza->editBtn()));
  auto bar = plaza->comicVC()->toolBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->allSelectBtn()->isEnabled());
  EXPECT_FALSE(bar->deleteBtn()->isEnabled());
  EXPECT_DOUBLE_EQ(plaza->editBtn()->frame().width(), 29);
}

// The same deletion is confirmed twice, first offline and then online. The failed attempt must
// keep the rows, the selection and edit mode, so the second one needs no new ticking.
TEST_F(KPPlazaWorkCollectViewControllerTest, DeletingEverythingSendsTypeOneAndOfflineKeepsEditMode) {
  work("501", "9001", "画师甲");
  work("502", "9002", "画师乙");
  auto plaza = openPlaza();
  auto page = plaza->comicVC();
  // Both works must be loaded before select-all is tapped, or the selection would miss one.
  ASSERT_TRUE(waitForEveryReply([&] { return page->dataArray().size() == 2; }));
  ASSERT_TRUE(ui::testing::tap(plaza->editBtn()));
  ASSERT_TRUE(ui::testing::tap(page->toolBar()->allSelectBtn()));

  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  ASSERT_TRUE(ui::testing::tap(page->toolBar()->deleteBtn()));
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  EXPECT_TRUE(showsToast("网络连接失败，请检查网络设置"));
  // The alert was confirmed, yet the button is still selected and both rows are still there,
  // because nothing could be sent.
  EXPECT_TRUE(plaza->editBtn()->isSelected());
  EXPECT_EQ(page->dataArray().size(), 2u);

  net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
  // Select-all is not tapped again: the selection made before the failed attempt is used.
  ASSERT_TRUE(ui::testing::tap(page->toolBar()->deleteBtn()));
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  // The list empties after the server has answered, so the recorded call is there to read.
  ASSERT_TRUE(waitFor([&] { return page->dataArray().empty(); }));
  const auto call = _server->lastCall("del_plaza_work_collect");
  EXPECT_EQ(call.parameter("type"), "1");
  // The ids travel as one string holding an indented JSON array. They are the collection record
  // ids in list order, not the work ids 9001 and 9002, and the comparison covers the line breaks
  // and spaces too.
  EXPECT_EQ(call.parameter("id"), "[\n  \"501\",\n  \"502\"\n]");
  EXPECT_FALSE(plaza->editBtn()->isSelected());
  // Leaving edit mode also takes the toolbar away, so the page returns null for it.
  EXPECT_EQ(page->toolBar(), nullptr);
}

}  // namespace

namespace {

// Against the stand-in's own plaza works: a collected work opens its page.
class PlazaShelfToWorkPageTest : public bookcasetest::BookCaseFixture {};

TEST_F(PlazaShelfToWorkPageTest, ATapOnACollectedWorkOpensItsPage) {
  logIn("101");
  auto plaza = KPPlazaWorkCollectViewController::create();
  showInTabs(plaza);
  drain();
  auto page = plaza->comicVC();
  ASSERT_TRUE(waitForEveryReply([&] { return !page->dataArray().empty(); }));
  // The id is copied before the tap, so the comparison does not depend on what the page holds
  // afterwards.
  const std::string workID = page->dataArray().front()->ID;
  ASSERT_TRUE(ui::testing::selectItem(page->collectionView(), ui::IndexPath::forItem(0, 0)));
  settle();
  auto top = _navigation->topViewController();
  auto detail = std::dynamic_pointer_cast<NVWorksDetailViewController>(top);
  // The failure message names the screen found on top, and checks for null before asking for its
  // type.
  ASSERT_NE(detail, nullptr) << "on top: " << (top ? typeid(*top).name() : "nothing") << ", "
                             << _navigation->viewControllers().size() << " screens";
  EXPECT_EQ(detail->works_id(), workID);
  // The info view appears some time after the page opens, so it is waited for before its button is
  // read.
  ASSERT_TRUE(waitFor([&] { return detail->infoView() != nullptr; }));
  // The work was reached from the collection, so its page must show it as already collected.
  EXPECT_TRUE(detail->infoView()->collectButton()->isSelected());
}

}  // namespace
