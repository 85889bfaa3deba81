// Frames drawn by WindowCompositor keep what views drew between frames; a
// view that changes what it shows must show the change in the next frame
// exactly as if the screen were drawn afresh.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ControllerTestSupport.h"
#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BackingStore.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextAttachment.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/RenderCaches.h"
#include "platform/ui/ActivityIndicator.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/HUDIndicatorView.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/Layer.h"
#include "platform/ui/Label.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/PickerView.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TextField.h"
#include "platform/ui/TextView.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Pictures.h"
#include "platform/ui/testing/Time.h"

namespace {

using foundation::Rect;
using graphics::Color;
using graphics::Font;

// Each test builds a small screen in one window, changes something, and compares the compositor's
// next picture with the same screen drawn from nothing, pixel for pixel at scale 2. A frame has to
// be drawn before the change, so that there is an old drawing which could wrongly be shown again.
// Where the picture alone cannot tell, the tests also read the compositor's count of drawn frames,
// the area it drew last, or the version of a label's backing store. Those readings are compared
// before and after a step, so the order of frames within a test matters.
class KeptDrawingTest : public ControllerTestFixture {
 protected:
  KeptDrawingTest() {
    root = ui::ViewController::create();
    window = ui::testing::makeWindow(root);
    root->view()->setBackgroundColor(Color::whiteColor());
  }

  // The root view holds the label too, so a caller may ignore the result; a caller who wants it
  // gone has to take it out of its superview, as dropping the pointer is not enough.
  std::shared_ptr<ui::Label> addLabel(const Rect& frame, const std::string& text) {
    auto label = ui::Label::create(frame);
    label->setText(text);
    root->view()->addSubview(label);
    return label;
  }

