// The all-chapters grid: tiles with badges and read marks, the order button,
// opening a chapter through the gate, and the return from the comments.
#include <gtest/gtest.h>

#include "../UnlockTestSupport.h"
#include "app/BOOK/BookDetail/AllChapterListViewController.h"
#include "app/BOOK/BookDetail/chapterCollectionCell.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "testing/ScreenExpectations.h"

namespace {

using foundation::Value;
using unlocktest::UnlockFixture;

// Fixture for the grid tests. The grid pointer is null until openGrid runs, and tiles, tile, badge
// and titles all read the views of that grid, so a test has to open it before using them.
class AllChapterListViewControllerTest : public UnlockFixture {
 protected:
  std::shared_ptr<AllChapterListViewController> grid;

  // The detail page's list, newest first.
  static std::vector<Value> chapters() {
    // The rows cover the badge cases: lock type 1, type 2, type 0, and a downloaded chapter that
    // also has type 3. One lock_type is a number while the others are strings, so both forms have
    // to be understood.
    return {Value{{"cid", "1003006"}, {"name", "第6话"}, {"price", "120"}, {"lock_type", "1"}},
            Value{{"cid", "1003005"}, {"name", "第5话"}, {"price", "30"}, {"lock_type", "1"}},
            Value{{"cid", "1003004"}, {"name", "第4话"}, {"price", "30"}, {"lock_type", "1"}},
            Value{{"cid", "1003003"}, {"name", "第3话"}, {"price", "30"}, {"lock_type", 2}},
            Value{{"cid", "1003002"}, {"name", "第2话"}, {"price", "0"}, {"lock_type", "0"}},
            Value{{"cid", "1003001"}, {"name", "第1话"}, {"price", "0"}, {"lock_type", "3"}, {"downLoad", "YES"}}};
  }

  // Everything is set before the push, so the grid has its data when it appears. Without hisPage
  // no chapter is marked as last read. A second call replaces the grid pointer with a new
  // controller.
  void openGrid(std::optional<std::string> hisPage = std::nullopt) {
    grid = AllChapterListViewController::create();
    grid->setDownLoadListDic(Value{{"bookid", "1003"}, {"title", "云花园"}, {"author", "青柠"}, {"updatetime", "1"}});
    grid->setChapterArray(chapters());
    grid->setHisPage(std::move(hisPage));
    grid->setBoodid("1003");
    grid->setStatus_bz("1");
    grid->setGet_coin("0");
    _navigation->pushViewController(grid, false);
    drain();
  }

  std::vector<std::shared_ptr<chapterCollectionCell>> tiles() {
    auto all = ui::testing::findAllVisible<chapterCollectionCell>(grid->view());
    // Sorts into reading order, by row and then from left to right, so the result follows what is
    // on screen and not the order of the views in the tree.
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) {
      const auto fa = a->frame();
      const auto fb = b->frame();
      return fa.origin.y != fb.origin.y ? fa.origin.y < fb.origin.y : fa.origin.x < fb.origin.x;
    });
    return all;
  }
  // Gives nullptr when no visible tile has the title.
  std::shared_ptr<chapterCollectionCell> tile(const std::string& title) {
    for (const auto& cell : tiles()) {
      if (cell->chpaterTitle() == title) return cell;
    }
    return nullptr;
  }
  std::shared_ptr<ui::View> badge(const std::shared_ptr<chapterCollectionCell>& cell) {
    return ui::testing::findByAccessibilityId(cell, "chapterLockBadge");
  }
  static bool showsPicture(const std::shared_ptr<ui::View>& view, const char* name) {
    // The cast gives null for a missing view or one that is not an ImageView, so an absent badge
    // fails the expectation instead of crashing the test.
    auto picture = std::dynamic_pointer_cast<ui::ImageView>(view);
    return picture && picture->image() == graphics::Image::named(name);
  }
  std::vector<std::string> titles() {
    std::vector<std::string> shown;
    for (const auto& cell : tiles()) shown.push_back(cell->chpaterTitle());
    return shown;
  }
};

