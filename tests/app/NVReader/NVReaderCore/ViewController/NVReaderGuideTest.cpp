// A first-time reader of a novel: the guide to the tap zones comes over the
// first page, and the announcement of the reading task the visit finished
// waits until the guide is gone, whichever of the two is ready first.
#include <gtest/gtest.h>

#include <future>
#include <memory>

#include "../NovelReaderTestSupport.h"
#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "app/General/Views/KPTaskSucessView.h"
#include "app/NVReader/NVReaderCore/View/KPReloadView.h"
#include "app/NVReader/NVReaderCore/View/ReadingCoverView.h"
#include "app/NVReader/NVReaderCore/ViewController/NVReaderPageViewController.h"
#include "app/Shared/NovelReading/E_Mark.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Touches.h"
#include "testing/ScreenExpectations.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace novelreadertest {
namespace {

using foundation::Value;

constexpr const char* kLevelAfterReading = "6";

class NVReaderGuideTest : public NovelReaderFixture {
 protected:
  void SetUp() override {
    NovelReaderFixture::SetUp();
    // The visit's reply waits for the test to let it go.
    auto answer = _answer;
    _server->router()
        .action(devserver::ServerRole::novel, "BookDetail", "view_book",
                [answer](const devserver::DevRequest&, devserver::ServerContext&) {
                  answer->wait();
                  return devserver::DevReply::success(
                      Value{{"get_score", Value{{"record", "完成任务 阅读小说"},
                                                {"add_score", 5},
                                                {"add_exp", 10},
                                                {"reward", Value::array({"icon_level_6"})},
                                                {"exp_lv_id", kLevelAfterReading}}}});
                })
        .method("POST");
    apptest::logIn("101");
    navigation = ui::NavigationController::create(ui::ViewController::create());
    showRoot(navigation);
  }
  void TearDown() override { answerVisit(); }

  void answerVisit() {
    if (_answered) return;
    _answered = true;
    _release.set_value();
  }
  void open() {
    auto mark = std::make_shared<E_Mark>();
    mark->bookID = "5001";
    mark->chapterID = novel("5001").chapters.front().id;
    reader = NVReaderPageViewController::getInstanceWithNovelInfoPlistDic(bookDictionary("5001"), mark);
    navigation->pushViewController(reader, false);
    drain();
  }
  bool pageShown() { return !reader->hudChapterID() && reader->currentReadVC() && reader->reloadView()->isHidden(); }
  // The visit's reply has been handled: it stores the level it raised.
  bool visitHandled() {
    return foundation::UserDefaults::standardUserDefaults().stringForKey(UserManager::kExpLVIDKey) ==
           kLevelAfterReading;
  }
  std::shared_ptr<ReadingCoverView> guide() { return ui::testing::findFirst<ReadingCoverView>(window); }
  std::shared_ptr<KPTaskSucessView> announcement() { return ui::testing::findFirst<KPTaskSucessView>(window); }
  void readFirstTime(bool answerFirst);

  std::shared_ptr<ui::NavigationController> navigation;
  std::shared_ptr<NVReaderPageViewController> reader;

 private:
  std::promise<void> _release;
  std::shared_ptr<std::shared_future<void>> _answer =
      std::make_shared<std::shared_future<void>>(_release.get_future().share());
  bool _answered = false;
};

// Opens the reader as a first-time user, the visit answered before the
// page (answerFirst) or over the guide, and checks what shows.
void NVReaderGuideTest::readFirstTime(bool answerFirst) {
  if (answerFirst) answerVisit();
  open();
  ASSERT_TRUE(waitFor([&] { return pageShown(); }));
  ASSERT_TRUE(guide()) << "a first-time reader gets the guide";
  if (!answerFirst) answerVisit();
  ASSERT_TRUE(waitFor([&] { return visitHandled(); }));
  drain();
  EXPECT_FALSE(announcement()) << "the announcement covers the guide";
  EXPECT_TRUE(testsupport::seesText("上一页 菜 单 下一页"));
  EXPECT_TRUE(testsupport::screenLooksRight());

  ASSERT_TRUE(ui::testing::tapAt(window, {187, 333}));
  advance(1);
  EXPECT_FALSE(guide());
  EXPECT_TRUE(NSUserDefaultsCoverViewKey::whetherTheKeyHaveSeted(ReadingCoverView::kNovelReadingKey));
  advance(KPCustomHUDView::kEntranceDuration);
  ASSERT_TRUE(announcement()) << "the announcement comes once the guide is gone";
  EXPECT_TRUE(testsupport::seesText("阅读小说"));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ASSERT_TRUE(ui::testing::tap(announcement()));
  EXPECT_FALSE(announcement());
}

TEST_F(NVReaderGuideTest, AVisitAnsweredBeforeThePageIsAnnouncedAfterTheGuide) { readFirstTime(true); }

TEST_F(NVReaderGuideTest, AVisitAnsweredOverTheGuideIsAnnouncedAfterIt) { readFirstTime(false); }

// A reader who has seen the guide gets the announcement at once.
TEST_F(NVReaderGuideTest, WithoutTheGuideTheAnnouncementComesAtOnce) {
  foundation::UserDefaults::standardUserDefaults().setObject("key_CoverManager",
                                                             Value{{ReadingCoverView::kNovelReadingKey, 1}});
  answerVisit();
  open();
  ASSERT_TRUE(waitFor([&] { return visitHandled(); }));
  advance(KPCustomHUDView::kEntranceDuration);
  EXPECT_TRUE(announcement());
  ASSERT_TRUE(waitFor([&] { return pageShown(); }));
  EXPECT_FALSE(guide());
}

}  // namespace
}  // namespace novelreadertest
