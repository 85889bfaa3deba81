/*
 * Gives present and write times from one atomic counter, alone or combined with a source.
 */
#include "tools/devserver/ServerClock.h"

#include <algorithm>
#include <chrono>

namespace devserver {

std::int64_t ServerClock::systemSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

std::int64_t ServerClock::now() const {
  if (!_source) return _now.load();
  return std::max(_source(), _now.load());
}

// With a source at 100 and a last write at 100, this gives 101. A failed exchange reloads last, so
// concurrent writers get distinct times.
std::int64_t ServerClock::writeTime() {
  if (!_source) return _now.fetch_add(kWriteStep) + kWriteStep;
  std::int64_t last = _now.load();
  std::int64_t written = 0;
  do {
    written = std::max(_source(), last + 1);
  } while (!_now.compare_exchange_weak(last, written));
  return written;
}

}  // namespace devserver
