/*
 * Drives the emoticon keyboard as a whole and one of its pages alone. Each package is a section of
 * the paged collection view and each of its groups is one page; the tab bar and the page control
 * follow the section in view. Taps on a page go to the delegate as a picked emoticon or as a
 * delete. The helpers find the page in view and tap the middle of a numbered cell, so a scroll has
 * to come to rest before a cell is tapped.
 */
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmotKeyboard.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/General/Views/ViewsTestSupport.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoTabBar.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonCell.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonGroup.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonView.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/Comments/TMEmotKeyboard/EmoticonTestSupport.h"

namespace {

// Keeps the picked emoticons in tap order, so tests can compare them with the package's own
// objects, and counts the deletes.
class RecordingKeyboardDelegate : public TMEmoticonKeyboardDelegate {
 public:
  void emoticonViewDidSelectEmoticon(TMEmoticonView& /*view*/, const std::shared_ptr<TMEmoticon>& emoticon) override {
    picked.push_back(emoticon);
  }
  void emoticonViewDidSelectDelete(TMEmoticonView& /*view*/) override { ++deletes; }
  std::vector<std::shared_ptr<TMEmoticon>> picked;
  int deletes = 0;
};

class TMEmotKeyboardTest : public AppWindowFixture {
 protected:
  // The keyboard is placed at the bottom of a 667-point screen, at 667 - 217 = 450. The layout is
  // forced at the end because the tests read frames and visible cells straight away.
  TMEmotKeyboardTest() {
    keyboard = TMEmotKeyboard::getInstance();
    keyboard->setDelegate(delegate);
    keyboard->setFrame({0, 667 - TMEmotKeyboard::kHeight, 375, TMEmotKeyboard::kHeight});
    rootController->view()->addSubview(keyboard);
    keyboard->layoutIfNeeded();
  }

  const std::vector<std::shared_ptr<TMEmoticonPackage>>& packages() { return keyboard->dataSource(); }
  long pagesOf(std::size_t package) { return static_cast<long>(packages()[package]->emoticonGroups.size()); }
  // The page in view is the cell whose left edge equals the scroll offset exactly. Halfway between
  // two pages no cell matches and the result is null.
  std::shared_ptr<TMEmoticonView> visiblePage() {
    auto collection = keyboard->collectionView();
    const double x = collection->contentOffset().x;
    for (const auto& cell : collection->visibleCells()) {
      if (cell->frame().x() == x) return std::static_pointer_cast<TMEmoticonCell>(cell)->emoticonView();
    }
    return nullptr;
  }
  // Asks for the frame of a tiny picture in the cell merely to get the cell's middle, then
  // converts that to window coordinates. A failed assertion leaves this helper, not the test that
  // called it.
  void tapCell(long cell) {
    auto page = visiblePage();
    ASSERT_TRUE(page);
    const ui::Rect frame = page->pictureFrame(cell, {2, 2});
    ASSERT_TRUE(ui::testing::tapAt(window, page->convertPoint(frame.center(), nullptr)));
  }

