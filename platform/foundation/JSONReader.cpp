#include "platform/foundation/JSONReader.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace foundation {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool isBlank(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// Bytes a string holds as they are: everything but the quote, the
// backslash, control characters and the bytes of multi-byte characters.
constexpr std::array<bool, 256> kPlainStringBytes = [] {
  std::array<bool, 256> plain{};
  for (int byte = 0x20; byte < 0x80; ++byte) plain[byte] = byte != '"' && byte != '\\';
  return plain;
}();

bool isContinuation(unsigned char byte, unsigned char low = 0x80, unsigned char high = 0xBF) {
  return byte >= low && byte <= high;
}

// The length of the well-formed UTF-8 character of two or more bytes at
// next, or 0 (RFC 3629: no overlong forms, surrogates or values past
// U+10FFFF).
std::size_t multiByteLength(const char* next, const char* end) {
  const auto at = [&](std::size_t index) -> unsigned char {
    return next + index < end ? static_cast<unsigned char>(next[index]) : 0;
  };
  const unsigned char lead = at(0);
  if (lead >= 0xC2 && lead <= 0xDF) return isContinuation(at(1)) ? 2 : 0;
  if (lead >= 0xE0 && lead <= 0xEF) {
    const unsigned char low = lead == 0xE0 ? 0xA0 : 0x80;
    const unsigned char high = lead == 0xED ? 0x9F : 0xBF;
    return isContinuation(at(1), low, high) && isContinuation(at(2)) ? 3 : 0;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    const unsigned char low = lead == 0xF0 ? 0x90 : 0x80;
    const unsigned char high = lead == 0xF4 ? 0x8F : 0xBF;
    return isContinuation(at(1), low, high) && isContinuation(at(2)) && isContinuation(at(3)) ? 4 : 0;
  }
  return 0;
}

// The first byte at or after next that a string does not hold as it is.
const char* afterPlainBytes(const char* next, const char* end) {
  while (next != end && kPlainStringBytes[static_cast<unsigned char>(*next)]) ++next;
  return next;
}

void appendUTF8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A number past a double's range by the C library, as JSON numbers were
// always read: infinity for one too large, the nearest for one too small.
double strtodOfNumber(std::string_view number) {
  std::string text(number);
  // strtod reads the decimal point of the current locale.
  const char point = *std::localeconv()->decimal_point;
  for (char& c : text) {
    if (c == '.') c = point;
  }
  return std::strtod(text.c_str(), nullptr);
}

}  // namespace

std::optional<Value> JSONReader::read(std::string_view bytes) {
  JSONReader reader(bytes);
  // A byte order mark may open the text.
  if (!bytes.empty() && static_cast<unsigned char>(bytes.front()) == 0xEF) {
    if (!bytes.starts_with("\xEF\xBB\xBF")) return std::nullopt;
    reader._next += 3;
  }
  Value value;
  if (!reader.readValue(value, 0)) return std::nullopt;
  reader.skipBlanks();
  // As the library parser always did, a NUL byte ends the text.
  if (!reader.atEnd() && *reader._next != '\0') return std::nullopt;
  return value;
}

// A local cursor: the compiler keeps it in a register.
void JSONReader::skipBlanks() {
  const char* next = _next;
  while (next != _end && isBlank(*next)) ++next;
  _next = next;
}

bool JSONReader::readValue(Value& out, int depth) {
  skipBlanks();
  if (atEnd()) return false;
  switch (*_next) {
    case '{':
      if (depth >= kMaxDepth) return false;
      ++_next;
      return readObject(out, depth + 1);
    case '[':
      if (depth >= kMaxDepth) return false;
      ++_next;
      return readArray(out, depth + 1);
    case '"': {
      ++_next;
      std::string text;
      if (!readString(text)) return false;
      out = std::move(text);
      return true;
    }
    case 't':
      out = true;
      return readLiteral("true");
    case 'f':
      out = false;
      return readLiteral("false");
    case 'n':
      out = nullptr;
      return readLiteral("null");
    default:
      return readNumber(out);
  }
}

bool JSONReader::readObject(Value& out, int depth) {
  out = Value::object();
  Value::object_t& members = out.get_ref<Value::object_t&>();
  skipBlanks();
  if (!atEnd() && *_next == '}') {
    ++_next;
    return true;
  }
  for (;;) {
    std::string key;
    if (atEnd() || *_next != '"') return false;
    ++_next;
    if (!readString(key)) return false;
    skipBlanks();
    if (atEnd() || *_next != ':') return false;
    ++_next;
    // Written replies list their keys in order, so the end is tried first.
    // A key seen before keeps its place and takes the later value.
    Value& member = members.try_emplace(members.end(), std::move(key))->second;
    if (!readValue(member, depth)) return false;
    skipBlanks();
    if (atEnd()) return false;
    if (*_next == '}') {
      ++_next;
      return true;
    }
    if (*_next != ',') return false;
    ++_next;
    skipBlanks();
  }
}

