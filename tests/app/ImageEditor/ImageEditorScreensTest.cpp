// The image editor as a user drives it: choose a template, fill a panel from
// the album, draw and take back strokes, add a bubble, add and delete pages,
// save a draft and reopen it from the drafts box, and hand the pages to the
// publish screen.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/General/Categorys/NSUserDefaultsCoverViewKey.h"
#include "app/General/Views/ComplexCoverView.h"
#include "app/General/Views/KPShowEmptyImgageView.h"
#include "app/General/Views/VerticalButton.h"
#include "app/ImageEditor/Controller/ArchiveManager.h"
#include "app/ImageEditor/Controller/BHBMyDrawer.h"
#include "app/General/Utility/FilterListMgr.h"
#include "app/ImageEditor/Controller/DraftViewController.h"
#include "app/ImageEditor/Controller/EditorPageViewController.h"
#include "app/ImageEditor/Controller/EraserTool.h"
#include "app/ImageEditor/Controller/StoryBoardViewController.h"
#include "app/ImageEditor/Controller/TemplateListViewController.h"
#include "app/ImageEditor/Controller/View/DialogView.h"
#include "app/ImageEditor/Controller/View/OperationBarView.h"
#include "app/ImageEditor/Controller/View/TemplateCell.h"
#include "app/ImageEditor/Controller/View/ZivovImageEditView.h"
#include "app/ImageEditor/Model/EditViewCacheModel.h"
#include "app/ImageEditor/Model/StoryBoardCacheModel.h"
#include "app/ImageEditor/Model/TemplateModel.h"
#include "app/Routes/AppScreens.h"
#include "app/Shared/Views/DraftCollectionViewCell.h"
#include "app/Shell/AppDelegate.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/Image.h"
#include "platform/sdk/ImagePicker.h"
#include "platform/ui/Application.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/IndexPath.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/testing/AlertDriver.h"
#include "platform/ui/testing/Lists.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/Typing.h"
#include "testing/NavigationWindowFixture.h"
#include "testing/ScreenExpectations.h"

namespace {

// Clears two stores that are shared by the whole process: the user defaults, which hold the draft
// counter and the guide's seen mark, and the image picker's state.
void resetEditorState() {
  foundation::UserDefaults::resetStandardUserDefaults();
  sdk::ImagePicker::resetForTesting();
}

// The editor's first-use guide, seen once already.
void markGuideSeen() { NSUserDefaultsCoverViewKey::setValueForKey(BaseEditorViewController::kGuideKey); }

// Drives the editor through a real navigation window, mostly by tapping controls found by their
// identifiers. The guide is marked as seen before the window appears, because it would otherwise
// lie over the first page and get in the way of the taps. Tests about the guide itself undo that
// by resetting the user defaults.
class ImageEditorScreensTest : public NavigationWindowFixture {
 protected:
  ImageEditorScreensTest() : NavigationWindowFixture(resetEditorState) {}
  ~ImageEditorScreensTest() override {
    // The publish test installs a callback that captures its own locals by reference. Putting the
    // saved one back here, and not at the end of that test, also covers a test that stops early at
    // a failed assertion.
    AppScreens::shared().publishWork = _savedPublish;
    closeNavigationWindow();
  }
  void SetUp() override {
    _savedPublish = AppScreens::shared().publishWork;
    markGuideSeen();
    showNavigationWindow("圈子");
  }

  // Enters by the app's screen table, the way the rest of the app opens the editor, so the route
  // is tested along with the chooser.
  std::shared_ptr<TemplateListViewController> openChooser() {
    auto chooser = std::dynamic_pointer_cast<TemplateListViewController>(AppScreens::shared().imageEditor());
    EXPECT_TRUE(chooser);
    push(chooser);
    return chooser;
  }
  // Taps the tile at a zero-based position and returns the screen that ends up on top. The result
  // is null when that screen is not a pager, so callers assert it before use.
  std::shared_ptr<EditorPageViewController> chooseTemplate(const std::shared_ptr<TemplateListViewController>& chooser,
                                                            long item) {
    EXPECT_TRUE(ui::testing::selectItem(chooser->collectionView(), ui::IndexPath::forItem(item, 0)));
    settle();
    drain();
    return std::dynamic_pointer_cast<EditorPageViewController>(visible());
  }
  // Gives the page at a zero-based index as a storyboard page. An index past the end throws from
  // at(), and a page of another kind gives null.
  std::shared_ptr<StoryBoardViewController> page(const EditorPageViewController& pager, std::size_t index) {
    return std::dynamic_pointer_cast<StoryBoardViewController>(pager.editViewControllersArrary().at(index));
  }
  std::string counter(const EditorPageViewController& pager) { return pager.pageControlLabel()->text(); }

  // Fills a panel with the album's picture, through its add menu.
  void fillFromAlbum(const std::shared_ptr<ZivovImageEditView>& panel) {
    // The add menu and the picker are looked up only after time has passed, since they appear in
    // response to the taps before them. The last drain lets pending main-loop work finish so the
    // panel has its picture. A failed step leaves this helper only, so callers check the panel or
    // the result afterwards.
    ASSERT_TRUE(ui::testing::tap(panel->addButton()));
    advance(1);
    ASSERT_TRUE(ui::testing::tap(find("editor.addMenu.2")));
    settle();
    ASSERT_TRUE(ui::testing::tap(find("imagePicker.choose")));
    settle();
    drain();
  }

  // Writes count one-page drafts straight to the drafts folder; their
  // paths, oldest first.
  static std::vector<std::string> writeDrafts(int count) {
    std::vector<std::string> paths;
    for (int i = 0; i < count; ++i) {
      DraftPageRecord record;
      record.fileName = "0.sb";
      record.model = std::make_shared<EditViewCacheModel>();
      record.model->storyBoardStyleIndex = 1;
      record.model->storyBoardArray.push_back(std::make_shared<StoryBoardCacheModel>());
      // The cover is needed even where a test never looks at it, because a folder without one is
      // not listed as a draft.
      record.cover = graphics::Image::solidColor(graphics::Color::hex(0xffc107), {8, 8}, 2);
      // Starting the suffix at 10 keeps the names equally long, so their order as text is also
      // their order in time. For i = 0 the folder is 1765800010.000000 and for i = 11 it is
      // 1765800021.000000.
      const auto folder = ArchiveManager::archiveRoot() / ("17658000" + std::to_string(10 + i) + ".000000");
      EXPECT_TRUE(ArchiveManager::writeDraftNow(folder, {record}));
      paths.push_back(folder.string());
    }
    return paths;
  }
  // Reads the folders afresh on each call, so it shows what is stored and not what a screen
  // believes. The paths come oldest first, the same order writeDrafts returns, which lets the two
  // be compared directly.
  static std::vector<std::string> draftsOnDisk() {
    std::vector<std::string> paths;
    for (const auto& draft : ArchiveManager::shareInstance().searchArchiveFileList()) paths.push_back(draft->filePath);
    return paths;
  }

