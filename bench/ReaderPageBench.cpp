// The paged reader's hot paths: decoding an 800 x 1200 JPEG page and
// scaling it to its display size (375 x 562.5 points at 2x), next to
// libjpeg-turbo's own decode of the same file (the goal: within 1.5x); and
// one page turn's main-thread work on a page list whose pictures are
// already decoded (the goal: 4 ms or less).
#include <benchmark/benchmark.h>

#include <jpeglib.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "app/BOOK/KPBookReadingBrowserCell.h"
#include "app/BOOK/KPCollectionViewHoriLayout.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/BezierPath.h"
#include "platform/graphics/BilinearScaler.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/DrawingContext.h"
#include "platform/graphics/Image.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/CollectionViewDataSource.h"

namespace {

constexpr int kPageWidth = 800;
constexpr int kPageHeight = 1200;
// Keeps the page's 2:3 shape, and at 2x comes to whole pixels, 750 x 1125, so the casts to int
// below lose nothing.
constexpr graphics::Size kDisplaySize{375, 562.5};
constexpr double kDisplayScale = 2;

// A page of gradients and panels, like the stand-in's pages.
const std::string& pageJpeg() {
  // Encoded once and kept for the program, so each bench decodes the same bytes and views of them
  // stay valid.
  static const std::string bytes = [] {
    auto bitmap = graphics::BitmapContext::begin({kPageWidth, kPageHeight}, true, 1);
    auto& context = bitmap->context();
    context.drawLinearGradient({{graphics::Color::rgb255(230, 200, 120), graphics::Color::rgb255(90, 40, 160)}, {}},
                               {0, 0}, {kPageWidth, kPageHeight});
    // The panels start at y 28, 418 and 808 and are 360 high, which leaves gaps of 30 between them
    // and ends the last at 1168 of 1200.
    for (int row = 0; row < 3; ++row) {
      context.fillPath(graphics::BezierPath::rect({28, 28 + row * 390.0, kPageWidth - 56.0, 360}),
                       graphics::Color::white(1, 0.2));
    }
    const auto data = bitmap->image()->jpegData(0.85);
    return std::string(data->begin(), data->end());
  }();
  return bytes;
}

// A view of the kept string, not a copy; it may outlive the call because the string is static.
std::span<const std::uint8_t> pageBytes() {
  const std::string& bytes = pageJpeg();
  return {reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()};
}

// What the reader does: decode for the display size and keep that bitmap.
void BM_DecodeAndScalePageForDisplay(benchmark::State& state) {
  const int width = static_cast<int>(kDisplaySize.width * kDisplayScale);
  const int height = static_cast<int>(kDisplaySize.height * kDisplayScale);
  for (auto _ : state) {
    benchmark::DoNotOptimize(graphics::Image::decodeForDisplay(pageBytes(), width, height, kDisplayScale));
  }
}
BENCHMARK(BM_DecodeAndScalePageForDisplay)->Unit(benchmark::kMillisecond);

// The scaling alone, with each instruction set the scaler has, fed the
// decoded page's rows as the decoder feeds them.
void BM_ScalePageRowsForDisplay(benchmark::State& state, graphics::BilinearScaler::Instructions instructions) {
  // Asked before a scaler is made, since running instructions the processor lacks would kill the
  // whole bench program.
  if (!graphics::BilinearScaler::runsHere(instructions)) {
    state.SkipWithError("not on this processor");
    return;
  }
  const int width = static_cast<int>(kDisplaySize.width * kDisplayScale);
  const int height = static_cast<int>(kDisplaySize.height * kDisplayScale);
  // Decoded ahead of the loop to keep the decode out of the time; the copying of rows into the
  // scaler is still counted.
  const auto page = graphics::Image::decode(pageJpeg());
  const auto pixels = page->pixels();
  std::vector<std::uint32_t> target(static_cast<std::size_t>(width) * height);
  for (auto _ : state) {
    // A scaler takes the rows of one page, from the first until it wants no more, so each pass
    // needs a new one. They all write to the same target of 843,750 pixels.
    graphics::BilinearScaler scaler(kPageWidth, kPageHeight, width, height, target.data(), instructions);
    // The scaler ends this loop, not a row count: the copy relies on it asking for no more than
    // the 1200 rows it was told of.
    for (std::size_t row = 0; scaler.wantsRows(); ++row) {
      // nextRow() gives the place to fill and rowDone() says it is filled, so the copy has to
      // stand between them. Row 2 starts at pixel 1600.
      std::copy_n(pixels.begin() + static_cast<std::ptrdiff_t>(row * kPageWidth), kPageWidth, scaler.nextRow());
      scaler.rowDone();
    }
    benchmark::DoNotOptimize(target.data());
  }
}
BENCHMARK_CAPTURE(BM_ScalePageRowsForDisplay, plain, graphics::BilinearScaler::Instructions::plain)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScalePageRowsForDisplay, sse2, graphics::BilinearScaler::Instructions::sse2)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScalePageRowsForDisplay, ssse3, graphics::BilinearScaler::Instructions::ssse3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScalePageRowsForDisplay, avx2, graphics::BilinearScaler::Instructions::avx2)
    ->Unit(benchmark::kMillisecond);