  // The next frame against the screen drawn afresh.
  ::testing::AssertionResult frameLooksAsDrawnAfresh() {
    // The compositor's frame comes first, so it is the one that meets the change. This also moves
    // the compositor on by one frame: tests that count frames have to take their count before
    // calling this.
    auto frame = ui::WindowCompositor::shared().renderFrame(2);
    auto fresh = ui::testing::renderScreenAfresh(2);
    // Either picture may be missing; that is a failure of its own, reported before both are
    // dereferenced.
    if (!frame || !fresh) return ::testing::AssertionFailure() << "no picture";
    auto difference = ui::testing::comparePictures(*frame, *fresh);
    if (difference.identical()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << difference.differingPixels << " pixels differ, by up to "
                                         << difference.largestDifference << ", first at "
                                         << difference.firstDifference;
  }

  std::shared_ptr<ui::ViewController> root;
  std::shared_ptr<ui::Window> window;
};

TEST_F(KeptDrawingTest, EveryChangeToALabelShowsInTheNextFrame) {
  struct Case {
    const char* what;
    std::function<void(ui::Label&)> change;
  };
  // Every case gets a new label, so the changes do not add up. The last two moves keep the size of
  // 140 by 60 and change only the place: at scale 2, 20.5 points is pixel 41 and 40 points is
  // pixel 80, so both land on whole pixels.
  const std::vector<Case> cases = {
      {"text", [](ui::Label& label) { label.setText("换了一行字 Other words"); }},
      {"attributed text",
       [](ui::Label& label) {
         label.setAttributedText(graphics::AttributedString(
             "富文本", graphics::TextAttributes().withForegroundColor(Color::rgba(0.8, 0.1, 0.1))));
       }},
      {"font", [](ui::Label& label) { label.setFont(Font::boldSystemFont(21)); }},
      {"colour", [](ui::Label& label) { label.setTextColor(Color::rgba(0.1, 0.5, 0.9)); }},
      {"alignment", [](ui::Label& label) { label.setTextAlignment(graphics::TextAlignment::right); }},
      {"rows", [](ui::Label& label) { label.setNumberOfLines(0); }},
      {"line breaks", [](ui::Label& label) { label.setLineBreakMode(graphics::LineBreakMode::truncateHead); }},
      {"disabled", [](ui::Label& label) { label.setEnabled(false); }},
      {"highlighted",
       [](ui::Label& label) {
         // The colour and the state are one change: the picture is compared only after both are
         // set.
         label.setHighlightedTextColor(Color::rgba(1, 0.5, 0));
         label.setHighlighted(true);
       }},
      {"shrunk to fit",
       [](ui::Label& label) {
         // The smallest scale matters only once shrinking is on, so the two are set together
         // before the next frame.
         label.setMinimumScaleFactor(0.5);
         label.setAdjustsFontSizeToFitWidth(true);
       }},
      {"resized", [](ui::Label& label) { label.setFrame(Rect(20, 100, 90, 80)); }},
      {"moved half a point", [](ui::Label& label) { label.setFrame(Rect(20.5, 100.5, 140, 60)); }},
      {"moved whole points", [](ui::Label& label) { label.setFrame(Rect(40, 130, 140, 60)); }},
  };
  for (const auto& test : cases) {
    auto label = addLabel(Rect(20, 100, 140, 60), "漫画小说 Comics and novels, a long line that wraps");
    // This frame leaves a drawing of the old state behind. Without it the changed label would be
    // drawn for the first time, and a setter that forgot to ask for a new drawing would still
    // pass.
    ASSERT_TRUE(frameLooksAsDrawnAfresh()) << test.what << " before";
    test.change(*label);
    EXPECT_TRUE(frameLooksAsDrawnAfresh()) << test.what;
    // The next case puts its label in the same place, where this one would show through behind it.
    label->removeFromSuperview();
  }
}

TEST_F(KeptDrawingTest, ALabelMeasuresItsNewTextAfterAChange) {
  auto label = addLabel(Rect(0, 0, 100, 40), "短");
  // Measuring before the change gives the label a size it could wrongly remember; the later
  // measurements would then return the size of the short text.
  const auto shortSize = label->sizeThatFits({0, 0});
  label->setText("长一些的文字 and more");
  // The second label has never measured the old text, so its sizes are the expected ones. It has
  // to be given every later change as well, or the two would differ for a reason other than a
  // stale size.
  auto fresh = ui::Label::withText("长一些的文字 and more");
  EXPECT_EQ(label->sizeThatFits({0, 0}), fresh->sizeThatFits({0, 0}));
  // The comparison above would also hold if both labels ignored their text; the greater width
  // shows that the text counts.
  EXPECT_GT(label->sizeThatFits({0, 0}).width, shortSize.width);
  label->setFont(Font::systemFont(30));
  fresh->setFont(Font::systemFont(30));
  EXPECT_EQ(label->sizeThatFits({120, 0}), fresh->sizeThatFits({120, 0}));
  // Without a limit on rows the text may wrap within 120 points, so the size has to be worked out
  // anew although text and font stay the same.
  label->setNumberOfLines(0);
  fresh->setNumberOfLines(0);
  EXPECT_EQ(label->sizeThatFits({120, 0}), fresh->sizeThatFits({120, 0}));
  EXPECT_EQ(label->textRectForBounds(Rect(0, 0, 120, 50), 0), fresh->textRectForBounds(Rect(0, 0, 120, 50), 0));
}

TEST_F(KeptDrawingTest, RichTextShowsItsNewTextInTheNextFrame) {
  auto rich = ui::RichTextLabel::create(Rect(10, 300, 300, 80));
  root->view()->addSubview(rich);
  rich->setAttributedText(graphics::AttributedString("第一段 first", graphics::TextAttributes()));
  ASSERT_TRUE(frameLooksAsDrawnAfresh());
  rich->setAttributedText(graphics::AttributedString("第二段，更长一些 second and longer", graphics::TextAttributes()));
  EXPECT_TRUE(frameLooksAsDrawnAfresh());
  // Only the place of the text within the 80 points of height changes; the text itself is the
  // same, so a drawing renewed only for new text would fail here.
  rich->setTextVerticalAlignment(ui::TextVerticalAlignment::bottom);
  EXPECT_TRUE(frameLooksAsDrawnAfresh());

  // Emoticons: a still one drawn with the text, a playing one in a view of
  // its own over the place the text leaves empty.
  auto emoticon = [](std::shared_ptr<const graphics::Image> image, graphics::TextAttachment::Content content) {
    // The picture is laid out 20 by 20 points beside text of size 15; the content kind decides
    // whether it is drawn still or played.
    return graphics::AttributedString::withAttachment(graphics::TextAttachment::create(
        std::move(image), {20, 20}, Font::systemFont(15), graphics::AttachmentAlignment::center, content, "[e]"));
  };
  auto square = [](Color color) { return graphics::Image::solidColor(color, {20, 20}); };
  graphics::AttributedString text("表情 ", graphics::TextAttributes().withFont(Font::systemFont(15)));
  // Two plain squares of 0.1 seconds each, red then blue, so a picture that failed to move on
  // would differ over the whole square.
  text.append(emoticon(graphics::Image::animated({{square(Color::rgba(1, 0, 0)), 0.1}, {square(Color::rgba(0, 0, 1)), 0.1}}),
                       graphics::TextAttachment::Content::animatedPicture));
  text.append(emoticon(square(Color::rgba(0, 0.6, 0)), graphics::TextAttachment::Content::picture));
  rich->setAttributedText(text);
  EXPECT_TRUE(frameLooksAsDrawnAfresh());
  // Counted from the start of the red square, 0.15 is past its 0.1 seconds and short of the 0.2 at
  // which the pair starts over, so the blue one is due. No setter is called here: time alone has
  // to bring the change to the frame.
  ui::testing::advance(0.15);
  EXPECT_TRUE(frameLooksAsDrawnAfresh());
}

TEST_F(KeptDrawingTest, ATextViewShowsItsNewPlaceholderTextAndWidth) {
  auto text = ui::TextView::create(Rect(10, 200, 300, 120));
  root->view()->addSubview(text);
  // The view has no text yet, so the placeholder is what shows, and the changes up to the new text
  // are all seen through it.
  text->setPlaceholder("写点什么吧 Write something");
  ASSERT_TRUE(frameLooksAsDrawnAfresh());
  text->setPlaceholder("另一句提示");
  EXPECT_TRUE(frameLooksAsDrawnAfresh());
  text->setPlaceholderColor(Color::rgba(0.6, 0.2, 0.2));
  EXPECT_TRUE(frameLooksAsDrawnAfresh());
  text->setFont(Font::systemFont(22));
  EXPECT_TRUE(frameLooksAsDrawnAfresh());
  // From 300 to 90 points wide, the placeholder has to be broken into rows again, not just cut off
  // or moved.
  text->setFrame(Rect(10, 200, 90, 120));
  EXPECT_TRUE(frameLooksAsDrawnAfresh());
  // Measured while there is no text, for comparison with the height at the same width once there
  // is some.
  const auto narrow = text->sizeThatFits({90, 0});
  text->setText("有了文字 Now with text that wraps over several rows");
  EXPECT_TRUE(frameLooksAsDrawnAfresh());
  EXPECT_GT(text->sizeThatFits({90, 0}).height, narrow.height);
  // The same text at two widths: a height remembered without its width would come out equal here.
  EXPECT_LT(text->sizeThatFits({300, 0}).height, text->sizeThatFits({90, 0}).height);
}

TEST_F(KeptDrawingTest, ScrolledLabelsLookAsDrawnAfresh) {
  auto scroll = ui::ScrollView::create(Rect(0, 64, 375, 500));
  scroll->setContentSize({375, 2000});
  root->view()->addSubview(scroll);
  // The rows are 48 points apart, so the last one starts at 10 + 39 * 48 = 1882 and ends at 1922,
  // within the content height of 2000.
  for (int row = 0; row < 40; ++row) {
    auto label = ui::Label::create(Rect(15, 10 + row * 48, 300, 40));
    label->setText("第 " + std::to_string(row) + " 行 row");
    // Odd rows have an opaque ground and even rows none, so text is compared both over its own
    // ground and over what lies behind the label.
    label->setBackgroundColor(row % 2 ? Color::white(0.95) : Color::clear());
    scroll->addSubview(label);
  }
  // At scale 2 the offset 133.5 is 267 whole pixels, while 210.25 is 420.5 and puts every row
  // between pixels, where a drawing kept for a whole pixel no longer fits. The step to 700 is
  // nearly the full 500 points of the view's height, so almost all rows in sight are new.
  for (double offset : {0.0, 48.0, 101.0, 133.5, 210.25, 700.0}) {
    scroll->setContentOffset({0, offset});
    EXPECT_TRUE(frameLooksAsDrawnAfresh()) << "at " << offset;
  }
}

TEST_F(KeptDrawingTest, AnAlertWindowAboveLooksAsDrawnAfresh) {
  addLabel(Rect(20, 100, 300, 40), "下面的文字 Text below");
  auto alert = ui::AlertView::create("提示", "确定删除这条评论吗？", {}, "取消", {"删除"});
  alert->show();
  ui::testing::advance(1);
  EXPECT_TRUE(frameLooksAsDrawnAfresh());
}

// With a window above (a keyboard), a change under it, beside it or in it
// draws only its place again, through both windows; a window moved redraws
// the screen.
TEST_F(KeptDrawingTest, AChangeWithAWindowAboveDrawsOnlyItsPlaceThroughBothWindows) {
  auto& compositor = ui::WindowCompositor::shared();
  auto beside = addLabel(Rect(20, 100, 300, 40), "上面的文字 Text above");
  auto under = addLabel(Rect(20, 520, 300, 40), "下面的文字 Text under the window");
  // The window covers the screen from 450 down to 667. The label at 520 lies under it and the one
  // at 100 lies clear of it.
  auto above = ui::Window::create(Rect(0, 450, 375, 217));
  above->setWindowLevel(ui::Window::kLevelAlert);
  // At an alpha of 0.8 the label underneath shows through, so a change to it has to be drawn
  // through this window too.
  above->setBackgroundColor(Color::white(0.9, 0.8));
  auto key = ui::Label::create(Rect(30, 120, 200, 30));
  key->setText("表情 Faces");
  above->addSubview(key);
  above->setVisible(true);
  struct Case {
    const char* what;
    Rect place;  // on the screen
    std::function<void()> change;
  };
  // Places are in screen coordinates, as the drawn area is. The key's frame is relative to its
  // window, so the window's top of 450 is added: 120 becomes 570.
  const std::vector<Case> cases = {
      {"beside", beside->frame(), [&] { beside->setText("换了 Other words"); }},
      {"under", under->frame(), [&] { under->setTextColor(Color::rgba(0.8, 0.1, 0.1)); }},
      {"in the window above", key->frame().offsetBy(0, 450), [&] { key->setText("换了表情"); }},
  };
  ASSERT_TRUE(frameLooksAsDrawnAfresh());
  for (const auto& test : cases) {
    // Brings the compositor up to date, so that the next frame has this case's change to draw and
    // nothing left over from earlier.
    ASSERT_TRUE(compositor.drawFrame(2));
    test.change();
    const std::size_t frames = compositor.drawnFrameCount();
    ASSERT_TRUE(compositor.drawFrame(2));
    // Without a newly drawn frame the area read below would still be that of an earlier one.
    ASSERT_EQ(compositor.drawnFrameCount(), frames + 1) << test.what;
    // With what its text may reach beyond it.
    const Rect place = test.place.insetBy(-8, -8);
    const Rect drawn = compositor.lastDrawnArea();
    // The negative inset grows the place by 8 points on each side: the label at 20,100 of 300 by
    // 40 allows 12,92 of 316 by 56. Anything drawn outside that is more than the change needed.
    EXPECT_TRUE(place.contains(drawn)) << test.what << ": " << drawn.x() << "," << drawn.y() << " " << drawn.width()
                                       << "x" << drawn.height();
    EXPECT_TRUE(frameLooksAsDrawnAfresh()) << test.what;
  }
  // The window's top moves from 450 to 400 while its bottom stays at 667. This is expected to draw
  // the whole screen, not just the strip of 50 points that is newly covered.
  above->setFrame(Rect(0, 400, 375, 267));
  ASSERT_TRUE(compositor.drawFrame(2));
  EXPECT_EQ(compositor.lastDrawnArea(), ui::Screen::mainScreen().bounds());
  EXPECT_TRUE(frameLooksAsDrawnAfresh());
  // What the window covered has to come back, including the label under it.
  above->setVisible(false);
  EXPECT_TRUE(frameLooksAsDrawnAfresh());
}

// A view that draws from its own state, without keeping its drawing.
class CountingView : public ui::View {
 public:
  static std::shared_ptr<CountingView> create(const Rect& frame) {
    return std::shared_ptr<CountingView>(new CountingView(frame));
  }
  void draw(graphics::DrawingContext& context, const Rect& rect) const override {
    ++draws;
    context.fillRect(rect, Color::rgba(0.2, 0.6, 0.3));
  }
  // Mutable because drawing is const; the tests compare it before and after a frame.
  mutable int draws = 0;

