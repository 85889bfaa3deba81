// The paged comic's download picker: tiles, quality, order, selection with
// its size line, the start through the chapter gate into the download
// queue, and the low-space confirmation.
#include "app/Download/DownLoadListController.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/Download/KPPannelButton.h"
#include "app/General/Utility/KPDiskMemoryShower.h"
#include "app/Shared/Download/DownLoadListCell.h"
#include "app/Shared/Download/DownLoadListCellModel.h"
#include "app/Shared/Download/KPDownloadBookcaseViewController.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Download/DownloadScreensTestSupport.h"

namespace {

using foundation::Value;

class DownLoadListControllerTest : public downloadtest::DownloadScreensFixture {
 protected:
  std::shared_ptr<DownLoadListController> picker;

  // Newest first, as the detail page keeps them; 1 MiB, 512 KiB and 256 KiB
  // at the three qualities, except 1003002 without sizes.
  static std::vector<Value> chapters(std::int64_t firstSize = 1048576) {
    std::vector<Value> list;
    for (int number = 6; number >= 1; --number) {
      Value chapter{{"cid", "100300" + std::to_string(number)},
                    {"name", "第" + std::to_string(number) + "话"},
                    {"page", std::to_string(number)},
                    {"lock_type", number >= 5 ? "1" : "0"},
                    {"price", number >= 5 ? "30" : "0"}};
      if (number != 2) {
        chapter["size"] = std::to_string(number == 1 ? firstSize : 1048576);
        chapter["n_size"] = "524288";
        chapter["l_size"] = "262144";
      }
      list.push_back(chapter);
    }
    return list;
  }

  void openPicker(std::vector<Value> list = chapters()) {
    picker = DownLoadListController::create();
    picker->setDownLoadListDic(Value{{"bookid", "1003"}, {"title", "云花园"}, {"thumb", "http://127.0.0.1/t.jpg"}});
    picker->setChapterArray(std::move(list));
    push(picker);
  }

  std::vector<std::shared_ptr<DownLoadListCell>> tiles() {
    auto all = ui::testing::findAllVisible<DownLoadListCell>(picker->view());
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
      const auto fa = a->frame();
      const auto fb = b->frame();
      return fa.origin.y != fb.origin.y ? fa.origin.y < fb.origin.y : fa.origin.x < fb.origin.x;
    });
    return all;
  }
  std::shared_ptr<DownLoadListCell> tile(const std::string& title) {
    for (const auto& cell : tiles()) {
      if (cell->listLabel()->text() == title) return cell;
    }
    return nullptr;
  }
  void tapTile(const std::string& title) {
    auto cell = tile(title);
    ASSERT_TRUE(cell) << title;
    ASSERT_TRUE(ui::testing::tap(cell));
    drain();
  }
  std::vector<std::string> titles() {
    std::vector<std::string> shown;
    for (const auto& cell : tiles()) shown.push_back(cell->listLabel()->text());
    return shown;
  }
  // The chosen chapters' part of the size line, once the bar shows one.
  std::optional<std::string> chosenPart() {
    auto line = barLine(picker->diskShowerView());
    if (!line) return std::nullopt;
    return line->substr(0, line->find("剩余空间"));
  }
  bool pictureIs(const std::shared_ptr<DownLoadListCell>& cell, const char* name) {
    return cell->backImageView()->accessibilityLabel() == name;
  }
};

TEST_F(DownLoadListControllerTest, ShowsEveryChapterWithTheQualityOfTheNetworkSetting) {
  openPicker();
  EXPECT_TRUE(shows("下载选择"));
  EXPECT_TRUE(shows("下载管理"));
  EXPECT_TRUE(shows("倒序"));
  // Wi-Fi: the Wi-Fi quality setting, 0 by default.
  EXPECT_TRUE(shows("画质:高清"));
  EXPECT_EQ(titles(), (std::vector<std::string>{"第6话", "第5话", "第4话", "第3话", "第2话", "第1话"}));
  EXPECT_NE(barLine(picker->diskShowerView()).value_or("").find("剩余空间"), std::string::npos);
  EXPECT_TRUE(picker->pannelView()->downloadBtn()->isSelected());
  // Locked chapters carry the lock badge.
  EXPECT_TRUE(tile("第6话")->currentLockStatusView());
  EXPECT_FALSE(tile("第4话")->currentLockStatusView());
  // The last row of tiles stands under the first columns, not spread out.
  EXPECT_TRUE(testsupport::screenLooksRight());
}

