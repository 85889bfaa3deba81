// Whole device pixels under positions that went through transforms: a
// position a rounding error away from a whole pixel counts as on it, so that
// a layer snapped to whole pixels lands on the same pixels however its
// offset was added up.
#pragma once

#include <cmath>

namespace graphics::DevicePixel {

// Half the finest step the pixel pipeline tells apart (1/65536 of a pixel).
inline constexpr double kHair = 1.0 / 131072;

// The whole pixel at or below position.
inline double floor(double position) {
  const double whole = std::round(position);
  return std::abs(position - whole) <= kHair ? whole : std::floor(position);
}

// The whole pixel at or above position.
inline double ceil(double position) {
  const double whole = std::round(position);
  return std::abs(position - whole) <= kHair ? whole : std::ceil(position);
}

// Whether position is on a whole pixel.
inline bool isWhole(double position) { return std::abs(position - std::round(position)) <= kHair; }

}  // namespace graphics::DevicePixel
