// The photo post composer picking nine phone photos (3024 x 4032 JPEGs, two
// of them on their side) from the photo picker: from the tap on the picker's
// finish button until the strip shows all nine thumbnails, drawn once. The
// CPU column is the main thread's alone. Next to it, the raw baseline:
// decoding the nine thumbnails straight with the graphics library on the
// main thread. The goal: the composer's main-thread cost within 1.5x of the
// baseline. bench/composer-picks counts the main thread's instructions of
// both with callgrind.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/Circle/PhotoPost/DragCollectionCell.h"
#include "app/Circle/PhotoPost/PhotoPostViewControler.h"
#include "app/Shared/PhotoPicker/JKAssetsViewCell.h"
#include "app/Shared/PhotoPicker/JKImagePickerController.h"
#include "bench/BenchSandbox.h"
#include "platform/foundation/RunLoop.h"
#include "platform/graphics/Image.h"
#include "platform/graphics/ThumbnailDecoder.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/Button.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Screen.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/ViewController.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"

namespace {

constexpr int kPhotos = 9;
constexpr int kShortSide = 3024;
constexpr int kLongSide = 4032;

// A photo-like picture: smooth light over the frame, shapes, and a little
// grain, so the JPEG is about as large as a camera's (about 2.5 MB).
std::shared_ptr<const graphics::Image> phonePhoto(int seed, int width, int height) {
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  std::uint32_t noise = 2463534242u + static_cast<std::uint32_t>(seed) * 7919u;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      noise ^= noise << 13;
      noise ^= noise >> 17;
      noise ^= noise << 5;
      const int grain = static_cast<int>(noise % 12) - 6;
      const bool shape = ((x / 300 + y / 420 + seed) % 5) == 0;
      const int red = (x * 200 / width + seed * 23 + (shape ? 40 : 0) + grain) & 255;
      const int green = (y * 180 / height + 40 + grain) & 255;
      const int blue = ((x + y) * 120 / (width + height) + 90 - (shape ? 60 : 0) + grain) & 255;
      pixels[static_cast<std::size_t>(y) * width + x] =
          0xff000000u | (static_cast<std::uint32_t>(red) << 16) | (static_cast<std::uint32_t>(green) << 8) |
          static_cast<std::uint32_t>(blue);
    }
  }
  return graphics::Image::fromPixels(width, height, std::move(pixels));
}

// The sandbox's camera roll: nine camera photos, written once.
std::vector<std::filesystem::path> writeAlbum() {
  const auto folder = sdk::PhotoLibrary::shared().folder();
  std::filesystem::create_directories(folder);
  std::vector<std::filesystem::path> paths;
  for (int index = 0; index < kPhotos; ++index) {
    const bool sideways = index % 4 == 1;
    const auto photo = phonePhoto(index, sideways ? kLongSide : kShortSide, sideways ? kShortSide : kLongSide);
    const auto bytes = photo ? photo->jpegData(0.9) : std::nullopt;
    if (!bytes) std::abort();
    const auto path = folder / ("IMG_" + std::to_string(1000 + index) + ".jpg");
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes->data()),
                                                static_cast<std::streamsize>(bytes->size()));
    paths.push_back(path);
  }
  return paths;
}

// One pass of each bench where callgrind counts them (bench/composer-picks).
int passes(int usual) { return std::getenv("COMPOSER_BENCH_ONE_PASS") ? 1 : usual; }

// Runs the main loop, waiting for background work to post back, until done.
template <class Done>
void runMainUntil(const Done& done) {
  auto& loop = foundation::RunLoop::main();
  for (int turn = 0; turn < 100000 && !done(); ++turn) {
    ui::testing::runUntilIdle();
    if (!done()) loop.runOnce(0.005);
  }
  if (!done()) std::abort();
}

class ComposerScene {
 public:
  static ComposerScene& shared() {
    static ComposerScene* scene = new ComposerScene;  // kept for the program
    return *scene;
  }

  const std::vector<std::filesystem::path>& photos() const { return _photos; }
  // Thumbnail side of the strip, in points, and the screen's scale.
  static double stripSide() { return (ui::Screen::mainScreen().bounds().width() - 30) / 3; }
  static double screenScale() { return ui::Screen::mainScreen().scale(); }

