// The comment thread of a vertical comic against the stand-in servers: a main
// comment that does not arrive and the picture that asks again, deleting the
// main comment, the 140-character limit of a reply, and the chapter bar of a
// comment written on a chapter.
#include <gtest/gtest.h>

#include <functional>

#include "app/BOOK/BookDetail/VerticalComic/VerticalDetailTestSupport.h"
#include "app/BOOK/VertComicReadingViewController/VertComicSingleReadingViewController.h"
#include "app/Comments/TMComments/TMCommentListSlide.h"
#include "app/Comments/TMComments/TMCommentsDetailControler.h"
#include "app/Comments/TMComments/TMCommentsDetailHeader.h"
#include "app/Comments/TMComments/TMCommentsHeaderView.h"
#include "app/General/Views/ReplyStates.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/CFRTTextView.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTextView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/NavigationBar.h"
#include "platform/ui/Pasteboard.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Typing.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;
using verticaltest::VerticalDetailFixture;

// Both open() and the chapter test pass this to comic(), so the thread, the chapter it names and
// the reader opened from it belong to the same book.
constexpr int kThreadBook = 3;

// Each test opens a thread through open(), which hooks up the callback that fills reloaded and
// poppedBeforeReload. A test that needs particular answers installs them with answerMainComment()
// first, because opening the thread already asks for the main comment.
class TMCommentsDetailControlerFlowsTest : public VerticalDetailFixture {
 protected:
  // The slide's state is static and so outlives a test. Resetting it on both sides means a test
  // neither inherits that state nor leaves any behind.
  TMCommentsDetailControlerFlowsTest() { TMCommentListSlide::resetForTesting(); }
  ~TMCommentsDetailControlerFlowsTest() override { TMCommentListSlide::resetForTesting(); }

  void SetUp() override {
    VerticalDetailFixture::SetUp();
    _navigation->navigationBar()->setTranslucent(false);
  }
  // Layout jobs still queued must run before the next test swaps the executor.
  void TearDown() override { drain(); }

  // Sets everything on the controller before pushing it, then lets the push settle. The caller
  // still has to wait for the server's replies.
  std::shared_ptr<TMCommentsDetailControler> open(const std::string& commentid) {
    auto thread = TMCommentsDetailControler::create();
    thread->setBookid(comic(kThreadBook).id);
    thread->setBookTitle(comic(kThreadBook).title);
    thread->setCommentid(commentid);
    thread->setChapterThumb("http://127.0.0.1/cover.jpg");
    // The thread keeps this block, so the block holds the thread weakly; a shared pointer here
    // would make the two keep each other alive.
    thread->setReloadTableBlock([this, weak = std::weak_ptr<TMCommentsDetailControler>(thread)](const std::string& id) {
      reloaded.push_back(id);
      // Whether the thread has already left the top of the stack can only be seen at the moment of
      // the call. Checked after the test has settled, it would be true whichever came first.
      poppedBeforeReload = top() != weak.lock();
    });
    _navigation->pushViewController(thread, true);
    settle();
    return thread;
  }
  // The main comment as the server's next answers give it.
  void answerMainComment(std::function<devserver::DevReply()> reply) {
    // The reply function runs again for each request, so one that counts its calls can give a
    // different answer every time.
    _server->router().action(devserver::ServerRole::comic, "Comment", "get_comment230",
                             [reply](const devserver::DevRequest&, devserver::ServerContext&) { return reply(); });
  }
  // Once every reply asked for has landed (the spinner shows until the
  // last), lets it fade out.
  void finishSpinner() {
    // The condition is always true, so only the outstanding replies decide when this wait ends.
    EXPECT_TRUE(waitForEveryReply([] { return true; }));
    advance(ui::StatusHUD::kFadeDuration + 0.05);
  }

  std::vector<std::string> reloaded;
  bool poppedBeforeReload = false;
};

