/*
 * Exercises building a path from lines, curves and arcs, and the questions asked of it: hit tests,
 * bounds, length, trimming and transforms. Coordinates have y growing downwards, so clockwise
 * means clockwise on screen. Each test builds a small path whose answer can be worked out by hand.
 * Straight lines are compared almost exactly, while arcs and circles get a wider tolerance.
 */
#include "platform/graphics/BezierPath.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace graphics {
namespace {

using Type = BezierPath::ElementType;
constexpr double kPi = std::numbers::pi;

// Compares the four numbers one by one, so a failure shows which is off, and prints the whole
// rectangle with it.
void expectRectNear(const Rect& actual, const Rect& expected, double tolerance = 1e-6) {
  EXPECT_NEAR(actual.origin.x, expected.origin.x, tolerance) << toString(actual);
  EXPECT_NEAR(actual.origin.y, expected.origin.y, tolerance) << toString(actual);
  EXPECT_NEAR(actual.size.width, expected.size.width, tolerance) << toString(actual);
  EXPECT_NEAR(actual.size.height, expected.size.height, tolerance) << toString(actual);
}

TEST(BezierPathTest, EnumeratesElementsWithTheirPoints) {
  BezierPath path;
  path.moveTo({1, 2});
  path.lineTo({3, 4});
  // The calls take the end point first and the control points after it. The stored elements turn
  // that round: controls first, end point last.
  path.quadCurveTo({7, 8}, {5, 6});
  path.curveTo({13, 14}, {9, 10}, {11, 12});
  path.closeSubpath();
  const auto& elements = path.elements();
  ASSERT_EQ(elements.size(), 5u);
  EXPECT_EQ(elements[0].type, Type::moveTo);
  EXPECT_EQ(elements[0].points[0], (Point{1, 2}));
  EXPECT_EQ(elements[1].type, Type::lineTo);
  EXPECT_EQ(elements[2].type, Type::quadCurveTo);
  EXPECT_EQ(elements[2].points[0], (Point{5, 6})) << "control first";
  EXPECT_EQ(elements[2].points[1], (Point{7, 8}));
  EXPECT_EQ(elements[3].type, Type::curveTo);
  EXPECT_EQ(elements[3].points[0], (Point{9, 10}));
  EXPECT_EQ(elements[3].points[1], (Point{11, 12}));
  EXPECT_EQ(elements[3].points[2], (Point{13, 14}));
  EXPECT_EQ(elements[4].type, Type::closeSubpath);
  EXPECT_EQ(path.currentPoint(), (Point{1, 2})) << "closing returns to the subpath's start";
}

TEST(BezierPathTest, LineWithoutCurrentPointStartsASubpath) {
  BezierPath path;
  // With no current point the first line becomes a move, so two calls make two elements and not
  // three.
  path.lineTo({5, 5});
  path.lineTo({10, 5});
  ASSERT_EQ(path.elements().size(), 2u);
  EXPECT_EQ(path.elements()[0].type, Type::moveTo);
  path.removeAllPoints();
  EXPECT_TRUE(path.isEmpty());
  EXPECT_FALSE(path.currentPoint());
  expectRectNear(path.bounds(), Rect());
}

TEST(BezierPathTest, ContainsPointsOfBasicShapes) {
  auto rect = BezierPath::rect(Rect(10, 10, 20, 10));
  auto circle = BezierPath::circle({50, 50}, 10);
  auto rounded = BezierPath::roundedRect(Rect(0, 0, 20, 20), 6);
  auto onlyTopLeft = BezierPath::roundedRect(Rect(0, 0, 20, 20), BezierPath::kTopLeft, 6);
  struct Case {
    const char* name;
    // A reference, so the paths above must outlive the table.
    const BezierPath& path;
    Point point;
    bool inside;
  };
  // The point {58, 58} lies in the circle's box but about 11.3 from its centre, beyond the radius
  // of 10. The point {0.8, 0.8} is about 7.4 from the corner's centre at {6, 6}, beyond the radius
  // of 6.
  const Case cases[] = {
      {"rect middle", rect, {20, 15}, true},
      {"rect left of it", rect, {9, 15}, false},
      {"rect below it", rect, {20, 20.5}, false},
      {"circle centre", circle, {50, 50}, true},
      {"circle near edge", circle, {59.5, 50}, true},
      {"circle box corner", circle, {58, 58}, false},
      {"rounded corner cut off", rounded, {0.8, 0.8}, false},
      {"rounded middle", rounded, {10, 10}, true},
      {"rounded edge middle", rounded, {0.5, 10}, true},
      {"only top left rounded: top right stays", onlyTopLeft, {19.5, 0.5}, true},
      {"only top left rounded: top left cut", onlyTopLeft, {0.8, 0.8}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.path.contains(c.point), c.inside) << c.name;
}

TEST(BezierPathTest, FillRulesDifferForNestedSubpaths) {
  // Two squares drawn the same way round: non-zero fills the hole, even-odd does not.
  BezierPath path = BezierPath::rect(Rect(0, 0, 30, 30));
  // At {15, 15} both squares wind the same way, which gives a winding of 2: not zero, but even.
  path.appendPath(BezierPath::rect(Rect(10, 10, 10, 10)));
  EXPECT_TRUE(path.contains({15, 15}, BezierPath::FillRule::nonZero));
  EXPECT_FALSE(path.contains({15, 15}, BezierPath::FillRule::evenOdd));
  EXPECT_TRUE(path.contains({5, 5}, BezierPath::FillRule::evenOdd));
  path.setFillRule(BezierPath::FillRule::evenOdd);
  // Without a rule in the call, the path's own fill rule decides.
  EXPECT_FALSE(path.contains({15, 15}));

  // The inner square drawn the other way round leaves a hole either way.
  BezierPath reversed = BezierPath::rect(Rect(0, 0, 30, 30));
  // The outer square sets off to the right, this one downwards, so their windings cancel to 0
  // inside it.
  reversed.moveTo({10, 10});
  reversed.lineTo({10, 20});
  reversed.lineTo({20, 20});
  reversed.lineTo({20, 10});
  reversed.closeSubpath();
  EXPECT_FALSE(reversed.contains({15, 15}, BezierPath::FillRule::nonZero));

  // A five-pointed star: the centre is inside under non-zero only.
  BezierPath star;
  for (int i = 0; i < 5; ++i) {
    // Each step turns 144 degrees and so passes over one of the five corners. The outline goes
    // round the centre twice, a winding of 2.
    double angle = -kPi / 2 + i * 4 * kPi / 5;
    Point p{50 + 40 * std::cos(angle), 50 + 40 * std::sin(angle)};
    if (i == 0) {
      star.moveTo(p);
    } else {
      star.lineTo(p);
    }
  }
  star.closeSubpath();
  EXPECT_TRUE(star.contains({50, 50}, BezierPath::FillRule::nonZero));
  EXPECT_FALSE(star.contains({50, 50}, BezierPath::FillRule::evenOdd));
}

TEST(BezierPathTest, OpenSubpathsCountAsClosedForContains) {
  BezierPath triangle;
  triangle.moveTo({0, 0});
  triangle.lineTo({20, 0});
  triangle.lineTo({0, 20});
  // The missing side from {0, 20} back to {0, 0} is implied. The slanted side is x + y = 20, so
  // {5, 5} is inside and {15, 15} beyond it.
  EXPECT_TRUE(triangle.contains({5, 5}));
  EXPECT_FALSE(triangle.contains({15, 15}));
}

TEST(BezierPathTest, BoundsIncludeControlPointsPathBoundsDoNot) {
  BezierPath arch;
  arch.moveTo({0, 0});
  // The controls reach y = 10, but halfway along the curve y is (3 * 10 + 3 * 10) / 8 = 7.5, its
  // highest value.
  arch.curveTo({10, 0}, {0, 10}, {10, 10});
  expectRectNear(arch.bounds(), Rect(0, 0, 10, 10));
  expectRectNear(arch.pathBounds(), Rect(0, 0, 10, 7.5));

  BezierPath quad;
  quad.moveTo({0, 0});
  // Halfway along, the single control weighs one half, so the curve gets to -5 while the control
  // lies at -10.
  quad.quadCurveTo({10, 0}, {5, -10});
  expectRectNear(quad.bounds(), Rect(0, -10, 10, 10));
  expectRectNear(quad.pathBounds(), Rect(0, -5, 10, 5));

  expectRectNear(BezierPath::circle({5, 5}, 5).pathBounds(), Rect(0, 0, 10, 10), 1e-3);
  expectRectNear(BezierPath::oval(Rect(10, 20, 30, 10)).bounds(), Rect(10, 20, 30, 10));
}

TEST(BezierPathTest, ArcsFollowTheirDirection) {
  // A quarter clockwise on screen from 3 o'clock ends at 6 o'clock below the centre.
  auto clockwise = BezierPath::arc({0, 0}, 10, 0, kPi / 2, true);
  ASSERT_TRUE(clockwise.currentPoint());
  EXPECT_NEAR(clockwise.currentPoint()->x, 0, 1e-9);
  EXPECT_NEAR(clockwise.currentPoint()->y, 10, 1e-9);
  expectRectNear(clockwise.pathBounds(), Rect(0, 0, 10, 10), 1e-3);

  // The same end points the other way round cover three quarters.
  auto counter = BezierPath::arc({0, 0}, 10, 0, kPi / 2, false);
  // From {10, 0} the arc passes the top and the left before it ends at the bottom. It touches all
  // four extremes, so its box is that of the whole circle.
  expectRectNear(counter.pathBounds(), Rect(-10, -10, 20, 20), 1e-3);
  EXPECT_NEAR(counter.length(), 2 * kPi * 10 * 0.75, 0.05);

  // More than a full turn draws one turn.
  EXPECT_NEAR(BezierPath::arc({0, 0}, 10, 0, 5 * kPi, true).length(), 2 * kPi * 10, 0.05);
  EXPECT_NEAR(BezierPath::circle({0, 0}, 10).length(), 2 * kPi * 10, 0.05);

  // An arc after a line joins it with a line to the arc's start.
  BezierPath joined;
  joined.moveTo({-20, 0});
  // Angle pi puts the arc's start at {-10, 0}, so the joining line runs there from {-20, 0}.
  joined.addArc({0, 0}, 10, kPi, 0, true);
  ASSERT_GE(joined.elements().size(), 3u);
  EXPECT_EQ(joined.elements()[1].type, Type::lineTo);
  EXPECT_NEAR(joined.elements()[1].points[0].x, -10, 1e-9);
  expectRectNear(joined.pathBounds(), Rect(-20, -10, 30, 10), 1e-3);  // over the top
}

TEST(BezierPathTest, RoundedRectRadiiShrinkToFit) {
  // Radius larger than half the side: a circle.
  auto pill = BezierPath::roundedRect(Rect(0, 0, 20, 20), 50);
  EXPECT_NEAR(pill.length(), 2 * kPi * 10, 0.05);
  // Per-corner radii that overflow a side are scaled together.
  BezierPath::CornerRadii radii{30, 10, 0, 0};
  auto shrunk = BezierPath::roundedRect(Rect(0, 0, 20, 40), radii);
  expectRectNear(shrunk.pathBounds(), Rect(0, 0, 20, 40), 1e-3);
  EXPECT_FALSE(shrunk.contains({1, 1}));
  EXPECT_TRUE(shrunk.contains({19.5, 39.5})) << "square corner";
}

TEST(BezierPathTest, ApplyTransformMovesEveryPoint) {
  auto path = BezierPath::rect(Rect(0, 0, 10, 20));
  // Doubles and then shifts: {0, 0} goes to {5, 7} and the size becomes 20 by 40. The current
  // point has to move along with the elements.
  path.apply(AffineTransform{2, 0, 0, 2, 5, 7});
  expectRectNear(path.bounds(), Rect(5, 7, 20, 40));
  EXPECT_EQ(path.currentPoint(), (Point{5, 7}));

  auto rotated = BezierPath::rect(Rect(0, 0, 10, 20));
  // Sends {x, y} to {-y, x}, so the height of 20 becomes the extent from -20 to 0 in x.
  rotated.apply(AffineTransform{0, 1, -1, 0, 0, 0});  // a quarter turn
  expectRectNear(rotated.bounds(), Rect(-20, 0, 20, 10));
}

TEST(BezierPathTest, TrimmedKeepsAFractionOfTheLength) {
  BezierPath line;
  line.moveTo({0, 0});
  line.lineTo({100, 0});
  line.setLineWidth(4);
  // The fractions are of the length: 100 long, so the piece runs from x = 25 to x = 75. The line
  // width goes with it.
  auto half = line.trimmed(0.25, 0.75);
  EXPECT_EQ(half.lineWidth(), 4);
  ASSERT_TRUE(half.currentPoint());
  EXPECT_NEAR(half.elements().front().points[0].x, 25, 1e-9);
  EXPECT_NEAR(half.currentPoint()->x, 75, 1e-9);
  // A start after the end gives an empty path, not the piece between them turned round.
  EXPECT_TRUE(line.trimmed(0.6, 0.4).isEmpty());

  // A closed square's closing side counts: the last quarter runs up the left side.
  auto square = BezierPath::rect(Rect(0, 0, 10, 10));
  EXPECT_NEAR(square.length(), 40, 1e-9);
  // The perimeter is 40, so the piece starts 30 along, at {0, 10}, and ends exactly on the
  // square's first point.
  auto lastQuarter = square.trimmed(0.75, 1);
  EXPECT_NEAR(lastQuarter.length(), 10, 1e-9);
  EXPECT_EQ(lastQuarter.currentPoint(), (Point{0, 0}));
}

TEST(BezierPathTest, StrokeAttributesAreKept) {
  BezierPath path;
  EXPECT_EQ(path.lineWidth(), 1);
  EXPECT_EQ(path.lineCap(), BezierPath::LineCap::butt);
  EXPECT_EQ(path.lineJoin(), BezierPath::LineJoin::miter);
  EXPECT_EQ(path.fillRule(), BezierPath::FillRule::nonZero);
  path.setDashPattern({4, 2}, 1);
  path.setLineCap(BezierPath::LineCap::round);
  BezierPath copy;
  // Carries over the dash pattern, its phase and the line cap to a path that has no elements yet.
  copy.copyAttributes(path);
  EXPECT_EQ(copy.dashPattern(), (std::vector<double>{4, 2}));
  EXPECT_EQ(copy.dashPhase(), 1);
  EXPECT_EQ(copy.lineCap(), BezierPath::LineCap::round);
}

}  // namespace
}  // namespace graphics