  // Holds the publish route as it was before the test. It is taken in SetUp and handed back by the
  // destructor.
  decltype(AppScreens::publishWork) _savedPublish;
};

TEST_F(ImageEditorScreensTest, ChoosingATemplateOpensAPagerWithItsPanels) {
  auto chooser = openChooser();
  EXPECT_TRUE(find("editor.draftsBox"));
  ASSERT_GE(chooser->dataArray().size(), 3u);
  auto pager = chooseTemplate(chooser, 0);
  ASSERT_TRUE(pager);
  EXPECT_EQ(counter(*pager), "1/1");
  auto first = page(*pager, 0);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->storyBoardStyleIndex(), 0);
  EXPECT_EQ(first->editViewArray().size(), 3u);
  for (const auto& panel : first->editViewArray()) {
    EXPECT_FALSE(panel->addButton()->isHidden());
    EXPECT_TRUE(panel->moreButton()->isHidden());
    // The empty panel shows its add button's plus in a ring, not white alone.
    auto add = ui::testing::snapshot(panel->addButton(), 2);
    ASSERT_TRUE(add);
    // Three samples tell the ring, the plus and the gap between them apart. In a picture 80 pixels
    // square they are (40, 2) on the ring, (40, 40) on the plus and (22, 22) inside the ring but
    // clear of the plus's arms. The gap has to be mostly transparent, so a filled disc would fail.
    const auto ring = add->colorAt(add->pixelWidth() / 2, 2);
    const auto plus = add->colorAt(add->pixelWidth() / 2, add->pixelHeight() / 2);
    EXPECT_GT(ring.alpha, 0.5);
    EXPECT_GT(plus.alpha, 0.5);
    EXPECT_LT(plus.red, 0.5);
    const auto hole = add->colorAt(add->pixelWidth() / 4 + 2, add->pixelHeight() / 4 + 2);
    EXPECT_LT(hole.alpha, 0.5);
  }
}

TEST_F(ImageEditorScreensTest, APanelTakesTheAlbumPictureAndTheEraserDrawsAndUndoes) {
  auto pager = chooseTemplate(openChooser(), 0);
  ASSERT_TRUE(pager);
  auto first = page(*pager, 0);
  const auto panel = first->editViewArray()[0];
  fillFromAlbum(panel);
  EXPECT_TRUE(panel->hasPicture());
  // Layout is forced before the two buttons are read, so they are checked in their settled state.
  // A filled panel swaps its add button for the more button.
  panel->layoutIfNeeded();
  EXPECT_TRUE(panel->addButton()->isHidden());
  EXPECT_FALSE(panel->moreButton()->isHidden());

  auto bar = first->operationBar();
  EXPECT_FALSE(bar->cancleButton()->isEnabled());
  ASSERT_TRUE(ui::testing::tap(bar->eraserButton()));
  EXPECT_TRUE(first->eraserTool()->isActive());
  // Each drag is one stroke, and each stroke is one undo step and one sublayer of the drawer. The
  // counts go from 2 to 1 to 0 as the cancel button is tapped, and the button is disabled again
  // when nothing is left to take back.
  ASSERT_TRUE(ui::testing::dragBy(panel, {40, 30}));
  ASSERT_TRUE(ui::testing::dragBy(panel, {-30, 20}));
  EXPECT_EQ(first->eraserTool()->getUndoArrayCount(), 2u);
  EXPECT_EQ(panel->drawer()->layer()->sublayers().size(), 2u);
  EXPECT_TRUE(bar->cancleButton()->isEnabled());

  ASSERT_TRUE(ui::testing::tap(bar->cancleButton()));
  EXPECT_EQ(panel->drawer()->layer()->sublayers().size(), 1u);
  ASSERT_TRUE(ui::testing::tap(bar->cancleButton()));
  EXPECT_TRUE(panel->drawer()->layer()->sublayers().empty());
  EXPECT_FALSE(bar->cancleButton()->isEnabled());
}

TEST_F(ImageEditorScreensTest, TheTextButtonAddsAnActiveBubbleAndTheFontStepsAreBounded) {
  auto pager = chooseTemplate(openChooser(), 1);
  ASSERT_TRUE(pager);
  auto first = page(*pager, 0);
  ASSERT_TRUE(ui::testing::tap(first->operationBar()->textButton()));
  drain();
  auto bubbles = ui::testing::findAll<DialogView>(first->contentWindow());
  ASSERT_EQ(bubbles.size(), 1u);
  EXPECT_TRUE(bubbles[0]->active());
  EXPECT_TRUE(first->operationBar()->dialogButton()->isEnabled());
  EXPECT_EQ(bubbles[0]->dialogLabel()->text(), "请输入文字");
  // At most 80 % of the canvas wide and 20 % of it high.
  EXPECT_LE(bubbles[0]->frame().width(), first->contentWindow()->bounds().width() * 0.8 + 0.01);
  // The limits apply to the bubble's frame on the canvas. The extra 0.01 only absorbs rounding in
  // the layout.
  EXPECT_LE(bubbles[0]->frame().height(), first->contentWindow()->bounds().height() * 0.2 + 0.01);

  ASSERT_TRUE(ui::testing::tap(first->operationBar()->selectFontsizeButton()));
  // The sizes run from 12 to 112 in steps of 10, so ten taps are enough from the smallest. Twelve
  // taps reach the top from any size in the range, with at least two pressing against the limit.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(ui::testing::tap(find("editor.bar.fontUp")));
  EXPECT_EQ(bubbles[0]->font().pointSize(), 112);  // the largest a bubble's font grows

  // A second bubble takes over as the active one. activeTextView is shared by all bubbles, so the
  // first has to give up its active state at the same time, or the bar's font buttons would have
  // two candidates.
  ASSERT_TRUE(ui::testing::tap(first->operationBar()->textButton()));
  drain();
  bubbles = ui::testing::findAll<DialogView>(first->contentWindow());
  ASSERT_EQ(bubbles.size(), 2u);
  EXPECT_EQ(DialogView::activeTextView(), bubbles[1]);
  EXPECT_FALSE(bubbles[0]->active());
}

