/*
 * Does plane geometry on rectangles and transforms and converts the values to and from brace text.
 * Rectangles may carry a negative width or height, so most rectangle operations go through the min
 * and max edges, which sort the two ends first. Transforms multiply row vectors from the left, so
 * in a product the left operand acts first. Writing builds text from shortest round-trip numbers;
 * reading runs one forward-only cursor over the text and accepts it only if the whole text
 * matches, giving zero values otherwise. Nothing here keeps state between calls.
 */
#include "platform/foundation/Geometry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

namespace foundation {

namespace {

// Below this the determinant counts as zero: such a transform squashes the
// plane onto a line and has no inverse.
constexpr double kSingularDeterminant = 1e-12;

// Shortest text that reads back as the same double; -0 is written as 0.
std::string numberText(double value) {
  if (value == 0) {
    return "0";
  }
  // The shortest form of a double needs at most 24 characters, as in -2.2250738585072014e-308, so
  // 32 are enough. Infinity and NaN are written as words, which the reader below refuses.
  std::array<char, 32> buffer{};
  auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
  if (error != std::errc{}) {
    return "0";
  }
  return std::string(buffer.data(), end);
}

// A reader for the brace forms: a group is "{" items "}" with items
// separated by commas, where an item is a number or a nested group.
class BraceReader {
 public:
  // Only a view is kept, so the text must outlive the reader.
  explicit BraceReader(std::string_view text) : _text(text) {}

  // Reads a group of exactly `count` numbers.
  bool numbers(double* out, std::size_t count) {
    // On failure some of out may already be overwritten, so callers use it only after true.
    if (!expect('{')) {
      return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
      if (i > 0 && !expect(',')) {
        return false;
      }
      if (!number(out[i])) {
        return false;
      }
    }
    return expect('}');
  }

  // A mismatch consumes blanks but never the character itself.
  bool expect(char c) {
    skipBlanks();
    if (_position < _text.size() && _text[_position] == c) {
      ++_position;
      return true;
    }
    return false;
  }

  // Lets callers refuse trailing text: "{1, 2} x" fails here although its group is well formed.
  bool atEnd() {
    skipBlanks();
    return _position == _text.size();
  }

 private:
  void skipBlanks() {
    while (_position < _text.size() &&
           (_text[_position] == ' ' || _text[_position] == '\t' || _text[_position] == '\n' ||
            _text[_position] == '\r')) {
      ++_position;
    }
  }

  bool number(double& out) {
    skipBlanks();
    std::size_t start = _position;
    if (start < _text.size() && _text[start] == '+') {
      ++start;  // from_chars takes '-' but not '+'
    }
    const char* first = _text.data() + start;
    const char* last = _text.data() + _text.size();
    // from_chars ignores the locale, so the decimal separator is a point everywhere. It also
    // accepts "inf" and "nan", which the isfinite test turns away, and it reports an error for
    // values out of range such as 1e999.
    auto [end, error] = std::from_chars(first, last, out, std::chars_format::general);
    if (error != std::errc{} || end == first || !std::isfinite(out)) {
      return false;
    }
    _position = static_cast<std::size_t>(end - _text.data());
    return true;
  }