// Drawing the whole picture scaled with the good filter, for comparison.
void BM_DecodeAndDrawScaledWithTheGoodFilter(benchmark::State& state) {
  const std::string& bytes = pageJpeg();
  for (auto _ : state) {
    // The page is decoded at its full 800 x 1200 here and shrunk only by the drawing.
    auto page = graphics::Image::decode(bytes);
    auto display = graphics::BitmapContext::begin(kDisplaySize, true, kDisplayScale);
    display->context().drawImage(*page, graphics::Rect({0, 0}, kDisplaySize));
    benchmark::DoNotOptimize(display->image());
  }
}
BENCHMARK(BM_DecodeAndDrawScaledWithTheGoodFilter)->Unit(benchmark::kMillisecond);

// A page kept at its display size draws without scaling.
void BM_DrawPageKeptAtDisplaySize(benchmark::State& state) {
  const int width = static_cast<int>(kDisplaySize.width * kDisplayScale);
  const int height = static_cast<int>(kDisplaySize.height * kDisplayScale);
  // Made outside the loop, so only the drawing is timed. Its 750 x 1125 pixels at scale 2 measure
  // 375 x 562.5 points, exactly the rectangle drawn into.
  auto page = graphics::Image::decodeForDisplay(pageBytes(), width, height, kDisplayScale);
  for (auto _ : state) {
    // A new bitmap for each pass is part of the time, as it is in the bench with the good filter,
    // so the two compare.
    auto display = graphics::BitmapContext::begin(kDisplaySize, true, kDisplayScale);
    display->context().drawImage(*page, graphics::Rect({0, 0}, kDisplaySize));
    benchmark::DoNotOptimize(display->image());
  }
}
BENCHMARK(BM_DrawPageKeptAtDisplaySize)->Unit(benchmark::kMillisecond);

// The decode alone, to tell it from the scaling.
void BM_PlatformDecodeOnly(benchmark::State& state) {
  const std::string& bytes = pageJpeg();
  for (auto _ : state) benchmark::DoNotOptimize(graphics::Image::decode(bytes));
}
BENCHMARK(BM_PlatformDecodeOnly)->Unit(benchmark::kMillisecond);