bool JSONReader::readArray(Value& out, int depth) {
  out = Value::array();
  Value::array_t& elements = out.get_ref<Value::array_t&>();
  skipBlanks();
  if (!atEnd() && *_next == ']') {
    ++_next;
    return true;
  }
  for (;;) {
    // Read in place: nothing else touches this array meanwhile.
    if (!readValue(elements.emplace_back(), depth)) return false;
    skipBlanks();
    if (atEnd()) return false;
    if (*_next == ']') {
      ++_next;
      return true;
    }
    if (*_next != ',') return false;
    ++_next;
  }
}

// From after the opening quote to after the closing one, into an empty out.
// Runs of bytes that stand for themselves are copied whole, so a string
// without escapes is copied in one go.
bool JSONReader::readString(std::string& out) {
  const char* run = _next;
  for (;;) {
    _next = afterPlainBytes(_next, _end);
    if (atEnd()) return false;
    const auto byte = static_cast<unsigned char>(*_next);
    if (byte == '"' || byte == '\\') {
      out.append(run, static_cast<std::size_t>(_next - run));
      ++_next;
      if (byte == '"') return true;
      if (!readEscape(out)) return false;
      run = _next;
      continue;
    }
    if (byte < 0x20) return false;
    const std::size_t length = multiByteLength(_next, _end);
    if (length == 0) return false;
    _next += length;
  }
}

// From after the backslash.
bool JSONReader::readEscape(std::string& out) {
  if (atEnd()) return false;
  const char escaped = *_next++;
  switch (escaped) {
    case '"':
    case '\\':
    case '/':
      out += escaped;
      return true;
    case 'b':
      out += '\b';
      return true;
    case 'f':
      out += '\f';
      return true;
    case 'n':
      out += '\n';
      return true;
    case 'r':
      out += '\r';
      return true;
    case 't':
      out += '\t';
      return true;
    case 'u':
      break;
    default:
      return false;
  }
  char32_t unit = 0;
  if (!readHexUnit(unit)) return false;
  if (unit >= 0xDC00 && unit <= 0xDFFF) return false;
  if (unit >= 0xD800 && unit <= 0xDBFF) {
    // A high surrogate needs its low one escaped right after it.
    char32_t low = 0;
    if (_end - _next < 2 || _next[0] != '\\' || _next[1] != 'u') return false;
    _next += 2;
    if (!readHexUnit(low) || low < 0xDC00 || low > 0xDFFF) return false;
    unit = 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
  }
  appendUTF8(out, unit);
  return true;
}

bool JSONReader::readHexUnit(char32_t& unit) {
  if (_end - _next < 4) return false;
  unit = 0;
  for (int digit = 0; digit < 4; ++digit) {
    const char c = *_next++;
    unit <<= 4;
    if (isDigit(c)) {
      unit |= static_cast<char32_t>(c - '0');
    } else if (c >= 'a' && c <= 'f') {
      unit |= static_cast<char32_t>(c - 'a' + 10);
    } else if (c >= 'A' && c <= 'F') {
      unit |= static_cast<char32_t>(c - 'A' + 10);
    } else {
      return false;
    }
  }
  return true;
}

// -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
bool JSONReader::readNumber(Value& out) {
  const char* start = _next;
  const bool negative = *_next == '-';
  if (negative) ++_next;
  const auto skipDigits = [this] {
    const char* first = _next;
    while (_next != _end && isDigit(*_next)) ++_next;
    return _next != first;
  };
  if (atEnd() || !isDigit(*_next)) return false;
  if (*_next == '0') {
    ++_next;
  } else {
    skipDigits();
  }
  bool whole = true;
  if (!atEnd() && *_next == '.') {
    ++_next;
    if (!skipDigits()) return false;
    whole = false;
  }
  if (!atEnd() && (*_next == 'e' || *_next == 'E')) {
    ++_next;
    if (!atEnd() && (*_next == '+' || *_next == '-')) ++_next;
    if (!skipDigits()) return false;
    whole = false;
  }
  // Whole numbers that fit are integers, unsigned unless negative.
  if (whole) {
    std::uint64_t magnitude = 0;
    const std::errc error = std::from_chars(start + (negative ? 1 : 0), _next, magnitude).ec;
    constexpr std::uint64_t kLowestMagnitude = std::uint64_t{1} << 63;
    if (error == std::errc() && !negative) {
      out = magnitude;
      return true;
    }
    if (error == std::errc() && magnitude <= kLowestMagnitude) {
      out = magnitude == kLowestMagnitude ? std::numeric_limits<std::int64_t>::min()
                                          : -static_cast<std::int64_t>(magnitude);
      return true;
    }
  }
  double number = 0;
  const std::errc error = std::from_chars(start, _next, number).ec;
  if (error == std::errc::result_out_of_range) {
    number = strtodOfNumber(std::string_view(start, static_cast<std::size_t>(_next - start)));
  } else if (error != std::errc()) {
    return false;
  }
  if (!std::isfinite(number)) return false;
  out = number;
  return true;
}

bool JSONReader::readLiteral(std::string_view literal) {
  if (static_cast<std::size_t>(_end - _next) < literal.size() || std::string_view(_next, literal.size()) != literal) {
    return false;
  }
  _next += literal.size();
  return true;
}

}  // namespace foundation
