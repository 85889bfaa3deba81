// The vertical reader's comment button opens the comment screen of the
// chapter being read: two tabs, the chapter's title, picture and count.
#include <gtest/gtest.h>

#include "app/BOOK/VertComicReadingViewController/KPVCBottomSettingBar.h"
#include "app/BOOK/VertComicReadingViewController/VertReaderTestSupport.h"
#include "app/Comments/TMComments/TMCommentListSlide.h"
#include "app/Comments/TMComments/TMCommentToolBar.h"
#include "app/Comments/TMComments/TMCommentsBaseControler.h"
#include "app/Comments/TMComments/TMCommentsController.h"
#include "app/Comments/TMComments/TMHotCommentController.h"
#include "platform/ui/Button.h"

namespace {

using vertreadertest::VertReaderFixture;

// Drives the whole path a reader takes: open the chapter, wait until it is there, tap the middle
// of the page for the bars, then tap the comment button. Each step depends on the one before, so
// the ASSERT checks stop the test before a missing object is used. The slide's static state is
// reset before and after each test, so none passes it on.
class TMCommentsReaderOpenerTest : public VertReaderFixture {
 protected:
  TMCommentsReaderOpenerTest() { TMCommentListSlide::resetForTesting(); }
  ~TMCommentsReaderOpenerTest() override { TMCommentListSlide::resetForTesting(); }
  void TearDown() override { drain(); }
};

TEST_F(TMCommentsReaderOpenerTest, TheCommentButtonOpensTheChaptersCommentScreen) {
  const auto& chapter = book(vertreadertest::kVerticalBook).chapters[0];
  openVertical(vertreadertest::kVerticalBook, chapter.id);
  ASSERT_TRUE(waitForChapter(chapter.id));
  tapMiddle();
  finishBars();
  ASSERT_TRUE(_vert->bottomBar());
  ASSERT_TRUE(ui::testing::tap(_vert->bottomBar()->commentBtn()));
  settle();

  auto screen = std::dynamic_pointer_cast<TMCommentsBaseControler>(_navigation->topViewController());
  ASSERT_TRUE(screen);
  EXPECT_EQ(screen->loadType(), 1u);
  EXPECT_EQ(screen->selectIndex(), 0);
  EXPECT_EQ(screen->bookid(), vertreadertest::kVerticalBook);
  EXPECT_EQ(screen->chapterid(), chapter.id);
  EXPECT_EQ(screen->chapterTitle(), chapter.name);
  EXPECT_EQ(screen->toolBar()->toolBarBtns().size(), 2u);
  // With load type 1 there are two tab buttons and no author page behind them.
  EXPECT_FALSE(screen->authorVC());
  EXPECT_EQ(screen->commentsVC()->chapterid, chapter.id);
  EXPECT_EQ(screen->hotVC()->chapterid(), chapter.id);
  // A search backwards from position 0 can match only at the very start, so the result 0 means the
  // picture's address begins with the CDN address.
  EXPECT_EQ(screen->chapterThumb().rfind(_vert->cdn(), 0), 0u);
}

}  // namespace
