// An RGBA colour with components from 0 to 1 (not premultiplied).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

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
  // 0xRRGGBB.
  static constexpr Color hex(std::uint32_t rgb, double alpha = 1) {
    return rgb255(static_cast<int>((rgb >> 16) & 0xff), static_cast<int>((rgb >> 8) & 0xff),
                  static_cast<int>(rgb & 0xff), alpha);
  }
  static constexpr Color white(double white, double alpha = 1) { return {white, white, white, alpha}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color whiteColor() { return {1, 1, 1, 1}; }

  // "#RGB", "#RRGGBB" or "#AARRGGBB" (the "#" or "0x" prefix is optional);
  // nullopt for anything else.
  static std::optional<Color> fromHexString(std::string_view text);
  // A premultiplied ARGB32 pixel back to a colour (clear for alpha 0).
  static Color fromPremultipliedARGB(std::uint32_t pixel);

  constexpr Color withAlpha(double newAlpha) const { return {red, green, blue, newAlpha}; }
  constexpr bool isClear() const { return alpha <= 0; }
  // Premultiplied ARGB32 as stored in an Image pixel (components clamped to 0...1).
  std::uint32_t premultipliedARGB() const;
  // The colour a fraction t of the way from this colour to other, interpolated
  // in premultiplied space so a fade to clear does not darken.
  Color interpolated(const Color& other, double t) const;
  // This colour composited over background (source-over).
  Color over(const Color& background) const;

  bool operator==(const Color&) const = default;
};

}  // namespace graphics
