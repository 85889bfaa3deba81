/*
 * Builds one fixed screen of views and layers and checks it in two ways: as pixels, by rendering
 * it to a PNG and reading that back at 2x, and as the tree of render nodes that mirrors the
 * layers. The fixture's makeScreen also fills the label and button that the tests use afterwards,
 * so it has to run first. Sample points, child indexes and expected sizes are written against its
 * frames and its order of adding, so a change there means working them out again.
 */
#include "platform/ui/ViewRenderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <system_error>

#include "platform/graphics/BezierPath.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/RenderNode.h"
#include "platform/ui/Button.h"
#include "platform/ui/GradientLayer.h"
#include "platform/ui/Label.h"
#include "platform/ui/Layer.h"
#include "platform/ui/PageControl.h"
#include "platform/ui/ProgressView.h"
#include "platform/ui/ShapeLayer.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Switch.h"
#include "platform/ui/testing/Snapshot.h"
#include "testing/MainLoopFixture.h"
#include "testing/TemporarySandbox.h"

namespace {

using foundation::Rect;
using graphics::Color;

const Color kRed = Color::rgb255(230, 40, 40);
const Color kGreen = Color::rgb255(40, 180, 90);
const Color kBar = Color::rgb255(255, 193, 7);

// Colours compared at 8 bits with a little room for antialiasing.
bool near(const Color& a, const Color& b, double tolerance = 0.03) {
  // Alpha counts like the other channels. The default 0.03 is 7.65 steps of 255, so a channel may
  // be off by 7 steps but not by 8.
  return std::abs(a.red - b.red) <= tolerance && std::abs(a.green - b.green) <= tolerance &&
         std::abs(a.blue - b.blue) <= tolerance && std::abs(a.alpha - b.alpha) <= tolerance;
}

// The colour at a point (in points) of a 2x picture.
Color at(const graphics::Image& image, double x, double y) {
  // The cast drops the fraction after doubling: (20.5, 114) reads pixel (41, 228).
  return image.colorAt(static_cast<int>(x * 2), static_cast<int>(y * 2));
}

// Walks a half-open range of pixels, leaving out the right and bottom edges: the strip of 15 by
// 100 points tested below is 30 by 200 pixels.
int darkPixels(const graphics::Image& image, const Rect& rect) {
  int count = 0;
  for (int y = static_cast<int>(rect.minY() * 2); y < static_cast<int>(rect.maxY() * 2); ++y) {
    for (int x = static_cast<int>(rect.minX() * 2); x < static_cast<int>(rect.maxX() * 2); ++x) {
      Color c = image.colorAt(x, y);
      // A transparent pixel may read as black, so alpha is tested too. All three channels must be
      // dark, which keeps the red and green fills from counting as text.
      if (c.alpha > 0.5 && c.red < 0.5 && c.green < 0.5 && c.blue < 0.5) ++count;
    }
  }
  return count;
}

class RenderViewTest : public MainLoopFixture {
 protected:
  // A small screen: a bar with a title, a coloured square, a label in
  // Chinese, a button and a few controls.
  std::shared_ptr<ui::View> makeScreen() {
    auto screen = ui::View::create({0, 0, 375, 300});
    screen->setBackgroundColor(Color::whiteColor());

    auto bar = ui::View::create({0, 0, 375, 64});
    bar->setBackgroundColor(kBar);
    screen->addSubview(bar);
    auto title = ui::Label::withText("书架");
    title->setFont(graphics::Font::boldSystemFont(18));
    title->setTextAlignment(graphics::TextAlignment::center);
    title->setFrame({0, 20, 375, 44});
    bar->addSubview(title);

    auto square = ui::View::create({20, 84, 60, 60});
    square->setBackgroundColor(kRed);
    square->layer()->setBorderWidth(2);
    square->layer()->setBorderColor(Color::black());
    screen->addSubview(square);

    label = ui::Label::withText("漫画与小说，每天更新。Brimel 阅读");
    label->setNumberOfLines(0);
    label->setFont(graphics::Font::systemFont(16));
    label->setFrame({100, 84, 215, 60});
    screen->addSubview(label);

    button = ui::Button::create({20, 164, 120, 44});
    button->setTitle("开始阅读");
    button->setBackgroundColor(kGreen);
    // The clip leaves white at (21, 165): that point is about 15.6 from the arc's centre at (32,
    // 176), beyond the radius of 12.
    button->layer()->setCornerRadius(12);
    button->layer()->setMasksToBounds(true);
    screen->addSubview(button);

    auto toggle = ui::Switch::create({160, 170, 0, 0});
    toggle->setOn(true);
    screen->addSubview(toggle);
    auto slider = ui::Slider::create({230, 170, 125, 31});
    slider->setValue(0.6);
    screen->addSubview(slider);

    auto progress = ui::ProgressView::create(Rect(20, 230, 335, 2));
    // Of the 335 points 134 are filled, so the fill ends at x 154, between the samples at 100 and
    // 300.
    progress->setProgress(0.4);
    screen->addSubview(progress);

    auto gradient = ui::GradientLayer::create();
    gradient->setFrame({20, 245, 335, 20});
    gradient->setColors({kBar, kRed});
    gradient->setStartPoint({0, 0.5});
    gradient->setEndPoint({1, 0.5});
    // A bare layer takes its place among the views' layers in the order of adding, which the
    // indexes in the node test count on.
    screen->layer()->addSublayer(gradient);

    auto ring = ui::ShapeLayer::create();
    ring->setFrame({330, 84, 30, 30});
    ring->setPath(graphics::BezierPath::oval({0, 0, 30, 30}));
    ring->setFillColor(Color::clear());
    ring->setStrokeColor(kGreen);
    ring->setLineWidth(3);
    ring->setStrokeEnd(0.75);
    screen->layer()->addSublayer(ring);

    // Added after the ring, which makes the ring the last sublayer but one.
    auto dots = ui::PageControl::create({0, 263, 375, 37});
    dots->setNumberOfPages(4);
    dots->setCurrentPage(1);
    dots->setPageIndicatorTintColor(Color::white(0.8));
    dots->setCurrentPageIndicatorTintColor(Color::white(0.3));
    screen->addSubview(dots);
    return screen;
  }

