// The all-comments page of a vertical comic as a user meets it against the
// stand-in servers: pages and their cursors, the chapter filter, the header
// sliding with the drag, writing, reporting and deleting, and a picture.
#include <gtest/gtest.h>

#include <atomic>
#include <filesystem>
#include <memory>

#include "app/BOOK/BookDetail/VerticalComic/VerticalDetailTestSupport.h"
#include "app/Comments/TMComments/TMCommentListSlide.h"
#include "app/Comments/TMComments/TMCommentsController.h"

#include "app/General/Views/ReplyStates.h"
#include "app/Comments/TMComments/TMCommentsDetailControler.h"
#include "app/Comments/TMComments/TMCommentsDetailHeader.h"
#include "app/Comments/TMComments/TMPickerView.h"
#include "app/General/Categorys/UIViewControllerKP_helper.h"
#include "app/General/Views/ReplyStates.h"
#include "app/My/KPLoginViewController.h"
#include "app/Shared/ComicBook/TMBookChapterModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentModel.h"
#include "app/Shared/CommentKit/TMComments/TMCommentsListCell.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/CFRTTextView.h"
#include "app/Shared/CommentKit/TMEmotKeyboard/TMEmoticonTextView.h"
#include "app/Shared/Views/RequestPraiseViewController.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Text.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/net/Reachability.h"
#include "platform/ui/AnimatedImageView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/InputViewWindow.h"
#include "platform/ui/Keyboard.h"
#include "platform/ui/Label.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/StatusHUD.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Typing.h"
#include "testing/ScreenExpectations.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"
#include "tools/devserver/ServerContext.h"

namespace {

using foundation::Value;

// Fixture comic 1004: a vertical comic with several chapters and comments.
constexpr int kListTestComic = 3;

// Drives the list page alone, pushed onto the fixture's navigation without its container. openList
// sets the fields a container would hand over, pushes the page and waits for its first outcome;
// the tests then act on the page and check both its views and the calls the server recorded. Tests
// that need a chosen answer call answerListsHere before openList, because the push already sends
// the first list request.
class TMCommentsControllerTest : public verticaltest::VerticalDetailFixture {
 protected:
  // The slide state is reached through a static call and belongs to no single page, so it is
  // cleared on both sides of a test; what one test slid would otherwise still count in the next.
  void SetUp() override {
    VerticalDetailFixture::SetUp();
    TMCommentListSlide::resetForTesting();
  }
  // The standard defaults outlive a test. The rate-prompt test dates the first opening thirty days
  // back, and if that value stayed, a later test that posts a comment could meet the prompt over
  // its page.
  void TearDown() override {
    TMCommentListSlide::resetForTesting();
    auto& defaults = foundation::UserDefaults::standardUserDefaults();
    defaults.removeObjectForKey(RequestPraiseViewController::kFirstTimeOpenAppKey);
    defaults.removeObjectForKey(RequestPraiseViewController::kVersionKey);
  }

  // Reverses the fixture's order, so the newest chapter comes first and the book's first chapter
  // last. Once the page has put its two filter entries in front, index 2 is the newest chapter and
  // back() is still the first one; several tests rely on both. The counts start at "0", which
  // keeps them out of the wheel's titles.
  std::shared_ptr<TMChapterList> chaptersOf(const devserver::FixtureBook& book) {
    auto list = std::make_shared<TMChapterList>();
    for (auto it = book.chapters.rbegin(); it != book.chapters.rend(); ++it) {
      auto chapter = TMBookChapterModel::create();
      chapter->cid = it->id;
      chapter->name = it->name;
      chapter->comment_nums = "0";
      list->push_back(chapter);
    }
    return list;
  }

  // A loadType of 0 opens the page for the whole book, where chapters feeds the filter; any other
  // value also sets the chapter's id, title and count. The list is handed over as a shared
  // pointer, so the caller sees the entries the page adds to it. Fields have to be set before the
  // push, which starts the loading.
  std::shared_ptr<TMCommentsController> openList(const devserver::FixtureBook& book, unsigned long loadType,
                                                 std::shared_ptr<TMChapterList> chapters) {
    auto list = TMCommentsController::create();
    list->bookid = book.id;
    list->bookTitle = book.title;
    list->bookThumb = "";
    list->allCommentsNum = "42";
    list->loadType = loadType;
    list->chapterArray = chapters;
    if (chapters && !chapters->empty()) list->firstChapterModel = chapters->back();
    if (loadType != 0) {
      list->chapterid = book.chapters.front().id;
      list->chapterTitle = book.chapters.front().name;
      list->chapterCommentNum = "7";
    }
    // The container shows the page under its own tool bar, not under a navigation bar.
    _navigation->setNavigationBarHidden(true, false);
    _navigation->pushViewController(list, true);
    settle();
    // Any of three outcomes ends the wait: rows, the empty picture or the failure view. That lets
    // the same helper serve the tests with a refused or an empty list. It is an EXPECT because
    // gtest's ASSERT macros return without a value and can't be used in a function that returns
    // one.
    EXPECT_TRUE(waitFor([&] {
      return list->tableView()->numberOfRowsInSection(0) > 0 || list->emptyImageView() != nullptr ||
             ReplyStates::showsFailure(*list);
    }));
    finishSpinner();
    return list;
  }
  // Lets the spinner's fade end, so it no longer covers the page.
  void finishSpinner() { advance(ui::StatusHUD::kFadeDuration + 0.05); }
  devserver::DevServer::Call lastList() { return _server->lastCall("get_comment_list230"); }

