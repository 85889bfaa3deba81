// The byte range a 206 reply carries, read from its Content-Range header:
// "bytes 100-199/1000", or "bytes 100-199/*" when the whole length is not
// known. A range that does not fit in itself or in the whole is no range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace net {

struct ContentRange {
  std::int64_t first = 0;  // the first byte sent
  std::int64_t last = 0;   // the last byte sent, first <= last
  std::int64_t total = -1;  // the whole length, above last; -1 when "*"

  // nullopt for anything else than one satisfied byte range, for numbers
  // that do not fit, and for a last byte before the first or past the end.
  static std::optional<ContentRange> parse(std::string_view value);
  // The header's text, as parse reads it.
  std::string text() const;

  bool operator==(const ContentRange&) const = default;
};

}  // namespace net
