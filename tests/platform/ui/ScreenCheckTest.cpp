/*
 * Builds small view trees and windows and compares the lines that the screen checks report with
 * the ones expected. Most tests are tables run by expectCases, which gives a fresh root to each
 * case's build function and then compares the findings in order. A line holds the kind of finding,
 * the screen's name and the element, named by its id, its text or its class and frame. The picture
 * tests add a local server, a resource directory and a shared downloader, which their fixture sets
 * up and takes down. The allowed list and the last-row rule are also tested on plain data, without
 * a screen.
 */
#include "platform/ui/testing/ScreenCheck.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/foundation/Bundle.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/ui/Button.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewCell.h"
#include "platform/ui/CollectionViewDataSource.h"
#include "platform/ui/CollectionViewFlowLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TapGestureRecognizer.h"
#include "platform/ui/View.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/AllowedFindings.h"
#include "platform/ui/testing/GridRows.h"
#include "platform/ui/testing/WindowDriver.h"
#include "testing/LocalServer.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace shop {

// A screen class inside a namespace: lines name it without the namespace.
class CartViewController : public ui::ViewController {
 public:
  static std::shared_ptr<CartViewController> create() {
    return std::shared_ptr<CartViewController>(new CartViewController());
  }
};

// Pages and panels inside a screen.
class CartPage : public ui::ViewController {};
// Separate classes give separate names in the list from checkedScreens. Unlike the cart screen
// they are made with make_shared, so their constructors stay public.
class CouponPanel : public ui::ViewController {};

}  // namespace shop