// A− and A+ step the bubble's text by 10 points and stop at 12 and 112.
TEST_F(ImageEditorScreensTest, TheBubbleFontStopsAtTwelveAndOneHundredTwelve) {
  auto pager = chooseTemplate(openChooser(), 1);
  ASSERT_TRUE(pager);
  auto first = page(*pager, 0);
  ASSERT_TRUE(ui::testing::tap(first->operationBar()->textButton()));
  drain();
  auto bubble = DialogView::activeTextView();
  ASSERT_TRUE(bubble);
  ASSERT_TRUE(ui::testing::tap(first->operationBar()->selectFontsizeButton()));
  // Down to the smallest size whatever the bubble starts at.
  for (int i = 0; i < 12; ++i) ASSERT_TRUE(ui::testing::tap(find("editor.bar.fontDown")));
  struct Step {
    const char* button;
    double size;
  };
  // The run starts at 12, where one more tap down must change nothing. Nine taps up then give 22,
  // 32 and so on to 102, one size checked after each tap.
  std::vector<Step> steps{{"editor.bar.fontDown", 12}};
  for (double size = 22; size <= 102; size += 10) steps.push_back({"editor.bar.fontUp", size});
  // The second tap up at 112 has to be discarded, not remembered. If the size had secretly gone on
  // to 122, the tap down after it would show 112 instead of 102.
  for (const Step step : {Step{"editor.bar.fontUp", 112}, Step{"editor.bar.fontUp", 112},
                          Step{"editor.bar.fontDown", 102}}) {
    steps.push_back(step);
  }
  for (const Step& step : steps) {
    ASSERT_TRUE(ui::testing::tap(find(step.button)));
    EXPECT_EQ(bubble->dialogLabel()->font().pointSize(), step.size) << step.button;
  }
}

// A listed word typed into a bubble shows masked on the page, and so in
// the published picture.
TEST_F(ImageEditorScreensTest, ListedWordsTypedIntoABubbleShowMasked) {
  // The fixture does not load the word list, so the test has to do it before any text is entered.
  // Without it there would be nothing to match and the text would stay as typed.
  FilterListMgr::shareInstance().initFilterListArray();  // as at start-up
  auto pager = chooseTemplate(openChooser(), 1);
  ASSERT_TRUE(pager);
  auto first = page(*pager, 0);
  ASSERT_TRUE(ui::testing::tap(first->operationBar()->textButton()));
  drain();
  auto bubble = DialogView::activeTextView();
  ASSERT_TRUE(bubble);
  ASSERT_TRUE(ui::testing::tap(bubble->dialogLabel()));
  drain();
  auto entry = find("editor.textInput.text");
  ASSERT_TRUE(entry && ui::testing::isVisible(*entry));
  ASSERT_TRUE(ui::testing::focus(entry));
  ASSERT_TRUE(ui::testing::typeText("代开发票和shit"));
  ASSERT_TRUE(ui::testing::tap(find("editor.textInput.confirm")));
  drain();
  // The masking is checked after the entry is confirmed, on the label that the page draws. The
  // four characters before 和 and the four letters after it each turn into four stars, while 和
  // itself is kept, so the text around a listed word survives.
  EXPECT_EQ(bubble->dialogLabel()->text(), "****和****");
}

// The corner handle of the active bubble turns and sizes it by where the
// finger goes around the bubble's centre (never below half size); the
// delete handle takes the bubble away and hands the focus to another.
TEST_F(ImageEditorScreensTest, TheBubblesHandlesResizeRotateAndDelete) {
  auto pager = chooseTemplate(openChooser(), 1);
  ASSERT_TRUE(pager);
  auto first = page(*pager, 0);
  // One row is one drag of the corner handle. stretch multiplies the handle's distance from the
  // centre, turn is the angle it is carried around the centre in radians, and arg is the rotation
  // the bubble should report afterwards.
  struct Case {
    const char* name;
    // The finger's end, from the handle's start as seen from the centre.
    double stretch;
    double turn;
    double arg;
  };
  // The arc cosine of 0 is half of pi, a quarter turn in radians.
  const double quarter = std::acos(0.0);
  for (const Case& c : {Case{"twice as far", 2, 0, 0}, Case{"a quarter turn", 1, quarter, quarter},
                        Case{"close to the centre", 0.1, 0, 0}}) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(ui::testing::tap(first->operationBar()->textButton()));
    drain();
    auto bubble = DialogView::activeTextView();
    ASSERT_TRUE(bubble);
    auto canvas = bubble->superview();
    const double width = bubble->bounds().width();
    // A new bubble starts fitted to the canvas; the drag sizes it from there.
    const double before = bubble->scale();
    // The expected scale grows with the distance from the centre but stops at the minimum. For a
    // bubble that starts at 0.8 with a minimum of 0.5, the rows give 1.6, 0.8 and, in place of
    // 0.08, 0.5.
    const double scale = std::max(before * c.stretch, DialogView::kMinimumScale);
    const auto handle = bubble->circleView();
    ASSERT_FALSE(handle->isHidden());
    // The handle's centre is given in its superview, so it is converted to the canvas, where the
    // bubble's own centre is measured. Only then can the two be subtracted.
    const auto start = handle->superview()->convertPoint(handle->center(), canvas.get());
    const auto centre = bubble->center();
    const double dx = start.x - centre.x;
    const double dy = start.y - centre.y;
    // Turns and stretches the offset from the centre to the handle, then drags by the difference.
    // With an offset of (30, 20) and a quarter turn the finger must end at (-20, 30) from the
    // centre, so the drag is (-50, 10).
    const double x = c.stretch * (dx * std::cos(c.turn) - dy * std::sin(c.turn));
    const double y = c.stretch * (dx * std::sin(c.turn) + dy * std::cos(c.turn));
    ASSERT_TRUE(ui::testing::dragBy(handle, {x - dx, y - dy}));
    drain();
    EXPECT_NEAR(bubble->scale(), scale, 0.01);
    EXPECT_NEAR(bubble->arg(), c.arg, 0.01);
    // The width is compared in the bubble's bounds because a rotation does not alter them, while
    // it does alter the frame. The centre must stay put in every case, as the handle turns and
    // sizes the bubble around it.
    EXPECT_NEAR(bubble->bounds().width(), width * scale / before, 0.5);
    EXPECT_NEAR(bubble->center().x, centre.x, 0.01);
    EXPECT_NEAR(bubble->center().y, centre.y, 0.01);
  }
  // Each of the three rounds added a bubble and none was removed, so there are three and the
  // newest is active. After the deletion the list is fetched again, because the earlier copy still
  // holds the removed view.
  auto bubbles = ui::testing::findAll<DialogView>(first->contentWindow());
  ASSERT_EQ(bubbles.size(), 3u);
  auto active = DialogView::activeTextView();
  ASSERT_EQ(active, bubbles[2]);
  ASSERT_TRUE(ui::testing::tap(active->deleteButton()));
  drain();
  bubbles = ui::testing::findAll<DialogView>(first->contentWindow());
  ASSERT_EQ(bubbles.size(), 2u);
  EXPECT_EQ(active->superview(), nullptr);
  EXPECT_EQ(DialogView::activeTextView(), bubbles[1]);
  EXPECT_TRUE(bubbles[1]->active());
}

