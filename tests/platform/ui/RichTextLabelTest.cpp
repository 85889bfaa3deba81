/*
 * Checks how a label shows text with pictures in it: still pictures are drawn with the text, while
 * animated ones play in image views laid over their attachment rectangles. Text reaches the label
 * either as a layout prepared beforehand or as an attributed string that the label lays out
 * itself. The shared text holds one picture of each kind, and the expected view frames are worked
 * out from the layout's rectangles plus the vertical offset of the text in the 60-point label.
 */
#include "platform/ui/RichTextLabel.h"

#include <gtest/gtest.h>

#include <thread>

#include "ListTestSupport.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextAttachment.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/Snapshot.h"

namespace {

using foundation::Rect;
using graphics::AttributedString;
using graphics::Color;
using graphics::TextAttachment;
using ui::RichTextLabel;
namespace driver = ui::testing;

std::shared_ptr<const graphics::Image> square(Color color) { return graphics::Image::solidColor(color, {20, 20}); }

AttributedString emoticon(std::shared_ptr<const graphics::Image> image, TextAttachment::Content content,
                          const std::string& name) {
  // The bracketed name stands for the picture in visibleText, giving "hi [dance] there[ok]".
  return AttributedString::withAttachment(TextAttachment::create(std::move(image), {20, 20},
                                                                 graphics::Font::systemFont(15),
                                                                 graphics::AttachmentAlignment::center, content,
                                                                 "[" + name + "]"));
}

class RichTextLabelTest : public ListTestFixture {
 protected:
  RichTextLabelTest() {
    auto font = graphics::TextAttributes().withFont(graphics::Font::systemFont(15));
    // Two frames of 0.1 seconds each, so moving the clock on by 0.1 must change the frame.
    animated = graphics::Image::animated({{square(Color::hex(0xff0000)), 0.1}, {square(Color::hex(0x0000ff)), 0.1}});
    text = AttributedString("hi ", font);
    // Appended first, so the animated picture is attachment 0 and the still one attachment 1; the
    // tests index them that way.
    text.append(emoticon(animated, TextAttachment::Content::animatedPicture, "dance"));
    text.append(" there", font);
    text.append(emoticon(square(Color::hex(0x00aa00)), TextAttachment::Content::picture, "ok"));
    label = RichTextLabel::create({10, 10, 300, 60});
    root->addSubview(label);
  }

  std::shared_ptr<const graphics::Image> animated;
  AttributedString text;
  std::shared_ptr<RichTextLabel> label;
};

TEST_F(RichTextLabelTest, AnimatedEmoticonsPlayInViewsAtTheirAttachmentRects) {
  // Prepared away from the main thread, as comment rows are.
  std::shared_ptr<const graphics::TextLayout> layout;
  // The join makes the layout written by the other thread complete before it is read here.
  std::thread([&] { layout = graphics::TextLayout::create(text, 300); }).join();
  ASSERT_NE(layout, nullptr);
  label->setTextLayout(layout, text);

  ASSERT_EQ(label->attachmentViews().size(), 1u) << "only the animated picture needs a view";
  auto view = label->attachmentViews().front();
  ASSERT_EQ(layout->attachments().size(), 2u);
  // Attachment rectangles are relative to the text, which starts out centred: a text 20 points
  // high in the 60-point label moves them down by 20.
  Rect expected = layout->attachments()[0].rect.offsetBy(0, (60 - layout->size().height) / 2);
  EXPECT_EQ(view->frame(), expected);
  EXPECT_EQ(view->image(), animated);
  EXPECT_EQ(label->visibleText(), "hi [dance] there[ok]");
  EXPECT_TRUE(driver::showsText(root, "hi [dance] there[ok]"));

  std::size_t first = view->currentFrameIndex();
  advance(0.1);
  EXPECT_NE(view->currentFrameIndex(), first) << "the picture plays on the clock";
}

TEST_F(RichTextLabelTest, VerticalAlignmentMovesTextAndPicturesTogether) {
  label->setAttributedText(text);
  double height = label->textLayout()->size().height;
  label->setTextVerticalAlignment(ui::TextVerticalAlignment::top);
  EXPECT_EQ(label->textOrigin(), (foundation::Point{0, 0}));
  double top = label->attachmentViews().front()->frame().y();
  label->setTextVerticalAlignment(ui::TextVerticalAlignment::bottom);
  EXPECT_EQ(label->textOrigin(), (foundation::Point{0, 60 - height}));
  // From top to bottom the picture moves by the free height, 60 - height, just as the text origin
  // does.
  EXPECT_DOUBLE_EQ(label->attachmentViews().front()->frame().y(), top + 60 - height);
  EXPECT_EQ(label->intrinsicContentSize(), label->textLayout()->size());
}

TEST_F(RichTextLabelTest, ANewLayoutReplacesThePictureViews) {
  label->setAttributedText(text);
  // This reference keeps the replaced view alive, so its superview can still be asked for.
  auto old = label->attachmentViews().front();
  label->setAttributedText(AttributedString("plain"));
  EXPECT_TRUE(label->attachmentViews().empty());
  EXPECT_EQ(old->superview(), nullptr);
  EXPECT_EQ(label->visibleText(), "plain");
}

TEST_F(RichTextLabelTest, StillPicturesAreDrawnWithTheText) {
  // With the text at the top its origin is (0, 0), so attachment rectangles are also positions in
  // the label, and at scale 1 they are pixels.
  label->setTextVerticalAlignment(ui::TextVerticalAlignment::top);
  label->setAttributedText(text);
  auto picture = driver::snapshot(label, 1);
  ASSERT_NE(picture, nullptr);
  Rect still = label->textLayout()->attachments()[1].rect;
  Color drawn = picture->colorAt(static_cast<int>(still.midX()), static_cast<int>(still.midY()));
  EXPECT_NEAR(drawn.green, 0xaa / 255.0, 0.02);
  EXPECT_NEAR(drawn.red, 0, 0.02);
  Rect moving = label->textLayout()->attachments()[0].rect;
  Color shown = picture->colorAt(static_cast<int>(moving.midX()), static_cast<int>(moving.midY()));
  // Alpha alone is compared, as the frame on show may be the red or the blue one.
  EXPECT_GT(shown.alpha, 0.9) << "the playing view shows a frame there";
}

}  // namespace
