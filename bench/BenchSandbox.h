// The start of a bench program that draws screens: a home folder of its own,
// removed when the program ends, fresh defaults, a quiet log and a main loop
// on a manual clock.
#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include "platform/foundation/DebugLog.h"
#include "platform/foundation/Clock.h"
#include "platform/foundation/RunLoop.h"
#include "platform/foundation/Sandbox.h"
#include "platform/foundation/UserDefaults.h"

namespace bench {

inline std::filesystem::path& sandboxHome() {
  static std::filesystem::path path;
  return path;
}

// name: the folder's prefix under the temporary folder.
inline void startBenchSandbox(const std::string& name) {
  std::string folder = (std::filesystem::temp_directory_path() / (name + "-XXXXXX")).string();
  if (!::mkdtemp(folder.data())) std::abort();
  sandboxHome() = folder;
  std::atexit([] {
    std::error_code error;
    std::filesystem::remove_all(sandboxHome(), error);
  });
  foundation::Sandbox::setHomeDirectory(sandboxHome());
  foundation::UserDefaults::resetStandardUserDefaults();
  foundation::DebugLog::setSilenced(true);
  foundation::RunLoop::resetMain(std::make_shared<foundation::ManualClock>());
}

}  // namespace bench
