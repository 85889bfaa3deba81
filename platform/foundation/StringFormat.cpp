/*
 * Expands a printf-style format against a list of JSON-like values. One left-to-right pass copies
 * plain text and parses each '%' sequence into a Spec, which then picks how the next argument is
 * converted. Numbers go through snprintf with a rebuilt specifier whose type always matches the
 * value passed; text is cut and padded here. A missing argument yields "(null)", zero or no
 * character, and a sequence that can't be parsed is printed as it stands.
 */
#include "platform/foundation/StringFormat.h"

#include <algorithm>
#include <clocale>
#include <cstdint>
#include <cstdio>
#include <optional>

#include <locale.h>

namespace foundation {

namespace {

// Widths and precisions beyond this come from broken formats, not layouts.
constexpr int kMaxWidth = 1024;

// Numbers are always written with the C locale's '.', whatever the process
// locale is.
class CLocaleScope {
 public:
  // uselocale() switches the calling thread only, so other threads keep their locale. The C locale
  // object is made once and kept for the life of the process. If it can't be made, _previous stays
  // null and the destructor restores nothing.
  CLocaleScope() {
    static const locale_t kCLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    if (kCLocale != static_cast<locale_t>(nullptr)) {
      _previous = uselocale(kCLocale);
    }
  }
  ~CLocaleScope() {
    if (_previous != static_cast<locale_t>(nullptr)) {
      uselocale(_previous);
    }
  }
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t _previous = static_cast<locale_t>(nullptr);
};

// T must be the exact type spec names, as snprintf can't check it. snprintf returns the full
// length even when the buffer is too small, so a result of 128 characters or more, such as one of
// width 300, is written again into a string of that size. The extra byte holds the terminator and
// is then dropped.
template <class T>
std::string printfOne(const std::string& spec, T value) {
  char buffer[128];
  const int length = std::snprintf(buffer, sizeof buffer, spec.c_str(), value);
  if (length < 0) {
    return {};
  }
  if (static_cast<std::size_t>(length) < sizeof buffer) {
    return std::string(buffer, static_cast<std::size_t>(length));
  }
  std::string out(static_cast<std::size_t>(length) + 1, '\0');
  std::snprintf(out.data(), out.size(), spec.c_str(), value);
  out.resize(static_cast<std::size_t>(length));
  return out;
}

struct Spec {
  std::string flags;
  int width = -1;
  int precision = -1;
  bool leftAlign = false;
  std::string length;  // "hh", "h", "l", ...
  char conversion = 0;

  // Builds the specifier from the parsed parts, with the caller's length modifier in place of the
  // one in the format: "%-5hd" becomes "%-5lld". A precision of -1 means none was given, while 0
  // is written as ".0".
  std::string printfSpec(std::string_view lengthModifier, char conversionChar) const {
    std::string spec = "%" + flags;
    if (width > 0) {
      spec += std::to_string(width);
    }
    if (precision >= 0) {
      spec += "." + std::to_string(precision);
    }
    spec += lengthModifier;
    spec += conversionChar;
    return spec;
  }
};

// Width counts bytes, not characters: a two-byte "é" in width 5 gets three spaces.
std::string pad(std::string text, const Spec& spec) {
  if (spec.width > 0 && text.size() < static_cast<std::size_t>(spec.width)) {
    const std::string padding(static_cast<std::size_t>(spec.width) - text.size(), ' ');
    text = spec.leftAlign ? text + padding : padding + text;
  }
  return text;
}

// Cuts text to at most maxBytes without splitting a UTF-8 character.
std::string cutBytes(std::string text, std::size_t maxBytes) {
  if (text.size() <= maxBytes) {
    return text;
  }
  std::size_t end = maxBytes;
  // text[end] is the first byte to be dropped. While it is a continuation byte (10xxxxxx), the cut
  // lies inside a character and moves back: "aé" cut to 2 bytes becomes "a".
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
    --end;
  }
  text.resize(end);
  return text;
}

// Expects a valid code point, which character() checks first. Example: 0x20AC takes the three-byte
// branch and gives E2 82 AC.
void appendUTF8(std::string& out, std::uint32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
}

// A null pointer stands for an argument the list doesn't have.
std::string describe(const Value* value) {
  if (value == nullptr || value->is_null() || value->is_discarded()) {
    return "(null)";
  }
  if (value->is_object() || value->is_array()) {
    return writeJSON(*value);
  }
  return stringValue(*value);
}

std::string character(const Value* value) {
  std::string out;
  if (value == nullptr) {
    return out;
  }
  if (value->is_string()) {
    // A text argument gives its first character.
    const std::string& text = value->get_ref<const std::string&>();
    std::size_t length = text.empty() ? 0 : 1;
    while (length < text.size() && (static_cast<unsigned char>(text[length]) & 0xC0) == 0x80) {
      ++length;
    }
    return text.substr(0, length);
  }
  const std::int64_t code = integerValue(*value);
  // Zero, surrogates and codes above 0x10FFFF have no character to print and give an empty string.
  if (code > 0 && code <= 0x10FFFF && !(code >= 0xD800 && code <= 0xDFFF)) {
    appendUTF8(out, static_cast<std::uint32_t>(code));
  }
  return out;
}

// Cuts the 64-bit value to the size the modifier names, for the unsigned conversions: -1 prints as
// "ff" with "%hhx" and "ffff" with "%hx". Other modifiers keep all 64 bits.
std::uint64_t narrowed(std::uint64_t number, std::string_view length) {
  if (length == "hh") {
    return number & 0xFF;
  }
  if (length == "h") {
    return number & 0xFFFF;
  }
  return number;
}

class Formatter {
 public:
  // Keeps a view and a reference, so the format and the arguments must outlive the formatter.
  Formatter(std::string_view format, const std::vector<Value>& arguments)
      : _format(format), _arguments(arguments) {}