  std::shared_ptr<ui::Label> label;
  std::shared_ptr<ui::Button> button;
};

TEST_F(RenderViewTest, RendersASmallScreenToAPNG) {
  testsupport::TemporarySandbox sandbox;
  auto screen = makeScreen();
  std::filesystem::path path = sandbox.path("shots/screen.png");
  ASSERT_TRUE(ui::testing::renderToPNG(screen, path));
  ASSERT_TRUE(std::filesystem::exists(path));
  ui::testing::keepScreenshot(path, "ui-sample.png");

  auto image = graphics::Image::fromFile(path);
  ASSERT_TRUE(image);
  EXPECT_EQ(image->pixelWidth(), 750);
  EXPECT_EQ(image->pixelHeight(), 600);

  // y 10 lies above the title, whose frame starts at 20, so no glyph can be hit.
  EXPECT_TRUE(near(at(*image, 200, 10), kBar));
  EXPECT_TRUE(near(at(*image, 50, 114), kRed));
  EXPECT_TRUE(near(at(*image, 20.5, 114), Color::black())) << "the border";
  EXPECT_TRUE(near(at(*image, 30, 186), kGreen));
  EXPECT_TRUE(near(at(*image, 21, 165), Color::whiteColor())) << "the rounded corner is cut";
  EXPECT_TRUE(near(at(*image, 100, 231), Color::rgb255(0, 122, 255))) << "progress filled to 40%";
  EXPECT_TRUE(near(at(*image, 300, 231), Color::rgb255(183, 183, 183)));
  EXPECT_TRUE(near(at(*image, 22, 255), kBar, 0.05)) << "the gradient starts yellow";
  EXPECT_TRUE(near(at(*image, 353, 255), kRed, 0.05)) << "and ends red";

  // Text shows where the labels are, in black and white.
  EXPECT_GT(darkPixels(*image, label->frame()), 200);
  // The title's own frame works as a screen rectangle because the bar sits at the screen's origin.
  EXPECT_GT(darkPixels(*image, {0, 20, 375, 44}), 50) << "the bar's title";
  // Nothing is drawn in this strip left of the square, so a zero here shows that plain background
  // adds nothing to the counts above.
  EXPECT_EQ(darkPixels(*image, {0, 64, 15, 100}), 0);
}

TEST_F(RenderViewTest, NodesMirrorTheLayerTree) {
  auto screen = makeScreen();
  screen->layoutIfNeeded();
  auto node = ui::ViewRenderer::renderTree(*screen);
  ASSERT_TRUE(node);
  EXPECT_EQ(node->children.size(), screen->layer()->sublayers().size());
  EXPECT_EQ(node->backgroundColor, Color::whiteColor());
  // The bar, the square and the label were added before the button, so it has index 3.
  auto buttonNode = node->children[3];
  EXPECT_EQ(buttonNode->frame, Rect(20, 164, 120, 44));
  EXPECT_DOUBLE_EQ(buttonNode->cornerRadius, 12);
  EXPECT_TRUE(buttonNode->clipsToBounds);
  auto ring = node->children.at(node->children.size() - 2);
  ASSERT_TRUE(ring->shape);
  EXPECT_DOUBLE_EQ(ring->shape->strokeEnd, 0.75);
  EXPECT_FALSE(ring->shape->fillColor) << "a clear fill draws nothing";

  // A hidden view still yields a node, marked as hidden, instead of no node.
  button->setHidden(true);
  EXPECT_TRUE(ui::ViewRenderer::renderTree(*button)->hidden);
}

}  // namespace
