#include "app/Shell/Runner/LaunchClock.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// The process's start in clock ticks since boot (field 22 of /proc/self/stat).
long long processStartTicks() {
  std::ifstream file("/proc/self/stat");
  std::string line;
  if (!std::getline(file, line)) return -1;
  // The command name may hold spaces; the fields after it are plain.
  const auto close = line.rfind(')');
  if (close == std::string::npos) return -1;
  std::istringstream fields(line.substr(close + 2));
  std::string field;
  for (int index = 3; index < 22 && fields >> field; ++index) {
  }
  long long ticks = -1;
  fields >> ticks;
  return ticks;
}

}  // namespace

double LaunchClock::millisecondsSinceStart() {
  const long long ticks = processStartTicks();
  const long perSecond = sysconf(_SC_CLK_TCK);
  timespec now{};
  if (ticks < 0 || perSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return 0;
  const double nowMs = static_cast<double>(now.tv_sec) * 1000 + static_cast<double>(now.tv_nsec) / 1e6;
  return nowMs - static_cast<double>(ticks) * 1000 / static_cast<double>(perSecond);
}
