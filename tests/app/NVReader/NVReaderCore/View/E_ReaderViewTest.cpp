/*
 * Drives a reader page through its view controller and checks what is laid out and drawn: text
 * lines, pictures fitted to the screen, blank pages and the two themes. Most tests follow one
 * path: items go through paginate(), the paging supplies a page's info, and pageFor() configures a
 * controller with it, whose reader view is then examined. Picture tests first write their files
 * into the fixture's chapter folder. The later tests look at how drawing is spread out: a frame is
 * drawn again only after a change, with glyphs and text prepared off the main thread.
 */
#include "app/NVReader/NVReaderCore/View/E_ReaderView.h"

#include <cairo/cairo.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <vector>

#include "app/NVReader/NVReaderCore/View/NVReaderThemeColors.h"
#include "app/NVReader/NVReaderCore/ViewController/E_ReaderBackViewController.h"
#include "app/NVReader/NVReaderCore/ViewController/E_ReaderViewController.h"
#include "app/Shared/NovelReading/E_Paging.h"
#include "platform/foundation/Device.h"
#include "platform/graphics/BackingStore.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/GlyphWarmer.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/LineContent.h"
#include "platform/graphics/PngCodec.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Pictures.h"
#include "platform/ui/testing/Snapshot.h"
#include "platform/ui/testing/WindowDriver.h"
#include "app/NVReader/NVReaderCore/LoadedGlyphs.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"
#include "tools/devserver/NovelChapterText.h"

namespace {

using foundation::Value;

// The device, the controller's view and the paging all take their size from this one value, so the
// expected numbers follow from it: the text area is 375 - 40 = 335 wide and 667 - 60 = 607 high.
constexpr foundation::Size kScreen{375, 667};

class E_ReaderViewTest : public MainLoopFixture {
 protected:
  void SetUp() override {
    foundation::Device::current().setScreenSize(kScreen);
    _folder = _sandbox.path("chapter");
    // writePicture() opens its file with an ofstream, which creates no directories, so the images
    // folder has to exist first.
    std::filesystem::create_directories(_folder / "images");
  }

  // Cuts the items into pages at the given font size. The font, the text size and the items are
  // all set before paginate() runs, and drain() comes before the return so that callers can read
  // pageCount() and infoOfPage() at once.
  std::shared_ptr<E_Paging> paginate(const Value& items, unsigned font = 17) {
    auto paging = E_Paging::create("9001");
    paging->setContentFont(font);
    // The same size the first test expects of the reader view's frame. If the two differed, lines
    // cut here would not match the area they are drawn in.
    paging->setTextRenderSize({kScreen.width - 40, kScreen.height - 60});
    paging->setChapterArray(items);
    paging->paginate();
    drain();
    return paging;
  }

  // A front page configured as the reader does, its view the screen's size.
  std::shared_ptr<E_ReaderViewController> pageFor(const std::shared_ptr<E_Paging>& paging, std::size_t page,
                                                  bool night = false) {
    auto controller = E_ReaderViewController::create();
    controller->view()->setFrame({{0, 0}, kScreen});
    // The first argument is the index of the last page, not the number of pages: a paging with two
    // pages passes 1. The paging must therefore hold at least one page, or the subtraction has no
    // valid result.
    controller->configWithTotalPage(
        paging->pageCount() - 1, paging->infoOfPage(page), paging->contentFont(),
        night ? NVReaderThemeColors::nightText() : NVReaderThemeColors::dayText(), "第一卷", "第一章 雨夜",
        night ? NVReaderThemeColors::nightBackground() : NVReaderThemeColors::dayBackground(), _folder);
    return controller;
  }

  // Writes a one-colour PNG at scale 1, so the size given is also its size in pixels. The name is
  // relative to the chapter folder. A failed ASSERT here leaves only this helper; the calling test
  // goes on.
  void writePicture(const std::string& name, foundation::Size size) {
    const auto image = graphics::Image::solidColor(graphics::Color::hex(0x3366aa), size, 1);
    const auto bytes = graphics::PngCodec::encode(*image);
    ASSERT_TRUE(bytes);
    // The temporary stream closes at the end of this statement, so the whole picture is on disk
    // when the helper returns.
    std::ofstream(_folder / name, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                                          static_cast<std::streamsize>(bytes->size()));
  }