  // The list request answers with a refusal while refuseLists is set, else
  // with one page holding listed (no items when it is empty).
  void answerListsHere() {
    // The handler captures copies of the two shared pointers instead of this, so it stays valid
    // for as long as the router keeps it, and a test can change the next answer by writing through
    // the same pointers. The vector has no lock: change it only while no list request is under
    // way.
    auto refuse = _refuseLists;
    auto listed = _listed;
    _server->router()
        .action(devserver::ServerRole::comic, "Comment", "get_comment_list230",
                [refuse, listed](const devserver::DevRequest&, devserver::ServerContext&) {
                  if (*refuse) return devserver::DevReply::failure(1, "服务器忙");
                  Value items = Value::array();
                  for (const Value& item : *listed) items.push_back(item);
                  // An end of "0" marks the page as the last one. The count is taken from the
                  // listed items, so an empty list also reports "0", which the header then shows
                  // as 0条评论.
                  return devserver::DevReply::success(
                      Value{{"data", items}, {"end", "0"}, {"comment_num", std::to_string(listed->size())}});
                })
        .method("GET");
  }
  static Value listedComment(const std::string& id, const std::string& content) {
    return Value{{"id", id},           {"content", content}, {"userid", "101"},  {"username", "追更党"},
                 {"creat_at", "1700000000"}, {"support", "3"},  {"is_praise", "0"}, {"reply_count", "0"},
                 {"user_type", "0"},   {"chapterid", "0"}};
  }
  // Opens the sheet as a logged-in user and types text.
  std::shared_ptr<TMEmoticonTextView> typeInSheet(const std::shared_ptr<TMCommentsController>& list,
                                                  const std::string& text) {
    // The login has to come before the tap, since the write button opens the login page for a user
    // who isn't logged in. The sheet may come back null after a failed EXPECT, so callers assert
    // on it before going on.
    logIn("105");
    EXPECT_TRUE(ui::testing::tap(list->writeButton()));
    auto sheet = ui::testing::findFirst<TMEmoticonTextView>(_window);
    EXPECT_NE(sheet, nullptr);
    EXPECT_TRUE(ui::testing::typeText(text));
    return sheet;
  }

  std::shared_ptr<std::atomic<bool>> _refuseLists = std::make_shared<std::atomic<bool>>(false);
  std::shared_ptr<std::vector<Value>> _listed = std::make_shared<std::vector<Value>>();
};

TEST_F(TMCommentsControllerTest, FirstPageFillsTheListAndTheFilterEntriesStandBeforeTheChapters) {
  const auto& book = comic(kListTestComic);
  auto chapters = chaptersOf(book);
  const std::size_t chapterCount = chapters->size();
  auto list = openList(book, 0, chapters);

  // Without a filter the request carries type 0 and chapter 0, and the user is 0 because nobody
  // has logged in yet.
  EXPECT_EQ(lastList().parameter("type"), "0");
  EXPECT_EQ(lastList().parameter("start"), "0");
  EXPECT_EQ(lastList().parameter("chapterid"), "0");
  EXPECT_EQ(lastList().parameter("userid"), "0");
  // The container's own list gains the two filter entries; the first chapter stays last.
  ASSERT_EQ(chapters->size(), chapterCount + 2);
  EXPECT_EQ((*chapters)[0]->name, "全部评论");
  EXPECT_EQ((*chapters)[1]->name, "章节不限");
  EXPECT_EQ(chapters->back()->cid, book.chapters.front().id);

  ASSERT_TRUE(waitFor([&] { return !list->dataArray().empty(); }));
  EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), static_cast<long>(list->dataArray().size()));
  EXPECT_EQ(list->headerView()->titleLabel()->text(), "全部评论");
  EXPECT_TRUE(ui::testing::showsText(_window, "条评论", ui::testing::TextMatch::contains));
  EXPECT_FALSE(list->headerView()->chapterBtn()->isHidden());
  // A one-line comment's row: its 20.27 of text and 85 of the row.
  const auto& first = list->dataArray().front();
  // The height below holds for a single line of text only, so this guards the served data: a
  // longer first comment would fail here with a clear message instead of as a wrong height. The
  // expected row is 20.2725 + 85 = 105.2725.
  ASSERT_LT(foundation::text::composedCharacterCount(first->mainCommentStr()), 15u) << "a served comment of one line";
  EXPECT_NEAR(list->heightForRowAtIndexPath(*list->tableView(), ui::IndexPath::forRow(0, 0)), 20.2725 + 85, 1e-3);

  std::filesystem::path png = _sandbox.home() / "tm-comment-list.png";
  EXPECT_TRUE(ui::testing::renderWindowToPNG(_window, png));
}

