#include "platform/graphics/PngCodec.h"

#include <cstring>
#include <optional>

#include <png.h>

#include "platform/foundation/FileManager.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/PngFastEncoder.h"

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

// libpng hands written bytes here; they go on the end of the vector.
void appendPngBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void flushPngBytes(png_structp) {}

std::uint32_t readUInt32(std::span<const std::uint8_t> bytes, std::size_t offset) {
  return (std::uint32_t{bytes[offset]} << 24) | (std::uint32_t{bytes[offset + 1]} << 16) |
         (std::uint32_t{bytes[offset + 2]} << 8) | bytes[offset + 3];
}

// How far the chunks are read: the header (libpng reads up to the image
// data to give the size) or the whole file.
enum class ChunksRead { header, all };

// The bytes of image data in the file, with every chunk read as long as
// its header says. nullopt when such a chunk claims more bytes than the
// file has left: libpng allocates a chunk's declared length before reading
// it.
std::optional<std::uint64_t> imageDataLength(std::span<const std::uint8_t> bytes, ChunksRead read) {
  constexpr std::size_t kSignature = 8;
  std::uint64_t imageData = 0;
  for (std::size_t offset = kSignature; offset + 8 <= bytes.size();) {
    const std::uint8_t* type = bytes.data() + offset + 4;
    const bool isImageData = std::memcmp(type, "IDAT", 4) == 0;
    if ((isImageData && read == ChunksRead::header) || std::memcmp(type, "IEND", 4) == 0) break;
    const std::uint64_t length = readUInt32(bytes, offset);
    if (length > bytes.size() - offset - 8) return std::nullopt;
    if (isImageData) imageData += length;
    offset += 12 + static_cast<std::size_t>(length);
  }
  return imageData;
}

// Whether imageData bytes could hold the rows the header declares. Deflate
// makes at most 1032 bytes of one, so a few bytes that declare a large
// picture are refused before its rows are allocated (libpng would make up
// the missing rows). Call once the header has read.
bool holdsEnoughImageData(std::span<const std::uint8_t> bytes, std::uint64_t imageData) {
  constexpr std::size_t kHeaderFields = 16;  // signature, IHDR length and type
  constexpr std::uint64_t kMostInflatedPerByte = 1032;
  constexpr std::uint64_t kStreamOverhead = 1024;
  const std::uint64_t width = readUInt32(bytes, kHeaderFields);
  const std::uint64_t height = readUInt32(bytes, kHeaderFields + 4);
  const unsigned bitDepth = bytes[kHeaderFields + 8];
  const unsigned colorType = bytes[kHeaderFields + 9];
  const unsigned channels = colorType == 2 ? 3 : colorType == 4 ? 2 : colorType == 6 ? 4 : 1;
  // Every pixel is stored once, interlaced or not; filter bytes come on top.
  const std::uint64_t leastRowBytes = width * height * bitDepth * channels / 8;
  return leastRowBytes <= imageData * kMostInflatedPerByte + kStreamOverhead;
}

}  // namespace

std::shared_ptr<const Image> PngCodec::decode(std::span<const std::uint8_t> bytes, double scale) {
  const auto imageData = imageDataLength(bytes, ChunksRead::all);
  if (!imageData) return nullptr;
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) return nullptr;
  if (!ImageCodec::sizeAllowed(png.image.width, png.image.height) || !holdsEnoughImageData(bytes, *imageData)) {
    return nullptr;
  }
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

std::optional<PngCodec::PixelSize> PngCodec::pixelSize(std::span<const std::uint8_t> bytes) {
  if (!imageDataLength(bytes, ChunksRead::header)) return std::nullopt;
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) return std::nullopt;
  return PixelSize{static_cast<int>(png.image.width), static_cast<int>(png.image.height)};
}

std::optional<std::vector<std::uint8_t>> PngCodec::encode(const Image& image, Effort effort) {
  if (image.isEmpty()) return std::nullopt;
  const auto pixels = image.pixels();
  const auto width = static_cast<std::size_t>(image.pixelWidth());
  const auto height = static_cast<std::size_t>(image.pixelHeight());
  // An opaque picture drops its alpha channel: smaller files, and readers see
  // an opaque picture. Rows are converted one at a time.
  const bool opaque = image.isOpaque();
  if (effort == Effort::fast) return PngFastEncoder::encode(pixels, width, height, opaque);
  std::vector<std::uint8_t> rgba(opaque ? 0 : width * 4);
  std::vector<std::uint8_t> row(width * (opaque ? 3 : 4));
  std::vector<std::uint8_t> out;
  out.reserve(width * height + 1024);

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return std::nullopt;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return std::nullopt;
  }
  png_set_write_fn(png, &out, appendPngBytes, flushPngBytes);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               opaque ? PNG_COLOR_TYPE_RGB : PNG_COLOR_TYPE_RGB_ALPHA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_set_sRGB(png, info, PNG_sRGB_INTENT_PERCEPTUAL);
  png_write_info(png, info);
  for (std::size_t y = 0; y < height; ++y) {
    const std::uint32_t* source = pixels.data() + y * width;
    if (opaque) {
      // Opaque pixels need no unpremultiplying: take the colour bytes.
      for (std::size_t x = 0; x < width; ++x) {
        const std::uint32_t pixel = source[x];
        row[x * 3] = static_cast<std::uint8_t>(pixel >> 16);
        row[x * 3 + 1] = static_cast<std::uint8_t>(pixel >> 8);
        row[x * 3 + 2] = static_cast<std::uint8_t>(pixel);
      }
      png_write_row(png, row.data());
    } else {
      ImageCodec::unpremultiplyToRGBA(source, width, rgba.data());
      png_write_row(png, rgba.data());
    }
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  out.shrink_to_fit();
  return out;
}

bool PngCodec::write(const Image& image, const std::filesystem::path& path, Effort effort) {
  const auto data = encode(image, effort);
  if (!data) return false;
  // Pictures of screens: remade on the next run, so the flush is left to the system.
  return foundation::FileManager::writeAtomically(
      path, std::string_view(reinterpret_cast<const char*>(data->data()), data->size()), 0644,
      foundation::FileManager::Durability::cached);
}

}  // namespace graphics
