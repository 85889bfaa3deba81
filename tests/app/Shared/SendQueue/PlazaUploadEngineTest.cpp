// The app's upload of published works with no plaza home on screen: works
// queued before the start or told of later go out, and a kill in the middle
// of an upload leaves the work published or listed as failed after the next
// start.
#include "app/Shared/SendQueue/PlazaUploadEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../../ComicSquare/PlazaTestSupport.h"
#include "app/BaseScreens/FatherViewController.h"
#include "app/ComicSquare/PlazaViewController.h"
#include "app/ComicSquare/View/CFCollectionView.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Plaza/Model/PlazaModelTheme.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/testing/Touches.h"
#include "tests/app/Shared/SendQueue/QueuedWorks.h"

namespace {

using queuedworks::folderExists;
using queuedworks::queue;
using queuedworks::queueWork;

constexpr const char* kPrepare = "prepare_upload";
constexpr const char* kPages = "plaza_work/";

class PlazaUploadEngineTest : public plazatest::PlazaFixture {
 protected:
  void SetUp() override {
    PlazaFixture::SetUp();
    show(FatherViewController::create("书架"));
    // The app's bars are opaque: screens start below them.
    _navigation->navigationBar()->setTranslucent(false);
  }

  // The engine as the app starts it.
  static std::shared_ptr<PlazaUploadEngine> startEngine() {
    auto engine = PlazaUploadEngine::create();
    engine->start();
    return engine;
  }
  static void tellWorkQueued() {
    foundation::NotificationCenter::defaultCenter().post(PlazaUploadEngine::kWorkSendNotification);
  }
  // Whether the plaza's waterfall, opened now, lists the work.
  bool plazaListsWork(const std::string& content) {
    auto plaza = PlazaViewController::create();
    _navigation->pushViewController(plaza, false);
    settle();
    const bool listed = waitFor([&] {
      for (const auto& work : plaza->waterfallView()->dataArray()) {
        if (work->content == content) return true;
      }
      return false;
    });
    _navigation->popViewController(false);
    settle();
    return listed;
  }
};

TEST_F(PlazaUploadEngineTest, WorksGoOutAtTheStartAndWhenToldWithNoPlazaOnScreen) {
  const auto waiting = queueWork("1700000101", 2, "启动时就在等");
  auto engine = startEngine();
  ASSERT_TRUE(waitFor([] { return queue().empty(); }));
  drain();
  EXPECT_TRUE(showsToast(PlazaUploadEngine::kPublishedText));
  EXPECT_FALSE(folderExists(waiting));

  const auto later = queueWork("1700000102", 3, "后来发布的");
  tellWorkQueued();
  ASSERT_TRUE(waitFor([] { return queue().empty(); }));
  drain();
  EXPECT_FALSE(folderExists(later));

  std::vector<std::string> contents;
  for (const auto& call : _server->calls(kPrepare)) contents.push_back(call.parameter("content"));
  EXPECT_EQ(contents, (std::vector<std::string>{"启动时就在等", "后来发布的"}));
  std::vector<std::string> pages;
  for (const auto& call : _server->calls(kPages)) pages.push_back(call.parameter("page"));
  EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "1", "2", "3"}));
  EXPECT_TRUE(plazaListsWork("启动时就在等"));
  EXPECT_TRUE(plazaListsWork("后来发布的"));
}

// Drops the app's last hold on the engine when its first page starts to go
// out: whatever the engine does after that moment never happens.
class KillOnFirstPage : public PlazaUploadObserver {
 public:
  explicit KillOnFirstPage(std::shared_ptr<PlazaUploadEngine>& engine) : _engine(engine) {}
  void plazaUploadDidProgress(double, long, double) override { _engine.reset(); }

 private:
  std::shared_ptr<PlazaUploadEngine>& _engine;
};