  std::string_view _text;
  std::size_t _position = 0;
};

bool readFlat(std::string_view text, double* out, std::size_t count) {
  BraceReader reader(text);
  return reader.numbers(out, count) && reader.atEnd();
}

}  // namespace

// MARK: - Rect

double Rect::minX() const { return std::min(origin.x, origin.x + size.width); }
double Rect::minY() const { return std::min(origin.y, origin.y + size.height); }
double Rect::maxX() const { return std::max(origin.x, origin.x + size.width); }
double Rect::maxY() const { return std::max(origin.y, origin.y + size.height); }

Rect Rect::standardized() const { return Rect(minX(), minY(), maxX() - minX(), maxY() - minY()); }

// The half-open test gives a point on the edge shared by two neighbours to just one of them. A
// rect with zero width or height contains no point.
bool Rect::contains(Point point) const {
  return point.x >= minX() && point.x < maxX() && point.y >= minY() && point.y < maxY();
}

// Unlike the point test, all edges count as inside, so a rect contains itself.
bool Rect::contains(const Rect& other) const {
  return other.minX() >= minX() && other.maxX() <= maxX() && other.minY() >= minY() &&
         other.maxY() <= maxY();
}

// The strict comparison also means an empty rect intersects nothing, even when it lies inside the
// other.
bool Rect::intersects(const Rect& other) const {
  return std::max(minX(), other.minX()) < std::min(maxX(), other.maxX()) &&
         std::max(minY(), other.minY()) < std::min(maxY(), other.maxY());
}

Rect Rect::intersection(const Rect& other) const {
  // Without this test, disjoint rects would give a negative width or height, which the edge
  // methods would read as a flipped rect with a real area.
  if (!intersects(other)) {
    return Rect();
  }
  double left = std::max(minX(), other.minX());
  double top = std::max(minY(), other.minY());
  double right = std::min(maxX(), other.maxX());
  double bottom = std::min(maxY(), other.maxY());
  return Rect(left, top, right - left, bottom - top);
}

// Empty rects are not skipped: joining Rect(10, 10, 5, 5) with Rect() gives {{0, 0}, {15, 15}}.
Rect Rect::unionWith(const Rect& other) const {
  double left = std::min(minX(), other.minX());
  double top = std::min(minY(), other.minY());
  double right = std::max(maxX(), other.maxX());
  double bottom = std::max(maxY(), other.maxY());
  return Rect(left, top, right - left, bottom - top);
}

Rect Rect::offsetBy(double dx, double dy) const {
  return Rect(origin.x + dx, origin.y + dy, size.width, size.height);
}

Rect Rect::insetBy(double dx, double dy) const {
  Rect r = standardized();
  double width = r.size.width - 2 * dx;
  double height = r.size.height - 2 * dy;
  // One overshooting axis empties both: Rect(0, 0, 10, 10) inset by (6, 0) has width -2 and
  // becomes {{5, 5}, {0, 0}}.
  if (width < 0 || height < 0) {
    // Inset past its middle: nothing is left but the centre.
    return Rect(r.midX(), r.midY(), 0, 0);
  }
  return Rect(r.origin.x + dx, r.origin.y + dy, width, height);
}

// Works on the raw origin and size, with no standardizing and no clamp: width 10 with left and
// right insets of 6 gives width -2.
Rect Rect::insetBy(const EdgeInsets& insets) const {
  return Rect(origin.x + insets.left, origin.y + insets.top,
              size.width - insets.left - insets.right, size.height - insets.top - insets.bottom);
}

// Rounds outward so the result covers the original: Rect(0.5, 0.5, 1, 1) becomes {{0, 0}, {2, 2}}.
Rect Rect::integral() const {
  double left = std::floor(minX());
  double top = std::floor(minY());
  double right = std::ceil(maxX());
  double bottom = std::ceil(maxY());
  return Rect(left, top, right - left, bottom - top);
}

// MARK: - AffineTransform

AffineTransform AffineTransform::translation(double tx, double ty) {
  return AffineTransform{1, 0, 0, 1, tx, ty};
}

AffineTransform AffineTransform::scale(double sx, double sy) {
  return AffineTransform{sx, 0, 0, sy, 0, 0};
}

AffineTransform AffineTransform::rotation(double radians) {
  double cosine = std::cos(radians);
  double sine = std::sin(radians);
  return AffineTransform{cosine, sine, -sine, cosine, 0, 0};
}

// The matrix product this * o. The translation passes through o's linear part before o's own is
// added: scale(2, 2).concat(translation(10, 0)) takes x = 1 to 12, whereas scale(2,
// 2).translated(10, 0) takes it to 22.
AffineTransform AffineTransform::concat(const AffineTransform& o) const {
  return AffineTransform{a * o.a + b * o.c,         a * o.b + b * o.d,
                         c * o.a + d * o.c,         c * o.b + d * o.d,
                         tx * o.a + ty * o.c + o.tx, tx * o.b + ty * o.d + o.ty};
}

// The new step comes first, then this transform, as the platform's
// translate/scale/rotate functions do.
AffineTransform AffineTransform::translated(double dx, double dy) const {
  return translation(dx, dy).concat(*this);
}

AffineTransform AffineTransform::scaled(double sx, double sy) const {
  return scale(sx, sy).concat(*this);
}

AffineTransform AffineTransform::rotated(double radians) const {
  return rotation(radians).concat(*this);
}

AffineTransform AffineTransform::inverted() const {
  double determinant = a * d - b * c;
  // The limit is absolute, so a uniform scale of 1e-7 (determinant 1e-14) also yields the
  // identity. Callers cannot tell that fallback from a real inverse.
  if (!std::isfinite(determinant) || std::fabs(determinant) < kSingularDeterminant) {
    return identity();
  }
  double ia = d / determinant;
  double ib = -b / determinant;
  double ic = -c / determinant;
  double id = a / determinant;
  // The translation is undone through the inverted linear part: for scale 2 and tx 10 the new tx
  // is -5, so 12 maps to 6 - 5 = 1.
  return AffineTransform{ia, ib, ic, id, -(tx * ia + ty * ic), -(tx * ib + ty * id)};
}

Point AffineTransform::apply(Point p) const {
  return Point{a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
}

// A size has no position, so the translation is left out. Mirroring can make the result negative.
Size AffineTransform::apply(Size s) const {
  return Size{a * s.width + c * s.height, b * s.width + d * s.height};
}

Rect AffineTransform::apply(const Rect& rect) const {
  const std::array<Point, 4> corners{Point{rect.minX(), rect.minY()}, Point{rect.maxX(), rect.minY()},
                                     Point{rect.minX(), rect.maxY()}, Point{rect.maxX(), rect.maxY()}};
  // The box starts from a real corner; starting from zeros would always draw the origin into it. A
  // quarter turn of Rect(0, 0, 4, 2) gives {{-2, 0}, {2, 4}}, up to rounding.
  Point first = apply(corners[0]);
  double left = first.x, right = first.x, top = first.y, bottom = first.y;
  for (std::size_t i = 1; i < corners.size(); ++i) {
    Point p = apply(corners[i]);
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return Rect(left, top, right - left, bottom - top);
}

// MARK: - Transform3D

Transform3D Transform3D::rotationX(double radians) {
  Transform3D t;
  double cosine = std::cos(radians);
  double sine = std::sin(radians);
  t.m[1][1] = cosine;
  t.m[1][2] = sine;
  t.m[2][1] = -sine;
  t.m[2][2] = cosine;
  return t;
}

// apply never reads row 2, so m34 has no effect on a flat point until concat carries it into row
// 1. After rotationX(angle).concat(...), m[1][3] is sin(angle) * m34.
Transform3D Transform3D::withPerspective(double m34) const {
  Transform3D t = *this;
  t.m[2][3] = m34;
  return t;
}

Transform3D Transform3D::concat(const Transform3D& other) const {
  Transform3D t;
  for (int row = 0; row < 4; ++row) {
    for (int column = 0; column < 4; ++column) {
      double sum = 0;
      for (int k = 0; k < 4; ++k) {
        sum += m[row][k] * other.m[k][column];
      }
      t.m[row][column] = sum;
    }
  }
  return t;
}

Point Transform3D::apply(Point p) const {
  // The point is (x, y, 0, 1); the result is divided by its w.
  double x = p.x * m[0][0] + p.y * m[1][0] + m[3][0];
  double y = p.x * m[0][1] + p.y * m[1][1] + m[3][1];
  // With a 30 degree rotation and m34 of -1/500, y = 100 gives w = 1 - 100 * 0.5 / 500 = 0.9, so x
  // = 90 lands at 100.
  double w = p.x * m[0][3] + p.y * m[1][3] + m[3][3];
  if (w == 0 || !std::isfinite(w)) {
    return Point{x, y};  // at the eye plane: no meaningful projection
  }
  return Point{x / w, y / w};
}

// Compares exactly, with no tolerance for rounding.
bool Transform3D::isAffine() const {
  return m[0][2] == 0 && m[0][3] == 0 && m[1][2] == 0 && m[1][3] == 0 && m[2][0] == 0 &&
         m[2][1] == 0 && m[2][2] == 1 && m[2][3] == 0 && m[3][2] == 0 && m[3][3] == 1;
}

// MARK: - Text forms

std::string toString(Point point) {
  return "{" + numberText(point.x) + ", " + numberText(point.y) + "}";
}

std::string toString(Size size) {
  return "{" + numberText(size.width) + ", " + numberText(size.height) + "}";
}

std::string toString(const Rect& rect) {
  return "{" + toString(rect.origin) + ", " + toString(rect.size) + "}";
}

std::string toString(const EdgeInsets& insets) {
  return "{" + numberText(insets.top) + ", " + numberText(insets.left) + ", " +
         numberText(insets.bottom) + ", " + numberText(insets.right) + "}";
}

// Malformed text and "{0, 0}" give the same result.
Point pointFromString(std::string_view text) {
  double values[2];
  if (!readFlat(text, values, 2)) {
    return Point{};
  }
  return Point{values[0], values[1]};
}

Size sizeFromString(std::string_view text) {
  double values[2];
  if (!readFlat(text, values, 2)) {
    return Size{};
  }
  return Size{values[0], values[1]};
}

Rect rectFromString(std::string_view text) {
  BraceReader reader(text);
  double origin[2];
  double size[2];
  // One reader is shared by the whole chain, and || runs it left to right, so each call resumes
  // where the last stopped: outer brace, origin group, comma, size group, closing brace.
  if (!reader.expect('{') || !reader.numbers(origin, 2) || !reader.expect(',') ||
      !reader.numbers(size, 2) || !reader.expect('}') || !reader.atEnd()) {
    return Rect{};
  }
  return Rect(origin[0], origin[1], size[0], size[1]);
}

EdgeInsets edgeInsetsFromString(std::string_view text) {
  double values[4];
  if (!readFlat(text, values, 4)) {
    return EdgeInsets{};
  }
  // Filled by position, so the order top, left, bottom, right must match both the struct's fields
  // and toString.
  return EdgeInsets{values[0], values[1], values[2], values[3]};
}

}  // namespace foundation
