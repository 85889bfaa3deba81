// The stand-in servers' one clock: every time a reply gives for something
// written, and every "now" a handler counts from, is read here, so the
// fixtures, what is written while the server runs, and the bans and limits
// counted from now tell one story.
//
// The present starts after every fixture time (FixtureData::presentTime).
// A fixed clock (the tests') moves on a minute with each thing written, so
// what is written later reads later and the same run gives the same times.
// A clock that follows a source (the machine's clock, for a run of the app)
// reads the source, and what is written reads as written then, a second
// after the thing written before it at least. Thread-safe.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

namespace devserver {

class ServerClock {
 public:
  static constexpr std::int64_t kWriteStep = 60;
  // Whole seconds since 1970.
  using Source = std::function<std::int64_t()>;

  explicit ServerClock(std::int64_t start) : _now(start) {}
  ServerClock(std::int64_t start, Source source) : _now(start), _source(std::move(source)) {}

  // The machine's clock, in whole seconds since 1970.
  static std::int64_t systemSeconds();

  bool followsSource() const { return static_cast<bool>(_source); }
  // Whole seconds since 1970.
  std::int64_t now() const;
  // The time of a thing written now.
  std::int64_t writeTime();

 private:
  // The fixed clock's present, or the last time written by a following one.
  std::atomic<std::int64_t> _now;
  const Source _source;
};

}  // namespace devserver
