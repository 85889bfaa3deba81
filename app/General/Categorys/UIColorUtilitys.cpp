#include "app/General/Categorys/UIColorUtilitys.h"

#include <cstdlib>
#include <string>

graphics::Color UIColorUtilitys::changeColorToRGB(std::string_view text) { return changeColorToRGB(text, 1); }

graphics::Color UIColorUtilitys::changeColorToRGB(std::string_view text, double alpha) {
  // strtoul's own reading: blanks, a sign, "0x", then hex digits of either case.
  const std::string bytes(text);
  const unsigned long value = std::strtoul(bytes.c_str(), nullptr, 16);
  return graphics::Color::hex(static_cast<std::uint32_t>(value & 0xFFFFFF), alpha);
}

graphics::Color UIColorUtilitys::red(double red, double green, double blue, double alpha) {
  return graphics::Color::rgba(red / 255.0, green / 255.0, blue / 255.0, alpha);
}
