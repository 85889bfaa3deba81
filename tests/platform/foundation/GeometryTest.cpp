/*
 * Checks the geometry value types at three levels: their text forms, the arithmetic of rectangles,
 * and the two kinds of transform. Text and rectangle results are compared exactly, while results
 * that may pass through sines, cosines or divisions go through the expectNear overloads. Points
 * are treated as row vectors throughout, so a.concat(b) applies a and then b, and the transform
 * tests pin that order with asymmetric inputs whose result changes when the steps are swapped.
 */
#include "platform/foundation/Geometry.h"

#include <cmath>
#include <numbers>

#include <gtest/gtest.h>

namespace foundation {
namespace {

// An absolute bound, not a relative one. It suits the small coordinates used here; values around
// 1e9 would need a looser one.
constexpr double kTolerance = 1e-9;

void expectNear(Point actual, Point expected) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance);
  EXPECT_NEAR(actual.y, expected.y, kTolerance);
}

void expectNear(const Rect& actual, const Rect& expected) {
  EXPECT_NEAR(actual.x(), expected.x(), kTolerance);
  EXPECT_NEAR(actual.y(), expected.y(), kTolerance);
  EXPECT_NEAR(actual.width(), expected.width(), kTolerance);
  EXPECT_NEAR(actual.height(), expected.height(), kTolerance);
}

void expectNear(const AffineTransform& actual, const AffineTransform& expected) {
  EXPECT_NEAR(actual.a, expected.a, kTolerance);
  EXPECT_NEAR(actual.b, expected.b, kTolerance);
  EXPECT_NEAR(actual.c, expected.c, kTolerance);
  EXPECT_NEAR(actual.d, expected.d, kTolerance);
  EXPECT_NEAR(actual.tx, expected.tx, kTolerance);
  EXPECT_NEAR(actual.ty, expected.ty, kTolerance);
}

// MARK: - Text forms

TEST(GeometryText, WritesShortestNumbers) {
  struct Case {
    std::string written;
    std::string expected;
  };
  // Negative zero loses its sign in writing, and large magnitudes switch to exponent form with an
  // explicit plus, as in 1e+21.
  const Case cases[] = {
      {toString(Point{1.5, 2}), "{1.5, 2}"},
      {toString(Point{-0.0, -3.25}), "{0, -3.25}"},
      {toString(Point{0.1, 1e21}), "{0.1, 1e+21}"},
      {toString(Size{375, 667}), "{375, 667}"},
      {toString(Rect(0, 20, 375, 44.5)), "{{0, 20}, {375, 44.5}}"},
      {toString(EdgeInsets{1, 2, 3.5, 4}), "{1, 2, 3.5, 4}"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.written, c.expected);
  }
}

TEST(GeometryText, RoundTrips) {
  const Point points[] = {{0, 0}, {1.5, 2}, {-7.125, 1e-7}, {0.1, 0.2}, {123456789.5, -1e300}};
  // Equality is exact here, so the written digits must be enough to restore the same double, even
  // for 0.1, which has no exact binary form.
  for (Point p : points) {
    EXPECT_EQ(pointFromString(toString(p)), p) << toString(p);
    Size s{p.x, p.y};
    EXPECT_EQ(sizeFromString(toString(s)), s) << toString(s);
  }
  const Rect rects[] = {Rect(0, 0, 0, 0), Rect(10.5, -3, 320, 0.1), Rect(-1, -2, -3, -4)};
  for (const Rect& r : rects) {
    EXPECT_EQ(rectFromString(toString(r)), r) << toString(r);
  }
  const EdgeInsets insets{0.5, 10, -2, 1e9};
  EXPECT_EQ(edgeInsetsFromString(toString(insets)), insets);
}

TEST(GeometryText, ReadsSpacingAndSigns) {
  EXPECT_EQ(pointFromString("{1,2}"), (Point{1, 2}));
  // Blanks, including tabs, may surround the braces, the numbers and the comma. A leading plus and
  // an exponent are accepted too: -2e2 reads as -200.
  EXPECT_EQ(pointFromString("  { +1 ,\t-2e2 }  "), (Point{1, -200}));
  EXPECT_EQ(rectFromString("{{1,2},{3,4}}"), Rect(1, 2, 3, 4));
  EXPECT_EQ(edgeInsetsFromString("{ 1, 2, 3, 4 }"), (EdgeInsets{1, 2, 3, 4}));
}

