/*
 * Builds paths as a list of elements and answers geometric questions about them. The shape
 * factories and arcs all go through moveTo(), lineTo(), curveTo() and closeSubpath(), which keep
 * the current point and the subpath start in step with the list. Hit testing, length and trimming
 * do not work on curves: they first turn the path into polylines with flattened(), so their
 * results are approximations within its tolerance. The two bounds methods read the elements
 * directly.
 */
#include "platform/graphics/BezierPath.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace graphics {

namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
// Control point distance of a cubic quarter ellipse, as a fraction of the radius.
constexpr double kKappa = 0.5522847498307936;
// Caps the points one curve can add when flattened; a huge curve that reaches the cap may miss the
// asked tolerance.
constexpr int kMaxCurveSegments = 1000;

Point lerp(Point a, Point b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

double distance(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// Edges of a rectangle made standard.
struct Box {
  double minX, minY, maxX, maxY;
};

// A negative width or height is allowed: x = 20 with width -10 gives the edges 10 and 20. The
// shape factories rely on this for a steady corner order.
Box standardBox(const Rect& rect) {
  double x0 = rect.origin.x;
  double y0 = rect.origin.y;
  double x1 = x0 + rect.size.width;
  double y1 = y0 + rect.size.height;
  return {std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1)};
}

// The first point seeds the box, since starting from zeros would wrongly pull the origin into
// every result. With no points the result is a default Rect.
class BoundsBuilder {
 public:
  void add(Point point) {
    if (!_any) {
      _box = {point.x, point.y, point.x, point.y};
      _any = true;
      return;
    }
    _box.minX = std::min(_box.minX, point.x);
    _box.minY = std::min(_box.minY, point.y);
    _box.maxX = std::max(_box.maxX, point.x);
    _box.maxY = std::max(_box.maxY, point.y);
  }
  Rect rect() const {
    if (!_any) return Rect();
    return Rect(_box.minX, _box.minY, _box.maxX - _box.minX, _box.maxY - _box.minY);
  }

 private:
  Box _box{};
  bool _any = false;
};

Point cubicPoint(Point p0, Point p1, Point p2, Point p3, double t) {
  double u = 1 - t;
  double a = u * u * u;
  double b = 3 * u * u * t;
  double c = 3 * u * t * t;
  double d = t * t * t;
  return {a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

Point quadPoint(Point p0, Point p1, Point p2, double t) {
  double u = 1 - t;
  return {u * u * p0.x + 2 * u * t * p1.x + t * t * p2.x, u * u * p0.y + 2 * u * t * p1.y + t * t * p2.y};
}

// Roots in (0, 1) of a t^2 + b t + c.
std::vector<double> unitRoots(double a, double b, double c) {
  std::vector<double> roots;
  auto keep = [&](double t) {
    if (t > 0 && t < 1) roots.push_back(t);
  };
  // With almost no square term the equation is treated as linear, which avoids dividing by nearly
  // zero. Quadratic curves use this branch on purpose by passing a = 0.
  if (std::abs(a) < 1e-12) {
    if (std::abs(b) > 1e-12) keep(-c / b);
    return roots;
  }
  double discriminant = b * b - 4 * a * c;
  if (discriminant < 0) return roots;
  double root = std::sqrt(discriminant);
  // The roots come unsorted, and a double root comes twice; neither matters to pathBounds(), which
  // only adds the points to a box. Roots at 0 and 1 are dropped because the curve's ends are added
  // anyway.
  keep((-b + root) / (2 * a));
  keep((-b - root) / (2 * a));
  return roots;
}

// Cutting a curve into n equal steps leaves an error of at most factor * secondDifference / n², so
// n is the square root of the ratio to the tolerance. For a quadratic with second difference 20,
// factor 0.25 and tolerance 0.05, that is sqrt(100) = 10 pieces. The negated test sends zero and
// NaN to a single piece.
int segmentsFor(double secondDifference, double factor, double tolerance) {
  double n = std::ceil(std::sqrt(factor * secondDifference / tolerance));
  if (!(n >= 1)) return 1;
  return static_cast<int>(std::min(n, double{kMaxCurveSegments}));
}

// Whether the point is inside under the rule, by the crossing count and the
// winding number over the closed polylines.
bool insidePolylines(const std::vector<BezierPath::Polyline>& polylines, Point point, BezierPath::FillRule rule) {
  int winding = 0;
  int crossings = 0;
  for (const auto& polyline : polylines) {
    const auto& points = polyline.points;
    std::size_t count = points.size();
    if (count < 2) continue;
    for (std::size_t i = 0; i < count; ++i) {
      // The modulo adds the edge from the last point to the first, so an open subpath is tested as
      // if it were closed.
      Point a = points[i];
      Point b = points[(i + 1) % count];
      // Each edge owns its lower y but not its higher one, so a vertex level with the point is not
      // counted twice where two edges pass through it. Horizontal edges match neither test, which
      // also keeps the division below from having a zero divisor.
      bool upward = a.y <= point.y && b.y > point.y;
      bool downward = b.y <= point.y && a.y > point.y;
      if (!upward && !downward) continue;
      // Only crossings to the right of the point count. For the edge (0,0) to (10,10) and the
      // point (2,4), crossX is 4, which is greater than 2, so it counts as one upward crossing.
      double crossX = a.x + (point.y - a.y) / (b.y - a.y) * (b.x - a.x);
      if (crossX > point.x) {
        ++crossings;
        winding += upward ? 1 : -1;
      }
    }
  }
  return rule == BezierPath::FillRule::evenOdd ? (crossings % 2) == 1 : winding != 0;
}

}  // namespace

// Runs from the least corner along x first, the same turning direction as oval() and
// roundedRect(). Under the winding rule, nested shapes from these factories therefore add up
// instead of cutting holes.
BezierPath BezierPath::rect(const Rect& rect) {
  BezierPath path;
  Box box = standardBox(rect);
  path.moveTo({box.minX, box.minY});
  path.lineTo({box.maxX, box.minY});
  path.lineTo({box.maxX, box.maxY});
  path.lineTo({box.minX, box.maxY});
  path.closeSubpath();
  return path;
}

BezierPath BezierPath::oval(const Rect& rect) {
  BezierPath path;
  Box box = standardBox(rect);
  double cx = (box.minX + box.maxX) / 2;
  double cy = (box.minY + box.maxY) / 2;
  double rx = (box.maxX - box.minX) / 2;
  double ry = (box.maxY - box.minY) / 2;
  // The control points lie along the tangents at the quarter points: a 100 wide oval has rx = 50
  // and kx about 27.6.
  double kx = rx * kKappa;
  double ky = ry * kKappa;
  path.moveTo({box.maxX, cy});
  path.curveTo({cx, box.maxY}, {box.maxX, cy + ky}, {cx + kx, box.maxY});
  path.curveTo({box.minX, cy}, {cx - kx, box.maxY}, {box.minX, cy + ky});
  path.curveTo({cx, box.minY}, {box.minX, cy - ky}, {cx - kx, box.minY});
  path.curveTo({box.maxX, cy}, {cx + kx, box.minY}, {box.maxX, cy - ky});
  path.closeSubpath();
  return path;
}

BezierPath BezierPath::roundedRect(const Rect& rect, double radius) {
  return roundedRect(rect, kAllCorners, radius);
}

BezierPath BezierPath::roundedRect(const Rect& rect, unsigned corners, double radius) {
  Box box = standardBox(rect);
  double limit = std::min(box.maxX - box.minX, box.maxY - box.minY) / 2;
  // Limits the radius to half the shorter side even when only one corner is rounded: a 100 by 40
  // rectangle with radius 30 gets 20.
  double r = std::clamp(radius, 0.0, limit);
  CornerRadii radii;
  radii.topLeft = (corners & kTopLeft) ? r : 0;
  radii.topRight = (corners & kTopRight) ? r : 0;
  radii.bottomLeft = (corners & kBottomLeft) ? r : 0;
  radii.bottomRight = (corners & kBottomRight) ? r : 0;
  return roundedRect(rect, radii);
}

BezierPath BezierPath::roundedRect(const Rect& rect, const CornerRadii& radii) {
  Box box = standardBox(rect);
  double width = box.maxX - box.minX;
  double height = box.maxY - box.minY;
  double tl = std::max(radii.topLeft, 0.0);
  double tr = std::max(radii.topRight, 0.0);
  double bl = std::max(radii.bottomLeft, 0.0);
  double br = std::max(radii.bottomRight, 0.0);
  // Scale every radius by the same factor until each side holds its two.
  double factor = 1;
  // One shared factor keeps the proportions between corners. With width 100, top radii 80 and 40
  // need 120, so the factor is 100 / 120 and they become about 66.7 and 33.3; the bottom radii
  // shrink by it too.
  auto fit = [&](double side, double first, double second) {
    if (first + second > side && first + second > 0) factor = std::min(factor, side / (first + second));
  };
  fit(width, tl, tr);
  fit(width, bl, br);
  fit(height, tl, bl);
  fit(height, tr, br);
  tl *= factor;
  tr *= factor;
  bl *= factor;
  br *= factor;

  BezierPath path;
  path.moveTo({box.minX + tl, box.minY});
  path.lineTo({box.maxX - tr, box.minY});
  // A zero radius skips the curve, as the line before it already ends exactly on the corner.
  if (tr > 0) {
    path.curveTo({box.maxX, box.minY + tr}, {box.maxX - tr + tr * kKappa, box.minY},
                 {box.maxX, box.minY + tr - tr * kKappa});
  }
  path.lineTo({box.maxX, box.maxY - br});
  if (br > 0) {
    path.curveTo({box.maxX - br, box.maxY}, {box.maxX, box.maxY - br + br * kKappa},
                 {box.maxX - br + br * kKappa, box.maxY});
  }
  path.lineTo({box.minX + bl, box.maxY});
  if (bl > 0) {
    path.curveTo({box.minX, box.maxY - bl}, {box.minX + bl - bl * kKappa, box.maxY},
                 {box.minX, box.maxY - bl + bl * kKappa});
  }
  path.lineTo({box.minX, box.minY + tl});
  if (tl > 0) {
    path.curveTo({box.minX + tl, box.minY}, {box.minX, box.minY + tl - tl * kKappa},
                 {box.minX + tl - tl * kKappa, box.minY});
  }
  path.closeSubpath();
  return path;
}

BezierPath BezierPath::arc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
  BezierPath path;
  path.addArc(center, radius, startAngle, endAngle, clockwise);
  return path;
}

// A negative radius draws the same circle, since oval() puts the rectangle's edges in order.
BezierPath BezierPath::circle(Point center, double radius) {
  return oval(Rect(center.x - radius, center.y - radius, radius * 2, radius * 2));
}

void BezierPath::moveTo(Point point) {
  _elements.push_back({ElementType::moveTo, {point}});
  _currentPoint = point;
  _subpathStart = point;
}

// With no current point there is nothing to draw from, so the first call only starts a subpath.
void BezierPath::lineTo(Point point) {
  if (!_currentPoint) {
    moveTo(point);
    return;
  }
  _elements.push_back({ElementType::lineTo, {point}});
  _currentPoint = point;
}

// The end comes first in the arguments but last in the stored points; code that reads elements
// must expect the control first. Without a current point the curve starts at its control point, so
// the list never begins with a curve.
void BezierPath::quadCurveTo(Point end, Point control) {
  if (!_currentPoint) moveTo(control);
  _elements.push_back({ElementType::quadCurveTo, {control, end}});
  _currentPoint = end;
}

void BezierPath::curveTo(Point end, Point control1, Point control2) {
  if (!_currentPoint) moveTo(control1);
  _elements.push_back({ElementType::curveTo, {control1, control2, end}});
  _currentPoint = end;
}

void BezierPath::addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise) {
  radius = std::abs(radius);
  double sweep = endAngle - startAngle;
  if (clockwise) {
    // Brings a sweep against the asked direction round the other way: from 0 to -π/2 clockwise
    // becomes 3π/2. Here clockwise means growing angles, which looks clockwise when y points down.
    // Sweeps beyond a full turn are cut to one.
    if (sweep < 0) sweep = std::fmod(sweep, kTwoPi) + kTwoPi;
    sweep = std::min(sweep, kTwoPi);
  } else {
    if (sweep > 0) sweep = std::fmod(sweep, kTwoPi) - kTwoPi;
    sweep = std::max(sweep, -kTwoPi);
  }
  Point start{center.x + radius * std::cos(startAngle), center.y + radius * std::sin(startAngle)};
  // An arc added to a path that has a current point is joined to it by a straight line; call
  // moveTo() first for a separate arc.
  if (_currentPoint) {
    lineTo(start);
  } else {
    moveTo(start);
  }
  appendArcCurves(center, radius, startAngle, sweep);
}