TEST_F(ImageEditorScreensTest, PagesAreAddedUpToNineAndDeletedDownToThePlaceholder) {
  auto chooser = openChooser();
  auto pager = chooseTemplate(chooser, 3);
  ASSERT_TRUE(pager);
  // The pager starts with one page, so eight rounds bring it to nine. The current page is fetched
  // anew each time, since every page has its own operation bar. Both halves of the counter must
  // advance, which shows that the pager moves on to the page just added.
  for (int pages = 2; pages <= 9; ++pages) {
    auto current = pager->editViewControllersArrary().back();
    ASSERT_TRUE(ui::testing::tap(current->operationBar()->addButton()));
    settle();
    auto adding = std::dynamic_pointer_cast<TemplateListViewController>(visible());
    ASSERT_TRUE(adding);
    // The chooser opened to add a page is the same screen without its way into the drafts box.
    EXPECT_FALSE(find("editor.draftsBox"));
    ASSERT_TRUE(ui::testing::selectItem(adding->collectionView(), ui::IndexPath::forItem(3, 0)));
    settle();
    advance(1);
    drain();
    EXPECT_EQ(counter(*pager), std::to_string(pages) + "/" + std::to_string(pages));
  }
  // The limit has to reach the bars of all the pages and not only the one on screen, as the user
  // can swipe to any of them. Deleting a page must enable them all again in the same way.
  for (const auto& each : pager->editViewControllersArrary()) EXPECT_FALSE(each->operationBar()->addButton()->isEnabled());

  auto last = pager->editViewControllersArrary().back();
  ASSERT_TRUE(ui::testing::tap(last->operationBar()->deleteButton()));
  ASSERT_TRUE(ui::testing::pressAlertButton("删除"));
  advance(1);
  drain();
  EXPECT_EQ(counter(*pager), "8/8");
  for (const auto& each : pager->editViewControllersArrary()) EXPECT_TRUE(each->operationBar()->addButton()->isEnabled());

  while (!pager->editViewControllersArrary().empty()) {
    // Calls the pager directly and so skips the question asked by the delete button. Removing the
    // front page each time also makes the pager cope with losing the pages before the others.
    pager->deleteViewController(*pager->editViewControllersArrary().front());
    advance(1);
  }
  EXPECT_EQ(counter(*pager), "0/0");
  auto placeholder = pager->placeHoldViewController();
  // With no pages left, the placeholder still offers the add button, the way back to a page with
  // content. The text button is off because there is no canvas for a bubble, and going on to
  // publish is refused with a message.
  EXPECT_TRUE(placeholder->operationBar()->addButton()->isEnabled());
  EXPECT_FALSE(placeholder->operationBar()->textButton()->isEnabled());
  ASSERT_TRUE(ui::testing::tap(find("editor.next")));
  EXPECT_TRUE(toast("编辑内容空,无法发布"));
}

TEST_F(ImageEditorScreensTest, ASavedDraftReopensFromTheDraftsBox) {
  auto chooser = openChooser();
  auto pager = chooseTemplate(chooser, 0);
  ASSERT_TRUE(pager);
  auto first = page(*pager, 0);
  // Fills the second panel and leaves the first empty. After reopening, the picture has to be in
  // that same panel, so a draft that restored its pictures into the first free panels would fail.
  fillFromAlbum(first->editViewArray()[1]);
  ASSERT_TRUE(ui::testing::tap(first->operationBar()->textButton()));
  drain();

  ASSERT_TRUE(ui::testing::tap(find("editor.store")));
  // The alert comes after the draft has been written, which takes an unknown number of turns of
  // the main loop, so the test waits for it and does not look at once.
  ASSERT_TRUE(runUntil([] { return ui::testing::isAlertVisible(); }));
  EXPECT_EQ(ui::testing::visibleAlert()->title, "保存到草稿箱成功");
  ASSERT_TRUE(ui::testing::pressAlertButton("知道了"));
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().integerForKey("key_CacheArchiveCount"), 1);

  _navigation->popViewController(false);
  settle();
  ASSERT_TRUE(ui::testing::tap(find("editor.draftsBox")));
  settle();
  auto box = std::dynamic_pointer_cast<DraftViewController>(visible());
  ASSERT_TRUE(box);
  ASSERT_EQ(box->dataSource().size(), 1u);
  // The counter went to 1 with this save, and the box shows the draft under that number.
  EXPECT_TRUE(shows("草稿1"));

  auto grid = ui::testing::findFirst<ui::CollectionView>(box->view());
  ASSERT_TRUE(ui::testing::selectItem(grid, ui::IndexPath::forItem(0, 0)));
  settle();
  drain();
  auto reopened = std::dynamic_pointer_cast<EditorPageViewController>(visible());
  ASSERT_TRUE(reopened);
  EXPECT_EQ(counter(*reopened), "1/1");
  auto again = page(*reopened, 0);
  ASSERT_TRUE(again);
  ASSERT_EQ(again->editViewArray().size(), 3u);
  EXPECT_FALSE(again->editViewArray()[0]->hasPicture());
  EXPECT_TRUE(again->editViewArray()[1]->hasPicture());
  EXPECT_EQ(ui::testing::findAll<DialogView>(again->contentWindow()).size(), 1u);
  // Saving the reopened work rewrites the same draft.
  EXPECT_EQ(reopened->filePath(), box->dataSource()[0]->filePath);
}

// The drafts box holds twelve: the save that makes the twelfth goes through;
// with twelve (this work's own draft among them) "存稿" is refused and
// nothing is written; a new editor opens with "存稿" greyed out.
TEST_F(ImageEditorScreensTest, TheThirteenthDraftIsRefused) {
  // Eleven drafts leave room for exactly one more, so the same button can show both outcomes
  // without being set up twice.
  writeDrafts(11);
  auto chooser = openChooser();
  auto pager = chooseTemplate(chooser, 0);
  ASSERT_TRUE(pager);
  auto store = std::dynamic_pointer_cast<ui::Button>(find("editor.store"));
  ASSERT_TRUE(store);
  EXPECT_TRUE(store->isEnabled());
  struct Case {
    const char* alert;
    std::size_t drafts;
  };
  // The first tap takes the box from 11 to 12 and succeeds. The second finds 12 and is refused,
  // although it would only rewrite this work's own draft. The count is 12 in both rows, so the
  // alert's title is what tells them apart.
  for (const Case& c : {Case{"保存到草稿箱成功", 12}, Case{"草稿箱已满", 12}}) {
    SCOPED_TRACE(c.alert);
    ASSERT_TRUE(ui::testing::tap(store));
    ASSERT_TRUE(runUntil([] { return ui::testing::isAlertVisible(); }));
    EXPECT_EQ(ui::testing::visibleAlert()->title, c.alert);
    ASSERT_TRUE(ui::testing::pressAlertButton("知道了"));
    // Pending writes are finished before the folders are counted. A draft written by mistake would
    // otherwise arrive after the check and go unnoticed.
    ArchiveManager::shareInstance().waitForWrites();
    drain();
    EXPECT_EQ(draftsOnDisk().size(), c.drafts);
  }
  _navigation->popViewController(false);
  settle();

  // The same chooser is used again, so the full box has to be noticed when a new editor opens, not
  // when the chooser does.
  auto fresh = chooseTemplate(chooser, 0);
  ASSERT_TRUE(fresh);
  EXPECT_TRUE(toast(EditorPageViewController::kBoxFullToast));
  store = std::dynamic_pointer_cast<ui::Button>(find("editor.store"));
  ASSERT_TRUE(store);
  EXPECT_FALSE(store->isEnabled());
  EXPECT_DOUBLE_EQ(store->alpha(), 0.6);
  // The result of the tap is ignored, because the button is disabled and may not take it. What
  // counts is that no alert appears and the number of drafts stays at 12.
  ui::testing::tap(store);
  drain();
  EXPECT_FALSE(ui::testing::isAlertVisible());
  EXPECT_EQ(draftsOnDisk().size(), 12u);
}

