/*
 * Checks the list of works whose upload failed, from which a work can be sent again or deleted.
 * queue() prepares a work as the screen expects to find it, with PNG pages on disk and a row in
 * TableManager, and open() then pushes the screen. Works must be queued before open() for the
 * tests to find them listed. Upload states "1" and "2" are listed, while "3" means waiting and is
 * left out. Sending again puts the row back to "3", posts a notification and closes the screen;
 * deleting takes away the row alone.
 */
#include "app/Circle/PhotoPost/SendFailureViewController.h"

#include <gtest/gtest.h>

#include "app/Circle/PhotoPost/NewUploadTableViewCell.h"
#include "app/Shared/SendQueue/TableManager.h"
#include "platform/foundation/NotificationCenter.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/ui/Button.h"
#include "platform/ui/testing/Touches.h"
#include "testing/NavigationWindowFixture.h"

namespace {

// Given to the fixture as its reset step, so that one test's open queue is not carried into the
// next.
void resetQueue() { TableManager::close(); }

class SendFailureViewControllerTest : public NavigationWindowFixture {
 protected:
  SendFailureViewControllerTest() : NavigationWindowFixture(resetQueue) {}

  void SetUp() override { showNavigationWindow("广场"); }

  // A queued work with pictures pictures on disk, in state.
  void queue(const std::string& time, const std::string& state, int pictures) {
    // The row keeps this path relative to the documents directory. It has to start with "test/",
    // since picturesOf() returns nothing for folders elsewhere.
    const std::string folder = "test/" + time;
    std::filesystem::create_directories(foundation::Sandbox::documentsDirectory() / folder);
    for (int index = 0; index < pictures; ++index) {
      graphics::Image::solidColor(graphics::Color::hex(0x51bef7), {30, 40})
          ->writePNG(foundation::Sandbox::documentsDirectory() / folder / ("pic_" + std::to_string(index) + ".png"));
    }
    SendDataModel row;
    row.imagePathsStr = folder;
    row.contentStr = "作品 " + time;
    row.allPages = std::to_string(pictures);
    row.userid = "7";
    row.uploadType = state;
    row.theme_id = "3";
    // Runs for every queued work, so creating the table again must leave earlier rows in place:
    // tests queue two or three works and then expect to find them.
    TableManager::createTable();
    ASSERT_TRUE(TableManager::addData(row));
  }

