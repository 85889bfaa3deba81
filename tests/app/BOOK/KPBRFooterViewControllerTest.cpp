// The chapter-end footer on the paged comic's tail page, against the
// stand-in servers: its sections as the replies arrive and every button.
#include <filesystem>

#include "app/BOOK/BookDetail/BookDetailViewController.h"
#include "app/BOOK/BookDetail/VerticalComic/TMBookDetailViewController.h"
#include "app/BOOK/InsterestBookModel.h"
#include "app/BOOK/KPBRComicFooterViewController.h"
#include "app/BOOK/KPBRFunctionButton.h"
#include "app/BOOK/KPMarkStarViewController.h"
#include "app/Comments/TMComments/TMCommentAlmostThreeViewController.h"
#include "app/Comments/TMComments/TMGradeViewController.h"
#include "app/Comments/TMEmotKeyboard/EmoticonTestSupport.h"
#include "app/My/PersonalHomePageController.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTextView.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "platform/foundation/StringFormat.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/HudDriver.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Snapshot.h"
#include "tests/app/BOOK/ReaderTestSupport.h"

namespace {

using readertest::ReaderFixture;

class KPBRFooterViewControllerTest : public ReaderFixture {
 protected:
  // Sets the tail page's fields before the push, since the footer is taken from that page once it
  // is on screen. A failed wait is recorded with EXPECT, because ASSERT returns without a value
  // and cannot be used in a function that returns the footer.
  std::shared_ptr<KPBRComicFooterViewController> showFooter(const std::string& bookID = "1001") {
    auto tail = KPMarkStarViewController::create();
    tail->bookid = bookID;
    tail->bookTitle = book(bookID).title;
    tail->status_bz = "1";
    tail->get_coin = "1";
    tail->coverUrl = _server->imageBase() + "cover/" + bookID + ".jpg";
    tail->updateTime = "1700000000";
    _navigation->pushViewController(tail, false);
    settle();
    auto footer = tail->footer();
    // Every section that arrives moves the ones below it: wait for them all.
    EXPECT_TRUE(waitFor([&] {
      // Checks each section's own data and also that no request is still open, so that no late
      // reply shifts the layout under a test's taps.
      return footer->interestBooksView() != nullptr && !footer->ADInfo().is_null() &&
             !footer->interestBooks().empty() && !footer->authorView()->nameLabel()->text().empty() &&
             commentsArrived(footer) && MHXfrNetworkHandler::sharedInstance()->networkItems().empty();
    }));
    drain();
    return footer;
  }
  // The comment block has its count and, when there are any, its rows.
  static bool commentsArrived(const std::shared_ptr<KPBRComicFooterViewController>& footer) {
    // The cast gives null until the comment controller exists, which counts as not arrived yet.
    auto comments = std::dynamic_pointer_cast<TMCommentAlmostThreeViewController>(footer->commentVC());
    if (!comments || !comments->commentNum()) return false;
    // A count of "0" is complete by itself, as no rows will follow; waiting for rows there would
    // run until the time limit.
    return *comments->commentNum() == "0" || !comments->dataArray().empty();
  }
  // Returns whether the tap landed, so callers can assert on it. It settles in either case, which
  // lets a pushed page or an opened sheet come to rest.
  bool tapId(const std::string& identifier) {
    const bool tapped = ui::testing::tap(ui::testing::findByAccessibilityId(_window, identifier));
    settle();
    return tapped;
  }
  // Scrolls the footer to its end, where the interest books are.
  void scrollToEnd(const std::shared_ptr<KPBRFooterViewController>& footer) {
    auto scroll = footer->contentView();
    // The last offset is the content height less the visible height. It is held at 0 when the
    // content is shorter than the view.
    scroll->setContentOffset({0, std::max(0.0, scroll->contentSize().height - scroll->bounds().height())});
    settle();
  }
  // Gives the controller the user sees, so a page that covers the tail page is found as well.
  std::shared_ptr<ui::ViewController> shown() const { return ui::testing::visibleViewController(*_window); }
};

TEST_F(KPBRFooterViewControllerTest, SectionsFillInAsTheRepliesArrive) {
  auto footer = showFooter();
  // showFooter only waits for some name; this checks that it is the author of this book.
  EXPECT_TRUE(waitFor([&] { return footer->authorView()->nameLabel()->text() == book("1001").author; }));
  EXPECT_EQ(footer->interestBooks().size(), 6u);
  // The book being read must not be recommended to its own reader.
  for (const auto& model : footer->interestBooks()) EXPECT_NE(model->bookid, "1001");
  EXPECT_FALSE(footer->ADInfo().empty());

  // Header, banner, comments and interest books stack with their gaps.
  auto header = footer->headerView();
  // The gaps from top to bottom are 28 above the button bar, 16 on either side of the banner, none
  // above the interest books and 16 at the very end.
  EXPECT_DOUBLE_EQ(footer->functionView()->frame().minY(), footer->authorView()->frame().maxY() + 28);
  EXPECT_DOUBLE_EQ(header->frame().height(), footer->functionView()->frame().maxY());
  EXPECT_DOUBLE_EQ(footer->ADBanner()->frame().minY(), header->frame().maxY() + 16);
  EXPECT_DOUBLE_EQ(footer->commentsView()->frame().minY(), footer->ADBanner()->frame().maxY() + 16);
  auto interest = footer->interestBooksView();
  EXPECT_DOUBLE_EQ(interest->frame().minY(), footer->commentsView()->frame().maxY());
  EXPECT_DOUBLE_EQ(footer->contentView()->contentSize().height, interest->frame().maxY() + 16);
  // The heading starts below the visible part, so it must be missing before the scroll and found
  // after it.
  EXPECT_FALSE(ui::testing::showsText(_window, KPBRFooterViewController::kInterestHeading));
  scrollToEnd(footer);
  EXPECT_TRUE(ui::testing::showsText(_window, KPBRFooterViewController::kInterestHeading));

  // Not graded yet: the score button keeps its icon.
  EXPECT_FALSE(footer->functionView()->scoreBtn()->centerTitleLabel());

  const auto request = _server->lastCall("get_private_recommend.php");
  EXPECT_EQ(request.parameter("id"), "1001");
  EXPECT_EQ(request.parameter("sex"), "0");
  EXPECT_EQ(request.parameter("check"), "[1,2,3]");
  EXPECT_EQ(_server->lastCall("get_main_advertising_position").parameter("type_map"), "2");

  const auto path = std::filesystem::temp_directory_path() / "brimel-chapter-footer.png";
  // The picture is taken after the scroll, so it shows the end of the footer.
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, path));
  ui::testing::keepScreenshot(path, "chapter-footer.png");
  // Removed only after keepScreenshot has had the file.
  std::filesystem::remove(path);
}

