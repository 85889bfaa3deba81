/*
 * Turns premultiplied ARGB pixels into a complete PNG held in memory. encode() checks the size,
 * has filteredRows() lay the pixels out as filtered byte rows, compresses those as one zlib stream
 * and joins the chunks with appendChunk(). No state is kept between calls, and a failing step
 * gives nullopt rather than a partial file.
 */
#include "platform/graphics/PngFastEncoder.h"

#include <libdeflate.h>

#include <array>
#include <memory>
#include <string_view>

#include "platform/graphics/ImageCodec.h"

namespace graphics {

namespace {

constexpr std::array<std::uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
constexpr int kFastestLevel = 1;

void appendBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value) {
  out.push_back(static_cast<std::uint8_t>(value >> 24));
  out.push_back(static_cast<std::uint8_t>(value >> 16));
  out.push_back(static_cast<std::uint8_t>(value >> 8));
  out.push_back(static_cast<std::uint8_t>(value));
}

// The length counts the data alone, while the CRC covers type and data, hence typeAt is taken
// after the length is written. An empty chunk such as IEND still takes 12 bytes: length, type and
// CRC.
void appendChunk(std::vector<std::uint8_t>& out, std::string_view type, std::span<const std::uint8_t> data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::size_t typeAt = out.size();
  out.insert(out.end(), type.begin(), type.end());
  out.insert(out.end(), data.begin(), data.end());
  const auto crc = libdeflate_crc32(0, out.data() + typeAt, out.size() - typeAt);
  appendBigEndian(out, crc);
}

// Filter byte 1 (Sub) before each row: a byte minus the same byte of the
// pixel to its left, so flat colour becomes runs of zeros.
std::vector<std::uint8_t> filteredRows(std::span<const std::uint32_t> pixels, std::size_t width, std::size_t height,
                                       bool opaque) {
  const std::size_t channels = opaque ? 3 : 4;
  // One filter byte leads each row: 10 pixels take 31 bytes as RGB, 41 as RGBA.
  const std::size_t stride = 1 + width * channels;
  std::vector<std::uint8_t> rows(stride * height);
  std::vector<std::uint8_t> rgba(opaque ? 0 : width * 4);
  for (std::size_t y = 0; y < height; ++y) {
    std::uint8_t* row = rows.data() + y * stride;
    row[0] = 1;
    std::uint8_t* bytes = row + 1;
    const std::uint32_t* source = pixels.data() + y * width;
    if (opaque) {
      for (std::size_t x = 0; x < width; ++x) {
        bytes[x * 3] = static_cast<std::uint8_t>(source[x] >> 16);
        bytes[x * 3 + 1] = static_cast<std::uint8_t>(source[x] >> 8);
        bytes[x * 3 + 2] = static_cast<std::uint8_t>(source[x]);
      }
    } else {
      ImageCodec::unpremultiplyToRGBA(source, width, bytes);
    }
    // Runs from right to left because it works in place: the left neighbour must still hold its
    // unfiltered value. Reds of 10, 10, 12 become 10, 0, 2; left to right, the last would stay 12.
    // The first pixel is left as it is, and differences wrap modulo 256, so 5 minus 7 is stored as
    // 254.
    for (std::size_t i = width * channels; i-- > channels;) bytes[i] = static_cast<std::uint8_t>(bytes[i] - bytes[i - channels]);
  }
  return rows;
}

struct CompressorDeleter {
  void operator()(libdeflate_compressor* compressor) const { libdeflate_free_compressor(compressor); }
};

}  // namespace

std::optional<std::vector<std::uint8_t>> PngFastEncoder::encode(std::span<const std::uint32_t> pixels,
                                                                std::size_t width, std::size_t height, bool opaque) {
  // Rows must be tightly packed; pixels beyond width * height are ignored. PNG limits each side to
  // 0x7fffffff.
  if (width == 0 || height == 0 || pixels.size() < width * height || width > 0x7fffffff || height > 0x7fffffff) {
    return std::nullopt;
  }
  const auto rows = filteredRows(pixels, width, height, opaque);
  const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(kFastestLevel));
  if (!compressor) return std::nullopt;
  // The bound is the worst case for this input size, so the buffer is cut to the packed length
  // afterwards.
  std::vector<std::uint8_t> idat(libdeflate_zlib_compress_bound(compressor.get(), rows.size()));
  const std::size_t packed = libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), idat.data(), idat.size());
  if (packed == 0) return std::nullopt;
  idat.resize(packed);

  std::vector<std::uint8_t> header;
  appendBigEndian(header, static_cast<std::uint32_t>(width));
  appendBigEndian(header, static_cast<std::uint32_t>(height));
  header.push_back(8);                // bit depth
  header.push_back(opaque ? 2 : 6);  // RGB or RGBA
  header.push_back(0);                // deflate
  header.push_back(0);                // adaptive filtering
  header.push_back(0);                // no interlace
  const std::array<std::uint8_t, 1> perceptual{0};

  std::vector<std::uint8_t> out;
  // The 64 spare bytes cover four chunks' framing (48) and the one sRGB byte, so appending does
  // not reallocate.
  out.reserve(kSignature.size() + header.size() + idat.size() + 64);
  out.insert(out.end(), kSignature.begin(), kSignature.end());
  appendChunk(out, "IHDR", header);
  appendChunk(out, "sRGB", perceptual);
  appendChunk(out, "IDAT", idat);
  appendChunk(out, "IEND", {});
  return out;
}

}  // namespace graphics
