// Start-up of the app as a person starts it: brimel run headless against the
// stand-in servers (in this process, on loopback) with a fresh home and a
// script, timed from starting the program to the line it prints for a
// rendered frame ("first frame after N ms" for the first shot, "frame after
// N ms" for later ones; reported_ms is that N, counted from the process's
// start by the kernel's clock). Two frames are timed: the first one (the
// splash), and the comic home once its sections are filled from the servers
// and drawn, after the splash's two seconds of app time (app time runs on a
// manual clock: the wait costs only the loop's short quiet checks).
// The raw baseline is the same program started only to print its usage:
// loading the program and its libraries; a home holding many downloaded pages
// is started against the empty one. Each also reports the program's page
// faults and CPU time over its whole run (faults, cpu_ms: steadier than time
// on a busy machine). brimel is looked for beside this program's build folder
// (../app/brimel) unless BRIMEL_PROGRAM names it.
//
// Instructions to a frame: run this under
//   valgrind --tool=callgrind --trace-children=yes
//     --dump-before='LaunchClock::millisecondsSinceStart*' ...
// with --benchmark_filter picking one benchmark and one iteration; each
// brimel writes one part per frame, the first part counting up to the first
// frame and the parts before the second up to the filled home.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/foundation/DebugLog.h"
#include "tools/devserver/DevServer.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path programPath() {
  if (const char* named = std::getenv("BRIMEL_PROGRAM")) return named;
  std::error_code error;
  const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
  return self.parent_path().parent_path() / "app" / "brimel";
}

// A started program whose standard output is read line by line.
class Started {
 public:
  explicit Started(const std::vector<std::string>& arguments) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) _pid = -1;
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    _output = fdopen(pipeEnds[0], "r");
  }
  ~Started() {
    if (_output) fclose(_output);
    wait();
  }

  // The next line, or false at the end.
  bool readLine(std::string& line) {
    if (!_output) return false;
    line.clear();
    int c;
    while ((c = fgetc(_output)) != EOF && c != '\n') line += static_cast<char>(c);
    return c != EOF || !line.empty();
  }
  // The exit status (-1 when it could not be started).
  int wait() {
    if (_pid > 0) {
      int status = 0;
      wait4(_pid, &status, 0, &_usage);
      _status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      _pid = -1;
    }
    return _status;
  }
  // After wait(): the program's page faults and CPU milliseconds.
  double faults() const { return static_cast<double>(_usage.ru_minflt + _usage.ru_majflt); }
  double cpuMilliseconds() const {
    const auto ms = [](const timeval& time) { return static_cast<double>(time.tv_sec) * 1000 + time.tv_usec / 1000.0; };
    return ms(_usage.ru_utime) + ms(_usage.ru_stime);
  }

 private:
  pid_t _pid = -1;
  int _status = -1;
  rusage _usage{};
  FILE* _output = nullptr;
};

class StartupScene {
 public:
  static StartupScene& shared() {
    static StartupScene* scene = new StartupScene;  // kept for the program
    return *scene;
  }

  const std::string& serverRoot() const { return _root; }
  const std::filesystem::path& folder() const { return _folder; }
  // One shot: the first frame.
  std::filesystem::path firstFrameScript() const { return _folder / "one-shot.txt"; }
  // The first frame, then the comic home once the splash has gone and its
  // sections show (their headers' "更多").
  std::filesystem::path filledHomeScript() const { return _folder / "filled-home.txt"; }

 private:
  StartupScene() {
    foundation::DebugLog::setSilenced(true);
    std::string folder = (std::filesystem::temp_directory_path() / "brimel-startup-bench-XXXXXX").string();
    if (!::mkdtemp(folder.data())) std::abort();
    _folder = folder;
    std::atexit([] {
      std::error_code error;
      std::filesystem::remove_all(shared()._folder, error);
    });
    std::ofstream(firstFrameScript()) << "shot home\n";
    std::ofstream(filledHomeScript()) << "shot splash\nwait 2\nexpect 更多\nshot home\n";
    devserver::DevServer::Options options;
    options.log = [](std::string_view) {};
    _server = devserver::DevServer::create(options);
    if (!_server->start()) std::abort();
    _root = _server->rootURL();
  }

  std::filesystem::path _folder;
  std::unique_ptr<devserver::DevServer> _server;
  std::string _root;
};

// The line brimel prints for the frame a run is timed to.
enum class TimedFrame { first, later };

bool readsFrameTime(const std::string& line, TimedFrame frame, double& milliseconds) {
  const char* format = frame == TimedFrame::first ? "  first frame after %lf ms" : "  frame after %lf ms";
  return std::sscanf(line.c_str(), format, &milliseconds) == 1;
}