  // Good for one call, since the result is moved out. The loop ends because convert() always moves
  // past at least the '%'.
  std::string run() {
    CLocaleScope locale;
    while (_index < _format.size()) {
      const char c = _format[_index];
      if (c != '%') {
        const std::size_t next = _format.find('%', _index);
        const std::size_t end = next == std::string_view::npos ? _format.size() : next;
        _out.append(_format.substr(_index, end - _index));
        _index = end;
        continue;
      }
      convert();
    }
    return std::move(_out);
  }

 private:
  // An explicit position serves one fetch and leaves the running counter alone: "%2$@ %@" prints
  // the second argument, then the first.
  const Value* nextArgument() {
    const std::size_t position = _explicitArgument ? *_explicitArgument : _nextArgument++;
    _explicitArgument.reset();
    return position < _arguments.size() ? &_arguments[position] : nullptr;
  }

  static bool isDigit(char c) { return c >= '0' && c <= '9'; }

  // Reads digits at _index, saturating at kMaxWidth.
  int readNumber() {
    int number = 0;
    while (_index < _format.size() && isDigit(_format[_index])) {
      // Capping at every digit keeps the product far from int overflow, while all digits are still
      // consumed.
      number = std::min(kMaxWidth, number * 10 + (_format[_index] - '0'));
      ++_index;
    }
    return number;
  }

  int starArgument() {
    const Value* argument = nextArgument();
    const std::int64_t number = argument ? integerValue(*argument) : 0;
    // The sign is kept for the caller, and the clamp makes both the cast and a later negation fit
    // an int.
    return static_cast<int>(std::clamp<std::int64_t>(number, -kMaxWidth, kMaxWidth));
  }

