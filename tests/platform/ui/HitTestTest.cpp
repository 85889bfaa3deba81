/*
 * Asks the root view which view lies under a point and compares the answer with the expected one.
 * Every test starts from the same tree, a 300 by 300 root holding a 50 by 50 target at (100, 100),
 * and changes visibility, order, transform or touch area before asking. A point that no subview
 * accepts falls back to root, so root is the usual answer for a miss. No touches are sent: the
 * tests call hitTest directly with a null event.
 */
#include <gtest/gtest.h>

#include <numbers>

#include "platform/graphics/BezierPath.h"
#include "platform/ui/Button.h"
#include "platform/ui/Label.h"
#include "platform/ui/View.h"
#include "testing/MainLoopFixture.h"

namespace {

using foundation::AffineTransform;
using foundation::Point;
using foundation::Rect;
using ui::View;

// A view whose touch area is grown on every side, as small buttons are.
class EnlargedView : public View {
 public:
  static std::shared_ptr<EnlargedView> create(const Rect& frame, double margin) {
    return std::shared_ptr<EnlargedView>(new EnlargedView(frame, margin));
  }
  bool pointInside(Point point, const ui::Event*) const override {
    // A negative inset grows the rectangle: with a margin of 10, bounds of 0 to 20 accept points
    // from -10 to 30.
    return bounds().insetBy(-_margin, -_margin).contains(point);
  }

 private:
  EnlargedView(const Rect& frame, double margin) : View(frame), _margin(margin) {}
  double _margin;
};

// A view that only takes touches inside a triangle.
class TriangleView : public View {
 public:
  static std::shared_ptr<TriangleView> create(const Rect& frame) {
    return std::shared_ptr<TriangleView>(new TriangleView(frame));
  }
  bool pointInside(Point point, const ui::Event*) const override {
    // The right angle sits at the view's origin. For a 100 by 100 view a point is inside while x +
    // y stays below 100. The path is built from the current bounds at each call, so it follows a
    // resize.
    graphics::BezierPath triangle;
    triangle.moveTo({0, 0});
    triangle.lineTo({bounds().width(), 0});
    triangle.lineTo({0, bounds().height()});
    triangle.closeSubpath();
    return triangle.contains(point);
  }

 private:
  explicit TriangleView(const Rect& frame) : View(frame) {}
};

class HitTestTest : public MainLoopFixture {
 protected:
  // Also called directly by the first test to get a fresh tree, so it has to rebuild both views
  // completely.
  void SetUp() override {
    root = View::create({0, 0, 300, 300});
    target = View::create({100, 100, 50, 50});
    root->addSubview(target);
  }
  std::shared_ptr<View> hit(Point point) { return root->hitTest(point, nullptr); }

