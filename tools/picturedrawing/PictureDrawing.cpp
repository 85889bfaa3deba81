/*
 * Builds the paths and strokes the picture tools share, and renders a draw callback into an image
 * or a PNG file. Callers gather shapes in a BezierPath and paint it themselves; only drawPicture
 * opens a bitmap, and writePicturePNG goes through it.
 */
#include "tools/picturedrawing/PictureDrawing.h"

#include <cmath>
#include <cstdio>

#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"

namespace picturedrawing {

using foundation::Point;
using foundation::Size;
using graphics::BezierPath;

void stroke(graphics::DrawingContext& context, BezierPath path, graphics::Color color, double width) {
  path.setLineWidth(width);
  path.setLineCap(BezierPath::LineCap::round);
  path.setLineJoin(BezierPath::LineJoin::round);
  context.strokePath(path, color);
}

// Each call starts a subpath of its own, so several calls on one path gather separate lines for a
// single stroke. An empty list adds nothing.
void addLines(BezierPath& path, std::initializer_list<Point> points, double unit) {
  bool first = true;
  for (const Point& point : points) {
    const Point scaled{point.x * unit, point.y * unit};
    if (first) {
      path.moveTo(scaled);
    } else {
      path.lineTo(scaled);
    }
    first = false;
  }
}

void addPolygon(BezierPath& path, std::initializer_list<Point> points, double unit) {
  addLines(path, points, unit);
  path.closeSubpath();
}

BezierPath starPath(Point center, double outer, double inner) {
  BezierPath star;
  for (int i = 0; i < 10; ++i) {
    const double r = i % 2 == 0 ? outer : inner;
    // Starts at -90 degrees, which is up because y grows downward, and steps by 36, so outer and
    // inner corners take turns.
    const double angle = -kPi / 2 + i * kPi / 5;
    const Point p{center.x + r * std::cos(angle), center.y + r * std::sin(angle)};
    if (i == 0) {
      star.moveTo(p);
    } else {
      star.lineTo(p);
    }
  }
  star.closeSubpath();
  return star;
}

BezierPath heartPath(const foundation::Rect& box) {
  // Laid out on a 16 by 16 grid.
  const double u = box.width() / 16;
  // Both axes use the unit taken from the width, so the height of box plays no part: a 10 wide box
  // puts the point 8.75 below its top.
  const auto at = [&](double x, double y) { return Point{box.x() + x * u, box.y() + y * u}; };
  BezierPath heart;
  heart.moveTo(at(8, 14));
  heart.curveTo(at(1, 7.5), at(4, 11.5), at(1, 9.5));
  heart.curveTo(at(8, 4), at(1, 2.5), at(6.5, 1.5));
  heart.curveTo(at(15, 7.5), at(9.5, 1.5), at(15, 2.5));
  heart.curveTo(at(8, 14), at(15, 9.5), at(12, 11.5));
  heart.closeSubpath();
  return heart;
}

BezierPath personPath(const foundation::Rect& box) {
  const double w = box.width();
  const double h = box.height();
  // The radius follows the width and the centre the height: in a 10 by 13 box the head spans y
  // 1.11 to 5.91 and the shoulders start at 7.28.
  BezierPath person = BezierPath::circle({box.x() + w * 0.5, box.y() + h * 0.27}, w * 0.24);
  BezierPath body;
  body.moveTo({box.x(), box.maxY()});
  body.curveTo({box.x() + w * 0.5, box.y() + h * 0.56}, {box.x(), box.y() + h * 0.72},
               {box.x() + w * 0.2, box.y() + h * 0.56});
  body.curveTo({box.maxX(), box.maxY()}, {box.x() + w * 0.8, box.y() + h * 0.56}, {box.maxX(), box.y() + h * 0.72});
  body.closeSubpath();
  person.appendPath(body);
  return person;
}

std::shared_ptr<const graphics::Image> drawPicture(Size size, const DrawFunction& draw, bool opaque) {
  auto bitmap = graphics::BitmapContext::begin(size, opaque, 2);
  draw(bitmap->context(), size);
  return bitmap->finishImage();
}

bool writePicturePNG(const std::filesystem::path& path, Size size, const DrawFunction& draw) {
  auto image = drawPicture(size, draw);
  const bool written = image && image->writePNG(path);
  if (!written) std::fprintf(stderr, "failed: %s\n", path.string().c_str());
  return written;
}

}  // namespace picturedrawing