  void convert() {
    const std::size_t start = _index;
    ++_index;  // '%'
    if (_index < _format.size() && _format[_index] == '%') {
      _out.push_back('%');
      ++_index;
      return;
    }

    // Positional argument: "%2$@".
    const std::size_t digitsStart = _index;
    const int position = readNumber();
    if (_index > digitsStart && _index < _format.size() && _format[_index] == '$' && position > 0) {
      _explicitArgument = static_cast<std::size_t>(position - 1);
      ++_index;
    } else {
      // The digits were not a position, so they are read again as flags and width: in "%08d" the 0
      // is a flag and 8 the width.
      _index = digitsStart;
    }

    Spec spec;
    while (_index < _format.size()) {
      const char flag = _format[_index];
      if (flag == '-' || flag == '+' || flag == ' ' || flag == '#' || flag == '0') {
        if (spec.flags.find(flag) == std::string::npos) {
          spec.flags.push_back(flag);
        }
        // pad() looks at leftAlign, snprintf at the '-' in flags, so both are kept in step.
        spec.leftAlign = spec.leftAlign || flag == '-';
        ++_index;
      } else if (flag == '\'') {
        ++_index;  // thousands grouping depends on the locale: ignored
      } else {
        break;
      }
    }
    if (_index < _format.size() && _format[_index] == '*') {
      ++_index;
      spec.width = starArgument();
      // As in C, a negative "*" width means left alignment: -8 acts like "%-8".
      if (spec.width < 0) {
        spec.width = -spec.width;
        spec.leftAlign = true;
        if (spec.flags.find('-') == std::string::npos) {
          spec.flags.push_back('-');
        }
      }
    } else if (_index < _format.size() && isDigit(_format[_index])) {
      spec.width = readNumber();
    }
    if (_index < _format.size() && _format[_index] == '.') {
      ++_index;
      if (_index < _format.size() && _format[_index] == '*') {
        ++_index;
        const int precision = starArgument();
        // As in C, a negative "*" precision counts as none given. In the branch below, a '.'
        // without digits reads as precision 0.
        spec.precision = precision < 0 ? -1 : precision;
      } else {
        spec.precision = readNumber();
      }
    }
    while (_index < _format.size()) {
      const char modifier = _format[_index];
      if (modifier == 'h' || modifier == 'l' || modifier == 'q' || modifier == 'L' || modifier == 'z' ||
          modifier == 't' || modifier == 'j') {
        spec.length.push_back(modifier);
        ++_index;
      } else {
        break;
      }
    }
    if (_index >= _format.size()) {
      // The format ended inside a sequence: "100%" prints its '%' literally.
      malformed(start);
      return;
    }
    spec.conversion = _format[_index];
    ++_index;
    // For "%y", malformed() prints "%" and run() then copies the "y".
    if (!write(spec)) {
      --_index;  // the unknown character is printed as ordinary text
      malformed(start);
    }
  }

  void malformed(std::size_t start) {
    // Drops a position that was never used, which the next conversion would otherwise take as its
    // own.
    _explicitArgument.reset();
    _out.append(_format.substr(start, _index - start));
  }

  // Returns false only for an unknown conversion, before fetching an argument for it.
  bool write(const Spec& spec) {
    switch (spec.conversion) {
      case '@':
        // Width, flags and precision have no effect on "%@".
        _out += describe(nextArgument());
        return true;
      case 's':
      case 'S': {
        const Value* argument = nextArgument();
        std::string text = argument && !argument->is_null() ? describe(argument) : "(null)";
        // The cut comes before the padding: "%6.3s" with "abcdef" gives three spaces and "abc".
        if (spec.precision >= 0) {
          text = cutBytes(std::move(text), static_cast<std::size_t>(spec.precision));
        }
        _out += pad(std::move(text), spec);
        return true;
      }
      case 'd':
      case 'i': {
        const Value* argument = nextArgument();
        const long long number = argument ? integerValue(*argument) : 0;
        // The value is always passed as long long, so "ll" is used whatever modifier the format
        // had.
        _out += printfOne(spec.printfSpec("ll", 'd'), number);
        return true;
      }
      case 'u':
      case 'o':
      case 'x':
      case 'X': {
        const Value* argument = nextArgument();
        const auto number = static_cast<std::uint64_t>(argument ? integerValue(*argument) : 0);
        _out += printfOne(spec.printfSpec("ll", spec.conversion),
                          static_cast<unsigned long long>(narrowed(number, spec.length)));
        return true;
      }
      case 'f':
      case 'F':
      case 'e':
      case 'E':
      case 'g':
      case 'G':
      case 'a':
      case 'A': {
        const Value* argument = nextArgument();
        const double number = argument ? doubleValue(*argument) : 0.0;
        // No modifier is passed on: with "L", snprintf would read a long double where a double was
        // given.
        _out += printfOne(spec.printfSpec("", spec.conversion), number);
        return true;
      }
      case 'c':
      case 'C':
        _out += pad(character(nextArgument()), spec);
        return true;
      case 'p': {
        const Value* argument = nextArgument();
        const auto number = static_cast<unsigned long long>(argument ? integerValue(*argument) : 0);
        // Only width and left alignment apply here; the digits are always plain lowercase hex
        // after "0x".
        _out += pad(printfOne(std::string("0x%llx"), number), spec);
        return true;
      }
      case 'n':
        // The argument is still consumed, so the conversions after it keep their places.
        nextArgument();  // writes nothing anywhere
        return true;
      default:
        return false;
    }
  }

  std::string_view _format;
  const std::vector<Value>& _arguments;
  std::size_t _index = 0;
  std::size_t _nextArgument = 0;
  std::optional<std::size_t> _explicitArgument;
  std::string _out;
};

}  // namespace

std::string StringFormat::format(std::string_view format, const std::vector<Value>& arguments) {
  return Formatter(format, arguments).run();
}

}  // namespace foundation
