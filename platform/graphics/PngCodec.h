// PNG through libpng (errors come back as failures). A decode reserves
// what it holds from the DecodeBudget first.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "platform/graphics/Forward.h"

namespace graphics {

class PngCodec {
 public:
  struct PixelSize {
    int width = 0;
    int height = 0;
  };
  // nullptr for garbage or truncated data.
  static std::shared_ptr<const Image> decode(std::span<const std::uint8_t> bytes, double scale);
  // Scaled to a display size (ImageCodec::displaySize) as its rows come:
  // the picture at its stored size is never held (an interlaced one keeps
  // the rows the scaling samples until its last pass).
  static std::shared_ptr<const Image> decodeForDisplay(std::span<const std::uint8_t> bytes, double scale,
                                                       int pixelWidth, int pixelHeight);
  // The size its header gives; nullopt when the header does not read.
  static std::optional<PixelSize> pixelSize(std::span<const std::uint8_t> bytes);
  // How hard the encoder works. Stored pictures are small (adaptive row
  // filters, zlib's default level); shots of the screen and test pictures
  // are written often and read rarely (one filter, a fast level:
  // PngFastEncoder).
  enum class Effort { small, fast };

  // RGB for an opaque picture, RGBA otherwise.
  static std::optional<std::vector<std::uint8_t>> encode(const Image& image, Effort effort = Effort::small);
  // encode() into a file, replacing it whole (FileManager::writeAtomically,
  // flush left to the system); false when either step fails.
  static bool write(const Image& image, const std::filesystem::path& path, Effort effort = Effort::small);
};

}  // namespace graphics