// Runs brimel through script once per iteration in the home that
// homeFor(run) prepares, timed to the frame asked for, and reports what it
// printed and used.
void runToFrame(benchmark::State& state, const std::filesystem::path& script, TimedFrame frame,
                const std::function<std::filesystem::path(int run)>& homeFor,
                const std::function<void(const std::filesystem::path&)>& afterRun) {
  StartupScene& scene = StartupScene::shared();
  const std::string program = programPath().string();
  double reported = 0;
  double faults = 0;
  double cpu = 0;
  int run = 0;
  for (auto _ : state) {
    const auto home = homeFor(run++);
    const auto started = Clock::now();
    double seconds = 0;
    double milliseconds = -1;
    {
      Started app({program, "--headless", "--home", home.string(), "--server", scene.serverRoot(), "--script",
                   script.string()});
      std::string line;
      while (app.readLine(line)) {
        if (readsFrameTime(line, frame, milliseconds)) {
          seconds = std::chrono::duration<double>(Clock::now() - started).count();
          break;
        }
      }
      while (app.readLine(line)) {
      }
      if (milliseconds < 0 || app.wait() != 0) {
        state.SkipWithError("brimel did not report the frame");
        break;
      }
      faults += app.faults();
      cpu += app.cpuMilliseconds();
    }
    state.SetIterationTime(seconds);
    reported += milliseconds;
    afterRun(home);
  }
  if (run > 0) {
    state.counters["reported_ms"] = reported / run;
    state.counters["faults"] = faults / run;
    state.counters["cpu_ms"] = cpu / run;
  }
}

// A fresh home for each run, removed after it.
void runInFreshHomes(benchmark::State& state, const std::filesystem::path& script, TimedFrame frame) {
  const auto folder = StartupScene::shared().folder();
  runToFrame(
      state, script, frame, [&](int run) { return folder / ("home-" + std::to_string(run)); },
      [](const std::filesystem::path& home) {
        std::error_code error;
        std::filesystem::remove_all(home, error);
      });
}

void BM_HeadlessFirstFrame(benchmark::State& state) {
  runInFreshHomes(state, StartupScene::shared().firstFrameScript(), TimedFrame::first);
}
BENCHMARK(BM_HeadlessFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// From the start to the comic home filled from the stand-in servers and
// drawn; its covers arrive during the splash's wait.
void BM_HeadlessFilledComicHome(benchmark::State& state) {
  runInFreshHomes(state, StartupScene::shared().filledHomeScript(), TimedFrame::later);
}
BENCHMARK(BM_HeadlessFilledComicHome)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The same with a home holding many downloaded comic pages (100 books of 50
// chapters of 20 pages: 100,000 files), against the empty home above. Only
// the downloads stay between runs, so each run starts as the first.
void BM_HeadlessFirstFrameWithManyDownloads(benchmark::State& state) {
  const auto home = StartupScene::shared().folder() / "home-with-downloads";
  const auto comic = home / "Documents" / "comic";
  if (!std::filesystem::exists(comic)) {
    for (int book = 0; book < 100; ++book) {
      for (int chapter = 0; chapter < 50; ++chapter) {
        const auto folder = comic / std::to_string(5000 + book) / std::to_string(500000 + book * 100 + chapter);
        std::filesystem::create_directories(folder);
        for (int page = 1; page <= 20; ++page) {
          std::ofstream(folder / (std::to_string(page) + "&" + std::to_string(900000 + page) + ".png")) << "page";
        }
      }
    }
  }
  runToFrame(
      state, StartupScene::shared().firstFrameScript(), TimedFrame::first, [&](int) { return home; },
      [&](const std::filesystem::path& used) {
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(used, error)) {
          if (entry.path().filename() != "Documents") std::filesystem::remove_all(entry.path(), error);
        }
        for (const auto& entry : std::filesystem::directory_iterator(used / "Documents", error)) {
          if (entry.path().filename() != "comic") std::filesystem::remove_all(entry.path(), error);
        }
      });
}
BENCHMARK(BM_HeadlessFirstFrameWithManyDownloads)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

// The raw baseline: starting the program to print its usage.
void BM_ProgramStart(benchmark::State& state) {
  const std::string program = programPath().string();
  double faults = 0;
  double cpu = 0;
  int run = 0;
  for (auto _ : state) {
    Started app({program, "--help"});
    std::string line;
    while (app.readLine(line)) {
    }
    if (app.wait() != 0) {
      state.SkipWithError("brimel --help failed");
      break;
    }
    faults += app.faults();
    cpu += app.cpuMilliseconds();
    ++run;
  }
  if (run > 0) {
    state.counters["faults"] = faults / run;
    state.counters["cpu_ms"] = cpu / run;
  }
}
BENCHMARK(BM_ProgramStart)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
