// A path of lines and Bézier curves with the attributes used to stroke it.
//
// Coordinates are points with y growing downwards. Angles are radians from the
// positive x axis; "clockwise" means clockwise on screen, that is with growing
// angles. Arcs, ovals and rounded corners are stored as cubic curves.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"

namespace graphics {

class BezierPath {
 public:
  enum class ElementType { moveTo, lineTo, quadCurveTo, curveTo, closeSubpath };

  // moveTo and lineTo use points[0]; quadCurveTo has the control point in
  // points[0] and the end in points[1]; curveTo has the two control points in
  // points[0] and points[1] and the end in points[2]; closeSubpath uses none.
  struct Element {
    ElementType type = ElementType::moveTo;
    std::array<Point, 3> points{};
    bool operator==(const Element&) const = default;
  };

  enum class LineCap { butt, round, square };
  enum class LineJoin { miter, round, bevel };
  enum class FillRule { nonZero, evenOdd };

  struct CornerRadii {
    double topLeft = 0;
    double topRight = 0;
    double bottomLeft = 0;
    double bottomRight = 0;
  };

  // Corner masks for roundedRect.
  static constexpr unsigned kTopLeft = 1;
  static constexpr unsigned kTopRight = 2;
  static constexpr unsigned kBottomLeft = 4;
  static constexpr unsigned kBottomRight = 8;
  static constexpr unsigned kAllCorners = 15;

  // A polyline of a flattened subpath.
  struct Polyline {
    std::vector<Point> points;
    bool closed = false;
  };

  BezierPath() = default;

  static BezierPath rect(const Rect& rect);
  // An ellipse inscribed in rect.
  static BezierPath oval(const Rect& rect);
  // Radii larger than half the shorter side are reduced to it.
  static BezierPath roundedRect(const Rect& rect, double radius);
  static BezierPath roundedRect(const Rect& rect, unsigned corners, double radius);
  // Radii that do not fit a side are scaled down together until they do.
  static BezierPath roundedRect(const Rect& rect, const CornerRadii& radii);
  static BezierPath arc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
  static BezierPath circle(Point center, double radius);

  void moveTo(Point point);
  // Without a current point these start a subpath at their first point.
  void lineTo(Point point);
  void quadCurveTo(Point end, Point control);
  void curveTo(Point end, Point control1, Point control2);
  // Continues the subpath with a line to the arc's start when there is a
  // current point. A sweep of more than a full turn draws one full turn.
  void addArc(Point center, double radius, double startAngle, double endAngle, bool clockwise);
  void closeSubpath();
  void appendPath(const BezierPath& other);
  void removeAllPoints();
  void apply(const AffineTransform& transform);

  const std::vector<Element>& elements() const { return _elements; }
  bool isEmpty() const { return _elements.empty(); }
  std::optional<Point> currentPoint() const { return _currentPoint; }

  // The box of every point including control points, as the platform's path
  // bounds; a zero rectangle for an empty path.
  Rect bounds() const;
  // The tight box of the curves themselves.
  Rect pathBounds() const;
  // Whether point is inside the filled area under the path's fill rule; open
  // subpaths count as closed.
  bool contains(Point point) const;
  bool contains(Point point, FillRule rule) const;

  // Curves replaced by lines that stay within tolerance of them.
  std::vector<Polyline> flattened(double tolerance = 0.1) const;
  // The length of the flattened path, closing lines included.
  double length() const;
  // The part between two fractions (0...1) of the length, as lines, for
  // partial strokes. Attributes are kept.
  BezierPath trimmed(double startFraction, double endFraction) const;

  double lineWidth() const { return _lineWidth; }
  void setLineWidth(double width) { _lineWidth = width; }
  LineCap lineCap() const { return _lineCap; }
  void setLineCap(LineCap cap) { _lineCap = cap; }
  LineJoin lineJoin() const { return _lineJoin; }
  void setLineJoin(LineJoin join) { _lineJoin = join; }
  double miterLimit() const { return _miterLimit; }
  void setMiterLimit(double limit) { _miterLimit = limit; }
  FillRule fillRule() const { return _fillRule; }
  void setFillRule(FillRule rule) { _fillRule = rule; }
  const std::vector<double>& dashPattern() const { return _dashPattern; }
  double dashPhase() const { return _dashPhase; }
  // Lengths of dashes and gaps in turn; empty for a solid line.
  void setDashPattern(std::vector<double> pattern, double phase = 0);
  // Copies the stroke and fill attributes of other.
  void copyAttributes(const BezierPath& other);

  bool operator==(const BezierPath&) const = default;

 private:
  void appendArcCurves(Point center, double radius, double startAngle, double sweep);

  std::vector<Element> _elements;
  std::optional<Point> _currentPoint;
  std::optional<Point> _subpathStart;
  double _lineWidth = 1;
  LineCap _lineCap = LineCap::butt;
  LineJoin _lineJoin = LineJoin::miter;
  double _miterLimit = 10;
  FillRule _fillRule = FillRule::nonZero;
  std::vector<double> _dashPattern;
  double _dashPhase = 0;
};

}  // namespace graphics