TEST_F(TMCommentsControllerTest, NextPagesSendTheLastEndAndStopAtAnEndOfZero) {
  const auto& book = comic(kListTestComic);
  // With the fixture's five, 26 comments: pages of 10, 10 and 6.
  for (int i = 0; i < 21; ++i) {
    _server->context().comicComments().write(book.id, book.chapters.front().id, "101", "第" + std::to_string(i) + "条",
                                             _server->context().clock().writeTime());
  }
  auto list = openList(book, 0, chaptersOf(book));
  ASSERT_TRUE(waitFor([&] { return !list->dataArray().empty(); }));
  const std::size_t firstPage = list->dataArray().size();
  EXPECT_EQ(firstPage, 10u);
  EXPECT_EQ(list->end(), "10");
  auto footer = list->tableView()->refreshFooter();
  // Each next page sends the end of the one before; the one ending at 0 stops the footer.
  std::vector<std::string> starts;
  // The first round sends 10 and grows the list to 20 rows; the second sends 20, reaches 26 and
  // gets an end of 0, which sets the footer to noMoreData and ends the loop. The guard only stops
  // a footer that never gets there from looping forever.
  for (int guard = 0; guard < 5 && footer->state() != ui::RefreshState::noMoreData; ++guard) {
    const std::size_t shown = list->dataArray().size();
    list->downloadMoreData();
    ASSERT_TRUE(waitFor([&] { return list->dataArray().size() > shown; }));
    starts.push_back(lastList().parameter("start"));
  }
  EXPECT_EQ(starts, (std::vector<std::string>{"10", "20"}));
  EXPECT_EQ(footer->state(), ui::RefreshState::noMoreData);
  EXPECT_EQ(list->dataArray().size(), 26u);
  // A fresh start resets the cursor and replaces the rows.
  list->downloadNewData();
  // The list still holds 26 rows when the reload starts, so reaching 10 proves that the answer
  // replaced the rows. Had it been appended, the size would have gone up and the wait would fail.
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == firstPage; }));
  EXPECT_EQ(lastList().parameter("start"), "0");
  EXPECT_NE(footer->state(), ui::RefreshState::noMoreData);
}

TEST_F(TMCommentsControllerTest, PickerChoicesSetTypeChapterAndHeader) {
  const auto& book = comic(kListTestComic);
  auto chapters = chaptersOf(book);
  auto list = openList(book, 0, chapters);

  struct Case {
    long row;
    std::string type;
    std::string chapterid;
    std::string title;
  };
  // Read after openList, when the two filter entries are already in the list, so index 2 is the
  // newest chapter. Only a real chapter sends its own id, with type 2; the two entries send
  // chapter 0 and differ by their type alone. Going from row 2 down to row 0 makes each round a
  // real change and leaves row 0 as the stored one for the cancel checks.
  const std::vector<Case> cases = {
      {2, "2", (*chapters)[2]->cid, (*chapters)[2]->name},
      {1, "1", "0", "章节不限"},
      {0, "0", "0", "全部评论"},
  };
  for (const Case& c : cases) {
    list->didSelectChapterBtnClick(*list->headerView()->chapterBtn());
    auto picker = list->pickerView();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(list->headerView()->chapterBtn()->isEnabled()) << "disabled while the picker is open";
    // Turning the wheel alone changes no filter; the choice is taken over by the tap on the right
    // button below.
    picker->pickerView()->selectRow(c.row, 0, false);
    // Counted before the tap, so that the wait below is for the request this choice causes and
    // can't be satisfied by an earlier one.
    const std::size_t calls = callCount("get_comment_list230");
    ASSERT_TRUE(ui::testing::tap(picker->rightBtn()));
    EXPECT_EQ(list->pickerView(), nullptr);
    EXPECT_TRUE(list->headerView()->chapterBtn()->isEnabled());
    ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_comment_list230") > calls; }));
    EXPECT_EQ(lastList().parameter("type"), c.type) << c.row;
    EXPECT_EQ(lastList().parameter("chapterid"), c.chapterid) << c.row;
    EXPECT_EQ(lastList().parameter("start"), "0");
    EXPECT_EQ(list->headerView()->titleLabel()->text(), c.title);
    EXPECT_EQ(list->pickerViewRow(), c.row);
    // The reload brings up a spinner that covers the page. It has to be gone before the next round
    // touches the picker.
    drain();
    finishSpinner();
  }

  // Cancelling or tapping outside keeps the filter and the stored row.
  list->didSelectChapterBtnClick(*list->headerView()->chapterBtn());
  // Row 3 differs from the stored row 0, so a cancel that took over the wheel's position would
  // show in pickerViewRow or as an extra list request.
  list->pickerView()->pickerView()->selectRow(3, 0, false);
  const std::size_t calls = callCount("get_comment_list230");
  ASSERT_TRUE(ui::testing::tap(list->pickerView()->cancelBtn()));
  list->didSelectChapterBtnClick(*list->headerView()->chapterBtn());
  // This point lies above the picker, in the area where a tap closes it without choosing.
  ui::testing::tapAt(_window, {187, 100});
  EXPECT_EQ(list->pickerView(), nullptr);
  EXPECT_EQ(list->pickerViewRow(), 0);
  EXPECT_EQ(callCount("get_comment_list230"), calls);
}

