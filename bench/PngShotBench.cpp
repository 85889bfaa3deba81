// Writing a shot of the screen (750 x 1334 pixels, a screen-like picture of
// flat bars, gradient covers and text) as PNG: the encoding stored pictures
// keep (libpng, adaptive filters, zlib level 6) against the fast one shots
// and test pictures use (PngFastEncoder). The raw baseline is libpng on the
// same RGB rows with its fastest settings (Sub filter, zlib level 1, RLE),
// without our pixel conversion.
#include <benchmark/benchmark.h>

#include <png.h>
#include <zlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/graphics/AttributedString.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/Color.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Font.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/PngCodec.h"
#include "platform/graphics/TextAttributes.h"
#include "platform/graphics/TextLayout.h"

namespace {

using graphics::Color;

// The picture is drawn once, on the first call, and kept for the program, so the two efforts and
// the libpng baseline all encode the same pixels. Coordinates here are points: at scale 2 the 375
// x 667 canvas holds 1,000,500 pixels.
const graphics::Image& shot() {
  static const std::shared_ptr<const graphics::Image> image = [] {
    auto bitmap = graphics::BitmapContext::begin({375, 667}, true, 2);
    auto& context = bitmap->context();
    context.fillPath(graphics::BezierPath::rect({0, 0, 375, 667}), Color::whiteColor());
    context.fillPath(graphics::BezierPath::rect({0, 0, 375, 64}), Color::rgb255(250, 90, 120));
    context.fillPath(graphics::BezierPath::rect({0, 618, 375, 49}), Color::rgb255(246, 246, 246));
    const auto font = graphics::Font::systemFont(13);
    const auto attributes = graphics::TextAttributes().withFont(font).withForegroundColor(Color::rgb255(51, 51, 51));
    for (int tile = 0; tile < 6; ++tile) {
      // Three columns start at x 12, 133 and 254; the last one ends at 364, inside the 375 points.
      const double x = 12 + (tile % 3) * 121.0;
      // Integer division picks the row: tile 4 gives 4 / 3 = 1, so y is 340. The lower covers end
      // at 490, clear of the bar at 618.
      const double y = 80 + (tile / 3) * 260.0;
      // Each cover gets colours of its own; at tile 5 green has fallen to 100 and blue risen to
      // 210, still within 0 to 255.
      context.drawLinearGradient({{Color::rgb255(230, 200 - tile * 20, 120), Color::rgb255(90, 40, 160 + tile * 10)}, {}},
                                 {x, y}, {x + 110, y + 150});
      context.fillPath(graphics::BezierPath::rect({x, y, 110, 150}), Color::white(1, 0.15));
      auto title = graphics::TextLayout::create(graphics::AttributedString("第" + std::to_string(tile + 1) + "话 漫画的名字", attributes), 110, 2);
      title->draw(context.native(), {x, y + 156});
    }
    return bitmap->image();
  }();
  return *image;
}

// Counts the bytes of the last encode, so a one-iteration run under
// callgrind measures one encode.
void encodeShots(benchmark::State& state, graphics::PngCodec::Effort effort) {
  std::size_t bytes = 0;
  for (auto _ : state) {
    const auto png = graphics::PngCodec::encode(shot(), effort);
    // An encode that yields nothing shows up as a bytes counter of 0.
    bytes = png ? png->size() : 0;
    benchmark::DoNotOptimize(png);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void BM_EncodeShotAsStoredPictures(benchmark::State& state) {
  encodeShots(state, graphics::PngCodec::Effort::small);
}
BENCHMARK(BM_EncodeShotAsStoredPictures)->Unit(benchmark::kMillisecond);

void BM_EncodeShotFast(benchmark::State& state) { encodeShots(state, graphics::PngCodec::Effort::fast); }
BENCHMARK(BM_EncodeShotFast)->Unit(benchmark::kMillisecond);

// libpng calls this whenever it has output ready, many times a picture. The pointer it hands back
// is the one given to png_set_write_fn, so that must be a vector of exactly this type.
void appendBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

// Deliberately empty: given a null flush function, libpng falls back on its own, which treats the
// io pointer as a FILE*, and here it is a vector.
void flushBytes(png_structp) {}

// libpng alone: RGB rows made beforehand, the fast settings.
void BM_RawLibpngFast(benchmark::State& state) {
  const auto& image = shot();
  const auto width = static_cast<std::size_t>(image.pixelWidth());
  const auto height = static_cast<std::size_t>(image.pixelHeight());
  std::vector<std::uint8_t> rgba(width * height * 4);
  graphics::ImageCodec::unpremultiplyToRGBA(image.pixels().data(), width * height, rgba.data());
  std::vector<std::uint8_t> rgb(width * height * 3);
  for (std::size_t i = 0; i < width * height; ++i) {
    // Drops the fourth byte of each pixel: pixel 2 goes from bytes 8 to 10 of rgba to bytes 6 to 8
    // of rgb.
    for (int c = 0; c < 3; ++c) rgb[i * 3 + c] = rgba[i * 4 + c];
  }
  std::size_t size = 0;
  for (auto _ : state) {
    std::vector<std::uint8_t> out;
    out.reserve(width * height + 1024);
    // A write struct serves one picture only, so making and destroying it belongs to the timed
    // work.
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // libpng reports errors by jumping back here. The jump buffer lives in the struct, so it is
    // set anew for each one, before the calls that may fail.
    if (setjmp(png_jmpbuf(png))) std::abort();
    png_set_write_fn(png, &out, appendBytes, flushBytes);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB,
                 PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    // Filter, level and strategy must be set before the first row is written. Sub stores
    // differences from the pixel to the left: a flat bar of 246 becomes one pixel of 246 and then
    // zeros, the runs that Z_RLE packs well.
    png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_SUB);
    png_set_compression_level(png, 1);
    png_set_compression_strategy(png, Z_RLE);
    png_write_info(png, info);
    // A row is 750 * 3 = 2250 bytes with no padding, as libpng expects for 8-bit RGB; the last one
    // starts at byte 2,999,250.
    for (std::size_t y = 0; y < height; ++y) png_write_row(png, rgb.data() + y * width * 3);
    png_write_end(png, info);
    png_destroy_write_struct(&png, &info);
    // Read only after png_write_end, which appends the closing chunk.
    size = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(size);
}
BENCHMARK(BM_RawLibpngFast)->Unit(benchmark::kMillisecond);

}  // namespace
