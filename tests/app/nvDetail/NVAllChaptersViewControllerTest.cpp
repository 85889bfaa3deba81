// The catalogue, bookmarks and illustrations screen: volumes and chapters
// with their check marks, the sort toggle on a screen-local copy of the
// tree, opening the reader, the bookmark edit mode, the tabs' toasts and the
// illustration grid.
#include "app/nvDetail/NVAllChaptersViewController.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "app/NVReader/NVReaderCore/ViewController/NVReaderPageViewController.h"
#include "app/Shared/Download/MuluCell.h"
#include "app/Shared/Download/NVNovelDownloadBook.h"
#include "app/Shared/NovelBook/NVNovelBookModel.h"
#include "app/Shared/NovelBook/NVNovelChapterModel.h"
#include "app/Shared/NovelBook/NVNovelVolumeModel.h"
#include "app/Shared/NovelReading/BookMark.h"
#include "app/Shared/Plaza/WorkPicModel.h"
#include "app/nvDetail/NVChatuViewController.h"
#include "app/nvDetail/ShuqianCell.h"
#include "app/nvDetail/ShuqianCellModel.h"
#include "platform/foundation/Sandbox.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/ScreenExpectations.h"
#include "tests/app/nvDetail/NVDetailScreensTestSupport.h"

namespace {

using foundation::Value;

constexpr const char* kBook = "5001";

// Each test sets up its login, bookmarks or server answer first and then calls open(), which
// replaces the catalogue held here. The helpers read through that pointer, so they need an opened
// screen.
class NVAllChaptersViewControllerTest : public nvdetailtest::NovelScreensFixture {
 protected:
  std::shared_ptr<NVAllChaptersViewController> catalogue;

  // Two volumes whose records alternate, pages out of order.
  static Value info() {
    Value chapters = Value::array();
    // The columns are volume id, volume name, volume page, chapter id and chapter page. The second
    // volume comes first and 5103 precedes 5101, so the right order can come only from the page
    // values. Page "10" against "2" also checks that they compare as numbers: as text, "10" would
    // come first.
    const char* rows[][5] = {{"52", "第二卷", "2", "5201", "1"},  {"51", "第一卷", "1", "5103", "10"},
                             {"52", "第二卷", "2", "5202", "2"},  {"51", "第一卷", "1", "5101", "1"},
                             {"51", "第一卷", "1", "5102", "2"}};
    for (const auto& row : rows) {
      chapters.push_back(Value{{"bookid", kBook}, {"sid", row[0]}, {"sname", row[1]}, {"spage", row[2]},
                               {"cid", row[3]}, {"name", std::string("章节") + row[3]}, {"page", row[4]},
                               {"size", "1000"}, {"urlzip", std::string("/zip/") + row[3] + ".zip"}});
    }
    return Value{{"chapters", chapters}, {"cdn", "http://127.0.0.1:1"}, {"title", "星河"}};
  }

  // The fields are filled in before the push, so the screen has them when it loads. An offset of 0
  // opens the first tab and two screen widths open the third. Returns after the requests made on
  // opening have ended.
  void open(bool withInfo = true, double offset = 0) {
    catalogue = NVAllChaptersViewController::create();
    catalogue->bookId = kBook;
    catalogue->bookName = "星河";
    catalogue->authorName = "青柠";
    if (withInfo) catalogue->novelInfoPlistDic = info();
    catalogue->scrollViewContentOffsetWidth = offset;
    push(catalogue);
    waitForRequests();
  }

