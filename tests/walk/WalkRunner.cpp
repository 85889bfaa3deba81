// walk_runner SCRIPT [--checked-screens FILE] [brimel options]: one script
// of the screen walk. Runs
// the app headless as the brimel program does, on a manual clock, in a fresh
// temporary home, against the stand-in servers started in this process on
// 127.0.0.1. Options after the script go to the app as to brimel (e.g.
// --open messageCenter, --allow allowed.txt). A "check" that finds something
// fails the script but the walk goes on, so one run lists every finding of
// the script; any other step that fails ends it. BRIMEL_SCREENSHOT_DIR, when
// set, keeps the script's shots in a folder of that name. --checked-screens
// writes the class names of the screens its checks looked at to FILE, one a
// line, sorted (ScreenCheck.h, checkedScreens).
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "app/Shell/Runner/AppSession.h"
#include "app/Shell/Runner/AppTime.h"
#include "app/Shell/Runner/RunnerOptions.h"
#include "app/Shell/Runner/RunnerScript.h"
#include "app/Shell/Runner/ScriptRunner.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/WarmUpThread.h"
#include "platform/graphics/FontWarmUp.h"
#include "platform/sdk/PhotoLibrary.h"
#include "platform/ui/testing/AllowedFindings.h"
#include "tools/devserver/DevServer.h"

namespace {

// Pictures in the stand-in photo library, for the photo picker.
constexpr int kSamplePhotos = 6;

class TemporaryHome {
 public:
  TemporaryHome() {
    std::error_code error;
    std::string pattern = (std::filesystem::temp_directory_path(error) / "brimel-walk-XXXXXX").string();
    if (::mkdtemp(pattern.data())) _path = pattern;
  }
  ~TemporaryHome() {
    std::error_code error;
    if (!_path.empty()) std::filesystem::remove_all(_path, error);
  }
  TemporaryHome(const TemporaryHome&) = delete;
  TemporaryHome& operator=(const TemporaryHome&) = delete;

  const std::filesystem::path& path() const { return _path; }

 private:
  std::filesystem::path _path;
};

// Follows every step; a failing check is counted and passed over.
bool runWalk(ScriptRunner& runner, const RunnerScript& script, int& failedChecks) {
  for (const RunnerStep& step : script.steps()) {
    if (runner.runStep(step)) continue;
    if (step.kind != RunnerStep::Kind::check) return false;
    ++failedChecks;
  }
  return failedChecks == 0;
}

std::filesystem::path shotsFolder(const std::filesystem::path& home, const std::filesystem::path& script) {
  const char* kept = std::getenv("BRIMEL_SCREENSHOT_DIR");
  if (kept && *kept) return std::filesystem::path(kept) / script.stem();
  return home / "shots";
}

// Takes "--checked-screens FILE" (or "=FILE") out of the arguments.
std::optional<std::filesystem::path> takeCheckedScreensOption(std::vector<std::string>& arguments, std::string& error) {
  const std::string option = "--checked-screens";
  for (auto it = arguments.begin(); it != arguments.end(); ++it) {
    if (it->rfind(option, 0) != 0) continue;
    if (*it == option) {
      if (std::next(it) == arguments.end()) {
        error = option + " needs a file";
        return std::nullopt;
      }
      std::filesystem::path file = *std::next(it);
      arguments.erase(it, std::next(it, 2));
      return file;
    }
    if ((*it)[option.size()] == '=') {
      std::filesystem::path file = it->substr(option.size() + 1);
      arguments.erase(it);
      return file;
    }
  }
  return std::filesystem::path();
}

bool writeCheckedScreens(const std::filesystem::path& file, const std::set<std::string>& screens) {
  std::error_code error;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), error);
  std::ofstream out(file, std::ios::trunc);
  for (const std::string& screen : screens) out << screen << "\n";
  return static_cast<bool>(out.flush());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::cerr << "usage: walk_runner SCRIPT [--checked-screens FILE] [brimel options]\n";
    return 2;
  }
  const std::filesystem::path scriptPath = argv[1];
  std::string error;
  std::vector<std::string> passedOn(argv + 2, argv + argc);
  const std::optional<std::filesystem::path> checkedScreensFile = takeCheckedScreensOption(passedOn, error);
  if (!checkedScreensFile) {
    std::cerr << "walk_runner: " << error << "\n";
    return 2;
  }
  std::optional<RunnerScript> script = RunnerScript::load(scriptPath, error);
  if (!script) {
    std::cerr << "walk_runner: " << error << "\n";
    return 2;
  }
  const foundation::WarmUpThread fonts(graphics::warmUpFonts);
  TemporaryHome home;
  if (home.path().empty()) {
    std::cerr << "walk_runner: could not make a temporary home\n";
    return 2;
  }

  devserver::DevServer::Options serverOptions;
  serverOptions.log = [](std::string_view) {};
  auto server = devserver::DevServer::create(serverOptions);
  if (!server->start()) {
    std::cerr << "walk_runner: the stand-in servers did not start\n";
    return 2;
  }
  std::vector<std::string> arguments{"--headless", "--server", server->rootURL(), "--home", home.path().string(),
                                     "--network", "wifi"};
  arguments.insert(arguments.end(), passedOn.begin(), passedOn.end());
  std::optional<RunnerOptions> options = RunnerOptions::parse(arguments, error);
  if (!options) {
    std::cerr << "walk_runner: " << error << "\n";
    return 2;
  }

  std::optional<ui::testing::AllowedFindings> allowed = ui::testing::AllowedFindings();
  if (!options->allowPath.empty()) allowed = ui::testing::AllowedFindings::load(options->allowPath, error);
  if (!allowed) {
    std::cerr << "walk_runner: --allow: " << error << "\n";
    return 2;
  }

  foundation::RunLoop::resetMain(std::make_shared<foundation::ManualClock>(foundation::SystemClock().now()));
  AppSession::configure(*options);
  sdk::PhotoLibrary::fillWithSamplePictures(sdk::PhotoLibrary::shared().folder(), kSamplePhotos);
  AppSession session;
  AppTime time;
  time.setRepliesHeldByServers([&server] { return server->context().heldCount(); });
  session.launch(*options);
  time.settle();
  session.deliver(*options);
  ScriptRunner runner(time, shotsFolder(home.path(), scriptPath), std::cout);
  runner.setAllowedFindings(std::move(*allowed));
  int failedChecks = 0;
  const bool passed = runWalk(runner, *script, failedChecks);
  session.terminate();
  time.settle();
  if (!checkedScreensFile->empty() && !writeCheckedScreens(*checkedScreensFile, runner.checkedScreens())) {
    std::cerr << "walk_runner: could not write " << checkedScreensFile->string() << "\n";
    return 2;
  }
  std::cout << scriptPath.filename().string() << (passed ? ": passed" : ": failed");
  if (failedChecks > 0) std::cout << " (" << failedChecks << (failedChecks == 1 ? " check" : " checks") << " found something)";
  std::cout << std::endl;
  return passed ? 0 : 1;
}
