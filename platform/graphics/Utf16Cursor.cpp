/*
 * Moves a byte offset and a UTF-16 index together, one character at a time: four-byte characters
 * count two units, shorter ones one. Cursors only go forwards, so a target already passed leaves
 * them in place.
 */
#include "platform/graphics/Utf16Cursor.h"

#include <glib.h>

namespace graphics {

void Utf16Cursor::next() {
  if (_byte >= _text.size()) return;
  std::size_t length = sequenceLength(static_cast<unsigned char>(_text[_byte]));
  _byte += length;
  _utf16 += length == 4 ? 2 : 1;
}

void Utf16Cursor::advanceToByte(std::size_t byte) {
  while (_byte < _text.size()) {
    std::size_t length = sequenceLength(static_cast<unsigned char>(_text[_byte]));
    // Passes a character only if it ends by the target: for a two-byte character at 0, target 1
    // stays at 0 and target 2 moves on.
    if (_byte + length > byte) break;
    _byte += length;
    _utf16 += length == 4 ? 2 : 1;
  }
}

void Utf16Cursor::advanceToUtf16(std::size_t index) {
  while (_byte < _text.size()) {
    std::size_t length = sequenceLength(static_cast<unsigned char>(_text[_byte]));
    std::size_t units = length == 4 ? 2 : 1;
    if (_utf16 + units > index) break;
    _byte += length;
    _utf16 += units;
  }
}

std::size_t Utf16Cursor::utf16Length(std::string_view text) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < text.size();) {
    std::size_t length = sequenceLength(static_cast<unsigned char>(text[i]));
    units += length == 4 ? 2 : 1;
    i += length;
  }
  return units;
}

std::string Utf16Cursor::makeValid(std::string_view text) {
  // GLib's length-taking check also refuses NUL bytes, so these are replaced too and the C string
  // copied below is not cut short.
  if (g_utf8_validate_len(text.data(), text.size(), nullptr)) return std::string(text);
  gchar* valid = g_utf8_make_valid(text.data(), static_cast<gssize>(text.size()));
  std::string result(valid);
  g_free(valid);
  return result;
}

}  // namespace graphics