// The pager's alerts go with a tap beside them, as if their first button
// were chosen: "否" keeps the editor open, "知道了" does nothing more. A tap
// on the alert itself leaves it up.
TEST_F(ImageEditorScreensTest, ATapBesideThePagersAlertsClosesThem) {
  auto pager = chooseTemplate(openChooser(), 0);
  ASSERT_TRUE(pager);
  const auto window = ui::Application::shared()->keyWindow();
  ASSERT_TRUE(window);
  // An alert watches for taps beside it through a recognizer on the window. Comparing the count
  // before and after shows that the watch is removed with the alert; one left behind would pile up
  // with every alert.
  const auto recognizersBefore = window->gestureRecognizers().size();
  struct Case {
    const char* control;
    const char* alert;
  };
  for (const Case& c : {Case{"backButton", "本次编辑还未完成，是否退出"}, Case{"editor.store", "保存到草稿箱成功"}}) {
    SCOPED_TRACE(c.alert);
    ASSERT_TRUE(ui::testing::tap(find(c.control)));
    ASSERT_TRUE(runUntil([] { return ui::testing::isAlertVisible(); }));
    ASSERT_EQ(ui::testing::visibleAlert()->title, c.alert);
    // Taps the alert's own title, which lies inside it. The window's watch sees this touch too, so
    // it has to tell a tap inside from one outside.
    ASSERT_TRUE(ui::testing::tap(ui::testing::findByText(window, c.alert)));
    advance(0.5);
    EXPECT_TRUE(ui::testing::isAlertVisible());

    // The lower left corner of the window, 10 points in from both edges, is well away from the
    // alert in the middle. The pager must still be on top afterwards, which in the first case
    // means that leaving was not chosen.
    ui::testing::tapAt(window, {10, window->bounds().height() - 10});
    advance(0.5);
    EXPECT_FALSE(ui::testing::isAlertVisible());
    EXPECT_EQ(window->gestureRecognizers().size(), recognizersBefore);
    EXPECT_EQ(visible(), pager);
  }
  // A button still closes an alert, and takes its watch with it.
  ASSERT_TRUE(ui::testing::tap(find("backButton")));
  ASSERT_TRUE(ui::testing::pressAlertButton("否"));
  advance(0.5);
  EXPECT_EQ(window->gestureRecognizers().size(), recognizersBefore);
  EXPECT_EQ(visible(), pager);
}

// The drafts box says it is full when it holds twelve, not at eleven.
TEST_F(ImageEditorScreensTest, TheDraftsBoxSaysItIsFullAtTwelve) {
  struct Case {
    int drafts;
    bool full;
  };
  // The row with eleven drafts comes first, so the message of a full box cannot still be on screen
  // when its absence is checked.
  for (const Case& c : {Case{11, false}, Case{12, true}}) {
    SCOPED_TRACE(c.drafts);
    // Both rows share one sandbox, so the drafts of the row before have to be deleted or the
    // counts would add up to 23.
    for (const auto& path : draftsOnDisk()) ArchiveManager::shareInstance().deleteFileByPaths(path);
    writeDrafts(c.drafts);
    auto box = DraftViewController::create();
    push(box);
    drain();
    EXPECT_EQ(box->dataSource().size(), static_cast<std::size_t>(c.drafts));
    EXPECT_EQ(toast(DraftViewController::kBoxFullToast), c.full);
    _navigation->popViewController(false);
    settle();
    advance(2);
  }
}

// Drafts marked in the box's edit mode go from the box and the disk once
// the question is answered "确定"; "取消" keeps them.
TEST_F(ImageEditorScreensTest, TheDraftsBoxDeletesTheMarkedDrafts) {
  // marked holds positions in the grid, which lists the newest draft first, while kept holds
  // positions in the written list, which is oldest first. In the first row grid items 0 and 2 are
  // the newest and the oldest, so the one in the middle, written[1], is kept.
  struct Case {
    const char* name;
    std::vector<long> marked;  // -1: "全选"
    const char* answer;
    std::vector<long> kept;
  };
  const std::vector<Case> cases{
      {"two of three", {0, 2}, "确定", {1}},
      {"all", {-1}, "确定", {}},
      {"cancelled", {1}, "取消", {0, 1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& path : draftsOnDisk()) ArchiveManager::shareInstance().deleteFileByPaths(path);
    const auto written = writeDrafts(3);
    auto box = DraftViewController::create();
    push(box);
    ASSERT_EQ(box->dataSource().size(), 3u);
    ASSERT_TRUE(ui::testing::tap(find("drafts.edit")));
    drain();
    auto grid = ui::testing::findFirst<ui::CollectionView>(box->view());
    for (const long item : c.marked) {
      if (item < 0) {
        ASSERT_TRUE(ui::testing::tap(find("drafts.selectAll")));
      } else {
        // A cell exists only once the grid has been laid out, and marking a draft may have changed
        // the grid, so layout is forced before each lookup.
        grid->layoutIfNeeded();
        auto cell = std::dynamic_pointer_cast<DraftCollectionViewCell>(
            grid->cellForItemAtIndexPath(ui::IndexPath::forItem(item, 0)));
        ASSERT_TRUE(cell);
        ASSERT_FALSE(cell->selectButton()->isHidden());
        ASSERT_TRUE(ui::testing::tap(cell->selectButton()));
      }
      drain();
    }
    // Selecting all is written as the single entry -1, so its size of 1 is replaced by the 3
    // drafts that were written. The delete button's title has to show this number.
    const long count = c.marked.front() < 0 ? 3 : static_cast<long>(c.marked.size());
    auto remove = std::dynamic_pointer_cast<ui::Button>(find("drafts.delete"));
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->title().value_or(""), "删除(" + std::to_string(count) + ")");
    ASSERT_TRUE(ui::testing::tap(remove));
    ASSERT_TRUE(ui::testing::isAlertVisible());
    ASSERT_TRUE(ui::testing::pressAlertButton(c.answer));
    drain();
    std::vector<std::string> kept;
    // Turns the positions into paths, to be compared with the disk and then with the screen.
    // Checking both catches a draft that leaves the list but not the folder, or the other way
    // round.
    for (const long index : c.kept) kept.push_back(written[static_cast<std::size_t>(index)]);
    EXPECT_EQ(draftsOnDisk(), kept);
    // The box lists the newest first.
    std::vector<std::string> shown;
    // Inserting at the front reverses the box's newest-first order, which gives the oldest-first
    // order of the expected paths.
    for (const auto& draft : box->dataSource()) shown.insert(shown.begin(), draft->filePath);
    EXPECT_EQ(shown, kept);
    EXPECT_EQ(grid->numberOfItemsInSection(0), static_cast<long>(kept.size()));
    _navigation->popViewController(false);
    settle();
  }
}

