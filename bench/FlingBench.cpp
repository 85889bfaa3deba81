// Flings of the long lists as a finger makes them: the comic home, the plaza's
// grid of works, the circles' hot posts and the comment messages, each on a
// 375 x 667 window at 2x filled from the stand-in servers (their real
// pictures), every page loaded and every picture arrived. A
// fling is a stroke of four frames through the list's pan recogniser, let go
// while moving, then the platform's deceleration on the manual clock a frame
// at a time to rest, every frame drawn through the app's frame path
// (ui::WindowCompositor). One iteration is one fling, down and up in turn.
// Counters: frames a fling, how many pictures its frames filtered
// (graphics::ScaledImageCache paintings made) and how many pictures were
// decoded meanwhile (graphics::ImageCodec), on any thread.
//
// frame_time is the wall time a frame.
//
// The raw baseline moves the same list by exactly one device pixel a frame:
// every picture and kept drawing lands where it was already drawn, the
// least a frame that moves the list can cost.
//
// The cold case (BM_FirstFling) is a user's first pass: the list opened at
// its top with its first screen's pictures arrived and prepared, nothing
// else filtered to its drawn size (graphics::RenderCaches cleared), then
// three flings down, a frame every 1/60 s, the pages and their pictures
// arriving as they come (unless a warm case paged the list before). Besides the three lists, a bookcase of
// 200 distinct covers (the stand-in's comic pages, each of its own). The
// pictures coming into view are filtered off the main thread
// (graphics::PreparationQueue); main_cpu_ms and all_cpu_ms are the main
// thread's and the whole process's CPU time a fling, the workers' filtering
// waited for at the end, and frame_max_ms the longest frame on the main
// thread. The warm case gives the same counters.
//
// Instructions a frame: bench/fling-frames runs this under callgrind with a
// dump before every drawFlingFrame, drawFirstFlingFrame, drawBaselineFrame
// and endFrames, and prints the largest and the mean count for each screen,
// on the main thread and on every thread, the stand-in servers' threads left
// out.
#include <benchmark/benchmark.h>

#include <signal.h>
#include <time.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/BookCase/CollectionCollectionView.h"
#include "app/BookCase/KPBookCaseViewController.h"
#include "app/Circle/CircleHome/CricleHotViewController.h"
#include "app/Circle/CircleHome/CricleViewController.h"
#include "app/ComicSquare/PlazaViewController.h"
#include "app/ComicSquare/View/CFCollectionView.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/Home/HomeRecommendPageController.h"
#include "app/Home/HomeViewController.h"
#include "app/MessageCenter/ViewController/CommentMessageViewController.h"
#include "app/Shared/BookLists/KPHomeParsing.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrSettings.h"
#include "bench/BenchSandbox.h"
#include "bench/StandInProcess.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/DebugLog.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"
#include "platform/graphics/ImageCodec.h"
#include "platform/graphics/PreparationQueue.h"
#include "platform/graphics/RenderCaches.h"
#include "platform/graphics/ScaledImageCache.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/net/TransfersInFlight.h"
#include "platform/ui/Application.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"

extern char** environ;

namespace {

constexpr double kScale = 2;
constexpr double kFrame = 1.0 / 60.0;
// The finger's stroke: points over four frames, about 1.8 points a
// millisecond when let go, a fling of about 900 points.
constexpr double kStroke = 120;
constexpr int kStrokeFrames = 4;
// How far a screen is moved at a time while it is made ready.
constexpr double kStep = 300;
constexpr int kBaselineFrames = 20;
// Flings of a first pass, and the distinct covers of its bookcase.
constexpr int kFirstFlings = 3;
constexpr int kBookcaseCovers = 200;

double cpuSeconds(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

double threadSeconds() { return cpuSeconds(CLOCK_THREAD_CPUTIME_ID); }
double processSeconds() { return cpuSeconds(CLOCK_PROCESS_CPUTIME_ID); }

// The longest frame on the main thread since the last reset, in seconds.
double longestFrame = 0;

// Runs the main loop (and the background work it waits on) until done;
// the servers' replies take their real time, long under a profiler.
void runUntil(const std::function<bool()>& done) {
  auto& loop = foundation::RunLoop::main();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(30);
  // Work already posted (a page request about to start) runs first.
  loop.drain();
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    if (!loop.drain()) loop.runOnce(0.01);
  }
  if (!done()) std::abort();
}

// Every picture arrived and no page of a list on its way.
bool picturesSettled() {
  auto downloader = net::ImageViewLoader::sharedImageDownloader();
  return downloader->activeCount() == 0 && downloader->queuedCount() == 0 && net::transfersInFlight() == 0;
}

// What every screen needs once: a sandbox, a main loop on a manual clock, the
// stand-in servers and the fixture user 101 logged in.
class BenchProcess {
 public:
  static void setUp() { (void)shared(); }
  static const std::string& serverRoot() { return shared()._servers.rootURL(); }

