/*
 * Reads and writes the value of a Content-Range header. After the unit is checked, parse works
 * through one string view from the left: readNumber and skip look at its front and cut off what
 * they have read, so the order of the calls is the grammar. The first piece that does not match
 * ends in nullopt.
 */
#include "platform/net/ContentRange.h"

#include <charconv>

namespace net {

namespace {

bool isSpace(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
  return text;
}

bool startsWithBytesUnit(std::string_view text) {
  constexpr std::string_view kUnit = "bytes ";
  if (text.size() < kUnit.size()) return false;
  for (std::size_t i = 0; i < kUnit.size(); ++i) {
    const char c = text[i];
    if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != kUnit[i]) return false;
  }
  return true;
}

// Digits only (no sign, no space) up to the character that ends the number;
// the text after it is left in text.
std::optional<std::int64_t> readNumber(std::string_view& text) {
  // from_chars would take a minus sign, so the first character has to be a digit.
  if (text.empty() || text.front() < '0' || text.front() > '9') return std::nullopt;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large for 64 bits ends here.
  if (error != std::errc()) return std::nullopt;
  text.remove_prefix(static_cast<std::size_t>(end - text.data()));
  return value;
}

bool skip(std::string_view& text, char c) {
  if (text.empty() || text.front() != c) return false;
  text.remove_prefix(1);
  return true;
}

}  // namespace

std::optional<ContentRange> ContentRange::parse(std::string_view value) {
  std::string_view text = trimmed(value);
  if (!startsWithBytesUnit(text)) return std::nullopt;
  text.remove_prefix(6);
  ContentRange range;
  const auto first = readNumber(text);
  if (!first || !skip(text, '-')) return std::nullopt;
  const auto last = readNumber(text);
  if (!last || !skip(text, '/')) return std::nullopt;
  if (text == "*") {
    range.total = -1;
  } else {
    const auto total = readNumber(text);
    // Positions count from 0, so of 1000 bytes the last can be 999 but not 1000. Text left after
    // the total is refused too.
    if (!total || !text.empty() || *last >= *total) return std::nullopt;
    range.total = *total;
  }
  if (*first > *last) return std::nullopt;
  range.first = *first;
  range.last = *last;
  return range;
}

std::string ContentRange::text() const {
  return "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" +
         (total < 0 ? std::string("*") : std::to_string(total));
}

}  // namespace net