  std::shared_ptr<SendFailureViewController> open() {
    auto screen = SendFailureViewController::create();
    push(screen);
    return screen;
  }
};

TEST_F(SendFailureViewControllerTest, FailedAndInterruptedWorksAreListedNewestFirst) {
  queue("100", "2", 1);
  queue("200", "3", 2);
  queue("300", "1", 5);
  auto screen = open();
  // Three works are queued but "200" is in state "3", so two remain, with "300" ahead of "100".
  ASSERT_EQ(screen->dataArr().size(), 2u);
  EXPECT_EQ(screen->dataArr()[0].imagePathsStr, "test/300");
  EXPECT_EQ(screen->dataArr()[1].imagePathsStr, "test/100");
  EXPECT_TRUE(shows("作品 300"));
  // The thumbnail area's height depends on the number of pictures. Five pictures need two rows of
  // a grid three across, so the height is two thirds of the width; a single picture gets 470/674
  // of it. For a width of 300 that makes 200 and about 209. The first card's width serves for both
  // checks, so the cards must be equally wide.
  const double grid = screen->cells()[0]->thumbImageView()->frame().width();
  EXPECT_DOUBLE_EQ(screen->cells()[0]->thumbImageView()->frame().height(), 2 * grid / 3);
  EXPECT_DOUBLE_EQ(screen->cells()[1]->thumbImageView()->frame().height(), grid * 470 / 674);
}

TEST_F(SendFailureViewControllerTest, SendingAgainQueuesTheWorkTellsTheUploaderAndCloses) {
  queue("100", "2", 1);
  int told = 0;
  auto observation = foundation::NotificationCenter::defaultCenter().addObserver(
      SendFailureViewController::kWorkSendNotification, [&](const auto&) { ++told; });
  auto screen = open();
  ASSERT_TRUE(ui::testing::tap(screen->cells().at(0)->refreshButton()));
  settle();
  EXPECT_EQ(told, 1);
  // The same row goes back to waiting, so the work keeps its pictures' folder and no second row is
  // needed.
  EXPECT_EQ(TableManager::getAllData()->at(0).uploadType, "3");
  EXPECT_NE(visible(), screen);
}

TEST_F(SendFailureViewControllerTest, DeletingRemovesTheRowButKeepsThePictures) {
  queue("100", "2", 1);
  auto screen = open();
  ASSERT_TRUE(ui::testing::tap(screen->cells().at(0)->deleteButton()));
  EXPECT_TRUE(screen->dataArr().empty());
  EXPECT_TRUE(screen->cells().empty());
  EXPECT_TRUE(TableManager::getAllData()->empty());
  // The files outlast the row, so whatever else refers to the folder still finds its pictures.
  EXPECT_TRUE(std::filesystem::exists(foundation::Sandbox::documentsDirectory() / "test/100/pic_0.png"));
}

TEST_F(SendFailureViewControllerTest, TheListHasItsTitleAndSaysWhenNoWorkFailed) {
  queue("100", "3", 1);  // waiting, not failed
  open();
  EXPECT_TRUE(shows(SendFailureViewController::kTitle));
  EXPECT_TRUE(shows(SendFailureViewController::kEmptyText));
  EXPECT_FALSE(find("sendFailure.card.0"));
}

TEST_F(SendFailureViewControllerTest, EachCardsButtonsAnswerToItsOwnIdsAndTheLastDeleteLeavesTheEmptyText) {
  queue("100", "2", 1);
  queue("200", "2", 2);
  auto screen = open();
  EXPECT_FALSE(shows(SendFailureViewController::kEmptyText));
  for (int card = 0; card < 2; ++card) {
    // The ids are built from the card's position in the list, not from the work, so card 0 is
    // "200" and card 1 is "100".
    const std::string id = "sendFailure.card." + std::to_string(card);
    EXPECT_TRUE(find(id)) << id;
    EXPECT_TRUE(find(id + ".again")) << id;
    EXPECT_TRUE(find(id + ".delete")) << id;
  }
  // The newest first: card 1 is the older work.
  ASSERT_TRUE(ui::testing::tap(find("sendFailure.card.1.delete")));
  ASSERT_EQ(screen->dataArr().size(), 1u);
  EXPECT_TRUE(shows("作品 200"));
  EXPECT_FALSE(shows("作品 100"));
  EXPECT_FALSE(shows(SendFailureViewController::kEmptyText));
  // The newer work was card 0 before the first delete and still is, so its id has not changed.
  ASSERT_TRUE(ui::testing::tap(find("sendFailure.card.0.delete")));
  EXPECT_TRUE(shows(SendFailureViewController::kEmptyText));
  EXPECT_TRUE(shows(SendFailureViewController::kTitle));
}

TEST(NewUploadTableViewCellPictures, OnlyFoldersUnderTestAreRead) {
  // This test has no fixture, so it makes its own sandbox, before asking for the documents
  // directory and for as long as files are written there.
  testsupport::TemporarySandbox sandbox;
  const auto documents = foundation::Sandbox::documentsDirectory();
  std::filesystem::create_directories(documents / "test/1");
  std::filesystem::create_directories(documents / "other");
  graphics::Image::solidColor(graphics::Color::black(), {4, 4})->writePNG(documents / "test/1/pic_0.png");
  graphics::Image::solidColor(graphics::Color::black(), {4, 4})->writePNG(documents / "other/pic_0.png");
  EXPECT_EQ(NewUploadTableViewCell::picturesOf("test/1").size(), 1u);
  EXPECT_TRUE(NewUploadTableViewCell::picturesOf("other").empty());
  // This path starts with "test/" but climbs out to a folder that does hold pic_0.png. An empty
  // result therefore shows that the path was refused, not that there was nothing to read.
  EXPECT_TRUE(NewUploadTableViewCell::picturesOf("test/../other").empty());
  EXPECT_TRUE(NewUploadTableViewCell::picturesOf("/etc").empty());
}

}  // namespace
