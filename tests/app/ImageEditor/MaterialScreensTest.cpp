// The material list and the material page picker as a user drives them,
// against the stand-in servers: the list pages to its end, a comic opens its
// pages, marked pages download as one batch into a new editor; one failed
// picture stops the batch with its toast; leaving the picker stops it too; a
// material found by the plaza search fills the editor's panel.
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>

#include "app/ComicSquare/PlazaSearchSubController.h"
#include "app/ComicSquare/PlazaTestSupport.h"
#include "app/ComicSquare/Search/PSSubResultsTable.h"
#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "app/ImageEditor/Controller/BaseEditorViewController.h"
#include "app/ImageEditor/Controller/DownloadImageProgress.h"
#include "app/ImageEditor/Controller/EditorPageViewController.h"
#include "app/ImageEditor/Controller/FanMaterialDetailViewController.h"
#include "app/ImageEditor/Controller/FanMaterialListViewController.h"
#include "app/ImageEditor/Controller/StoryBoardViewController.h"
#include "app/ImageEditor/Controller/TemplateListViewController.h"
#include "app/ImageEditor/Controller/View/ZivovImageEditView.h"
#include "app/ImageEditor/Model/FanItemModel.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/ComicBook/KPBookReadingImageDownloader.h"
#include "app/Shared/Download/NSMutableStringKPComicImageQuality.h"
#include "app/Shared/Plaza/Model/SquareModel.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/Label.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/SearchBar.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TextField.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Typing.h"
#include "testing/ReplyGate.h"
#include "tools/devserver/DevReply.h"
#include "tools/devserver/RequestRouter.h"

namespace {

constexpr const char* kMaterials = "get_matrials";

// Fixture for the screens that lead from the material list to the editor. Its helpers act through
// taps and row selections, so each one needs its screen to be showing already: openList comes
// first, openComic needs the list, and markPage and tapStart need the picker.
class MaterialScreensTest : public plazatest::PlazaFixture {
 protected:
  // The image downloader and the user defaults are shared by the whole process, so both are reset
  // before a test starts; otherwise its outcome could depend on the test that ran before it.
  MaterialScreensTest() {
    KPBookReadingImageDownloader::resetForTesting();
    foundation::UserDefaults::resetStandardUserDefaults();
  }
  // The window and navigation go first, so the screens they hold are released before the shared
  // downloader is reset. Left to the base class, they would be released only after this body had
  // finished.
  ~MaterialScreensTest() override {
    _window.reset();
    _navigation.reset();
    KPBookReadingImageDownloader::resetForTesting();
  }
  // The guide key has to be written here and not earlier: the constructor's reset of the user
  // defaults has already run by now and would have erased it.
  void SetUp() override {
    PlazaFixture::SetUp();
    NSUserDefaultsCoverViewKey::setValueForKey(BaseEditorViewController::kGuideKey);
  }

  // The type is set before the list is shown, so it is in place for the first load. A failed wait
  // is only recorded and the list is still returned, because gtest's ASSERT macros cannot be used
  // in a function that returns a value.
  std::shared_ptr<FanMaterialListViewController> openList(const std::string& type = "0") {
    auto list = FanMaterialListViewController::create();
    list->setType(type);
    show(list);
    EXPECT_TRUE(waitFor([&] { return !list->dataArray().empty(); }));
    drain();
    return list;
  }
  std::shared_ptr<ui::TableView> listTable() { return std::dynamic_pointer_cast<ui::TableView>(find("material.list")); }
  std::shared_ptr<ui::ViewController> top() const { return _navigation->topViewController(); }

