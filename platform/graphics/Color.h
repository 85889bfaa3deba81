// An RGBA colour with components from 0 to 1.
#pragma once

#include <cstdint>

namespace graphics {

struct Color {
  double red = 0;
  double green = 0;
  double blue = 0;
  double alpha = 0;

  static constexpr Color rgba(double red, double green, double blue, double alpha = 1) {
    return {red, green, blue, alpha};
  }
  // Components from 0 to 255.
  static constexpr Color rgb255(int red, int green, int blue, double alpha = 1) {
    return {red / 255.0, green / 255.0, blue / 255.0, alpha};
  }
  static constexpr Color white(double white, double alpha = 1) { return {white, white, white, alpha}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color whiteColor() { return {1, 1, 1, 1}; }

  constexpr Color withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }
  constexpr bool isClear() const { return alpha <= 0; }
  // Premultiplied ARGB32 as stored in an Image pixel.
  std::uint32_t premultipliedARGB() const;

  bool operator==(const Color&) const = default;
};

}  // namespace graphics