  // Section titles and row names as the catalogue lists them.
  std::vector<std::string> rows() {
    // Volume titles are put in brackets to tell them from chapter names. A missing header gives
    // "[]" and a cell of another type gives "?", so a broken list shows up as a readable
    // difference in the comparison and not as a crash.
    std::vector<std::string> names;
    auto table = catalogue->muluTableView();
    for (long section = 0; section < table->numberOfSections(); ++section) {
      auto header = table->headerViewForSection(section);
      auto title = header ? ui::testing::findAll<ui::Label>(header) : std::vector<std::shared_ptr<ui::Label>>{};
      names.push_back("[" + (title.empty() ? std::string() : title.front()->text()) + "]");
      for (long row = 0; row < table->numberOfRowsInSection(section); ++row) {
        auto cell = std::dynamic_pointer_cast<MuluCell>(ui::testing::showRow(table, ui::IndexPath::forRow(row, section)));
        names.push_back(cell ? cell->nameLabel()->text() : "?");
      }
    }
    return names;
  }
  std::shared_ptr<MuluCell> muluCell(long section, long row) {
    return std::dynamic_pointer_cast<MuluCell>(
        ui::testing::showRow(catalogue->muluTableView(), ui::IndexPath::forRow(row, section)));
  }
  void tap(const std::string& identifier) {
    ASSERT_TRUE(ui::testing::tap(find(identifier))) << identifier;
    drain();
  }
  void tapTab(const std::string& title) {
    ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(_window, title))) << title;
    drain();
  }
  // Null when the screen on top is not a reader, so tests can assert on it directly to learn
  // whether the reader opened.
  std::shared_ptr<NVReaderPageViewController> reader() {
    return std::dynamic_pointer_cast<NVReaderPageViewController>(visible());
  }

  // Writes straight to the database, past the screen. The tests call it before open() so that the
  // marks are there when the screen reads them. The volume is fixed to 51, so only chapters of the
  // first volume make sense here.
  static void addBookmark(const std::string& userid, const std::string& chapterID, const std::string& paragraph,
                          const std::string& markTime) {
    BookMark mark;
    mark.bookID = kBook;
    mark.volumeID = "51";
    mark.chapterID = chapterID;
    mark.chapterTitle = "章节" + chapterID;
    mark.originalParagraphIdx = paragraph;
    mark.content = "第" + paragraph + "段的文字";
    mark.markTime = markTime;
    NVDataBase::dataBase().addBookMark(mark, userid);
  }
  std::shared_ptr<ShuqianCell> bookmarkCell(long row) {
    return std::dynamic_pointer_cast<ShuqianCell>(
        ui::testing::showRow(catalogue->shuqianTableView(), ui::IndexPath::forRow(row, 0)));
  }
  // The same tap does two things: in edit mode it ticks or unticks the row, otherwise it opens the
  // reader at the mark.
  void tapBookmark(long row) {
    ASSERT_TRUE(ui::testing::selectRow(catalogue->shuqianTableView(), ui::IndexPath::forRow(row, 0)));
    drain();
  }
  // An untitled or missing button gives an empty string, which matches none of the titles the
  // tests expect.
  std::string deleteTitle() {
    auto button = std::dynamic_pointer_cast<ui::Button>(find("bookmarkDelete"));
    return button && button->currentTitle() ? *button->currentTitle() : "";
  }
};

TEST_F(NVAllChaptersViewControllerTest, ListsVolumesInOrderAndSortReversesThem) {
  open();
  EXPECT_TRUE(shows("星河"));
  EXPECT_TRUE(shows("目录"));
  const std::vector<std::string> ascending{"[第一卷]", "章节5101", "章节5102", "章节5103",
                                           "[第二卷]", "章节5201", "章节5202"};
  EXPECT_EQ(rows(), ascending);

  // Sorting turns round both levels, the volumes and the chapters inside each, so the list becomes
  // the exact reverse of the reading order.
  tap("catalogueSort");
  EXPECT_EQ(rows(), (std::vector<std::string>{"[第二卷]", "章节5202", "章节5201", "[第一卷]", "章节5103",
                                              "章节5102", "章节5101"}));
  // A tap on the first row now opens the book's last chapter, at its start.
  ASSERT_TRUE(ui::testing::selectRow(catalogue->muluTableView(), ui::IndexPath::forRow(0, 0)));
  settle();
  ASSERT_TRUE(reader());
  auto mark = reader()->pushMark();
  EXPECT_EQ(mark->bookID, kBook);
  EXPECT_EQ(mark->volumeID, "52");
  EXPECT_EQ(mark->chapterID, "5202");
  EXPECT_FALSE(mark->originalParagraphIdx);
  EXPECT_EQ(foundation::stringValue(reader()->novelInfoPlistDic(), "title"), "星河");

  // Back on the catalogue, the rows rebuilt on appearing keep the sorted order.
  _navigation->popViewController(false);
  settle();
  // A rebuild from the info dictionary alone would give the ascending order again, so this shows
  // that the sort choice outlives the rebuild. The next tap then goes back to ascending.
  EXPECT_EQ(rows().front(), "[第二卷]");
  tap("catalogueSort");
  EXPECT_EQ(rows(), ascending);
}

