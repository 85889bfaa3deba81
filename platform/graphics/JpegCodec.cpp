#include "platform/graphics/JpegCodec.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#include <jerror.h>
#include <jpeglib.h>

#include "platform/graphics/BilinearScaler.h"
#include "platform/graphics/DecodeBudget.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/PixelMemory.h"

namespace graphics {

namespace {

// libjpeg reports fatal errors through error_exit, which must not return: it
// jumps back to the setjmp of the call that started the work. The functions
// that set the jump point keep every object with a destructor outside their
// own frame (in the state structs below), so the jump skips no destructor.
struct ErrorManager {
  jpeg_error_mgr base;
  std::jmp_buf jump;
  bool truncated;
};

void onError(j_common_ptr info) {
  auto* manager = reinterpret_cast<ErrorManager*>(info->err);
  std::longjmp(manager->jump, 1);
}

void onMessage(j_common_ptr info, int level) {
  // Running out of data, in the file or in a segment, makes libjpeg warn
  // and pad the rest of the picture with grey. A picture cut short counts
  // as broken: the decoding stops there rather than making up the rest.
  const int code = info->err->msg_code;
  if (level < 0 && (code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER)) {
    auto* manager = reinterpret_cast<ErrorManager*>(info->err);
    manager->truncated = true;
    std::longjmp(manager->jump, 1);
  }
}

void onOutput(j_common_ptr) {}

void installErrorManager(ErrorManager& manager) {
  jpeg_std_error(&manager.base);
  manager.base.error_exit = onError;
  manager.base.emit_message = onMessage;
  manager.base.output_message = onOutput;
  manager.truncated = false;
}

std::uint16_t readUInt16(const std::uint8_t* p, bool bigEndian) {
  return bigEndian ? static_cast<std::uint16_t>((p[0] << 8) | p[1]) : static_cast<std::uint16_t>((p[1] << 8) | p[0]);
}

std::uint32_t readUInt32(const std::uint8_t* p, bool bigEndian) {
  if (bigEndian) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
  }
  return (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[2]} << 16) | (std::uint32_t{p[1]} << 8) | p[0];
}

// The orientation tag (1...8) of an EXIF block; 1 when absent or malformed.
int exifOrientation(const std::uint8_t* data, std::size_t length) {
  if (length < 14 || std::memcmp(data, "Exif\0\0", 6) != 0) return 1;
  const std::uint8_t* tiff = data + 6;
  std::size_t size = length - 6;
  bool bigEndian;
  if (tiff[0] == 'M' && tiff[1] == 'M') {
    bigEndian = true;
  } else if (tiff[0] == 'I' && tiff[1] == 'I') {
    bigEndian = false;
  } else {
    return 1;
  }
  std::uint32_t ifd = readUInt32(tiff + 4, bigEndian);
  if (ifd > size || size - ifd < 2) return 1;
  std::uint16_t entries = readUInt16(tiff + ifd, bigEndian);
  for (std::uint32_t i = 0; i < entries; ++i) {
    std::size_t entry = ifd + 2 + std::size_t{i} * 12;
    if (entry + 12 > size) return 1;
    if (readUInt16(tiff + entry, bigEndian) == 0x0112) {
      int value = readUInt16(tiff + entry + 8, bigEndian);
      return value >= 1 && value <= 8 ? value : 1;
    }
  }
  return 1;
}