TEST_F(KPBRFooterViewControllerTest, GradingShowsTheNewAverageAndTheGradedPopUp) {
  logIn("1");
  auto footer = showFooter();
  ASSERT_TRUE(tapId("footerScoreButton"));
  ASSERT_TRUE(ui::testing::showsText(_window, TMGradeViewController::kToGradeText));
  ASSERT_TRUE(tapId("gradeStar4"));
  ASSERT_TRUE(tapId("gradeSubmit"));
  // The score is set when the reply arrives, so the request and the circle are read after this
  // wait.
  ASSERT_TRUE(waitFor([&] { return footer->myScore() == 4; }));
  EXPECT_EQ(_server->lastCall("grade_book.php").parameter("star"), "4");
  EXPECT_EQ(_server->lastCall("grade_book.php").parameter("userid"), "1");
  auto circle = footer->functionView()->scoreBtn()->centerTitleLabel();
  ASSERT_TRUE(circle);
  // The circle shows the average over all grades with one decimal, not the user's own 4, so it is
  // compared with the footer's averageScore.
  EXPECT_EQ(circle->text(), foundation::StringFormat::format("%.1f", {footer->averageScore()}));
  EXPECT_TRUE(ui::testing::showsText(_window, TMGradeViewController::kGradedText));

  // A footer made later shows the grade at once.
  auto again = showFooter();
  EXPECT_TRUE(waitFor([&] { return again->functionView()->scoreBtn()->centerTitleLabel() != nullptr; }));
}

