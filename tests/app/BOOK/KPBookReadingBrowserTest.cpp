// The page browser's loading paths: no chapter list from the host, a
// downloaded chapter read offline, a locked or failed current chapter, and
// the page cell's loading, failure and late replies.
#include <filesystem>
#include <fstream>

#include "app/General/Views/CMAnimationView.h"
#include "app/Shared/Download/KPComicDownloadChapter.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/PreparationQueue.h"
#include "platform/ui/ProgressView.h"
#include "tests/app/BOOK/ReaderTestSupport.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace {

using foundation::Value;
using readertest::ReaderFixture;

// Adds to the shared reader fixture the routes and saved files that these tests need. Routes and
// settings have to be in place before a reader is opened, because opening it starts the requests.
class KPBookReadingBrowserTest : public ReaderFixture {
 protected:
  // The detail page's chapter list and book information, as its area serves them.
  void serveChapterListAndBookInfo() {
    const auto& fixtures = _server->fixtures();
    // The handler keeps the fixtures by reference, so they must stay alive for as long as the
    // route can be called.
    _server->router().action(devserver::ServerRole::comic, "BookDetail", "get_chapter_list240",
                             [&fixtures](const devserver::DevRequest& request, devserver::ServerContext&) {
                               Value list = Value::array();
                               // The pointer is used directly, so a request has to name a book
                               // that exists in the fixtures.
                               const auto* book = fixtures.comic(request.param("id"));
                               // Newest first, as the server lists them.
                               for (auto it = book->chapters.rbegin(); it != book->chapters.rend(); ++it) {
                                 list.push_back(Value{{"cid", it->id},
                                                      {"page", std::to_string(it->number)},
                                                      {"name", it->name},
                                                      {"lock_type", it->lockType}});
                               }
                               return devserver::DevReply::success(Value{{"data", list}, {"cdn", "x"}});
                             });
    _server->router().action(devserver::ServerRole::comic, "BookDetail", "get_book_info",
                             [](const devserver::DevRequest&, devserver::ServerContext&) {
                               return devserver::DevReply::success(Value{{"thumb", "cover/1001.jpg"},
                                                                         {"author", "画师甲"},
                                                                         {"status_bz", "3"},
                                                                         {"get_coin", "1"},
                                                                         {"updatetime", "1700000000"}});
                             });
  }

  // Pages of a chapter saved on the phone, and its finished download row.
  void saveChapter(const std::string& bookID, const std::string& chapterID, int pages, bool withImageIDs = true) {
    // Page numbers start at 1 and the image IDs follow them, so page 1 gets 701. The red part is
    // 40 * page, which stays within 255 for up to six pages; the differing shades keep the
    // pictures apart.
    for (int page = 1; page <= pages; ++page) {
      auto image = graphics::Image::solidColor(graphics::Color::rgb255(40 * page, 90, 160), {80, 120});
      const auto bytes = image->pngData();
      const auto path = KPComicDownloadChapter::creatSandBoxPathURLWithPageIndex(
          std::to_string(page), bookID, chapterID, withImageIDs ? std::to_string(700 + page) : "");
      // An ofstream creates no folders, so the chapter's folder has to exist once the path has
      // been returned. The stream is a temporary and closes at the end of this statement, so the
      // file is complete before the next page is written.
      std::ofstream(*path, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                                   static_cast<std::streamsize>(bytes->size()));
    }
    // Title, number and name come from the fixtures, so the IDs passed in must belong to a known
    // book and chapter. Without this row the files alone would not be listed as a finished
    // download.
    DataBase::sharedDataBase().addDownLoadStateWithBid(bookID, chapterID, "YES", book(bookID).title, "0",
                                                       std::to_string(chapter(chapterID).number), "0",
                                                       chapter(chapterID).name, "0", "3");
  }
  // Gives null when there is no cell at that place or when it is of another type. The page list
  // itself must already exist, which is why a test that may run earlier checks pageList() first.
  std::shared_ptr<KPBookReadingBrowserCell> cellAt(long item) {
    return std::dynamic_pointer_cast<KPBookReadingBrowserCell>(
        pageList()->cellForItemAtIndexPath(ui::IndexPath::forItem(item, 0)));
  }
};