  // Taps the comic's row and waits for the first chapter's pages.
  std::shared_ptr<FanMaterialDetailViewController> openComic(long row) {
    // Rows are looked up in the list on screen, so openList must have run. If something other than
    // the picker ends up on top, the result is null, and callers assert on it before they use it.
    EXPECT_TRUE(ui::testing::selectRow(listTable(), ui::IndexPath::forRow(row, 0)));
    settle();
    auto picker = std::dynamic_pointer_cast<FanMaterialDetailViewController>(top());
    EXPECT_TRUE(picker);
    if (!picker) return nullptr;
    EXPECT_TRUE(waitFor([&] { return !picker->pages().empty(); }));
    drain();
    return picker;
  }
  // A tap toggles: marking the same item twice unmarks it. A failing ASSERT in here leaves only
  // this helper, and the calling test carries on.
  void markPage(const std::shared_ptr<FanMaterialDetailViewController>& picker, long item) {
    auto grid = ui::testing::findFirst<ui::CollectionView>(picker->view());
    ASSERT_TRUE(ui::testing::selectItem(grid, ui::IndexPath::forItem(item, 0)));
  }
  void tapStart() {
    advance(0.35);  // the start button slides in
    ASSERT_TRUE(ui::testing::tap(find("material.start")));
  }
  // Counts downloads in progress together with those still queued, since a batch is over only when
  // both are zero.
  std::size_t pendingPictures() const {
    const auto downloader = DownloadImageProgress::downloader();
    return downloader->activeCount() + downloader->queuedCount();
  }
};

TEST_F(MaterialScreensTest, TheListPagesToItsEndWithEveryPagedComicOnce) {
  auto list = openList();
  EXPECT_EQ(list->dataArray().size(), 10u);
  EXPECT_EQ(_server->lastCall(kMaterials).parameter("start"), "0");
  EXPECT_TRUE(shows(list->dataArray()[0]->title));
  // The cap of 20 pulls keeps a list that never reports its end from looping forever; the check
  // after the loop then fails instead.
  for (int pulls = 0; pulls < 20 && !showsToast("没有更多了"); ++pulls) pullUp(listTable(), kMaterials);
  EXPECT_TRUE(showsToast("没有更多了"));

  std::set<std::string> expected;
  for (const auto& comic : _server->fixtures().comics()) {
    if (comic.viewType == 0 && !comic.chapters.empty()) expected.insert(comic.id);
  }
  std::set<std::string> shown;
  // insert(...).second is false for an id already seen, so a comic that came on two pages fails
  // here. Comparing the two sets alone would hide the repeat.
  for (const auto& row : list->dataArray()) EXPECT_TRUE(shown.insert(row->bookid).second) << row->bookid;
  EXPECT_EQ(shown, expected);

  // Pulling again past the end asks for nothing more.
  const std::size_t calls = callCount(kMaterials);
  // Layout runs first so that the content height includes the rows loaded last. The offset is the
  // table's lowest resting position plus 60: with content 1000, bottom inset 50 and height 600,
  // the table rests at 450 and is pulled to 510.
  auto table = listTable();
  table->layoutIfNeeded();
  ASSERT_TRUE(ui::testing::scrollTo(table, {0, table->contentSize().height + table->contentInset().bottom -
                                                  table->bounds().height() + 60}));
  drain();
  EXPECT_EQ(table->refreshFooter()->state(), ui::RefreshState::noMoreData);
  EXPECT_EQ(callCount(kMaterials), calls);
  EXPECT_EQ(list->dataArray().size(), expected.size());
}

TEST_F(MaterialScreensTest, MarkedPagesDownloadIntoANewEditor) {
  openList();
  auto picker = openComic(0);
  ASSERT_TRUE(picker);
  ASSERT_GE(picker->pages().size(), 3u);
  EXPECT_TRUE(shows("已选择素材 0/9"));
  markPage(picker, 0);
  markPage(picker, 2);
  EXPECT_TRUE(shows("已选择素材 2/9"));
  // Item 2 is tapped again and drops out, then item 1 is added. The count goes 2, 1, 2, and items
  // 0 and 1 remain, which is why the editor gets two pages and not three.
  markPage(picker, 2);
  markPage(picker, 1);
  EXPECT_TRUE(shows("已选择素材 2/9"));

  tapStart();
  // The editor opens only once the batch has finished, so the test waits for it to come on top
  // instead of checking straight after the tap.
  ASSERT_TRUE(waitFor([&] { return std::dynamic_pointer_cast<EditorPageViewController>(top()) != nullptr; }));
  settle();
  auto pager = std::dynamic_pointer_cast<EditorPageViewController>(top());
  ASSERT_EQ(pager->editViewControllersArrary().size(), 2u);
  EXPECT_EQ(pager->pageControlLabel()->text(), "1/2");
}

// The picker marks up to nine pages for new editor pages, one for a panel;
// one more is refused with the limit and the count stays.
TEST_F(MaterialScreensTest, ThePickerMarksUpToItsMaximumInEachMode) {
  struct Case {
    const char* type;
    long maximum;
  };
  for (const Case& c : {Case{"0", 9}, Case{"1", 1}}) {
    // Both cases run the same lines, so the type is added to failure messages to tell them apart.
    SCOPED_TRACE(c.type);
    openList(c.type);
    auto picker = openComic(0);
    ASSERT_TRUE(picker);
    EXPECT_EQ(picker->maxCount(), static_cast<std::size_t>(c.maximum));
    // Marks the next page, turning to the next chapter when one runs out.
    std::size_t chapter = 0;
    std::size_t next = 0;
    // Returns the page it tapped, whether or not the picker accepted the mark, and null when no
    // page is left to tap. With four pages in the first chapter, calls tap items 0 to 3; the fifth
    // finds next at 4, moves to chapter 1 and taps its item 0.
    const auto markNext = [&]() -> std::shared_ptr<FanItemModel> {
      if (next >= picker->pages().size()) {
        ++chapter;
        next = 0;
        EXPECT_LT(chapter, picker->chapters().size());
        if (chapter >= picker->chapters().size()) return nullptr;
        auto chapters = std::dynamic_pointer_cast<ui::TableView>(find("material.chapters"));
        EXPECT_TRUE(ui::testing::selectRow(chapters, ui::IndexPath::forRow(static_cast<long>(chapter), 0)));
        // Waits for the requests to finish and not for pages to appear, since pages left from the
        // previous chapter could satisfy that at once, and a chapter without pages would never
        // satisfy it.
        EXPECT_TRUE(waitFor([] { return MHXfrNetworkHandler::sharedInstance()->networkItems().empty(); }));
        drain();
        if (picker->pages().empty()) return nullptr;
      }
      const auto page = picker->pages()[next];
      markPage(picker, static_cast<long>(next++));
      return page;
    };
    const std::string full = "已选择素材 " + std::to_string(c.maximum) + "/" + std::to_string(c.maximum);
    for (long marked = 0; marked < c.maximum; ++marked) {
      auto page = markNext();
      ASSERT_TRUE(page);
      EXPECT_TRUE(page->isSelect);
    }
    EXPECT_TRUE(shows(full));
    EXPECT_EQ(picker->selectArray().size(), static_cast<std::size_t>(c.maximum));
    // One tap beyond the maximum: the tenth page for type "0", the second for type "1". A non-null
    // result only shows that there was a page to tap; the refusal is checked by the toast, the
    // unchanged count and the unset isSelect.
    auto refused = markNext();
    ASSERT_TRUE(refused);
    EXPECT_TRUE(showsToast("素材最多选择" + std::to_string(c.maximum) + "张"));
    EXPECT_TRUE(shows(full));
    EXPECT_FALSE(refused->isSelect);
    EXPECT_EQ(picker->selectArray().size(), static_cast<std::size_t>(c.maximum));
    advance(3);
    // Both cases share one fixture, so the first case's screens are dropped here and the second
    // opens its own list.
    _window.reset();
    _navigation.reset();
    drain();
  }
}

// A chapter whose pages did not come says so in the grid's place with the
// server's words, not as a chapter without pages; a tap asks again.
TEST_F(MaterialScreensTest, AChaptersPagesThatDidNotComeSayItInTheGrid) {
  constexpr const char* kWords = "素材服务维护中";
  openList();
  auto picker = openComic(0);
  ASSERT_TRUE(picker);
  ASSERT_GE(picker->chapters().size(), 2u);
  // The refusal is set only after openComic, so the first chapter loads normally and just the
  // second one fails. The empty pages below therefore also show that the first chapter's pages did
  // not stay behind.
  _server->context().setSetting("get_matrial_chapter.refuse", "5");
  _server->context().setSetting("get_matrial_chapter.refuseMsg", kWords);
  auto chapters = std::dynamic_pointer_cast<ui::TableView>(find("material.chapters"));
  ASSERT_TRUE(ui::testing::selectRow(chapters, ui::IndexPath::forRow(1, 0)));
  ASSERT_TRUE(waitForRequests());
  EXPECT_TRUE(picker->pages().empty());
  EXPECT_TRUE(ui::testing::showsText(_window, kWords, ui::testing::TextMatch::contains));
  auto retry = find("sectionRetry.pages");
  ASSERT_TRUE(retry);

  // The refusal has to be lifted before the tap, or the repeated request would be turned down as
  // well.
  _server->context().clearSetting("get_matrial_chapter.refuse");
  _server->context().clearSetting("get_matrial_chapter.refuseMsg");
  ASSERT_TRUE(ui::testing::tap(retry));
  ASSERT_TRUE(waitForRequests());
  EXPECT_FALSE(picker->pages().empty());
  EXPECT_FALSE(find("sectionRetry.pages"));
}

TEST_F(MaterialScreensTest, OneFailedPictureStopsTheBatchWithItsToast) {
  openList();
  auto picker = openComic(0);
  ASSERT_TRUE(picker);
  // The second page's picture, as the batch asks for it, is missing.
  std::string missing = picker->pages().at(1)->imageURL();
  // Rewrites the string in place, so it works on the test's own copy and leaves the page's
  // imageURL as it was.
  NSMutableStringKPComicImageQuality::urlSwicthWithQuality(missing, 2);
  // The image server answers under more than one address (its own and the
  // plaza servers' "cdn/<id>/" at the root, whichever the picker's image
  // server reply named); the page is missing under each.
  const std::string pageFile = missing.substr(missing.find("page/"));
  // For an address ending in cdn/2015/page/a.jpg, pageFile is page/a.jpg, and the three paths are
  // that file at the root and under each cdn folder. An address without "page/" would make substr
  // throw.
  for (const std::string& path : {pageFile, "cdn/2015/" + pageFile, "cdn/2016/" + pageFile}) {
    _server->router().files(devserver::ServerRole::image, path,
                            [](const devserver::DevRequest&, devserver::ServerContext&) {
                              return devserver::DevReply::notFound("no such page");
                            });
  }
  // The missing picture is the middle one of three, so the batch has a good picture on either side
  // of it.
  markPage(picker, 0);
  markPage(picker, 1);
  markPage(picker, 2);
  tapStart();
  ASSERT_TRUE(waitFor([&] { return showsToast("素材下载失败"); }));
  ASSERT_TRUE(waitFor([&] { return pendingPictures() == 0; }));
  drain();
  // The extra time gives an editor opened late the chance to appear. The picker must still be on
  // top with its three marks kept, so the user can start again without choosing anew.
  advance(0.5);
  EXPECT_EQ(top(), picker);
  EXPECT_TRUE(shows("已选择素材 3/9"));
}

TEST_F(MaterialScreensTest, LeavingThePickerCancelsTheBatch) {
  auto gate = std::make_shared<testsupport::ReplyGate>();
  testsupport::ReplyGate::Opener opener(gate);
  auto list = openList();
  auto picker = openComic(1);
  ASSERT_TRUE(picker);
  // Installed after the list and picker have loaded, so it holds up the batch's pictures. Each
  // reply waits at the gate and then fails, which means a batch that was still alive after the
  // gate opens would show the failure toast checked for at the end. The handler's own copy of the
  // pointer keeps the gate alive.
  _server->router().files(devserver::ServerRole::image, "", [gate](const devserver::DevRequest&, devserver::ServerContext&) {
    gate->wait();
    return devserver::DevReply::notFound("held");
  });
  markPage(picker, 0);
  markPage(picker, 1);
  tapStart();
  // Leaving counts as a cancel only if the batch is really under way, so the test waits until the
  // server holds a request and the downloader reports work.
  ASSERT_TRUE(waitFor([&] { return gate->waiting() > 0 && pendingPictures() > 0; }));

  ASSERT_TRUE(ui::testing::tap(find("backButton")));
  settle();
  EXPECT_EQ(top(), list);
  // Checked while the gate is still shut: the count can reach zero only because leaving dropped
  // the downloads, not because replies came in.
  EXPECT_EQ(pendingPictures(), 0u);
  gate->open();
  drain();
  advance(0.5);
  EXPECT_EQ(top(), list);
  EXPECT_FALSE(showsToast("素材下载失败"));
}

TEST_F(MaterialScreensTest, AMaterialFoundBySearchFillsTheEditorsPanel) {
  // The editor's first template, and its first panel's material list.
  auto chooser = std::dynamic_pointer_cast<TemplateListViewController>(AppScreens::shared().imageEditor());
  ASSERT_TRUE(chooser);
  show(chooser);
  settle();
  ASSERT_TRUE(ui::testing::selectItem(chooser->collectionView(), ui::IndexPath::forItem(0, 0)));
  settle();
  auto pager = std::dynamic_pointer_cast<EditorPageViewController>(top());
  ASSERT_TRUE(pager);
  auto page = std::dynamic_pointer_cast<StoryBoardViewController>(pager->editViewControllersArrary().at(0));
  // The panel is kept from the start, so the end of the test can check that the picture landed in
  // the very panel whose button was tapped.
  const auto panel = page->editViewArray()[0];
  ASSERT_TRUE(ui::testing::tap(panel->addButton()));
  advance(1);
  ASSERT_TRUE(ui::testing::tap(find("editor.addMenu.0")));
  settle();
  auto list = std::dynamic_pointer_cast<FanMaterialListViewController>(top());
  ASSERT_TRUE(list);
  ASSERT_TRUE(waitFor([&] { return !list->dataArray().empty(); }));
  const auto comic = list->dataArray()[0];

  // The list's search finds the comic by its title.
  ASSERT_TRUE(ui::testing::tap(find("material.search")));
  settle();
  auto search = std::dynamic_pointer_cast<PlazaSearchSubController>(top());
  ASSERT_TRUE(search);
  // typeText names no field, so the search field has to have the focus before the title is typed.
  ASSERT_TRUE(ui::testing::focus(std::static_pointer_cast<ui::View>(search->searchBar()->searchField())));
  ASSERT_TRUE(ui::testing::typeText(comic->title));
  ASSERT_TRUE(ui::testing::pressReturn());
  ASSERT_TRUE(waitFor([&] { return !search->resultsTable()->dataArray().empty(); }));
  advance(1.5);
  const auto found = search->resultsTable()->dataArray().front().material;
  ASSERT_TRUE(found);
  // The first result must be the comic whose title was typed; the picker's checks below compare
  // against this same entry.
  ASSERT_EQ(found->bookid, comic->bookid);

  // Its row opens the page picker for one page of that comic.
  ASSERT_TRUE(ui::testing::selectRow(search->resultsTable(), ui::IndexPath::forRow(0, 0)));
  settle();
  auto picker = std::dynamic_pointer_cast<FanMaterialDetailViewController>(top());
  ASSERT_TRUE(picker);
  EXPECT_EQ(picker->bookid(), found->bookid);
  EXPECT_EQ(picker->cTitle(), found->title);
  EXPECT_EQ(picker->thumb(), found->thumb);
  // The limit is one because the list was opened from a panel, and it has to survive the detour
  // through the search.
  EXPECT_EQ(picker->maxCount(), 1u);
  ASSERT_TRUE(waitFor([&] { return !picker->pages().empty(); }));
  drain();
  markPage(picker, 0);
  EXPECT_TRUE(shows("已选择素材 1/1"));

  // The picked page goes back to the editor page and into the panel.
  tapStart();
  // The picture arrives after a download, so the wait is on the panel itself. The pager on top
  // afterwards shows that the picker, the search and the list have all been left.
  ASSERT_TRUE(waitFor([&] { return panel->hasPicture(); }));
  settle();
  EXPECT_EQ(top(), pager);
}

}  // namespace
