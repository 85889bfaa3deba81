// Walks valid UTF-8 forwards keeping the byte offset and the UTF-16 index in
// step (internal to the text classes, which keep their text valid).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace graphics {

class Utf16Cursor {
 public:
  explicit Utf16Cursor(std::string_view text, std::size_t byte = 0, std::size_t utf16 = 0)
      : _text(text), _byte(byte), _utf16(utf16) {}

  std::size_t byte() const { return _byte; }
  std::size_t utf16() const { return _utf16; }

  // Moves past the current character (nothing at the end).
  void next();
  // Moves to the character holding the byte offset (its start), or the end.
  void advanceToByte(std::size_t byte);
  // Moves to the character at a UTF-16 index; an index inside a surrogate
  // pair stops at the pair's start.
  void advanceToUtf16(std::size_t index);

  // Bytes of the character that starts with lead.
  static std::size_t sequenceLength(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  }
  static std::size_t utf16Length(std::string_view text);
  // The text with every ill-formed sequence replaced by U+FFFD.
  static std::string makeValid(std::string_view text);

 private:
  std::string_view _text;
  std::size_t _byte;
  std::size_t _utf16;
};

}  // namespace graphics