TEST_F(KPBookReadingBrowserTest, WithoutAListTheChapterListAndBookInformationComeFirst) {
  serveChapterListAndBookInfo();
  // The reader gets just the two IDs and no chapter list, which is what makes it ask for the list
  // and the book information itself.
  _reader = KPBookReadingViewController::create();
  _reader->setBookID("1001");
  _reader->setCurrentChapterID("1001002");
  _navigation->pushViewController(_reader, true);
  settle();
  ASSERT_TRUE(waitForPage("1001002", 0));
  // Exactly one request is expected, so loading the list twice would fail here even if the right
  // page were shown.
  EXPECT_EQ(_server->calls("get_chapter_list240").size(), 1u);
  EXPECT_EQ(_server->lastCall("get_chapter_list240").parameter("view_type"), "0");
  EXPECT_EQ(_server->calls("get_book_info").size(), 1u);
  // The list arrives sorted by position, and the book information fills the reader.
  ASSERT_EQ(_reader->dataSource().size(), book("1001").chapters.size());
  // The route sends the chapters newest first, so finding 1001001 at the front shows that the
  // reader has reordered them.
  EXPECT_EQ(foundation::stringValue(_reader->dataSource().front(), "cid"), "1001001");
  // The book information comes in a reply of its own and may land after the first page, hence the
  // wait. The cover and status below come from the same reply and need no wait of their own.
  EXPECT_TRUE(waitFor([&] { return _reader->authorName() == "画师甲"; }));
  EXPECT_EQ(_reader->coverUrl(), "cover/1001.jpg");
  EXPECT_EQ(_reader->status_bz(), "3");
  // The title counts pages from 1, so page index 0 appears as "1/" followed by the page count.
  EXPECT_EQ(titleLabelText(), chapter("1001002").name + " 1/" + std::to_string(chapter("1001002").pageCount));
}

TEST_F(KPBookReadingBrowserTest, ADownloadedChapterOpensOfflineFromItsFiles) {
  saveChapter("1001", "1001003", 3);
  saveChapter("1001", "1001004", 2);
  // The server stops before the reader is created, so whatever is shown below has to come from the
  // saved files and the database.
  _server->stop();
  _reader = KPBookReadingViewController::create();
  _reader->setBookID("1001");
  _reader->setCurrentChapterID("1001003");
  _navigation->pushViewController(_reader, true);
  settle();
  ASSERT_TRUE(browser()->currentChapter()->isDownload());
  ASSERT_TRUE(waitForPage("1001003", 0));
  EXPECT_EQ(browser()->currentChapter()->pageCount(), 3u);
  // No server can supply this ID; it is the 700 + 1 that saveChapter passed on when it asked for
  // the path of page 1.
  EXPECT_EQ(browser()->currentChapter()->pages()->front()->imageID, "701");
  // The finished downloads stand in for the chapter list, and the next one is ready.
  ASSERT_EQ(_reader->dataSource().size(), 2u);
  ASSERT_TRUE(browser()->nextChapter());
  EXPECT_TRUE(browser()->nextChapter()->isDownload());
  EXPECT_EQ(browser()->nextChapter()->pageCount(), 2u);
  auto picture = cellAt(0)->getCurrentImage();
  ASSERT_TRUE(picture);
  // 80 is the width of the pictures drawn by saveChapter, so the cell shows the saved file and not
  // some placeholder of another size.
  EXPECT_EQ(picture->pixelWidth(), 80);
}

TEST_F(KPBookReadingBrowserTest, OldDownloadsAreRenamedAndThePagesFollowTheNewNames) {
  // Saving without image IDs leaves files named by page number alone, such as 1.png. The server
  // stays up in this test, because the missing IDs have to come from its chapter reply.
  saveChapter("1001", "1001001", 2, false);
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  // The page can be shown from its old file before the reply with the IDs arrives, so a shown page
  // does not yet mean that the renaming is done.
  ASSERT_TRUE(waitFor([&] { return browser()->currentChapter()->pages()->front()->imageID == "1001001101"; }));
  const auto folder = foundation::Sandbox::documentsDirectory() / "comic" / "1001" / "1001001";
  EXPECT_TRUE(std::filesystem::exists(folder / "1&1001001101.png"));
  EXPECT_FALSE(std::filesystem::exists(folder / "1.png"));
  // The page model has to follow the file: a URI still ending in 1.png would point to a file that
  // no longer exists.
  EXPECT_EQ(std::filesystem::path(browser()->currentChapter()->pages()->front()->uri).filename(), "1&1001001101.png");
}

