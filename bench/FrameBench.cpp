// Frames of the comic home (375 x 667 points at 2x, filled from the stand-in
// servers in this process, covers loaded) through the app's frame path
// (ui::WindowCompositor): a scroll frame, and a full frame with nothing kept
// from earlier frames (kept drawings and filtered pictures dropped; with
// FreshMemory, the frame's memory too, as for the first frame of a process).
// An idle frame (nothing changed) is set against a frame where one view
// changed, on the home and on a novel page under the reader's bottom bar and
// the first-read guide (views that draw themselves). The raw baseline draws
// the same render tree once into a kept surface with nothing kept between
// draws, as every frame was drawn before. Times are wall-clock, as painting
// workers may help filter pictures: a CPU time below the wall time is a frame
// waiting on them. A check of the screen is measured beside them.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/Home/HomeBookTileView.h"
#include "app/Home/HomeRecommendPageController.h"
#include "app/Home/HomeViewController.h"
#include "app/NVReader/NVReaderCore/View/E_SettingBottomBar.h"
#include "app/NVReader/NVReaderCore/View/ILSlider.h"
#include "app/NVReader/NVReaderCore/View/NVReaderThemeColors.h"
#include "app/NVReader/NVReaderCore/View/ReadingCoverView.h"
#include "app/NVReader/NVReaderCore/ViewController/E_ReaderViewController.h"
#include "app/Shared/BookLists/KPHomeParsing.h"
#include "app/Shared/NovelReading/E_Paging.h"
#include "app/XFR/MHXfrSettings.h"
#include "bench/BenchSandbox.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/BitmapContext.h"
#include "platform/graphics/RenderCaches.h"
#include "platform/graphics/RenderNode.h"
#include "platform/graphics/Renderer.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/ImageView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/TableView.h"
#include "platform/ui/ViewRenderer.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Query.h"
#include "platform/ui/testing/ScreenCheck.h"
#include "platform/ui/testing/WindowDriver.h"
#include "tools/devserver/DevServer.h"
#include "tools/devserver/NovelChapterText.h"

namespace {

constexpr double kScale = 2;

// Runs the main loop (and the background work it waits on) until done.
void runUntil(const std::function<bool()>& done) {
  auto& loop = foundation::RunLoop::main();
  for (int i = 0; i < 2000 && !done(); ++i) {
    if (!loop.drain()) loop.runOnce(0.01);
  }
  if (!done()) std::abort();
}

// What every scene needs once: a sandbox of its own and a main loop.
void setUpBenchProcess() {
  static const bool started = [] {
    bench::startBenchSandbox("brimel-frame-bench");
    return true;
  }();
  (void)started;
}

// Shows window alone: the frames of one scene draw none of another's.
void showAlone(const std::shared_ptr<ui::Window>& window) {
  for (const auto& other : ui::Application::shared()->windows()) other->setHidden(other != window);
}

// The comic home on a window, every section and every cover on screen loaded.
class HomeScene {
 public:
  static HomeScene& shared() {
    static HomeScene* scene = new HomeScene;  // kept for the program
    showAlone(scene->_window);
    return *scene;
  }

  const std::shared_ptr<ui::Window>& window() const { return _window; }
  const std::shared_ptr<ui::TableView>& table() const { return _table; }

 private:
  HomeScene() {
    setUpBenchProcess();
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

  std::unique_ptr<devserver::DevServer> _server;
  std::shared_ptr<ui::Window> _window;
  std::shared_ptr<ui::TableView> _table;
};

// A novel page as the reader shows it with its bottom bar open and the
// first-read guide over it: the page, the slider and the guide draw
// themselves.
class ReaderScene {
 public:
  static ReaderScene& shared() {
    static ReaderScene* scene = new ReaderScene;  // kept for the program
    showAlone(scene->_window);
    return *scene;
  }

  const std::shared_ptr<ui::Window>& window() const { return _window; }
  const std::shared_ptr<ILSlider>& slider() const { return _slider; }

 private:
  ReaderScene() {
    setUpBenchProcess();
    constexpr foundation::Size kScreen{375, 667};
    auto paging = E_Paging::create("9001");
    paging->setContentFont(17);
    paging->setTextRenderSize({kScreen.width - 40, kScreen.height - 60});
    paging->setChapterArray(devserver::NovelChapterText::chapterItems("第一章 雨夜", 1001, {}));
    paging->paginate();
    runUntil([&] { return paging->pageCount() > 1; });

    auto page = E_ReaderViewController::create();
    page->view()->setFrame({{0, 0}, kScreen});
    page->configWithTotalPage(paging->pageCount() - 1, paging->infoOfPage(1), 17, NVReaderThemeColors::dayText(),
                              "第一卷", "第一章 雨夜", NVReaderThemeColors::dayBackground(), {});
    _window = ui::testing::makeWindow(page, kScreen);
    auto bar = E_SettingBottomBar::initWithFrame({0, kScreen.height - 90, kScreen.width, 90});
    page->view()->addSubview(bar);
    bar->setChapterTotalPage(static_cast<std::int64_t>(paging->pageCount()) - 1);
    bar->setChapterCurrentPage(1);
    _slider = bar->ilSlider();
    if (auto cover = ReadingCoverView::getInstanceWithCoverIamgesKey(ReadingCoverView::kNovelReadingKey)) {
      cover->setFatherView(page->view());
      cover->show();
    }
    _page = page;
  }

  std::shared_ptr<ui::ViewController> _page;
  std::shared_ptr<ui::Window> _window;
  std::shared_ptr<ILSlider> _slider;
};

// Frames of the scene shown, once it is drawn, with nothing changed; the
// counter "drawn" tells how many were drawn rather than kept.
void measureIdleFrames(benchmark::State& state) {
  auto& compositor = ui::WindowCompositor::shared();
  compositor.drawFrame(kScale);
  compositor.drawFrame(kScale);
  const std::size_t drawn = compositor.drawnFrameCount();
  for (auto _ : state) benchmark::DoNotOptimize(compositor.drawFrame(kScale));
  state.counters["drawn"] = static_cast<double>(compositor.drawnFrameCount() - drawn);
}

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
  measureIdleFrames(state);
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

// A frame on the novel page where nothing changed.
void BM_IdleReaderFrame(benchmark::State& state) {
  ReaderScene::shared();
  measureIdleFrames(state);
}
BENCHMARK(BM_IdleReaderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// Its baseline: a frame where the slider's knob moved.
void BM_ReaderSliderFrame(benchmark::State& state) {
  const auto& slider = ReaderScene::shared().slider();
  auto& compositor = ui::WindowCompositor::shared();
  const double original = slider->ratioNum();
  bool flip = false;
  for (auto _ : state) {
    flip = !flip;
    slider->setRatioNum(flip ? 0.3 : 0.6);
    benchmark::DoNotOptimize(compositor.drawFrame(kScale));
  }
  slider->setRatioNum(original);
}
BENCHMARK(BM_ReaderSliderFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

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

// A check of what the home shows (a runner's "check" step), set against a
// frame: it lays out and walks the views, laying out each label's text.
void BM_ScreenCheck(benchmark::State& state) {
  HomeScene& scene = HomeScene::shared();
  scene.table()->setContentOffset({0, 0});
  std::size_t findings = 0;
  for (auto _ : state) findings = ui::testing::checkScreen().size();
  state.counters["findings"] = static_cast<double>(findings);
}
BENCHMARK(BM_ScreenCheck)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