// Turns stored pixels upright for an EXIF orientation; nullptr when no
// memory is left.
std::shared_ptr<PixelMemory> orient(const std::uint32_t* in, int width, int height, int orientation, int& outWidth,
                                    int& outHeight) {
  bool swaps = orientation >= 5;
  outWidth = swaps ? height : width;
  outHeight = swaps ? width : height;
  auto memory = PixelMemory::allocate(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  if (!memory) return nullptr;
  std::uint32_t* out = memory->data();
  for (int y = 0; y < outHeight; ++y) {
    for (int x = 0; x < outWidth; ++x) {
      int sx = x;
      int sy = y;
      switch (orientation) {
        case 2: sx = width - 1 - x; break;
        case 3: sx = width - 1 - x; sy = height - 1 - y; break;
        case 4: sy = height - 1 - y; break;
        case 5: sx = y; sy = x; break;
        case 6: sx = y; sy = height - 1 - x; break;
        case 7: sx = width - 1 - y; sy = height - 1 - x; break;
        case 8: sx = width - 1 - y; sy = x; break;
        default: break;
      }
      out[static_cast<std::size_t>(y) * outWidth + x] = in[static_cast<std::size_t>(sy) * width + sx];
    }
  }
  return memory;
}

// What libjpeg keeps while it decodes a picture whose header was read. A
// progressive picture, or one whose components come in scans of their own,
// holds every coefficient of every component (two bytes a sample, each
// component at its own size after subsampling) until its last scan; its
// rows and tables besides take a few rows of every component and a fixed
// part.
std::size_t libjpegBytes(const jpeg_decompress_struct& info) {
  constexpr std::size_t kTables = std::size_t{1} << 20;
  constexpr std::size_t kRowsPerComponent = 64;
  std::size_t bytes = kTables + std::size_t{info.image_width} * static_cast<std::size_t>(info.num_components) *
                                    kRowsPerComponent;
  const bool keepsCoefficients = info.progressive_mode || info.comps_in_scan < info.num_components;
  if (!keepsCoefficients) return bytes;
  const auto roundUp = [](std::size_t value, int multiple) {
    const auto step = static_cast<std::size_t>(std::max(multiple, 1));
    return (value + step - 1) / step * step;
  };
  for (int i = 0; i < info.num_components; ++i) {
    const jpeg_component_info& component = info.comp_info[i];
    bytes += roundUp(component.width_in_blocks, component.h_samp_factor) *
             roundUp(component.height_in_blocks, component.v_samp_factor) * DCTSIZE2 * sizeof(JCOEF);
  }
  return bytes;
}

struct DecodeState {
  jpeg_decompress_struct info;
  ErrorManager error;
  // Every pixel is written before it is read: fresh mappings cost no fill.
  std::shared_ptr<PixelMemory> pixels;
  std::vector<std::uint8_t> row;
  std::optional<BilinearScaler> scaler;
  DecodeBudget::Reservation reservation;
  int width = 0;
  int height = 0;
  int orientation = 1;
  bool cmyk = false;
  bool tooLarge = false;
  // The display size asked for (height 0: width only); 0 for the full size.
  int displayWidth = 0;
  int displayHeight = 0;
};

bool runDecode(DecodeState& state, const std::uint8_t* data, std::size_t size) {
  if (setjmp(state.error.jump)) return false;
  jpeg_create_decompress(&state.info);
  jpeg_mem_src(&state.info, data, static_cast<unsigned long>(size));
  jpeg_save_markers(&state.info, JPEG_APP0 + 1, 0xffff);
  if (jpeg_read_header(&state.info, TRUE) != JPEG_HEADER_OK) return false;
  if (!ImageCodec::sizeAllowed(state.info.image_width, state.info.image_height)) {
    state.tooLarge = true;
    return false;
  }
  for (jpeg_saved_marker_ptr marker = state.info.marker_list; marker; marker = marker->next) {
    if (marker->marker == JPEG_APP0 + 1) {
      state.orientation = exifOrientation(marker->data, marker->data_length);
      break;
    }
  }
  state.cmyk = state.info.jpeg_color_space == JCS_CMYK || state.info.jpeg_color_space == JCS_YCCK;
  // Pixels are 0xAARRGGBB words: in memory B, G, R, A on a little-endian
  // machine, which libjpeg-turbo writes straight into the picture.
  const bool direct = !state.cmyk && std::endian::native == std::endian::little;
  state.info.out_color_space = state.cmyk ? JCS_CMYK : (direct ? JCS_EXT_BGRA : JCS_RGB);
  const bool forDisplay = state.displayWidth > 0;
  if (forDisplay) {
    // The smallest DCT scale M/8 that still covers the size asked for.
    const auto sideAt = [](JDIMENSION side, unsigned m) { return (side * m + 7) / 8; };
    // A picture stored on its side is asked for with its sides swapped.
    const bool sideways = state.orientation >= 5;
    const int displayHeight = std::max(state.displayHeight, 1);
    const auto wantWidth = static_cast<JDIMENSION>(sideways ? displayHeight : state.displayWidth);
    const auto wantHeight = static_cast<JDIMENSION>(sideways ? state.displayWidth : displayHeight);
    unsigned m = 1;
    while (m < 8 && (sideAt(state.info.image_width, m) < wantWidth || sideAt(state.info.image_height, m) < wantHeight)) {
      ++m;
    }
    state.info.scale_num = m;
    state.info.scale_denom = 8;
  }
  jpeg_calc_output_dimensions(&state.info);
  const int decodedWidth = static_cast<int>(state.info.output_width);
  const int decodedHeight = static_cast<int>(state.info.output_height);
  state.width = decodedWidth;
  state.height = decodedHeight;
  if (forDisplay && direct && state.orientation == 1) {
    if (state.displayHeight > 0) {
      state.width = state.displayWidth;
      state.height = state.displayHeight;
    } else if (decodedWidth > state.displayWidth) {
      state.width = state.displayWidth;
      const double height = std::round(static_cast<double>(decodedHeight) * state.displayWidth / decodedWidth);
      state.height = std::max(1, static_cast<int>(height));
    }
    if (!ImageCodec::sizeAllowed(state.width, state.height)) {
      state.tooLarge = true;
      return false;
    }
  }
  {
    // The picture (twice when it is turned upright), the scaler's or the
    // converter's rows, and libjpeg's own, which it is held to.
    const std::size_t held = static_cast<std::size_t>(state.width) * static_cast<std::size_t>(state.height);
    const std::size_t libjpeg = libjpegBytes(state.info);
    const std::size_t need = held * 4 * (state.orientation != 1 ? 2 : 1) +
                             std::size_t{state.info.output_width} * 4 * 4 + libjpeg;
    state.reservation = DecodeBudget::shared().reserve(need);
    if (!state.reservation) return false;
    // Beyond it libjpeg would need a backing store, which it lacks: the
    // decode fails instead.
    state.info.mem->max_memory_to_use = static_cast<long>(libjpeg);
  }
  jpeg_start_decompress(&state.info);
  std::size_t width = state.info.output_width;
  std::size_t components = static_cast<std::size_t>(state.info.output_components);
  state.pixels = PixelMemory::allocate(static_cast<std::size_t>(state.width) * static_cast<std::size_t>(state.height));
  if (!state.pixels) return false;
  if (state.width != decodedWidth || state.height != decodedHeight) {
    state.scaler.emplace(decodedWidth, decodedHeight, state.width, state.height, state.pixels->data());
    while (state.info.output_scanline < state.info.output_height) {
      JSAMPROW rows[1] = {reinterpret_cast<JSAMPLE*>(state.scaler->nextRow())};
      if (jpeg_read_scanlines(&state.info, rows, 1) != 1) return false;
      state.scaler->rowDone();
    }
    jpeg_finish_decompress(&state.info);
    return true;
  }
  if (direct) {
    while (state.info.output_scanline < state.info.output_height) {
      JSAMPROW rows[1] = {reinterpret_cast<JSAMPLE*>(state.pixels->data() + state.info.output_scanline * width)};
      if (jpeg_read_scanlines(&state.info, rows, 1) != 1) return false;
    }
    jpeg_finish_decompress(&state.info);
    return true;
  }
  state.row.resize(width * components);
  bool inverted = state.info.saw_Adobe_marker;
  while (state.info.output_scanline < state.info.output_height) {
    std::uint32_t* out = state.pixels->data() + state.info.output_scanline * width;
    JSAMPROW rows[1] = {state.row.data()};
    if (jpeg_read_scanlines(&state.info, rows, 1) != 1) return false;
    const std::uint8_t* in = state.row.data();
    for (std::size_t x = 0; x < width; ++x, in += components) {
      unsigned red, green, blue;
      if (state.cmyk) {
        // Adobe writes CMYK inverted; plain CMYK is converted with the
        // usual naive formula, which is what browsers do too.
        unsigned c = inverted ? in[0] : 255u - in[0];
        unsigned m = inverted ? in[1] : 255u - in[1];
        unsigned y = inverted ? in[2] : 255u - in[2];
        unsigned k = inverted ? in[3] : 255u - in[3];
        red = (c * k + 127) / 255;
        green = (m * k + 127) / 255;
        blue = (y * k + 127) / 255;
      } else {
        red = in[0];
        green = in[1];
        blue = in[2];
      }
      out[x] = 0xff000000u | (red << 16) | (green << 8) | blue;
    }
  }
  jpeg_finish_decompress(&state.info);
  return true;
}

// Reads the header and the orientation only.
bool runReadHeader(DecodeState& state, const std::uint8_t* data, std::size_t size) {
  if (setjmp(state.error.jump)) return false;
  jpeg_create_decompress(&state.info);
  jpeg_mem_src(&state.info, data, static_cast<unsigned long>(size));
  jpeg_save_markers(&state.info, JPEG_APP0 + 1, 0xffff);
  if (jpeg_read_header(&state.info, TRUE) != JPEG_HEADER_OK) return false;
  for (jpeg_saved_marker_ptr marker = state.info.marker_list; marker; marker = marker->next) {
    if (marker->marker == JPEG_APP0 + 1) {
      state.orientation = exifOrientation(marker->data, marker->data_length);
      break;
    }
  }
  state.width = static_cast<int>(state.info.image_width);
  state.height = static_cast<int>(state.info.image_height);
  return true;
}

struct EncodeState {
  jpeg_compress_struct info;
  ErrorManager error;
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  std::vector<std::uint8_t> row;
};

bool runEncode(EncodeState& state, const Image& image, int quality) {
  if (setjmp(state.error.jump)) return false;
  jpeg_create_compress(&state.info);
  jpeg_mem_dest(&state.info, &state.buffer, &state.size);
  state.info.image_width = static_cast<JDIMENSION>(image.pixelWidth());
  state.info.image_height = static_cast<JDIMENSION>(image.pixelHeight());
  state.info.input_components = 3;
  state.info.in_color_space = JCS_RGB;
  jpeg_set_defaults(&state.info);
  jpeg_set_quality(&state.info, quality, TRUE);
  jpeg_start_compress(&state.info, TRUE);
  std::size_t width = static_cast<std::size_t>(image.pixelWidth());
  state.row.resize(width * 3);
  const std::uint32_t* pixels = image.pixels().data();
  while (state.info.next_scanline < state.info.image_height) {
    const std::uint32_t* in = pixels + state.info.next_scanline * width;
    for (std::size_t x = 0; x < width; ++x) {
      // Premultiplied components are the picture over black.
      state.row[x * 3] = static_cast<std::uint8_t>(in[x] >> 16);
      state.row[x * 3 + 1] = static_cast<std::uint8_t>(in[x] >> 8);
      state.row[x * 3 + 2] = static_cast<std::uint8_t>(in[x]);
    }
    JSAMPROW rows[1] = {state.row.data()};
    jpeg_write_scanlines(&state.info, rows, 1);
  }
  jpeg_finish_compress(&state.info);
  return true;
}

}  // namespace

