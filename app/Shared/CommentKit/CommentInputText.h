// The text rules the comment input bars share: face tokens appended within
// the length limit, removed whole by backspace, and texts cut at the limit.
// Lengths are UTF-16 units; a face token counts with all its characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "platform/foundation/Text.h"

class CommentInputText {
 public:
  // The text with the token appended, or nothing when it would pass the limit.
  static std::optional<std::string> appendingFace(const std::string& text, const std::string& token,
                                                  std::size_t maxLength);
  // What the face panel's delete key leaves: a known face token at the end
  // goes whole, otherwise the last character.
  static std::string deletingBackward(const std::string& text);
  // When deleting the range removes exactly a "]" that closes a known face
  // token, the range of that whole token.
  static std::optional<foundation::text::Range> faceTokenClosedBy(const std::string& text,
                                                                  foundation::text::Range deletion,
                                                                  const std::string& deleted);
  // The text cut to at most maxLength units, never inside a surrogate pair
  // or a known face token.
  static std::string cutToLength(const std::string& text, std::size_t maxLength);
  // Nothing, empty after trimming spaces and tabs, "(null)" or "null".
  static bool isBlankString(const std::optional<std::string>& text);
  // Whether the whole text is a face token of the two face sets.
  static bool isKnownFace(const std::string& token);
};