// Expects the current point to be at the arc's start already, as addArc() leaves it. An empty
// sweep or zero radius adds no curves, so only that start point remains.
void BezierPath::appendArcCurves(Point center, double radius, double startAngle, double sweep) {
  if (sweep == 0 || radius == 0) return;
  // Uses pieces of at most a quarter turn, where a cubic follows a circle closely. The small
  // subtraction stops rounding noise from turning a full circle's 4 pieces into 5.
  int segments = static_cast<int>(std::ceil(std::abs(sweep) / (std::numbers::pi / 2) - 1e-9));
  segments = std::max(segments, 1);
  double step = sweep / segments;
  // For a quarter turn this gives about 0.5523, the same as kKappa. A negative step makes k
  // negative, which points the tangents the other way for counterclockwise arcs.
  double k = 4.0 / 3.0 * std::tan(step / 4);
  double angle = startAngle;
  for (int i = 0; i < segments; ++i) {
    double next = angle + step;
    double c0 = std::cos(angle);
    double s0 = std::sin(angle);
    double c1 = std::cos(next);
    double s1 = std::sin(next);
    Point p0{center.x + radius * c0, center.y + radius * s0};
    Point p3{center.x + radius * c1, center.y + radius * s1};
    Point control1{p0.x - k * radius * s0, p0.y + k * radius * c0};
    Point control2{p3.x + k * radius * s1, p3.y - k * radius * c1};
    curveTo(p3, control1, control2);
    angle = next;
  }
}

