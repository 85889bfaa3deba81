// The long lists at one, ten and a hundred times the stand-in servers' data:
// each screen opened on a 375 x 667 window at 2x and paged to its end as a
// user pages it (the list scrolled to its bottom, its pull-up footer loading
// the next page), every page's rows drawn through the app's frame path.
// Counted is the main thread's CPU time; the stand-in servers run as a
// program of their own (bench/StandInProcess.h), so that this process holds
// the app alone: each run also reports the app's peak resident memory
// (peak_rss_mb, the kernel's high-water mark reset before the run), and the
// stand-in's (standin_peak_rss_mb: each list pages servers of its own from
// their start; under 1 GB for any list at x100).
//
// Each list reports its pages and rows, the cost of a page, and how the last
// page compares with the second (the first one the footer loads):
// last_over_second is their cost ratio, row_cost_ratio the cost a row at
// equal rows (the last page holding as many rows as the second against the
// second: the last one may hold fewer), each page the cheapest of the runs
// (a list of two pages has its second page last: 1). A list whose rows
// already shown cost nothing again keeps both near 1 at every scale; a list
// that re-measures them grows with the pages. Pages of a few milliseconds
// move with the machine's other work: bench/datascale-ratios counts them in
// instructions instead.
//
// The message centre's long lists are its notices and the novel messages
// and praises (the comic ones do not grow with the data).
//
// Besides the lists: the message centre's notices at 100 and at 10,000, and
// a logged-out reader's bookcase of 100 and of 1,000 collected comics, each
// with a cover of its own, opened and scrolled to its end a third of a
// screen a frame, the covers it asks for arriving before the next frame
// (its second screen against its last); and the plaza at ten times, paged
// to its end and flung back (BM_ScrollBack: its frames and peak memory).
//
// The raw baseline builds and lays out the same number of plain table rows a
// page, the least a page of a list can cost.
//
// Instructions a page: under callgrind every page of a list ends with a dump
// of that page alone, so with separate threads the main thread's dumps hold
// the app's side page by page, e.g.
//   DATASCALE_ITERATIONS=1 valgrind --tool=callgrind --separate-threads=yes
//     build/bench/DataScaleBench --benchmark_filter='PageToEnd/CirclePosts/10/'
// and compare the "totals:" of the main thread's (-01) "page 2 rows R" and
// last dumps (grep totals callgrind.out.*-01); bench/datascale-ratios does
// that for every list. The bookcase dumps each frame.
#include <benchmark/benchmark.h>

#include <time.h>

#include <fstream>

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define DATASCALE_HAS_CALLGRIND 1
#endif

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <memory>
#include <string>
#include <vector>

#include "app/BookCase/CollectionCollectionView.h"
#include "app/BookCase/KPBookCaseViewController.h"
#include "app/Circle/CircleHome/PlazaPersonPageTableVC.h"
#include "app/Circle/CircleHome/ZibbQuanRankViewController.h"
#include "app/ComicSquare/PlazaViewController.h"
#include "app/Comments/KPComments/CommentsViewController.h"
#include "app/General/User/UserDataModel.h"
#include "app/General/User/UserManager.h"
#include "app/MessageCenter/ViewController/CommentMessageViewController.h"
#include "app/MessageCenter/ViewController/KPCommentPraisedViewController.h"
#include "app/MessageCenter/ViewController/NotificationViewController.h"
#include "app/My/CenterList/ViewController/TokenBillDetailViewController.h"
#include "app/My/Fans/FansListViewController.h"
#include "app/My/Fans/KPMyAttentionViewController.h"
#include "app/XFR/MHXfrNetworkHandler.h"
#include "app/ThirdPart/BookCaseItem.h"
#include "app/ThirdPart/DataBase.h"
#include "app/XFR/MHXfrSettings.h"
#include "bench/BenchSandbox.h"
#include "bench/StandInProcess.h"
#include "platform/foundation/RunLoop.h"
#include "platform/net/ImageDownloader.h"
#include "platform/net/ImageViewLoader.h"
#include "platform/net/Reachability.h"
#include "platform/ui/Application.h"
#include "platform/ui/CollectionView.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/RefreshFooter.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewCell.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/Label.h"
#include "platform/ui/Window.h"
#include "platform/ui/WindowCompositor.h"
#include "platform/ui/testing/Scrolling.h"
#include "platform/ui/testing/Time.h"
#include "platform/ui/testing/Touches.h"
#include "platform/ui/testing/WindowDriver.h"
#include "tools/devserver/FixtureData.h"
#include "tools/devserver/FixturePictures.h"

