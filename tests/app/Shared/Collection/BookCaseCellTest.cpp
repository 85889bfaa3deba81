// The bookcase cell: marks by login state and row, the progress line, local
// covers (only from the download folders, never late on a reused cell) and
// the download shade.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/General/User/UserManager.h"
#include "app/Shared/Collection/BookCaseCell.h"
#include "app/Shared/Download/KPComicDownloadBook.h"
#include "app/Shared/Download/KPComicDownloader.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "platform/foundation/Sandbox.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/AppStandInServers.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

// Fills bookcase cells from rows and checks what their subviews then show. All cells have one
// fixed size, from which the expected cover and shade heights follow. The fixture gives each test
// a fresh sandbox and image downloader and clears the login, since these are shared by the whole
// process. Marks and texts can be read right after setCaseItem, but covers load in the background,
// so those tests run the main loop before looking at the picture.
constexpr double kCellWidth = 105;
constexpr double kCellHeight = kCellWidth * 1.72;
// Covers are 3:4, so a width of 105 gives a height of 140. The shade test measures against this
// height.
constexpr double kCover = kCellWidth * 4 / 3;

// Sets only the id and a title derived from it ("7" gives "书7"). Every other field keeps its
// default, so each test states just the fields it depends on.
std::shared_ptr<BookCaseItem> caseRow(const std::string& bid) {
  auto row = std::make_shared<BookCaseItem>();
  row->bid = bid;
  row->title = "书" + bid;
  return row;
}

// Login, image downloader and download manager live outside the tests, so whatever one test leaves
// in them would reach the next. The destructor body runs before the sandbox member is destroyed,
// so the download manager is dropped while its folders still exist.
class BookCaseCellTest : public MainLoopFixture {
 protected:
  BookCaseCellTest() {
    UserManager::resetForTesting();
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
  }
  ~BookCaseCellTest() override {
    KPComicDownloader::resetShareInstance();
    net::ImageViewLoader::setSharedImageDownloader(nullptr);
    UserManager::resetForTesting();
  }

  static std::shared_ptr<BookCaseCell> makeCell() { return BookCaseCell::create({0, 0, kCellWidth, kCellHeight}); }

  // A picture file at a path under the sandbox's Documents.
  static std::string writeCover(const std::string& relative, graphics::Color color) {
    // The path returned is absolute, because the cell refuses relative ones.
    const auto path = foundation::Sandbox::documentsDirectory() / relative;
    // A fresh sandbox does not have to contain these folders yet, so they are made before the file
    // is written.
    std::filesystem::create_directories(path.parent_path());
    graphics::Image::solidColor(color, {30, 40})->writePNG(path);
    return path.string();
  }

  testsupport::TemporarySandbox _sandbox;
  ui::testing::UIStateReset _uiReset;
};

// The dot needs a login and an update newer than the last opening. The push mark needs a push
// flag, and for a logged-out user it shows only in edit mode. The "on" picture needs both a login
// and the flag "1".
TEST_F(BookCaseCellTest, UpdateDotAndPushMarkFollowTheLoginAndTheRow) {
  struct Case {
    const char* name;
    bool loggedIn;
    // Times are text. With "100" against "200" the update has not been opened yet, equal times
    // mean it has, and an empty hit time counts as never opened.
    const char* hitTime;
    const char* updateTime;
    const char* bpush;
    // 0 means not editing, 1 editing and unchecked, 2 editing and checked.
    unsigned editState;
    bool dot;
    bool pushVisible;
    const char* pushImage;
  };
  const Case cases[] = {
      {"logged out", false, "100", "200", "1", 1, false, true, BookCaseCell::kPushOffImage},
      {"logged out, not editing", false, "100", "200", "1", 0, false, false, BookCaseCell::kPushOffImage},
      {"update not opened", true, "100", "200", "1", 1, true, true, BookCaseCell::kPushOnImage},
      {"opened since", true, "200", "200", "0", 1, false, true, BookCaseCell::kPushOffImage},
      {"never opened", true, "", "200", "0", 2, true, true, BookCaseCell::kPushOffImage},
      {"no push flag", true, "100", "200", "", 1, true, false, BookCaseCell::kPushOffImage},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Login state survives from one row to the next, so every row sets it explicitly in both
    // directions.
    if (c.loggedIn) {
      apptest::logIn("101");
    } else {
      UserManager::resetForTesting();
    }
    auto row = caseRow("7");
    row->hit_time = c.hitTime;
    row->updatetime = c.updateTime;
    row->bpush = c.bpush;
    row->editState = c.editState;
    auto cell = makeCell();
    cell->setCaseItem(row);
    EXPECT_EQ(!cell->updateImageView()->isHidden(), c.dot);
    EXPECT_EQ(!cell->pushImageView()->isHidden(), c.pushVisible);
    // The image is compared even when the mark is hidden, so a row with a hidden mark still needs
    // its expected picture. The comparison is by object and relies on Image::named returning the
    // same one for a name.
    EXPECT_EQ(cell->pushImageView()->image(), graphics::Image::named(c.pushImage));
    EXPECT_EQ(cell->checkImageView()->isHidden(), c.editState == 0);
  }
}