// A tile's progress fill covers its background, never its chapter title.
TEST_F(DownLoadListControllerTest, TheProgressFillLiesUnderTheChapterTitle) {
  openPicker();
  ASSERT_FALSE(tiles().empty());
  for (const auto& cell : tiles()) {
    const auto& stack = cell->contentView()->subviews();
    auto depth = [&](const std::shared_ptr<ui::View>& view) {
      return std::find(stack.begin(), stack.end(), view) - stack.begin();
    };
    auto overlay = ui::testing::findByAccessibilityId(cell, "downLoadListOverlay");
    ASSERT_TRUE(overlay);
    EXPECT_LT(depth(cell->backImageView()), depth(overlay));
    EXPECT_LT(depth(overlay), depth(cell->listLabel())) << cell->listLabel()->text();
  }
}

TEST_F(DownLoadListControllerTest, SelectingCountsChaptersAndSizesAtTheChosenQuality) {
  openPicker();
  tapTile("第1话");
  tapTile("第2话");
  // 1 MiB plus the 2 MiB estimate of a chapter without sizes.
  EXPECT_EQ(chosenPart().value_or("?"), "2个章节共3.0M  ");
  EXPECT_TRUE(pictureIs(tile("第1话"), "icon_comic_download_selected"));
  EXPECT_FALSE(picker->pannelView()->downloadBtn()->isSelected());
  EXPECT_TRUE(shows("全选"));

  // 流畅: the next recount takes the smooth sizes.
  ASSERT_TRUE(ui::testing::tap(find("downLoadListQuality")));
  advance(1);
  ASSERT_TRUE(ui::testing::isAlertVisible());
  EXPECT_EQ(ui::testing::visibleAlert()->title, "画质选择");
  ASSERT_TRUE(ui::testing::pressAlertButton("流畅"));
  advance(1);
  EXPECT_TRUE(shows("画质:流畅"));
  tapTile("第2话");
  tapTile("第2话");
  EXPECT_EQ(chosenPart().value_or("?"), "2个章节共768.0K  ");

  // Tapping a selected tile clears it.
  tapTile("第1话");
  tapTile("第2话");
  EXPECT_EQ(chosenPart().value_or("?"), "");
  EXPECT_TRUE(picker->pannelView()->downloadBtn()->isSelected());
}

TEST_F(DownLoadListControllerTest, SelectAllAndTheOrderButtonKeepTheSelection) {
  openPicker();
  ASSERT_TRUE(ui::testing::tap(picker->pannelView()->allSelBtn()));
  drain();
  EXPECT_TRUE(shows("取消全选"));
  EXPECT_EQ(chosenPart().value_or("?").rfind("6个章节共", 0), 0u);
  tapTile("第3话");
  EXPECT_TRUE(shows("全选"));

  EXPECT_TRUE(testsupport::showsPictureAfterTitle(picker->reverseBtn()));
  ASSERT_TRUE(ui::testing::tap(picker->reverseBtn()));
  drain();
  EXPECT_TRUE(shows("正序"));
  EXPECT_TRUE(testsupport::showsPictureAfterTitle(picker->reverseBtn()));
  EXPECT_EQ(titles(), (std::vector<std::string>{"第1话", "第2话", "第3话", "第4话", "第5话", "第6话"}));

  // Away to the download manager and back: same order, same selection.
  ASSERT_TRUE(ui::testing::tap(find("downLoadListManager")));
  settle();
  EXPECT_TRUE(std::dynamic_pointer_cast<KPDownloadBookcaseViewController>(visible()));
  _navigation->popViewController(false);
  drain();
  EXPECT_EQ(titles(), (std::vector<std::string>{"第1话", "第2话", "第3话", "第4话", "第5话", "第6话"}));
  EXPECT_TRUE(pictureIs(tile("第1话"), "icon_comic_download_selected"));
  EXPECT_FALSE(pictureIs(tile("第3话"), "icon_comic_download_selected"));
}