TEST_F(TMCommentsDetailControlerFlowsTest, AMainCommentThatFailsShowsAPictureThatAsksAgain) {
  // Steps through the answers: requests 1 to 3 fail in three different ways, and the fourth and
  // later ones succeed. Each tap on the picture is expected to add one request.
  int answered = 0;
  answerMainComment([&answered] {
    ++answered;
    if (answered == 1) return devserver::DevReply::failure(1, "出错了");
    if (answered == 2) return devserver::DevReply::bytes("not json", "text/html");
    if (answered == 3) return devserver::DevReply::bytes("oops", "text/plain", 500);
    Value item{{"id", "90003"},   {"userid", "102"}, {"username", "读者"}, {"content", "好看"},
               {"creat_at", "0"}, {"support", "7"},  {"reply_count", "3"}, {"is_praise", "0"},
               {"chapterid", "0"}};
    return devserver::DevReply::success(Value{{"cdn", "http://127.0.0.1/"}, {"data", Value::array({item})}});
  });
  auto thread = open("90003");

  // Refused, then not JSON: the failure with its words, no toast, no header.
  ASSERT_TRUE(waitFor([&] { return ReplyStates::showsFailure(*thread); }));
  finishSpinner();
  EXPECT_FALSE(thread->mainCommentHeader());
  // The server's own message comes first and the invitation to tap follows it: "出错了" becomes
  // "出错了，点击重新加载".
  EXPECT_TRUE(shows("出错了，点击重新加载"));
  EXPECT_FALSE(showsToast("网络请求失败"));
  // Kept so that, after the second failure, the test can check that this very picture has left the
  // screen and not merely that some picture is showing.
  auto first = find("netErrorPicture");
  ASSERT_TRUE(first);
  ASSERT_TRUE(ui::testing::tap(first));
  // The first failure alone would satisfy showsFailure, so the count has to show that the second
  // request was answered.
  ASSERT_TRUE(waitFor([&] { return answered == 2 && ReplyStates::showsFailure(*thread); }));
  finishSpinner();
  // A body that isn't JSON carries no message to show, so the fixed text appears instead.
  EXPECT_TRUE(shows(ReplyStates::kFailedText));
  EXPECT_FALSE(first->superview()) << "one failure at a time";

  // A server error is a failed request: the failure says so.
  ASSERT_TRUE(ui::testing::tap(find("netErrorPicture")));
  ASSERT_TRUE(waitFor([&] { return answered == 3 && shows("网络请求失败，点击重新加载"); }));
  ASSERT_TRUE(ReplyStates::showsFailure(*thread));
  finishSpinner();
  advance(3);

  // The comment arrives: the failure goes and the header and replies show.
  ASSERT_TRUE(ui::testing::tap(find("netErrorPicture")));
  ASSERT_TRUE(waitFor([&] { return thread->mainCommentHeader() != nullptr && !thread->dataArray().empty(); }));
  EXPECT_FALSE(ReplyStates::showsFailure(*thread));
  EXPECT_FALSE(shows("网络请求失败"));
  EXPECT_EQ(_server->lastCall("get_comment230").parameter("commentid"), "90003");
}

TEST_F(TMCommentsDetailControlerFlowsTest, DeletingTheMainCommentLeavesTheThreadThenTellsTheOpener) {
  auto thread = open("90002");
  ASSERT_TRUE(waitFor([&] { return thread->mainCommentHeader() != nullptr; }));
  finishSpinner();
  // Read from the loaded comment, so the login below is the author's whatever user the server's
  // data names.
  const std::string owner = thread->mainCommentHeader()->dataModel()->userid;

  // Refused while logged out: the thread stays and the opener hears nothing.
  thread->deleteCommentWithCommentID("90002");
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("del_comment") == 1 && !ui::StatusHUD::isVisible(); }));
  EXPECT_EQ(top(), thread);
  EXPECT_TRUE(reloaded.empty());
  back();

  // Its author deletes it from the header's button.
  logIn(owner);
  thread = open("90002");
  ASSERT_TRUE(waitFor([&] { return thread->mainCommentHeader() != nullptr; }));
  finishSpinner();
  // The first replies scroll the header away: the user scrolls back up to it.
  ASSERT_TRUE(waitFor([&] { return !thread->dataArray().empty(); }));
  advance(1);
  ASSERT_TRUE(ui::testing::scrollTo(thread->tableView(), {0, 0}));
  auto header = thread->mainCommentHeader();
  ASSERT_EQ(header->reportOrDeleteBtn()->currentTitle(), "删除");
  ASSERT_TRUE(ui::testing::tap(header->reportOrDeleteBtn()));
  ASSERT_TRUE(ui::testing::isAlertVisible());
  EXPECT_EQ(ui::testing::visibleAlert()->message, "是否删除该评论？");
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  // The refused attempt left reloaded empty, so the first entry can only come from this deletion.
  // The comparison below also proves that the opener is told just once.
  ASSERT_TRUE(waitFor([&] { return !reloaded.empty(); }));
  EXPECT_EQ(reloaded, (std::vector<std::string>{"90002"}));
  EXPECT_TRUE(poppedBeforeReload);
  EXPECT_EQ(_server->lastCall("del_comment").parameter("commentid"), "90002");
  EXPECT_EQ(_server->lastCall("del_comment").parameter("userid"), owner);
  settle();
  EXPECT_NE(top(), thread);
}