void BezierPath::closeSubpath() {
  if (!_currentPoint) return;
  _elements.push_back({ElementType::closeSubpath, {}});
  // Drawing may go on after closing without a moveTo(): the next element starts from the closed
  // subpath's first point.
  _currentPoint = _subpathStart;
}

// Replays the elements through the public methods so the current point and subpath start end up
// right. The curve cases put the end first again, undoing the stored order. This path's own
// attributes stay as they are.
void BezierPath::appendPath(const BezierPath& other) {
  for (const auto& element : other._elements) {
    switch (element.type) {
      case ElementType::moveTo:
        moveTo(element.points[0]);
        break;
      case ElementType::lineTo:
        lineTo(element.points[0]);
        break;
      case ElementType::quadCurveTo:
        quadCurveTo(element.points[1], element.points[0]);
        break;
      case ElementType::curveTo:
        curveTo(element.points[2], element.points[0], element.points[1]);
        break;
      case ElementType::closeSubpath:
        closeSubpath();
        break;
    }
  }
}

void BezierPath::removeAllPoints() {
  _elements.clear();
  _currentPoint.reset();
  _subpathStart.reset();
}

void BezierPath::apply(const AffineTransform& t) {
  auto map = [&t](Point p) { return Point{t.a * p.x + t.c * p.y + t.tx, t.b * p.x + t.d * p.y + t.ty}; };
  for (auto& element : _elements) {
    for (auto& point : element.points) point = map(point);
  }
  // These two points must move with the elements, or a later lineTo() or closeSubpath() would
  // continue from the old place. Line width and dashes are not scaled.
  if (_currentPoint) _currentPoint = map(*_currentPoint);
  if (_subpathStart) _subpathStart = map(*_subpathStart);
}