  // A fresh composer with the picker open on the camera roll and nine photos
  // ticked, its grid's thumbnails loaded.
  void openPickerWithNineTicked() {
    _composer = PhotoPostViewControler::create("801", [](bool) {});
    _navigation->pushViewController(_composer, false);
    ui::testing::advance(1);
    if (!ui::testing::tap(_composer->btnAddPhone())) std::abort();
    ui::testing::advance(1);
    _picker = std::dynamic_pointer_cast<JKImagePickerController>(ui::testing::visibleViewController(*_window));
    if (!_picker || _picker->cells().size() < kPhotos + 1) std::abort();
    for (int index = 1; index <= kPhotos; ++index) {
      if (!ui::testing::tap(_picker->cells().at(static_cast<std::size_t>(index))->checkButton())) std::abort();
    }
    ui::testing::runUntilIdle();
  }

  // The finish tap, until the strip holds nine pictures, drawn once.
  [[gnu::noinline]] std::shared_ptr<const graphics::Image> pickNinePhotos() {
    if (!ui::testing::tap(_picker->finishButton())) std::abort();
    runMainUntil([&] {
      const auto& cells = _composer->cells();
      if (cells.size() != kPhotos) return false;
      for (const auto& cell : cells) {
        if (!cell->imageView()->image()) return false;
      }
      return true;
    });
    return ui::ViewRenderer::snapshot(*_composer->collectionView(), screenScale());
  }

  void closeComposer() {
    ui::testing::advance(1);
    _navigation->popToRootViewController(false);
    ui::testing::advance(1);
    _picker.reset();
    _composer.reset();
  }

 private:
  ComposerScene() {
    bench::startBenchSandbox("brimel-composer-bench");
    sdk::PhotoLibrary::resetForTesting();
    sdk::PhotoLibrary::shared().setAuthorizationStatus(sdk::PhotoAuthorizationStatus::authorized);
    _photos = writeAlbum();
    _navigation = ui::NavigationController::create(ui::ViewController::create());
    _window = ui::testing::makeWindow(_navigation);
  }

  std::vector<std::filesystem::path> _photos;
  std::shared_ptr<ui::NavigationController> _navigation;
  std::shared_ptr<ui::Window> _window;
  std::shared_ptr<PhotoPostViewControler> _composer;
  std::shared_ptr<JKImagePickerController> _picker;
};

void BM_ComposerPicksNinePhotos(benchmark::State& state) {
  auto& scene = ComposerScene::shared();
  for (auto _ : state) {
    state.PauseTiming();
    scene.openPickerWithNineTicked();
    state.ResumeTiming();
    auto strip = scene.pickNinePhotos();
    state.PauseTiming();
    if (!strip) std::abort();
    scene.closeComposer();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ComposerPicksNinePhotos)->Unit(benchmark::kMillisecond)->Iterations(passes(3));

// The nine strip thumbnails decoded straight from the files, one after another.
[[gnu::noinline]] std::size_t decodeNineThumbnails(const std::vector<std::filesystem::path>& photos) {
  std::size_t pixels = 0;
  for (const auto& path : photos) {
    const auto thumbnail =
        graphics::ThumbnailDecoder::fromFile(path, ComposerScene::stripSide(), ComposerScene::screenScale());
    if (!thumbnail) std::abort();
    pixels += static_cast<std::size_t>(thumbnail->pixelWidth()) * static_cast<std::size_t>(thumbnail->pixelHeight());
  }
  return pixels;
}

void BM_RawDecodesNineThumbnails(benchmark::State& state) {
  auto& scene = ComposerScene::shared();
  for (auto _ : state) benchmark::DoNotOptimize(decodeNineThumbnails(scene.photos()));
  std::uintmax_t bytes = 0;
  for (const auto& path : scene.photos()) bytes += std::filesystem::file_size(path);
  state.counters["MB_per_photo"] = static_cast<double>(bytes) / kPhotos / 1e6;
}
BENCHMARK(BM_RawDecodesNineThumbnails)->Unit(benchmark::kMillisecond)->Iterations(passes(5));

}  // namespace
