// What pictures cost the app: brimel run headless against the stand-in
// servers (a program of their own, StandInProcess, so the kernel's count of
// the app's peak resident memory is the app's alone) on the comic home
// until its pictures have come, then scrolled down it (ten swipes, the
// pictures of each place coming), then on the novel tab until its pictures
// have come, with every cover served as one of the stand-in's covers
// ("picture.covers"): "sparse", a 16 KB PNG declaring 11585 x 11585 one-bit
// pixels, "large-png" and "large", an honest 2000 x 2800 picture as a PNG and
// as a JPEG. The raw baseline is the same run with the drawn covers. Each run
// starts the app twice on the same home: the second start finds the first
// one's disk caches.
//
// Counters: peak_rss_mb (the larger of the two starts, ru_maxrss), exit
// (the worse exit status of the two: 0 when both came through; a crash or
// a pictures step that timed out is not 0).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "bench/StandInProcess.h"

namespace {

std::filesystem::path appProgram() {
  if (const char* named = std::getenv("BRIMEL_PROGRAM")) return named;
  std::error_code error;
  return std::filesystem::read_symlink("/proc/self/exe", error).parent_path().parent_path() / "app" / "brimel";
}

struct AppRun {
  int exitStatus = -1;
  double peakMB = 0;
};

// Runs the app to its end, its output dropped.
AppRun runApp(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  std::vector<std::string> words = arguments;
  for (auto& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  AppRun run;
  if (spawned != 0) return run;
  int status = 0;
  rusage usage{};
  wait4(pid, &status, 0, &usage);
  run.exitStatus = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
  run.peakMB = static_cast<double>(usage.ru_maxrss) / 1024;
  return run;
}

void BM_ComicHomeCovers(benchmark::State& state, const char* covers) {
  std::vector<std::string> serverArguments;
  if (*covers) serverArguments = {"--set", std::string("picture.covers=") + covers};
  bench::StandInProcess servers(serverArguments);
  std::string folder = (std::filesystem::temp_directory_path() / "brimel-picture-bench-XXXXXX").string();
  if (!::mkdtemp(folder.data())) std::abort();
  const std::filesystem::path script = std::filesystem::path(folder) / "home.txt";
  {
    std::ofstream steps(script);
    steps << "wait 3\nexpect 更多\npictures\n";
    for (int swipe = 0; swipe < 10; ++swipe) steps << "swipe up\nwait 0.4\n";
    steps << "wait 2\npictures\ntap 小说\nwait 2\npictures\n";
  }
  double peak = 0;
  int worst = 0;
  int run = 0;
  for (auto _ : state) {
    const std::string home = (std::filesystem::path(folder) / ("home" + std::to_string(run++))).string();
    const std::vector<std::string> arguments{appProgram().string(), "--headless", "--home", home, "--server",
                                             servers.rootURL(), "--script", script.string()};
    for (int start = 0; start < 2; ++start) {
      const AppRun app = runApp(arguments);
      peak = std::max(peak, app.peakMB);
      if (app.exitStatus != 0 && worst == 0) worst = app.exitStatus;
    }
  }
  std::error_code error;
  std::filesystem::remove_all(folder, error);
  state.counters["peak_rss_mb"] = peak;
  state.counters["exit"] = worst;
}

BENCHMARK_CAPTURE(BM_ComicHomeCovers, drawn_baseline, "")->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();
BENCHMARK_CAPTURE(BM_ComicHomeCovers, sparse_16kb_png, "sparse")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ComicHomeCovers, large_png_2000x2800, "large-png")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();
BENCHMARK_CAPTURE(BM_ComicHomeCovers, large_jpeg_2000x2800, "large")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

}  // namespace
