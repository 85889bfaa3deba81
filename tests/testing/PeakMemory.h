// How much the process's resident memory rose at most while a watch lives:
// the kernel's high-water mark (VmHWM) is set back to the present on start
// (/proc/self/clear_refs), so growth() counts every page the code touched,
// heap, mappings and libraries' own alike. Where the kernel does not let
// the mark be set back (or under ThreadSanitizer, whose shadow memory
// counts too), available() is false and growth() nullopt. One watch
// at a time; other threads' pages count too.
#pragma once

#include <cstddef>
#include <optional>

namespace testsupport {

class PeakMemory {
 public:
  PeakMemory();
  PeakMemory(const PeakMemory&) = delete;
  PeakMemory& operator=(const PeakMemory&) = delete;

  // Bytes the high-water mark rose above the resident memory at the start.
  std::optional<std::size_t> growth() const;
  static bool available();

 private:
  std::optional<std::size_t> _start;
};

}  // namespace testsupport
