// The vertical reader's chapter-end footers as a reader meets them: the
// kind by the chapter's position, the switch bar's buttons, what each kind
// asks the servers for, the height that follows the content, and switching
// chapters from the footer.
#include "app/BOOK/KPBRFunctionView.h"
#include "app/BOOK/KPBRSwithChapterButton.h"
#include "app/BOOK/KPBRVertLastFooterViewController.h"
#include "app/BOOK/KPBRVertNotLastFooterViewController.h"
#include "app/General/Categorys/UIViewFrame.h"
#include "platform/foundation/Value.h"
#include "platform/sdk/Analytics.h"
#include "tests/app/BOOK/VertComicReadingViewController/VertReaderTestSupport.h"
#include <filesystem>

#include "platform/ui/ScrollView.h"
#include "platform/ui/testing/Snapshot.h"

namespace {

using vertreadertest::kVerticalBook;
using vertreadertest::VertReaderFixture;

// Opens chapters of the vertical book by index and checks the footer the reader provides for them.
// footerFor does the common part: open, wait for the chapter, ask for the footer's view, then
// fetch the controller behind it. The tests go on from there to its subviews, the requests
// recorded by the server and the analytics records. A footer belongs to one chapter, so after a
// switch it has to be asked for and fetched again.
class VertComicReaderFootersTest : public VertReaderFixture {
 protected:
  // The analytics object is shared by the whole process. Clearing it before and after a test keeps
  // exact counts, such as the single previous event, free of records from other tests.
  VertComicReaderFootersTest() { sdk::Analytics::shared().clearRecords(); }
  ~VertComicReaderFootersTest() override { sdk::Analytics::shared().clearRecords(); }

  std::string chapterAt(std::size_t index) const { return book(kVerticalBook).chapters[index].id; }
  // Opens a chapter and asks for its footer as the browser does.
  std::shared_ptr<KPBRVertBaseFooterViewController> footerFor(std::size_t index) {
    openVertical(kVerticalBook, chapterAt(index));
    // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a value.
    // The run therefore goes on after a failure, and callers check the footer for null.
    EXPECT_TRUE(waitForChapter(chapterAt(index)));
    auto view = _vert->footerViewIfBookTypeEqualTypeVC(vbrowser()->getCurrentChapterStatus());
    EXPECT_NE(view, nullptr);
    // With ten chapters, index 9 is the last, since 9 + 1 equals the size; lower ones take the
    // not-last footer.
    const bool last = index + 1 == book(kVerticalBook).chapters.size();
    return std::dynamic_pointer_cast<KPBRVertBaseFooterViewController>(last ? _vert->lastFooter()
                                                                            : _vert->notLastFooter());
  }
  // Both conditions count: a disabled button at full alpha is not dimmed, nor is a faded one that
  // still takes taps.
  static bool dimmed(const std::shared_ptr<KPBRSwithChapterButton>& button) {
    return !button->isEnabled() && button->alpha() == VertComicReadingViewController::kDimmedAlpha;
  }
};

TEST_F(VertComicReaderFootersTest, TheFirstChapterEndsWithTheNotLastFooterItsPreviousDimmed) {
  auto footer = footerFor(0);
  ASSERT_NE(std::dynamic_pointer_cast<KPBRVertNotLastFooterViewController>(footer), nullptr);
  EXPECT_EQ(footer->chapterID(), chapterAt(0));
  EXPECT_TRUE(dimmed(footer->swithChapterView()->preBtn()));
  EXPECT_FALSE(footer->swithChapterView()->nextBtn()->isHidden());
  // Style 1 goes with the not-last footer; the last chapter's test expects 0.
  EXPECT_EQ(footer->functionView()->style(), 1u);
  EXPECT_EQ(footer->functionView()->tipLabel()->text(), KPBRFunctionView::kNotLastTip);
  advance(1);
  // Neither the author nor the interest books are asked for; score and ad are.
  EXPECT_TRUE(waitForEveryReply([&] { return !_server->calls("get_main_advertising_position").empty(); }));
  // Checked after the wait above, because an empty call list straight after opening would prove
  // nothing.
  EXPECT_TRUE(_server->calls("get_book_author").empty());
  EXPECT_TRUE(_server->calls("get_private_recommend.php").empty());
}

TEST_F(VertComicReaderFootersTest, AMiddleChapterUsesBothSwitchButtons) {
  // Index 4 has to be neither first nor last, so the book needs at least six chapters.
  auto footer = footerFor(4);
  ASSERT_NE(std::dynamic_pointer_cast<KPBRVertNotLastFooterViewController>(footer), nullptr);
  EXPECT_TRUE(footer->swithChapterView()->preBtn()->isEnabled());
  EXPECT_EQ(footer->swithChapterView()->preBtn()->alpha(), 1.0);
  EXPECT_FALSE(footer->swithChapterView()->nextBtn()->isHidden());
}

TEST_F(VertComicReaderFootersTest, TheLastChapterEndsWithTheAuthorAndInterestBooksAndNoNextButton) {
  const std::size_t last = book(kVerticalBook).chapters.size() - 1;
  auto footer = footerFor(last);
  ASSERT_NE(std::dynamic_pointer_cast<KPBRVertLastFooterViewController>(footer), nullptr);
  EXPECT_TRUE(footer->swithChapterView()->nextBtn()->isHidden());
  EXPECT_TRUE(footer->swithChapterView()->preBtn()->isEnabled());
  EXPECT_EQ(footer->functionView()->style(), 0u);
  // The event is recorded by the time the footer has been asked for; the test has not scrolled to
  // it.
  EXPECT_FALSE(sdk::Analytics::shared().events(KPBRVertLastFooterViewController::kShownEvent).empty());
  ASSERT_TRUE(waitForEveryReply([&] { return !_server->calls("get_book_author").empty(); }));
  ASSERT_TRUE(waitForEveryReply([&] { return !_server->calls("get_private_recommend.php").empty(); }));
  // The switch bar sits 16 below the support bar, at the header's end.
  EXPECT_DOUBLE_EQ(footer->swithChapterView()->frame().y(), footer->functionView()->frame().maxY() + 16);
  EXPECT_DOUBLE_EQ(footer->headerView()->frame().height(), footer->swithChapterView()->frame().maxY());
}

TEST_F(VertComicReaderFootersTest, AFooterIsAsTallAsItsContentWhoeverChangesItsFrame) {
  auto footer = footerFor(0);
  advance(1);
  auto root = footer->view();
  const double content = footer->contentView()->frame().height();
  EXPECT_DOUBLE_EQ(root->frame().height(), content);
  // The footer's content does not scroll by itself, so anything beyond the root's height would be
  // out of reach. That is why the root must match the content.
  EXPECT_FALSE(footer->contentView()->isScrollEnabled());
  EXPECT_DOUBLE_EQ(content, footer->commentsView()->frame().maxY() + 16);
  // A height of 40 is set from outside, as a container might do. The footer must return to the
  // content height measured before.
  root->setFrame({0, 0, root->frame().width(), 40});
  EXPECT_DOUBLE_EQ(root->frame().height(), content);
}

TEST_F(VertComicReaderFootersTest, ANewChapterGetsANewFooterOfItsKind) {
  auto first = footerFor(0);
  // The test gives up its own strong reference, otherwise the old footer would stay alive through
  // it and expired() could not become true.
  std::weak_ptr<KPBRVertBaseFooterViewController> old = first;
  first.reset();
  vbrowser()->clickTurnToNextChapter();
  ASSERT_TRUE(waitForChapter(chapterAt(1)));
  // Called for its effect, not its result: notLastFooter() is read next and must already hold the
  // new chapter's footer.
  _vert->footerViewIfBookTypeEqualTypeVC(vbrowser()->getCurrentChapterStatus());
  auto now = std::dynamic_pointer_cast<KPBRVertBaseFooterViewController>(_vert->notLastFooter());
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->chapterID(), chapterAt(1));
  // Either outcome is accepted: the old footer is gone, or something still holds it but it has
  // left its parent controller. The expired() test comes first so that lock() is not dereferenced
  // when null.
  EXPECT_TRUE(old.expired() || old.lock()->parentViewController() == nullptr);
}