namespace {

using foundation::Rect;
using graphics::Color;
using graphics::Image;
namespace check = ui::testing;

// Eight full-width characters, so about 120 points wide in the 15-point font of addLabel. The
// negative extra widths below are chosen against that: -10 asks for a scale of about 0.92, -40 for
// 0.67 and -70 for 0.42.
constexpr const char* kText = "星之城的月光花园";

// The size matters to the cases: text and buttons past x 375 count as off the screen, and sheets
// of 375 by 667 cover all of it.
std::shared_ptr<ui::View> makeScreen() {
  auto root = ui::View::create({0, 0, 375, 667});
  root->setBackgroundColor(Color::whiteColor());
  return root;
}

std::shared_ptr<ui::Label> addLabel(const std::shared_ptr<ui::View>& parent, const std::string& text,
                                    const Rect& frame) {
  auto label = ui::Label::withText(text);
  // The font is set before the label is handed back, so callers that measure it get the size it is
  // drawn at.
  label->setFont(graphics::Font::systemFont(15));
  label->setFrame(frame);
  parent->addSubview(label);
  return label;
}

// A one-line label at (20, y) exactly as wide as its text, plus extra.
std::shared_ptr<ui::Label> addFittedLabel(const std::shared_ptr<ui::View>& parent, const std::string& text, double y,
                                          double extraWidth = 0) {
  auto label = addLabel(parent, text, {});
  // A zero size sets no limit here, so the text is measured as one line.
  const foundation::Size size = label->sizeThatFits({0, 0});
  // A negative extra width makes the label narrower than its text by that much, which is how most
  // cut labels below are made.
  label->setFrame({20, y, size.width + extraWidth, size.height});
  return label;
}

std::shared_ptr<ui::View> addSheet(const std::shared_ptr<ui::View>& parent, const Rect& frame) {
  auto sheet = ui::View::create(frame);
  // An opaque background is what lets a sheet hide the things under it. Cases that need a dimming
  // give it a translucent colour afterwards.
  sheet->setBackgroundColor(Color::whiteColor());
  parent->addSubview(sheet);
  return sheet;
}

std::shared_ptr<ui::Button> addIconButton(const std::shared_ptr<ui::View>& parent, const Rect& frame) {
  auto button = ui::Button::create(frame);
  // A picture but neither a title nor an id, so the button is reported as unnamed unless the case
  // adds an id.
  button->setImage(Image::solidColor(Color::black(), {20, 20}));
  parent->addSubview(button);
  return button;
}

std::vector<std::string> linesOf(const std::vector<check::Finding>& findings) {
  std::vector<std::string> lines;
  for (const auto& finding : findings) lines.push_back(finding.line);
  return lines;
}

// One row of a table: build fills an empty root, and lines are the findings expected in order,
// with an empty list meaning that nothing may be found.
struct TreeCase {
  const char* name;
  std::function<void(const std::shared_ptr<ui::View>& root)> build;
  std::vector<std::string> lines;
};

void expectCases(const std::vector<TreeCase>& cases) {
  for (const TreeCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new root for each case, so views of one case cannot add findings to the next.
    auto root = makeScreen();
    c.build(root);
    const auto findings = check::checkViewTree(root, "TestScreen");
    EXPECT_EQ(linesOf(findings), c.lines);
    // Findings refer to their views weakly. The root is still alive here, so an expired reference
    // would mean that a finding points at something outside the tree.
    for (const auto& finding : findings) EXPECT_FALSE(finding.view.expired()) << finding.line;
  }
}

class ScreenCheckTest : public MainLoopFixture {
 protected:
  // A member rather than a local, so it lives as long as the fixture object, which the test
  // library makes anew for each test.
  check::UIStateReset _ui;
};

// A label is cut when its text needs more room than its frame, its line limit or a clipping
// ancestor gives it. Truncation at the tail excuses that and word wrapping does not. Hidden and
// fully covered labels are left out.
TEST_F(ScreenCheckTest, FindsTextThatIsCutOrSqueezedButNotTextThatFitsOrTruncatesOnPurpose) {
  expectCases({
      {"a label exactly as wide as its text", [](auto root) { addFittedLabel(root, kText, 100); }, {}},
      {"a point narrower", [](auto root) { addFittedLabel(root, kText, 100, -1); },
       {"cut-text TestScreen \"星之城的月光花园\""}},
      {"truncating on purpose",
       [](auto root) {
         addFittedLabel(root, kText, 100, -30)->setLineBreakMode(graphics::LineBreakMode::truncateTail);
       },
       {}},
      {"the default mode set again is still a choice",
       [](auto root) {
         addFittedLabel(root, kText, 100, -30)->setLineBreakMode(graphics::LineBreakMode::wordWrap);
       },
       {"cut-text TestScreen \"星之城的月光花园\""}},
      {"rows cut by the label's height",
       [](auto root) {
         // At 80 points about five characters fit a row, so the 24 characters need about five
         // rows, while a height of 22 has room for one.
         auto label = addLabel(root, std::string(kText) + kText + kText, {20, 100, 80, 22});
         label->setNumberOfLines(0);
         label->setAccessibilityIdentifier("intro");
       },
       {"cut-text TestScreen #intro"}},
      {"all rows fit the height",
       [](auto root) {
         auto label = addLabel(root, std::string(kText) + kText + kText, {20, 100, 80, 0});
         label->setNumberOfLines(0);
         // The height is measured at the same width of 80 that the label keeps; measured at
         // another width, the rows would break elsewhere and the height would not match.
         label->setFrame({20, 100, 80, label->sizeThatFits({80, 0}).height});
       },
       {}},
      {"more rows than numberOfLines",
       [](auto root) {
         auto label = addLabel(root, std::string(kText) + kText + kText, {20, 100, 80, 400});
         // The 400 points of height are plenty, so the limit of two lines is the sole cause of the
         // cut.
         label->setNumberOfLines(2);
         label->setAccessibilityIdentifier("intro");
       },
       {"cut-text TestScreen #intro"}},
      {"font shrunk a little to fit",
       [](auto root) {
         // About 110 points for 120 points of text, a small shrink that is accepted.
         auto label = addFittedLabel(root, kText, 100, -10);
         label->setAdjustsFontSizeToFitWidth(true);
       },
       {}},
      {"font shrunk below half its size",
       [](auto root) {
         // About 50 points are left for 120 points of text, so the font would go below half its
         // size. That is reported although the text then fits.
         auto label = addFittedLabel(root, kText, 100, -70);
         label->setAdjustsFontSizeToFitWidth(true);
       },
       {"cut-text TestScreen \"星之城的月光花园\""}},
      {"too long even at the minimum scale",
       [](auto root) {
         auto label = addFittedLabel(root, kText, 100, -40);
         label->setAdjustsFontSizeToFitWidth(true);
         // The text would need a scale of about 0.67, and 0.9 is the smallest allowed, so it stays
         // too wide.
         label->setMinimumScaleFactor(0.9);
       },
       {"cut-text TestScreen \"星之城的月光花园\""}},
      {"a button title too long for its button",
       [](auto root) {
         auto button = ui::Button::create({20, 100, 50, 30});
         button->setTitle(std::string(kText));
         // The id goes on the button, and the line adds the word title to say which part of it is
         // cut.
         button->setAccessibilityIdentifier("buy");
         root->addSubview(button);
       },
       {"cut-text TestScreen #buy title"}},
      {"clipped by a card around it",
       [](auto root) {
         auto card = ui::View::create({20, 100, 100, 40});
         card->setClipsToBounds(true);
         root->addSubview(card);
         // The label itself is wide enough. It starts 20 points into a card 100 wide, so 80 points
         // show of about 120.
         addFittedLabel(card, kText, 10);
       },
       {"cut-text TestScreen \"星之城的月光花园\""}},
      {"off the screen's right edge",
       [](auto root) {
         auto label = addFittedLabel(root, kText, 100);
         // Moved to x 320, the label ends near 440, beyond the screen's 375.
         label->setFrame(label->frame().offsetBy(300, 0));
       },
       {"cut-text TestScreen \"星之城的月光花园\""}},
      {"scrolled partly out of its scroll view",
       [](auto root) {
         auto scroll = ui::ScrollView::create({0, 100, 375, 200});
         scroll->setContentSize({375, 1000});
         root->addSubview(scroll);
         // Only the first 10 points of the label's height are inside the 200-point scroll view.
         // Scrolling can bring up the rest, so this is no cut.
         addFittedLabel(scroll, kText, 190);
       },
       {}},
      {"a cut label under an opaque sheet",
       [](auto root) {
         addFittedLabel(root, kText, 100, -40);
         // Spans y 80 to 180 and so covers the whole label, which starts at 100.
         addSheet(root, {0, 80, 375, 100});
       },
       {}},
      {"a cut label under a translucent dimming",
       [](auto root) {
         addFittedLabel(root, kText, 100, -40);
         auto dim = addSheet(root, {0, 0, 375, 667});
         // Text under a translucent view can still be read, so its cut is still reported.
         dim->setBackgroundColor(Color::black().withAlpha(0.4));
       },
       {"cut-text TestScreen \"星之城的月光花园\""}},
      {"a hidden cut label", [](auto root) { addFittedLabel(root, kText, 100, -40)->setHidden(true); }, {}},
  });
}

TEST_F(ScreenCheckTest, FindsTextOverTextUnlessAnOpaqueViewBetweenHidesIt) {
  expectCases({
      {"two labels on one spot",
       [](auto root) {
         addFittedLabel(root, "昵称", 100);
         // Four points lower than the first label, so the two texts share most of their height.
         // The line names the upper text first.
         addFittedLabel(root, "等级", 104);
       },
       {"overlapping-text TestScreen \"等级\" over \"昵称\""}},
      {"two rows one under the other",
       [](auto root) {
         auto first = addFittedLabel(root, "昵称", 100);
         // The second frame starts exactly where the first ends. Touching edges are not an
         // overlap.
         addFittedLabel(root, "等级", first->frame().maxY());
       },
       {}},
      {"wide frames whose short texts stay apart",
       [](auto root) {
         addLabel(root, "昵称", {20, 100, 335, 22});
         // Both labels have the same frame, but one text is drawn at its left end and the other at
         // its right. The drawn text is compared, not the frame.
         addLabel(root, "等级", {20, 100, 335, 22})->setTextAlignment(graphics::TextAlignment::right);
       },
       {}},
      {"the upper text on an opaque sheet",
       [](auto root) {
         addFittedLabel(root, "昵称", 100);
         auto sheet = addSheet(root, {0, 90, 375, 200});
         // The sheet starts at y 90, so 14 inside it is 104 on the screen, the same spot as in the
         // first case.
         addLabel(sheet, "等级", {20, 14, 100, 22});
       },
       {}},
      {"the upper label's own opaque background",
       [](auto root) {
         addFittedLabel(root, "昵称", 100);
         // The upper label's own background hides the text below it, as a sheet between them
         // would.
         addFittedLabel(root, "等级", 104)->setBackgroundColor(Color::whiteColor());
       },
       {}},
      {"the upper text on a translucent sheet",
       [](auto root) {
         addFittedLabel(root, "昵称", 100);
         auto sheet = addSheet(root, {0, 90, 375, 200});
         // At half alpha the lower text shows through, so the sheet no longer separates the two.
         sheet->setBackgroundColor(Color::whiteColor().withAlpha(0.5));
         addLabel(sheet, "等级", {20, 14, 100, 22});
       },
       {"overlapping-text TestScreen \"等级\" over \"昵称\""}},
  });
}

TEST_F(ScreenCheckTest, FindsAButtonTitleOutsideItsButtonOrTheScreen) {
  expectCases({
      {"a title moved out by its insets",
       [](auto root) {
         auto button = ui::Button::create({200, 100, 60, 30});
         button->setTitle("购买");
         // The left inset of -200 pulls the title out to the left, while the button keeps its
         // place on the screen.
         button->setTitleEdgeInsets({0, -200, 0, 0});
         root->addSubview(button);
       },
       {"title-outside TestScreen \"购买\" title"}},
      {"a title taller than its button",
       [](auto root) {
         // A height of 8 is less than a line of the title, so the title sticks out at the top and
         // bottom though its width fits.
         auto button = ui::Button::create({200, 100, 60, 8});
         button->setTitle("购买");
         root->addSubview(button);
       },
       {"title-outside TestScreen \"购买\" title"}},
      {"a button half off the screen",
       [](auto root) {
         // The button spans x 350 to 410, leaving 25 of its 60 points on the screen. Its title is
         // inside the button but crosses the screen's edge.
         auto button = ui::Button::create({350, 100, 60, 30});
         button->setTitle("购买");
         root->addSubview(button);
       },
       {"title-outside TestScreen \"购买\" title"}},
      {"a title that fits",
       [](auto root) {
         auto button = ui::Button::create({200, 100, 60, 30});
         button->setTitle("购买");
         root->addSubview(button);
       },
       {}},
  });
}

// A view counts as tappable when it is an enabled button or has a tap recognizer, and when it can
// be reached: not hidden, not covered, and not inside a view that takes no touches. Such a view
// needs an id or some text of its own.
TEST_F(ScreenCheckTest, FindsTappableViewsWithoutANameAndIdsUsedTwice) {
  expectCases({
      {"an icon button without an id", [](auto root) { addIconButton(root, {20, 100, 30, 30}); },
       {"unnamed-control TestScreen Button@(20,100 30x30)"}},
      {"an icon button with an id",
       [](auto root) { addIconButton(root, {20, 100, 30, 30})->setAccessibilityIdentifier("share"); }, {}},
      {"a button with a title",
       [](auto root) {
         auto button = ui::Button::create({20, 100, 60, 30});
         button->setTitle("分享");
         root->addSubview(button);
       },
       {}},
      {"a disabled icon button", [](auto root) { addIconButton(root, {20, 100, 30, 30})->setEnabled(false); }, {}},
      {"an icon button in a view that takes no touches",
       [](auto root) {
         auto bar = ui::View::create({0, 90, 375, 50});
         // Turning touches off on the bar turns them off for the button inside it, so the button
         // needs no name.
         bar->setUserInteractionEnabled(false);
         root->addSubview(bar);
         addIconButton(bar, {20, 10, 30, 30});
       },
       {}},
      {"an icon button under an opaque sheet",
       [](auto root) {
         addIconButton(root, {20, 100, 30, 30});
         // Added last, so it lies over the button and covers it completely.
         addSheet(root, {0, 0, 375, 667});
       },
       {}},
      {"a tappable view without text",
       [](auto root) {
         auto cover = ui::View::create({20, 100, 80, 100});
         // The recognizer alone makes a plain view tappable.
         cover->addGestureRecognizer(ui::TapGestureRecognizer::create());
         root->addSubview(cover);
       },
       {"unnamed-control TestScreen View@(20,100 80x100)"}},
      {"a tappable view showing text inside",
       [](auto root) {
         auto row = ui::View::create({0, 100, 375, 44});
         row->addGestureRecognizer(ui::TapGestureRecognizer::create());
         root->addSubview(row);
         // The text of a child is enough to name the row; the row itself has no id.
         addLabel(row, "设置", {20, 10, 100, 22});
       },
       {}},
      {"two buttons with one id",
       [](auto root) {
         addIconButton(root, {20, 100, 30, 30})->setAccessibilityIdentifier("like");
         // The two uses of the id give a single line, not one for each button.
         addIconButton(root, {20, 200, 30, 30})->setAccessibilityIdentifier("like");
       },
       {"duplicate-id TestScreen #like"}},
      {"the second one hidden",
       [](auto root) {
         addIconButton(root, {20, 100, 30, 30})->setAccessibilityIdentifier("like");
         addIconButton(root, {20, 200, 30, 30})->setAccessibilityIdentifier("like");
         // back() is the view added last, the second button. Once it is hidden, the id is used by
         // one button that shows.
         root->subviews().back()->setHidden(true);
       },
       {}},
      {"labels sharing an id take no taps",
       [](auto root) {
         addFittedLabel(root, "一", 100)->setAccessibilityIdentifier("row");
         // Without a recognizer a label is not tappable, so sharing an id is not reported.
         addFittedLabel(root, "二", 200)->setAccessibilityIdentifier("row");
       },
       {}},
  });
}

// A picture of size points whose top rows, down to transparentTop, are
// transparent, as a badge drawn on a larger canvas.
std::shared_ptr<const Image> pictureOpaqueBelow(foundation::Size size, double transparentTop) {
  auto bitmap = graphics::BitmapContext::begin(size);
  // Nothing is drawn above transparentTop. With a size of 69 by 17 and a top of 10, the first 10
  // rows stay clear and the lower 7 are black.
  bitmap->context().fillRect({0, transparentTop, size.width, size.height - transparentTop}, Color::black());
  return bitmap->finishImage();
}

std::shared_ptr<ui::ImageView> addBadge(const std::shared_ptr<ui::View>& parent, const Rect& frame,
                                        std::shared_ptr<const Image> picture = nullptr) {
  auto badge = ui::ImageView::create(frame);
  // Without a picture of its own the badge gets a solid one of the frame's size, so that all of
  // its frame is opaque.
  badge->setImage(picture ? std::move(picture) : Image::solidColor(Color::black(), frame.size));
  // The lines expected for covered text name this id, so cases that use a plain view as the cover
  // give it the same one.
  badge->setAccessibilityIdentifier("badge");
  parent->addSubview(badge);
  return badge;
}

// The value line of a rank row and the badge under it, the badge 6 points
// up into the text's row when overlap is 6.
void addValueAndBadge(const std::shared_ptr<ui::View>& parent, double overlap,
                      std::shared_ptr<const Image> picture = nullptr) {
  auto value = addFittedLabel(parent, "52.6万人气", 100);
  // The overlap is measured up from the label's lower edge: 8 puts the badge's top 8 points inside
  // the label, and 0 makes the two touch. A picture whose first 10 rows are clear therefore starts
  // to show 2 points below the label, even at an overlap of 8.
  addBadge(parent, {20, value->frame().maxY() - overlap, 69, 17}, std::move(picture));
}

TEST_F(ScreenCheckTest, FindsViewsDrawnOverPartOfAText) {
  // All the covering cases expect this one line, whatever kind of view does the covering.
  const std::string covered = "covered-text TestScreen \"52.6万人气\" under #badge";
  expectCases({
      {"a badge over the bottom of a text", [](auto root) { addValueAndBadge(root, 8); }, {covered}},
      {"a badge just under the text", [](auto root) { addValueAndBadge(root, 0); }, {}},
      {"a badge whose picture is clear where it meets the text",
       [](auto root) { addValueAndBadge(root, 8, pictureOpaqueBelow({69, 17}, 10)); }, {}},
      {"a badge drawn first, the text over it",
       [](auto root) {
         // Views added later are drawn on top, so here the text lies over the badge and nothing
         // covers it.
         addBadge(root, {20, 110, 69, 17});
         addFittedLabel(root, "52.6万人气", 100);
       },
       {}},
      {"a tinted box over the text's right half",
       [](auto root) {
         auto value = addFittedLabel(root, "52.6万人气", 100);
         // Starts at the middle of the text and runs past its end, so half of the text is under
         // the box. Half alpha is enough to count as covering.
         auto box = ui::View::create({value->frame().midX(), 90, 100, 40});
         box->setBackgroundColor(Color::whiteColor().withAlpha(0.5));
         box->setAccessibilityIdentifier("badge");
         root->addSubview(box);
       },
       {covered}},
      {"a border crossing the text",
       [](auto root) {
         auto value = addFittedLabel(root, "52.6万人气", 100);
         auto frame = ui::View::create({value->frame().midX(), 90, 100, 40});
         // The view has no background, so its inside stays clear. What crosses the text is the
         // left side of the border, 3 points wide, at the text's middle.
         frame->layer()->setBorderWidth(3);
         frame->layer()->setBorderColor(Color::black());
         frame->setAccessibilityIdentifier("badge");
         root->addSubview(frame);
       },
       {covered}},
      {"a clear container behind the text, a card under it",
       [](auto root) {
         auto card = addSheet(root, {0, 80, 375, 80});
         // The holder draws nothing, and both it and the card lie below the label, so neither can
         // cover it.
         auto holder = ui::View::create({0, 0, 375, 80});
         card->addSubview(holder);
         addFittedLabel(holder, "52.6万人气", 20)->setBackgroundColor(Color::whiteColor());
       },
       {}},
      {"a hairline along the text's bottom",
       [](auto root) {
         auto value = addFittedLabel(root, "52.6万人气", 100);
         // The line crosses the text at half its height but is just 0.5 points thick, too thin to
         // count as covering.
         auto line = ui::View::create({0, value->frame().midY(), 375, 0.5});
         line->setBackgroundColor(Color::black());
         root->addSubview(line);
       },
       {}},
      {"a dimming over the whole text with a panel on it",
       [](auto root) {
         addFittedLabel(root, "52.6万人气", 100);
         // The dimming covers the whole text and takes touches, so the screen under it is out of
         // use and the panel may lie over its text.
         auto dim = addSheet(root, {0, 0, 375, 667});
         dim->setBackgroundColor(Color::black().withAlpha(0.4));
         addSheet(dim, {0, 105, 375, 200});
       },
       {}},
      {"a row's badge in a scroll view",
       [](auto root) {
         auto scroll = ui::ScrollView::create({0, 64, 375, 603});
         scroll->setContentSize({375, 2000});
         root->addSubview(scroll);
         auto row = ui::View::create({0, 0, 375, 200});
         scroll->addSubview(row);
         // The text and the badge sit in the same row and scroll together, so scrolling cannot
         // clear the overlap and it is reported.
         addValueAndBadge(row, 8);
       },
       {covered}},
      {"a fixed bar over a text scrolled under it",
       [](auto root) {
         auto scroll = ui::ScrollView::create({0, 0, 375, 667});
         scroll->setContentSize({375, 2000});
         root->addSubview(scroll);
         auto value = addFittedLabel(scroll, "52.6万人气", 100);
         // The bar lies outside the scroll view and reaches down to the middle of the text.
         // Scrolling moves the text clear of it, so nothing is reported.
         auto bar = addSheet(root, {0, 0, 375, value->frame().midY()});
         bar->setAccessibilityIdentifier("badge");
       },
       {}},
      {"a toast over part of a text",
       [](auto root) {
         addFittedLabel(root, "52.6万人气", 100);
         auto hud = ui::ProgressHUD::create(root);
         hud->setMode(ui::ProgressHUDMode::text);
         hud->setLabelText("没有更多了");
         // The offset counts from the screen's middle at 333.5: 100 - 333.5 + 8 is -225.5, which
         // puts the toast at y 108, over the label that starts at 100.
         hud->setYOffset(100 - 333.5 + 8);
         root->addSubview(hud);
         hud->show(false);
       },
       {}},
  });
}

// A picture or border without size is reported when its button or its border shows that something
// was meant to be seen. A plain image view of zero width, with no id, passes as collapsed on
// purpose.
TEST_F(ScreenCheckTest, FindsPicturesAndBordersSqueezedToNothing) {
  const auto orderButton = [](const std::shared_ptr<ui::View>& root, ui::EdgeInsets imageInsets) {
    auto order = ui::Button::create({200, 100, 60, 38});
    order->setImageEdgeInsets(imageInsets);
    // The right inset of 20 leaves 40 of the button's 60 points for its content. A left image
    // inset of 60 then uses up all the room, while insets of 36 and -36 cancel out and move the
    // picture without narrowing it.
    order->setContentEdgeInsets({0, 0, 0, 20});
    order->setTitle("倒序");
    order->titleLabel()->setFont(graphics::Font::systemFont(11));
    order->setImage(Image::solidColor(Color::black(), {15, 15}));
    // Drawn centred, a picture shows whole whatever its frame; fitted, it
    // takes its frame's size.
    order->imageView()->setContentMode(ui::ContentMode::scaleAspectFit);
    order->setAccessibilityIdentifier("order");
    root->addSubview(order);
  };
  // The label has no text, so its border is the one thing it shows, and a width of 0 leaves
  // nothing to see.
  const auto addTitleBadge = [](const std::shared_ptr<ui::View>& root, double width) {
    auto badge = addLabel(root, "", {120, 100, width, 15});
    badge->layer()->setBorderWidth(1);
    badge->layer()->setBorderColor(Color::black());
    badge->layer()->setCornerRadius(7);
  };
  expectCases({
      {"a button's picture that its insets leave no room",
       [&](auto root) { orderButton(root, {0, 60, 0, 0}); }, {"squeezed-view TestScreen #order image"}},
      {"a button's picture moved beside its title", [&](auto root) { orderButton(root, {0, 36, 0, -36}); }, {}},
      {"a picture view of no size, collapsed on purpose",
       [](auto root) { addBadge(root, {20, 100, 0, 15})->setAccessibilityIdentifier(""); }, {}},
      {"a bordered badge of no width", [&](auto root) { addTitleBadge(root, 0); },
       {"squeezed-view TestScreen Label@(120,100 0x15)"}},
      {"a bordered badge with room", [&](auto root) { addTitleBadge(root, 45); }, {}},
      {"a bordered badge of no width, hidden", [&](auto root) {
         addTitleBadge(root, 0);
         root->subviews().back()->setHidden(true);
       },
       {}},
  });
}

// A picture is cut when the view's own rounded clip takes away part of what the picture draws. The
// size of the radius, the shape of the frame and the content mode all count.
TEST_F(ScreenCheckTest, FindsPicturesTheirOwnRoundClipCutsFlatOrAway) {
  const auto addRound = [](const std::shared_ptr<ui::View>& root, const Rect& frame, double radius,
                           ui::ContentMode mode = ui::ContentMode::scaleAspectFill, foundation::Size picture = {40, 40}) {
    auto view = addBadge(root, frame, Image::solidColor(Color::black(), picture));
    view->setAccessibilityIdentifier("avatar");
    view->setContentMode(mode);
    // In a frame of 60 by 40 half the shorter side is 20, so a radius of 30 is reported; 10 in a
    // frame of 60 by 20 is exactly half and gives a pill. In a square of 40 a radius of 40 passes
    // as a disc.
    view->layer()->setCornerRadius(radius);
    view->setClipsToBounds(true);
    return view;
  };
  // Among the cases expecting this is a 20-point picture in the top left of an 80-point disc. Its
  // middle, (10, 10), is about 42 from the disc's centre at (40, 40), beyond the radius of 40.
  const std::vector<std::string> cut = {"cut-picture TestScreen #avatar"};
  expectCases({
      {"a round avatar", [&](auto root) { addRound(root, {20, 100, 40, 40}, 20); }, {}},
      {"a radius past half a square still draws a disc", [&](auto root) { addRound(root, {20, 100, 40, 40}, 40); },
       {}},
      {"a disc asked of a frame lower than wide", [&](auto root) { addRound(root, {20, 100, 60, 40}, 30); }, cut},
      {"a pill: half the shorter side", [&](auto root) { addRound(root, {20, 100, 60, 20}, 10); }, {}},
      {"a disc asked of a wide frame whose picture keeps to the middle",
       [&](auto root) { addRound(root, {20, 100, 60, 20}, 30, ui::ContentMode::scaleAspectFit); }, {}},
      {"a round clip over a picture in its corner",
       [&](auto root) { addRound(root, {20, 100, 80, 80}, 40, ui::ContentMode::topLeft, {20, 20}); }, cut},
      {"rounded corners that do not clip",
       [&](auto root) { addRound(root, {20, 100, 60, 40}, 30)->setClipsToBounds(false); }, {}},
  });
}

// Shows its picture in a free-standing layer of its own, as a round avatar
// shows it in its inner circle, and leaves its image empty.
class LayerPictureView : public ui::ImageView {
 public:
  static std::shared_ptr<LayerPictureView> create(const Rect& frame) {
    std::shared_ptr<LayerPictureView> view(new LayerPictureView(frame));
    // Sized here once, 2 points in from each side: a view of 80 by 80 gets a layer of 76 by 76. A
    // later setFrame does not repeat this, and the test of misplaced layers below depends on it.
    view->_inner->setBounds({0, 0, frame.width() - 4, frame.height() - 4});
    // A layer's position is by default that of its middle, so half the view's size centres it.
    view->_inner->setPosition({frame.width() / 2, frame.height() / 2});
    view->layer()->addSublayer(view->_inner);
    return view;
  }
  // The picture goes to the inner layer and is not passed on to the base class, so a check that
  // looked at the view's image alone would take the view for empty.
  void showImage(ImagePtr image) override { _inner->setContents(std::move(image)); }

