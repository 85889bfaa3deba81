// Frames of the comic home (375 x 667 points at 2x, filled from the stand-in
// servers in this process, covers loaded) through the app's frame path
// (ui::WindowCompositor): a scroll frame, and a full frame with nothing kept
// from earlier frames (kept drawings and filtered pictures dropped; with
// FreshMemory, the frame's memory too, as for the first frame of a process).
// An idle frame (nothing changed) is set against a frame where one view
// changed. The raw baseline draws the same render tree once into a kept surface with
// nothing kept between draws, as every frame was drawn before. Times are
// wall-clock: pictures are filtered on worker threads.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Home/HomeBookTileView.h"
#include "app/Home/HomeRecommendPageController.h"
#include "app/Home/HomeViewController.h"
#include "app/Home/KPHomeParsing.h"
#include "app/XFR/MHXfrSettings.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/RenderNode.h"
#include "platform/graphics/RenderCaches.h"
#include "platform/graphics/Renderer.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/WindowDriver.h"
#include "tools/devserver/DevServer.h"

namespace {

constexpr double kScale = 2;

// The comic home on a window, every section and every cover on screen loaded.
class HomeScene {
 public:
  static HomeScene& shared() {
    static HomeScene* scene = new HomeScene;  // kept for the program
    return *scene;
  }

  const std::shared_ptr<ui::Window>& window() const { return _window; }
  const std::shared_ptr<ui::TableView>& table() const { return _table; }

 private:
  HomeScene() {
    std::string folder = (std::filesystem::temp_directory_path() / "brimel-frame-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) std::abort();
    _home = folder;
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(shared()._home, error);
    });
    foundation::Sandbox::setHomeDirectory(_home);
    foundation::UserDefaults::resetStandardUserDefaults();
    foundation::DebugLog::setSilenced(true);
    foundation::RunLoop::resetMain(std::make_shared<foundation::ManualClock>());
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
    devserver::DevServer::Options options;
    options.log = [](std::string_view) {};
    _server = devserver::DevServer::create(options);
    if (!_server->start()) std::abort();
    MHXfrSettings::shared().useServerRoot(_server->rootURL());
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());

    auto home = HomeViewController::create();
    _window = ui::testing::makeWindow(ui::NavigationController::create(home));
    _table = home->recommendController()->tableView();
    runUntil([&] {
      for (const auto& section : KPHomeParsing::recommendSections()) {
        if (home->recommendController()->booksOfSection(section.tag).empty()) return false;
      }
      for (const auto& tile : ui::testing::findAllVisible<HomeBookTileView>(_window)) {
        auto image = tile->coverView()->image();
        if (!image || image->size().width <= 0) return false;
      }
      return true;
    });
  }

  static void runUntil(const std::function<bool()>& done) {
    auto& loop = foundation::RunLoop::main();
    for (int i = 0; i < 2000 && !done(); ++i) {
      if (!loop.drain()) loop.runOnce(0.01);
    }
    if (!done()) std::abort();
  }

  std::filesystem::path _home;
  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<ui::Window> _window;
  std::shared_ptr<ui::TableView> _table;
};

// Scrolls the recommendation list a few points a frame, down and back.
void BM_ScrollFrame(benchmark::State& state) {
  HomeScene& scene = HomeScene::shared();
  const auto& table = scene.table();
  double offset = 0;
  double step = 6;
  for (auto _ : state) {
    offset += step;
    if (offset > 900 || offset < 0) {
      step = -step;
      offset += 2 * step;
    }
    table->setContentOffset({0, offset});
    benchmark::DoNotOptimize(ui::WindowCompositor::shared().drawFrame(kScale));
  }
  table->setContentOffset({0, 0});
}
BENCHMARK(BM_ScrollFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame where nothing changed since the last: the kept picture stands.
void BM_IdleFrame(benchmark::State& state) {
  HomeScene& scene = HomeScene::shared();
  scene.table()->setContentOffset({0, 0});
  auto& compositor = ui::WindowCompositor::shared();
  compositor.drawFrame(kScale);
  compositor.drawFrame(kScale);
  const std::size_t drawn = compositor.drawnFrameCount();
  for (auto _ : state) benchmark::DoNotOptimize(compositor.drawFrame(kScale));
  state.counters["drawn"] = static_cast<double>(compositor.drawnFrameCount() - drawn);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its baseline: a frame where one view changed colour.
void BM_ChangedFrame(benchmark::State& state) {
  HomeScene& scene = HomeScene::shared();
  scene.table()->setContentOffset({0, 0});
  auto& compositor = ui::WindowCompositor::shared();
  const auto& view = scene.table();
  const graphics::Color original = view->backgroundColor();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    view->setBackgroundColor(flip ? graphics::Color::white(0.97) : graphics::Color::white(0.99));
    benchmark::DoNotOptimize(compositor.drawFrame(kScale));
  }
  view->setBackgroundColor(original);
}
BENCHMARK(BM_ChangedFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// A frame with nothing kept from earlier frames.
void BM_FullFrame(benchmark::State& state) {
  HomeScene& scene = HomeScene::shared();
  scene.table()->setContentOffset({0, 0});
  for (auto _ : state) {
    graphics::RenderCaches::clear();
    benchmark::DoNotOptimize(ui::WindowCompositor::shared().drawFrame(kScale));
  }
}
BENCHMARK(BM_FullFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same on fresh frame memory.
void BM_FullFrameFreshMemory(benchmark::State& state) {
  HomeScene& scene = HomeScene::shared();
  scene.table()->setContentOffset({0, 0});
  for (auto _ : state) {
    graphics::RenderCaches::clear();
    ui::WindowCompositor::shared().reset();
    benchmark::DoNotOptimize(ui::WindowCompositor::shared().drawFrame(kScale));
  }
}
BENCHMARK(BM_FullFrameFreshMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

// The raw baseline: the home's render tree drawn once into a surface kept
// between iterations.
void BM_DrawTreeIntoKeptSurface(benchmark::State& state) {
  HomeScene& scene = HomeScene::shared();
  scene.table()->setContentOffset({0, 0});
  scene.window()->layoutIfNeeded();
  auto tree = ui::ViewRenderer::renderTree(*scene.window());
  auto surface = graphics::BitmapContext::begin(scene.window()->bounds().size, true, kScale);
  graphics::RenderCaches::setEnabled(false);
  for (auto _ : state) {
    graphics::Renderer::draw(*tree, surface->context());
    benchmark::ClobberMemory();
  }
  graphics::RenderCaches::setEnabled(true);
}
BENCHMARK(BM_DrawTreeIntoKeptSurface)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