// The counts are set before the page opens, while the chapters are still rows 0 and 1. "12" gives
// the name followed by (12); "abc" holds no number above zero, so the name stands alone.
TEST_F(TMCommentsControllerTest, WheelRowsShowCountsOnlyWhenAboveZero) {
  const auto& book = comic(kListTestComic);
  auto chapters = chaptersOf(book);
  (*chapters)[0]->comment_nums = "12";
  (*chapters)[1]->comment_nums = "abc";
  auto list = openList(book, 0, chapters);
  // Only an argument for the title call: the titles come from the page's own chapter list, so this
  // wheel needs neither rows nor a place on screen.
  auto wheel = ui::PickerView::create();
  // After the two filter entries: rows 2 and 3 are the former rows 0 and 1.
  EXPECT_EQ(list->titleForRow(*wheel, 2, 0), (*chapters)[2]->name + "(12)");
  EXPECT_EQ(list->titleForRow(*wheel, 3, 0), (*chapters)[3]->name);
}

// The chapter comes from the page's own fields here and there is no chapter list to choose from.
// The request looks the same as one for a chapter chosen in the picker: type 2 with the chapter's
// id.
TEST_F(TMCommentsControllerTest, ChapterModeHidesTheChapterButtonAndAsksTheChapter) {
  const auto& book = comic(kListTestComic);
  auto list = openList(book, 1, nullptr);
  EXPECT_TRUE(list->headerView()->chapterBtn()->isHidden());
  EXPECT_EQ(lastList().parameter("type"), "2");
  EXPECT_EQ(lastList().parameter("chapterid"), book.chapters.front().id);
  EXPECT_EQ(list->headerView()->titleLabel()->text(), book.chapters.front().name);
}

TEST_F(TMCommentsControllerTest, WithoutChaptersTheListIsAskedAndThePickerRefuses) {
  const auto& book = comic(kListTestComic);
  auto list = openList(book, 0, std::make_shared<TMChapterList>());
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_chapter_list240") >= 1; }));
  EXPECT_EQ(_server->lastCall("get_chapter_list240").parameter("view_type"), "1");
  // The two filter entries alone would make a size of 2, so more than 2 means that at least one
  // chapter from the reply has arrived too.
  ASSERT_TRUE(waitFor([&] { return list->chapterArray && list->chapterArray->size() > 2; }));
  EXPECT_EQ((*list->chapterArray)[0]->name, "全部评论");
  EXPECT_EQ(list->firstChapterModel->cid, book.chapters.front().id) << "sorted by page, newest first";
}

// Goes through the whole path of a comment: the login page for a guest, the sheet for a user, the
// refusal of blanks, the post and the reload. With the filter on all comments the post goes under
// the newest chapter, index 2, and the sheet names that chapter before anything is typed.
TEST_F(TMCommentsControllerTest, WritingNeedsALoginThenPostsUnderTheNewestChapter) {
  const auto& book = comic(kListTestComic);
  auto chapters = chaptersOf(book);
  auto list = openList(book, 0, chapters);
  ASSERT_TRUE(ui::testing::tap(list->writeButton()));
  settle();
  EXPECT_NE(std::dynamic_pointer_cast<KPLoginViewController>(top()), nullptr);
  back();

  logIn("105");
  ASSERT_TRUE(ui::testing::tap(list->writeButton()));
  auto sheet = ui::testing::findFirst<TMEmoticonTextView>(_window);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->whatToCommentLabel()->text(), (*chapters)[2]->name);
  EXPECT_EQ(sheet->titleLabel()->text(), "发表评论");

  // Only blanks: refused, the sheet stays.
  ASSERT_TRUE(ui::testing::typeText("  \n "));
  ASSERT_TRUE(ui::testing::tap(sheet->submitButton()));
  EXPECT_TRUE(showsToast("评论内容不能为空"));
  EXPECT_EQ(callCount("write_comment"), 0u);
  // The refused blanks are still in the text view. Without clearing them they would stand in front
  // of the next text and the check of the posted content would fail.
  sheet->textView()->setText("");

  ASSERT_TRUE(ui::testing::typeText("好看[Zibb子-大哭]"));
  // Taken before the submit, because a successful post reloads the list from the start and the
  // wait further down has to see that reload, not the first load.
  const std::size_t lists = callCount("get_comment_list230");
  ASSERT_TRUE(ui::testing::tap(sheet->submitButton()));
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("write_comment") == 1; }));
  const auto& post = _server->lastCall("write_comment");
  EXPECT_EQ(post.parameter("chapterid"), (*chapters)[2]->cid);
  EXPECT_EQ(post.parameter("bid"), book.id);
  EXPECT_EQ(post.parameter("userid"), "105");
  EXPECT_EQ(post.parameter("content"), "好看[Zibb子-大哭]");
  EXPECT_EQ(ui::testing::findFirst<TMEmoticonTextView>(_window), nullptr) << "closed on send";
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_comment_list230") > lists; }));
  EXPECT_EQ(lastList().parameter("start"), "0");
  // The reloaded first page starts with the new comment.
  ASSERT_TRUE(waitFor([&] { return !list->dataArray().empty() && list->dataArray()[0]->userid == "105"; }));
  EXPECT_EQ(list->dataArray()[0]->content, "好看[Zibb子-大哭]");
  EXPECT_EQ(list->dataArray()[0]->chapterid, (*chapters)[2]->cid);
}