 private:
  // Private, as a view made without create would lack the inner layer in its tree.
  explicit LayerPictureView(const Rect& frame) : ui::ImageView(frame) {}
  std::shared_ptr<ui::Layer> _inner = ui::Layer::create();
};

class ScreenCheckPictureTest : public ScreenCheckTest {
 protected:
  void SetUp() override {
    // Kept so that TearDown can put it back; the resource directory is shared by the whole
    // process.
    _previousResources = foundation::Bundle::resourceDirectory();
    foundation::Bundle::setResourceDirectory(_sandbox.home());
    // Names looked up earlier could still be answered from the cache, so it is emptied once the
    // directory has changed.
    Image::clearNamedCache();
    // The one picture in the resources. It is looked up as icon_share, without the scale suffix
    // and the extension.
    Image::solidColor(Color::black(), {10, 10}, 2)->writePNG(_sandbox.home() / "icon_share@2x.png");
    _downloader = net::ImageDownloader::create(net::ImageDownloader::defaultConfiguration());
    net::ImageViewLoader::setSharedImageDownloader(_downloader);
    const auto png = Image::solidColor(Color::black(), {8, 8})->pngData();
    // The cases use separate paths so that a picture fetched in one does not come from the cache
    // in another. The exception is cover2, which is loaded twice for that very reason.
    for (const char* path : {"/cover.png", "/cover2.png", "/cover3.png", "/cover4.png", "/cover5.png"}) {
      _server.reply(path, testsupport::ScriptedReply::bytes(std::string(png->begin(), png->end()), "image/png"));
    }
    // The failing load: the server answers, but with status 404 and text in place of a picture.
    _server.reply("/gone.png", testsupport::ScriptedReply::text("no such picture").withStatus(404));
  }