 private:
  static BenchProcess& shared() {
    static BenchProcess* process = new BenchProcess;  // kept for the program
    return *process;
  }

  BenchProcess() {
    bench::startBenchSandbox("brimel-fling-bench");
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
    MHXfrSettings::shared().useServerRoot(_servers.rootURL());
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
    auto user = UserDataModel::create();
    user->setUserid("101");
    UserManager::sharedManager().setUserModel(user);
  }

  // A program of its own, so that a profiler of this process counts the app
  // alone; stopped at exit, unlike the process state kept above.
  static bench::StandInProcess& servers() {
    static bench::StandInProcess started{{}};
    return started;
  }
  const bench::StandInProcess& _servers = servers();
};

using FrameDrawer = void (*)(const std::function<void()>& move);

// One frame of a fling: the finger or the deceleration moves the list, then
// the frame is drawn. Out of line so that a profiler can dump each one.
[[gnu::noinline]] void drawFlingFrame(const std::function<void()>& move) {
  move();
  benchmark::DoNotOptimize(ui::WindowCompositor::shared().drawFrame(kScale));
}

// One frame of a first pass, likewise, its main-thread time kept.
[[gnu::noinline]] void drawFirstFlingFrame(const std::function<void()>& move) {
  const double started = threadSeconds();
  move();
  benchmark::DoNotOptimize(ui::WindowCompositor::shared().drawFrame(kScale));
  longestFrame = std::max(longestFrame, threadSeconds() - started);
}

// Frames of the baseline and runs of frames ended, counted so that the
// functions below stay apart from drawFlingFrame in the program.
std::size_t baselineFrames = 0;
std::size_t frameRuns = 0;

// One frame of the baseline, likewise.
[[gnu::noinline]] void drawBaselineFrame(const std::function<void()>& move) {
  move();
  benchmark::DoNotOptimize(ui::WindowCompositor::shared().drawFrame(kScale));
  ++baselineFrames;
}

// Marks the end of a run of frames for a profiler (see drawFlingFrame).
[[gnu::noinline]] void endFrames() {
  benchmark::ClobberMemory();
  ++frameRuns;
}

// A fling of the list, down (direction 1) or up (-1), every frame drawn;
// returns how many frames.
int fling(const std::shared_ptr<ui::Window>& window, const std::shared_ptr<ui::ScrollView>& list, int direction,
          FrameDrawer draw) {
  window->layoutIfNeeded();
  const foundation::Point start = ui::testing::dragStartPoint(*list);
  auto finger = ui::testing::Finger::down(window, start);
  int frames = 0;
  for (int step = 1; step <= kStrokeFrames; ++step) {
    const foundation::Point to{start.x, start.y - direction * kStroke * step / kStrokeFrames};
    draw([&] { finger.moveTo(to, kFrame, 1); });
    ++frames;
  }
  finger.up();
  for (int frame = 0; frame < 600 && (list->isDecelerating() || list->isScrollAnimating()); ++frame) {
    draw([] { ui::testing::advance(kFrame); });
    ++frames;
  }
  endFrames();
  return frames;
}

// A list screen on a window of its own, paged to its end and back with
// every picture arrived.
class Scene {
 public:
  const std::shared_ptr<ui::Window>& window() const { return _window; }
  const std::shared_ptr<ui::ScrollView>& list() const { return _list; }

  // Shows this scene's window alone, the list at its top.
  void show() {
    for (const auto& other : ui::Application::shared()->windows()) other->setHidden(other != _window);
    _list->setContentOffset({0, 0});
    runUntil(picturesSettled);
    ui::WindowCompositor::shared().drawFrame(kScale);
    runUntil(picturesPrepared);
    ui::WindowCompositor::shared().drawFrame(kScale);
  }

  // Every picture handed to the preparation workers has landed.
  static bool picturesPrepared() { return graphics::PreparationQueue::shared().preparingCount() == 0; }

  // Whether a scene made from now on is paged to its end before it is
  // flung (the warm case); a first pass loads its pages as it goes.
  static bool& pagesToEnd() {
    static bool paged = true;
    return paged;
  }

