/*
 * Builds the pictures in memory and hands them out by setting name. The sparse one is written by
 * hand as a PNG, chunk by chunk, with zlib compressing one repeated row, so the full bitmap is
 * never held. The two large ones encode the same colour bands through graphics::Image. Each is
 * built on the first call that asks for it and kept in a function-local static, which C++
 * initialises once even when threads race.
 */
#include "tools/devserver/StandInCovers.h"

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics/Color.h"
#include "platform/graphics/Image.h"

namespace devserver {

namespace {

void appendBigEndian(std::string& out, std::uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>((value >> shift) & 0xff);
}

// A PNG chunk is length, type, data and checksum. The length counts the data alone, while the CRC
// covers type and data, hence the joined text.
void appendChunk(std::string& out, const char* type, const std::string& data) {
  appendBigEndian(out, static_cast<std::uint32_t>(data.size()));
  const std::string typed = std::string(type, 4) + data;
  out += typed;
  appendBigEndian(out, static_cast<std::uint32_t>(
                           crc32(0, reinterpret_cast<const Bytef*>(typed.data()), static_cast<uInt>(typed.size()))));
}

// Rows of one-bit black pixels, each after its filter byte, deflated as
// tightly as deflate goes.
std::string sparsePng(int side) {
  // One filter byte, then eight pixels to a byte, rounded up: side 11585 gives 1 + 1449 = 1450
  // bytes.
  const std::size_t rowBytes = 1 + (static_cast<std::size_t>(side) + 7) / 8;
  const std::vector<Bytef> row(rowBytes, 0);
  z_stream stream{};
  deflateInit(&stream, Z_BEST_COMPRESSION);
  std::string deflated;
  std::vector<Bytef> out(1 << 16);
  for (int y = 0; y < side; ++y) {
    // deflate moves next_in forward as it reads, so every row has to point it back to the start of
    // the shared row.
    stream.next_in = const_cast<Bytef*>(row.data());
    stream.avail_in = static_cast<uInt>(rowBytes);
    const int flush = y + 1 == side ? Z_FINISH : Z_NO_FLUSH;
    // A full output buffer may mean more is waiting, so deflate runs again until it leaves room;
    // on the last row Z_FINISH also writes out the end of the stream.
    do {
      stream.next_out = out.data();
      stream.avail_out = static_cast<uInt>(out.size());
      deflate(&stream, flush);
      deflated.append(reinterpret_cast<const char*>(out.data()), out.size() - stream.avail_out);
    } while (stream.avail_out == 0);
  }
  deflateEnd(&stream);
  std::string header;
  appendBigEndian(header, static_cast<std::uint32_t>(side));
  appendBigEndian(header, static_cast<std::uint32_t>(side));
  // The explicit length keeps the zero bytes, at which a plain literal would end. With the two
  // sizes the header comes to 13 bytes.
  header += std::string("\x01\x00\x00\x00\x00", 5);  // 1 bit, grey, deflate, adaptive, not interlaced
  std::string png("\x89PNG\r\n\x1a\n", 8);
  appendChunk(png, "IHDR", header);
  appendChunk(png, "IDAT", deflated);
  appendChunk(png, "IEND", "");
  return png;
}

// Bands of colour down the picture, as a scanned cover might look.
std::shared_ptr<const graphics::Image> bands(int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  for (int y = 0; y < height; ++y) {
    const auto shade = static_cast<std::uint32_t>(y * 255 / height);
    for (int x = 0; x < width; ++x) {
      const auto across = static_cast<std::uint32_t>(x * 255 / width);
      pixels[static_cast<std::size_t>(y) * width + x] = 0xff000000u | (shade << 16) | (across << 8) | 0x80u;
    }
  }
  return graphics::Image::fromPixels(width, height, std::move(pixels));
}

// An image that can't be made or encoded gives an empty string.
std::string largeJpeg(int width, int height) {
  const auto image = bands(width, height);
  const auto bytes = image ? image->jpegData(0.85) : std::nullopt;
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

std::string bandsPng(int width, int height) {
  const auto image = bands(width, height);
  const auto bytes = image ? image->pngData() : std::nullopt;
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

}  // namespace

const FixturePictures::Picture& StandInCovers::sparse() {
  static const FixturePictures::Picture picture{sparsePng(kSparseSide), "image/png"};
  return picture;
}

const FixturePictures::Picture& StandInCovers::large() {
  static const FixturePictures::Picture picture{largeJpeg(kLargeWidth, kLargeHeight), "image/jpeg"};
  return picture;
}

const FixturePictures::Picture& StandInCovers::largePng() {
  static const FixturePictures::Picture picture{bandsPng(kLargeWidth, kLargeHeight), "image/png"};
  return picture;
}

// The optional holds a copy of the kept picture.
std::optional<FixturePictures::Picture> StandInCovers::forSetting(std::string_view setting) {
  if (setting == "sparse") return sparse();
  if (setting == "large") return large();
  if (setting == "large-png") return largePng();
  return std::nullopt;
}

}  // namespace devserver