// A draft's cell: one row 10 points under the cover, its name on the left
// in dark grey and its date on the right in light grey; its round check
// button waits hidden for edit mode, and each cell's has an id of its own,
// so the box in edit mode passes the screen check. A tap on a check button
// without a block changes nothing.
TEST_F(ImageEditorScreensTest, ADraftsCellShowsItsNameAndDateInOneRowUnderTheCover) {
  for (const auto& path : draftsOnDisk()) ArchiveManager::shareInstance().deleteFileByPaths(path);
  writeDrafts(3);
  auto box = DraftViewController::create();
  push(box);
  drain();
  auto grid = ui::testing::findFirst<ui::CollectionView>(box->view());
  ASSERT_TRUE(grid);
  grid->layoutIfNeeded();
  for (long item = 0; item < 3; ++item) {
    SCOPED_TRACE(item);
    auto cell = std::dynamic_pointer_cast<DraftCollectionViewCell>(
        grid->cellForItemAtIndexPath(ui::IndexPath::forItem(item, 0)));
    ASSERT_TRUE(cell);
    // The frames belong to views of one cell, so the test compares them with each other and not
    // with fixed positions. That way it still holds when the cell's width changes.
    const ui::Rect cover = cell->topImageView()->frame();
    const ui::Rect name = cell->bookNameLabel()->frame();
    const ui::Rect date = cell->timeLabel()->frame();
    EXPECT_EQ(name.y(), cover.maxY() + 10);
    EXPECT_EQ(date.y(), name.y()) << "one row";
    EXPECT_EQ(date.maxX(), cover.maxX());
    EXPECT_EQ(cell->timeLabel()->textAlignment(), graphics::TextAlignment::right);
    EXPECT_EQ(cell->bookNameLabel()->textColor(), graphics::Color::rgb255(92, 92, 92));
    EXPECT_EQ(cell->timeLabel()->textColor(), graphics::Color::rgb255(184, 184, 184));
    EXPECT_FALSE(cell->timeLabel()->text().empty());
    const auto& check = cell->selectButton();
    EXPECT_TRUE(check->isHidden()) << "outside edit mode";
    EXPECT_EQ(check->layer()->cornerRadius(), 10);
    EXPECT_TRUE(check->clipsToBounds());
    EXPECT_TRUE(check->backgroundImage());
  }
  EXPECT_TRUE(testsupport::screenLooksRight());

  ASSERT_TRUE(ui::testing::tap(find("drafts.edit")));
  drain();
  EXPECT_TRUE(ui::testing::isVisible(*find("draft.select.1")));
  EXPECT_TRUE(testsupport::screenLooksRight()) << "the check buttons, each with an id of its own";

  auto bare = DraftCollectionViewCell::create({0, 0, 100, 160});
  EXPECT_TRUE(bare->selectButton()->isHidden());
  // A cell outside a box has no block, and its check button is hidden. The button is shown and its
  // action sent directly, because a hidden button could not be tapped.
  bare->selectButton()->setHidden(false);
  bare->selectButton()->sendActions(ui::ControlEvents::touchUpInside);
  EXPECT_FALSE(bare->selectButton()->isSelected());
}

// An empty box says so, and the words go once a draft is there; deleting
// the last draft brings them back.
TEST_F(ImageEditorScreensTest, AnEmptyDraftsBoxSaysItIsEmpty) {
  for (const auto& path : draftsOnDisk()) ArchiveManager::shareInstance().deleteFileByPaths(path);
  auto box = DraftViewController::create();
  push(box);
  drain();
  EXPECT_TRUE(testsupport::screenLooksRight());
  EXPECT_TRUE(testsupport::seesText(KPShowEmptyImgageView::kDefaultTitle));
  EXPECT_TRUE(ui::testing::isVisible(*find("drafts.empty")));
  EXPECT_TRUE(find("drafts.edit")->isHidden());
  _navigation->popViewController(false);
  settle();

  writeDrafts(1);
  // Pushes the same box that was empty a moment ago. It has to read the drafts again when it
  // appears, as the new one was written after the box was created.
  push(box);
  drain();
  EXPECT_TRUE(testsupport::seesText("草稿1"));
  EXPECT_FALSE(testsupport::seesText(KPShowEmptyImgageView::kDefaultTitle));
  // The edit button was hidden while the box was empty, so this tap also depends on its having
  // come back with the first draft.
  ASSERT_TRUE(ui::testing::tap(find("drafts.edit")));
  ASSERT_TRUE(ui::testing::tap(find("drafts.selectAll")));
  ASSERT_TRUE(ui::testing::tap(find("drafts.delete")));
  ASSERT_TRUE(ui::testing::pressAlertButton("确定"));
  drain();
  EXPECT_TRUE(testsupport::seesText(KPShowEmptyImgageView::kDefaultTitle));
  EXPECT_TRUE(testsupport::screenLooksRight());
}