// A face picked on the emoticon pages goes out as its token; the keyboard
// comes back for more text.
TEST_F(TMCommentsControllerTest, AFacePickedOnTheEmoticonPagesIsPostedAsItsToken) {
  const auto& book = comic(kListTestComic);
  auto list = openList(book, 0, chaptersOf(book));
  auto sheet = typeInSheet(list, "笑死");
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(ui::testing::tap(sheet->emoticonButton()));
  // The sheet swaps its input only after the refocus delay, and the pages then slide in for the
  // length of the keyboard animation; both have to pass before the window can be asked for.
  advance(TMEmoticonTextView::kRefocusDelay + ui::Keyboard::kAnimationDuration);
  auto pages = ui::Keyboard::shared().inputViewWindow();
  ASSERT_TRUE(pages && pages->isVisible()) << "no emoticon pages";
  // A face's identifier is the prefix emoticonKey followed by its token. The visibility check
  // matters because keys may also exist on pages that are scrolled out of view, where a tap would
  // miss them.
  auto face = ui::testing::findView(pages, [](const ui::View& view) {
    return view.accessibilityIdentifier().starts_with("emoticonKey") && ui::testing::isVisible(view);
  });
  ASSERT_NE(face, nullptr);
  EXPECT_TRUE(testsupport::seesPicture(std::dynamic_pointer_cast<ui::ImageView>(face)));
  EXPECT_TRUE(testsupport::screenLooksRight());
  // Cutting off the prefix leaves the token exactly as it should be posted, so the test works with
  // whichever face comes first.
  const std::string token = face->accessibilityIdentifier().substr(std::string("emoticonKey").size());
  ASSERT_TRUE(ui::testing::tap(face));
  // The same button leads back: a second tap takes the emoticon pages away and brings up the
  // keyboard, which typeText needs for the last character.
  ASSERT_TRUE(ui::testing::tap(sheet->emoticonButton()));
  advance(TMEmoticonTextView::kRefocusDelay + ui::Keyboard::kAnimationDuration);
  EXPECT_FALSE(pages->isVisible());
  EXPECT_TRUE(ui::Keyboard::shared().isVisible());
  ASSERT_TRUE(ui::testing::typeText("!"));
  ASSERT_TRUE(ui::testing::tap(sheet->submitButton()));
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("write_comment") == 1; }));
  EXPECT_EQ(_server->lastCall("write_comment").parameter("content"), "笑死" + token + "!");
  EXPECT_FALSE(ui::Keyboard::shared().isVisible());
}

// Bringing up the emoticon pages decodes no face on the main thread: the
// page shows its keys at once, and every picture once the workers ran.
TEST_F(TMCommentsControllerTest, TheEmoticonPagesComeUpWithTheirFacesDecodedOnTheWorkers) {
  const auto& book = comic(kListTestComic);
  auto list = openList(book, 0, chaptersOf(book));
  auto sheet = typeInSheet(list, "笑死");
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(ui::testing::tap(sheet->emoticonButton()));
  // Timers and the main thread run, the workers do not.
  clock().advance(TMEmoticonTextView::kRefocusDelay + ui::Keyboard::kAnimationDuration);
  // The clock and the main loop are driven directly here, because the fixture's own drain() would
  // also run the workers and the faces would be decoded before the check below.
  loop().drain();
  auto pages = ui::Keyboard::shared().inputViewWindow();
  ASSERT_TRUE(pages && pages->isVisible()) << "no emoticon pages";
  pages->layoutIfNeeded();
  auto keys = ui::testing::findAll<ui::AnimatedImageView>(pages);
  ASSERT_FALSE(keys.empty());
  for (const auto& key : keys) EXPECT_FALSE(key->animatedImage()) << "decoded on the main thread";

  drain();
  // Looked up again, since running the queued work may have changed which image views the pages
  // hold.
  keys = ui::testing::findAll<ui::AnimatedImageView>(pages);
  std::size_t shown = 0;
  for (const auto& key : keys) {
    if (!ui::testing::isVisible(*key)) continue;
    ++shown;
    EXPECT_TRUE(testsupport::seesPicture(key)) << key->accessibilityIdentifier();
  }
  // The loop above skips hidden keys and would pass with none on screen; this makes sure that it
  // had something to check.
  EXPECT_GT(shown, 1u) << "the faces and the delete key show";
  EXPECT_TRUE(testsupport::screenLooksRight());
}