  void TearDown() override {
    // Undoes SetUp, so later tests get neither this downloader nor this directory. The cache is
    // cleared after the directory is back, which drops the pictures named from the sandbox.
    net::ImageViewLoader::setSharedImageDownloader(nullptr);
    foundation::Bundle::setResourceDirectory(_previousResources);
    Image::clearNamedCache();
  }

  std::shared_ptr<ui::ImageView> addImageView(const std::shared_ptr<ui::View>& root) {
    auto view = ui::ImageView::create(Rect{20, 100, 80, 100});
    root->addSubview(view);
    return view;
  }

  // Loads url into a new image view and waits until the load is over.
  std::shared_ptr<ui::ImageView> loadInto(const std::shared_ptr<ui::View>& root, const std::string& path,
                                          net::ImageDownloader::Success success = nullptr) {
    return loadIntoView(addImageView(root), path, std::move(success));
  }
  std::shared_ptr<ui::ImageView> loadIntoView(std::shared_ptr<ui::ImageView> view, const std::string& path,
                                              net::ImageDownloader::Success success = nullptr) {
    // Without a success block the loader shows the picture itself. With one, showing it is left to
    // the block, which is how some cases leave the placeholder up.
    net::ImageViewLoader::setImageWithRequest(view, net::Request(_server.url(path)), _placeholder, success, nullptr);
    // The active URL becomes empty when a load ends, whether it worked or failed, so this wait
    // also serves the 404. EXPECT is used because a fatal assertion cannot stand in a function
    // that returns a value.
    EXPECT_TRUE(runUntil([&] { return net::ImageViewLoader::activeURL(*view).empty(); }));
    drain();
    return view;
  }