TEST_F(NVAllChaptersViewControllerTest, DownloadedChaptersShowTheCheckAndSortingLeavesTheDownloaderAlone) {
  // The downloader is fetching the book: the catalogue shows its chapter states.
  auto tree = NVNovelBookModel::getInstanceWithDicArray(foundation::arrayValue(info(), "chapters"));
  // State 4 is the one that shows the check. 5102 has it from the start, 5201 begins at 2 and
  // stays unchecked until it is set to 4 below.
  tree->selectChapter("5102")->state = 4;
  tree->selectChapter("5201")->state = 2;
  auto book = NVNovelDownloadBook::create();
  book->bookID = kBook;
  book->bookModel = tree;
  // The book has to be with the downloader before open(), so that the screen finds it there and
  // uses its chapter states. The test keeps its own pointer to the tree in order to change states
  // while the screen shows.
  NVNovelDownloader::shareInstance().addBook({book});
  open();
  // Fetches the cell anew on each call and forces a layout, so the answer reflects the chapter's
  // current state and not the one from an earlier pass.
  auto checked = [&](long section, long row) {
    auto cell = muluCell(section, row);
    cell->setNeedsLayout();
    cell->layoutIfNeeded();
    return !cell->finishedView()->isHidden();
  };
  EXPECT_FALSE(checked(0, 0));
  EXPECT_TRUE(checked(0, 1));
  EXPECT_FALSE(checked(1, 0));

  // A chapter finishing while the catalogue shows shows its check.
  tree->selectChapter("5201")->state = 4;
  EXPECT_TRUE(checked(1, 0));

  tap("catalogueSort");
  EXPECT_EQ(rows().front(), "[第二卷]");
  // The screen now begins with volume 52, yet the downloader's tree still begins with 51 and 5101.
  // A sort done in place would have reversed this tree too.
  EXPECT_EQ(tree->volumes.front()->volumeID, "51");
  EXPECT_EQ(tree->volumes.front()->chapters.front()->chapterID, "5101");
}

TEST_F(NVAllChaptersViewControllerTest, EmptyBookmarkCaptionSaysWhetherTheUserIsLoggedIn) {
  struct Case {
    const char* userid;
    const char* caption;
  };
  // The user id "0" stands for nobody logged in. That case must come first, because nothing logs
  // the user out between the rounds.
  for (const Case& c : {Case{"0", "您还没有登录，没有书签╮(╯▽╰)╭"}, Case{"101", "还没有书签╮(╯▽╰)╭"}}) {
    SCOPED_TRACE(c.userid);
    if (std::string(c.userid) != "0") apptest::logIn(c.userid);
    open();
    tapTab("书签");
    EXPECT_TRUE(shows(c.caption));
    EXPECT_EQ(catalogue->shuqianTableView()->separatorStyle(), ui::TableViewCellSeparatorStyle::none);
    // Leaves the first round's screen, so that the next open() starts again from the root with the
    // new login.
    _navigation->popToRootViewController(false);
    settle();
  }
}

TEST_F(NVAllChaptersViewControllerTest, BookmarksAreChosenAndDeletedInEditMode) {
  apptest::logIn("101");
  // The times rise from 5101 to 5103, so newest first puts 5103 in row 0 and 5101 in row 2, the
  // reverse of the order of adding.
  addBookmark("101", "5101", "3", "2017-03-01 08:30:00 +0000");
  addBookmark("101", "5102", "7", "2017-03-02 09:00:00 +0000");
  addBookmark("101", "5103", "-1", "2017-03-03 10:15:00 +0000");
  open();
  tapTab("书签");
  ASSERT_EQ(catalogue->bookMarkArray().size(), 3u);
  // Newest first, with the time in Shanghai.
  EXPECT_EQ(bookmarkCell(0)->chapterNameLabel()->text(), "章节5103");
  // The mark was stored as 10:15 at offset +0000; eight hours on gives 18:15, and the seconds are
  // left out.
  EXPECT_EQ(bookmarkCell(0)->createTimeLabel()->text(), "2017-03-03 18:15");
  EXPECT_EQ(bookmarkCell(2)->contentLabel()->text(), "第3段的文字");
  EXPECT_TRUE(bookmarkCell(0)->chooseBtn()->isHidden());
  EXPECT_FALSE(shows("还没有书签╮(╯▽╰)╭"));

  tap("bookmarkEdit");
  EXPECT_TRUE(catalogue->isEditingBookmarks());
  EXPECT_FALSE(find("bookmarkBottomBar")->isHidden());
  EXPECT_FALSE(bookmarkCell(0)->chooseBtn()->isHidden());
  EXPECT_EQ(deleteTitle(), "删除");
  tap("bookmarkDelete");  // disabled: nothing happens
  tapBookmark(0);
  tapBookmark(2);
  // Two of three rows are ticked: the title carries the count, and the select-all button stays
  // unselected because row 1 is still open.
  EXPECT_EQ(deleteTitle(), "删除(2)");
  EXPECT_TRUE(bookmarkCell(0)->chooseBtn()->isSelected());
  EXPECT_FALSE(std::dynamic_pointer_cast<ui::Button>(find("bookmarkAllSelect"))->isSelected());
  // Ticking the last open row by hand has the same effect as select-all, so that button's title
  // changes to the one for clearing the choice.
  tapBookmark(1);
  EXPECT_EQ(deleteTitle(), "删除(3)");
  EXPECT_TRUE(shows("取消全选"));

  tap("bookmarkDelete");
  advance(1);
  EXPECT_TRUE(catalogue->bookMarkArray().empty());
  // An emptied list has no section at all, not one section without rows.
  EXPECT_EQ(catalogue->shuqianTableView()->numberOfSections(), 0);
  EXPECT_TRUE(NVDataBase::dataBase().selectBookMarkByBookID(kBook, "101").empty());
  // Deleting does not end edit mode. With nothing left to choose, the button loses its count and
  // is disabled again.
  EXPECT_TRUE(catalogue->isEditingBookmarks());
  EXPECT_EQ(deleteTitle(), "删除");
  EXPECT_FALSE(std::dynamic_pointer_cast<ui::Button>(find("bookmarkDelete"))->isEnabled());
}

