// Points, sizes, rectangles, insets and affine transforms in points.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace foundation {

struct Point {
  double x = 0;
  double y = 0;
  bool operator==(const Point&) const = default;
};

struct Size {
  double width = 0;
  double height = 0;
  bool operator==(const Size&) const = default;
};

struct EdgeInsets {
  double top = 0;
  double left = 0;
  double bottom = 0;
  double right = 0;
  bool operator==(const EdgeInsets&) const = default;
};

struct Rect {
  Point origin;
  Size size;

  Rect() = default;
  Rect(Point origin, Size size) : origin(origin), size(size) {}
  Rect(double x, double y, double width, double height) : origin{x, y}, size{width, height} {}

  double x() const { return origin.x; }
  double y() const { return origin.y; }
  double width() const { return size.width; }
  double height() const { return size.height; }
  // Edges of the rectangle made standard (a negative width or height flips it).
  double minX() const;
  double minY() const;
  double maxX() const;
  double maxY() const;
  double midX() const { return (minX() + maxX()) / 2; }
  double midY() const { return (minY() + maxY()) / 2; }
  Point center() const { return {midX(), midY()}; }

  bool isEmpty() const { return size.width == 0 || size.height == 0; }
  Rect standardized() const;
  // Left and top edges are inside, right and bottom edges are not.
  bool contains(Point point) const;
  bool contains(const Rect& other) const;
  // True when the two overlap in an area; rects that only touch do not.
  bool intersects(const Rect& other) const;
  // An empty rect at the origin when the two do not overlap.
  Rect intersection(const Rect& other) const;
  Rect unionWith(const Rect& other) const;
  Rect offsetBy(double dx, double dy) const;
  // Standardized and shrunk on both sides; an empty rect at the centre
  // when the inset is larger than half the size.
  Rect insetBy(double dx, double dy) const;
  Rect insetBy(const EdgeInsets& insets) const;
  Rect integral() const;

  bool operator==(const Rect&) const = default;
};

// [a b 0; c d 0; tx ty 1], applied to row vectors as the phone platform does.
struct AffineTransform {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static AffineTransform identity() { return {}; }
  static AffineTransform translation(double tx, double ty);
  static AffineTransform scale(double sx, double sy);
  static AffineTransform rotation(double radians);

  bool isIdentity() const { return *this == AffineTransform{}; }
  // This transform followed by other.
  AffineTransform concat(const AffineTransform& other) const;
  AffineTransform translated(double dx, double dy) const;
  AffineTransform scaled(double sx, double sy) const;
  AffineTransform rotated(double radians) const;
  // The identity's inverse when the transform cannot be inverted.
  AffineTransform inverted() const;
  Point apply(Point point) const;
  Size apply(Size size) const;
  // The bounding box of the transformed rectangle.
  Rect apply(const Rect& rect) const;

  bool operator==(const AffineTransform&) const = default;
};

// A rotation about the x axis with perspective, for page-turn style effects.
struct Transform3D {
  double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};

  static Transform3D identity() { return {}; }
  static Transform3D rotationX(double radians);
  // A copy with the perspective term m34 set (usually -1 / eye distance).
  // For a rotation seen in perspective, rotate first and then project:
  // rotationX(angle).concat(identity().withPerspective(-1.0 / 500)).
  Transform3D withPerspective(double m34) const;
  // This transform followed by other.
  Transform3D concat(const Transform3D& other) const;
  // The point (x, y, 0, 1) transformed and divided by its w.
  Point apply(Point point) const;
  bool isAffine() const;
};

// Text forms "{x, y}", "{w, h}", "{{x, y}, {w, h}}", "{top, left, bottom, right}".
std::string toString(Point point);
std::string toString(Size size);
std::string toString(const Rect& rect);
std::string toString(const EdgeInsets& insets);
// Malformed text gives zero values, as the platform's parsers do.
Point pointFromString(std::string_view text);
Size sizeFromString(std::string_view text);
Rect rectFromString(std::string_view text);
EdgeInsets edgeInsetsFromString(std::string_view text);

}  // namespace foundation