  testsupport::TemporarySandbox _sandbox;
  testsupport::LocalServer _server;
  std::filesystem::path _previousResources;
  std::shared_ptr<net::ImageDownloader> _downloader;
  // One object for the whole test, so that a view still showing it can be told by comparing
  // pointers.
  std::shared_ptr<const Image> _placeholder = Image::solidColor(Color::whiteColor(), {8, 8});
};

// The cases run in order in one window with one downloader. The order matters for the two cover2
// cases: the first fetches the picture and leaves the placeholder up, and the second finds it
// cached and shows nothing at all.
TEST_F(ScreenCheckPictureTest, FindsPicturesThatShowNothingOrTheirPlaceholder) {
  struct Case {
    const char* name;
    std::function<void(const std::shared_ptr<ui::View>& root)> build;
    std::string detail;  // empty: nothing found
  };
  const std::vector<Case> cases = {
      {"a bundle picture that exists", [&](auto root) { addImageView(root)->setImage(Image::named("icon_share")); },
       ""},
      {"a bundle picture that does not",
       [&](auto root) { addImageView(root)->setImage(Image::named("icon_shaer")); },
       "image \"icon_shaer\" is not in the resources"},
      {"a missing picture made stretchable",
       [&](auto root) { addImageView(root)->setImage(Image::named("bg_bubble")->resizable({5, 5, 5, 5})); },
       "image \"bg_bubble\" is not in the resources"},
      {"a missing picture in a button of its own size",
       [&](auto root) {
         // Away from the place used by addImageView, with a size of its own that does not come
         // from the missing picture.
         auto button = ui::Button::create(Rect{20, 300, 30, 30});
         button->setImage(Image::named("icon_like"));
         button->setAccessibilityIdentifier("like");
         root->addSubview(button);
       },
       "image \"icon_like\" is not in the resources"},
      {"a picture that loaded", [&](auto root) { loadInto(root, "/cover.png"); }, ""},
      {"a picture that failed, the placeholder showing", [&](auto root) { loadInto(root, "/gone.png"); },
       "the picture at " + _server.url("/gone.png") + " did not load"},
      {"a picture whose success block never shows it",
       [&](auto root) { loadInto(root, "/cover2.png", [](const auto&, const auto&, auto) {}); },
       "the placeholder is still up after " + _server.url("/cover2.png") + " came"},
      {"a cached picture whose success block never shows it",
       [&](auto root) { loadInto(root, "/cover2.png", [](const auto&, const auto&, auto) {}); },
       "shows nothing though " + _server.url("/cover2.png") + " came"},
      {"a picture whose success block shows it",
       [&](auto root) {
         auto view = addImageView(root);
         // The block holds the view weakly, so the request does not keep the view alive.
         std::weak_ptr<ui::ImageView> shown = view;
         net::ImageViewLoader::setImageWithRequest(view, net::Request(_server.url("/cover3.png")), _placeholder,
                                                   [shown](const auto&, const auto&, auto image) {
                                                     if (auto view = shown.lock()) view->setImage(image);
                                                   },
                                                   nullptr);
         // Waits for the picture to be shown, not for the load to end. A failure here leaves this
         // build function but not the test, which goes on to check the view.
         ASSERT_TRUE(runUntil([&] { return view->image() != _placeholder; }));
       },
       ""},
      {"a picture shown in the view's own layer",
       [&](auto root) {
         auto view = LayerPictureView::create(Rect{20, 100, 80, 80});
         // The view joins the tree, and so the window, before its load begins.
         root->addSubview(view);
         loadIntoView(view, "/cover4.png");
       },
       ""},
      {"the placeholder left in the view's own layer",
       [&](auto root) {
         auto view = LayerPictureView::create(Rect{20, 100, 80, 80});
         root->addSubview(view);
         // The empty block leaves the placeholder in the inner layer, so the check has to look at
         // layer contents to notice it.
         loadIntoView(view, "/cover5.png", [](const auto&, const auto&, auto) {});
       },
       "the placeholder is still up after " + _server.url("/cover5.png") + " came"},
      {"no URL, so the placeholder on purpose",
       [&](auto root) { net::ImageViewLoader::setImageWithURL(addImageView(root), "", _placeholder); }, ""},
      {"a missing picture in a hidden image view",
       [&](auto root) {
         auto view = addImageView(root);
         view->setImage(Image::named("icon_shaer"));
         view->setHidden(true);
       },
       ""},
  };
  // The screens are shown, as pictures are fetched for views in a window.
  auto host = ui::ViewController::create();
  const auto window = ui::testing::makeWindow(host);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto root = makeScreen();
    // The roots pile up in the host's view, each over the last. That does no harm, since the check
    // starts from the case's own root.
    host->view()->addSubview(root);
    c.build(root);
    const auto findings = check::checkViewTree(root, "TestScreen");
    if (c.detail.empty()) {
      EXPECT_EQ(linesOf(findings), std::vector<std::string>());
      continue;
    }
    // Fatal, because the lines after it read the first finding.
    ASSERT_EQ(findings.size(), 1u) << testing::PrintToString(linesOf(findings));
    EXPECT_EQ(findings[0].kind, check::FindingKind::missingPicture);
    // The detail is compared instead of the line, as it tells a missing resource, a failed load
    // and a leftover placeholder apart.
    EXPECT_EQ(findings[0].detail, c.detail);
  }
}

