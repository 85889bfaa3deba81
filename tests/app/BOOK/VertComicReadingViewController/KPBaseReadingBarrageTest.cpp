// The barrage in the vertical reader against the stand-in servers: the
// engine over the pages, a page's comments fetched and run, the bars pausing
// them, the menu, sending with success and failure, the display switch, and
// how it looks.
#include <memory>
#include <string>

#include "app/BOOK/VertComicReadingViewController/KPBaseReadingBarrage.h"
#include "app/Barrage/BarrageCell.h"
#include "app/Barrage/BarrageItem.h"
#include "app/Barrage/KPBRBarrageMenuManager.h"
#include "app/Barrage/KPBRCommentManager.h"
#include "app/Barrage/KPBarrageDownloader.h"
#include "app/Barrage/KPBarrageManager.h"
#include "app/Barrage/KPBarragePageModel.h"
#include "app/My/KPLoginViewController.h"
#include "platform/foundation/Random.h"
#include "platform/ui/Button.h"
#include "platform/ui/TextView.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/Typing.h"
#include "tests/app/BOOK/VertComicReadingViewController/VertReaderTestSupport.h"

namespace {

using vertreadertest::kVerticalBook;
using vertreadertest::Value;
using vertreadertest::VertReaderFixture;

class KPBaseReadingBarrageTest : public VertReaderFixture {
 protected:
  KPBaseReadingBarrageTest() {
    foundation::Random::seedForTesting(2026);
    KPBarrageDownloader::resetForTesting();
  }
  ~KPBaseReadingBarrageTest() override {
    if (_server) _server->context().setSetting("write_danmu.code", "");
    KPBarrageDownloader::resetForTesting();
    foundation::Random::resetForTesting();
  }