 protected:
  void setUp(std::shared_ptr<ui::ViewController> screen, const std::function<std::shared_ptr<ui::ScrollView>()>& list,
             const std::function<bool()>& loaded) {
    BenchProcess::setUp();
    _window = ui::testing::makeWindow(ui::NavigationController::create(std::move(screen)));
    runUntil(loaded);
    _list = list();
    if (!_list) std::abort();
    show();
    if (!pagesToEnd()) return;
    // Down to the end a part of a screen at a time until no more pages come,
    // so that every picture has arrived and been drawn once.
    double height = -1;
    for (int round = 0; round < 40 && height != _list->contentSize().height; ++round) {
      height = _list->contentSize().height;
      for (double y = 0; y < _list->maximumContentOffset().y + kStep; y += kStep) {
        _list->setContentOffset({0, std::min(y, _list->maximumContentOffset().y)});
        runUntil(picturesSettled);
        ui::WindowCompositor::shared().drawFrame(kScale);
      }
      runUntil(picturesSettled);
    }
    show();
  }

 private:
  std::shared_ptr<ui::Window> _window;
  std::shared_ptr<ui::ScrollView> _list;
};

class HomeScene : public Scene {
 public:
  static HomeScene& shared() {
    static HomeScene* scene = new HomeScene;  // kept for the program
    return *scene;
  }

 private:
  HomeScene() {
    BenchProcess::setUp();
    auto home = HomeViewController::create();
    setUp(
        home, [home] { return home->recommendController()->tableView(); },
        [home] {
          for (const auto& section : KPHomeParsing::recommendSections()) {
            if (home->recommendController()->booksOfSection(section.tag).empty()) return false;
          }
          return picturesSettled();
        });
  }
};

class PlazaScene : public Scene {
 public:
  static PlazaScene& shared() {
    static PlazaScene* scene = new PlazaScene;  // kept for the program
    return *scene;
  }

 private:
  PlazaScene() {
    BenchProcess::setUp();
    auto plaza = PlazaViewController::create();
    setUp(
        plaza, [plaza] { return plaza->waterfallView(); },
        [plaza] { return plaza->waterfallView() && !plaza->waterfallView()->dataArray().empty() && picturesSettled(); });
  }
};

class CircleHotScene : public Scene {
 public:
  static CircleHotScene& shared() {
    static CircleHotScene* scene = new CircleHotScene;  // kept for the program
    return *scene;
  }

 private:
  CircleHotScene() {
    BenchProcess::setUp();
    auto circles = CricleViewController::create();
    setUp(
        circles, [circles] { return circles->hotPage()->tableView(); },
        [circles] { return circles->hotPage() && !circles->hotPage()->posts().empty() && picturesSettled(); });
  }
};

class MessagesScene : public Scene {
 public:
  static MessagesScene& shared() {
    static MessagesScene* scene = new MessagesScene;  // kept for the program
    return *scene;
  }

 private:
  MessagesScene() {
    BenchProcess::setUp();
    auto messages = CommentMessageViewController::create(true);
    setUp(
        messages, [messages] { return messages->commentTabelView(); },
        [messages] {
          return messages->commentTabelView() && messages->commentTabelView()->numberOfRowsInSection(0) > 0 &&
                 picturesSettled();
        });
  }
};

// A logged-out reader's bookcase of distinct covers: the stand-in's comic
// pages, each a picture of its own, in the collection grid.
class BookcaseScene : public Scene {
 public:
  static BookcaseScene& shared() {
    static BookcaseScene* scene = new BookcaseScene;  // kept for the program
    return *scene;
  }

 private:
  BookcaseScene() {
    BenchProcess::setUp();
    UserManager::sharedManager().setUserModel(nullptr);
    fill();
    auto page = KPBookCaseViewController::create();
    page->setBookCaseStyle(KPBookCaseViewController::collection);
    setUp(
        page, [page] { return std::static_pointer_cast<ui::ScrollView>(page->collectionView()); },
        [page] { return page->collectionView() && picturesSettled(); });
  }