  std::shared_ptr<TMEmotKeyboard> keyboard;
  std::shared_ptr<RecordingKeyboardDelegate> delegate = std::make_shared<RecordingKeyboardDelegate>();
};

TEST_F(TMEmotKeyboardTest, PackagesBecomeSectionsOfPagesWithATabEach) {
  ASSERT_GE(packages().size(), 2u);
  // The screen's width, 217 high.
  EXPECT_EQ(keyboard->frame().size, foundation::Size(375, 217));
  auto collection = keyboard->collectionView();
  EXPECT_EQ(collection->numberOfSections(), static_cast<long>(packages().size()));
  for (std::size_t i = 0; i < packages().size(); ++i) {
    EXPECT_EQ(collection->numberOfItemsInSection(static_cast<long>(i)), pagesOf(i));
  }
  // The parts stack up to the full height: 157 of pages, a gap of 10, 10 of page control, another
  // gap of 10 and 30 of tabs make 217.
  EXPECT_EQ(collection->frame(), ui::Rect(0, 0, 375, 157));
  EXPECT_EQ(keyboard->pageControl()->frame(), ui::Rect(0, 167, 375, 10));
  EXPECT_EQ(keyboard->tabBar()->frame(), ui::Rect(0, 187, 375, 30));
  EXPECT_EQ(keyboard->tabBar()->subviews().size(), packages().size());
  EXPECT_EQ(keyboard->tabBar()->selectItemAtIndex(), 0);
  // The selected tab is the disabled one, so it cannot be tapped again.
  EXPECT_FALSE(keyboard->tabBar()->selBtn()->isEnabled());
  EXPECT_EQ(keyboard->pageControl()->numberOfPages(), pagesOf(0));
  EXPECT_EQ(keyboard->pageControl()->currentPage(), 0);
}

TEST_F(TMEmotKeyboardTest, FirstPageTapsPickEmoticonsAndTheLastCellDeletes) {
  tapCell(0);
  tapCell(3);
  // In a grid of 3 rows of 7 the cells run from 0 to 20, and the last one is the delete key. It is
  // reported as a delete and does not appear among the picks.
  tapCell(20);
  ASSERT_EQ(delegate->picked.size(), 2u);
  EXPECT_EQ(delegate->picked[0], packages()[0]->emoticons[0]);
  EXPECT_EQ(delegate->picked[1], packages()[0]->emoticons[3]);
  EXPECT_EQ(delegate->deletes, 1);
}

TEST_F(TMEmotKeyboardTest, TabJumpsToThePackagesFirstPage) {
  ASSERT_GE(packages().size(), 2u);
  auto secondTab = std::static_pointer_cast<ui::Button>(keyboard->tabBar()->subviews()[1]);
  ASSERT_TRUE(ui::testing::tap(secondTab));
  // The second package starts after all pages of the first: with 5 pages there, the offset would
  // be 5 x 375 = 1875.
  EXPECT_EQ(keyboard->collectionView()->contentOffset().x, 375.0 * static_cast<double>(pagesOf(0)));
  EXPECT_EQ(keyboard->tabBar()->selectItemAtIndex(), 1);
  EXPECT_FALSE(secondTab->isEnabled());
  EXPECT_TRUE(std::static_pointer_cast<ui::Button>(keyboard->tabBar()->subviews()[0])->isEnabled());
  // The second package's pages have the 2 x 5 grid.
  auto page = visiblePage();
  ASSERT_TRUE(page);
  EXPECT_EQ(page->rows(), 2);
  EXPECT_EQ(page->columns(), 5);
  // Cell 9 is the last of 2 x 5, so the delete key moves with the size of the grid.
  tapCell(9);
  EXPECT_EQ(delegate->deletes, 1);
}

TEST_F(TMEmotKeyboardTest, SwipingPastAPackagesLastPageSwitchesTheTab) {
  auto collection = keyboard->collectionView();
  // One fling per page of the first package ends on the first page of the second. Each is settled
  // before the next, so that every fling starts from a resting page.
  for (long page = 0; page < pagesOf(0); ++page) {
    ASSERT_TRUE(ui::testing::fling(collection, {200, 0}));
    ASSERT_TRUE(ui::testing::settle(collection));
  }
  EXPECT_EQ(collection->contentOffset().x, 375.0 * static_cast<double>(pagesOf(0)));
  EXPECT_EQ(keyboard->tabBar()->selectItemAtIndex(), 1);
  EXPECT_EQ(keyboard->pageControl()->numberOfPages(), pagesOf(1));
  // The page control counts within the package, so it starts again at 0 in the new section.
  EXPECT_EQ(keyboard->pageControl()->currentPage(), 0);
}

TEST_F(TMEmotKeyboardTest, KeyboardPictureIsWrittenForALook) {
  const auto path = foundation::Sandbox::temporaryDirectory() / "emoticon-keyboard.png";
  std::filesystem::create_directories(path.parent_path());
  // The faces arrive from the workers.
  drain();
  ASSERT_TRUE(ui::testing::renderToPNG(keyboard, path));
  EXPECT_TRUE(testsupport::screenLooksRight());
  ui::testing::keepScreenshot(path, "comments-emoticon-keyboard.png");
}

class TMEmoticonViewTest : public AppWindowFixture {
 protected:
  // The page is created with 3 rows of 7, and setting type 2 afterwards changes it to 2 rows of 5.
  // The tests that follow count their cells in that smaller grid.
  TMEmoticonViewTest() {
    page = TMEmoticonView::initWithFrame({0, 400, 375, 157}, 3, 7);
    page->setEmoticonType(2);
    page->setDelegate(delegate);
    rootController->view()->addSubview(page);
  }
  void tapCell(long cell) {
    ASSERT_TRUE(ui::testing::tapAt(window, page->convertPoint(page->pictureFrame(cell, {2, 2}).center(), nullptr)));
  }
  // Changes the size on a copy, so the emoticon returned by the helper keeps its own. The base is
  // dereferenced, which is why callers first assert that it exists.
  std::shared_ptr<TMEmoticon> emoticonOfSize(const std::string& size) {
    auto base = emoticontest::pictureEmoticon(0);
    auto copy = std::make_shared<TMEmoticon>(*base);
    copy->size = size;
    return copy;
  }
  // Lists the page's image views: the emoticons first and the delete key after them.
  std::vector<std::shared_ptr<ui::AnimatedImageView>> pictures() {
    return ui::testing::findAll<ui::AnimatedImageView>(page);
  }

