/*
 * Checks how an animated picture splits into timed frames and how its view steps through them as
 * the test clock moves. The tests share one red, green and blue loop, move time with advance(),
 * and then read the frame index or a pixel's colour. The last test takes a different path: a text
 * attachment holds a factory, and the view it makes appears only once a label shows the laid-out
 * text.
 */
#include "platform/ui/AnimatedImageView.h"

#include <gtest/gtest.h>

#include <thread>

#include "ListTestSupport.h"
#include "platform/foundation/Bundle.h"
#include "platform/graphics/AnimatedImage.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/TextLayout.h"
#include "platform/ui/RichTextLabel.h"
#include "platform/ui/ViewAttachment.h"

namespace {

using graphics::AnimatedImage;
using ui::AnimatedImageView;
using ui::ContentMode;
using ui::RichTextLabel;
using ui::ViewAttachment;
using graphics::Color;

// Each frame has its own colour, so one pixel tells which frame is shown. The middle frame lasts
// twice as long as the others, so a view that stepped at one fixed rate would fail the tests.
std::shared_ptr<const graphics::Image> animatedSquares() {
  auto square = [](Color color) { return graphics::Image::solidColor(color, {10, 10}); };
  return graphics::Image::animated(
      {{square(Color::hex(0xff0000)), 0.1}, {square(Color::hex(0x00ff00)), 0.2}, {square(Color::hex(0x0000ff)), 0.1}});
}

class AnimatedImageViewTest : public ListTestFixture {};

TEST_F(AnimatedImageViewTest, FramesAreDecodedWhenLoaded) {
  auto image = AnimatedImage::withImage(animatedSquares());
  EXPECT_EQ(image->frameCount(), 3u);
  EXPECT_DOUBLE_EQ(image->frameDurationAt(1), 0.2);
  EXPECT_DOUBLE_EQ(image->loopDuration(), 0.4);
  // Indexes past the end wrap around: 4 modulo 3 frames is 1, the green one.
  EXPECT_EQ(image->frameAt(4)->colorAt(0, 0), Color::hex(0x00ff00));

  auto missing = AnimatedImage::named("no-such-face");
  // An unknown name gives an empty object while an unreadable path gives null, so callers have to
  // test the two results differently.
  ASSERT_NE(missing, nullptr);
  EXPECT_TRUE(missing->isEmpty());
  EXPECT_EQ(missing->frameCount(), 0u);
  EXPECT_EQ(AnimatedImage::withContentsOfFile("/no/such/file.webp"), nullptr);
}

TEST_F(AnimatedImageViewTest, PlaysByItselfAtTheFramesDurations) {
  auto view = AnimatedImageView::create(AnimatedImage::withImage(animatedSquares()));
  EXPECT_EQ(view->frame().size, foundation::Size(10, 10));
  EXPECT_TRUE(view->isPlaying());
  EXPECT_EQ(view->currentAnimatedImageIndex(), 0u);
  advance(0.1);
  EXPECT_EQ(view->currentAnimatedImageIndex(), 1u);
  EXPECT_EQ(view->displayedImage()->colorAt(0, 0), Color::hex(0x00ff00));
  // Time is now 0.25 s. Green began at 0.1 s and holds until 0.3 s, which the next step of 0.05
  // reaches.
  advance(0.15);
  EXPECT_EQ(view->currentAnimatedImageIndex(), 1u) << "the second frame lasts 0.2 s";
  advance(0.05);
  EXPECT_EQ(view->currentAnimatedImageIndex(), 2u);
  view->stopPlaying();
  advance(1);
  EXPECT_EQ(view->currentAnimatedImageIndex(), 2u);
}

TEST_F(AnimatedImageViewTest, DefaultModePausesWhileTrackingAndCommonKeepsPlaying) {
  auto paused = AnimatedImageView::create(AnimatedImage::withImage(animatedSquares()));
  paused->setRunloopMode(foundation::RunLoopMode::Default);
  // The view was already playing when its mode changed, so it is restarted to play under the new
  // mode.
  paused->stopPlaying();
  paused->startPlaying();
  auto playing = AnimatedImageView::create(AnimatedImage::withImage(animatedSquares()));
  loop().setCurrentMode(foundation::RunLoopMode::Tracking);
  advance(0.1);
  EXPECT_EQ(paused->currentAnimatedImageIndex(), 0u);
  EXPECT_EQ(playing->currentAnimatedImageIndex(), 1u);
  loop().setCurrentMode(foundation::RunLoopMode::Default);
  // No time passes here, yet the frame that fell due during tracking is shown as soon as the loop
  // runs in the default mode again.
  advance(0);
  EXPECT_EQ(paused->currentAnimatedImageIndex(), 1u);
}

TEST_F(AnimatedImageViewTest, WithoutAutoplayItWaitsToBeStarted) {
  auto view = AnimatedImageView::create();
  // Autoplay goes off before the image is set, so the image only puts up its first frame.
  view->setAutoPlayAnimatedImage(false);
  view->setAnimatedImage(AnimatedImage::withImage(animatedSquares()));
  EXPECT_FALSE(view->isPlaying());
  EXPECT_EQ(view->displayedImage()->colorAt(0, 0), Color::hex(0xff0000));
  view->startPlaying();
  EXPECT_TRUE(view->isPlaying());
}

TEST_F(AnimatedImageViewTest, ViewAttachmentsMakeTheirViewOnTheMainThreadWhenALabelShowsThem) {
  int made = 0;
  auto text = graphics::AttributedString("go ");
  text.append(ViewAttachment::attachmentStringWithContent(
      [&made] {
        ++made;
        return AnimatedImageView::create(AnimatedImage::withImage(animatedSquares()));
      },
      ContentMode::center, {16, 16}, graphics::Font::systemFont(12), graphics::AttachmentAlignment::bottom, "[go]",
      graphics::Image::solidColor(Color::hex(0xff0000), {16, 16})));
  std::shared_ptr<const graphics::TextLayout> layout;
  // Layout runs on a second thread, and join() finishes it before layout and made are read here.
  // The count is still 0 because measuring uses the given size and does not call the factory.
  std::thread([&] { layout = graphics::TextLayout::create(text, 200); }).join();
  EXPECT_EQ(made, 0);
  auto label = RichTextLabel::create({0, 0, 200, 40});
  root->addSubview(label);
  label->setTextLayout(layout, text);
  EXPECT_EQ(made, 1);
  ASSERT_EQ(label->attachmentContentViews().size(), 1u);
  auto view = label->attachmentContentViews().front();
  EXPECT_EQ(view->superview(), label);
  EXPECT_EQ(view->frame().size, foundation::Size(16, 16));
  EXPECT_EQ(view->contentMode(), ContentMode::center);
  EXPECT_EQ(label->visibleText(), "go [go]");
  label->setTextLayout(layout, text);
  EXPECT_EQ(made, 1) << "the attachment keeps its one view";
  // Clearing the layout takes the attachment's view out of the label. The local pointer keeps the
  // view alive so it can still be asked for its superview.
  label->setTextLayout(nullptr);
  EXPECT_EQ(view->superview(), nullptr);
}

}  // namespace