TEST_F(AllChapterListViewControllerTest, ShowsEveryChapterWithItsBadge) {
  openGrid();
  EXPECT_TRUE(shows("全部章节"));
  EXPECT_TRUE(shows("倒序"));
  // Checks the order as well as the set: with no tap on the order button the grid keeps the newest
  // chapter first, as the list was handed in.
  EXPECT_EQ(titles(), (std::vector<std::string>{"第6话", "第5话", "第4话", "第3话", "第2话", "第1话"}));
  // Four tiles a row on a phone in portrait.
  EXPECT_EQ(tiles()[4]->frame().origin.x, tiles()[0]->frame().origin.x);

  EXPECT_TRUE(showsPicture(badge(tile("第6话")), "icon_unlock_status_lock"));
  EXPECT_FALSE(badge(tile("第2话")));
  // Downloaded, whatever the lock type says.
  EXPECT_TRUE(showsPicture(badge(tile("第1话")), "icon_download_status_gray"));

  auto limited = tile("第3话");
  const double width = limited->contentView()->bounds().size.width;
  auto limitedBadge = badge(limited);
  // Stops the test here if the badge is missing, as the next lines dereference it.
  ASSERT_TRUE(limitedBadge);
  EXPECT_EQ(limitedBadge->visibleText(), "限免");
  // The badge starts 26 points in from the right edge of the tile, so on a tile 80 wide it would
  // start at 54.
  EXPECT_DOUBLE_EQ(limitedBadge->frame().origin.x, width - 26);
  EXPECT_DOUBLE_EQ(limitedBadge->frame().origin.y + limitedBadge->frame().size.height, 7);
  auto lockBadge = badge(tile("第4话"));
  // The lock badge is centred on the right edge, so half of it sticks out of the tile. Its bottom
  // edge is at 9, against 7 for the text badge.
  EXPECT_DOUBLE_EQ(lockBadge->frame().origin.x + lockBadge->frame().size.width / 2, width);
  EXPECT_DOUBLE_EQ(lockBadge->frame().origin.y + lockBadge->frame().size.height, 9);
  EXPECT_EQ(tile("第6话")->price(), "120");
}

TEST_F(AllChapterListViewControllerTest, MarksTheChapterLastReadAndTheChaptersRead) {
  BookDetailItem read;
  read.bookid = "1003";
  // The reading record is stored before the grid opens, so the grid can find it when it builds its
  // tiles.
  DataBase::sharedDataBase().addDataWithReadedHistory(read, "1003002");
  // The id has a leading zero, yet the tile with cid 1003004 must get the mark, so comparing the
  // two as plain strings would fail this test.
  openGrid("01003004");
  for (const auto& cell : tiles()) {
    SCOPED_TRACE(cell->chpaterTitle());
    const bool last = cell->chpaterTitle() == "第4话";
    auto mark = ui::testing::findByAccessibilityId(cell, "chapterLastReadMark");
    // A tile may lack the mark or keep it hidden; both count as not marked.
    EXPECT_EQ(mark && ui::testing::isVisible(*mark), last);
    auto overlay = ui::testing::findByAccessibilityId(cell, "chapterReadOverlay");
    // The overlay follows the stored history, not hisPage: the last read chapter, 第4话, must not
    // have it.
    EXPECT_EQ(overlay && ui::testing::isVisible(*overlay), cell->chpaterTitle() == "第2话");
  }
  // Clearing the value while the grid is on screen must take the mark away without opening the
  // grid again.
  grid->setHisPage(std::nullopt);
  drain();
  for (const auto& cell : tiles()) {
    auto mark = ui::testing::findByAccessibilityId(cell, "chapterLastReadMark");
    EXPECT_FALSE(mark && ui::testing::isVisible(*mark));
  }
}

TEST_F(AllChapterListViewControllerTest, OrderButtonFlipsTheGrid) {
  openGrid();
  auto sort = find("allChapterSort");
  EXPECT_TRUE(testsupport::showsPictureAfterTitle(std::dynamic_pointer_cast<ui::Button>(sort)));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ASSERT_TRUE(ui::testing::tap(sort));
  EXPECT_TRUE(shows("正序"));
  EXPECT_TRUE(testsupport::showsPictureAfterTitle(std::dynamic_pointer_cast<ui::Button>(sort)));
  EXPECT_EQ(titles().front(), "第1话");
  // A second tap must bring back both the first label and the first order.
  ASSERT_TRUE(ui::testing::tap(sort));
  EXPECT_TRUE(shows("倒序"));
  EXPECT_EQ(titles().front(), "第6话");
}