// Includes control points, so the box can be larger than the curve itself; pathBounds() gives the
// tighter one.
Rect BezierPath::bounds() const {
  BoundsBuilder builder;
  for (const auto& element : _elements) {
    switch (element.type) {
      case ElementType::moveTo:
      case ElementType::lineTo:
        builder.add(element.points[0]);
        break;
      case ElementType::quadCurveTo:
        builder.add(element.points[0]);
        builder.add(element.points[1]);
        break;
      case ElementType::curveTo:
        for (const auto& point : element.points) builder.add(point);
        break;
      case ElementType::closeSubpath:
        break;
    }
  }
  return builder.rect();
}

Rect BezierPath::pathBounds() const {
  BoundsBuilder builder;
  Point current{};
  Point start{};
  for (const auto& element : _elements) {
    switch (element.type) {
      case ElementType::moveTo:
        current = start = element.points[0];
        builder.add(current);
        break;
      case ElementType::lineTo:
        current = element.points[0];
        builder.add(current);
        break;
      case ElementType::quadCurveTo: {
        Point p0 = current, p1 = element.points[0], p2 = element.points[1];
        builder.add(p2);
        for (auto axis : {0, 1}) {
          double a0 = axis ? p0.y : p0.x, a1 = axis ? p1.y : p1.x, a2 = axis ? p2.y : p2.x;
          // Solves for where the derivative is zero on this axis. With y values 0, 10, 0 it is
          // -40t + 20, so t = 0.5 and y = 5, while bounds() would report 10.
          for (double t : unitRoots(0, 2 * (a0 - 2 * a1 + a2), 2 * (a1 - a0))) builder.add(quadPoint(p0, p1, p2, t));
        }
        current = p2;
        break;
      }
      case ElementType::curveTo: {
        Point p0 = current, p1 = element.points[0], p2 = element.points[1], p3 = element.points[2];
        builder.add(p3);
        for (auto axis : {0, 1}) {
          double a0 = axis ? p0.y : p0.x, a1 = axis ? p1.y : p1.x;
          double a2 = axis ? p2.y : p2.x, a3 = axis ? p3.y : p3.x;
          // These are the coefficients of the cubic's derivative, so its roots in (0, 1) are the
          // places where the curve turns back on this axis.
          double a = 3 * (-a0 + 3 * a1 - 3 * a2 + a3);
          double b = 6 * (a0 - 2 * a1 + a2);
          double c = 3 * (a1 - a0);
          for (double t : unitRoots(a, b, c)) builder.add(cubicPoint(p0, p1, p2, p3, t));
        }
        current = p3;
        break;
      }
      case ElementType::closeSubpath:
        current = start;
        break;
    }
  }
  return builder.rect();
}

