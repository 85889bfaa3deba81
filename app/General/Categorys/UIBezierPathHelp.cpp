/*
 * Flattens a path into a list of its raw points and measures that list, either as a bounding box
 * or as an average. Control points count like end points, so the box can be larger than the drawn
 * curve.
 */
#include "app/General/Categorys/UIBezierPathHelp.h"

#include <algorithm>
#include <vector>

#include "platform/graphics/BezierPath.h"

namespace {

// Every point of the path: end points and control points alike.
std::vector<foundation::Point> pathPoints(const graphics::BezierPath& path) {
  using Type = graphics::BezierPath::ElementType;
  std::vector<foundation::Point> points;
  for (const auto& element : path.elements()) {
    switch (element.type) {
      case Type::moveTo:
      case Type::lineTo:
        points.push_back(element.points[0]);
        break;
      case Type::quadCurveTo:
        // A quadratic curve has one control point and one end point, so only the first two slots
        // are taken.
        points.insert(points.end(), element.points.begin(), element.points.begin() + 2);
        break;
      case Type::curveTo:
        points.insert(points.end(), element.points.begin(), element.points.end());
        break;
      // Closing brings no point of its own, so the start isn't counted twice in the mean.
      case Type::closeSubpath:
        break;
    }
  }
  return points;
}

}  // namespace

foundation::Rect UIBezierPathHelp::realRectOfBezierPath(const graphics::BezierPath& path) {
  // With the origin included, the points (10, 10) and (30, 20) give the box (0, 0, 30, 20).
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (const foundation::Point& point : pathPoints(path)) {
    minX = std::min(minX, point.x);
    minY = std::min(minY, point.y);
    maxX = std::max(maxX, point.x);
    maxY = std::max(maxY, point.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

foundation::Point UIBezierPathHelp::centerAtBezierPath(const graphics::BezierPath& path) {
  const std::vector<foundation::Point> points = pathPoints(path);
  // An empty list would otherwise lead to a division by zero below.
  if (points.empty()) return {};
  foundation::Point sum;
  for (const foundation::Point& point : points) {
    sum.x += point.x;
    sum.y += point.y;
  }
  return {sum.x / points.size(), sum.y / points.size()};
}