TEST(GeometryText, MalformedTextGivesZero) {
  // The whole text has to match, so a good pair followed by "x" or a third number is refused
  // outright, not read in part. Failure yields a zero value, which a caller cannot tell from a
  // well-formed "{0, 0}".
  const char* const malformed[] = {
      "",         "{}",         "{1}",        "{1, 2",   "1, 2",        "{a, b}",
      "{1, 2, 3}", "{1; 2}",     "{1, 2}x",    "{nan, 1}", "{inf, 1}",    "{1,, 2}",
      "{--1, 2}", "{1 2}",      "{{1, 2}}",
  };
  for (const char* text : malformed) {
    EXPECT_EQ(pointFromString(text), Point{}) << text;
    EXPECT_EQ(sizeFromString(text), Size{}) << text;
  }
  // The flat four-number form belongs to EdgeInsets and is not accepted for a rectangle, which
  // needs its two inner pairs with a comma between them.
  const char* const malformedRects[] = {
      "{1, 2, 3, 4}", "{{1, 2}, {3}}", "{{1, 2}, {3, 4}", "{{1, 2} {3, 4}}",
      "{{1, 2}, {3, 4}}}", "{1, 2}", "",
  };
  for (const char* text : malformedRects) {
    EXPECT_EQ(rectFromString(text), Rect{}) << text;
  }
  EXPECT_EQ(edgeInsetsFromString("{1, 2, 3}"), EdgeInsets{});
  EXPECT_EQ(edgeInsetsFromString("{1, 2, 3, 4, 5}"), EdgeInsets{});
}

// MARK: - Rect

TEST(GeometryRect, NegativeSizesAreStandardized) {
  // The origin is (10, 20) and the size runs backwards, so x covers 10 - 4 = 6 up to 10 and y
  // covers 14 up to 20. The centre is the same either way: 10 - 4/2 = 8 and 20 - 6/2 = 17.
  const Rect flipped(10, 20, -4, -6);
  EXPECT_EQ(flipped.minX(), 6);
  EXPECT_EQ(flipped.maxX(), 10);
  EXPECT_EQ(flipped.minY(), 14);
  EXPECT_EQ(flipped.maxY(), 20);
  EXPECT_EQ(flipped.standardized(), Rect(6, 14, 4, 6));
  EXPECT_EQ(flipped.center(), (Point{8, 17}));
}

