// Pictures of the download screens for a person to look at (written to the
// test's temporary home, kept when BRIMEL_SCREENSHOT_DIR is set), and the
// downloaded comics grid.
#include <gtest/gtest.h>

#include "app/BookCase/DownLoadCollectionVIew.h"
#include "app/Download/DownLoadListController.h"
#include "app/Download/DownLoadProgressController.h"
#include "app/Shared/Collection/BookCaseCell.h"
#include "app/Shared/Download/KPDownloadBookcaseViewController.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Download/DownloadScreensTestSupport.h"

namespace {

using foundation::Value;

// Screens are filled with fixed books and chapters, pushed onto the navigation stack and rendered
// to PNG files, with an automatic check of each picture beside the text checks. The grid test
// works without a screen of its own: it adds the collection view to the fixture's root screen and
// follows it from an empty queue through opening, choosing and deleting books. The grid takes its
// rows from the shared queue on reload, so each change to the queue is followed by a reload before
// the rows are checked. A last test makes sure that the icons named in its list can be loaded.
class DownloadScreensPictureTest : public downloadtest::DownloadScreensFixture {
 protected:
  void render(const std::string& name) {
    const auto picture = foundation::Sandbox::homeDirectory() / (name + ".png");
    ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, picture));
    // An EXPECT and not an ASSERT, so that a picture which fails the check is still kept for
    // looking at.
    EXPECT_TRUE(testsupport::screenLooksRight());
    ui::testing::keepScreenshot(picture, name + ".png");
  }
};

TEST_F(DownloadScreensPictureTest, ThePickerAndTheManager) {
  std::vector<Value> chapters;
  // Counts down so that the newest chapter comes first. The ids are built from 100 + number:
  // chapter 12 is 1003112 and chapter 1 is 1003101, which makes chapters 1 to 3 the ones queued
  // below. Chapters 11 and 12 get lock type 1.
  for (int number = 12; number >= 1; --number) {
    chapters.push_back(Value{{"cid", "1003" + std::to_string(100 + number)},
                             {"name", "第" + std::to_string(number) + "话"},
                             {"lock_type", number > 10 ? "1" : "0"}});
  }
  queueBook("1003", "云花园",
            {{"1003101", KPDownloadStateFinished}, {"1003102", KPDownloadStateDownloading, 2097152, 0.4},
             {"1003103", KPDownloadStateWaiting}});
  auto picker = DownLoadListController::create();
  // The picker gets its book and its chapters before the push, so both are there for the first
  // picture.
  picker->setDownLoadListDic(Value{{"bookid", "1003"}, {"title", "云花园"}});
  picker->setChapterArray(chapters);
  push(picker);
  render("download-picker");

  auto container = KPDownloadBookcaseViewController::create();
  push(container);
  render("download-manager");
  EXPECT_TRUE(shows("云花园"));

  auto detail = DownLoadProgressController::create();
  detail->setBookId("1003");
  push(detail);
  render("download-detail");
  // 0.4 of 2097152 bytes is about 819.2K. That is below 1000K and stays in K, while the total of
  // 2048K is shown in M: each part picks its own unit.
  EXPECT_TRUE(shows("下载中:819K/2.0M"));
}

