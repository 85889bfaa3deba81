#include "platform/graphics/PngCodec.h"

#include <png.h>

#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"

namespace graphics {

namespace {

// Frees what libpng allocated for an image, also after a failure.
struct PngImage {
  png_image image{};
  PngImage() { image.version = PNG_IMAGE_VERSION; }
  ~PngImage() { png_image_free(&image); }
  PngImage(const PngImage&) = delete;
  PngImage& operator=(const PngImage&) = delete;
};

}  // namespace

std::shared_ptr<const Image> PngCodec::decode(std::span<const std::uint8_t> bytes, double scale) {
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) return nullptr;
  if (!ImageCodec::sizeAllowed(png.image.width, png.image.height)) return nullptr;
  png.image.format = PNG_FORMAT_RGBA;
  std::size_t width = png.image.width;
  std::size_t height = png.image.height;
  std::vector<std::uint8_t> rgba(width * height * 4);
  if (!png_image_finish_read(&png.image, nullptr, rgba.data(), static_cast<png_int_32>(width * 4), nullptr)) {
    return nullptr;
  }
  std::vector<std::uint32_t> pixels(width * height);
  ImageCodec::premultiplyRGBA(rgba.data(), pixels.size(), pixels.data());
  return Image::fromPixels(static_cast<int>(width), static_cast<int>(height), std::move(pixels), scale);
}

std::optional<std::vector<std::uint8_t>> PngCodec::encode(const Image& image) {
  if (image.isEmpty()) return std::nullopt;
  auto pixels = image.pixels();
  std::size_t width = static_cast<std::size_t>(image.pixelWidth());
  std::size_t height = static_cast<std::size_t>(image.pixelHeight());
  std::vector<std::uint8_t> rgba(width * height * 4);
  ImageCodec::unpremultiplyToRGBA(pixels.data(), pixels.size(), rgba.data());

  PngImage png;
  png.image.width = static_cast<png_uint_32>(width);
  png.image.height = static_cast<png_uint_32>(height);
  png.image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> source;
  png_int_32 stride = static_cast<png_int_32>(width * 4);
  const std::uint8_t* data = rgba.data();
  if (image.isOpaque()) {
    // Drop the alpha channel: smaller files, and readers see an opaque picture.
    source.resize(width * height * 3);
    for (std::size_t i = 0; i < width * height; ++i) {
      source[i * 3] = rgba[i * 4];
      source[i * 3 + 1] = rgba[i * 4 + 1];
      source[i * 3 + 2] = rgba[i * 4 + 2];
    }
    png.image.format = PNG_FORMAT_RGB;
    stride = static_cast<png_int_32>(width * 3);
    data = source.data();
  }

  png_alloc_size_t size = 0;
  if (!png_image_write_to_memory(&png.image, nullptr, &size, 0, data, stride, nullptr)) return std::nullopt;
  std::vector<std::uint8_t> out(size);
  if (!png_image_write_to_memory(&png.image, out.data(), &size, 0, data, stride, nullptr)) return std::nullopt;
  out.resize(size);
  return out;
}

}  // namespace graphics