// Row 1, 章节不限, posts under the book's first chapter, which is the last entry of the list, while
// the unfiltered list in the test above posts under the newest. The sheet still shows the name of
// the filter entry, not the chapter the comment ends up in.
TEST_F(TMCommentsControllerTest, AnyChapterPostsUnderTheFirstChapter) {
  const auto& book = comic(kListTestComic);
  auto chapters = chaptersOf(book);
  auto list = openList(book, 0, chapters);
  list->didSelectChapterBtnClick(*list->headerView()->chapterBtn());
  list->pickerView()->pickerView()->selectRow(1, 0, false);
  ASSERT_TRUE(ui::testing::tap(list->pickerView()->rightBtn()));
  // The first request came from opening the page, so the second is the one the filter choice sent.
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_comment_list230") >= 2; }));
  drain();
  finishSpinner();
  logIn("105");
  ASSERT_TRUE(ui::testing::tap(list->writeButton()));
  auto sheet = ui::testing::findFirst<TMEmoticonTextView>(_window);
  ASSERT_NE(sheet, nullptr);
  EXPECT_EQ(sheet->whatToCommentLabel()->text(), "章节不限");
  ASSERT_TRUE(ui::testing::typeText("first"));
  ASSERT_TRUE(ui::testing::tap(sheet->submitButton()));
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("write_comment") == 1; }));
  EXPECT_EQ(_server->lastCall("write_comment").parameter("chapterid"), chapters->back()->cid);
}

// Checks both sides of the limit. 140 characters stay whole without a message; one more is cut
// away again, the caret ends up behind the last character kept, and the toast appears.
TEST_F(TMCommentsControllerTest, LongTextIsCutTo140Units) {
  const auto& book = comic(kListTestComic);
  auto list = openList(book, 0, chaptersOf(book));
  logIn("105");
  ASSERT_TRUE(ui::testing::tap(list->writeButton()));
  auto sheet = ui::testing::findFirst<TMEmoticonTextView>(_window);
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(ui::testing::typeText(std::string(140, 'a')));
  EXPECT_EQ(sheet->textView()->attributedText().length(), 140u) << "exactly 140 stays whole";
  EXPECT_FALSE(showsToast("最多输入140个字哦~"));
  ASSERT_TRUE(ui::testing::typeText("b"));  // the 141st
  EXPECT_EQ(sheet->textView()->attributedText().length(), 140u);
  EXPECT_EQ(sheet->textView()->selectedRange().location, 140u);
  EXPECT_TRUE(showsToast("最多输入140个字哦~"));
}

TEST_F(TMCommentsControllerTest, ReportAndDeleteAskFirstAndCancelSendsNothing) {
  const auto& book = comic(kListTestComic);
  auto list = openList(book, 0, chaptersOf(book));
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() >= 2; }));
  logIn("105");
  // Copied out as a string, because the record leaves the list further down and the id is still
  // needed to check what went.
  const std::string firstId = list->dataArray()[0]->ID;

  list->reportComment(firstId);
  auto alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert.has_value());
  EXPECT_EQ(alert->title, "举报原因选择");
  // The reasons are the alert's buttons, and the chosen one is sent as a number: this one goes out
  // as type 2.
  ASSERT_TRUE(ui::testing::pressAlertButton("广告"));
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("report_comment") == 1; }));
  EXPECT_EQ(_server->lastCall("report_comment").parameter("type"), "2");
  EXPECT_EQ(_server->lastCall("report_comment").parameter("commentid"), firstId);
  EXPECT_TRUE(waitFor([&] { return showsToast("举报成功，我们会尽快核实"); }));

  list->deleteComment(firstId);
  ASSERT_TRUE(ui::testing::pressAlertButton("取消"));
  list->reportComment(firstId);
  ASSERT_TRUE(ui::testing::pressAlertButton("取消"));
  // Waits until no reply is outstanding, so that a request sent in spite of the cancel would be in
  // the counts below. Checking right after the press could miss it.
  ASSERT_TRUE(runUntilQuiet([this] { return _repliesInFlight.none(); }));
  EXPECT_EQ(callCount("del_comment"), 0u);
  EXPECT_EQ(callCount("report_comment"), 1u);

  const std::size_t before = list->dataArray().size();
  list->deleteComment(firstId);
  alert = ui::testing::visibleAlert();
  ASSERT_TRUE(alert.has_value());
  EXPECT_EQ(alert->message, "是否删除该评论？");
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("del_comment") == 1; }));
  // The row goes only after the server has answered, hence a wait for the size and not a direct
  // check.
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == before - 1; }));
  EXPECT_NE(list->dataArray()[0]->ID, firstId);
  EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), static_cast<long>(before - 1));

  // A comment no longer listed: the reply succeeds and nothing else goes.
  list->deleteCommentWithCommentID(firstId);
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("del_comment") == 2; }));
  drain();
  EXPECT_EQ(list->dataArray().size(), before - 1);
}

