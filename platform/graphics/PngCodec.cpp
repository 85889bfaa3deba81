#include "platform/graphics/PngCodec.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

#include <png.h>

#include "platform/foundation/FileManager.h"
#include "platform/graphics/BilinearScaler.h"
#include "platform/graphics/DecodeBudget.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/PixelMemory.h"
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

namespace {

// Rows are read with libpng's own reader: its errors jump back to the
// setjmp of the function that drives it, which therefore keeps every object
// with a destructor in this state, outside its own frame.
struct RowReadState {
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::span<const std::uint8_t> bytes;
  std::size_t offset = 0;
  std::uint64_t imageData = 0;
  int askedWidth = 0;
  int askedHeight = 0;
  DecodeBudget::Reservation reservation;
  std::shared_ptr<PixelMemory> target;
  std::shared_ptr<PixelMemory> kept;  // the rows an interlaced picture keeps, RGBA
  std::vector<bool> sampled;          // by stored row: kept
  std::vector<std::uint8_t> row;
  std::vector<png_bytep> rows;
  std::optional<BilinearScaler> scaler;
  ImageCodec::PixelSize stored;
  ImageCodec::PixelSize shown;

  ~RowReadState() { png_destroy_read_struct(&png, &info, nullptr); }
};

void readPngBytes(png_structp png, png_bytep out, png_size_t length) {
  auto* state = static_cast<RowReadState*>(png_get_io_ptr(png));
  if (length > state->bytes.size() - state->offset) png_error(png, "truncated");
  std::memcpy(out, state->bytes.data() + state->offset, length);
  state->offset += length;
}

void onPngError(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void onPngWarning(png_structp, png_const_charp) {}

// Opaque grey bytes as ARGB pixels.
void widenGrey(const std::uint8_t* grey, std::size_t count, std::uint32_t* out) {
  for (std::size_t i = 0; i < count; ++i) out[i] = 0xff000000u | (std::uint32_t{grey[i]} * 0x010101u);
}

// Reads the rows one at a time into the scaler, which writes the picture at
// the display size; an interlaced picture's passes need the rows the scaler
// samples kept until the last pass.
bool runScaledRead(RowReadState& state) {
  if (setjmp(png_jmpbuf(state.png))) return false;
  png_set_read_fn(state.png, &state, readPngBytes);
  png_read_info(state.png, state.info);
  png_uint_32 width = 0;
  png_uint_32 height = 0;
  int bitDepth = 0;
  int colorType = 0;
  int interlace = 0;
  png_get_IHDR(state.png, state.info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
  if (!ImageCodec::sizeAllowed(width, height) || !holdsEnoughImageData(state.bytes, state.imageData)) return false;
  state.stored = {static_cast<int>(width), static_cast<int>(height)};
  state.shown = ImageCodec::displaySize(state.stored, state.askedWidth, state.askedHeight);
  if (state.shown == state.stored || !ImageCodec::sizeAllowed(state.shown.width, state.shown.height)) return false;

  const int passes = png_set_interlace_handling(state.png);
  const bool hasTransparency = png_get_valid(state.png, state.info, PNG_INFO_tRNS) != 0;
  // Opaque grey rows read one byte a pixel and widen to ARGB here, only the
  // rows the scaler samples.
  const bool greyRows = passes == 1 && colorType == PNG_COLOR_TYPE_GRAY && !hasTransparency;
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(state.png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(state.png);
  if (hasTransparency) png_set_tRNS_to_alpha(state.png);
  if (bitDepth == 16) png_set_strip_16(state.png);
  if (!greyRows) {
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(state.png);
    png_set_filler(state.png, 0xff, PNG_FILLER_AFTER);
  }
  png_read_update_info(state.png, state.info);
  const std::size_t rowBytes = std::size_t{width} * (greyRows ? 1 : 4);
  if (png_get_rowbytes(state.png, state.info) != rowBytes) return false;

  const std::size_t shownBytes = static_cast<std::size_t>(state.shown.width) * state.shown.height * 4;
  // An interlaced picture's passes fill each row in turn: the rows the
  // scaler samples are kept until the last pass, the others read into one
  // row and dropped.
  std::size_t keptRows = 0;
  if (passes > 1) {
    state.sampled = BilinearScaler::sampledRows(state.stored.height, state.shown.height);
    keptRows = static_cast<std::size_t>(std::count(state.sampled.begin(), state.sampled.end(), true));
  }
  // The picture shown, the scaler's three rows of ARGB, one read row and
  // libpng's two, and the rows kept.
  const std::size_t need = shownBytes + std::size_t{width} * 4 * 3 + rowBytes * 3 + rowBytes * keptRows;
  state.reservation = DecodeBudget::shared().reserve(need);
  if (!state.reservation) return false;
  state.target = PixelMemory::allocate(static_cast<std::size_t>(state.shown.width) * state.shown.height);
  if (!state.target) return false;
  state.scaler.emplace(state.stored.width, state.stored.height, state.shown.width, state.shown.height,
                       state.target->data());
  if (passes == 1) {
    state.row.resize(rowBytes);
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(state.png, state.row.data(), nullptr);
      // A picture shrunk to less than half leaves rows unsampled.
      if (!state.scaler->samplesNextRow()) {
        state.scaler->skipRow();
        continue;
      }
      if (greyRows) {
        widenGrey(state.row.data(), width, state.scaler->nextRow());
      } else {
        ImageCodec::premultiplyRGBA(state.row.data(), width, state.scaler->nextRow());
      }
      state.scaler->rowDone();
    }
    return true;
  }
  state.kept = PixelMemory::allocate(keptRows * width);
  if (!state.kept) return false;
  state.row.resize(rowBytes);
  state.rows.assign(height, state.row.data());
  auto* next = reinterpret_cast<png_bytep>(state.kept->data());
  for (png_uint_32 y = 0; y < height; ++y) {
    if (!state.sampled[y]) continue;
    state.rows[y] = next;
    next += rowBytes;
  }
  for (int pass = 0; pass < passes; ++pass) {
    for (png_uint_32 y = 0; y < height; ++y) png_read_row(state.png, state.rows[y], nullptr);
  }
  for (png_uint_32 y = 0; y < height; ++y) {
    if (!state.scaler->samplesNextRow()) {
      state.scaler->skipRow();
      continue;
    }
    if (!state.sampled[y]) return false;
    ImageCodec::premultiplyRGBA(state.rows[y], width, state.scaler->nextRow());
    state.scaler->rowDone();
  }
  return true;
}

std::shared_ptr<const Image> decodeWhole(std::span<const std::uint8_t> bytes, double scale) {
  const auto imageData = imageDataLength(bytes, ChunksRead::all);
  if (!imageData) return nullptr;
  PngImage png;
  if (!png_image_begin_read_from_memory(&png.image, bytes.data(), bytes.size())) return nullptr;
  if (!ImageCodec::sizeAllowed(png.image.width, png.image.height) || !holdsEnoughImageData(bytes, *imageData)) {
    return nullptr;
  }
  png.image.format = PNG_FORMAT_RGBA;
  const std::size_t width = png.image.width;
  const std::size_t height = png.image.height;
  // The rows, and libpng's own while it reads them.
  const auto reservation = DecodeBudget::shared().reserve(width * height * 4 + width * 8);
  if (!reservation) return nullptr;
  // RGBA bytes take the room of the ARGB words they become, in place.
  auto pixels = PixelMemory::allocate(width * height);
  if (!pixels) return nullptr;
  auto* rgba = reinterpret_cast<std::uint8_t*>(pixels->data());
  if (!png_image_finish_read(&png.image, nullptr, rgba, static_cast<png_int_32>(width * 4), nullptr)) return nullptr;
  std::uint32_t* out = pixels->data();
  for (std::size_t i = 0; i < width * height; ++i) {
    const std::uint8_t* p = rgba + i * 4;
    out[i] = ImageCodec::premultiply(p[0], p[1], p[2], p[3]);
  }
  return Image::fromPixelMemory(static_cast<int>(width), static_cast<int>(height), std::move(pixels), scale);
}

}  // namespace

std::shared_ptr<const Image> PngCodec::decode(std::span<const std::uint8_t> bytes, double scale) {
  try {
    return decodeWhole(bytes, scale);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

std::shared_ptr<const Image> PngCodec::decodeForDisplay(std::span<const std::uint8_t> bytes, double scale,
                                                        int pixelWidth, int pixelHeight) {
  if (pixelWidth < 1 || pixelHeight < 0) return nullptr;
  try {
    const auto imageData = imageDataLength(bytes, ChunksRead::all);
    if (!imageData) return nullptr;
    const auto stored = pixelSize(bytes);
    if (!stored) return nullptr;
    if (ImageCodec::displaySize({stored->width, stored->height}, pixelWidth, pixelHeight) ==
        ImageCodec::PixelSize{stored->width, stored->height}) {
      return decodeWhole(bytes, scale);
    }
    auto state = std::make_unique<RowReadState>();
    state->png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, onPngError, onPngWarning);
    if (!state->png) return nullptr;
    state->info = png_create_info_struct(state->png);
    if (!state->info) return nullptr;
    state->bytes = bytes;
    state->imageData = *imageData;
    state->askedWidth = pixelWidth;
    state->askedHeight = pixelHeight;
    if (!runScaledRead(*state)) return nullptr;
    return Image::fromPixelMemory(state->shown.width, state->shown.height, std::move(state->target), scale);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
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