namespace {

// Under callgrind: counting restarts for each page and each page's count is
// written out as a dump of its own, named by the page. With
// DATASCALE_COUNT_PAGES (e.g. "2,239,240") and callgrind's
// --instr-atstart=no only those pages are counted, the rest run at full speed.
bool countsPage(int page) {
  static const std::vector<int> listed = [] {
    std::vector<int> pages;
    const char* set = std::getenv("DATASCALE_COUNT_PAGES");
    for (const char* at = set; at && *at;) {
      char* end = nullptr;
      pages.push_back(static_cast<int>(std::strtol(at, &end, 10)));
      if (end == at) break;
      at = *end == ',' ? end + 1 : end;
    }
    return pages;
  }();
  return listed.empty() || std::find(listed.begin(), listed.end(), page) != listed.end();
}

void startPageCount(int page) {
#ifdef DATASCALE_HAS_CALLGRIND
  if (RUNNING_ON_VALGRIND && countsPage(page)) {
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
  }
#else
  (void)page;
#endif
}

// The dump is named "<what> <page>", and " rows <rows>" when rows are given.
void endPageCount(int page, const char* what = "page", long rows = -1) {
#ifdef DATASCALE_HAS_CALLGRIND
  if (RUNNING_ON_VALGRIND && countsPage(page)) {
    std::string name = std::string(what) + " " + std::to_string(page);
    if (rows >= 0) name += " rows " + std::to_string(rows);
    CALLGRIND_DUMP_STATS_AT(name.c_str());
    if (std::getenv("DATASCALE_COUNT_PAGES")) CALLGRIND_STOP_INSTRUMENTATION;
  }
#else
  (void)page;
  (void)what;
  (void)rows;
#endif
}

constexpr double kScale = 2;
constexpr int kPageRows = 10;

double threadSeconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// No request of the app waits for its answer and every picture has come.
bool settled() {
  auto downloader = net::ImageViewLoader::sharedImageDownloader();
  return MHXfrNetworkHandler::sharedInstance()->networkItems().empty() && downloader->activeCount() == 0 &&
         downloader->queuedCount() == 0;
}

// Runs the main loop until done or the time is up; the servers answer in
// their real time. Whether it is done.
bool runFor(const std::function<bool()>& done, std::chrono::seconds limit) {
  auto& loop = foundation::RunLoop::main();
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done() && std::chrono::steady_clock::now() < deadline) {
    if (!loop.drain()) loop.runOnce(0.005);
  }
  return done();
}

void runUntil(const std::function<bool()>& done) {
  if (!runFor(done, std::chrono::minutes(10))) std::abort();
}

// Waits for the requests and pictures, then lets the footers end their
// refreshing on the next turns of the loop.
void waitForPage() {
  runUntil(settled);
  ui::testing::advance(0.05);
  runUntil(settled);
}

// The servers at one data scale with settings (NAME=VALUE), started on first
// use and kept until other ones are asked for (one such program at a time).
// A list named as its owner gets servers of its own, so their memory is
// what that list made them hold.
bench::StandInProcess& serversAt(int dataScale, const std::vector<std::string>& settings = {},
                                 const std::string& owner = {}) {
  static std::vector<std::string> running;
  static std::string runningFor;
  static std::unique_ptr<bench::StandInProcess> servers;
  std::vector<std::string> arguments{"--data-scale", std::to_string(dataScale)};
  for (const auto& setting : settings) {
    arguments.push_back("--set");
    arguments.push_back(setting);
  }
  if (!servers || arguments != running || owner != runningFor) {
    servers.reset();
    servers = std::make_unique<bench::StandInProcess>(arguments);
    running = arguments;
    runningFor = owner;
  }
  return *servers;
}

// The process's resident memory high-water mark starts again from what it
// holds now.
void resetPeakMemory() {
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
}

// The process's resident memory high-water mark, in MB (VmHWM).
double peakMemoryMB() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  }
  return 0;
}

void setUpProcess() {
  static const bool done = [] {
    bench::startBenchSandbox("brimel-datascale-bench");
    net::Reachability::shared()->setOverrideStatus(net::Reachability::ViaWiFi);
    net::ImageViewLoader::setSharedImageDownloader(net::ImageDownloader::create());
    return true;
  }();
  (void)done;
}