  ui::testing::UIStateReset _ui;
  testsupport::TemporarySandbox _sandbox;
  std::filesystem::path _folder;
};

// Type 0 carries text in its value; type 1 carries a picture's path relative to the chapter
// folder.
Value readerItem(int type, const std::string& value) { return Value{{"type", type}, {"value", value}}; }

TEST_F(E_ReaderViewTest, TheFirstPageShowsTheTitleCentredLargerThenIndentedBody) {
  auto paging = paginate(devserver::NovelChapterText::chapterItems("第一章 雨夜", 1001, {}));
  auto controller = pageFor(paging, 0);
  auto readerView = controller->readerView();
  ASSERT_TRUE(readerView);
  EXPECT_EQ(readerView->frame(), (ui::Rect{{20, 40}, {kScreen.width - 40, kScreen.height - 60}}));
  EXPECT_EQ(readerView->superview(), std::static_pointer_cast<ui::View>(controller->bgView()));
  EXPECT_EQ(controller->view()->backgroundColor(), NVReaderThemeColors::dayBackground());

  const auto& frame = readerView->ctFrame();
  ASSERT_TRUE(frame);
  ASSERT_GE(frame->lines.size(), 3u);
  // What the paginator cut is what is drawn.
  EXPECT_EQ(frame->range, paging->infoOfPage(0)->range);
  const auto& title = frame->lines[0];
  const auto& body = frame->lines[1];
  EXPECT_GT(title.rect.size.height, body.rect.size.height);  // 1.25 times the font
  const double width = readerView->bounds().size.width;
  EXPECT_NEAR(title.rect.midX(), width / 2, 1.0);
  // The indent is two characters wide: 2 * 17 = 34 points at the default font size.
  EXPECT_NEAR(body.headIndent, 2 * 17, 0.5);
  EXPECT_TRUE(readerView->visibleText().starts_with("第一章 雨夜\n"));
}

TEST_F(E_ReaderViewTest, ALaterPageOfTheBlockShowsBodyTextOnly) {
  auto paging = paginate(devserver::NovelChapterText::chapterItems("第一章 雨夜", 1001, {}));
  // With more than two pages, page 1 is neither the first nor the last.
  ASSERT_GT(paging->pageCount(), 2u);
  auto controller = pageFor(paging, 1);
  const auto& model = controller->pageInfo();
  EXPECT_FALSE(model->title);
  const auto& frame = controller->readerView()->ctFrame();
  ASSERT_TRUE(frame);
  EXPECT_EQ(frame->range, model->range);
  // The title's font is 17 * 1.25 = 21.25 points; a fifth more for line height gives 25.5. Every
  // line on this page has to stay below that, so none is set as a title.
  for (const auto& line : frame->lines) EXPECT_LT(line.rect.size.height, 17 * 1.25 * 1.2);
  EXPECT_FALSE(controller->readerView()->visibleText().starts_with("第一章"));
}

TEST_F(E_ReaderViewTest, RendersATextPageInTheDayAndNightThemes) {
  auto paging = paginate(devserver::NovelChapterText::chapterItems("第一章 雨夜", 1001, {}));
  for (const bool night : {false, true}) {
    auto controller = pageFor(paging, 0, night);
    const std::string name = night ? "novel-page-night.png" : "novel-page-day.png";
    const auto path = _sandbox.path(name);
    ASSERT_TRUE(ui::testing::renderToPNG(controller->view(), path));
    ui::testing::keepScreenshot(path, name);
    const auto picture = ui::testing::snapshot(controller->view(), 1);
    // Scale 1 makes picture pixels match points, so the pixel (2, 2) read below lies outside the
    // text view, which starts at (20, 40).
    ASSERT_TRUE(picture);
    // A corner shows the theme's page colour.
    const auto corner = picture->colorAt(2, 2);
    const auto expected = night ? NVReaderThemeColors::nightBackground() : NVReaderThemeColors::dayBackground();
    EXPECT_NEAR(corner.red, expected.red, 0.02);
  }
}

TEST_F(E_ReaderViewTest, PicturePagesFitTheScreenByTheirShape) {
  writePicture("images/wide.png", {750, 300});
  writePicture("images/tall.png", {300, 900});
  // The text fills page 0 and each picture takes a page of its own, which is why pages 1 and 2 are
  // looked up below.
  auto paging = paginate(Value::array({readerItem(0, "A"), readerItem(1, "images/wide.png"), readerItem(1, "images/tall.png")}));

  // The controller is a temporary that ends with this statement; the pointer kept here holds on to
  // the reader view alone.
  auto wide = pageFor(paging, 1)->readerView();
  ASSERT_TRUE(wide->imageView());
  EXPECT_FALSE(wide->ctFrame());
  EXPECT_NEAR(wide->imageView()->frame().size.width, kScreen.width, 0.01);
  // Compares the picture's shape with the screen's: 750 * 667 / (300 * 375) is about 4.447. The
  // expected height 667 / 4.447 is 150, the same as 300 scaled by 375 / 750, so the proportions
  // are kept at full width.
  const double ratio = (750.0 * kScreen.height) / (300.0 * kScreen.width);
  EXPECT_NEAR(wide->imageView()->frame().size.height, kScreen.height / ratio, 0.01);

  auto tall = pageFor(paging, 2)->readerView();
  ASSERT_TRUE(tall->imageView());
  // The tall picture is bound by height instead: 667 - 40 = 627 high and 627 * 300 / 900 = 209
  // wide, centred across the view.
  EXPECT_NEAR(tall->imageView()->frame().size.height, kScreen.height - 40, 0.01);
  EXPECT_NEAR(tall->imageView()->frame().size.width, (kScreen.height - 40) * 300 / 900, 0.01);
  EXPECT_NEAR(tall->imageView()->frame().midX(), tall->bounds().size.width / 2, 0.01);
}

TEST_F(E_ReaderViewTest, AReusedPageShowsOnlyItsNewContent) {
  writePicture("images/wide.png", {750, 300});
  auto paging = paginate(Value::array({readerItem(0, "第一段"), readerItem(1, "images/wide.png")}));
  auto controller = pageFor(paging, 0);
  // Taken before the controller is configured again, so that the old view can still be asked
  // whether it has left the page.
  auto textView = controller->readerView();
  controller->configWithTotalPage(1, paging->infoOfPage(1), 17, graphics::Color::black(), "", "",
                                  NVReaderThemeColors::dayBackground(), _folder);
  EXPECT_FALSE(textView->superview());
  // The new reader view replaces the old one; a second subview would mean that the text still lay
  // under the picture.
  EXPECT_EQ(controller->bgView()->subviews().size(), 1u);
  EXPECT_FALSE(controller->readerView()->ctFrame());
  EXPECT_TRUE(controller->readerView()->imageView());
  EXPECT_EQ(controller->readerView()->visibleText(), "");
}

TEST_F(E_ReaderViewTest, PicturesThatCannotBeShownLeaveTheBlankPage) {
  writePicture("images/wide.png", {750, 300});
  // Lies beside the chapter folder, so both names below that climb out with ".." lead to a file
  // that exists.
  std::ofstream(_sandbox.path("outside.png"), std::ios::binary) << "x";
  // One name has no file, two climb out of the chapter folder, directly or by way of images, and
  // one is absolute. Each still gets a page, but one with neither a picture nor text.
  for (const char* name : {"images/missing.png", "../outside.png", "/etc/passwd", "images/../../outside.png"}) {
    SCOPED_TRACE(name);
    auto paging = paginate(Value::array({readerItem(1, name)}));
    auto readerView = pageFor(paging, 0)->readerView();
    EXPECT_FALSE(readerView->imageView());
    EXPECT_FALSE(readerView->ctFrame());
  }
}

TEST_F(E_ReaderViewTest, TheBackPageRemembersItsFrontPage) {
  auto back = E_ReaderBackViewController::create();
  back->chapterID = "9001";
  back->readPage = 4;
  back->view()->setBackgroundColor(NVReaderThemeColors::nightBackground());
  EXPECT_EQ(back->chapterID, "9001");
  EXPECT_EQ(back->readPage, 4);
}

TEST_F(E_ReaderViewTest, APageOnScreenIsDrawnAgainOnlyWhenAnotherPageIsSet) {
  writePicture("images/wide.png", {750, 300});
  auto items = devserver::NovelChapterText::chapterItems("第一章 雨夜", 1001, {});
  // Added after the chapter's text, so the picture is the last page, found below at pageCount() -
  // 1.
  items.push_back(readerItem(1, "images/wide.png"));
  auto paging = paginate(items);
  ASSERT_GT(paging->pageCount(), 3u);
  auto controller = pageFor(paging, 0);
  auto window = ui::testing::makeWindow(controller, kScreen);
  auto readerView = controller->readerView();
  struct Case {
    const char* what;
    std::function<void()> change;
    bool redraws;
  };
  // The cases share one window and run in order, each starting from what the last one left. Font
  // and colour alone cause no drawing; they take effect when the next page is set, which the
  // fourth case covers.
  const std::vector<Case> cases = {
      {"next page", [&] { readerView->setPageInfo(paging->infoOfPage(1)); }, true},
      {"font for later pages", [&] { readerView->setFont(22); }, false},
      {"colour for later pages", [&] { readerView->setFontColor(NVReaderThemeColors::nightText()); }, false},
      {"a page laid out in them", [&] { readerView->setPageInfo(paging->infoOfPage(2)); }, true},
      {"picture page", [&] { readerView->setPageInfo(paging->infoOfPage(paging->pageCount() - 1)); }, true},
      {"the page configured afresh",
       [&] {
         // Configuring the controller replaces its reader view, as the reuse test shows. This case
         // has to stay last, because readerView would afterwards be a view that is no longer on
         // the page.
         controller->configWithTotalPage(paging->pageCount() - 1, paging->infoOfPage(0), 17,
                                         NVReaderThemeColors::dayText(), "第一卷", "第一章 雨夜",
                                         NVReaderThemeColors::dayBackground(), _folder);
       },
       true},
  };
  ASSERT_TRUE(ui::testing::drawNextFrame(2).againstFresh.identical());
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    // If a frame were still owed from an earlier case, the check after the change could not tell
    // which of them caused the drawing.
    ASSERT_FALSE(ui::testing::drawNextFrame(2).drew) << "nothing changed before";
    test.change();
    const auto next = ui::testing::drawNextFrame(2);
    EXPECT_EQ(next.drew, test.redraws);
    EXPECT_TRUE(next.againstFresh.identical()) << next.againstFresh.description();
  }
}

}  // namespace