// The picture of a button sits in an image view inside it that has no id, so the line gives the
// button's id followed by the word image.
TEST_F(ScreenCheckPictureTest, NamesAButtonsImageByItsButton) {
  auto root = makeScreen();
  auto button = ui::Button::create(Rect{20, 300, 30, 30});
  button->setImage(Image::named("icon_like"));
  button->setAccessibilityIdentifier("like");
  root->addSubview(button);
  EXPECT_EQ(linesOf(check::checkViewTree(root, "TestScreen")),
            std::vector<std::string>{"missing-picture TestScreen #like image"});
}

// A round avatar lays its picture layer out once: given another frame later,
// the layer keeps its old place and size.
TEST_F(ScreenCheckPictureTest, FindsAPictureLayerLeftWithoutSizeOrOutsideItsRoundView) {
  const auto avatar = [](const std::shared_ptr<ui::View>& root, const Rect& made, const Rect& shown) {
    auto view = LayerPictureView::create(made);
    // The inner layer was sized by create for the first frame and stays so. Made at 120, it
    // measures 116 and is centred on (60, 60), outside the 30-point disc. Made at 0, its sides
    // come to -4, which leaves no picture.
    view->setFrame(shown);
    // Half the shown width gives a disc, so in the first case, where both frames are equal, the
    // clip has nothing to report.
    view->layer()->setCornerRadius(shown.width() / 2);
    view->setClipsToBounds(true);
    view->setAccessibilityIdentifier("avatar");
    view->setImage(Image::solidColor(Color::black(), {8, 8}));
    root->addSubview(view);
  };
  expectCases({
      {"laid out at its size", [&](auto root) { avatar(root, {20, 100, 60, 60}, {20, 100, 60, 60}); }, {}},
      {"made without a size", [&](auto root) { avatar(root, {20, 100, 0, 0}, {20, 100, 60, 60}); },
       {"squeezed-view TestScreen #avatar"}},
      {"made larger, shown small", [&](auto root) { avatar(root, {20, 100, 120, 120}, {20, 100, 30, 30}); },
       {"cut-picture TestScreen #avatar"}},
  });
}

// On the application's windows, lines name the screen by the visible
// controller's class, and a window above that is opaque hides the one below.
TEST_F(ScreenCheckTest, ChecksTheVisibleWindowsNamingTheScreenByItsController) {
  auto controller = shop::CartViewController::create();
  auto window = check::makeWindow(controller);
  addFittedLabel(controller->view(), kText, 100, -40)->setAccessibilityIdentifier("total");
  addIconButton(controller->view(), {20, 200, 30, 30});
  EXPECT_EQ(linesOf(check::checkScreen()),
            (std::vector<std::string>{"cut-text CartViewController #total",
                                      "unnamed-control CartViewController Button@(20,200 30x30)"}));

  // Has no controller, so its lines name the screen by the window's own class. The level of 2000
  // puts it above the first window, and it has to be unhidden to show.
  auto alert = ui::Window::create(window->bounds());
  alert->setWindowLevel(2000);
  alert->setHidden(false);
  auto panel = addSheet(alert, {40, 200, 295, 200});
  // At (10, 10) in a panel at (40, 200). The line gives the position in the window, (50, 210).
  addIconButton(panel, {10, 10, 30, 30});
  // A dimmed window above: both are seen, the top one's first.
  alert->setBackgroundColor(Color::black().withAlpha(0.4));
  EXPECT_EQ(linesOf(check::checkScreen()),
            (std::vector<std::string>{"unnamed-control Window Button@(50,210 30x30)",
                                      "cut-text CartViewController #total",
                                      "unnamed-control CartViewController Button@(20,200 30x30)"}));
  // Now opaque, the upper window hides the first one entirely, and both findings of that screen
  // drop out.
  alert->setBackgroundColor(Color::whiteColor());
  EXPECT_EQ(linesOf(check::checkScreen()),
            std::vector<std::string>{"unnamed-control Window Button@(50,210 30x30)"});
}

// Right after a failed reply, a list without rows or a page with nothing
// below its bars is the failure drawn as content; a failure view with words
// over them is what should show. Without a failed reply neither is a finding.
TEST_F(ScreenCheckTest, AfterAFailedReplyFindsAnEmptyListAndABlankPageButNotTheFailureView) {
  const auto afterFailure = [] { return linesOf(check::checkScreen(check::ReplyContext::afterFailedReply)); };
  auto controller = shop::CartViewController::create();
  auto window = check::makeWindow(controller);
  controller->view()->setBackgroundColor(Color::whiteColor());
  // At y 30 the label lies where the bars are, so everything below them is empty.
  addFittedLabel(controller->view(), "购物车", 30);
  EXPECT_EQ(afterFailure(), std::vector<std::string>{"failure-as-content CartViewController blank-page"});
  // The same page without a failed reply: a blank page alone is not reported.
  EXPECT_TRUE(linesOf(check::checkScreen()).empty());

  auto list = ui::TableView::create({0, 64, 375, 603});
  list->setAccessibilityIdentifier("cartList");
  controller->view()->addSubview(list);
  // Words inside the list that no tap acts on do not count as a failure view. With a list on the
  // page the finding names the list instead of a blank page.
  addFittedLabel(list, "点击加载更多", 20);
  EXPECT_EQ(afterFailure(), std::vector<std::string>{"failure-as-content CartViewController #cartList"});
  // The list's pull-up, whose words a tap acts on, is no failure view.
  list->setRefreshFooter(ui::RefreshFooter::create([] {}));
  // Content of 200 points in a list 603 high leaves the space below it on the screen, so the
  // pull-up is not excused by being out of sight.
  list->setContentSize({375, 200});
  EXPECT_EQ(afterFailure(), std::vector<std::string>{"failure-as-content CartViewController #cartList"});
  // Words a tap acts on in the list's own place are: the rows failed under
  // what came above them.
  auto retry = ui::Button::create({0, 0, 375, 80});
  retry->setTitle(std::string("服务器正在维护，点击重试"));
  retry->setAccessibilityIdentifier("sectionRetry");
  // Unlike the label and the pull-up before it, a footer button with words counts as the failure
  // being shown.
  list->setTableFooterView(retry);
  const std::vector<std::string> lines = afterFailure();
  // Only findings of this kind are ruled out, as the list may give lines of other kinds here.
  EXPECT_TRUE(std::none_of(lines.begin(), lines.end(),
                           [](const std::string& line) { return line.starts_with("failure-as-content"); }));
  // Taken away so that the next step depends on the failure view alone.
  list->setTableFooterView(nullptr);

  auto failure = ui::ImageView::create({0, 64, 375, 603});
  failure->setImage(Image::solidColor(Color::black(), {8, 8}));
  failure->setBackgroundColor(Color::whiteColor());
  // Covers exactly the list's frame and is opaque, so the empty list is no longer seen, and the
  // words on it say what went wrong.
  failure->setOpaque(true);
  controller->view()->addSubview(failure);
  addFittedLabel(failure, "服务器正在维护", 400);
  EXPECT_TRUE(afterFailure().empty());
}