TEST_F(AllChapterListViewControllerTest, TappedChapterOpensThroughTheGateOldestFirst) {
  openGrid();
  // Flips the grid, so this half covers a tap while the tiles run in the same order as the
  // reader's list.
  ASSERT_TRUE(ui::testing::tap(find("allChapterSort")));  // oldest first
  ASSERT_TRUE(ui::testing::tap(tile("第2话")));
  waitForRequests();
  settle();
  auto reader = std::dynamic_pointer_cast<KPBookReadingViewController>(visible());
  ASSERT_TRUE(reader);
  EXPECT_EQ(reader->currentChapterID(), "1003002");
  EXPECT_EQ(reader->bookTitle(), "云花园");
  EXPECT_EQ(reader->authorName(), "青柠");
  // The reader gets the whole list, not just the tapped chapter, and its front is the oldest one
  // although the list was handed in newest first.
  ASSERT_EQ(reader->dataSource().size(), 6u);
  EXPECT_EQ(foundation::stringValue(reader->dataSource().front(), "cid"), "1003001");
  // The gate's request comes first; the reader then asks for its pages.
  EXPECT_EQ(_server->calls("get_chapter").front().parameter("cid"), "1003002");
  EXPECT_TRUE(shows("第2话"));

  // Back on the grid with the default order, the reader still gets the oldest first.
  _navigation->popViewController(false);
  // The same grid is still flipped after the pop, so one more tap returns it to newest first.
  ASSERT_TRUE(ui::testing::tap(find("allChapterSort")));
  ASSERT_TRUE(ui::testing::tap(tile("第2话")));
  waitForRequests();
  settle();
  reader = std::dynamic_pointer_cast<KPBookReadingViewController>(visible());
  ASSERT_TRUE(reader);
  EXPECT_EQ(foundation::stringValue(reader->dataSource().front(), "cid"), "1003001");
}

TEST_F(AllChapterListViewControllerTest, LockedChapterOpensTheSheetOverTheGrid) {
  // Logs in before opening the grid, so the tap is made with this account. The chapter costs 120,
  // and the tap must end in the unlock sheet.
  logIn("103");
  openGrid();
  ASSERT_TRUE(ui::testing::tap(tile("第6话")));
  waitForRequests();
  bool sheetOverGrid = false;
  // The sheet is looked for among the grid's child controllers, because it lies over the grid and
  // is not pushed onto the navigation stack.
  for (const auto& child : grid->childViewControllers()) {
    sheetOverGrid = sheetOverGrid || std::dynamic_pointer_cast<KPUnlockChapterViewController>(child) != nullptr;
  }
  EXPECT_TRUE(sheetOverGrid);
  EXPECT_TRUE(shows("解锁章节"));
}

TEST_F(AllChapterListViewControllerTest, LeavesWhenComingBackToSeeComments) {
  openGrid();
  auto& defaults = foundation::UserDefaults::standardUserDefaults();
  auto other = FatherViewController::create("评论");
  _navigation->pushViewController(other, false);
  drain();
  // Set while the other page is on top, so the grid meets the key only when it comes back.
  defaults.setObject("key_KPseeComment", Value("1"));
  _navigation->popViewController(false);
  drain();
  // Only one controller was popped by the test, so the grid must have left by itself to reveal the
  // page below.
  EXPECT_EQ(visible(), _father);
  EXPECT_EQ(defaults.stringForKey("key_KPseeComment"), "");

  // Without the key the grid stays.
  openGrid();
  // The first grid has left the stack, so this half runs on the new one and repeats the same push
  // and pop.
  _navigation->pushViewController(FatherViewController::create("评论"), false);
  drain();
  _navigation->popViewController(false);
  drain();
  EXPECT_EQ(visible(), grid);
}

}  // namespace
