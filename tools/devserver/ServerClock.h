// The stand-in servers' one clock: every time a reply gives for something
// written, and every "now" a handler counts from, is read here, so the
// fixtures, what is written while the server runs, and the bans and limits
// counted from now tell one story.
//
// The present starts after every fixture time (FixtureData::kPresentTime)
// and moves on a minute with each thing written, so what is written later reads later and the same
// run gives the same times. Thread-safe.
#pragma once

#include <atomic>
#include <cstdint>

namespace devserver {

class ServerClock {
 public:
  static constexpr std::int64_t kWriteStep = 60;

  explicit ServerClock(std::int64_t start) : _now(start) {}

  // Whole seconds since 1970.
  std::int64_t now() const { return _now.load(); }
  // The time of a thing written now: the clock moves on a minute first.
  std::int64_t writeTime() { return _now.fetch_add(kWriteStep) + kWriteStep; }

 private:
  std::atomic<std::int64_t> _now;
};

}  // namespace devserver
