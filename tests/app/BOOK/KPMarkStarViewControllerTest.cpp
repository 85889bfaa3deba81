// The tail page after the last chapter, reached from the paged reader.
#include "app/BOOK/KPBRComicFooterViewController.h"
#include "app/BOOK/KPMarkStarViewController.h"
#include "platform/ui/Button.h"
#include "tests/app/BOOK/ReaderTestSupport.h"

namespace {

using readertest::ReaderFixture;

class KPMarkStarViewControllerTest : public ReaderFixture {
 protected:
  // Gives null when the controller on screen is of another type, so a test must assert the result
  // before using it.
  std::shared_ptr<KPMarkStarViewController> tailPage() const {
    return std::dynamic_pointer_cast<KPMarkStarViewController>(ui::testing::visibleViewController(*_window));
  }
  // Pushes a tail page directly, without reading to the end of a book. The fields are filled in
  // before the push, so they are in place when the page comes on screen.
  std::shared_ptr<KPMarkStarViewController> showTail(const std::string& status) {
    auto tail = KPMarkStarViewController::create();
    tail->bookid = "1234";
    tail->bookTitle = "星之城";
    tail->status_bz = status;
    tail->get_coin = "0";
    _navigation->pushViewController(tail, false);
    settle();
    return tail;
  }
};

TEST_F(KPMarkStarViewControllerTest, GoingPastTheLastPageOfTheLastChapterOpensTheTailPage) {
  open("1001", "1001006");
  // The reader hands this status on to the tail page, where "3" appears as the finished text
  // checked below.
  _reader->setStatus_bz("3");
  const unsigned long last = static_cast<unsigned long>(chapter("1001006").pageCount - 1);
  ASSERT_TRUE(waitForPage("1001006", 0));
  browser()->scrollToPage(last);
  ASSERT_TRUE(waitForPage("1001006", last));
  // The same tap that turns a page or opens the next chapter; with no chapter left it opens the
  // tail page.
  tapReaderAt({350, 300});
  settle();
  auto tail = tailPage();
  ASSERT_TRUE(tail);
  EXPECT_EQ(tail->bookid, "1001");
  EXPECT_TRUE(ui::testing::showsText(_window, book("1001").title));
  EXPECT_TRUE(ui::testing::showsText(_window, KPBRFooterViewController::kFinishedText));
  EXPECT_TRUE(waitForEveryReply([&] { return _server->calls("get_main_advertising_position").size() == 1; }));
  EXPECT_EQ(_server->lastCall("get_main_advertising_position").parameter("type_map"), "2");

  ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(_window, "tailBackButton")));
  settle();
  // Back removes the tail page alone and returns to the same reader.
  EXPECT_EQ(ui::testing::visibleViewController(*_window), _reader);
}

TEST_F(KPMarkStarViewControllerTest, HomeGoesBackToTheRootOfTheStack) {
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  showTail("1");
  // The tail page lies over the reader, so Home has to pass both to reach the root.
  ASSERT_TRUE(ui::testing::tap(ui::testing::findByAccessibilityId(_window, "tailHomeButton")));
  settle();
  EXPECT_EQ(ui::testing::visibleViewController(*_window), _home);
}

TEST_F(KPMarkStarViewControllerTest, TheSerialStateLineFollowsStatus) {
  struct Case {
    const char* status;
    const char* line;
  };
  // An empty status reads like "1", in progress, while "0" gives an empty line.
  const Case cases[] = {{"1", KPBRFooterViewController::kInProgressText},
                        {"2", KPBRFooterViewController::kStoppedText},
                        {"3", KPBRFooterViewController::kFinishedText},
                        {"", KPBRFooterViewController::kInProgressText},
                        {"0", ""}};
  for (const Case& item : cases) {
    auto tail = showTail(item.status);
    auto serial = tail->footer()->serialStateLabel();
    ASSERT_TRUE(serial) << item.status;
    EXPECT_EQ(serial->text(), item.line) << item.status;
    // Popped after each case so that the tail pages do not pile up on the stack.
    _navigation->popViewController(false);
    settle();
  }
}

TEST_F(KPMarkStarViewControllerTest, TheShareRecordNamesTheBookPage) {
  auto tail = showTail("3");
  const auto share = tail->getShareInfo();
  // Compares just the end of the address, which holds the page and the book id, so the test does
  // not depend on the server's base address.
  EXPECT_TRUE(foundation::stringValue(share, "sharedUrl").ends_with("index.php?m=web_app&c=index&a=show&bid=1234"));
  EXPECT_EQ(foundation::stringValue(share, "bookTitle"), "星之城");
}

}  // namespace