// Calls the thread's callback by hand with the comment's id, in place of a delete made inside the
// thread. The page must have set the callback when it opened the thread, and it removes the row at
// once, so no wait is needed.
TEST_F(TMCommentsControllerTest, ARowOpensItsThreadWhoseDeleteRemovesTheRow) {
  const auto& book = comic(kListTestComic);
  auto list = openList(book, 0, chaptersOf(book));
  ASSERT_TRUE(waitFor([&] { return !list->dataArray().empty(); }));
  const auto record = list->dataArray()[0];
  ASSERT_TRUE(ui::testing::selectRow(list->tableView(), ui::IndexPath::forRow(0, 0)));
  settle();
  auto thread = std::dynamic_pointer_cast<TMCommentsDetailControler>(top());
  ASSERT_NE(thread, nullptr);
  EXPECT_EQ(thread->commentid(), record->ID);
  EXPECT_EQ(thread->bookid(), book.id);
  const std::size_t before = list->dataArray().size();
  ASSERT_TRUE(thread->reloadTableBlock());
  thread->reloadTableBlock()(record->ID);
  EXPECT_EQ(list->dataArray().size(), before - 1);
}

TEST_F(TMCommentsControllerTest, ARefusedListShowsTheFailureUntilItsRetryIsTapped) {
  const auto& book = comic(kListTestComic);
  *_refuseLists = true;
  // Both the flag and the handler have to be in place before openList, whose push sends the first
  // request.
  answerListsHere();
  auto list = openList(book, 0, chaptersOf(book));
  ASSERT_TRUE(waitFor([&] { return ReplyStates::showsFailure(*list); }));
  auto picture = find("netErrorPicture");
  ASSERT_TRUE(picture);
  EXPECT_TRUE(ui::testing::isVisible(*picture));
  EXPECT_FALSE(showsToast("网络请求失败")) << "a refusal shows no toast";
  EXPECT_TRUE(list->dataArray().empty());

  // A second refusal still shows the failure.
  const std::size_t calls = callCount("get_comment_list230");
  list->downloadNewData();
  ASSERT_TRUE(waitForEveryReply([&] { return callCount("get_comment_list230") > calls; }));
  drain();
  EXPECT_TRUE(ReplyStates::showsFailure(*list));

  // The tap asks again; the answer takes the failure away and fills the list.
  *_refuseLists = false;
  _listed->push_back(listedComment("777", "回来了"));
  // The spinner of the last request would take the tap meant for the picture, so its fade has to
  // end first.
  finishSpinner();
  ASSERT_TRUE(ui::testing::tap(find("netErrorPicture")));
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 1; }));
  EXPECT_FALSE(ReplyStates::showsFailure(*list));
  EXPECT_EQ(list->dataArray()[0]->ID, "777");
}

TEST_F(TMCommentsControllerTest, AnEmptyFirstPageShowsTheEmptyPictureWithoutAFooter) {
  const auto& book = comic(kListTestComic);
  // The listed items start out empty and no refusal is set, so the answer succeeds with no rows.
  // That has to show as the empty state and not as a failure.
  answerListsHere();
  auto list = openList(book, 0, chaptersOf(book));
  ASSERT_TRUE(waitFor([&] { return list->emptyImageView() != nullptr; }));
  EXPECT_TRUE(ui::testing::showsText(_window, "这里空空的～快来组成评论吧"));
  EXPECT_EQ(list->tableView()->numberOfRowsInSection(0), 0);
  EXPECT_TRUE(list->tableView()->refreshFooter()->isHidden());
  EXPECT_FALSE(ReplyStates::showsFailure(*list));
  EXPECT_EQ(list->headerView()->commentNumLabel()->text(), "0条评论");

  // A comment later: the picture goes.
  _listed->push_back(listedComment("778", "沙发"));
  list->downloadNewData();
  ASSERT_TRUE(waitFor([&] { return list->dataArray().size() == 1; }));
  EXPECT_FALSE(ui::testing::showsText(_window, "这里空空的～快来组成评论吧"));
}

TEST_F(TMCommentsControllerTest, AListThatCannotBeReachedSaysSoAndKeepsItsRows) {
  const auto& book = comic(kListTestComic);
  auto list = openList(book, 0, chaptersOf(book));
  ASSERT_TRUE(waitFor([&] { return !list->dataArray().empty(); }));
  const std::size_t rows = list->dataArray().size();
  // Stopped only once rows are on screen, so this covers a reload that fails over existing
  // content: a toast tells the user and the failure view stays away.
  _server->stop();
  list->downloadNewData();
  ASSERT_TRUE(waitFor([&] { return showsToast("网络请求失败"); }));
  EXPECT_FALSE(ReplyStates::showsFailure(*list)) << "the rows stay, not covered";
  EXPECT_EQ(list->dataArray().size(), rows) << "the rows stay";
}

