// Reads JSON text into a Value in one pass over the bytes.
//
// It accepts what nlohmann's parser accepts and builds the same Value: a
// leading UTF-8 byte order mark is skipped; strings must be well-formed
// UTF-8 without raw control characters; whole numbers become unsigned or
// signed integers when they fit and doubles otherwise; a number too large
// for a double is refused; the last of duplicate keys wins; a NUL byte
// after the value ends the text. Containers
// nested deeper than kMaxDepth are refused.
//
// Texts are made straight from the bytes they stand in and dictionaries
// are filled in place, without the token buffers of a general lexer.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace foundation {

class JSONReader {
 public:
  // Copying, comparing and writing values recurse.
  static constexpr int kMaxDepth = 512;

  // nullopt unless the bytes are one JSON value with only blanks around it.
  static std::optional<Value> read(std::string_view bytes);

 private:
  explicit JSONReader(std::string_view bytes) : _next(bytes.data()), _end(bytes.data() + bytes.size()) {}

  // depth: the containers open around the value.
  bool readValue(Value& out, int depth);
  bool readObject(Value& out, int depth);
  bool readArray(Value& out, int depth);
  bool readString(std::string& out);
  bool readEscape(std::string& out);
  bool readHexUnit(char32_t& unit);
  bool readNumber(Value& out);
  bool readLiteral(std::string_view literal);
  void skipBlanks();
  bool atEnd() const { return _next == _end; }

  const char* _next;
  const char* _end;
};

}  // namespace foundation