bool BezierPath::contains(Point point) const { return contains(point, _fillRule); }

bool BezierPath::contains(Point point, FillRule rule) const {
  return insidePolylines(flattened(0.05), point, rule);
}

std::vector<BezierPath::Polyline> BezierPath::flattened(double tolerance) const {
  if (!(tolerance > 0)) tolerance = 0.1;
  std::vector<Polyline> result;
  Point current{};
  // After a close, the next line or curve needs a fresh polyline from current. The cases below
  // call this before they update current, or the new polyline would start at the wrong point.
  auto ensureSubpath = [&]() -> Polyline& {
    if (result.empty() || result.back().closed) result.push_back({{current}, false});
    return result.back();
  };
  for (const auto& element : _elements) {
    switch (element.type) {
      case ElementType::moveTo:
        current = element.points[0];
        // Repeated moves replace the lone starting point instead of leaving single-point polylines
        // behind.
        if (!result.empty() && !result.back().closed && result.back().points.size() == 1) {
          result.back().points[0] = current;
        } else {
          result.push_back({{current}, false});
        }
        break;
      case ElementType::lineTo: {
        Polyline& line = ensureSubpath();
        current = element.points[0];
        line.points.push_back(current);
        break;
      }
      case ElementType::quadCurveTo: {
        Polyline& line = ensureSubpath();
        Point p0 = current, p1 = element.points[0], p2 = element.points[1];
        double dd = std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y);
        int n = segmentsFor(dd, 0.25, tolerance);
        // Starts at 1 because the curve's first point is already in the polyline; the last step
        // has t = 1 and lands on the end point.
        for (int i = 1; i <= n; ++i) line.points.push_back(quadPoint(p0, p1, p2, double(i) / n));
        current = p2;
        break;
      }
      case ElementType::curveTo: {
        Polyline& line = ensureSubpath();
        Point p0 = current, p1 = element.points[0], p2 = element.points[1], p3 = element.points[2];
        double dd = std::max(std::hypot(p0.x - 2 * p1.x + p2.x, p0.y - 2 * p1.y + p2.y),
                             std::hypot(p1.x - 2 * p2.x + p3.x, p1.y - 2 * p2.y + p3.y));
        int n = segmentsFor(dd, 0.75, tolerance);
        for (int i = 1; i <= n; ++i) line.points.push_back(cubicPoint(p0, p1, p2, p3, double(i) / n));
        current = p3;
        break;
      }
      case ElementType::closeSubpath:
        if (!result.empty() && !result.back().closed) {
          // The first point is not repeated at the end, so length() and trimmed() add the closing
          // edge themselves.
          result.back().closed = true;
          current = result.back().points.front();
        }
        break;
    }
  }
  return result;
}

