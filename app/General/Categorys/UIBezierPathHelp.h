// Measures of a path over its points (control points included).
#pragma once

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Forward.h"

class UIBezierPathHelp {
 public:
  // The box of every point and of the origin (the limits start at 0).
  static foundation::Rect realRectOfBezierPath(const graphics::BezierPath& path);
  // The mean of every point; (0, 0) for an empty path.
  static foundation::Point centerAtBezierPath(const graphics::BezierPath& path);
};
