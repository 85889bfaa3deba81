/*
 * Keeps the size of the largest allocation in process-wide atomics that a sanitizer hook updates
 * from whichever thread allocates. The first watch or query installs the hook; a watch then clears
 * the maximum before it opens the gate, and its destructor closes the gate again.
 */
#include "AllocationWatch.h"

#include <atomic>

// Given by the sanitizers' runtime; null in builds without one.
extern "C" __attribute__((weak)) int __sanitizer_install_malloc_and_free_hooks(
    void (*mallocHook)(const volatile void*, std::size_t), void (*freeHook)(const volatile void*));

namespace testsupport {

namespace {

std::atomic<bool> watching{false};
std::atomic<std::size_t> largestBlock{0};

// Runs inside the allocator, so it must not allocate.
void noteAllocation(const volatile void*, std::size_t size) {
  if (!watching.load(std::memory_order_relaxed)) return;
  std::size_t seen = largestBlock.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so the loop ends as soon as this size is stored or another
  // thread has stored one at least as large.
  while (size > seen && !largestBlock.compare_exchange_weak(seen, size, std::memory_order_relaxed)) {
  }
}

void noteRelease(const volatile void*) {}

// The hooks stay for the process: the runtime cannot take them back.
bool hooksInstalled() {
  static const bool installed = __sanitizer_install_malloc_and_free_hooks &&
                                __sanitizer_install_malloc_and_free_hooks(noteAllocation, noteRelease) != 0;
  return installed;
}

}  // namespace

AllocationWatch::AllocationWatch() {
  if (!hooksInstalled()) return;
  largestBlock.store(0);
  watching.store(true);
}

AllocationWatch::~AllocationWatch() { watching.store(false); }

std::optional<std::size_t> AllocationWatch::largest() const {
  if (!hooksInstalled()) return std::nullopt;
  return largestBlock.load();
}

bool AllocationWatch::available() { return hooksInstalled(); }

}  // namespace testsupport