TEST_F(PlazaUploadEngineTest, AKillMidUploadLeavesTheWorkPublishedOrListedAsFailed) {
  struct Kill {
    const char* moment;
    bool onFirstPage;  // else as soon as the engine is told
    bool failed;       // whether the work reads as failed after the restart
  };
  const std::vector<Kill> kills = {
      // The preparation's reply never arrives: the row is still queued.
      {"as the preparation goes out", false, false},
      // The row is stored as uploading, which reads as failed.
      {"as the first page goes out", true, true},
  };
  int folder = 1700000200;
  for (const Kill& kill : kills) {
    SCOPED_TRACE(kill.moment);
    const std::string content = std::string("被打断的作品 ") + kill.moment;
    const auto work = queueWork(std::to_string(++folder), 3, content);
    auto engine = PlazaUploadEngine::create();
    auto killer = std::make_shared<KillOnFirstPage>(engine);
    const auto observation = engine->addObserver(killer);
    const std::weak_ptr<PlazaUploadEngine> gone = engine;
    tellWorkQueued();
    if (kill.onFirstPage) {
      ASSERT_TRUE(waitFor([&] { return engine == nullptr; }));
    } else {
      ASSERT_TRUE(engine->isUploading());
      engine.reset();
    }
    EXPECT_TRUE(gone.expired()) << "nothing else keeps the engine";
    // A new process: a new request layer, the queue's file opened again.
    MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
    TableManager::close();

    auto restarted = startEngine();
    drain();
    if (kill.failed) {
      EXPECT_FALSE(restarted->isUploading()) << "a failed work waits for the user";
      const auto rows = queue();
      ASSERT_EQ(rows.size(), 1u);
      EXPECT_EQ(rows.front().uploadType, PlazaUploadEngine::kFailed);
      EXPECT_NE(rows.front().worksID, "0");
      EXPECT_TRUE(folderExists(work));
      // The failure list offers it; sending it again publishes it under its work id.
      _navigation->pushViewController(AppScreens::shared().sendFailures(), false);
      settle();
      EXPECT_TRUE(shows(content));
      ASSERT_TRUE(ui::testing::tap(find("sendFailure.card.0.again")));
      settle();
      ASSERT_TRUE(waitFor([] { return queue().empty(); }));
      drain();
      EXPECT_EQ(_server->lastCall(kPrepare).parameter("last_id"), rows.front().worksID);
    } else {
      ASSERT_TRUE(waitFor([] { return queue().empty(); }));
      drain();
      EXPECT_EQ(_server->lastCall(kPrepare).parameter("content"), content);
    }
    EXPECT_FALSE(folderExists(work));
    EXPECT_TRUE(plazaListsWork(content));
    restarted.reset();
  }
}

TEST_F(PlazaUploadEngineTest, AWorkSentAgainAfterItsLastPageLandedIsNotPublishedTwice) {
  const std::string content = "最后一页已到";
  queueWork("1700000300", 2, content);
  auto engine = startEngine();
  ASSERT_TRUE(waitFor([] { return queue().empty(); }));
  drain();
  const std::string worksID = _server->lastCall(kPages).parameter("works_id");
  const auto pagesSent = _server->calls(kPages).size();
  engine.reset();
  // The kill came after the server took the last page and before the app
  // read its reply: the row still reads uploading, with its pictures.
  auto work = queueWork("1700000300", 2, content, PlazaUploadEngine::kUploading);
  work.worksID = worksID;
  TableManager::updateWorksID(work);
  MHXfrNetworkHandler::setSharedInstanceForTesting(nullptr);
  TableManager::close();

  auto restarted = startEngine();
  drain();
  ASSERT_EQ(queue().size(), 1u);
  EXPECT_EQ(queue().front().uploadType, PlazaUploadEngine::kFailed);
  _navigation->pushViewController(AppScreens::shared().sendFailures(), false);
  settle();
  ASSERT_TRUE(ui::testing::tap(find("sendFailure.card.0.again")));
  settle();
  ASSERT_TRUE(waitFor([] { return queue().empty(); }));
  drain();
  EXPECT_EQ(_server->lastCall(kPrepare).parameter("last_id"), worksID);
  EXPECT_EQ(_server->calls(kPages).size(), pagesSent) << "no page goes out again";
  EXPECT_FALSE(folderExists(work));
  _navigation->popViewController(false);
  settle();

  auto plaza = PlazaViewController::create();
  _navigation->pushViewController(plaza, false);
  settle();
  long listed = 0;
  ASSERT_TRUE(waitFor([&] {
    listed = 0;
    for (const auto& shown : plaza->waterfallView()->dataArray()) listed += shown->content == content ? 1 : 0;
    return listed > 0;
  }));
  EXPECT_EQ(listed, 1);
}

}  // namespace
