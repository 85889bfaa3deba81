/*
 * Turns a template's point texts into panel frames and outlines on a real canvas. Coordinates are
 * first halved from design pixels to points, then stretched by canvas size over design size,
 * separately for each axis. The outline uses the same factors as the frame and subtracts the
 * frame's origin, so both must be computed from the same superSize and canvasSize to fit together.
 */
#include "app/ImageEditor/Model/StoryBoardGeometry.h"

#include <algorithm>
#include <string>

namespace {

double usableScale(double scale) { return scale <= 0 ? 1 : scale; }

// A design side of 0, as superSize() gives when "size" is missing, yields a factor of 0: the panel
// collapses instead of getting infinite coordinates.
double ratio(double to, double from) { return from == 0 ? 0 : to / from; }

std::vector<foundation::Point> pointsOf(const foundation::Value& pointArray) {
  std::vector<foundation::Point> points;
  if (!pointArray.is_array()) return points;
  for (const auto& text : pointArray) {
    // Entries that are not text or are empty are dropped, so they count neither for the box nor
    // towards the 3 points a polygon needs.
    if (!text.is_string() || text.get<std::string>().empty()) continue;
    points.push_back(foundation::pointFromString(text.get<std::string>()));
  }
  return points;
}

}  // namespace

foundation::Size StoryBoardGeometry::superSize(const foundation::Value& superViewInfo) {
  const foundation::Value* size = superViewInfo.is_object() && superViewInfo.contains("size")
                                      ? &superViewInfo["size"] : nullptr;
  if (!size || !size->is_string()) return {};
  return sizeScaleWithSize(foundation::sizeFromString(size->get<std::string>()), 2);
}

foundation::Rect StoryBoardGeometry::rectWithArray(const foundation::Value& pointArray, foundation::Size superSize,
                                                   foundation::Size canvasSize) {
  const auto points = pointsOf(pointArray);
  if (points.empty()) return {};
  // The maxima start at 0, so the box presumes coordinates of 0 or more.
  double minX = 2147483647, minY = 2147483647, maxX = 0, maxY = 0;
  for (const auto& point : points) {
    minX = std::min(minX, point.x);
    minY = std::min(minY, point.y);
    maxX = std::max(maxX, point.x);
    maxY = std::max(maxY, point.y);
  }
  // Points (100,200) and (300,400) give the box {100,200,200,200}, halved {50,100,100,100}. With a
  // superSize of 320x480 and a canvas of 160x240 both factors are 0.5, and the result is
  // {25,50,50,50}.
  const foundation::Rect half = rectScaleWithRect({minX, minY, maxX - minX, maxY - minY}, 2);
  const double sx = ratio(canvasSize.width, superSize.width);
  const double sy = ratio(canvasSize.height, superSize.height);
  return {half.x() * sx, half.y() * sy, half.width() * sx, half.height() * sy};
}

std::optional<graphics::BezierPath> StoryBoardGeometry::outline(const foundation::Value& panel,
                                                                foundation::Size superSize,
                                                                foundation::Size canvasSize) {
  if (!panel.is_object() || !panel.contains("pointArray")) return std::nullopt;
  const foundation::Value& pointArray = panel["pointArray"];
  const foundation::Rect frame = rectWithArray(pointArray, superSize, canvasSize);
  const auto points = pointsOf(pointArray);
  graphics::BezierPath path;
  // Fewer than 3 points enclose no area, so two opposite corners are enough to describe a
  // rectangular panel.
  if (points.size() < 3) {
    path.moveTo({0, 0});
    path.lineTo({frame.width(), 0});
    path.lineTo({frame.width(), frame.height()});
    path.lineTo({0, frame.height()});
    path.closeSubpath();
    return path;
  }
  const double sx = ratio(canvasSize.width, superSize.width);
  const double sy = ratio(canvasSize.height, superSize.height);
  bool first = true;
  for (const auto& point : points) {
    const foundation::Point half = pointScaleWithPoint(point, 2);
    // Moves the point from the canvas to the panel's own origin: with the numbers above, (300,400)
    // becomes (150,200), then (75,100), and less the frame's origin (50,50), the panel's far
    // corner.
    const foundation::Point local{half.x * sx - frame.x(), half.y * sy - frame.y()};
    if (first) path.moveTo(local); else path.lineTo(local);
    first = false;
  }
  path.closeSubpath();
  return path;
}

foundation::Rect StoryBoardGeometry::rectScaleWithRect(const foundation::Rect& rect, double scale) {
  const double s = usableScale(scale);
  return {rect.x() / s, rect.y() / s, rect.width() / s, rect.height() / s};
}

foundation::Point StoryBoardGeometry::pointScaleWithPoint(foundation::Point point, double scale) {
  const double s = usableScale(scale);
  return {point.x / s, point.y / s};
}

foundation::Size StoryBoardGeometry::sizeScaleWithSize(foundation::Size size, double scale) {
  const double s = usableScale(scale);
  return {size.width / s, size.height / s};
}