TEST_F(ImageEditorScreensTest, NextHandsEveryPageInOrderToThePublishScreen) {
  // The callback below fills these two through references. They are declared first so that they
  // are still there when the editor calls it from the next button.
  std::vector<std::shared_ptr<const graphics::Image>> handed;
  std::function<std::string()> saveDraft;
  AppScreens::shared().publishWork = [&](const std::vector<std::shared_ptr<const graphics::Image>>& pages,
                                         std::function<std::string()> save) -> AppScreens::Screen {
    handed = pages;
    saveDraft = std::move(save);
    return FatherViewController::create("发布");
  };
  auto pager = chooseTemplate(openChooser(), 0);
  ASSERT_TRUE(pager);
  // The second page comes from another template, so the pager hands over two different pages. The
  // new page is also the one on screen, which makes sure that the first is drawn although it is
  // not showing.
  ASSERT_TRUE(ui::testing::tap(pager->editViewControllersArrary()[0]->operationBar()->addButton()));
  settle();
  auto adding = std::dynamic_pointer_cast<TemplateListViewController>(visible());
  ASSERT_TRUE(ui::testing::selectItem(adding->collectionView(), ui::IndexPath::forItem(3, 0)));
  settle();
  advance(1);

  ASSERT_TRUE(ui::testing::tap(find("editor.next")));
  settle();
  ASSERT_EQ(handed.size(), 2u);
  EXPECT_EQ(visible()->title(), "发布");
  // The first page's panels fill the canvas, so its picture is the canvas at scale 2.
  EXPECT_GT(handed[0]->size().width, 300);
  // Each picture is the page to its edges: its outer rows and columns are
  // drawn like those beside them, with no line of nothing (black once
  // encoded) down a side.
  for (const auto& picture : handed) {
    ASSERT_TRUE(picture);
    const int w = picture->pixelWidth();
    const int h = picture->pixelHeight();
    ASSERT_GT(w, 4);
    ASSERT_GT(h, 4);
    const auto alike = [](const graphics::Color& a, const graphics::Color& b) {
      return std::abs(a.alpha - b.alpha) < 0.1 && std::abs(a.red - b.red) < 0.1 && std::abs(a.green - b.green) < 0.1 &&
             std::abs(a.blue - b.blue) < 0.1;
    };
    // Compares each edge pixel with the one two pixels further in and leaves out the corners. A
    // page of 600 by 800 gives 2 x (796 + 596) = 2784 comparisons, of which fewer than 70 may
    // differ. A panel border that meets the edge is allowed for, but an empty line along one side
    // would add hundreds.
    int unlike = 0;
    for (int y = 2; y < h - 2; ++y) {
      unlike += alike(picture->colorAt(w - 1, y), picture->colorAt(w - 3, y)) ? 0 : 1;
      unlike += alike(picture->colorAt(0, y), picture->colorAt(2, y)) ? 0 : 1;
    }
    for (int x = 2; x < w - 2; ++x) {
      unlike += alike(picture->colorAt(x, h - 1), picture->colorAt(x, h - 3)) ? 0 : 1;
      unlike += alike(picture->colorAt(x, 0), picture->colorAt(x, 2)) ? 0 : 1;
    }
    EXPECT_LT(unlike, (w + h) / 20) << "edges of a " << w << "x" << h << " page";
  }

  ASSERT_TRUE(saveDraft);
  // The function returns the draft's folder while the write may still be in the queue, so the
  // files are looked for only after waiting. Both pages have panels, hence the two .sb files.
  const std::string folder = saveDraft();
  ArchiveManager::shareInstance().waitForWrites();
  drain();
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "0.sb"));
  EXPECT_TRUE(std::filesystem::exists(std::filesystem::path(folder) / "1.sb"));
}

TEST_F(ImageEditorScreensTest, TheGuideShowsOnceOverTheFirstPage) {
  // Takes back the seen mark set by the fixture. It has to happen before a template is chosen,
  // because the guide is put up when the editor opens.
  foundation::UserDefaults::resetStandardUserDefaults();
  auto chooser = openChooser();
  auto pager = chooseTemplate(chooser, 0);
  ASSERT_TRUE(pager);
  EXPECT_EQ(ui::testing::findAll<ComplexCoverView>(_window).size(), 1u);
  // Showing the guide does not yet mark it as seen; the key is still unset while the cover is up.
  EXPECT_FALSE(NSUserDefaultsCoverViewKey::whetherTheKeyHaveSeted(BaseEditorViewController::kGuideKey));
}

// Each card of the guide shows and carries words in dark ink; the cards lie
// clear of one another and of the screen's words under them.
TEST_F(ImageEditorScreensTest, TheGuidesCardsShowTheirWords) {
  foundation::UserDefaults::resetStandardUserDefaults();
  // The guide finds the tools' places up to the app's window.
  const auto appDelegate = AppDelegate::create();
  ui::Application::shared()->setDelegate(appDelegate);
  // The window has to be handed to the delegate before the pager opens, as the guide works out its
  // places while it is being shown. The delegate is kept in a local so that it lives until the end
  // of the test.
  appDelegate->setWindow(_window);
  auto pager = chooseTemplate(openChooser(), 0);
  ASSERT_TRUE(pager);
  const auto guides = ui::testing::findAll<ComplexCoverView>(_window);
  ASSERT_EQ(guides.size(), 1u);
  EXPECT_TRUE(testsupport::screenLooksRight());
  const auto cards = ui::testing::findAll<ui::ImageView>(guides.front());
  // There are five cards, one for each of four tools in the operation bar and one for the send
  // button.
  ASSERT_EQ(cards.size(), 5u);
  for (const auto& card : cards) {
    EXPECT_TRUE(testsupport::seesPicture(card));
    const auto drawn = ui::testing::snapshot(card, 2);
    ASSERT_TRUE(drawn);
    int ink = 0;
    for (int y = 0; y < drawn->pixelHeight(); ++y) {
      for (int x = 0; x < drawn->pixelWidth(); ++x) {
        const auto color = drawn->colorAt(x, y);
        // Counts pixels that are nearly opaque and dark in all three channels. The card is drawn
        // at scale 2, so 40 pixels cover 10 square points: little enough for a few characters to
        // exceed, but too much for a stray edge.
        if (color.alpha > 0.9 && color.red < 0.4 && color.green < 0.4 && color.blue < 0.4) ++ink;
      }
    }
    EXPECT_GT(ink, 40) << "words on " << card->accessibilityIdentifier();
  }
}

TEST_F(ImageEditorScreensTest, EveryTemplateShowsItsPreviewFillingItsTile) {
  auto chooser = openChooser();
  drain();
  // Takes only the tiles on screen, since cells scrolled out of view may not exist or may have no
  // visible area to measure.
  const auto tiles = ui::testing::findAllVisible<TemplateCell>(chooser->collectionView());
  ASSERT_FALSE(tiles.empty());
  for (const auto& tile : tiles) {
    SCOPED_TRACE(tile->accessibilityIdentifier());
    ASSERT_TRUE(tile->templateModel());
    const auto& picture = tile->thumbImageView();
    ASSERT_TRUE(ui::testing::isVisible(*picture));
    const ui::Rect shown = ui::testing::visibleRectInRoot(*picture);
    const ui::Rect area = ui::testing::visibleRectInRoot(*tile);
    // Compares visible areas, so a preview that is clipped or does not reach the tile's edges is
    // found. The image is then matched with the one the tile's own model names, which catches a
    // reused tile that kept an older picture.
    EXPECT_NEAR(shown.width(), area.width(), 0.01);
    EXPECT_NEAR(shown.height(), area.height(), 0.01);
    EXPECT_EQ(picture->image(), graphics::Image::named(tile->templateModel()->PreviewImageName));
    // The preview's panel outlines are drawn in dark ink.
    const auto drawn = ui::testing::snapshot(tile, 1);
    ASSERT_TRUE(drawn);
    // One dark pixel is enough, and both loops stop at the first. This tells a drawn preview from
    // a blank or plain light tile.
    bool ink = false;
    for (int y = 0; y < drawn->pixelHeight() && !ink; ++y) {
      for (int x = 0; x < drawn->pixelWidth() && !ink; ++x) {
        const auto color = drawn->colorAt(x, y);
        ink = color.alpha > 0.9 && color.red < 0.4;
      }
    }
    EXPECT_TRUE(ink);
  }
}