  std::shared_ptr<KPBaseReadingBarrage> barrage() const { return _vert->barrage(); }
  std::shared_ptr<KPBarrageManager> engine() const { return barrage()->existingBarrageManager(); }
  std::size_t movingLabels() const {
    std::size_t count = 0;
    auto overlay = engine() ? engine()->viewIfLoaded() : nullptr;
    if (!overlay) return 0;
    for (const auto& subview : overlay->subviews()) count += std::dynamic_pointer_cast<BarrageCell>(subview) ? 1 : 0;
    return count;
  }
  // Opens the first chapter and waits until the first page's picture and
  // comments are in (its comments run once both are) and every reply landed.
  void openAndWaitForBarrage() {
    const std::string first = book(kVerticalBook).chapters[0].id;
    openVertical(kVerticalBook, first);
    ASSERT_TRUE(waitForChapter(first));
    ASSERT_TRUE(waitForEveryReply([&] {
      auto page = barrage()->currentBarrgePage();
      return page && page->isIamgeLoadFinish() && (page->hasItems() || page->isEmpty());
    }));
  }
  void showBars() {
    tapMiddle();
    finishBars();
  }
  std::shared_ptr<KPBRBarrageMenuManager> menu() const { return barrage()->existingBarrageMenuManager(); }
  std::shared_ptr<KPBRCommentManager> openSheet() {
    showBars();
    ui::testing::tap(menu()->numberBtn());
    advance(KPBRBarrageMenuManager::kAnimationDuration + 0.05);
    ui::testing::tap(menu()->editBtn());
    advance(0.05);
    return barrage()->existingCommentManager();
  }
  // Types into the sheet and confirms; the reply is awaited by the caller.
  void typeAndConfirm(const std::shared_ptr<KPBRCommentManager>& sheet, const std::string& text) {
    ui::testing::focus(sheet->textView());
    ui::testing::typeText(text);
    ui::testing::tap(sheet->commitBtn());
  }
  // The page's comments as the server now keeps them.
  Value serverComments(const std::string& imageID) {
    std::optional<Value> reply;
    KPBarrageDownloader::getDanmuByImageID(imageID, "0", kVerticalBook, "1", [&](const Value& r) { reply = r; },
                                           nullptr);
    waitFor([&] { return reply.has_value(); });
    return reply ? foundation::arrayValue(foundation::dictValue(*reply, "data"), "data") : Value::array();
  }
};

TEST_F(KPBaseReadingBarrageTest, ThePageOnScreenRunsItsCommentsOverThePages) {
  openAndWaitForBarrage();
  auto page = barrage()->currentBarrgePage();
  ASSERT_TRUE(page->hasItems()) << "the first fixture page has comments";
  ASSERT_TRUE(engine());
  EXPECT_EQ(engine()->currentAnimatingIdentifier(), std::optional<std::string>(vbrowser()->getCurrentIamgeID()));
  // 64 points below the top to 99 above the bottom of a 667-point portrait reader: 15 rows.
  EXPECT_EQ(engine()->view()->frame(), foundation::Rect(0, 64, 375, 667 - 64 - 99));
  EXPECT_EQ(engine()->countOfRow(), 15u);
  EXPECT_FALSE(engine()->view()->isUserInteractionEnabled());
  EXPECT_EQ(movingLabels(), std::min<std::size_t>(page->itemCount(), 15));
  // The overlay lies right over the pages.
  auto pages = vbrowser()->view();
  const auto& siblings = pages->superview()->subviews();
  const auto at = std::find(siblings.begin(), siblings.end(), pages);
  ASSERT_NE(at + 1, siblings.end());
  EXPECT_EQ(*(at + 1), engine()->view());
}

TEST_F(KPBaseReadingBarrageTest, TheBarsPauseTheCommentsAndHidingThemResumes) {
  openAndWaitForBarrage();
  ASSERT_GT(movingLabels(), 0u);
  showBars();
  EXPECT_TRUE(engine()->isPaused());
  EXPECT_FALSE(_vert->canRunBarrageNow());
  // The menu has come up to its place over the bottom bar, showing the count.
  ASSERT_TRUE(menu());
  EXPECT_EQ(menu()->frame(), _vert->barrageMnuFrame());
  EXPECT_EQ(menu()->numberBtn()->title(), std::to_string(barrage()->currentBarrgePage()->itemCount()));
  tapMiddle();
  finishBars();
  EXPECT_FALSE(engine()->isPaused());
  EXPECT_FALSE(menu());
}

TEST_F(KPBaseReadingBarrageTest, TheCountShowsNinetyNinePlusFromAHundred) {
  openAndWaitForBarrage();
  showBars();
  auto page = barrage()->currentBarrgePage();
  for (const auto& [count, title] : std::vector<std::pair<std::size_t, std::string>>{{0, "0"}, {99, "99"}, {100, "99+"}}) {
    BarrageItemList items;
    for (std::size_t index = 0; index < count; ++index) items.push_back(BarrageItem::create("x", graphics::Color::whiteColor()));
    page->setBarrageItems(items);
    barrage()->refrshBarrageMenu();
    EXPECT_EQ(menu()->numberBtn()->title(), title);
  }
}

TEST_F(KPBaseReadingBarrageTest, LoggedOutTheCountButtonOpensTheLogin) {
  openAndWaitForBarrage();
  showBars();
  auto number = menu()->numberBtn();
  ui::testing::tap(number);
  settle();
  EXPECT_FALSE(number->isSelected());
  EXPECT_TRUE(std::dynamic_pointer_cast<KPLoginViewController>(_navigation->topViewController()));
}

TEST_F(KPBaseReadingBarrageTest, ASentCommentRunsAtOnceFramedAndNamesTheChapter) {
  logIn("3001");
  openAndWaitForBarrage();
  const std::string imageID = vbrowser()->getCurrentIamgeID();
  const std::size_t before = barrage()->currentBarrgePage()->itemCount();
  // The sheet as the menu's edit button opens it, with the bars already gone.
  auto sheet = barrage()->commentManager();
  advance(0.05);
  ASSERT_TRUE(sheet->commitBtn());
  ui::testing::tap(sheet->colorButton(4));
  typeAndConfirm(sheet, "我来了+1");
  // The sheet waits for the reply with the text in it: it is gone only once
  // the server has the comment.
  EXPECT_TRUE(sheet->parentViewController() || !_server->calls("write_danmu.php").empty());
  sheet.reset();
  ASSERT_TRUE(waitFor([&] { return !barrage()->existingCommentManager(); }));
  drain();

  auto page = barrage()->currentBarrgePage();
  ASSERT_EQ(page->itemCount(), before + 1);
  auto mine = page->barrageItems()->back();
  EXPECT_EQ(mine->text(), "我来了+1");
  EXPECT_EQ(mine->color(), graphics::Color::hex(0xFC2D0C));
  EXPECT_EQ(mine->borderColor(), std::optional<graphics::Color>(graphics::Color::hex(0xffc107)));
  // The bars are away, so it runs alone, right away.
  EXPECT_TRUE(_vert->canRunBarrageNow());
  ASSERT_EQ(engine()->items().size(), 1u);
  EXPECT_EQ(engine()->items().front(), mine);

  const Value comments = serverComments(imageID);
  ASSERT_FALSE(comments.empty());
  const Value& sent = comments.back();
  EXPECT_EQ(BarrageItem::decodeContent(sent["content"]), "我来了+1");
  EXPECT_EQ(foundation::stringValue(sent, "rgb"), std::to_string(0xFC2D0C));
  EXPECT_EQ(foundation::stringValue(sent, "userid"), "3001");
  EXPECT_EQ(foundation::stringValue(sent, "chapterid"), vbrowser()->getCurrentChapterID());
}

TEST_F(KPBaseReadingBarrageTest, AFailedSendKeepsTheSheetAndItsText) {
  logIn("3001");
  openAndWaitForBarrage();
  _server->context().setSetting("write_danmu.code", "5");
  const std::size_t before = barrage()->currentBarrgePage()->itemCount();
  auto sheet = openSheet();
  ASSERT_TRUE(sheet);
  typeAndConfirm(sheet, "发不出去");
  ASSERT_TRUE(waitFor([&] { return ui::testing::isHUDShowingText(_window, "发送弹幕失败"); }));
  EXPECT_EQ(barrage()->existingCommentManager(), sheet);
  EXPECT_EQ(sheet->textView()->text(), "发不出去");
  EXPECT_EQ(barrage()->currentBarrgePage()->itemCount(), before);

  // A second try once the server takes it again.
  _server->context().setSetting("write_danmu.code", "");
  ui::testing::tap(sheet->commitBtn());
  sheet.reset();
  ASSERT_TRUE(waitFor([&] { return !barrage()->existingCommentManager(); }));
  EXPECT_EQ(barrage()->currentBarrgePage()->itemCount(), before + 1);
}

TEST_F(KPBaseReadingBarrageTest, TheDisplaySwitchRemovesTheEngineAndBringsItBack) {
  logIn("3001");
  openAndWaitForBarrage();
  showBars();
  ui::testing::tap(menu()->numberBtn());
  advance(KPBRBarrageMenuManager::kAnimationDuration + 0.05);
  ui::testing::tap(menu()->displayBtn());
  finishBars();
  EXPECT_FALSE(engine());
  EXPECT_FALSE(APPSetManager::sharedAPPSetManager().appBarrageOpenedByDefault());
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey("key_DanmuIsOpen"), "0");
  // Nothing runs while it is off.
  EXPECT_FALSE(_vert->barrageManager());

