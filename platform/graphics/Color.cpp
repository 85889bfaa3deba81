/*
 * Converts colours between straight floating-point components, hex text and premultiplied ARGB32
 * words, and blends two of them. Both blends weight each component by its alpha, mix, then divide
 * by the resulting alpha, returning clear() first when that alpha is 0 so that nothing divides by
 * zero. They clamp the alphas to 0...1 but not the colour components.
 */
#include "platform/graphics/Color.h"

#include <algorithm>
#include <cmath>

#include "platform/foundation/Text.h"

namespace graphics {

namespace {

double clamp01(double value) {
  if (!(value > 0)) return 0;  // also catches NaN
  return std::min(value, 1.0);
}

std::uint32_t toByte(double value) {
  return static_cast<std::uint32_t>(std::lround(clamp01(value) * 255));
}

}  // namespace

std::optional<Color> Color::fromHexString(std::string_view text) {
  if (text.starts_with('#')) {
    text.remove_prefix(1);
  } else if (text.starts_with("0x") || text.starts_with("0X")) {
    text.remove_prefix(2);
  }
  // At most eight digits pass, so the shifts below fill 32 bits without losing any.
  if (text.size() != 3 && text.size() != 6 && text.size() != 8) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    int digit = foundation::text::hexDigitValue(c);
    if (digit < 0) return std::nullopt;
    value = (value << 4) | static_cast<std::uint32_t>(digit);
  }
  if (text.size() == 3) {
    // Times 17 repeats a hex digit: 0xA gives 170, which is 0xAA.
    auto expand = [](std::uint32_t nibble) { return static_cast<int>(nibble * 17); };
    return rgb255(expand((value >> 8) & 0xf), expand((value >> 4) & 0xf), expand(value & 0xf));
  }
  if (text.size() == 6) return hex(value);
  return hex(value & 0xffffff, ((value >> 24) & 0xff) / 255.0);
}

Color Color::fromPremultipliedARGB(std::uint32_t pixel) {
  std::uint32_t a = pixel >> 24;
  if (a == 0) return clear();
  double alpha = a / 255.0;
  // A channel larger than its alpha would divide to more than 1, hence the min.
  auto component = [&](int shift) { return std::min(1.0, ((pixel >> shift) & 0xff) / 255.0 / alpha); };
  return {component(16), component(8), component(0), alpha};
}

std::uint32_t Color::premultipliedARGB() const {
  double a = clamp01(alpha);
  return (toByte(a) << 24) | (toByte(red * a) << 16) | (toByte(green * a) << 8) | toByte(blue * a);
}

Color Color::interpolated(const Color& other, double t) const {
  t = clamp01(t);
  double a0 = clamp01(alpha);
  double a1 = clamp01(other.alpha);
  double a = a0 + (a1 - a0) * t;
  if (a <= 0) return clear();
  // Opaque red halfway to clear: a is 0.5 and red is (1 + (0 - 1) * 0.5) / 0.5 = 1, so only the
  // alpha fades.
  auto mix = [&](double c0, double c1) { return (c0 * a0 + (c1 * a1 - c0 * a0) * t) / a; };
  return {mix(red, other.red), mix(green, other.green), mix(blue, other.blue), a};
}

Color Color::over(const Color& background) const {
  double a0 = clamp01(alpha);
  double a1 = clamp01(background.alpha);
  double a = a0 + a1 * (1 - a0);
  if (a <= 0) return clear();
  auto mix = [&](double top, double bottom) { return (top * a0 + bottom * a1 * (1 - a0)) / a; };
  return {mix(red, background.red), mix(green, background.green), mix(blue, background.blue), a};
}

}  // namespace graphics