namespace {

std::shared_ptr<const Image> runDecodeToImage(std::span<const std::uint8_t> bytes, double scale, int displayWidth,
                                              int displayHeight) {
  if (bytes.empty()) return nullptr;
  auto state = std::make_unique<DecodeState>();
  state->displayWidth = displayWidth;
  state->displayHeight = displayHeight;
  std::memset(&state->info, 0, sizeof state->info);
  installErrorManager(state->error);
  state->info.err = &state->error.base;
  bool decoded = false;
  try {
    decoded = runDecode(*state, bytes.data(), bytes.size());
  } catch (const std::bad_alloc&) {
    decoded = false;
  }
  jpeg_destroy_decompress(&state->info);
  if (!decoded || state->error.truncated) return nullptr;
  // Decoded JPEG pictures are always opaque: no need to look.
  constexpr bool kOpaque = true;
  if (state->orientation != 1) {
    int outWidth = 0;
    int outHeight = 0;
    auto upright = orient(state->pixels->data(), state->width, state->height, state->orientation, outWidth, outHeight);
    if (!upright) return nullptr;
    return Image::fromPixelMemory(outWidth, outHeight, std::move(upright), scale, kOpaque);
  }
  return Image::fromPixelMemory(state->width, state->height, std::move(state->pixels), scale, kOpaque);
}

}  // namespace