TEST_F(KPBRFooterViewControllerTest, LoggedOutGradingAsksForTheLogin) {
  auto footer = showFooter();
  ASSERT_TRUE(tapId("footerScoreButton"));
  ASSERT_TRUE(tapId("gradeStar5"));
  ASSERT_TRUE(tapId("gradeSubmit"));
  // A star can be picked while logged out; it is the submit that turns to the login, and nothing
  // may reach the server.
  EXPECT_TRUE(_server->calls("grade_book.php").empty());
  EXPECT_NE(shown(), footer->parentViewController());
}

TEST_F(KPBRFooterViewControllerTest, ACommentGoesOutWithoutAChapterAndClosesTheSheet) {
  logIn("1");
  auto footer = showFooter();
  ASSERT_TRUE(tapId("footerCommentButton"));
  // Held in a local pointer so the sheet can still be examined at the end, when the footer has let
  // go of it.
  auto sheet = footer->emoKeyBoard();
  ASSERT_TRUE(sheet);
  EXPECT_EQ(sheet->whatToCommentLabel()->text(), "章节不限");

  // Only blanks are refused.
  sheet->textView()->insertText("   \n");
  ASSERT_TRUE(tapId("commentSheetSend"));
  EXPECT_TRUE(_server->calls("write_comment").empty());

  // Clears the blanks first, because insertText adds to the text already there.
  sheet->textView()->setText("");
  sheet->textView()->insertText("画得真好");
  ASSERT_TRUE(tapId("commentSheetSend"));
  // The footer drops the sheet once the comment has been sent, so this also waits for the request
  // checked below.
  ASSERT_TRUE(waitFor([&] { return !footer->emoKeyBoard(); }));
  const auto call = _server->lastCall("write_comment");
  EXPECT_EQ(call.parameter("content"), "画得真好");
  // Chapter 0 is what is sent for a comment on the whole book, matching the label checked above.
  EXPECT_EQ(call.parameter("chapterid"), "0");
  EXPECT_EQ(call.parameter("bid"), "1001");
  // Dropping the pointer is not enough: the sheet must also have left the view tree.
  EXPECT_FALSE(sheet->superview());
}

TEST_F(KPBRFooterViewControllerTest, ALongCommentIsCutAt140Characters) {
  logIn("1");
  auto footer = showFooter();
  ASSERT_TRUE(tapId("footerCommentButton"));
  auto text = footer->emoKeyBoard()->textView();
  std::string hundredForty;
  // Each of these characters takes three bytes in UTF-8, so 140 of them are 420 bytes. A limit
  // counted in bytes would fail the first case.
  for (int index = 0; index < 140; ++index) hundredForty += "字";
  struct Case {
    std::string typed;
    bool toast;
  };
  // Exactly 140 characters pass without a toast; with 141 the last one is cut and the toast
  // appears.
  for (const Case& c : {Case{hundredForty, false}, Case{hundredForty + "字", true}}) {
    SCOPED_TRACE(c.toast);
    text->setText("");
    text->insertText(c.typed);
    EXPECT_EQ(text->text(), hundredForty);
    EXPECT_EQ(ui::testing::isHUDShowingText(_window, "最多输入140个字哦~"), c.toast);
    // Gives a toast time to go before the next case looks for one.
    advance(2);
  }
}

TEST_F(KPBRFooterViewControllerTest, CuttingAtTheLimitKeepsEmoticonPictures) {
  logIn("1");
  auto footer = showFooter();
  ASSERT_TRUE(tapId("footerCommentButton"));
  auto text = footer->emoKeyBoard()->textView();
  auto emoticon = emoticontest::pictureEmoticon(0);
  ASSERT_TRUE(emoticon);
  text->insertEmoticon(*emoticon);
  // The picture counts as one character, so 1 + 150 is cut to 140: the picture and 139 letters.
  text->insertText(std::string(150, 'a'));
  EXPECT_EQ(text->attributedText().length(), 140u);
  EXPECT_EQ(text->attributedText().attachments().size(), 1u);
  // emoticonsText writes the picture back as its text code, so this string is longer than the 140
  // characters shown.
  EXPECT_EQ(text->emoticonsText(), emoticon->chs + std::string(139, 'a'));
}

