// Checks the reply targets share: how a reply's bytes are read, what a
// record's text field must hold, and which reader an input is meant for.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/foundation/Value.h"

namespace fuzz {

// The reply's bytes as a JSON object; an empty object for anything else.
foundation::Value replyObject(std::string_view bytes);

// Aborts unless a text field holds what the item serves under key: its text,
// a number's or bool's text form, and nothing for a missing key, a null, a
// list or an object.
void checkServedText(const std::string& field, const foundation::Value& item, std::string_view key);

// Aborts when a count shown to the user is negative or leaves no room for
// the user's own praise or comment.
void checkCount(std::int64_t count);

// An input whose first byte picks one of several readers.
struct ReaderChoice {
  unsigned reader = 0;    // 0 ... readers - 1
  std::string_view rest;  // the bytes after the first
};
ReaderChoice chooseReader(std::string_view bytes, unsigned readers);

}  // namespace fuzz