void logIn(const std::string& userid) {
  auto user = UserDataModel::create();
  user->setUserid(userid);
  UserManager::sharedManager().setUserModel(user);
}

// The scroll view with a pull-up footer that shows most on the window (a
// paged screen's other tabs lie beside it).
std::shared_ptr<ui::ScrollView> pagedList(const std::shared_ptr<ui::Window>& window) {
  std::shared_ptr<ui::ScrollView> best;
  double bestShown = 0;
  std::function<void(const std::shared_ptr<ui::View>&)> visit = [&](const std::shared_ptr<ui::View>& each) {
    if (each->isHidden()) return;
    auto list = std::dynamic_pointer_cast<ui::ScrollView>(each);
    if (list && list->refreshFooter()) {
      const ui::Rect shown = list->convertRect(list->bounds(), window.get()).intersection(window->bounds());
      const double area = shown.isEmpty() ? 0 : shown.width() * shown.height();
      if (area > bestShown) {
        best = list;
        bestShown = area;
      }
    }
    for (const auto& child : each->subviews()) visit(child);
  };
  visit(window);
  return best;
}

// A long list screen: how it is made and who looks at it.
struct ListScreen {
  const char* name;
  std::string userid;
  std::function<std::shared_ptr<ui::ViewController>()> make;
};

const std::vector<ListScreen>& listScreens() {
  static const std::vector<ListScreen> screens{
      {"PlazaWorks", "101", [] { return PlazaViewController::create(); }},
      {"CirclePosts", "101", [] { return PlazaPersonPageTableVC::create("801"); }},
      {"ComicComments", "101",
       [] {
         auto comments = CommentsViewController::create();
         comments->setBookId("1003");
         return comments;
       }},
      {"Notices", "103", [] { return NotificationViewController::create(); }},
      {"NovelMessages", "103", [] { return CommentMessageViewController::create(false); }},
      {"NovelPraises", "103", [] { return KPCommentPraisedViewController::create(1); }},
      {"Fans", "104", [] { return FansListViewController::create(); }},
      {"Followings", "104", [] { return KPMyAttentionViewController::create(); }},
      {"Bills", "103", [] { return TokenBillDetailViewController::create(); }},
      {"CircleRank", "301", [] { return ZibbQuanRankViewController::create(); }},
  };
  return screens;
}

// The rows (or items) a list holds.
long rowsOf(const std::shared_ptr<ui::ScrollView>& list) {
  long rows = 0;
  if (auto table = std::dynamic_pointer_cast<ui::TableView>(list)) {
    for (long section = 0; section < table->numberOfSections(); ++section) rows += table->numberOfRowsInSection(section);
  } else if (auto grid = std::dynamic_pointer_cast<ui::CollectionView>(list)) {
    for (long section = 0; section < grid->numberOfSections(); ++section) rows += grid->numberOfItemsInSection(section);
  }
  return rows;
}

// One page's cost: the main thread's CPU time and the rows it added.
struct PageCost {
  double seconds = 0;
  long rows = 0;
};

struct PagedRun {
  int pages = 0;
  long rows = 0;
  double seconds = 0;      // main-thread CPU, open and paging
  double openSeconds = 0;  // of which the open with its first page
  std::vector<PageCost> perPage;  // the open first
};

// What is done with a list paged to its end before its screen closes.
using AtEnd = std::function<void(ui::ScrollView& list)>;