namespace {

// A page set on the view has its glyphs rasterized off the main thread, so
// the frame that shows it draws them without rasterizing any.
TEST_F(E_ReaderViewTest, APageSetIsDrawnWithItsGlyphsWarmed) {
  constexpr double kScale = 2;
  // Has to come before the page is set, so that the glyphs are warmed at the scale used for
  // drawing below.
  graphics::GlyphWarmer::noteDrawingScale(kScale);
  auto paging = paginate(Value::array({readerItem(0, "魑魅魍魉饕餮龑龖")}));
  auto readerView = pageFor(paging, 0)->readerView();
  const auto& frame = readerView->ctFrame();
  ASSERT_TRUE(frame);
  ASSERT_FALSE(frame->lines.empty());
  // Warming must have ended before the marker glyph is loaded, or a late glyph from the warmer
  // could take its place as the last one loaded.
  graphics::GlyphWarmer::shared().waitUntilIdle();
  const int fontId = frame->lines.back().content->runs.at(0).fontId;
  // Glyph 0 serves as a marker. If drawing the frame loads another glyph of this font,
  // lastLoadedGlyph() no longer returns 0 and the test fails.
  testsupport::loadGlyph(fontId, 0);

  // The screen at scale 2: 375 * 2 = 750 by 667 * 2 = 1334 pixels.
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 750, 1334);
  cairo_t* cr = cairo_create(surface);
  cairo_scale(cr, kScale, kScale);
  frame->draw(cr, {0, 0});
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  EXPECT_EQ(testsupport::lastLoadedGlyph(fontId), 0U) << "the frame rasterized the page's glyphs";
}