 private:
  explicit CountingView(const Rect& frame) : View(frame) {}
};

TEST_F(KeptDrawingTest, AFrameAfterNoChangeDrawsNothingAndAChangeRedraws) {
  auto& compositor = ui::WindowCompositor::shared();
  auto box = ui::View::create(Rect(20, 40, 100, 50));
  box->setBackgroundColor(Color::rgba(0.9, 0.3, 0.1));
  root->view()->addSubview(box);
  auto label = addLabel(Rect(20, 100, 200, 40), "一行字 A line");
  auto shelf = ui::View::create(Rect(0, 160, 375, 120));
  root->view()->addSubview(shelf);
  auto icon = ui::ImageView::create(Rect(20, 10, 30, 30));
  // A template picture is drawn in the tint colour, so the tint set on the shelf has to reach it.
  // That case therefore comes before the one that puts a plain picture here.
  icon->setImage(graphics::Image::solidColor(Color::black(), {30, 30})->asTemplate());
  shelf->addSubview(icon);
  auto cell = ui::TableViewCell::create();
  cell->setFrame(Rect(0, 50, 375, 44));
  cell->setAccessoryType(ui::TableViewCellAccessoryType::checkmark);
  shelf->addSubview(cell);
  auto dots = ui::PageControl::create(Rect(100, 10, 120, 30));
  dots->setNumberOfPages(4);
  shelf->addSubview(dots);

  struct Case {
    const char* what;
    std::function<void()> change;
  };
  // The cases share their views and run in order, each starting from what the last one left: the
  // box is hidden before it is shown, and the subview taken out is the one added just before.
  // Clearing the caches changes no view, yet it has to lead to a drawn frame as well.
  const std::vector<Case> cases = {
      {"colour", [&] { box->setBackgroundColor(Color::rgba(0.1, 0.3, 0.9)); }},
      {"moved", [&] { box->setFrame(Rect(30, 44, 100, 50)); }},
      {"hidden", [&] { box->setHidden(true); }},
      {"shown", [&] { box->setHidden(false); }},
      {"faded", [&] { box->setAlpha(0.5); }},
      {"rounded", [&] { box->layer()->setCornerRadius(8); }},
      {"text", [&] { label->setText("换了 Other words"); }},
      {"superview's tint", [&] { shelf->setTintColor(Color::rgba(0.8, 0.1, 0.5)); }},
      {"picture", [&] { icon->setImage(graphics::Image::solidColor(Color::rgba(0, 0.5, 1), {30, 30})); }},
      {"accessory", [&] { cell->setAccessoryType(ui::TableViewCellAccessoryType::disclosureIndicator); }},
      {"page", [&] { dots->setCurrentPage(2); }},
      {"dot colour", [&] { dots->setPageIndicatorTintColor(Color::rgba(0.3, 0.3, 0.9)); }},
      {"subview added", [&] { box->addSubview(ui::View::create(Rect(5, 5, 10, 10))); }},
      {"subview removed", [&] { box->subviews().front()->removeFromSuperview(); }},
      {"caches cleared", [] { graphics::RenderCaches::clear(); }},
  };
  ASSERT_TRUE(frameLooksAsDrawnAfresh());
  // The first frame learns which views draw nothing of their own.
  ASSERT_TRUE(compositor.drawFrame(2));
  for (const auto& test : cases) {
    // One count serves both checks. If it is 5, it has to be 5 still after the frame without a
    // change, and 6 after the change; the screen drawn afresh for comparison does not add to it.
    const std::size_t drawn = compositor.drawnFrameCount();
    ASSERT_TRUE(compositor.drawFrame(2));
    EXPECT_EQ(compositor.drawnFrameCount(), drawn) << "nothing changed before " << test.what;
    test.change();
    EXPECT_TRUE(frameLooksAsDrawnAfresh()) << test.what;
    EXPECT_EQ(compositor.drawnFrameCount(), drawn + 1) << test.what;
  }

  // A drawing that is not kept may change with any state: drawn every frame.
  auto counting = CountingView::create(Rect(200, 40, 40, 40));
  root->view()->addSubview(counting);
  // Adding the view is a change in itself; this frame takes it in, so the next one has nothing new
  // but the view's own drawing.
  ASSERT_TRUE(compositor.drawFrame(2));
  const std::size_t drawn = compositor.drawnFrameCount();
  const int draws = counting->draws;
  ASSERT_TRUE(compositor.drawFrame(2));
  EXPECT_EQ(compositor.drawnFrameCount(), drawn + 1);
  // One frame calls the drawing once, not once for each part of the screen it draws.
  EXPECT_EQ(counting->draws, draws + 1);
  // Hidden, it draws nothing whatever it would draw.
  counting->setHidden(true);
  // Hiding is a change and draws one frame; the count is taken after it, so that it shows only
  // what a hidden view costs.
  EXPECT_TRUE(frameLooksAsDrawnAfresh());
  const std::size_t hiddenDrawn = compositor.drawnFrameCount();
  ASSERT_TRUE(compositor.drawFrame(2));
  EXPECT_EQ(compositor.drawnFrameCount(), hiddenDrawn);
}

// Controls that draw from their own state draw afresh every frame: a frame
// without a change draws their places again, and nothing else of the
// screen; a change shows as drawn afresh.
TEST_F(KeptDrawingTest, ControlsDrawnEveryFrameAreDrawnAgainOnlyInTheirOwnPlaces) {
  auto& compositor = ui::WindowCompositor::shared();
  addLabel(Rect(20, 40, 300, 40), "上面的文字 Text above");
  struct Case {
    const char* what;
    std::shared_ptr<ui::View> view;
    std::function<void()> change;
  };
  // The controls stand in about the same place below the label and are put on screen one at a
  // time, so anything drawn beyond a control's own reach is not excused by another control.
  auto field = ui::TextField::create(Rect(20, 100, 300, 40));
  field->setBorderStyle(ui::TextBorderStyle::roundedRect);
  field->setPlaceholder("请输入手机号");
  auto text = ui::TextView::create(Rect(20, 100, 300, 80));
  text->setText("一段可以编辑的文字，写得很长很长，长到要换好几行才能写完。");
  auto spinner = ui::ActivityIndicator::create(ui::ActivityIndicator::Style::gray);
  spinner->setFrame(Rect(40, 100, 37, 37));
  spinner->startAnimating();
  auto picker = ui::PickerView::create(Rect(0, 100, 375, 160));
  auto progress = ui::ProgressView::create(Rect(20, 100, 300, 4));
  auto ring = ui::HUDIndicatorView::create(ui::HUDIndicatorView::Kind::ring);
  ring->setFrame(Rect(40, 100, 40, 40));
  // A switch and a slider lower than what they draw.
  auto toggle = ui::Switch::create(Rect(20, 100, 40, 20));
  auto slider = ui::Slider::create(Rect(20, 100, 300, 10));
  const std::vector<Case> cases = {
      {"text field", field, [&] { field->setText("13800000101"); }},
      {"activity indicator", spinner, [&] { spinner->setColor(Color::rgba(0.9, 0.2, 0.2)); }},
      {"picker", picker, [&] { picker->setShowsSelectionIndicator(false); }},
      {"progress", progress, [&] { progress->setProgress(0.6); }},
      {"ring", ring, [&] { ring->setProgress(0.4); }},
      {"switch", toggle, [&] { toggle->setOn(true); }},
      {"slider", slider, [&] { slider->setValue(0.8); }},
      {"text view", text, [&] { text->setText("改短了"); }},
  };
  for (const auto& test : cases) {
    root->view()->addSubview(test.view);
    // The first frame with the control draws its arrival; only frames after it tell what the
    // control costs by itself.
    ASSERT_TRUE(frameLooksAsDrawnAfresh()) << test.what;
    // The reach is how far beyond its frame a view may draw. It is dereferenced below, so a view
    // without one has to end the test here.
    const std::optional<double> reach = test.view->drawingReach();
    ASSERT_TRUE(reach) << test.what << " draws with no known reach";
    // One point more than the reach is allowed on each side. With a reach of 4, a slider 10 points
    // high at 100 may be drawn from 95 to 115.
    const Rect place = test.view->frame().insetBy(-*reach - 1, -*reach - 1);
    // The unchanged frame comes first, while the control is as it was added; the change is made
    // only in the second round and lasts from then on.
    for (const bool changed : {false, true}) {
      if (changed) test.change();
      const std::size_t frames = compositor.drawnFrameCount();
      ASSERT_TRUE(compositor.drawFrame(2));
      // The last drawn area belongs to this frame only if the count rose; otherwise it is left
      // from an earlier frame, and an empty rectangle stands for nothing drawn.
      const Rect drawn = compositor.drawnFrameCount() > frames ? compositor.lastDrawnArea() : Rect();
      EXPECT_TRUE(drawn.isEmpty() || place.contains(drawn))
          << test.what << (changed ? ", changed: " : ": ") << drawn.x() << "," << drawn.y() << " " << drawn.width()
          << "x" << drawn.height();
      EXPECT_TRUE(frameLooksAsDrawnAfresh()) << test.what;
    }
    test.view->removeFromSuperview();
  }
}

// A list's cell shown again with the same content (a reload, a row scrolled
// back) sets what it has already and is put back under the same tint: its
// labels keep their kept drawings. Moved under another tint, a system
// button's title takes it.
TEST_F(KeptDrawingTest, AValueALabelHasAlreadyKeepsItsDrawing) {
  auto cell = ui::View::create(Rect(0, 100, 375, 80));
  root->view()->addSubview(cell);
  auto label = ui::Label::create(Rect(20, 10, 200, 30));
  label->setText("一行字 A line");
  label->setTextColor(Color::rgba(0.2, 0.3, 0.4));
  label->setHighlightedTextColor(Color::rgba(0.9, 0.1, 0.1));
  cell->addSubview(label);
  auto rich = ui::Label::create(Rect(20, 45, 200, 30));
  rich->setAttributedText(graphics::AttributedString(
      "富文本 Rich", graphics::TextAttributes().withForegroundColor(Color::rgba(0.8, 0.1, 0.1))));
  cell->addSubview(rich);
  auto button = ui::Button::create(Rect(240, 10, 100, 30), ui::ButtonType::system);
  button->setTitle("按钮", ui::ControlState::normal);
  cell->addSubview(button);

  struct Case {
    const char* what;
    std::function<void()> again;
  };
  // Some cases read a value and set it back, others build an equal one anew, so the setters have
  // to compare by value and not by whether it is the same object.
  const std::vector<Case> cases = {
      {"text", [&] { label->setText("一行字 A line"); }},
      {"attributed text", [&] { rich->setAttributedText(*rich->attributedText()); }},
      {"font", [&] { label->setFont(label->font()); }},
      {"rows", [&] { label->setNumberOfLines(label->numberOfLines()); }},
      {"colour", [&] { label->setTextColor(Color::rgba(0.2, 0.3, 0.4)); }},
      {"alignment", [&] { label->setTextAlignment(label->textAlignment()); }},
      {"enabled", [&] { label->setEnabled(true); }},
      {"highlighted", [&] { label->setHighlighted(false); }},
      {"highlight colour", [&] { label->setHighlightedTextColor(Color::rgba(0.9, 0.1, 0.1)); }},
      {"shrinking", [&] { label->setAdjustsFontSizeToFitWidth(false); }},
      {"smallest scale", [&] { label->setMinimumScaleFactor(label->minimumScaleFactor()); }},
      {"button title", [&] { button->setTitle("按钮", ui::ControlState::normal); }},
      {"put back under the same tint",
       [&] {
         // The local pointer keeps the cell alive while it has no superview.
         cell->removeFromSuperview();
         root->view()->addSubview(cell);
       }},
  };
  ASSERT_TRUE(frameLooksAsDrawnAfresh());
  // Taken after the first frame, when all three labels have been on screen and have drawings to
  // lose.
  const auto& labelDrawing = label->layer()->backingStore();
  const auto& richDrawing = rich->layer()->backingStore();
  const auto& titleDrawing = button->titleLabel()->layer()->backingStore();
  for (const auto& test : cases) {
    // A label drawn again with the same content looks the same, so the picture cannot show a
    // needless drawing; the version can. All three are checked in every case, as setting one label
    // must not disturb the others, and putting the cell back touches them all.
    const std::uint64_t labelVersion = labelDrawing->version();
    const std::uint64_t richVersion = richDrawing->version();
    const std::uint64_t titleVersion = titleDrawing->version();
    test.again();
    EXPECT_EQ(labelDrawing->version(), labelVersion) << test.what;
    EXPECT_EQ(richDrawing->version(), richVersion) << test.what;
    EXPECT_EQ(titleDrawing->version(), titleVersion) << test.what;
    EXPECT_TRUE(frameLooksAsDrawnAfresh()) << test.what;
  }

  auto tinted = ui::View::create(Rect(0, 300, 375, 80));
  tinted->setTintColor(Color::rgba(0.8, 0.1, 0.5));
  root->view()->addSubview(tinted);
  // Adding the button here also takes it out of the cell. Its title was drawn under the old tint,
  // so unlike in the cases above this move has to renew the drawing.
  tinted->addSubview(button);
  EXPECT_EQ(button->titleLabel()->textColor(), Color::rgba(0.8, 0.1, 0.5));
  EXPECT_TRUE(frameLooksAsDrawnAfresh());
}

// A view class of its own that draws nothing.
class PlainPanel : public ui::View {
 public:
  static std::shared_ptr<PlainPanel> create(const Rect& frame) { return std::shared_ptr<PlainPanel>(new PlainPanel(frame)); }

 private:
  explicit PlainPanel(const Rect& frame) : View(frame) {}
};

TEST_F(KeptDrawingTest, AViewNeverOnScreenKeepsNoFrameDrawing) {
  auto& compositor = ui::WindowCompositor::shared();
  auto scroll = ui::ScrollView::create(Rect(0, 64, 375, 300));
  scroll->setContentSize({375, 3000});
  root->view()->addSubview(scroll);
  // Scrolled far out of sight: its drawing never runs.
  auto far = PlainPanel::create(Rect(0, 2000, 375, 40));
  far->setBackgroundColor(Color::rgba(0.5, 0.5, 0.1));
  scroll->addSubview(far);
  ASSERT_TRUE(frameLooksAsDrawnAfresh());
  // The panel does not say that it keeps its drawing, and in sight such a view can make every
  // frame draw. Out of sight it must not: the frame after this count has nothing to do.
  const std::size_t drawn = compositor.drawnFrameCount();
  ASSERT_TRUE(compositor.drawFrame(2));
  EXPECT_EQ(compositor.drawnFrameCount(), drawn);
}

}  // namespace