// The yardstick for the platform's decode: the same bytes to full size, four bytes a pixel. The
// 3,840,000-byte buffer is allocated once, outside the time.
void BM_LibjpegTurboDecodeOnly(benchmark::State& state) {
  const std::string& bytes = pageJpeg();
  std::vector<unsigned char> pixels(static_cast<std::size_t>(kPageWidth) * kPageHeight * 4);
  for (auto _ : state) {
    jpeg_decompress_struct info{};
    jpeg_error_mgr errors{};
    // The error manager has to be in place before jpeg_create_decompress, which already reports
    // through it. The standard one prints the message and exits the program on a fatal error.
    info.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&info);
    // libjpeg reads straight from this memory without copying it, so the bytes must stay put until
    // the decode is finished.
    jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
    jpeg_read_header(&info, TRUE);
    // Set between reading the header, which fills in the default colour space, and starting the
    // decompression, which fixes it. BGRA is libjpeg-turbo's extension and gives the four bytes a
    // pixel that the row arithmetic counts on.
    info.out_color_space = JCS_EXT_BGRA;
    jpeg_start_decompress(&info);
    while (info.output_scanline < info.output_height) {
      unsigned char* row = pixels.data() + static_cast<std::size_t>(info.output_scanline) * info.output_width * 4;
      jpeg_read_scanlines(&info, &row, 1);
    }
    // Valid only once all the lines have been read, which the loop above ensures.
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    benchmark::DoNotOptimize(pixels.data());
  }
}
BENCHMARK(BM_LibjpegTurboDecodeOnly)->Unit(benchmark::kMillisecond);

// Pages already decoded, handed to the cells as a downloaded chapter's are.
class DecodedPages : public ui::CollectionViewDataSource {
 public:
  explicit DecodedPages(std::shared_ptr<const graphics::Image> image) : _image(std::move(image)) {}
  // Must agree with the 40 sizes given to the layout and with the wrap at 40 in the page-turn
  // loop.
  long numberOfItemsInSection(ui::CollectionView&, long) override { return 40; }
  std::shared_ptr<ui::CollectionViewCell> cellForItemAtIndexPath(ui::CollectionView& view,
                                                                 const ui::IndexPath& path) override {
    // The cast is unchecked; it holds because the bench registers this very class under the
    // identifier.
    auto cell = std::static_pointer_cast<KPBookReadingBrowserCell>(
        view.dequeueReusableCell(KPBookReadingBrowserCell::kReuseIdentifier, path));
    // A dequeued cell may have shown another page, so everything a page needs is set each time.
    cell->setOrientation(1);
    cell->setBookType(0);
    cell->setIndexPath(path);
    cell->setImageSize(kDisplaySize);
    cell->setDirection(1);
    cell->setChapterTitle("第1话");
    cell->setImage(_image);
    return cell;
  }

 private:
  std::shared_ptr<const graphics::Image> _image;
};

// Jumps a list as wide as the screen from page to page and times the layout that follows, cells
// included. The pages share one decoded picture, so no decoding is counted.
void BM_PageTurnMainThreadWork(benchmark::State& state) {
  // With a manual clock the main run loop's time does not pass by itself during the measurement;
  // the system clock is put back at the end for whatever runs next.
  foundation::RunLoop::resetMain(std::make_shared<foundation::ManualClock>());
  auto image = graphics::Image::decode(pageJpeg());
  auto data = std::make_shared<DecodedPages>(image);
  auto layout = KPCollectionViewHoriLayout::create();
  layout->setMinimumLineSpacing(0);
  layout->setLayoutSizes(std::vector<std::string>(40, foundation::toString(kDisplaySize)));
  auto list = ui::CollectionView::create({0, 0, 375, 667}, layout);
  list->setPagingEnabled(true);
  // Registered before the first layout, which asks the data source for cells and so dequeues them.
  list->registerClass<KPBookReadingBrowserCell>(KPBookReadingBrowserCell::kReuseIdentifier);
  list->setDataSource(data);
  // The first page is laid out before the loop, so setting up the list is not taken for a page
  // turn.
  list->layoutIfNeeded();
  long page = 0;
  for (auto _ : state) {
    // Goes 1, 2 and so on to 39, then back to 0, so one turn in 40 is a jump from offset 14,625 to
    // 0.
    page = (page + 1) % 40;
    list->setContentOffset({375.0 * static_cast<double>(page), 0});
    // Does the layout now, inside the timed pass, rather than leaving it pending.
    list->layoutIfNeeded();
  }
  foundation::RunLoop::resetMain(std::make_shared<foundation::SystemClock>());
}
BENCHMARK(BM_PageTurnMainThreadWork)->Unit(benchmark::kMicrosecond);

}  // namespace
