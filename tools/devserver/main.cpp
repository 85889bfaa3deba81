// brimel-devserver: the local stand-in servers as a program.
//
//   brimel-devserver [--host 127.0.0.1] [--port N] [--<role>-port N]
//                    [--store-version V] [--data-scale N] [--quiet]
//                    [--set NAME=VALUE]... [--samples FILE] [--real-time]
//
// Roles: comic, pay, novel, image, upload, store. Port 0 (the default) takes
// a free port. The first line on standard output is "listening on <URL>",
// followed by one "<role> <base URL>" line per role; then it serves until
// interrupted. --data-scale N (1 by default) serves N times the rows of the
// long lists (DevServer::Options::dataScale). --set NAME=VALUE (repeatable)
// sets a server setting as tests do in process, so a script can make an
// action fail: --set get_circle_info.refuse=7 --set get_circle_info.refuseMsg=...
// --samples FILE writes what a row hands the screens it opens (ScreenSamples),
// for "brimel --samples FILE". --real-time runs the servers' clock on the
// machine's, with the data dated back from the start (else the fixed time
// of the tests, some days after 2023-11-14).
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/devserver/DevServer.h"
#include "tools/devserver/ScreenSamples.h"
#include "tools/devserver/ServerContext.h"
#include "tools/devserver/SettingOption.h"

namespace {

void printUsage() {
  std::cerr << "usage: brimel-devserver [--host HOST] [--port N] [--comic-port N] [--pay-port N]\n"
               "                        [--novel-port N] [--image-port N] [--upload-port N] [--store-port N]\n"
               "                        [--store-version VERSION] [--data-scale N] [--quiet]\n"
               "                        [--set NAME=VALUE]... [--samples FILE] [--real-time]\n";
}

bool readPort(std::string_view text, int& port) {
  char* end = nullptr;
  const std::string copy(text);
  const long value = std::strtol(copy.c_str(), &end, 10);
  if (copy.empty() || *end != '\0' || value < 0 || value > 65535) return false;
  port = static_cast<int>(value);
  return true;
}

// A whole number from 1 to 100: the circles hold the square of it in posts.
bool readScale(std::string_view text, int& scale) {
  char* end = nullptr;
  const std::string copy(text);
  const long value = std::strtol(copy.c_str(), &end, 10);
  if (copy.empty() || *end != '\0' || value < 1 || value > 100) return false;
  scale = static_cast<int>(value);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  devserver::DevServer::Options options;
  options.drawPicturesAtStart = true;
  std::string storeVersion;
  bool quiet = false;
  std::filesystem::path samplesPath;
  std::vector<devserver::SettingOption> settings;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    auto value = [&]() -> std::string_view { return i + 1 < argc ? std::string_view(argv[++i]) : std::string_view(); };
    if (argument == "--help" || argument == "-h") {
      printUsage();
      return 0;
    } else if (argument == "--host") {
      options.host = std::string(value());
    } else if (argument == "--port") {
      if (!readPort(value(), options.port)) {
        std::cerr << "brimel-devserver: --port needs a number from 0 to 65535\n";
        return 2;
      }
    } else if (argument == "--data-scale") {
      if (!readScale(value(), options.dataScale)) {
        std::cerr << "brimel-devserver: --data-scale needs a number from 1 to 100\n";
        return 2;
      }
    } else if (argument == "--store-version") {
      storeVersion = std::string(value());
    } else if (argument == "--set") {
      const auto setting = devserver::SettingOption::read(value());
      if (!setting) {
        std::cerr << "brimel-devserver: --set needs NAME=VALUE\n";
        return 2;
      }
      settings.push_back(*setting);
    } else if (argument == "--quiet") {
      quiet = true;
    } else if (argument == "--real-time") {
      options.clock = devserver::ServerClock::systemSeconds;
    } else if (argument == "--samples") {
      samplesPath = std::string(value());
      if (samplesPath.empty()) {
        std::cerr << "brimel-devserver: --samples needs a file\n";
        return 2;
      }
    } else if (argument.starts_with("--") && argument.ends_with("-port")) {
      const auto role = devserver::roleNamed(argument.substr(2, argument.size() - 7));
      int port = 0;
      if (!role || !readPort(value(), port)) {
        std::cerr << "brimel-devserver: bad option " << argument << "\n";
        printUsage();
        return 2;
      }
      options.rolePorts[*role] = port;
    } else {
      std::cerr << "brimel-devserver: unknown option " << argument << "\n";
      printUsage();
      return 2;
    }
  }
  if (quiet) options.log = [](std::string_view) {};

  // Block the stop signals before the server threads start, so they inherit
  // the mask and only sigwait below sees them.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

  auto server = devserver::DevServer::create(options);
  if (!storeVersion.empty()) server->context().setSetting("storeVersion", storeVersion);
  for (const auto& setting : settings) server->context().setSetting(setting.name, setting.value);
  if (!server->start()) {
    std::cerr << "brimel-devserver: could not listen\n";
    return 1;
  }
  if (!samplesPath.empty() && !devserver::ScreenSamples::write(server->fixtures(), samplesPath)) {
    std::cerr << "brimel-devserver: could not write " << samplesPath.string() << "\n";
    return 1;
  }
  std::cout << "listening on http://" << options.host << ":" << server->port() << "/\n";
  for (devserver::ServerRole role : devserver::kAllRoles) {
    std::cout << devserver::roleName(role) << " "
              << (role == devserver::ServerRole::novel ? server->novelBase() : server->baseURL(role)) << "\n";
  }
  std::cout.flush();

  int received = 0;
  sigwait(&stopSignals, &received);
  server->stop();
  return 0;
}