  std::shared_ptr<View> root;
  std::shared_ptr<View> target;
};

TEST_F(HitTestTest, TheStateOfAViewDecidesWhetherItIsHit) {
  struct Case {
    const char* name;
    std::function<void(View&)> change;
    bool hit;
  };
  const Case cases[] = {
      {"plain", [](View&) {}, true},
      {"hidden", [](View& v) { v.setHidden(true); }, false},
      {"alpha below 0.01", [](View& v) { v.setAlpha(0.009); }, false},
      {"alpha just above 0.01", [](View& v) { v.setAlpha(0.011); }, true},
      {"alpha 0", [](View& v) { v.setAlpha(0); }, false},
      {"no user interaction", [](View& v) { v.setUserInteractionEnabled(false); }, false},
      {"clear background", [](View& v) { v.setBackgroundColor(graphics::Color::clear()); }, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A change is never undone, so every case needs a new tree or it would inherit the hidden or
    // transparent target of the one before.
    SetUp();
    c.change(*target);
    EXPECT_EQ(hit({125, 125}), c.hit ? target : root);
  }
}

TEST_F(HitTestTest, AHiddenOrDisabledAncestorHidesItsWholeSubtree) {
  auto child = View::create({10, 10, 10, 10});
  target->addSubview(child);
  // The child covers 110 to 120 in root's coordinates, so this is its middle. Below, only target
  // changes, yet the child is lost with it.
  EXPECT_EQ(hit({115, 115}), child);
  target->setUserInteractionEnabled(false);
  EXPECT_EQ(hit({115, 115}), root);
  target->setUserInteractionEnabled(true);
  target->setHidden(true);
  EXPECT_EQ(hit({115, 115}), root);
}

TEST_F(HitTestTest, TheFrontmostSubviewWinsAndOverflowIsNotHit) {
  // Overlaps target between 120 and 150. The point (130, 130) lies in both views, so only their
  // order decides.
  auto front = View::create({120, 120, 50, 50});
  root->addSubview(front);
  EXPECT_EQ(hit({130, 130}), front);
  EXPECT_EQ(hit({105, 105}), target);
  root->sendSubviewToBack(front);
  EXPECT_EQ(hit({130, 130}), target);

  // A subview sticking out of its superview cannot be touched outside it.
  auto overflow = View::create({40, 40, 40, 40});
  // Covers 140 to 180 in root's coordinates, while target ends at 150: (145, 145) is inside both,
  // (165, 165) only inside the part that sticks out.
  target->addSubview(overflow);
  EXPECT_EQ(hit({145, 145}), overflow);
  EXPECT_EQ(hit({165, 165}), front) << "outside target, so overflow is not asked";
}

TEST_F(HitTestTest, TransformsMoveTheTouchArea) {
  // Scaling works about the centre, 125, so the 50 points become 125 - 50 to 125 + 50.
  target->setTransform(AffineTransform::scale(2, 2));  // now covers 75...175
  EXPECT_EQ(hit({80, 80}), target);
  EXPECT_EQ(hit({170, 170}), target);
  EXPECT_EQ(hit({180, 180}), root);

  // Replaces the scale instead of adding to it, so the width is 50 again.
  target->setTransform(AffineTransform::translation(100, 0));  // covers 200...250 across
  EXPECT_EQ(hit({125, 125}), root);
  EXPECT_EQ(hit({225, 125}), target);

  auto bar = View::create({100, 140, 100, 20});  // a horizontal bar turned upright
  root->addSubview(bar);
  // Turning about the centre (150, 150) makes the bar cover 140 to 160 across and 100 to 200 down.
  // The second point lay inside it before the turn.
  bar->setTransform(AffineTransform::rotation(std::numbers::pi / 2));
  EXPECT_EQ(hit({150, 110}), bar);
  EXPECT_EQ(hit({110, 150}), root);
}

TEST_F(HitTestTest, OverriddenPointInsideShapesTheTouchArea) {
  auto small = EnlargedView::create({10, 10, 20, 20}, 10);
  root->addSubview(small);
  // In the view's own coordinates this is (-5, 25), outside its bounds but within the margin.
  EXPECT_EQ(hit({5, 35}), small);
  EXPECT_EQ(hit({45, 20}), root);

  // The same with insets: a 20x20 button grown by 10 on every side.
  auto button = ui::Button::create({100, 10, 20, 20});
  root->addSubview(button);
  // Negative insets grow the area to 90 to 130 across, so x = 95 hits and x = 89 misses by one
  // point.
  button->setHitTestInsets({-10, -10, -10, -10});
  EXPECT_EQ(hit({95, 35}), button);
  EXPECT_EQ(hit({89, 20}), root);

  auto triangle = TriangleView::create({200, 200, 100, 100});
  root->addSubview(triangle);
  EXPECT_EQ(hit({210, 210}), triangle);
  EXPECT_EQ(hit({290, 290}), root) << "outside the triangle, inside the bounds";
}

TEST_F(HitTestTest, NonInteractiveContentLeavesTheTouchToItsContainer) {
  auto button = ui::Button::create({10, 200, 100, 40});
  button->setTitle("OK");
  root->addSubview(button);
  root->layoutIfNeeded();
  // Without a label the next check would pass without proving anything, so the test stops here if
  // there is none.
  ASSERT_TRUE(button->titleLabel());
  EXPECT_EQ(hit({60, 220}), button) << "the title label takes no touches";

  auto label = ui::Label::create({200, 10, 80, 20});
  root->addSubview(label);
  EXPECT_EQ(hit({210, 15}), root) << "labels take no touches by default";

  button->setEnabled(false);
  EXPECT_EQ(hit({60, 220}), root) << "a disabled control lets the touch through";
}

}  // namespace