TEST_F(TMCommentsDetailControlerFlowsTest, ARepliesTextStopsAt140Characters) {
  auto thread = open("90001");
  ASSERT_TRUE(waitFor([&] { return thread->dataArray().size() == 7; }));
  finishSpinner();
  logIn("101");
  thread->commentBtnClick();
  auto sheet = thread->emoKeyBoard();
  ASSERT_TRUE(sheet);
  auto text = sheet->textView();

  // Typed up to the limit, then one more.
  const std::string hundredForty(140, 'a');
  ASSERT_TRUE(ui::testing::typeText(hundredForty));
  EXPECT_EQ(text->text(), hundredForty);
  EXPECT_FALSE(showsToast("最多输入140个字哦~"));
  // One character but three bytes in UTF-8. It would be the 141st character, so the text stays as
  // it was and the toast appears only now.
  ASSERT_TRUE(ui::testing::typeText("好"));
  EXPECT_TRUE(showsToast("最多输入140个字哦~"));
  EXPECT_EQ(text->text(), hundredForty);
  EXPECT_EQ(text->selectedRange().location, 140u);

  // A long paste keeps its first 140 characters.
  text->setText("");
  // 150 characters are 450 bytes in UTF-8, and the 140 kept are 420. A limit counted in bytes
  // would stop after 46 whole characters, so this paste tells the two apart.
  std::string pasted;
  for (int i = 0; i < 150; ++i) pasted += "字";
  ui::Pasteboard::general().setString(pasted);
  text->paste();
  std::string kept;
  for (int i = 0; i < 140; ++i) kept += "字";
  EXPECT_EQ(text->text(), kept);
  // The general pasteboard is shared, so the pasted text is cleared for whatever runs next.
  ui::Pasteboard::general().setString("");
}

TEST_F(TMCommentsDetailControlerFlowsTest, ACommentOnAChapterShowsThatChapterAndItsPictureOpensIt) {
  const auto& book = comic(kThreadBook);
  const auto& chapter = book.chapters.back();
  // Captures a copy of the chapter, although chapter itself is a reference, so the handler doesn't
  // depend on this function's locals.
  answerMainComment([chapter] {
    Value item{{"id", "90004"},   {"userid", "102"},          {"username", "读者"},
               {"content", "好看"}, {"creat_at", "0"},         {"support", "7"},
               {"reply_count", "0"}, {"is_praise", "0"},       {"chapterid", chapter.id},
               {"chapter_info", Value{{"thumb", "chapter/1.jpg"}, {"name", chapter.name}}}};
    return devserver::DevReply::success(Value{{"cdn", "http://127.0.0.1/"}, {"data", Value::array({item})}});
  });
  auto thread = open("90004");
  ASSERT_TRUE(waitFor([&] { return thread->mainCommentHeader() != nullptr; }));
  finishSpinner();
  EXPECT_EQ(thread->chapterid(), chapter.id);
  // The cdn prefix and the relative thumb are joined, and the result replaces the cover.jpg
  // address that open() had set.
  EXPECT_EQ(thread->chapterThumb(), "http://127.0.0.1/chapter/1.jpg");
  EXPECT_EQ(thread->headerView()->titleLabel()->text(), chapter.name);
  EXPECT_EQ(thread->mainCommentHeader()->dataModel()->from, "来自" + chapter.name);

  ASSERT_TRUE(ui::testing::tap(thread->headerView()->thumbImageView()));
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<VertComicSingleReadingViewController>(top()) != nullptr; }));
  auto reader = std::dynamic_pointer_cast<VertComicSingleReadingViewController>(top());
  EXPECT_EQ(reader->currentChapterID(), chapter.id);
  EXPECT_EQ(reader->bookID(), book.id);
  // Must hold before front() is used below, which needs at least one recorded call.
  ASSERT_FALSE(_server->calls("get_chapter").empty());
  EXPECT_EQ(_server->calls("get_chapter").front().parameter("cid"), chapter.id);
}

}  // namespace