// Opens the screen and pages its list to the end.
PagedRun openAndPage(const ListScreen& screen, const AtEnd& atEnd = {}) {
  PagedRun run;
  const double started = threadSeconds();
  startPageCount(1);
  auto window = ui::testing::makeWindow(ui::NavigationController::create(screen.make()));
  waitForPage();
  ui::WindowCompositor::shared().drawFrame(kScale);
  run.pages = 1;
  run.openSeconds = threadSeconds() - started;
  window->layoutIfNeeded();
  long rowsBefore = 0;
  if (auto list = pagedList(window)) rowsBefore = rowsOf(list);
  run.perPage.push_back({run.openSeconds, rowsBefore});
  endPageCount(1, "page", rowsBefore);
  std::shared_ptr<ui::ScrollView> shown;
  for (int guard = 0; guard < 5000; ++guard) {
    const double pageStarted = threadSeconds();
    startPageCount(run.pages + 1);
    window->layoutIfNeeded();
    auto list = pagedList(window);
    if (!list) break;
    shown = list;
    const double before = list->contentSize().height;
    list->setContentOffset({0, list->maximumContentOffset().y});
    ui::WindowCompositor::shared().drawFrame(kScale);
    auto footer = list->refreshFooter();
    if (footer && footer->state() == ui::RefreshState::idle && !footer->isFooterHidden()) footer->beginRefreshing();
    waitForPage();
    // A list that lays its rows out off the main thread ends the footer's
    // refreshing later (on a busy machine, seconds later: a shorter wait
    // took such a page for the end); one that loads ahead of the footer
    // leaves it be.
    if (footer && list->contentSize().height <= before) {
      runFor([&] { return !footer->isRefreshing() && settled(); }, std::chrono::seconds(60));
    }
    window->layoutIfNeeded();
    ui::WindowCompositor::shared().drawFrame(kScale);
    if (list->contentSize().height <= before) break;
    ++run.pages;
    const long rowsNow = rowsOf(list);
    run.perPage.push_back({threadSeconds() - pageStarted, rowsNow - rowsBefore});
    endPageCount(run.pages, "page", rowsNow - rowsBefore);
    rowsBefore = rowsNow;
  }
  if (shown) run.rows = rowsOf(shown);
  run.seconds = threadSeconds() - started;
  if (shown && atEnd) atEnd(*shown);
  window->setHidden(true);
  window.reset();
  runUntil(settled);
  return run;
}

// The second and the last page of the runs, each the cheapest of its runs:
// the machine's other work only ever adds to a page's time, so the least of
// a few runs is the page's own cost. A list of two pages compares its second
// page with itself.
struct PageRatio {
  std::optional<PageCost> second;
  std::optional<PageCost> last;
  // The last page holding as many rows as the second (the last one may
  // hold fewer, and a page's scroll and frames cost the same at any rows).
  std::optional<PageCost> lastFull;
  int runs = 0;
};

void keepCheaper(std::optional<PageCost>& kept, const PageCost& page) {
  if (!kept || page.seconds < kept->seconds) kept = page;
}

void addPages(PageRatio& ratio, const std::vector<PageCost>& perPage) {
  if (perPage.size() < 2) return;
  keepCheaper(ratio.second, perPage[1]);
  keepCheaper(ratio.last, perPage.back());
  for (auto page = perPage.rbegin(); page != perPage.rend() - 1; ++page) {
    if (page->rows == perPage[1].rows) {
      keepCheaper(ratio.lastFull, *page);
      break;
    }
  }
  ++ratio.runs;
}

// last_over_second: the last page against the second; row_cost_ratio: a
// row of the last page as many rows as the second against a row of the
// second.
void reportRatio(benchmark::State& state, const PageRatio& ratio) {
  if (ratio.runs == 0 || !ratio.second || !ratio.last || ratio.second->seconds <= 0) return;
  state.counters["second_page_ms"] = ratio.second->seconds * 1000;
  state.counters["last_page_ms"] = ratio.last->seconds * 1000;
  state.counters["last_over_second"] = ratio.last->seconds / ratio.second->seconds;
  if (ratio.lastFull) state.counters["row_cost_ratio"] = ratio.lastFull->seconds / ratio.second->seconds;
}

void reportPages(benchmark::State& state, int pages, long rows, double seconds, int runs, double openSeconds = 0) {
  if (pages > runs) state.counters["cpu_per_later_page_ms"] = (seconds - openSeconds) / (pages - runs) * 1000;
  state.counters["pages"] = static_cast<double>(pages) / runs;
  state.counters["rows"] = static_cast<double>(rows) / runs;
  state.counters["cpu_per_page_ms"] = pages > 0 ? seconds / pages * 1000 : 0;
  state.counters["cpu_per_row_ms"] = rows > 0 ? seconds / static_cast<double>(rows) * 1000 : 0;
}

