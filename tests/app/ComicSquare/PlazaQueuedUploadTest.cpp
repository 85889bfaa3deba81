/*
 * Drives the upload of queued plaza works from the home screen to a test server and back to the
 * refreshed waterfall. A test stores works in the queue, opens the home with the fixture's upload
 * engine and posts the notification that starts the sending. Results are read from the calls the
 * server recorded, the rows and picture folders left behind, and the header's failure row. Works
 * have to be queued before the notification is posted, and server settings made before the upload
 * they are to affect.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../Shared/SendQueue/QueuedWorks.h"
#include "app/ComicSquare/PlazaViewController.h"
#include "app/ComicSquare/View/CFCollectionView.h"
#include "app/ComicSquare/View/PlazaCollectionHeader.h"
#include "app/Shared/Plaza/Model/PlazaModelTheme.h"
#include "app/Shared/SendQueue/PlazaUploadEngine.h"
#include "app/Shared/SendQueue/TableManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/ui/Label.h"
#include "testing/HeldAction.h"
#include "tests/app/ComicSquare/PlazaTestSupport.h"
#include "tools/devserver/ServerContext.h"

namespace {

constexpr const char* kPrepare = "prepare_upload";
constexpr const char* kPages = "plaza_work/";

class PlazaQueuedUploadTest : public plazatest::PlazaFixture {
 protected:
  // State "3" marks a work as waiting to be sent, and "2" as failed; the engine picks up the first
  // kind and leaves the second alone.
  static SendDataModel queueWork(const std::string& folder, int pages, const std::string& content,
                                 const std::string& state = "3") {
    return queuedworks::queueWork(folder, pages, content, state);
  }
  std::shared_ptr<PlazaViewController> openHome() {
    auto home = PlazaViewController::create(_uploads);
    show(home);
    // The first ten works and the call for the stars are awaited, so that later waits are not met
    // by the loading of the home itself.
    EXPECT_TRUE(waitFor([&] { return home->waterfallView()->dataArray().size() == 10; }));
    EXPECT_TRUE(waitForCalls("get_plaza_user_recommend", 1));
    drain();
    return home;
  }
  static std::vector<SendDataModel> queue() { return queuedworks::queue(); }
  // The widths of the pictures the server received, in arrival order.
  std::vector<int> receivedWidths() {
    std::vector<int> widths;
    for (const auto& file : _server->context().uploads()) {
      auto picture = graphics::Image::decode(std::string_view(file.content));
      // A picture that cannot be decoded counts as -1 and keeps its place, so the list still has
      // one entry for each upload.
      widths.push_back(picture ? static_cast<int>(picture->size().width) : -1);
    }
    return widths;
  }
  static bool folderExists(const SendDataModel& work) { return queuedworks::folderExists(work); }
  static void tellWorkQueued() {
    foundation::NotificationCenter::defaultCenter().post(PlazaUploadEngine::kWorkSendNotification);
  }

  // The app's engine, as it is when the queue was empty at launch: it waits
  // for the notification.
  std::shared_ptr<PlazaUploadEngine> _uploads = PlazaUploadEngine::create();
};

TEST_F(PlazaQueuedUploadTest, QueuedWorksGoOutOneAtATimeInPageOrderAndLeaveNothingBehind) {
  // Eleven pages are needed to tell the orders apart: sorted as text, pages 10 and 11 would come
  // before page 2.
  const auto first = queueWork("1700000001", 11, "十一页");
  const auto failed = queueWork("1700000002", 1, "上次失败", "2");
  const auto second = queueWork("1700000003", 2, "两页");
  auto home = openHome();
  auto header = home->waterfallView()->plazaHeaderView();
  ASSERT_TRUE(header);
  // The stars reply, once it reaches the screen, finds the failed work.
  ASSERT_TRUE(waitFor([&] { return !header->reloadView()->isHidden(); }));
  EXPECT_EQ(header->failureNum()->text(), "1");
  // The failure row makes the header 30 + 11.5 - 6 = 35.5 higher than its
  // 200 + 2 x 132.98 + 3 x 6 on a 375-point screen.
  home->waterfallView()->layoutIfNeeded();
  EXPECT_NEAR(header->frame().height(), 483.9574 + 35.5, 1e-3);

  tellWorkQueued();
  // One row must remain, the work that had failed before; the notification does not send it again.
  ASSERT_TRUE(waitFor([&] { return queue().size() == 1; }));
  drain();

  const auto prepares = _server->calls(kPrepare);
  ASSERT_EQ(prepares.size(), 2u);
  EXPECT_EQ(prepares[0].parameter("content"), "十一页");
  EXPECT_EQ(prepares[1].parameter("content"), "两页");
  // "0" stands for a work that has no id yet; a retry sends the id it was given.
  EXPECT_EQ(prepares[0].parameter("last_id"), "0");

  std::vector<std::string> pages;
  for (const auto& call : _server->calls(kPages)) pages.push_back(call.parameter("page"));
  // All pages of the first work come before page 1 of the second, which shows that the uploads do
  // not overlap.
  EXPECT_EQ(pages, (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "1", "2"}));
  // Each picture's width equals its page number, so this checks that the right file went with each
  // page, beyond the number in the request.
  EXPECT_EQ(receivedWidths(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 1, 2}));
  for (const auto& call : _server->calls(kPages)) EXPECT_EQ(call.code, 0) << "the server took every key";

  EXPECT_EQ(queue().front().imagePathsStr, failed.imagePathsStr);
  EXPECT_FALSE(folderExists(first));
  EXPECT_FALSE(folderExists(second));
  EXPECT_TRUE(folderExists(failed));
  // The published works lead the refreshed waterfall.
  ASSERT_TRUE(waitFor([&] {
    const auto& works = home->waterfallView()->dataArray();
    return !works.empty() && works.front()->content == "两页";
  }));
  EXPECT_EQ(header->failureNum()->text(), "1");
}

// Each published work makes the home ask for its first page again, so two such replies can arrive
// in the wrong order. The gate holds back the older one until the newer list is shown.
TEST_F(PlazaQueuedUploadTest, AReplyFromBeforeTheLastPublishedWorkNeverReplacesTheNewerList) {
  queueWork("1700000001", 1, "一页");
  queueWork("1700000003", 2, "两页");
  auto home = openHome();
  // The first page asked for after the first work went out is answered with
  // the list of that moment, and lands only after the newer list.
  auto gate = std::make_shared<testsupport::ReplyGate>();
  testsupport::ReplyGate::Opener opener(gate);
  // The counter is shared with the predicate, which owns a reference to it and keeps it alive as
  // long as the router holds it.
  auto firstPagesAsked = std::make_shared<std::atomic<int>>(0);
  ASSERT_TRUE(testsupport::holdAnswer(_server->router(), devserver::ServerRole::comic, "Plaza/EditorPlaza",
                                      "get_plaza_host_works", gate,
                                      [firstPagesAsked](const devserver::DevRequest& request) {
                                        // The start is tested first, so requests for later pages
                                        // do not raise the counter; only the first request from
                                        // "0" is held.
                                        return request.param("start") == "0" && ++*firstPagesAsked == 1;
                                      }));
  const auto leads = [&](const std::string& content) {
    const auto& works = home->waterfallView()->dataArray();
    return !works.empty() && works.front()->content == content;
  };
  tellWorkQueued();
  ASSERT_TRUE(waitFor([&] { return queue().empty() && leads("两页"); }));
  // The older reply is still waiting while the newer list is already on screen, which is the order
  // this test needs.
  ASSERT_EQ(gate->waiting(), 1u);

  gate->open();
  // The late reply has to be finished and drained first, or the last check would pass before it
  // had a chance to replace the list.
  ASSERT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
  drain();
  EXPECT_TRUE(leads("两页"));
}

TEST_F(PlazaQueuedUploadTest, AnUploadStuckAfterItsLastPageFailsAndKeepsItsPictures) {
  _server->context().setSetting("plaza.upload.stall", "1");
  const auto work = queueWork("1700000010", 2, "卡住");
  auto home = openHome();
  auto header = home->waterfallView()->plazaHeaderView();
  // The row is hidden at the start, so when it shows later the failure comes from this upload.
  EXPECT_TRUE(header->reloadView()->isHidden());

  tellWorkQueued();
  // A stored "uploading" reads as failed too: wait for the failure row.
  ASSERT_TRUE(waitFor([&] { return !header->reloadView()->isHidden(); }));
  drain();
  EXPECT_EQ(_server->calls(kPages).size(), 2u) << "no page past the last is asked for";
  EXPECT_TRUE(showsToast("作品上传失败"));
  EXPECT_FALSE(header->reloadView()->isHidden());
  EXPECT_EQ(header->failureNum()->text(), "1");
  EXPECT_TRUE(header->sendLodingView()->isHidden());
  EXPECT_TRUE(folderExists(work));

  // Retried from the failure list, it goes out again under its work id.
  _server->context().setSetting("plaza.upload.stall", "");
  // This is a copy of the row, so the new state reaches the queue only through updateData. The row
  // keeps the work id of the first attempt.
  auto retried = queue().front();
  retried.uploadType = "3";
  TableManager::updateData(retried);
  tellWorkQueued();
  ASSERT_TRUE(waitFor([&] { return queue().empty(); }));
  drain();
  EXPECT_EQ(_server->lastCall(kPrepare).parameter("last_id"), retried.worksID);
  // The retry must carry a real id; with "0" on both sides the comparison above would pass without
  // proving anything.
  EXPECT_NE(retried.worksID, "0");
  EXPECT_FALSE(folderExists(work));
  EXPECT_TRUE(header->reloadView()->isHidden());
}

// The refusal comes before the first page, so no page is sent, the row turns to "2" and the
// pictures stay.
TEST_F(PlazaQueuedUploadTest, ARefusedPreparationFailsOnlyThatWork) {
  _server->context().setSetting("plaza.prepare.code", "5");
  const auto work = queueWork("1700000020", 1, "被拒");
  auto home = openHome();
  auto header = home->waterfallView()->plazaHeaderView();
  tellWorkQueued();
  ASSERT_TRUE(waitFor([&] { return !header->reloadView()->isHidden(); }));
  drain();
  EXPECT_EQ(queue().front().uploadType, "2");
  EXPECT_TRUE(_server->calls(kPages).empty());
  EXPECT_TRUE(showsToast("作品上传失败"));
  EXPECT_TRUE(folderExists(work));
}

}  // namespace