TEST_F(TMCommentsControllerTest, APostTheServerRefusesShowsItsMessage) {
  const auto& book = comic(kListTestComic);
  // Replaces the answer to the post only; list requests still get the server's usual reply, so the
  // page loads normally before the comment is refused.
  _server->router()
      .action(devserver::ServerRole::comic, "Comment", "write_comment",
              [](const devserver::DevRequest&, devserver::ServerContext&) {
                return devserver::DevReply::failure(5, "评论太频繁了，休息一下吧");
              })
      .method("POST");
  auto list = openList(book, 0, chaptersOf(book));
  auto sheet = typeInSheet(list, "刷屏");
  ASSERT_NE(sheet, nullptr);
  const std::size_t lists = callCount("get_comment_list230");
  ASSERT_TRUE(ui::testing::tap(sheet->submitButton()));
  ASSERT_TRUE(waitFor([&] { return showsToast("评论太频繁了，休息一下吧"); }));
  EXPECT_EQ(callCount("write_comment"), 1u);
  // Lets pending work finish first, so that a reload started by the refusal would be in the count.
  drain();
  EXPECT_EQ(callCount("get_comment_list230"), lists) << "no reload after a refusal";
  EXPECT_FALSE(showsToast("评论成功"));
}

TEST_F(TMCommentsControllerTest, SendingWithoutANetworkSaysSoAndKeepsTheSheet) {
  const auto& book = comic(kListTestComic);
  auto list = openList(book, 0, chaptersOf(book));
  auto sheet = typeInSheet(list, "离线评论");
  ASSERT_NE(sheet, nullptr);
  // The server keeps running and only the reported network status changes. The send must stop at
  // that status: the sheet and its text stay for another try, and no request goes out.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  ASSERT_TRUE(ui::testing::tap(sheet->submitButton()));
  EXPECT_TRUE(showsToast(UIViewControllerKP_helper::kOfflineText));
  EXPECT_EQ(ui::testing::findFirst<TMEmoticonTextView>(_window), sheet) << "the sheet stays";
  EXPECT_EQ(sheet->textView()->emoticonsText(), "离线评论");
  ASSERT_TRUE(runUntilQuiet([this] { return _repliesInFlight.none(); }));
  EXPECT_EQ(callCount("write_comment"), 0u);
}

TEST_F(TMCommentsControllerTest, APraiseInTheThreadShowsOnTheRow) {
  const auto& book = comic(kListTestComic);
  auto list = openList(book, 0, chaptersOf(book));
  ASSERT_TRUE(waitFor([&] { return !list->dataArray().empty(); }));
  logIn("105");
  // The list's own record, held by shared pointer. The praise is given in the thread but must
  // change this very object, which is how the row learns of it without a new list request.
  const auto record = list->dataArray()[0];
  ASSERT_EQ(record->is_praise, "0");
  // The count is kept as text, so it is turned into a number here to work out the value after one
  // more praise.
  const long support = foundation::intValue(Value(record->support));
  ASSERT_TRUE(ui::testing::selectRow(list->tableView(), ui::IndexPath::forRow(0, 0)));
  settle();
  auto thread = std::dynamic_pointer_cast<TMCommentsDetailControler>(top());
  ASSERT_NE(thread, nullptr);
  ASSERT_TRUE(waitFor([&] { return thread->mainCommentHeader() != nullptr; }));
  drain();
  ASSERT_TRUE(ui::testing::tap(thread->mainCommentHeader()->praiseBtn()));
  ASSERT_TRUE(waitFor([&] { return record->is_praise == "1"; }));
  EXPECT_EQ(record->support, std::to_string(support + 1));

  back();
  // Scrolls the row in and returns its cell, so the check covers what the user sees after going
  // back and not just the record.
  auto cell = std::dynamic_pointer_cast<TMCommentsListCell>(
      ui::testing::showRow(list->tableView(), ui::IndexPath::forRow(0, 0)));
  ASSERT_NE(cell, nullptr);
  EXPECT_TRUE(cell->praiseBtn()->isSelected());
  EXPECT_EQ(cell->praiseBtn()->titleLabel()->text(), std::to_string(support + 1));
}

// The prompt follows a successful post, so the whole path is needed: back-date the first opening,
// post a comment, then decline. The date lies 30 * 86400 = 2592000 seconds before the main run
// loop's present time, which is the clock the tests control.
TEST_F(TMCommentsControllerTest, DecliningTheRatePromptAfterAPostGetsAReply) {
  const auto& book = comic(kListTestComic);
  // The app was first opened long enough ago for the prompt to be due.
  foundation::UserDefaults::standardUserDefaults().setDouble(RequestPraiseViewController::kFirstTimeOpenAppKey,
                                                            foundation::RunLoop::main().now() - 30 * 86400.0);
  auto list = openList(book, 0, chaptersOf(book));
  auto sheet = typeInSheet(list, "好评");
  ASSERT_NE(sheet, nullptr);
  ASSERT_TRUE(ui::testing::tap(sheet->submitButton()));
  // The prompt comes only after the server has accepted the comment, so the test waits for its
  // decline button and then lets the screen settle before tapping it.
  ASSERT_TRUE(waitFor([&] { return find("requestPraiseDecline") != nullptr; }));
  settle();
  ASSERT_TRUE(ui::testing::tap(find("requestPraiseDecline")));
  EXPECT_TRUE(waitFor([&] { return showsToast("Zibb娘好像生气了，脸更红了"); }));
}

}  // namespace