// The screens looked at: the visible controller and those of its children
// whose views show (a page scrolled away or hidden is not seen), none of a
// window an opaque one above hides.
TEST_F(ScreenCheckTest, ListsTheScreensItLooksAtWithTheirShowingChildren) {
  auto controller = shop::CartViewController::create();
  auto window = check::makeWindow(controller);
  auto pages = ui::ScrollView::create({0, 64, 375, 603});
  // Two pages of 375 points side by side, the first of which shows at the starting offset.
  pages->setContentSize({750, 603});
  controller->view()->addSubview(pages);
  auto addChild = [](const std::shared_ptr<ui::ViewController>& parent, const std::shared_ptr<ui::View>& into,
                     const std::shared_ptr<ui::ViewController>& child, const Rect& frame) {
    // The order of view controller containment: the parent is set first, then the view is added,
    // and last the child is told that the move is done.
    parent->addChildViewController(child);
    child->view()->setFrame(frame);
    // Gives the page something to show besides its empty view.
    addFittedLabel(child->view(), kText, 20);
    into->addSubview(child->view());
    child->didMoveToParentViewController(parent.get());
  };
  auto first = std::make_shared<shop::CartPage>();
  auto panel = std::make_shared<shop::CouponPanel>();
  addChild(controller, pages, first, {0, 0, 375, 603});
  addChild(controller, pages, ui::ViewController::create(), {375, 0, 375, 603});
  // The panel is a child of the first page, not of the cart screen, so finding it means going down
  // more than one level.
  addChild(first, first->view(), panel, {0, 300, 375, 100});
  // The names come sorted, not in the order of the tree: the page stands before the screen that
  // holds it.
  EXPECT_EQ(check::checkedScreens(), (std::vector<std::string>{"CartPage", "CartViewController", "CouponPanel"}));

  // Scrolls the first page out and the second in. The panel goes with its page although its own
  // frame has not changed.
  pages->setContentOffset({375, 0});
  EXPECT_EQ(check::checkedScreens(), (std::vector<std::string>{"CartViewController", "ViewController"}));
  pages->setHidden(true);
  EXPECT_EQ(check::checkedScreens(), std::vector<std::string>{"CartViewController"});

  auto above = ui::Window::create(window->bounds());
  above->setWindowLevel(2000);
  above->setBackgroundColor(Color::whiteColor());
  // Opaque and above the first window, so that one is not looked at. With no controller of its own
  // it adds no name, and the list is empty.
  above->setHidden(false);
  EXPECT_EQ(check::checkedScreens(), std::vector<std::string>{});
}

TEST(AllowedFindings, MatchesWholeLinesOrPrefixesEndingInAStar) {
  // Covers what the parser drops: comment lines, indented or not, empty lines, and spaces around
  // an entry.
  const auto allowed = check::AllowedFindings::parse(
      "# The total is cut with an ellipsis until the new layout.\n"
      "cut-text CartViewController #total\n"
      "\n"
      "  # Every row's share button.  \n"
      "  unnamed-control CartViewController Button@*  \n");
  EXPECT_EQ(allowed.entries(), (std::vector<std::string>{"cut-text CartViewController #total",
                                                         "unnamed-control CartViewController Button@*"}));
  // Matching reads the line alone, so the other members keep their defaults.
  const auto finding = [](std::string line) {
    check::Finding found;
    found.line = std::move(line);
    return found;
  };
  EXPECT_TRUE(allowed.allows(finding("cut-text CartViewController #total")));
  // Without a star the whole line must be equal: neither a longer line nor a shorter one matches.
  EXPECT_FALSE(allowed.allows(finding("cut-text CartViewController #total.price")));
  EXPECT_FALSE(allowed.allows(finding("cut-text CartViewController #tota")));
  // The frame differs from screen to screen, so the star stands for it. What comes back is the
  // entry as it was written, star included.
  EXPECT_EQ(*allowed.entryFor(finding("unnamed-control CartViewController Button@(20,200 30x30)")),
            "unnamed-control CartViewController Button@*");
  // The prefix holds the screen's name, so an entry for one screen does not cover another.
  EXPECT_FALSE(allowed.allows(finding("unnamed-control OrderViewController Button@(20,200 30x30)")));
}


// A guide laid over the screen on a dimming that lets touches through: the
// screen under it is read through it, so its cards may not cover the
// screen's text nor one another. A modal dimming (it takes the touches)
// hides the screen's use, and its panel may lie over the text.
std::shared_ptr<ui::View> addGuideLayer(const std::shared_ptr<ui::View>& root) {
  auto layer = ui::View::create({0, 0, 375, 667});
  layer->setBackgroundColor(Color::black().withAlpha(0.65));
  layer->setUserInteractionEnabled(false);
  root->addSubview(layer);
  return layer;
}

std::shared_ptr<ui::ImageView> addCard(const std::shared_ptr<ui::View>& layer, const Rect& frame, const std::string& id) {
  auto card = ui::ImageView::create(frame);
  // A picture as large as the frame makes the card opaque all over, so wherever its frame meets a
  // text it covers it.
  card->setImage(Image::solidColor(Color::whiteColor(), frame.size));
  card->setAccessibilityIdentifier(id);
  layer->addSubview(card);
  return card;
}

TEST_F(ScreenCheckTest, FindsAGuidesCardsOverTheScreensTextOrOverOneAnother) {
  expectCases({
      {"a card over part of a text of the screen",
       [](auto root) {
         auto value = addFittedLabel(root, "52.6万人气", 100);
         // Starts at the middle of the text and reaches past its end, so half of the text is
         // covered.
         addCard(addGuideLayer(root), {value->frame().midX(), 90, 120, 40}, "card");
       },
       {"covered-text TestScreen \"52.6万人气\" under #card"}},
      {"a card over a text scrolled in a list",
       [](auto root) {
         auto scroll = ui::ScrollView::create({0, 64, 375, 603});
         scroll->setContentSize({375, 2000});
         root->addSubview(scroll);
         auto value = addFittedLabel(scroll, "52.6万人气", 100);
         // The scroll view starts at 64, so the label is at y 164 on the screen, inside the card's
         // 150 to 190. A fixed bar is excused over scrolled text, but a guide's card is not.
         addCard(addGuideLayer(root), {value->frame().midX(), 150, 120, 40}, "card");
       },
       {"covered-text TestScreen \"52.6万人气\" under #card"}},
      {"a card beside the text", [](auto root) {
         addFittedLabel(root, "52.6万人气", 100);
         addCard(addGuideLayer(root), {20, 300, 120, 40}, "card");
       },
       {}},
      {"one card over another",
       [](auto root) {
         auto layer = addGuideLayer(root);
         addCard(layer, {20, 300, 120, 40}, "first");
         // The first card spans x 20 to 140 and y 300 to 340, so the two share a corner of 40 by
         // 20 points. Cards have no text and are named by their ids.
         addCard(layer, {100, 320, 120, 40}, "second");
       },
       {"covered-text TestScreen #first under #second"}},
      {"cards side by side",
       [](auto root) {
         auto layer = addGuideLayer(root);
         addCard(layer, {20, 300, 120, 40}, "first");
         // Starts 10 points past the first card's right edge at 140.
         addCard(layer, {150, 300, 120, 40}, "second");
       },
       {}},
      {"a modal dimming's panel over a text",
       [](auto root) {
         auto value = addFittedLabel(root, "52.6万人气", 100);
         auto layer = addGuideLayer(root);
         // The sole difference from the first case: the layer takes the touches, which makes it
         // modal.
         layer->setUserInteractionEnabled(true);
         addCard(layer, {value->frame().midX(), 90, 120, 40}, "card");
       },
       {}},
  });
}