TEST_F(KPBookReadingBrowserTest, RenamingTakesOnlyPageNumbersAndIdsOfDigits) {
  saveChapter("1001", "1001001", 2, false);
  _server->router().action(devserver::ServerRole::comic, "BookDetail", "get_chapter",
                           [](const devserver::DevRequest&, devserver::ServerContext&) {
                             Value pages = Value::array();
                             // The first ID contains path separators and the second is all digits,
                             // so a single reply covers both a refused and an accepted rename.
                             pages.push_back(Value{{"page", "1"}, {"id", "../../evil"}, {"image", "page/1001001/1.jpg"}});
                             pages.push_back(Value{{"page", "2"}, {"id", "702"}, {"image", "page/1001001/2.jpg"}});
                             return devserver::DevReply::success(
                                 Value{{"cid", "1001001"}, {"cdn", "x"}, {"data", pages}});
                           });
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  const auto folder = foundation::Sandbox::documentsDirectory() / "comic" / "1001" / "1001001";
  // The new name of page 2 tells that renaming has taken place. Checked any earlier, the untouched
  // 1.png below would prove nothing.
  ASSERT_TRUE(waitFor([&] { return std::filesystem::exists(folder / "2&702.png"); }));
  // The page whose id is not a number keeps its old name.
  EXPECT_TRUE(std::filesystem::exists(folder / "1.png"));
  EXPECT_FALSE(std::filesystem::exists(folder / "1&../../evil.png"));
  EXPECT_FALSE(std::filesystem::exists(foundation::Sandbox::documentsDirectory() / "comic" / "evil.png"));
}

TEST_F(KPBookReadingBrowserTest, ALockedCurrentChapterShowsTheLoadingFailure) {
  open("1003", "1003005");
  // A locked chapter brings no page to wait for, so the price from its reply serves as the sign
  // that the reply has been handled.
  ASSERT_TRUE(waitFor([&] { return browser() && browser()->currentChapter()->price() == "30"; }));
  EXPECT_EQ(browser()->currentChapter()->lockStatus(), 1u);
  EXPECT_TRUE(ui::testing::showsText(_window, CMAnimationView::kFailureText));
  // The list may not have been built at all or may exist but be hidden; either way no page is on
  // show beside the failure text.
  EXPECT_TRUE(browser()->collectionView() == nullptr || browser()->collectionView()->isHidden());
}

TEST_F(KPBookReadingBrowserTest, APageReplyWithoutAPageListFailsInsteadOfWaiting) {
  _server->router().action(devserver::ServerRole::comic, "BookDetail", "get_chapter",
                           [](const devserver::DevRequest&, devserver::ServerContext&) {
                             // The reply counts as a success, but its data is a string instead of
                             // an array, so the success code alone must not be taken for a loaded
                             // chapter.
                             return devserver::DevReply::success(Value{{"cdn", "x"}, {"data", "none"}});
                           });
  open("1001", "1001001");
  ASSERT_TRUE(waitFor([&] { return ui::testing::showsText(_window, CMAnimationView::kFailureText); }));
}

TEST_F(KPBookReadingBrowserTest, ALoadThatNeverAnswersFailsAfterFifteenSeconds) {
  _server->context().setSetting("get_chapter.code", "");
  _server->router().action(devserver::ServerRole::comic, "BookDetail", "get_chapter",
                           [](const devserver::DevRequest&, devserver::ServerContext&) {
                             // Unlike the test above, data is missing altogether, and here the
                             // failure is looked for after the loading view's time limit has run
                             // out.
                             return devserver::DevReply::success(Value{{"cdn", "x"}});
                           });
  open("1001", "1001001");
  // The request has to be out before the clock is moved, so that the time limit is measured
  // against a load already under way.
  ASSERT_TRUE(waitFor([&] { return _server->calls("get_chapter").size() >= 1; }));
  advance(CMAnimationView::kTimeOut + 0.1);
  EXPECT_TRUE(ui::testing::showsText(_window, CMAnimationView::kFailureText));
}

TEST_F(KPBookReadingBrowserTest, APageLoadingShowsItsPanelAndAFailedPictureSaysSo) {
  // Page 1 is set to fail and page 2 to stall, so one open chapter shows both the failed and the
  // waiting state of a cell.
  _server->context().setSetting("picture.fail", "page/1001001/1.jpg");
  _server->context().setSetting("picture.stall", "page/1001001/2.jpg");
  open("1001", "1001001");
  ASSERT_TRUE(waitFor([&] {
    // The page list does not exist until the chapter has loaded, and cellAt would use it
    // unchecked.
    auto cell = pageList() ? cellAt(0) : nullptr;
    return cell && cell->reloadLabel();
  }));
  auto first = cellAt(0);
  EXPECT_EQ(first->reloadLabel()->text(), KPBookReadingBrowserCell::kFailureText);
  EXPECT_FALSE(first->hasLoadingPanel());

  advance(1);
  // The index is zero-based, so 1 brings up the second page, whose panel reads "第2页".
  browser()->scrollToPage(1);
  advance(0.1);
  auto second = cellAt(1);
  ASSERT_TRUE(second && second->hasLoadingPanel());
  EXPECT_TRUE(ui::testing::showsText(second, KPBookReadingBrowserCell::kLoadingText));
  EXPECT_TRUE(ui::testing::showsText(second, "第2页"));
  EXPECT_TRUE(ui::testing::showsText(second, chapter("1001001").name));
  // The picture is still held back at this point, so 0.1 is what the bar shows before the picture
  // has arrived.
  EXPECT_FLOAT_EQ(second->progressView()->progress(), 0.1f);
  // Clearing the setting lets the held picture through, and the same cell must then drop its panel
  // and show the image.
  _server->context().setSetting("picture.stall", "");
  EXPECT_TRUE(waitFor([&] { return !second->hasLoadingPanel() && second->getCurrentImage(); }));
}