TEST_F(NVAllChaptersViewControllerTest, SelectAllTwiceUnticksAndAnotherTabLeavesEditMode) {
  apptest::logIn("101");
  addBookmark("101", "5101", "3", "2017-03-01 08:30:00 +0000");
  addBookmark("101", "5102", "7", "2017-03-02 09:00:00 +0000");
  open();
  tapTab("书签");
  tap("bookmarkEdit");
  tap("bookmarkAllSelect");
  EXPECT_EQ(deleteTitle(), "删除(2)");
  // With all rows ticked, the same button clears them. The choose buttons must stay visible, since
  // clearing the choice does not leave edit mode.
  tap("bookmarkAllSelect");
  EXPECT_EQ(deleteTitle(), "删除");
  EXPECT_FALSE(bookmarkCell(0)->chooseBtn()->isSelected());
  EXPECT_FALSE(bookmarkCell(1)->chooseBtn()->isHidden());

  // Changing the tab ends the editing and hides the bottom bar with it, so the delete button
  // cannot be reached from the chapter list.
  tapTab("目录");
  EXPECT_FALSE(catalogue->isEditingBookmarks());
  EXPECT_TRUE(find("bookmarkBottomBar")->isHidden());
  EXPECT_EQ(catalogue->currentPage(), 0);
}

TEST_F(NVAllChaptersViewControllerTest, BookmarkTapOpensTheReaderAtTheMark) {
  apptest::logIn("101");
  addBookmark("101", "5102", "7", "2017-03-02 09:00:00 +0000");
  open();
  tapTab("书签");
  tapBookmark(0);
  settle();
  ASSERT_TRUE(reader());
  EXPECT_EQ(reader()->pushMark()->chapterID, "5102");
  // The mark handed to the reader carries the stored paragraph, unlike a tap on a chapter, which
  // leaves it unset.
  EXPECT_EQ(reader()->pushMark()->originalParagraphIdx, "7");
}

TEST_F(NVAllChaptersViewControllerTest, IllustrationsLoadAndOpenTheViewer) {
  answer("get_book_pic", R"({"code":0,"data":{"src_host":"h/","data":[
      {"url":"a/b.jpg","id":"71","page":"1","width":"600","height":"800"},
      {"url":"a/c.jpg","id":"72","page":"2","width":"800","height":"600"}]}})");
  // Opened on the illustrations without an info dictionary of a book never collected.
  open(false, 2 * ui::Screen::mainScreen().bounds().size.width);
  // The starting offset was two screen widths, so dividing by the width gives page 2, the
  // illustrations.
  EXPECT_EQ(catalogue->currentPage(), 2);
  EXPECT_TRUE(catalogue->bookModel()->volumes.empty());
  EXPECT_EQ(catalogue->bigPicArray(), (std::vector<std::string>{"h/a/b.jpg", "h/a/c.jpg"}));
  // Full addresses are the reply's src_host followed by url, "h/" and "a/b.jpg" giving
  // "h/a/b.jpg". The small picture has "_s" put in before the extension.
  EXPECT_EQ(catalogue->smallPicArray(), (std::vector<std::string>{"h/a/b_s.jpg", "h/a/c_s.jpg"}));
  const auto request = _novelServer.lastRequest("/app/");
  EXPECT_EQ(request.param("c"), "BookDetail");
  EXPECT_EQ(request.param("id"), kBook);
  EXPECT_EQ(request.param("userid"), "0");
  EXPECT_EQ(request.param("start"), "0");
  EXPECT_EQ(request.param("ui"), "NVDetailVC");

  // Without an info dictionary the book model has no volumes, so going to the chapter tab brings
  // up this toast.
  tapTab("目录");
  EXPECT_TRUE(toast("没有目录"));

  tapTab("插图");
  ASSERT_TRUE(ui::testing::selectItem(catalogue->chatuCollectionView(), ui::IndexPath::forItem(1, 0)));
  settle();
  auto viewer = std::dynamic_pointer_cast<NVChatuViewController>(visible());
  ASSERT_TRUE(viewer);
  EXPECT_TRUE(viewer->isFromChatu);
  EXPECT_FALSE(viewer->isFromXiangqing);
  // Item 1 is the second picture: the index passed on counts from 0, while the counter checked
  // below counts from 1 and reads "2/2".
  EXPECT_EQ(viewer->currentIndex, 1);
  EXPECT_EQ(viewer->imageCount, 2);
  EXPECT_EQ(viewer->authorName, "青柠");
  ASSERT_EQ(viewer->picModelArr.size(), 2u);
  EXPECT_EQ(viewer->picModelArr[1]->picWidth, "800");
  // The picture model keeps the url as the server sent it, without the host that the two address
  // lists have in front.
  EXPECT_EQ(viewer->picModelArr[1]->picThumbURL, "a/c.jpg");
  EXPECT_TRUE(shows("2/2"));
}