  barrage()->setBarrageFoundationEnable(true);
  ASSERT_TRUE(engine());
  EXPECT_EQ(engine()->currentAnimatingIdentifier(), std::optional<std::string>(vbrowser()->getCurrentIamgeID()));
  EXPECT_EQ(foundation::UserDefaults::standardUserDefaults().stringForKey("key_DanmuIsOpen"), "1");
}

TEST_F(KPBaseReadingBarrageTest, ALookAtTheReaderWithItsBarrage) {
  logIn("3001");
  openAndWaitForBarrage();
  advance(1.2);
  const auto path = _sandbox.home() / "vertical-reader-barrage.png";
  EXPECT_TRUE(ui::testing::renderToPNG(_window, path));
  ui::testing::keepScreenshot(path, "vertical-reader-barrage.png");
  EXPECT_GT(movingLabels(), 0u);

  // The bars with the menu open.
  showBars();
  ui::testing::tap(menu()->numberBtn());
  advance(KPBRBarrageMenuManager::kAnimationDuration + 0.05);
  const auto open = _sandbox.home() / "vertical-reader-barrage-menu.png";
  EXPECT_TRUE(ui::testing::renderToPNG(_window, open));
  ui::testing::keepScreenshot(open, "vertical-reader-barrage-menu.png");
  // Open, the menu is 160 wide.
  EXPECT_EQ(menu()->frame().width(), 160);
}

}  // namespace