// The proportion is a fraction kept as text and is rounded, not cut off: "0.456" is 45.6 percent
// and shows as 46%. Empty text and the literal "(null)" both count as 0.
TEST_F(BookCaseCellTest, TheDetailLineShowsTheReadingProgressInWholePercent) {
  const std::pair<const char*, const char*> cases[] = {
      {"0.456", "阅读进度 46%"}, {"", "阅读进度 0%"}, {"1", "阅读进度 100%"}, {"(null)", "阅读进度 0%"}};
  for (const auto& [proportion, text] : cases) {
    auto row = caseRow("7");
    row->proportion = proportion;
    auto cell = makeCell();
    cell->setCaseItem(row);
    EXPECT_EQ(cell->detailLabel()->text(), text) << proportion;
    EXPECT_EQ(cell->titleLabel()->text(), "书7");
  }
}

// The cell works on the shared row rather than on a copy, so unchecking takes the row's editState
// from 2 to 1 and checking takes it back to 2.
TEST_F(BookCaseCellTest, UncheckingWritesTheEditStateBack) {
  auto row = caseRow("7");
  row->editState = 2;
  auto cell = makeCell();
  cell->setCaseItem(row);
  EXPECT_EQ(cell->checkImageView()->image(), graphics::Image::named(BookCaseCell::kCheckedImage));
  cell->setChecked(false);
  EXPECT_EQ(row->editState, 1u);
  EXPECT_EQ(cell->checkImageView()->image(), graphics::Image::named(BookCaseCell::kUncheckedImage));
  cell->setChecked(true);
  EXPECT_EQ(row->editState, 2u);
}

TEST_F(BookCaseCellTest, LocalCoversAreReadOnlyFromTheDownloadFolders) {
  const std::string inside = writeCover("comic/12/thumb.png", graphics::Color::rgba(0, 0, 1));
  // This file really exists, so its refusal can only come from the folder it lies in.
  const std::string outside = writeCover("elsewhere/thumb.png", graphics::Color::rgba(0, 1, 0));
  EXPECT_TRUE(BookCaseCell::isReadableLocalCover(inside));
  EXPECT_FALSE(BookCaseCell::isReadableLocalCover(outside));
  EXPECT_FALSE(BookCaseCell::isReadableLocalCover("comic/12/thumb.png")) << "relative paths are not read";
  // The path starts inside the comic folder, but ".." leads out of it to the existing file
  // elsewhere. Comparing only the start of the text would let it through.
  EXPECT_FALSE(BookCaseCell::isReadableLocalCover(
      (foundation::Sandbox::documentsDirectory() / "comic" / ".." / "elsewhere" / "thumb.png").string()));

  auto row = caseRow("12");
  row->thumb = inside;
  auto cell = makeCell();
  cell->setCaseItem(row);
  // The cover is loaded in the background, so the loop has to run before the picture can be read.
  drain();
  auto picture = cell->imageView()->image();
  ASSERT_NE(picture, nullptr);
  // A non-null picture is not proof enough, since the placeholder is a picture too.
  EXPECT_NE(picture, graphics::Image::named(BookCaseCell::kPlaceholderImage));
  // Another cell with the same path takes the cached picture at once.
  auto second = makeCell();
  second->setCaseItem(row);
  EXPECT_EQ(second->imageView()->image(), picture);

  auto stranger = caseRow("13");
  stranger->thumb = outside;
  auto third = makeCell();
  third->setCaseItem(stranger);
  drain();
  third->layoutIfNeeded();
  EXPECT_EQ(third->imageView()->image(), graphics::Image::named(BookCaseCell::kPlaceholderImage));
}

TEST_F(BookCaseCellTest, AReusedCellNeverShowsALateCoverOfItsFormerRow) {
  auto first = caseRow("12");
  first->thumb = writeCover("comic/12/thumb.png", graphics::Color::rgba(1, 0, 0));
  auto cell = makeCell();
  cell->setCaseItem(first);  // the cover loads in the background
  // Reuse and the new row both come before drain, so the red cover is still pending when the cell
  // changes rows. Row 13 has no thumb, so anything but the placeholder would be the late cover of
  // row 12.
  cell->prepareForReuse();
  cell->setCaseItem(caseRow("13"));
  drain();
  cell->layoutIfNeeded();
  EXPECT_EQ(cell->imageView()->image(), graphics::Image::named(BookCaseCell::kPlaceholderImage));
}

TEST_F(BookCaseCellTest, TheDownloadShadeCoversWhatIsNotDownloadedYet) {
  struct Case {
    double progress;
    unsigned state;
    double shade;
    bool hidden;
  };
  // The row with state 4 stands last, so that state cannot carry over into another row using the
  // same book id.
  const Case cases[] = {{0, 2, kCover, false}, {0.5, 2, kCover / 2, false}, {1.5, 2, 0, false}, {0.3, 4, 0, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.progress);
    auto book = KPComicDownloadBook::getInstanceWithBookID("12", "下载的书", 0);
    book->setProgress(c.progress);
    // Only state 4 is applied. In the other rows the book keeps the state it was handed out with.
    if (c.state == 4) book->setState(c.state);
    auto cell = makeCell();
    cell->setCaseItem(caseRow("12"));
    cell->setIsPush(false);
    cell->setIsUpdate(false);
    // The book is set after the row, so its title "下载的书" replaces the row's "书12".
    cell->setBookEntity(book);
    advance(0.05);
    cell->layoutIfNeeded();
    EXPECT_EQ(cell->ProgressView()->isHidden(), c.hidden);
    // The height matters only while the shade is visible, so the shade value of a hidden row is
    // not checked.
    if (!c.hidden) {
      EXPECT_NEAR(cell->ProgressView()->frame().height(), c.shade, 0.01);
    }
    EXPECT_EQ(cell->titleLabel()->text(), "下载的书");
    EXPECT_EQ(cell->detailLabel()->text(), "已下载:0/0");
  }
}

}  // namespace
