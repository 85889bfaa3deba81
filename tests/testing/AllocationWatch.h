// The largest heap block allocated, on any thread, while a watch lives, for
// tests of readers that must not allocate what a hostile file declares.
// AddressSanitizer's allocator reports every allocation (in the libraries
// too) to hooks; builds without it cannot watch, and largest() is nullopt.
// One watch at a time.
#pragma once

#include <cstddef>
#include <optional>

namespace testsupport {

class AllocationWatch {
 public:
  AllocationWatch();
  ~AllocationWatch();
  AllocationWatch(const AllocationWatch&) = delete;
  AllocationWatch& operator=(const AllocationWatch&) = delete;

  // Bytes of the largest block since the watch began; nullopt when this
  // build cannot watch.
  std::optional<std::size_t> largest() const;
  static bool available();
};

}  // namespace testsupport
