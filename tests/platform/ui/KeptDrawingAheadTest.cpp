// A view's kept drawing drawn ahead on the background queue: the frame that
// shows it copies it instead of drawing it, at a place that falls between
// device pixels too; a drawing asked for again before the background got to
// the old one shows the new one; a frame that comes first leaves a view
// never drawn for the frame after, and draws one shown before itself.
#include <gtest/gtest.h>

#include <memory>

#include "ControllerTestSupport.h"
#include "platform/graphics/BackingStore.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/ui/KeptDrawingAhead.h"
#include "platform/ui/Layer.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Pictures.h"

namespace {

using foundation::Rect;

// A disc in its colour, kept between frames.
class Disc : public ui::View {
 public:
  static std::shared_ptr<Disc> create(const Rect& frame) { return std::shared_ptr<Disc>(new Disc(frame)); }

  void setColor(graphics::Color color) {
    _color = color;
    setNeedsDisplay();
  }
  void drawAhead() const {
    ui::KeptDrawingAhead::draw(*this, [color = _color](graphics::DrawingContext& context, const Rect& bounds) {
      drawDisc(context, bounds, color);
    });
  }
  void draw(graphics::DrawingContext& context, const Rect& /*rect*/) const override {
    if (!context.clipBoundingBox().isEmpty()) ++drawnOnMain;
    drawDisc(context, bounds(), _color);
  }
  bool keepsDrawing() const override { return true; }
  bool drewAfresh() const { return layer()->backingStore()->drewAfresh(); }

  // Drawings on the main thread that could show.
  mutable int drawnOnMain = 0;

 protected:
  explicit Disc(const Rect& frame) : ui::View(frame) {}

 private:
  static void drawDisc(graphics::DrawingContext& context, const Rect& bounds, graphics::Color color) {
    context.fillPath(graphics::BezierPath::oval(bounds.insetBy(2, 2)), color);
  }

  graphics::Color _color = graphics::Color::hex(0x3366aa);
};

// A class of its own, first rendered in its test.
class FirstDisc final : public Disc {
 public:
  static std::shared_ptr<FirstDisc> create(const Rect& frame) {
    return std::shared_ptr<FirstDisc>(new FirstDisc(frame));
  }

 private:
  using Disc::Disc;
};

class KeptDrawingAheadTest : public ControllerTestFixture {
 protected:
  void SetUp() override {
    controller = ui::ViewController::create();
    window = ui::testing::makeWindow(controller, {320, 480});
    ASSERT_TRUE(ui::WindowCompositor::shared().drawFrame(2));
    // Between device pixels at scale 2.
    disc = Disc::create(Rect(10.25, 20.75, 60, 60));
    controller->view()->addSubview(disc);
  }

  // Draws the next frame; whether it drew the disc afresh, and a failure
  // when it differs from the screen drawn afresh.
  bool nextFrameDrawsTheDiscAfresh() {
    const graphics::BitmapContext* drawn = ui::WindowCompositor::shared().drawFrame(2);
    EXPECT_TRUE(drawn);
    const bool afresh = disc->drewAfresh();
    const auto fresh = ui::testing::renderScreenAfresh(2);
    EXPECT_TRUE(fresh);
    if (drawn && fresh) {
      const auto difference = ui::testing::comparePictures(*drawn->image(), *fresh);
      EXPECT_TRUE(difference.identical()) << difference.description();
    }
    return afresh;
  }

  std::shared_ptr<ui::ViewController> controller;
  std::shared_ptr<ui::Window> window;
  std::shared_ptr<Disc> disc;
};

TEST_F(KeptDrawingAheadTest, TheFrameCopiesWhatWasDrawnAhead) {
  disc->drawAhead();
  executor().runAll();
  EXPECT_FALSE(nextFrameDrawsTheDiscAfresh());
  // Moved by whole device pixels, it is still copied.
  disc->setFrame(Rect(30.25, 40.75, 60, 60));
  EXPECT_FALSE(nextFrameDrawsTheDiscAfresh());
}

// The first frame of a kind of view drawn ahead draws it nowhere: finding
// out whether the kind draws anything draws it into a clip that lets nothing
// through.
TEST_F(KeptDrawingAheadTest, TheMainThreadDrawsNothingOfAViewDrawnAhead) {
  disc->removeFromSuperview();
  disc = FirstDisc::create(Rect(10.25, 20.75, 60, 60));
  controller->view()->addSubview(disc);
  disc->drawAhead();
  executor().runAll();
  ASSERT_TRUE(ui::WindowCompositor::shared().drawFrame(2));
  EXPECT_EQ(disc->drawnOnMain, 0);
}

TEST_F(KeptDrawingAheadTest, ADrawingAskedForAgainMeanwhileShowsTheNewOne) {
  disc->drawAhead();
  disc->setColor(graphics::Color::hex(0xcc3300));
  executor().runAll();
  EXPECT_TRUE(nextFrameDrawsTheDiscAfresh());
}

// A view never drawn is left out of a frame that comes before its drawing:
// the frame after shows the drawing made ahead.
TEST_F(KeptDrawingAheadTest, AFrameBeforeTheBackgroundLeavesANewViewForTheFrameAfter) {
  disc->drawAhead();
  const graphics::BitmapContext* drawn = ui::WindowCompositor::shared().drawFrame(2);
  ASSERT_TRUE(drawn);
  EXPECT_EQ(disc->drawnOnMain, 0);
  disc->setHidden(true);
  const auto empty = ui::testing::renderScreenAfresh(2);
  disc->setHidden(false);
  ASSERT_TRUE(empty);
  EXPECT_TRUE(ui::testing::comparePictures(*drawn->image(), *empty).identical()) << "the disc showed";
  executor().runAll();
  EXPECT_FALSE(nextFrameDrawsTheDiscAfresh());
}

// A view already shown does not blink: a frame before the background draws
// it itself, and the late background drawing does not replace that.
TEST_F(KeptDrawingAheadTest, AFrameBeforeTheBackgroundDrawsAViewShownBeforeAndKeepsItsDrawing) {
  EXPECT_TRUE(nextFrameDrawsTheDiscAfresh());
  disc->setColor(graphics::Color::hex(0xcc3300));
  disc->drawAhead();
  EXPECT_TRUE(nextFrameDrawsTheDiscAfresh());
  // Moved half a device pixel, the frame draws it there; the late background
  // drawing, placed where the disc was asked for, does not replace that.
  disc->setFrame(Rect(10.5, 20.5, 60, 60));
  EXPECT_TRUE(nextFrameDrawsTheDiscAfresh());
  executor().runAll();
  disc->setFrame(Rect(11.5, 21.5, 60, 60));
  EXPECT_FALSE(nextFrameDrawsTheDiscAfresh());
}

}  // namespace
