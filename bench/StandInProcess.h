// The stand-in servers as a program of their own beside a bench
// (../tools/devserver/brimel-devserver next to the bench folder, or
// BRIMEL_DEVSERVER), so that the bench process holds and counts the app
// alone: its memory, its main thread under a profiler. Stopped when the
// object goes.
#pragma once

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

extern char** environ;

namespace bench {

class StandInProcess {
 public:
  // Starts the program with arguments (after "--host 127.0.0.1 --quiet")
  // and reads the addresses it prints; aborts when it does not start.
  explicit StandInProcess(const std::vector<std::string>& arguments) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    const char* named = std::getenv("BRIMEL_DEVSERVER");
    const std::string program =
        named ? named : (self.parent_path().parent_path() / "tools" / "devserver" / "brimel-devserver").string();
    std::vector<std::string> words{program, "--host", "127.0.0.1", "--quiet"};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    for (auto& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) std::abort();
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    if (posix_spawn(&_pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    // "listening on <root>", then "<role> <base URL>" a line, the image
    // server's among them.
    std::string line;
    char c = 0;
    while (read(pipeEnds[0], &c, 1) == 1) {
      if (c != '\n') {
        line += c;
        continue;
      }
      const auto space = line.rfind(' ');
      if (space != std::string::npos) _lines[line.substr(0, space)] = line.substr(space + 1);
      line.clear();
      if (_lines.count("image")) break;
    }
    close(pipeEnds[0]);
    if (rootURL().empty() || imageBase().empty()) std::abort();
  }

  ~StandInProcess() {
    kill(_pid, SIGTERM);
    waitpid(_pid, nullptr, 0);
  }

  StandInProcess(const StandInProcess&) = delete;
  StandInProcess& operator=(const StandInProcess&) = delete;

  const std::string& rootURL() const { return valueOf("listening on"); }
  // The program's resident memory high-water mark so far, in MB (VmHWM).
  double peakMemoryMB() const {
    std::ifstream status("/proc/" + std::to_string(_pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
      if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
    }
    return 0;
  }
  // The address of a picture the image server serves at path.
  std::string imageURL(const std::string& path) const { return imageBase() + path; }

 private:
  const std::string& imageBase() const { return valueOf("image"); }
  const std::string& valueOf(const std::string& name) const {
    static const std::string none;
    auto found = _lines.find(name);
    return found == _lines.end() ? none : found->second;
  }

  pid_t _pid = -1;
  std::map<std::string, std::string> _lines;
};

}  // namespace bench