TEST_F(DownLoadListControllerTest, FreeChaptersGoStraightIntoTheQueueAtTheChosenQuality) {
  holdPageLists();
  openPicker();
  ASSERT_TRUE(ui::testing::tap(find("downLoadListQuality")));
  advance(1);
  ASSERT_TRUE(ui::testing::pressAlertButton("普通"));
  advance(1);
  tapTile("第1话");
  tapTile("第3话");
  tapStart(picker->pannelView()->downloadBtn());

  auto book = KPComicDownloader::shareInstance().selectBook("1003");
  ASSERT_TRUE(book);
  EXPECT_EQ(book->bookTitle(), "云花园");
  EXPECT_EQ(book->comicType(), 0u);
  EXPECT_EQ(book->quality(), 1u);
  EXPECT_EQ(book->thumbURLString(), "http://127.0.0.1/t.jpg");
  ASSERT_EQ(book->chapterModels().size(), 2u);
  EXPECT_EQ(book->chapterModels()[0]->chapterID(), "1003001");
  // Sized at normal quality.
  EXPECT_EQ(book->chapterModels()[0]->size(), 524288);
  for (const auto& model : book->chapterModels()) {
    EXPECT_TRUE(model->state() == KPDownloadStateWaiting || model->state() == KPDownloadStateDownloading);
  }
  // The tiles follow the book: no longer selected, and the selection is empty.
  EXPECT_FALSE(pictureIs(tile("第1话"), "icon_comic_download_selected"));
  EXPECT_TRUE(picker->pannelView()->downloadBtn()->isSelected());
  // A queued tile is never picked up by select-all.
  ASSERT_TRUE(ui::testing::tap(picker->pannelView()->allSelBtn()));
  drain();
  EXPECT_EQ(chosenPart().value_or("?").rfind("4个章节共", 0), 0u);
  EXPECT_EQ(std::count_if(picker->tiles().begin(), picker->tiles().end(),
                          [](const auto& tile) { return tile->state() == DownLoadListTileSelected; }),
            4);
}

TEST_F(DownLoadListControllerTest, LockedChaptersWaitForTheGate) {
  openPicker();
  tapTile("第6话");
  tapStart(picker->pannelView()->downloadBtn());
  // Logged out: the gate asks for a login first; nothing is queued.
  EXPECT_FALSE(KPComicDownloader::shareInstance().selectBook("1003"));
  EXPECT_TRUE(picker->tiles().front()->state() == DownLoadListTileSelected);
}

TEST_F(DownLoadListControllerTest, TooLittleSpaceAsksFirstAndNoQueuesNothing) {
  // A chapter larger than any disk.
  openPicker(chapters(std::int64_t{1} << 60));
  tapTile("第1话");
  ASSERT_TRUE(ui::testing::tap(picker->pannelView()->downloadBtn()));
  drain();
  EXPECT_TRUE(shows("设备空间不足"));
  EXPECT_TRUE(shows("空间不足时将暂停下载任务"));
  answerPopUp("否");
  EXPECT_FALSE(KPComicDownloader::shareInstance().selectBook("1003"));

  ASSERT_TRUE(ui::testing::tap(picker->pannelView()->downloadBtn()));
  drain();
  answerPopUp("是");
  EXPECT_TRUE(KPComicDownloader::shareInstance().selectBook("1003"));
}

TEST_F(DownLoadListControllerTest, AComicQueuedWholeHasSelectAllDisabledForGood) {
  std::vector<downloadtest::DownloadScreensFixture::Chapter> queued;
  for (int number = 1; number <= 6; ++number) {
    queued.push_back({"100300" + std::to_string(number), number <= 2 ? KPDownloadStateFinished : KPDownloadStateWaiting});
  }
  queueBook("1003", "云花园", queued);
  openPicker();
  EXPECT_FALSE(picker->pannelView()->allSelBtn()->isEnabled());
  EXPECT_TRUE(pictureIs(tile("第3话"), "icon_comic_download_loading"));
  // A finished tile shows the downloaded badge.
  EXPECT_TRUE(tile("第1话")->currentLockStatusView());
  EXPECT_TRUE(picker->tiles().back()->lockStatus() == KPChapterLockStatusDownloaded);
}

}  // namespace
