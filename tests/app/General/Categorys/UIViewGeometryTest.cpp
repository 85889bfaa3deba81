/*
 * Checks the helpers that read and change a view's frame, scale sizes to the screen and draw thin
 * lines. The tests start from a view at (10, 20) measuring 100 by 50, whose edges and centre all
 * differ, so a reader that returned the wrong one would show up. Readers and setters are plain
 * functions on a view, which lets tables of function pointers cover many of them in one loop.
 * Tests that depend on the screen set the shared Device first.
 */
#include <gtest/gtest.h>

#include "app/General/Categorys/UIViewFrame.h"
#include "app/General/Categorys/UIViewLineView.h"
#include "app/General/Categorys/UIViewMHCommon.h"
#include "app/General/Categorys/UIViewZYCustomDimension.h"
#include "platform/foundation/Device.h"
#include "platform/ui/View.h"
#include "platform/ui/testing/WindowDriver.h"

using foundation::Point;
using foundation::Rect;
using foundation::Size;

namespace {

class UIViewGeometryTest : public ::testing::Test {
 protected:
  // A line's thickness can be a fraction such as 1 / 3, so values are compared with a tolerance.
  // It is tighter for width and height, where that small thickness appears.
  static void expectFrame(const ui::View& line, const Rect& frame) {
    EXPECT_NEAR(line.frame().x(), frame.x(), 1e-9);
    EXPECT_NEAR(line.frame().y(), frame.y(), 1e-9);
    EXPECT_NEAR(line.frame().width(), frame.width(), 1e-12);
    EXPECT_NEAR(line.frame().height(), frame.height(), 1e-12);
  }