TEST_F(DownloadScreensPictureTest, TheDownloadedComicsGridListsTheQueueAndDeletesTheChosenBooks) {
  auto layout = ui::CollectionViewFlowLayout::create();
  // Three columns across 375 points: (375 - 45 - 33) / 3 gives 99 wide, and 1.72 times that is
  // about 170.3 high.
  const double width = (375 - 45 - 33) / 3.0;
  layout->setItemSize({width, width * 1.72});
  auto grid = DownLoadCollectionVIew::initWithFrame({0, 0, 375, 560}, layout);
  // The width is captured by value because the grid keeps this maker and calls it when it needs
  // cells. The cast gives the lambda the base cell type as its result.
  grid->registerCell(DownLoadCollectionVIew::kReuseIdentifier, [width](const std::string&) {
    return std::static_pointer_cast<ui::CollectionViewCell>(BookCaseCell::create({0, 0, width, width * 1.72}));
  });
  _father->view()->addSubview(grid);
  grid->reloadData();
  drain();
  EXPECT_TRUE(shows(DownLoadCollectionVIew::kEmptyText));
  // An empty queue gives no section at all, so there is no section 0 to ask for items yet.
  EXPECT_EQ(grid->numberOfSections(), 0);

  queueBook("1003", "云花园", {{"1003001", KPDownloadStateFinished}});
  queueBook("1004", "海边", {{"1004001", KPDownloadStateWaiting}});
  grid->reloadData();
  drain();
  EXPECT_FALSE(shows(DownLoadCollectionVIew::kEmptyText));
  EXPECT_EQ(grid->numberOfItemsInSection(0), 2);
  const auto& rows = grid->dataArray();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1]->title, "海边");
  EXPECT_EQ(rows[0]->bid, "1003");

  // Out of editing a tap opens the book's detail screen.
  ASSERT_TRUE(ui::testing::selectItem(grid, ui::IndexPath::forItem(1, 0)));
  drain();
  EXPECT_TRUE(std::dynamic_pointer_cast<DownLoadProgressController>(_navigation->topViewController()));
  // Goes back to the root screen that holds the grid, so that the later check of the top screen
  // means something.
  _navigation->popViewController(false);
  drain();

  // In editing taps choose books and choose them again; the block hears the count.
  std::vector<std::int32_t> counts;
  // The block writes into the local list above, so it may only be called while this test runs.
  grid->deleteBlock = [&counts](long, std::int32_t selected) { counts.push_back(selected); };
  grid->setEdite(true);
  EXPECT_EQ(grid->allSelectedItemCount(), 0);
  // Item 0 is chosen, then item 1, then item 1 is taken back: the counts are 1, 2, 1 and only book
  // 1003 stays chosen.
  for (long item : {0, 1, 1}) {
    ASSERT_TRUE(ui::testing::selectItem(grid, ui::IndexPath::forItem(item, 0)));
    drain();
  }
  EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 2, 1}));
  EXPECT_EQ(grid->allSelectedItemCount(), 1);
  // While editing, a tap must not open a detail screen.
  EXPECT_EQ(_navigation->topViewController(), _father);
  // Called directly, the deletion raises no question to answer, unlike the delete button of the
  // manager.
  grid->deleteSelectedBooks();
  drain();
  EXPECT_FALSE(KPComicDownloader::shareInstance().selectBook("1003"));
  EXPECT_TRUE(KPComicDownloader::shareInstance().selectBook("1004"));
  // The next reload rebuilds the rows from the queue.
  grid->reloadData();
  drain();
  EXPECT_EQ(grid->numberOfItemsInSection(0), 1);
  ASSERT_EQ(grid->dataArray().size(), 1u);
  EXPECT_EQ(grid->dataArray()[0]->title, "海边");
}

// Icon-only controls of these screens show nothing without their picture.
TEST_F(DownloadScreensPictureTest, EveryIconOfTheScreensLoads) {
  for (const char* name :
       {"icon_btn_section_03", "icon_comic_download_selected", "icon_comic_download_loading", "icon_download_arrow",
        "icon_download_edit", "icon_download_selected", "icon_download_stop", "icon_download_start",
        "icon_download_read", "icon_download_continue_reading", "icon_download_selected_disable",
        "icon_download_delete", "icon_download_deleteall", "icon_download_deleteall_disabel", "icon_pannel_start",
        "icon_pannel_start_disabel", "icon_pannel_stop", "icon_pannel_stop_disabel", "icon_pannel_down_allsel",
        "icon_pannel_down_cancel", "icon_pannel_down_enable", "icon_pannel_down_disable", "nv_icon_shuqian_kuang1",
        "nv_icon_shuqian_kuang2", "nv_icon_shuqian_gou", "downloadPause_03", "downloadStart_03",
        "downloadSelected_03", "downloadUnSelected_03", "downloadManager_delete", "iconTM_download_check",
        "iconTM_download_uncheck"}) {
    const auto picture = graphics::Image::named(name);
    // A missing picture ends the test at that name, since the next check reads the picture; an
    // empty one is only noted and the loop goes on.
    ASSERT_TRUE(picture) << name;
    EXPECT_FALSE(picture->isEmpty()) << name;
  }
}

}  // namespace
