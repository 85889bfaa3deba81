#include "app/Shell/Runner/LaunchHeap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

constexpr int kLaunchHeapStep = 32 << 20;
// Blocks up to this size come from the heap rather than mappings of their own.
constexpr int kLaunchHeapLargestBlock = 4 << 20;

// The start and end of the [heap] mappings; false when there are none.
bool launchHeapRange(std::uintptr_t& start, std::uintptr_t& end) {
  std::ifstream maps("/proc/self/maps");
  std::string line;
  bool found = false;
  while (std::getline(maps, line)) {
    if (line.size() < 6 || line.compare(line.size() - 6, 6, "[heap]") != 0) continue;
    unsigned long low = 0;
    unsigned long high = 0;
    if (std::sscanf(line.c_str(), "%lx-%lx", &low, &high) != 2) continue;
    start = found ? std::min<std::uintptr_t>(start, low) : low;
    end = found ? std::max<std::uintptr_t>(end, high) : high;
    found = true;
  }
  return found;
}

}  // namespace

void LaunchHeap::prepare() {
  // One arena: threads share the main heap instead of each mapping its own.
  mallopt(M_ARENA_MAX, 1);
  mallopt(M_MMAP_THRESHOLD, kLaunchHeapLargestBlock);
  mallopt(M_TOP_PAD, kLaunchHeapStep);
  // Grows the heap by a step now (a block more than the fresh heap holds;
  // volatile, so the pair is not optimised away), then marks all of it for
  // huge pages. Growth after that is ordinary.
  void* volatile block = std::malloc(kLaunchHeapLargestBlock / 2);
  std::free(block);
  std::uintptr_t start = 0;
  std::uintptr_t end = 0;
  if (launchHeapRange(start, end)) madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
}