TEST_F(VertComicReaderFootersTest, TheSwitchBarsButtonsChangeChaptersAndPreviousIsCounted) {
  auto footer = footerFor(1);
  // The handler is called directly, so the footer need not be scrolled into view for a touch.
  footer->nextBtnDidClicked(*footer->swithChapterView()->nextBtn());
  ASSERT_TRUE(waitForChapter(chapterAt(2)));
  EXPECT_TRUE(sdk::Analytics::shared().events(KPBRVertBaseFooterViewController::kPreviousEvent).empty());

  // The reader has moved from index 1 to 2, so the earlier footer is out of date; going back must
  // start from the footer of index 2.
  _vert->footerViewIfBookTypeEqualTypeVC(vbrowser()->getCurrentChapterStatus());
  auto now = std::dynamic_pointer_cast<KPBRVertBaseFooterViewController>(_vert->notLastFooter());
  ASSERT_NE(now, nullptr);
  now->preBtnDidClicked(*now->swithChapterView()->preBtn());
  ASSERT_TRUE(waitForChapter(chapterAt(1)));
  EXPECT_EQ(sdk::Analytics::shared().events(KPBRVertBaseFooterViewController::kPreviousEvent).size(), 1u);
}

TEST_F(VertComicReaderFootersTest, TheFirstInterestBookIsCountedAsInterestPointOne) {
  auto footer = footerFor(0);
  // The argument counts from 0 and the reported name from 1, so 0 must give 兴趣点1.
  footer->MOBInterest(0);
  const auto records = sdk::Analytics::shared().events(KPBRVertBaseFooterViewController::kInterestEvent);
  ASSERT_FALSE(records.empty());
  EXPECT_EQ(records.front().attributes, (foundation::Value{{"点击条漫最新章节尾页兴趣点", "兴趣点1"}}));
}

TEST_F(VertComicReaderFootersTest, TheFooterShowsAfterTheChaptersLastPicture) {
  openVertical(kVerticalBook, chapterAt(0));
  ASSERT_TRUE(waitForChapter(chapterAt(0)));
  auto list = vbrowser()->collectionView();
  // The furthest offset is the content height less the visible height: 3000 and 667 give 2333. The
  // max keeps it at 0 when the content is shorter than the list.
  ui::testing::scrollTo(list, {0, std::max(0.0, list->contentSize().height - list->bounds().height())});
  advance(1);
  // Unlike the other tests, this one does not ask for the footer itself; scrolling the browser
  // must have brought it up. The window check then proves that its view is attached, not just
  // created.
  auto footer = _vert->notLastFooter();
  ASSERT_NE(footer, nullptr);
  EXPECT_TRUE(footer->view()->window() != nullptr);
  auto path = std::filesystem::temp_directory_path() / "brimel-vertical-footer.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, path));
  ui::testing::keepScreenshot(path, "vertical-footer.png");
  std::filesystem::remove(path);
  // The end of the scroll is the footer's support bar, ad and comments.
  EXPECT_TRUE(ui::testing::showsText(_window, "分享"));
}

}  // namespace
