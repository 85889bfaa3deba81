// The values a layer property can take in an animation, and how they blend.
#pragma once

#include <variant>

#include "platform/foundation/Geometry.h"
#include "platform/graphics/Color.h"

namespace ui {

using AnimatableValue = std::variant<double, foundation::Point, foundation::Size, foundation::Rect,
                                     graphics::Color, foundation::AffineTransform>;

// The value a fraction t of the way from `from` to `to` (t may leave 0...1 for
// springs that overshoot). Values of different kinds jump at t >= 0.5, except
// that a number blends with a transform as its scale. Transforms blend their
// translation, scale and rotation parts, so a rotation turns instead of
// shrinking through the middle.
AnimatableValue interpolate(const AnimatableValue& from, const AnimatableValue& to, double t);

// from + by, for animations given a "by" value.
AnimatableValue add(const AnimatableValue& from, const AnimatableValue& by);

// The parts of an affine transform: translation, then rotation, then scale.
struct TransformParts {
  double translationX = 0;
  double translationY = 0;
  double scaleX = 1;
  double scaleY = 1;
  double rotation = 0;  // radians

  static TransformParts of(const foundation::AffineTransform& transform);
  foundation::AffineTransform transform() const;
};

}  // namespace ui
