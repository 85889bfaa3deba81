// Leaving the paged reader (the collect and notification prompts) and the
// top bar's comment and share buttons, as a user meets them.
#include "app/BOOK/KPTopToolBar.h"
#include "app/BookCase/RemindCollectionViewController.h"
#include "app/Comments/KPComments/ChapterCommentsViewController.h"
#include "app/General/Views/CustomSharedView.h"
#include "app/My/PermitPushViewController.h"
#include "app/ThirdPart/BookDetailItem.h"
#include "platform/sdk/NotificationPermission.h"
#include "platform/ui/testing/Query.h"
#include "tests/app/BOOK/ReaderTestSupport.h"

namespace {

using readertest::ReaderFixture;

// Builds on the reader fixture with steps a user would take. The permission state is shared by the
// whole process, so it is reset before and after each test; otherwise the test that grants it
// would change what later ones see.
class KPBookReadingLeaveTest : public ReaderFixture {
 protected:
  KPBookReadingLeaveTest() { sdk::NotificationPermission::resetForTesting(); }
  ~KPBookReadingLeaveTest() override { sdk::NotificationPermission::resetForTesting(); }

  void openRead(long chaptersRead) {
    // Marks chapters as read from the first on: 3 gives 1001001, 1001002 and 1001003. The ID is
    // built with a single digit, so the count must stay below ten. The history is written before
    // the reader opens.
    for (long index = 0; index < chaptersRead; ++index) {
      BookDetailItem item;
      item.bookid = "1001";
      DataBase::sharedDataBase().addDataWithReadedHistory(item, "100100" + std::to_string(index + 1));
    }
    open("1001", "1001001");
    // A failed ASSERT in a helper ends the helper, not the test that called it.
    ASSERT_TRUE(waitForPage("1001001", 0));
  }
  void tapTopBarButton(const std::string& identifier) {
    // The tap on the middle of the page brings up the bars, and the wait lets them finish sliding
    // in, so the button is in place when it is tapped.
    tapReaderAt({187, 333});
    advance(KPTopToolBar::kAnimationDuration + 0.01);
    ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(_window, identifier))) << identifier;
    settle();
  }
  // The prompts lie over the bars, whose collect button says "收藏" too.
  bool tapText(const std::string& text) {
    const auto found = ui::testing::findAllByText(_window, text);
    // Returns false if the text is not on screen, so callers can assert on it before going on.
    const bool tapped = !found.empty() && ui::testing::tap(found.back());
    settle();
    return tapped;
  }
  bool readerShown() const { return ui::testing::visibleViewController(*_window) == _reader; }
  // If the book has no row, the ID read back does not match, and the answer is false.
  bool collectedLocally() const {
    return foundation::stringValue(DataBase::sharedDataBase().selectDataWithItemBid("1001"), "bookid") == "1001";
  }
};

TEST_F(KPBookReadingLeaveTest, WithoutTheChaptersReadBackLeavesAtOnce) {
  // One chapter read is too few for the prompt, while the tests below get it with three.
  openRead(1);
  tapTopBarButton("readerBackButton");
  EXPECT_FALSE(readerShown());
  EXPECT_EQ(ui::testing::visibleViewController(*_window), _home);
}

TEST_F(KPBookReadingLeaveTest, CollectingFromThePromptCollectsOffersNotificationsAndThenLeaves) {
  openRead(3);
  tapTopBarButton("readerBackButton");
  ASSERT_TRUE(ui::testing::showsText(_window, RemindCollectionViewController::kDefaultMainTitle));
  EXPECT_TRUE(readerShown());

  ASSERT_TRUE(tapText(RemindCollectionViewController::kDefaultConfirmText));
  // The book is collected as soon as the button is tapped, while the prompt is still open.
  EXPECT_TRUE(collectedLocally());
  // The prompt shows its toast for a second before it closes.
  advance(1.01);
  settle();
  EXPECT_TRUE(collectedLocally());
  ASSERT_TRUE(ui::testing::showsText(_window, PermitPushViewController::kDefaultMainTitle));
  EXPECT_TRUE(readerShown());

  // Declining notifications still leaves the reader, and the book stays collected.
  ASSERT_TRUE(tapText(PermitPushViewController::kDefaultCancelText));
  EXPECT_EQ(ui::testing::visibleViewController(*_window), _home);
}

TEST_F(KPBookReadingLeaveTest, WithNotificationsOnCollectingLeavesWithoutTheSecondPrompt) {
  // Granted before the reader opens, with a moment for the answer to arrive, so the permission is
  // settled by the time the back button is tapped.
  sdk::NotificationPermission::shared().requestAuthorization(sdk::NotificationType::kAll);
  advance(0.01);
  openRead(3);
  tapTopBarButton("readerBackButton");
  ASSERT_TRUE(tapText(RemindCollectionViewController::kDefaultConfirmText));
  advance(1.01);
  settle();
  EXPECT_TRUE(collectedLocally());
  EXPECT_FALSE(ui::testing::showsText(_window, PermitPushViewController::kDefaultMainTitle));
  EXPECT_EQ(ui::testing::visibleViewController(*_window), _home);
}

TEST_F(KPBookReadingLeaveTest, DecliningThePromptLeavesWithoutCollecting) {
  openRead(3);
  tapTopBarButton("readerBackButton");
  // Declining shows no toast, so the settling inside tapText is enough and no extra second is
  // needed.
  ASSERT_TRUE(tapText(RemindCollectionViewController::kDefaultCancelText));
  EXPECT_FALSE(collectedLocally());
  EXPECT_EQ(ui::testing::visibleViewController(*_window), _home);
}

TEST_F(KPBookReadingLeaveTest, LoggedOutWithoutTheBookInformationLeavesWithoutAPrompt) {
  openRead(3);
  // Three chapters are read, as in the tests that do get the prompt, so the cleared update time is
  // what makes the difference.
  _reader->setUpdateTime("");
  tapTopBarButton("readerBackButton");
  EXPECT_FALSE(ui::testing::showsText(_window, RemindCollectionViewController::kDefaultMainTitle));
  EXPECT_EQ(ui::testing::visibleViewController(*_window), _home);
}

TEST_F(KPBookReadingLeaveTest, TheCommentButtonOpensTheCommentsOfTheChapterRead) {
  openRead(0);
  tapTopBarButton("readerCommentButton");
  // The cast gives null if some other screen is on top, and the assertion then stops the test
  // before the pointer is used.
  auto comments = std::dynamic_pointer_cast<ChapterCommentsViewController>(ui::testing::visibleViewController(*_window));
  ASSERT_TRUE(comments);
  EXPECT_EQ(comments->bookId(), "1001");
  EXPECT_EQ(comments->chapterID(), "1001001");
}

TEST_F(KPBookReadingLeaveTest, TheSharePanelGetsTheCoverPicture) {
  openRead(0);
  tapTopBarButton("readerShareButton");
  auto panels = ui::testing::findAll<CustomSharedView>(_window);
  ASSERT_EQ(panels.size(), 1u);
  // The panel may open before the cover has loaded, so its picture is waited for instead of being
  // checked at once.
  EXPECT_TRUE(waitFor([&] { return panels.front()->image() != nullptr; }));
}

}  // namespace