// A grid of one size of cell: ten cells in rows of four.
class GridSource : public ui::CollectionViewDataSource {
 public:
  // Rows of four, four and two, so the last row is short and item 9 is its second cell.
  long numberOfItemsInSection(ui::CollectionView&, long) override { return 10; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                const ui::IndexPath& path) override {
    auto cell = view.dequeueReusableCell("cell", path);
    // A colour makes the cells show; with no background they would draw nothing.
    cell->setBackgroundColor(Color::black());
    return cell;
  }
};

TEST_F(ScreenCheckTest, FindsAGridWhoseLastRowLeavesItsColumns) {
  auto root = makeScreen();
  auto layout = ui::CollectionViewFlowLayout::create();
  layout->setItemSize({80, 40});
  // Leaves 355 points across, room for four cells of 80 (320) but not for five (400).
  layout->setSectionInset({10, 10, 10, 10});
  auto grid = ui::CollectionView::create({0, 0, 375, 400}, layout);
  grid->setAccessibilityIdentifier("grid");
  grid->registerClass<ui::CollectionViewCell>("cell");
  auto source = std::make_shared<GridSource>();
  // The local variable keeps the source alive for the rest of the test, whether or not the grid
  // does.
  grid->setDataSource(source);
  root->addSubview(grid);
  root->layoutIfNeeded();
  // Cells exist once the grid has been laid out, and both the check and visibleCells below need
  // them.
  grid->layoutIfNeeded();
  EXPECT_EQ(linesOf(check::checkViewTree(root, "TestScreen")), std::vector<std::string>{})
      << "the last row keeps the columns";

  // Its last two cells moved apart, as a layout that spreads the last row puts them.
  for (const auto& cell : grid->visibleCells()) {
    const auto path = grid->indexPathForCell(*cell);
    // Item 9 moves 200 points right, out of the columns above, while item 8 stays in the first.
    // The path may be empty, so it is tested before use.
    if (path && path->item() == 9) cell->setFrame(cell->frame().offsetBy(200, 0));
  }
  EXPECT_EQ(linesOf(check::checkViewTree(root, "TestScreen")), std::vector<std::string>{"spread-row TestScreen #grid"});
}

TEST(GridRowsTest, TheLastRowKeepsTheColumnsAbove) {
  // Cells of 80 by 40 at the given left edges, all with the same top.
  const auto row = [](double y, std::vector<double> xs) {
    std::vector<Rect> cells;
    for (double x : xs) cells.push_back(Rect(x, y, 80, 40));
    return cells;
  };
  const auto join = [](std::vector<std::vector<Rect>> rows) {
    std::vector<Rect> cells;
    for (const auto& r : rows) cells.insert(cells.end(), r.begin(), r.end());
    return cells;
  };
  // One grid as plain rectangles, and whether its last row counts as spread.
  struct Case {
    const char* name;
    std::vector<Rect> cells;
    bool spread;
  };
  // The last row must fill the columns from the first one on without a gap. Left edges of 10 and
  // 280 are both columns above, yet they count as spread because 100 and 190 are skipped. The lone
  // cell at 145 has its middle at 185, the middle of the span from 10 to 360. A single row or a
  // single column has nothing to be compared with.
  const Case cases[] = {
      {"a last row in the first columns", join({row(0, {10, 100, 190, 280}), row(50, {10, 100})}), false},
      {"a full last row", join({row(0, {10, 100, 190, 280}), row(50, {10, 100, 190, 280})}), false},
      {"a last row spread over the width", join({row(0, {10, 100, 190, 280}), row(50, {10, 280})}), true},
      {"a last cell centred", join({row(0, {10, 100, 190, 280}), row(50, {145})}), true},
      {"one row", row(0, {10, 100, 190}), false},
      {"one column", join({row(0, {10}), row(50, {10}), row(100, {10})}), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(check::spreadLastRow(c.cells).has_value(), c.spread) << c.name;
  }
  std::vector<Rect> mixed = join({row(0, {10, 100, 190, 280}), row(50, {145})});
  // The same rows as the centred case, which is reported. Widening one cell to 120 is the sole
  // change, and it turns the finding off.
  mixed.front() = Rect(10, 0, 120, 40);
  EXPECT_FALSE(check::spreadLastRow(mixed)) << "cells of several sizes are no grid";
}

// Rows of a list, each with a badge at its right; one badge reaches the
// screen's edge.
void addRowsWithBadges(const std::shared_ptr<ui::View>& root, const std::vector<double>& badgeRights) {
  double y = 100;
  for (double right : badgeRights) {
    auto cell = ui::TableViewCell::create();
    cell->setFrame({0, y, 375, 54});
    root->addSubview(cell);
    // Placed so that it ends at the given x: for 373 it starts at 343. In the second row, whose
    // top is at 154, its y is 172, hence the frame in the expected line.
    auto badge = ui::View::create({right - 30, 18, 30, 18});
    badge->setBackgroundColor(Color::rgb255(248, 105, 108));
    cell->contentView()->addSubview(badge);
    // The cell's height, so that the rows follow one another without a gap.
    y += 54;
  }
}

// A view is reported when it reaches the edge while its likes in the other rows stay clear of it.
// A badge 2 points from the edge counts as reaching it and one 5 points away does not. When all of
// them are on the edge, none is the odd one out.
TEST_F(ScreenCheckTest, FindsAViewOnTheScreenEdgeWhereItsLikesKeepAMargin) {
  expectCases({
      {"badges ending 10 points in", [](auto root) { addRowsWithBadges(root, {365, 365, 365}); }, {}},
      {"one badge on the edge",
       [](auto root) { addRowsWithBadges(root, {365, 373, 365}); },
       {"edge-flush TestScreen View@(343,172 30x18)"}},
      {"every badge on the edge", [](auto root) { addRowsWithBadges(root, {375, 375, 375}); }, {}},
      {"a band across one row where the others have a badge",
       [](auto root) {
         addRowsWithBadges(root, {365, 365});
         auto cell = ui::TableViewCell::create();
         cell->setFrame({0, 400, 375, 54});
         root->addSubview(cell);
         // As wide as the screen, so it touches both edges by design, and its size is unlike that
         // of the badges in the other rows.
         auto band = ui::View::create({0, 18, 375, 10});
         band->setBackgroundColor(Color::black());
         cell->contentView()->addSubview(band);
       },
       {}},
      {"one badge 5 points in", [](auto root) { addRowsWithBadges(root, {365, 370, 365}); }, {}},
  });
}

}  // namespace