double BezierPath::length() const {
  double total = 0;
  for (const auto& polyline : flattened(0.01)) {
    const auto& points = polyline.points;
    for (std::size_t i = 1; i < points.size(); ++i) total += distance(points[i - 1], points[i]);
    if (polyline.closed && points.size() > 1) total += distance(points.back(), points.front());
  }
  return total;
}

BezierPath BezierPath::trimmed(double startFraction, double endFraction) const {
  BezierPath result;
  result.copyAttributes(*this);
  startFraction = std::clamp(startFraction, 0.0, 1.0);
  endFraction = std::clamp(endFraction, 0.0, 1.0);
  if (endFraction <= startFraction) return result;
  // The whole path keeps its real curves; any other range comes back as straight pieces of the
  // flattened path.
  if (startFraction == 0 && endFraction == 1) {
    result._elements = _elements;
    result._currentPoint = _currentPoint;
    result._subpathStart = _subpathStart;
    return result;
  }
  auto polylines = flattened(0.01);
  for (auto& polyline : polylines) {
    // Makes the closing edge an ordinary segment, so that the trim can begin or end on it.
    if (polyline.closed && polyline.points.size() > 1) polyline.points.push_back(polyline.points.front());
  }
  double total = 0;
  for (const auto& polyline : polylines) {
    for (std::size_t i = 1; i < polyline.points.size(); ++i) {
      total += distance(polyline.points[i - 1], polyline.points[i]);
    }
  }
  if (total <= 0) return result;
  double from = startFraction * total;
  double to = endFraction * total;
  double walked = 0;
  for (const auto& polyline : polylines) {
    // Reset for each polyline, so every subpath reached gets its own moveTo() and the gap between
    // two subpaths is neither drawn nor counted in the length.
    bool started = false;
    for (std::size_t i = 1; i < polyline.points.size(); ++i) {
      Point a = polyline.points[i - 1];
      Point b = polyline.points[i];
      double length = distance(a, b);
      double segmentStart = walked;
      double segmentEnd = walked + length;
      walked = segmentEnd;
      if (segmentEnd < from || segmentStart > to || length <= 0) continue;
      double t0 = std::clamp((from - segmentStart) / length, 0.0, 1.0);
      double t1 = std::clamp((to - segmentStart) / length, 0.0, 1.0);
      if (!started) {
        result.moveTo(lerp(a, b, t0));
        started = true;
      }
      result.lineTo(lerp(a, b, t1));
    }
  }
  return result;
}

void BezierPath::setDashPattern(std::vector<double> pattern, double phase) {
  _dashPattern = std::move(pattern);
  _dashPhase = phase;
}

// Copies the drawing style but no elements. trimmed() depends on it, so a new style field must be
// added here or trimmed paths will lose it.
void BezierPath::copyAttributes(const BezierPath& other) {
  _lineWidth = other._lineWidth;
  _lineCap = other._lineCap;
  _lineJoin = other._lineJoin;
  _miterLimit = other._miterLimit;
  _fillRule = other._fillRule;
  _dashPattern = other._dashPattern;
  _dashPhase = other._dashPhase;
}

}  // namespace graphics