std::shared_ptr<const Image> JpegCodec::decode(std::span<const std::uint8_t> bytes, double scale) {
  return runDecodeToImage(bytes, scale, 0, 0);
}

std::shared_ptr<const Image> JpegCodec::decodeForDisplay(std::span<const std::uint8_t> bytes, double scale,
                                                         int pixelWidth, int pixelHeight) {
  if (pixelWidth < 1 || pixelHeight < 0) return nullptr;
  ImageCodec::noteDecode();
  return runDecodeToImage(bytes, scale, pixelWidth, pixelHeight);
}

std::optional<JpegCodec::PixelSize> JpegCodec::uprightSize(std::span<const std::uint8_t> bytes) {
  if (bytes.empty()) return std::nullopt;
  auto state = std::make_unique<DecodeState>();
  std::memset(&state->info, 0, sizeof state->info);
  installErrorManager(state->error);
  state->info.err = &state->error.base;
  const bool read = runReadHeader(*state, bytes.data(), bytes.size());
  jpeg_destroy_decompress(&state->info);
  if (!read || state->width < 1 || state->height < 1) return std::nullopt;
  if (state->orientation >= 5) return PixelSize{state->height, state->width};
  return PixelSize{state->width, state->height};
}

std::optional<std::vector<std::uint8_t>> JpegCodec::encode(const Image& image, double quality) {
  if (image.isEmpty()) return std::nullopt;
  if (!(quality >= 0)) quality = 0;
  int level = std::clamp(static_cast<int>(std::lround(quality * 100)), 1, 100);
  auto state = std::make_unique<EncodeState>();
  std::memset(&state->info, 0, sizeof state->info);
  installErrorManager(state->error);
  state->info.err = &state->error.base;
  bool encoded = runEncode(*state, image, level);
  jpeg_destroy_compress(&state->info);
  std::optional<std::vector<std::uint8_t>> result;
  if (encoded && state->buffer) result.emplace(state->buffer, state->buffer + state->size);
  std::free(state->buffer);
  return result;
}

}  // namespace graphics