TEST_F(KPBRFooterViewControllerTest, LoggedOutTheCommentButtonOpensTheLogin) {
  auto footer = showFooter();
  ASSERT_TRUE(tapId("footerCommentButton"));
  // Unlike grading, commenting asks for the login at once, before any sheet is made.
  EXPECT_FALSE(footer->emoKeyBoard());
  EXPECT_NE(shown(), footer->parentViewController());
}

TEST_F(KPBRFooterViewControllerTest, TheAdOpensWhatItsTypeNames) {
  auto footer = showFooter();
  // The rest of the test depends on the fixture's ad being of type 2, which opens the detail page
  // of the book whose id is in value.
  ASSERT_EQ(foundation::stringValue(footer->ADInfo(), "type"), "2");
  ASSERT_TRUE(tapId("footerAdBanner"));
  auto detail = std::dynamic_pointer_cast<BookDetailViewController>(shown());
  ASSERT_TRUE(detail);
  EXPECT_EQ(detail->bookId(), foundation::stringValue(footer->ADInfo(), "value"));

  // Types outside 1 to 4 open nothing.
  _navigation->popViewController(false);
  settle();
  footer->setADInfo(foundation::Value{{"type", "5"}, {"id", "9"}});
  // Called directly, so the new type is used without a tap on the banner.
  footer->adImageViewHandler();
  settle();
  EXPECT_EQ(shown(), footer->parentViewController());
}

TEST_F(KPBRFooterViewControllerTest, AnInterestBookOpensTheDetailPageOfItsKind) {
  auto footer = showFooter();
  // A copy, so the indexes stay valid whatever the footer does with its own list.
  const auto books = footer->interestBooks();
  // The first three fill the row; the others lie beyond its right edge.
  for (std::size_t index = 0; index < 3; ++index) {
    // Sections laid out late (comment texts) can still move the row: scroll to it before each tap.
    scrollToEnd(footer);
    ASSERT_TRUE(tapId("footerInterestBook" + std::to_string(index)));
    auto page = shown();
    // View type "0" is the paged comic with its own detail page; other types open the vertical
    // one.
    if (books[index]->view_type == "0") {
      EXPECT_TRUE(std::dynamic_pointer_cast<BookDetailViewController>(page)) << index;
    } else {
      EXPECT_TRUE(std::dynamic_pointer_cast<TMBookDetailViewController>(page)) << index;
    }
    // Goes back to the footer, or the next tap would look for its tile on the wrong page.
    _navigation->popViewController(false);
    settle();
  }
}

TEST_F(KPBRFooterViewControllerTest, TheAvatarOpensTheAuthorsHomePage) {
  auto footer = showFooter();
  // showFooter waits for the author's name but not for authorInfo, so the test waits for it before
  // it taps the avatar.
  ASSERT_TRUE(waitFor([&] { return !footer->authorInfo().empty(); }));
  ASSERT_TRUE(tapId("footerAuthorAvatar"));
  auto home = std::dynamic_pointer_cast<PersonalHomePageController>(shown());
  ASSERT_TRUE(home);
  EXPECT_EQ(home->personalID(), book("1001").authorId);
}

TEST_F(KPBRFooterViewControllerTest, CollectingFollowsTheCollectionNotice) {
  auto footer = showFooter();
  auto collect = footer->functionView()->collectBtn();
  EXPECT_FALSE(collect->isSelected());
  ASSERT_TRUE(tapId("footerCollectButton"));
  // The button follows within the tap's own settling time, and the book is then also in the local
  // database.
  EXPECT_TRUE(collect->isSelected());
  EXPECT_EQ(foundation::stringValue(DataBase::sharedDataBase().selectDataWithItemBid("1001"), "bookid"), "1001");

  // A notice about another book leaves the button alone.
  foundation::NotificationCenter::defaultCenter().post("bookCollectionStatusChanged", nullptr,
                                                       foundation::Value{{"bookID", "1002"}, {"collected", "0"}});
  // The notice says that 1002 is no longer collected. Without a comparison of the ids it would
  // have cleared this button, which belongs to 1001.
  EXPECT_TRUE(collect->isSelected());
}

}  // namespace