  static void fill() {
    auto& dataBase = DataBase::sharedDataBase();
    dataBase.deleteCollectAllLocalData();
    const devserver::FixtureData fixtures = devserver::FixtureData::generate();
    int n = 0;
    for (const auto& comic : fixtures.comics()) {
      for (const auto& chapter : comic.chapters) {
        for (int page = 1; page <= chapter.pageCount && n < kBookcaseCovers; ++page, ++n) {
          BookCaseItem item;
          item.bid = std::to_string(200000 + n);
          item.title = comic.title;
          item.thumb = BenchProcess::serverRoot() + "images/" + devserver::FixturePictures::pagePath(chapter.id, page);
          item.updatetime = std::to_string(devserver::FixtureData::kReferenceTime - n * 60);
          item.view_type = std::to_string(comic.viewType);
          dataBase.addCollectLoaclDataWithItem(item);
        }
      }
    }
  }
};

// Flings the scene's list down and up in turn.
template <class SceneType>
void BM_Fling(benchmark::State& state) {
  SceneType& scene = SceneType::shared();
  scene.show();
  const auto& cache = graphics::ScaledImageCache::shared();
  const std::size_t filteredBefore = cache.insertionCount();
  const std::size_t decodedBefore = graphics::ImageCodec::decodeCount();
  int direction = 1;
  std::size_t frames = 0;
  const double mainBefore = threadSeconds();
  const double allBefore = processSeconds();
  for (auto _ : state) {
    frames += static_cast<std::size_t>(fling(scene.window(), scene.list(), direction, drawFlingFrame));
    direction = -direction;
  }
  const auto flings = static_cast<double>(state.iterations());
  state.counters["main_cpu_ms"] = (threadSeconds() - mainBefore) / flings * 1000;
  state.counters["all_cpu_ms"] = (processSeconds() - allBefore) / flings * 1000;
  state.counters["frames"] = static_cast<double>(frames) / flings;
  state.counters["frame_time"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  state.counters["filtered"] = static_cast<double>(cache.insertionCount() - filteredBefore) / flings;
  state.counters["decoded"] = static_cast<double>(graphics::ImageCodec::decodeCount() - decodedBefore) / flings;
}

// The cold case: from the list's top, its first screen prepared and nothing
// else filtered, three flings down; one iteration is the three.
template <class SceneType>
void BM_FirstFling(benchmark::State& state) {
  Scene::pagesToEnd() = false;
  SceneType& scene = SceneType::shared();
  Scene::pagesToEnd() = true;
  const auto& cache = graphics::ScaledImageCache::shared();
  std::size_t frames = 0;
  std::size_t filtered = 0;
  double mainSeconds = 0;
  double allSeconds = 0;
  longestFrame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    graphics::RenderCaches::clear();
    scene.show();
    const std::size_t filteredBefore = cache.insertionCount();
    const double mainBefore = threadSeconds();
    const double allBefore = processSeconds();
    state.ResumeTiming();
    for (int flung = 0; flung < kFirstFlings; ++flung) {
      frames += static_cast<std::size_t>(fling(scene.window(), scene.list(), 1, drawFirstFlingFrame));
    }
    // The workers' share of the pass, to the last picture.
    runUntil(Scene::picturesPrepared);
    mainSeconds += threadSeconds() - mainBefore;
    allSeconds += processSeconds() - allBefore;
    filtered += cache.insertionCount() - filteredBefore;
  }
  const auto passes = static_cast<double>(state.iterations());
  state.counters["frames"] = static_cast<double>(frames) / passes;
  state.counters["filtered"] = static_cast<double>(filtered) / passes;
  state.counters["main_cpu_ms"] = mainSeconds / passes * 1000;
  state.counters["all_cpu_ms"] = allSeconds / passes * 1000;
  state.counters["frame_max_ms"] = longestFrame * 1000;
}

// The baseline: the list moved one device pixel a frame, down and back,
// twenty frames an iteration.
template <class SceneType>
void BM_WholePixelScroll(benchmark::State& state) {
  SceneType& scene = SceneType::shared();
  scene.show();
  const auto& list = scene.list();
  const double step = 1 / kScale;
  const double last = list->maximumContentOffset().y;
  double offset = 0;
  double direction = 1;
  const std::size_t framesBefore = baselineFrames;
  const auto& cache = graphics::ScaledImageCache::shared();
  const std::size_t filteredBefore = cache.insertionCount();
  for (auto _ : state) {
    for (int frame = 0; frame < kBaselineFrames; ++frame) {
      if (offset + direction * step > last || offset + direction * step < 0) direction = -direction;
      offset += direction * step;
      drawBaselineFrame([&] { list->setContentOffset({0, offset}); });
    }
    endFrames();
  }
  const std::size_t frames = baselineFrames - framesBefore;
  state.counters["frames"] = kBaselineFrames;
  state.counters["filtered"] =
      static_cast<double>(cache.insertionCount() - filteredBefore) / static_cast<double>(state.iterations());
  state.counters["frame_time"] =
      benchmark::Counter(static_cast<double>(frames), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

BENCHMARK_TEMPLATE(BM_Fling, HomeScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_WholePixelScroll, HomeScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Fling, PlazaScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_WholePixelScroll, PlazaScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Fling, CircleHotScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_WholePixelScroll, CircleHotScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Fling, MessagesScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_FirstFling, HomeScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_FirstFling, PlazaScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_FirstFling, CircleHotScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_Fling, BookcaseScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_FirstFling, BookcaseScene)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_TEMPLATE(BM_WholePixelScroll, MessagesScene)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