TEST_F(NVAllChaptersViewControllerTest, NoIllustrationsAndNoNetworkAreToldWhenTheirTabShows) {
  // A code other than 0 leaves the picture list empty, and the toast about it is looked for after
  // the tab has been opened.
  answer("get_book_pic", R"({"code":1,"msg":"no"})");
  open();
  tapTab("插图");
  EXPECT_TRUE(toast("没有插图"));
  EXPECT_TRUE(catalogue->chatuArray().empty());
  // The network goes away after the screen has loaded. Changing tabs then reports it, but the
  // chapters already listed stay: two volume titles and five chapters make seven rows.
  net::Reachability::shared()->setOverrideStatus(net::Reachability::NotReachable);
  tapTab("目录");
  EXPECT_TRUE(toast("网络连接失败，请检查网络设置"));
  EXPECT_EQ(rows().size(), 7u);
}

TEST_F(NVAllChaptersViewControllerTest, PushedHiddenUnderTheReaderItShowsAgainWhenBack) {
  open(true);
  _navigation->popToRootViewController(false);
  settle();
  // This catalogue is built by hand because open() would push it alone, while here it has to go in
  // together with the reader above it.
  catalogue = NVAllChaptersViewController::create();
  catalogue->bookId = kBook;
  catalogue->novelInfoPlistDic = info();
  auto mark = std::make_shared<E_Mark>();
  mark->bookID = kBook;
  mark->chapterID = "5101";
  ASSERT_TRUE(NVAllChaptersViewController::pushOverCatalogue(
      _root, catalogue, NVAllChaptersViewController::makeReader(catalogue->novelInfoPlistDic, mark)));
  settle();
  EXPECT_TRUE(reader());
  // The catalogue is on the stack under the reader with its view hidden, so a single pop lands on
  // it. It must then be shown again, or the user would come back to a blank screen.
  EXPECT_TRUE(catalogue->view()->isHidden());
  _navigation->popViewController(false);
  settle();
  EXPECT_EQ(visible(), catalogue);
  EXPECT_FALSE(catalogue->view()->isHidden());
}

TEST_F(NVAllChaptersViewControllerTest, PictureOfTheCatalogue) {
  apptest::logIn("101");
  addBookmark("101", "5101", "3", "2017-03-01 08:30:00 +0000");
  open();
  const auto folder = foundation::Sandbox::homeDirectory();
  const auto catalogueShot = folder / "novel-catalogue.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, catalogueShot));
  ui::testing::keepScreenshot(catalogueShot, "novel-catalogue.png");
  EXPECT_TRUE(testsupport::screenLooksRight());
  tapTab("书签");
  // The second picture is taken in edit mode, so that it includes the choose buttons and the
  // bottom bar; the one bookmark added above gives it a row.
  tap("bookmarkEdit");
  const auto bookmarksShot = folder / "novel-bookmarks.png";
  ASSERT_TRUE(ui::testing::renderWindowToPNG(_window, bookmarksShot));
  ui::testing::keepScreenshot(bookmarksShot, "novel-bookmarks.png");
  EXPECT_TRUE(testsupport::screenLooksRight());
}

}  // namespace