// One screen's list at one data scale (state.range(0)).
void BM_PageToEnd(benchmark::State& state, const ListScreen& screen) {
  setUpProcess();
  auto& servers = serversAt(static_cast<int>(state.range(0)), {}, screen.name);
  MHXfrSettings::shared().useServerRoot(servers.rootURL());
  logIn(screen.userid);
  int pages = 0;
  long rows = 0;
  double seconds = 0;
  double openSeconds = 0;
  int runs = 0;
  PageRatio ratio;
  resetPeakMemory();
  for (auto _ : state) {
    const PagedRun run = openAndPage(screen);
    state.SetIterationTime(run.pages > 0 ? run.seconds / run.pages : run.seconds);
    pages += run.pages;
    rows += run.rows;
    seconds += run.seconds;
    openSeconds += run.openSeconds;
    addPages(ratio, run.perPage);
    ++runs;
  }
  reportPages(state, pages, rows, seconds, runs, openSeconds);
  reportRatio(state, ratio);
  state.counters["peak_rss_mb"] = peakMemoryMB();
  state.counters["standin_peak_rss_mb"] = servers.peakMemoryMB();
}

// The message centre's notices, state.range(0) of them.
void BM_NoticesPageToEnd(benchmark::State& state) {
  setUpProcess();
  auto& servers = serversAt(1, {"notices.count=" + std::to_string(state.range(0))});
  MHXfrSettings::shared().useServerRoot(servers.rootURL());
  logIn("103");
  const ListScreen notices{"Notices", "103", [] { return NotificationViewController::create(); }};
  int pages = 0;
  long rows = 0;
  double seconds = 0;
  int runs = 0;
  PageRatio ratio;
  resetPeakMemory();
  for (auto _ : state) {
    const PagedRun run = openAndPage(notices);
    state.SetIterationTime(run.pages > 0 ? run.seconds / run.pages : run.seconds);
    pages += run.pages;
    rows += run.rows;
    seconds += run.seconds;
    addPages(ratio, run.perPage);
    ++runs;
  }
  reportPages(state, pages, rows, seconds, runs);
  reportRatio(state, ratio);
  state.counters["peak_rss_mb"] = peakMemoryMB();
}

// The list paged to its end flung back towards its top as a finger flings
// it (a 120 point stroke over four frames, then the deceleration), ten
// flings, past what the picture caches keep: the main thread's CPU time of
// each frame (move and draw), the pictures asked for arriving before the
// next frame. Under callgrind each frame is a dump of its own ("back N"),
// whatever DATASCALE_COUNT_PAGES says of the pages, e.g.
//   DATASCALE_COUNT_PAGES=0 valgrind --tool=callgrind --separate-threads=yes
//     --instr-atstart=no build/bench/DataScaleBench
//     --benchmark_filter='ScrollBack/PlazaWorks/10'
constexpr double kFrame = 1.0 / 60.0;
constexpr double kStroke = 120;
constexpr int kStrokeFrames = 4;
constexpr int kBackFlings = 10;

// One frame: the move, then the frame drawn; its CPU time added to frames.
void drawBackFrame(std::vector<double>& frames, const std::function<void()>& move) {
  const auto frame = static_cast<int>(frames.size()) + 1;
#ifdef DATASCALE_HAS_CALLGRIND
  if (RUNNING_ON_VALGRIND) {
    CALLGRIND_START_INSTRUMENTATION;
    CALLGRIND_ZERO_STATS;
  }
#endif
  const double started = threadSeconds();
  move();
  ui::WindowCompositor::shared().drawFrame(kScale);
  frames.push_back(threadSeconds() - started);
#ifdef DATASCALE_HAS_CALLGRIND
  if (RUNNING_ON_VALGRIND) {
    CALLGRIND_DUMP_STATS_AT(("back " + std::to_string(frame)).c_str());
    if (std::getenv("DATASCALE_COUNT_PAGES")) CALLGRIND_STOP_INSTRUMENTATION;
  }
#else
  (void)frame;
#endif
  runUntil(settled);
}

std::vector<double> scrollBack(ui::ScrollView& list) {
  std::vector<double> frames;
  auto window = list.window();
  if (!window) return frames;
  for (int fling = 0; fling < kBackFlings && list.contentOffset().y > 0; ++fling) {
    window->layoutIfNeeded();
    const foundation::Point start = ui::testing::dragStartPoint(list);
    auto finger = ui::testing::Finger::down(window, start);
    for (int step = 1; step <= kStrokeFrames; ++step) {
      const foundation::Point to{start.x, start.y + kStroke * step / kStrokeFrames};
      drawBackFrame(frames, [&] { finger.moveTo(to, kFrame, 1); });
    }
    finger.up();
    for (int frame = 0; frame < 600 && (list.isDecelerating() || list.isScrollAnimating()); ++frame) {
      drawBackFrame(frames, [] { ui::testing::advance(kFrame); });
    }
  }
  return frames;
}

