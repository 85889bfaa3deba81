// The single-chapter vertical reader: one chapter, a top bar with back and
// the chapter name, no barrage, reward button, title label or footer.
#include "tests/app/BOOK/VertComicReadingViewController/VertReaderTestSupport.h"

namespace {

using vertreadertest::kVerticalBook;
using vertreadertest::VertReaderFixture;

// Opens the single-chapter reader on the shared fixture and checks what it shows, what it leaves
// out and what it puts back on leaving. openSingle() fills _single and leaves _vert null, which
// matters because vbrowser(), and waitForChapter() through it, use _single only while _vert is
// null. The top bar needs the same order as in the full reader: waitForChapter(), tapMiddle(),
// then finishBars().
class VertComicSingleReadingViewControllerTest : public VertReaderFixture {
 protected:
  void openSingle(const std::string& chapterID) {
    _single = VertComicSingleReadingViewController::create();
    _single->setBookID(kVerticalBook);
    _single->setBookTitle(book(kVerticalBook).title);
    _single->setCurrentChapterID(chapterID);
    // No cover, chapter list or view type is set before the push, so the tests see what the reader
    // finds or chooses for itself.
    _navigation->pushViewController(_single, true);
    settle();
  }
};

TEST_F(VertComicSingleReadingViewControllerTest, OpensTheChapterVerticallyWithoutTheFullReadersFurniture) {
  const std::string chapterID = book(kVerticalBook).chapters[1].id;
  openSingle(chapterID);
  ASSERT_TRUE(waitForChapter(chapterID));
  EXPECT_EQ(vbrowser()->bookType(), 1u);
  // Opened without a view type, it records itself as a vertical comic.
  EXPECT_EQ(_single->view_type(), "1");
  EXPECT_EQ(_single->barrageManager(), nullptr);
  EXPECT_EQ(_single->barrageMenuManager(), nullptr);
  EXPECT_EQ(_single->awardBtn(), nullptr);
  EXPECT_EQ(_single->chapterTitleLabel(), nullptr);
  EXPECT_EQ(_single->footerViewIfBookTypeEqualTypeVC(3), nullptr);

  _navigation->popToRootViewController(true);
  settle();
  const auto history = DataBase::sharedDataBase().selectHistoryWithBid(kVerticalBook, chapterID, "0");
  // The browser filled the cover from the book information, so the visit is recorded.
  ASSERT_TRUE(history.has_value());
  EXPECT_EQ(history->view_type, "1");
}

TEST_F(VertComicSingleReadingViewControllerTest, ATapTogglesTheTopBarAndScrollingHidesIt) {
  const auto& chapter = book(kVerticalBook).chapters[0];
  openSingle(chapter.id);
  ASSERT_TRUE(waitForChapter(chapter.id));
  tapMiddle();
  finishBars();
  auto bar = _single->topBar();
  ASSERT_NE(bar, nullptr);
  EXPECT_EQ(bar->titleLabel()->text(), chapter.name);
  EXPECT_TRUE(bar->chapterBtn()->isHidden());
  EXPECT_EQ(ui::testing::findByAccessibilityId(_single->view(), "vertReaderCollectButton"), nullptr);
  // Releases the test's reference, so it cannot keep the bar alive past the null check that
  // follows the scroll.
  bar.reset();

  auto list = vbrowser()->collectionView();
  auto finger = ui::testing::beginDrag(list, {0, 120});
  ui::testing::release(finger, list);
  finishBars();
  EXPECT_EQ(_single->topBar(), nullptr);

  // Scrolling must leave the toggle in step: the next tap has to show the bar again, and only the
  // one after that hides it.
  tapMiddle();
  finishBars();
  ASSERT_NE(_single->topBar(), nullptr);
  tapMiddle();
  finishBars();
  EXPECT_EQ(_single->topBar(), nullptr);
}

TEST_F(VertComicSingleReadingViewControllerTest, BackReturnsAndShowsTheNavigationBarAgain) {
  const auto& chapter = book(kVerticalBook).chapters[0];
  openSingle(chapter.id);
  ASSERT_TRUE(waitForChapter(chapter.id));
  // Establishes that the reader hid the navigation bar, without which finding it visible after
  // going back would prove nothing.
  EXPECT_TRUE(_navigation->isNavigationBarHidden());
  tapMiddle();
  finishBars();
  ASSERT_TRUE(ui::testing::tap(_single->topBar()->backBtn()));
  settle();
  EXPECT_EQ(_navigation->topViewController(), _home);
  EXPECT_FALSE(_navigation->isNavigationBarHidden());
  EXPECT_FALSE(ui::Application::shared()->isStatusBarHidden());
}

}  // namespace