TEST(GeometryRect, ContainsIsHalfOpen) {
  const Rect r(0, 0, 10, 10);
  struct Case {
    Point point;
    bool inside;
  };
  const Case cases[] = {
      {{0, 0}, true}, {{9.999, 9.999}, true}, {{10, 5}, false}, {{5, 10}, false}, {{-0.001, 5}, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(r.contains(c.point), c.inside) << toString(c.point);
  }
  // Containment of a rectangle allows shared far edges, unlike containment of a point: r holds
  // itself although the point (10, 10) is outside. The last case fails because 8 + 3 = 11 passes
  // the right edge.
  EXPECT_TRUE(r.contains(Rect(0, 0, 10, 10)));
  EXPECT_TRUE(r.contains(Rect(2, 2, 3, 3)));
  EXPECT_FALSE(r.contains(Rect(8, 8, 3, 1)));
}

TEST(GeometryRect, IntersectionAndUnion) {
  const Rect a(0, 0, 10, 10);
  EXPECT_EQ(a.intersection(Rect(5, 5, 10, 10)), Rect(5, 5, 5, 5));
  EXPECT_TRUE(a.intersects(Rect(9, 9, 1, 1)));
  // Sharing an edge is not overlapping.
  EXPECT_FALSE(a.intersects(Rect(10, 0, 5, 5)));
  // Touching rectangles give the default rectangle, not a zero-width strip at x = 10, so the
  // result carries no position.
  EXPECT_EQ(a.intersection(Rect(10, 0, 5, 5)), Rect());
  EXPECT_EQ(a.intersection(Rect(20, 20, 5, 5)), Rect());
  // x runs from 0 to 25 and y from -5 to 10, hence a height of 15. The union below standardizes
  // its argument first: (-1, -1, -2, -2) covers -3 to -1, and joining it with 5 to 6 gives a side
  // of 9.
  EXPECT_EQ(a.unionWith(Rect(20, -5, 5, 5)), Rect(0, -5, 25, 15));
  EXPECT_EQ(Rect(5, 5, 1, 1).unionWith(Rect(-1, -1, -2, -2)), Rect(-3, -3, 9, 9));
}

TEST(GeometryRect, InsetsOffsetsAndIntegral) {
  EXPECT_EQ(Rect(0, 0, 100, 50).insetBy(10, 5), Rect(10, 5, 80, 40));
  EXPECT_EQ(Rect(0, 0, 100, 50).insetBy(-10, 0), Rect(-10, 0, 120, 50));
  // Taking 6 off both sides of a width of 10 would leave -2. The result then collapses to the
  // centre with both sizes zero, even though a height of 8 would have remained.
  EXPECT_EQ(Rect(0, 0, 10, 10).insetBy(6, 1), Rect(5, 5, 0, 0));
  // The first inset moves the top and the second the left edge: width is 375 - 15 - 15 = 345 and
  // height 667 - 20 - 49 = 598.
  EXPECT_EQ(Rect(0, 0, 375, 667).insetBy(EdgeInsets{20, 15, 49, 15}), Rect(15, 20, 345, 598));
  EXPECT_EQ(Rect(1, 2, 3, 4).offsetBy(-1, 10), Rect(0, 12, 3, 4));
  EXPECT_EQ(Rect(0.5, 0.5, 1, 1).integral(), Rect(0, 0, 2, 2));
  // Edges are rounded outwards, not the size: x from -0.5 to 1.5 becomes -1 to 2, and y from 1.2
  // to 3.8 becomes 1 to 4, so both sides are 3.
  EXPECT_EQ(Rect(-0.5, 1.2, 2, 2.6).integral(), Rect(-1, 1, 3, 3));
  EXPECT_TRUE(Rect(3, 3, 0, 5).isEmpty());
}

// MARK: - AffineTransform

TEST(GeometryAffine, ConcatAppliesThisFirst) {
  const AffineTransform moveThenScale =
      AffineTransform::translation(10, 0).concat(AffineTransform::scale(2, 3));
  // Moving first gives (1 + 10) * 2 = 22; in the other order below, 1 * 2 + 10 = 12.
  expectNear(moveThenScale.apply(Point{1, 1}), Point{22, 3});
  const AffineTransform scaleThenMove =
      AffineTransform::scale(2, 3).concat(AffineTransform::translation(10, 0));
  expectNear(scaleThenMove.apply(Point{1, 1}), Point{12, 3});
}

TEST(GeometryAffine, BuildersPrependTheNewStep) {
  // As on the platform: translated/scaled/rotated act before the transform.
  const AffineTransform t = AffineTransform::translation(10, 20).scaled(2, 2);
  // The scale acts first, so the offset is not doubled: 1 * 2 + 10 = 12 and 1 * 2 + 20 = 22.
  expectNear(t.apply(Point{1, 1}), Point{12, 22});
  const AffineTransform r = AffineTransform::scale(2, 2).rotated(std::numbers::pi / 2);
  expectNear(r.apply(Point{1, 0}), Point{0, 2});
  const AffineTransform m = AffineTransform::rotation(std::numbers::pi / 2).translated(5, 0);
  // The origin moves to (5, 0) before the quarter turn carries it to (0, 5).
  expectNear(m.apply(Point{0, 0}), Point{0, 5});
}

TEST(GeometryAffine, InverseUndoes) {
  const AffineTransform transforms[] = {
      AffineTransform::translation(3, -4),
      AffineTransform::scale(2, 0.5).rotated(0.3).translated(7, 9),
      AffineTransform{1, 2, 3, 4, 5, 6},
  };
  for (const AffineTransform& t : transforms) {
    expectNear(t.concat(t.inverted()), AffineTransform::identity());
    expectNear(t.inverted().apply(t.apply(Point{12.5, -3})), Point{12.5, -3});
  }
  // A matrix with zero determinant has no inverse, and inverted() answers with the identity; the
  // translation is dropped as well. In the next line the determinant is 1 * 4 - 2 * 2 = 0.
  EXPECT_TRUE(AffineTransform::scale(0, 1).translated(4, 4).inverted().isIdentity());
  EXPECT_TRUE((AffineTransform{1, 2, 2, 4, 0, 0}).inverted().isIdentity());
}

TEST(GeometryAffine, AppliesToSizesAndRects) {
  const AffineTransform quarterTurn = AffineTransform::rotation(std::numbers::pi / 2);
  // The quarter turn maps (x, y) to (-y, x), and a size keeps the resulting sign: a width of -4 is
  // expected, not 4.
  const Size turned = quarterTurn.apply(Size{10, 4});
  EXPECT_NEAR(turned.width, -4, kTolerance);
  EXPECT_NEAR(turned.height, 10, kTolerance);
  // Translation moves rects but not sizes.
  EXPECT_EQ(AffineTransform::translation(5, 5).apply(Size{3, 3}), (Size{3, 3}));
  // A transformed rectangle is the bounding box of its moved corners, so its size comes out
  // positive, unlike the bare size above.
  expectNear(quarterTurn.apply(Rect(0, 0, 10, 4)), Rect(-4, 0, 4, 10));
  // The translation acts first, giving 1 to 3 on both axes; scaling then gives x from -3 to -1 and
  // y from 2 to 6.
  expectNear(AffineTransform::scale(-1, 2).translated(1, 1).apply(Rect(0, 0, 2, 2)), Rect(-3, 2, 2, 4));
}

// MARK: - Transform3D

TEST(GeometryTransform3D, RotationWithoutPerspectiveIsSymmetric) {
  const double angle = std::numbers::pi / 3;
  const Transform3D t = Transform3D::rotationX(angle);
  // The turn moves points out of the z = 0 plane, so the matrix is not affine even though, without
  // perspective, the projected result is just y scaled by the cosine.
  EXPECT_FALSE(t.isAffine());
  expectNear(t.apply(Point{50, 100}), Point{50, 100 * std::cos(angle)});
  expectNear(t.apply(Point{50, -100}), Point{50, -100 * std::cos(angle)});
  EXPECT_TRUE(Transform3D::rotationX(0).isAffine());
  EXPECT_TRUE(Transform3D::identity().isAffine());
}

TEST(GeometryTransform3D, PerspectiveEnlargesTheNearEdge) {
  const double angle = std::numbers::pi / 3;
  const Transform3D flat = Transform3D::rotationX(angle);
  const Transform3D seen = flat.concat(Transform3D::identity().withPerspective(-1.0 / 500));
  EXPECT_FALSE(seen.isAffine());
  // y = +100 swings toward the eye (z = 100 sin 60°), so it grows; y = -100
  // swings away and shrinks.
  const Point near = seen.apply(Point{50, 100});
  const Point far = seen.apply(Point{50, -100});
  const double flatY = 100 * std::cos(angle);
  EXPECT_GT(near.y, flatY);
  EXPECT_GT(near.x, 50);
  EXPECT_GT(-far.y, 0);
  EXPECT_LT(-far.y, flatY);
  EXPECT_LT(far.x, 50);
  // The divisor is 1 + z * (-1/500). With z about 86.6 it is about 0.827, so x grows from 50 to
  // about 60.5.
  const double w = 1 - 100 * std::sin(angle) / 500;
  expectNear(near, Point{50 / w, flatY / w});
  // A point in the z = 0 plane is not changed by perspective alone.
  expectNear(Transform3D::identity().withPerspective(-0.002).apply(Point{7, 9}), Point{7, 9});
}

TEST(GeometryTransform3D, ConcatOrder) {
  Transform3D shift;
  // Setting one entry is enough because a default Transform3D is the identity. The offsets sit in
  // the last row, as row vectors require.
  shift.m[3][0] = 10;  // translate x by 10
  const Transform3D turn = Transform3D::rotationX(std::numbers::pi);
  // A half turn about x negates y, so shifting y before or after it differs.
  Transform3D shiftY;
  shiftY.m[3][1] = 10;
  // Shifting first takes y from 1 to 11 and then to -11; turning first takes it to -1 and then to
  // 9. A shift along x, the axis of the turn, is unaffected by the turn.
  expectNear(shiftY.concat(turn).apply(Point{1, 1}), Point{1, -11});
  expectNear(turn.concat(shiftY).apply(Point{1, 1}), Point{1, 9});
  expectNear(shift.concat(turn).apply(Point{1, 1}), Point{11, -1});
}

}  // namespace
}  // namespace foundation