TEST_F(KPBookReadingBrowserTest, ACellShowsOnlyTheLastPageItWasGiven) {
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  auto cell = KPBookReadingBrowserCell::create({0, 0, 375, 562.5});
  _home->view()->addSubview(cell);
  int loaded = 0;
  cell->setImageLoadHandler([&loaded] { ++loaded; });
  // Holding back the first picture makes the replies arrive in the reverse order of the requests:
  // page 2 lands first, page 1 late.
  _server->context().setSetting("picture.stall", "page/1001002/1.jpg");
  cell->setUrl(_server->imageBase() + "page/1001002/1.jpg");
  cell->setUrl(_server->imageBase() + "page/1001002/2.jpg");
  ASSERT_TRUE(waitFor([&] { return loaded == 1; }));
  // Kept so that the check after the late reply can compare the image object itself, not just
  // whether there is one.
  auto shown = cell->getCurrentImage();
  _server->context().setSetting("picture.stall", "");
  ASSERT_TRUE(waitFor([&] {
    const auto calls = pictureCalls();
    return std::count(calls.begin(), calls.end(), "page/1001002/1.jpg") == 1;
  }));
  // The late picture needs time to reach the cell. Without this pause and the wait for open
  // replies, the checks below could pass simply because nothing had arrived yet.
  advance(0.5);
  ASSERT_TRUE(runUntilQuiet([this] { return _repliesInFlight.none(); }));
  EXPECT_EQ(cell->getCurrentImage(), shown);
  // The handler must not run for the outdated picture either, so the count stays at the one load
  // of page 2.
  EXPECT_EQ(loaded, 1);
  EXPECT_EQ(cell->url(), _server->imageBase() + "page/1001002/2.jpg");
}

// A page's picture, drawn stretched to its cell, goes to the preparation
// workers as it lands, so the frame that first shows it filters nothing on
// the main thread (no frame is drawn here).
TEST_F(KPBookReadingBrowserTest, APagePictureIsFilteredOffTheMainThreadBeforeItsFrame) {
  auto& preparation = graphics::PreparationQueue::shared();
  // The queue is shared and may already have counted work from elsewhere, so the count is taken
  // before opening and just its growth is tested.
  const auto landed = preparation.landedCount();
  open("1001", "1001001");
  ASSERT_TRUE(waitForPage("1001001", 0));
  EXPECT_TRUE(waitFor([&] { return preparation.landedCount() > landed; }))
      << "the page's picture was left for the frame to filter";
}

TEST_F(KPBookReadingBrowserTest, DoubleTapZoomsAPageAndReuseResetsIt) {
  auto cell = KPBookReadingBrowserCell::create({0, 0, 375, 562.5});
  _home->view()->addSubview(cell);
  cell->setSingeTapGes(ui::TapGestureRecognizer::create());
  cell->handleDoubleTap();
  // The zoom needs time to run, so the scale is read after half a second.
  advance(0.5);
  EXPECT_DOUBLE_EQ(cell->scrollView()->zoomScale(), 2.0);
  // 1.6 lies between the two end scales: a double tap on a partly zoomed page must go back to 1.0,
  // not on to 2.0.
  cell->scrollView()->setZoomScale(1.6);
  cell->handleDoubleTap();
  advance(0.5);
  EXPECT_DOUBLE_EQ(cell->scrollView()->zoomScale(), 1.0);
  cell->scrollView()->setZoomScale(2.0);
  // No time passes between the reuse and the check, so the scale has to be reset at once;
  // otherwise the next page given to this cell would start out zoomed.
  cell->prepareForReuse();
  EXPECT_DOUBLE_EQ(cell->scrollView()->zoomScale(), 1.0);
}

}  // namespace