  ui::testing::UIStateReset _reset;
  // Built anew for each test, so changes to the frame do not carry over from one test to the next.
  std::shared_ptr<ui::View> view = ui::View::create({10, 20, 100, 50});
};

TEST_F(UIViewGeometryTest, ReadersOfEveryDeclaredName) {
  struct Case {
    const char* name;
    double (*read)(const ui::View&);
    double value;
  };
  // The far edges are origin plus size: right is 10 + 100 = 110 and bottom 20 + 50 = 70. The
  // centre adds half the size, giving 60 and 45.
  const Case cases[] = {
      {"x", &UIViewFrame::x, 10},           {"left", &UIViewMHCommon::left, 10},
      {"y", &UIViewFrame::y, 20},           {"top", &UIViewZYCustomDimension::top, 20},
      {"right", &UIViewMHCommon::right, 110}, {"bottom", &UIViewFrame::bottom, 70},
      {"width", &UIViewMHCommon::width, 100}, {"height", &UIViewMHCommon::height, 50},
      {"centerX", &UIViewFrame::centerX, 60}, {"centerY", &UIViewFrame::centerY, 45},
      {"leftTopX", &UIViewFrame::leftTopX, 10}, {"leftBottomY", &UIViewFrame::leftBottomY, 70},
      {"rightTopX", &UIViewFrame::rightTopX, 110}, {"rightTopY", &UIViewFrame::rightTopY, 20},
      {"rightBottomX", &UIViewFrame::rightBottomX, 110}, {"rightBottomY", &UIViewFrame::rightBottomY, 70},
      {"customWidth", &UIViewZYCustomDimension::customWidth, 100},
  };
  for (const Case& c : cases) EXPECT_EQ(c.read(*view), c.value) << c.name;
  EXPECT_EQ(UIViewFrame::origin(*view), (Point{10, 20}));
  EXPECT_EQ(UIViewFrame::size(*view), (Size{100, 50}));
}

// Setting an edge or a centre moves the view and keeps its size. Right = 200 gives x = 200 - 100 =
// 100, and centerX = 100 gives x = 100 - 50 = 50; width and height keep the origin instead.
TEST_F(UIViewGeometryTest, SettersChangeOnlyTheirComponent) {
  struct Case {
    const char* name;
    void (*write)(ui::View&, double);
    double value;
    Rect frame;
  };
  const Case cases[] = {
      {"x", &UIViewFrame::setX, 5, {5, 20, 100, 50}},
      {"y", &UIViewFrame::setY, 5, {10, 5, 100, 50}},
      {"right", &UIViewFrame::setRight, 200, {100, 20, 100, 50}},
      {"bottom", &UIViewFrame::setBottom, 200, {10, 150, 100, 50}},
      {"width", &UIViewFrame::setWidth, 30, {10, 20, 30, 50}},
      {"height", &UIViewFrame::setHeight, 30, {10, 20, 100, 30}},
      {"centerX", &UIViewFrame::setCenterX, 100, {50, 20, 100, 50}},
      {"centerY", &UIViewFrame::setCenterY, 100, {10, 75, 100, 50}},
      {"leftBottomY", &UIViewFrame::setLeftBottomY, 100, {10, 50, 100, 50}},
      {"rightTopX", &UIViewFrame::setRightTopX, 100, {0, 20, 100, 50}},
  };
  for (const Case& c : cases) {
    // Starts each case from the same frame; otherwise the expected frames would depend on the
    // cases before.
    view->setFrame({10, 20, 100, 50});
    c.write(*view, c.value);
    EXPECT_EQ(view->frame(), c.frame) << c.name;
  }
  view->setFrame({10, 20, 100, 50});
  UIViewFrame::setSize(*view, {7, 8});
  EXPECT_EQ(view->frame(), Rect(10, 20, 7, 8));
  UIViewFrame::setOrigin(*view, {1, 2});
  EXPECT_EQ(view->frame(), Rect(1, 2, 7, 8));
}

// Keys are the single small letters, and several pairs can go in one call. Values that are not
// named stay, so the width of 40 survives the second call. Capital letters, whole words and an
// empty key change nothing.
TEST_F(UIViewGeometryTest, FrameSetByExactKey) {
  UIViewMHCommon::frameSet(*view, "w", 40);
  EXPECT_EQ(view->frame(), Rect(10, 20, 40, 50));
  UIViewMHCommon::frameSet(*view, "x", 1, "h", 2);
  EXPECT_EQ(view->frame(), Rect(1, 20, 40, 2));
  for (const char* key : {"X", "W", "width", ""}) UIViewMHCommon::frameSet(*view, key, 99);
  EXPECT_EQ(view->frame(), Rect(1, 20, 40, 2));
}

TEST_F(UIViewGeometryTest, RemoveAllSubviews) {
  for (int i = 0; i < 3; ++i) view->addSubview(ui::View::create());
  // Keeps one child alive after its parent lets go of it, so that its superview can still be asked
  // for.
  const auto first = view->subviews().front();
  UIViewMHCommon::removeAllSubviews(*view);
  EXPECT_TRUE(view->subviews().empty());
  EXPECT_EQ(first->superview(), nullptr);
}

// Sizes are meant for a width of 375 and shrink by 320 / 375 here: 75 becomes 64, 150 becomes 128
// and 37.5 becomes 32.
TEST_F(UIViewGeometryTest, CustomSizesScaleWithTheScreenWidth) {
  foundation::Device::current().setScreenSize({320, 568});
  UIViewZYCustomDimension::setCustomWidth(*view, 375);
  EXPECT_DOUBLE_EQ(UIViewFrame::width(*view), 320);
  UIViewZYCustomDimension::setCustomHeight(*view, 75);
  EXPECT_DOUBLE_EQ(UIViewFrame::height(*view), 64);
  // The origin (99, 99) is ignored and the view stays at (10, 20). Reading customFrame gives the
  // scaled frame back, not the numbers passed in.
  UIViewZYCustomDimension::setCustomFrame(*view, {99, 99, 150, 37.5});
  EXPECT_EQ(view->frame(), Rect(10, 20, 128, 32));
  EXPECT_EQ(UIViewZYCustomDimension::customFrame(*view), view->frame());
}

// One pixel is 1 / scale points, 0.5 at scale 2 and a third at scale 3. The scale must be set
// before a line is made, since it fixes the thickness.
TEST_F(UIViewGeometryTest, HairlinesAreOnePhysicalPixel) {
  for (double scale : {2.0, 3.0}) {
    foundation::Device::current().setScreenScale(scale);
    const auto horizontal = UIViewLineView::createLineViewWithXYWidth(15, 44, 345);
    expectFrame(*horizontal, {15, 44, 345, 1 / scale});
    EXPECT_EQ(horizontal->backgroundColor(), graphics::Color::hex(0xdddddd));
    const auto vertical = UIViewLineView::createLineViewWithXYHeight(100, 0, 44);
    expectFrame(*vertical, {100, 0, 1 / scale, 44});
    EXPECT_EQ(vertical->backgroundColor(), graphics::Color::hex(0xdddddd));
  }
}

}  // namespace