// Each titled tool of the operation bar shows its picture and its title
// inside the grey band behind them, none below it on the screen's edge.
TEST_F(ImageEditorScreensTest, TheToolsTitlesLieInTheirBand) {
  markGuideSeen();
  auto pager = chooseTemplate(openChooser(), 0);
  ASSERT_TRUE(pager);
  const auto bar = page(*pager, 0)->operationBar();
  bar->layoutIfNeeded();
  const ui::Rect band = ui::testing::visibleRectInRoot(*bar->bgView());
  ASSERT_FALSE(band.isEmpty());
  for (const auto& tool : ui::testing::findAll<VerticalButton>(bar)) {
    SCOPED_TRACE(tool->currentTitle().value_or("?"));
    tool->layoutIfNeeded();
    // The picture and the title have different types, so both are cast to the common view type to
    // go through the same checks.
    for (const std::shared_ptr<ui::View> part : {std::static_pointer_cast<ui::View>(tool->imageView()),
                                                 std::static_pointer_cast<ui::View>(tool->titleLabel())}) {
      // Converts the full bounds instead of asking for the visible part. A title running off the
      // screen would have its visible part cut at the edge, which could hide that it hangs below
      // the band.
      const ui::Rect shown = part->convertRect(part->bounds(), nullptr);
      EXPECT_GE(shown.minY(), band.minY() - 0.5);
      EXPECT_LE(shown.maxY(), band.maxY() + 0.5) << "below the band";
    }
  }
  EXPECT_TRUE(testsupport::screenLooksRight());
}

TEST_F(ImageEditorScreensTest, TheGuidePointsAtEachToolFromJustAboveIt) {
  foundation::UserDefaults::resetStandardUserDefaults();
  // The guide finds the tools' places up to the app's window.
  const auto appDelegate = AppDelegate::create();
  ui::Application::shared()->setDelegate(appDelegate);
  appDelegate->setWindow(_window);
  auto pager = chooseTemplate(openChooser(), 0);
  ASSERT_TRUE(pager);
  const auto guides = ui::testing::findAll<ComplexCoverView>(_window);
  ASSERT_EQ(guides.size(), 1u);
  // Finds a card by the picture it shows, so the test does not depend on the order of the cards in
  // the guide. It returns null when no card shows that picture, and each caller asserts the
  // result.
  const auto pictureNamed = [&](const char* name) -> std::shared_ptr<ui::ImageView> {
    const auto image = graphics::Image::named(name);
    for (const auto& view : ui::testing::findAll<ui::ImageView>(guides.front())) {
      if (view->image() == image) return view;
    }
    return nullptr;
  };
  const auto bar = page(*pager, 0)->operationBar();
  const struct {
    const char* picture;
    std::shared_ptr<ui::View> button;
    // The distance from the card's left edge to the middle of its button. For a button centred at
    // x = 300, the dialog card with 158 starts at 142. The value differs per card because the spot
    // that points at the tool sits at a different place in each picture.
    double leftOfCentre;
  } tools[] = {{"bg_guider_deleteBtn", bar->deleteButton(), 10},
               {"bg_guider_eraserBtn", bar->eraserButton(), 19},
               {"bg_guider_dialogBtn", bar->dialogButton(), 158},
               {"bg_guider_addBtn", bar->addButton(), 169}};
  for (const auto& tool : tools) {
    SCOPED_TRACE(tool.picture);
    const auto picture = pictureNamed(tool.picture);
    ASSERT_TRUE(picture);
    const ui::Rect shown = ui::testing::visibleRectInRoot(*picture);
    const ui::Rect button = ui::testing::visibleRectInRoot(*tool.button);
    // The card must end exactly where the button begins, measured in the window. A gap or an
    // overlap of more than 0.01 points fails.
    EXPECT_NEAR(shown.maxY(), button.y(), 0.01) << "the picture ends on the button's top";
    EXPECT_NEAR(shown.x(), button.midX() - tool.leftOfCentre, 0.01);
  }
  const auto send = pictureNamed("bg_guider_sendBtn");
  ASSERT_TRUE(send);
  // This card belongs to the button at the top of the screen, so it is held to a fixed distance
  // from the top and not to a tool in the bar.
  EXPECT_NEAR(ui::testing::visibleRectInRoot(*send).y(), 60, 0.01);
}

TEST_F(ImageEditorScreensTest, TheChooserTheEditorAndTheDraftsBoxRender) {
  // Draws the whole window to a file in the sandbox, runs the screen check on the same state and
  // then keeps a copy, since the sandbox is temporary.
  auto render = [&](const std::string& name) {
    const auto path = _sandbox.path(name + ".png");
    EXPECT_TRUE(ui::testing::renderToPNG(_window, path, 2));
    EXPECT_TRUE(testsupport::screenLooksRight()) << name;
    ui::testing::keepScreenshot(path, name + ".png");
  };
  auto chooser = openChooser();
  render("editor-templates");

  auto pager = chooseTemplate(chooser, 0);
  ASSERT_TRUE(pager);
  auto first = page(*pager, 0);
  const auto panel = first->editViewArray()[0];
  fillFromAlbum(panel);
  ASSERT_TRUE(ui::testing::tap(first->operationBar()->eraserButton()));
  ASSERT_TRUE(ui::testing::dragBy(panel, {60, 40}));
  // The eraser is switched off again before the text button is used, so the picture shows a
  // finished stroke and an active bubble together.
  ASSERT_TRUE(ui::testing::tap(first->operationBar()->eraserButton()));
  ASSERT_TRUE(ui::testing::tap(first->operationBar()->textButton()));
  drain();
  render("editor-page");

  ASSERT_TRUE(ui::testing::tap(find("editor.store")));
  // The draft has to be stored before the editor is left, otherwise the drafts box could be drawn
  // empty. The alert is the sign that the save is done.
  ASSERT_TRUE(runUntil([] { return ui::testing::isAlertVisible(); }));
  ASSERT_TRUE(ui::testing::pressAlertButton("知道了"));
  _navigation->popViewController(false);
  settle();
  ASSERT_TRUE(ui::testing::tap(find("editor.draftsBox")));
  settle();
  drain();
  ASSERT_TRUE(std::dynamic_pointer_cast<DraftViewController>(visible()));
  render("editor-drafts");
  EXPECT_TRUE(testsupport::seesText("草稿1"));
}

}  // namespace