  std::shared_ptr<TMEmoticonView> page;
  std::shared_ptr<RecordingKeyboardDelegate> delegate = std::make_shared<RecordingKeyboardDelegate>();
};

TEST_F(TMEmoticonViewTest, LastPageWithOneEmoticon) {
  ASSERT_TRUE(emoticontest::pictureEmoticon(0));
  EXPECT_EQ(page->rows(), 2);
  EXPECT_EQ(page->columns(), 5);
  page->setEmoticons({emoticonOfSize("{80, 80}")});
  // The picture (capped at 50) and the delete key.
  ASSERT_EQ(pictures().size(), 2u);
  // The wanted 80 x 80 is cut down to 50 x 50. The delete key stays in the last cell, 9, even when
  // a single emoticon leaves the cells between them empty.
  EXPECT_EQ(pictures()[0]->frame(), page->pictureFrame(0, {50, 50}));
  EXPECT_EQ(pictures()[1]->frame(), page->pictureFrame(9, {30, 30}));
  // Cell 5 is one of the empty ones, so tapping it picks nothing.
  tapCell(5);
  EXPECT_TRUE(delegate->picked.empty());
  tapCell(0);
  tapCell(9);
  EXPECT_EQ(delegate->picked.size(), 1u);
  EXPECT_EQ(delegate->deletes, 1);
}

TEST_F(TMEmoticonViewTest, UnreadableSizeDrawsNothingVisibleButStillPicks) {
  ASSERT_TRUE(emoticontest::pictureEmoticon(0));
  page->setEmoticons({emoticonOfSize("wide")});
  ASSERT_EQ(pictures().size(), 2u);
  // A size that cannot be parsed counts as 0 x 0. The image view still exists, and the tap below
  // still picks, so picking does not depend on the size of the picture.
  EXPECT_EQ(pictures()[0]->frame().size, foundation::Size(0, 0));
  tapCell(0);
  EXPECT_EQ(delegate->picked.size(), 1u);
}

TEST_F(TMEmoticonViewTest, EmptyPageIgnoresTaps) {
  // No emoticons were set on this page, and then even the cell of the delete key stays silent.
  tapCell(9);
  EXPECT_EQ(delegate->deletes, 0);
}

}  // namespace
