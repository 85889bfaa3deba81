// A PNG writer for pictures written often and read rarely (shots of the
// screen, test pictures): every row with the left-neighbour filter, one
// IDAT compressed by libdeflate at its fastest level.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

namespace graphics {

class PngFastEncoder {
 public:
  // pixels: premultiplied ARGB rows. RGB when opaque, RGBA otherwise.
  static std::optional<std::vector<std::uint8_t>> encode(std::span<const std::uint32_t> pixels, std::size_t width,
                                                         std::size_t height, bool opaque);
};

}  // namespace graphics