void BM_ScrollBack(benchmark::State& state, const ListScreen& screen) {
  setUpProcess();
  auto& servers = serversAt(static_cast<int>(state.range(0)));
  MHXfrSettings::shared().useServerRoot(servers.rootURL());
  logIn(screen.userid);
  resetPeakMemory();
  double longest = 0;
  double total = 0;
  long frames = 0;
  for (auto _ : state) {
    std::vector<double> back;
    const PagedRun run = openAndPage(screen, [&back](ui::ScrollView& list) { back = scrollBack(list); });
    for (double each : back) {
      longest = std::max(longest, each);
      total += each;
    }
    frames += static_cast<long>(back.size());
    state.SetIterationTime(run.seconds);
  }
  state.counters["back_frames"] = static_cast<double>(frames) / static_cast<double>(state.iterations());
  state.counters["back_frame_max_ms"] = longest * 1000;
  state.counters["back_frame_mean_ms"] = frames > 0 ? total / static_cast<double>(frames) * 1000 : 0;
  state.counters["peak_rss_mb"] = peakMemoryMB();
  state.counters["standin_peak_rss_mb"] = servers.peakMemoryMB();
}

// The raw baseline: a plain table that gains ten rows of one label a page,
// scrolled to its bottom and drawn, state.range(0) pages.
class PlainRows : public ui::TableViewDataSource {
 public:
  long rows = 0;
  long numberOfRowsInSection(ui::TableView&, long) override { return rows; }
  std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table, const ui::IndexPath&) override {
    auto cell = table.dequeueReusableCell("row");
    if (!cell) cell = ui::TableViewCell::create(ui::TableViewCellStyle::defaultStyle, "row");
    cell->textLabel()->setText("行");
    return cell;
  }
};

void BM_PlainRowsBaseline(benchmark::State& state) {
  setUpProcess();
  const auto pageCount = static_cast<int>(state.range(0));
  int pages = 0;
  double seconds = 0;
  int runs = 0;
  long rowCount = 0;
  for (auto _ : state) {
    const double started = threadSeconds();
    auto rows = std::make_shared<PlainRows>();
    auto screen = ui::ViewController::create();
    auto window = ui::testing::makeWindow(ui::NavigationController::create(screen));
    auto table = ui::TableView::create(screen->view()->bounds(), ui::TableViewStyle::plain);
    table->setDataSource(rows);
    screen->view()->addSubview(table);
    for (int page = 0; page < pageCount; ++page) {
      rows->rows += kPageRows;
      table->reloadData();
      window->layoutIfNeeded();
      table->setContentOffset({0, table->maximumContentOffset().y});
      ui::WindowCompositor::shared().drawFrame(kScale);
    }
    const double spent = threadSeconds() - started;
    state.SetIterationTime(spent / pageCount);
    window->setHidden(true);
    pages += pageCount;
    rowCount += rows->rows;
    seconds += spent;
    ++runs;
  }
  reportPages(state, pages, rowCount, seconds, runs);
}

// The logged-out reader's bookcase holding count comics (the stand-in's
// comics over and over, each under an id and with a cover of its own).
void fillBookcase(int count) {
  auto& dataBase = DataBase::sharedDataBase();
  dataBase.deleteCollectAllLocalData();
  auto& servers = serversAt(1);
  static const devserver::FixtureData fixtures = devserver::FixtureData::generate();
  const auto& comics = fixtures.comics();
  for (int n = 0; n < count; ++n) {
    const devserver::FixtureBook& comic = comics[static_cast<std::size_t>(n) % comics.size()];
    BookCaseItem item;
    item.bid = std::to_string(100000 + n);
    item.title = comic.title;
    item.thumb = servers.imageURL(devserver::FixturePictures::bookcaseCoverPath(n + 1));
    item.updatetime = std::to_string(devserver::FixtureData::kReferenceTime - n * 60);
    item.view_type = std::to_string(comic.viewType);
    dataBase.addCollectLoaclDataWithItem(item);
  }
}

