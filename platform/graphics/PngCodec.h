// PNG through libpng's simplified API (errors come back as failures).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/Forward.h"

namespace graphics {

class PngCodec {
 public:
  // nullptr for garbage or truncated data.
  static std::shared_ptr<const Image> decode(std::span<const std::uint8_t> bytes, double scale);
  // RGB for an opaque picture, RGBA otherwise.
  static std::optional<std::vector<std::uint8_t>> encode(const Image& image);
};

}  // namespace graphics
