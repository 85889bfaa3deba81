// Laying a template's panels onto a page's canvas. Template points are in
// design pixels at scale 2; the canvas is in points.
#pragma once

#include <optional>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/foundation/Value.h"
#include "platform/graphics/BezierPath.h"

class StoryBoardGeometry {
 public:
  // The design canvas of "SuperViewInfo", halved.
  static foundation::Size superSize(const foundation::Value& superViewInfo);
  // The bounding box of the point texts, halved and scaled from superSize to
  // canvasSize; the zero rectangle without points.
  static foundation::Rect rectWithArray(const foundation::Value& pointArray, foundation::Size superSize,
                                        foundation::Size canvasSize);
  // The outline in the panel's own coordinates: none without "pointArray",
  // the whole rectangle with fewer than 3 points, else the closed polygon.
  static std::optional<graphics::BezierPath> outline(const foundation::Value& panel, foundation::Size superSize,
                                                     foundation::Size canvasSize);
  // Every component divided by scale; a scale of 0 or less counts as 1.
  static foundation::Rect rectScaleWithRect(const foundation::Rect& rect, double scale);
  static foundation::Point pointScaleWithPoint(foundation::Point point, double scale);
  static foundation::Size sizeScaleWithSize(foundation::Size size, double scale);
};