void BM_Bookcase(benchmark::State& state) {
  setUpProcess();
  auto& servers = serversAt(1);
  MHXfrSettings::shared().useServerRoot(servers.rootURL());
  logIn("");
  const auto count = static_cast<int>(state.range(0));
  fillBookcase(count);
  resetPeakMemory();
  double openSeconds = 0;
  double scrollSeconds = 0;
  long frames = 0;
  int runs = 0;
  PageRatio ratio;
  for (auto _ : state) {
    const double started = threadSeconds();
    auto page = KPBookCaseViewController::create();
    auto window = ui::testing::makeWindow(ui::NavigationController::create(page));
    page->setBookCaseStyle(KPBookCaseViewController::collection);
    window->layoutIfNeeded();
    ui::WindowCompositor::shared().drawFrame(kScale);
    openSeconds += threadSeconds() - started;
    auto grid = page->collectionView();
    const double step = grid->bounds().height() / 3;
    std::vector<double> offsets;
    for (double y = step; y < grid->maximumContentOffset().y + step; y += step) {
      offsets.push_back(std::min(y, grid->maximumContentOffset().y));
    }
    std::vector<double> frameSeconds;
    for (std::size_t frame = 0; frame < offsets.size(); ++frame) {
      const double frameStarted = threadSeconds();
      startPageCount(static_cast<int>(frame));
      grid->setContentOffset({0, offsets[frame]});
      ui::WindowCompositor::shared().drawFrame(kScale);
      // The covers asked for come before the next frame.
      runUntil(settled);
      frameSeconds.push_back(threadSeconds() - frameStarted);
      endPageCount(static_cast<int>(frame), "frame");
    }
    for (double each : frameSeconds) scrollSeconds += each;
    frames += static_cast<long>(frameSeconds.size());
    // A page is a screen, three frames: the second against the last, and
    // against the last three whole steps (the last step may be short).
    if (frameSeconds.size() >= 9) {
      const std::size_t frames = frameSeconds.size();
      auto screenFrom = [&](std::size_t first) {
        return PageCost{frameSeconds[first] + frameSeconds[first + 1] + frameSeconds[first + 2],
                        std::lround(offsets[first + 2] - (first > 0 ? offsets[first - 1] : 0))};
      };
      const bool shortLast = offsets[frames - 1] - offsets[frames - 2] < step - 0.5;
      keepCheaper(ratio.second, screenFrom(3));
      keepCheaper(ratio.last, screenFrom(frames - 3));
      keepCheaper(ratio.lastFull, screenFrom(shortLast ? frames - 4 : frames - 3));
      ++ratio.runs;
    }
    state.SetIterationTime(threadSeconds() - started);
    window->setHidden(true);
    window.reset();
    runUntil(settled);
    ++runs;
  }
  state.counters["open_ms"] = openSeconds / runs * 1000;
  state.counters["frames"] = static_cast<double>(frames) / runs;
  state.counters["cpu_per_frame_ms"] = frames > 0 ? scrollSeconds / static_cast<double>(frames) * 1000 : 0;
  reportRatio(state, ratio);
  state.counters["peak_rss_mb"] = peakMemoryMB();
}

// Iterations of the list runs: 3, or DATASCALE_ITERATIONS (1 under a profiler).
int listIterations() {
  const char* set = std::getenv("DATASCALE_ITERATIONS");
  return set && std::atoi(set) > 0 ? std::atoi(set) : 3;
}

const bool registered = [] {
  for (const ListScreen& screen : listScreens()) {
    benchmark::RegisterBenchmark((std::string("BM_PageToEnd/") + screen.name).c_str(),
                                 [&screen](benchmark::State& state) { BM_PageToEnd(state, screen); })
        ->Arg(1)
        ->Arg(10)
        ->Arg(100)
        ->Iterations(listIterations())
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond);
  }
  const ListScreen& plaza = listScreens().front();
  benchmark::RegisterBenchmark("BM_ScrollBack/PlazaWorks", [&plaza](benchmark::State& state) { BM_ScrollBack(state, plaza); })
      ->Arg(10)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_NoticesPageToEnd", BM_NoticesPageToEnd)
      ->Arg(100)
      ->Arg(10000)
      ->Iterations(1)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_Bookcase", BM_Bookcase)
      ->Arg(100)
      ->Arg(1000)
      ->Iterations(3)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  benchmark::RegisterBenchmark("BM_PlainRowsBaseline", BM_PlainRowsBaseline)
      ->Arg(10)
      ->Arg(100)
      ->Iterations(3)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
