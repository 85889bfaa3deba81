/*
 * Measures memory through procfs: the constructor clears the kernel's peak and then records the
 * current resident size, and growth() subtracts that start from the later peak, giving nothing
 * when a step failed.
 */
#include "PeakMemory.h"

#include <fstream>
#include <string>

namespace testsupport {

namespace {

// A "Name:   N kB" line of /proc/self/status, in bytes.
std::optional<std::size_t> statusBytes(const char* name) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = std::string(name) + ":";
  while (std::getline(status, line)) {
    // stoull skips the padding and stops at the unit, so "VmRSS:   2048 kB" gives 2048 * 1024 =
    // 2097152.
    if (line.rfind(prefix, 0) == 0) return static_cast<std::size_t>(std::stoull(line.substr(prefix.size()))) * 1024;
  }
  return std::nullopt;
}

bool resetHighWaterMark() {
#if defined(__SANITIZE_THREAD__)
  // ThreadSanitizer's shadow of every page touched counts several times over.
  return false;
#endif
  std::ofstream clear("/proc/self/clear_refs");
  clear << "5";
  clear.flush();
  return static_cast<bool>(clear);
}

}  // namespace

PeakMemory::PeakMemory() {
  if (resetHighWaterMark()) _start = statusBytes("VmRSS");
}

std::optional<std::size_t> PeakMemory::growth() const {
  if (!_start) return std::nullopt;
  const auto peak = statusBytes("VmHWM");
  if (!peak) return std::nullopt;
  // Unsigned subtraction would wrap if the peak read below the start, hence the 0.
  return *peak > *_start ? *peak - *_start : 0;
}

bool PeakMemory::available() {
  static const bool works = resetHighWaterMark() && statusBytes("VmHWM").has_value();
  return works;
}

}  // namespace testsupport