// A page set on screen, or a page put in a window with its page set, has its
// text drawn off the main thread: the frame that shows it copies it.
TEST_F(E_ReaderViewTest, APageShownIsDrawnAhead) {
  auto paging = paginate(devserver::NovelChapterText::chapterItems("第一章 雨夜", 1001, {}));
  ASSERT_GT(paging->pageCount(), 1u);
  auto controller = pageFor(paging, 0);
  struct Case {
    const char* what;
    std::function<std::shared_ptr<ui::Window>()> show;
  };
  const std::vector<Case> cases = {
      {"put in a window", [&] { return ui::testing::makeWindow(controller, kScreen); }},
      {"set on screen",
       [&] {
         auto window = ui::testing::makeWindow(controller, kScreen);
         // Page 0 has to be drawn once first, so that the next page is set on a view that is
         // already on screen.
         EXPECT_TRUE(ui::WindowCompositor::shared().drawFrame(2));
         controller->readerView()->setPageInfo(paging->infoOfPage(1));
         return window;
       }},
  };
  for (const auto& test : cases) {
    SCOPED_TRACE(test.what);
    const auto window = test.show();
    // Runs the queued drawing to its end before the frame is asked for; otherwise the frame could
    // come before the text it is meant to copy.
    executor().runAll();
    const graphics::BitmapContext* drawn = ui::WindowCompositor::shared().drawFrame(2);
    ASSERT_TRUE(drawn);
    // False means that the frame took over the text drawn ahead instead of drawing it itself.
    EXPECT_FALSE(controller->readerView()->layer()->backingStore()->drewAfresh());
    const auto fresh = ui::testing::renderScreenAfresh(2);
    ASSERT_TRUE(fresh);
    const auto difference = ui::testing::comparePictures(*drawn->image(), *fresh);
    EXPECT_TRUE(difference.within(ui::testing::kKeptDrawingRounding)) << difference.description();
    // Both cases show the same controller, so its view has to leave this window before the next
    // case puts it in another.
    window->setHidden(true);
    controller->view()->removeFromSuperview();
  }
}

}  // namespace

