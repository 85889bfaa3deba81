// printf-style formatting with dynamic values as arguments.
//
//   StringFormat::format("%@ read %ld pages (%.1f%%)", {name, pages, 12.5})
//
// Conversions: %@ prints any value: text as it is, numbers in their shortest
// form, dictionaries and arrays as JSON, and "(null)" for a null or missing
// argument. %d %i %ld %lld %u %x %X %o take integers (read at 64 bits whatever
// the length modifier, through integerValue), %f %e %g %a take doubles, %s
// takes text, %c a character code, %% prints '%'. Flags, width, precision,
// '*' and positional "%2$@" work as in printf.
//
// Formatting never fails: a missing argument prints "(null)" for %@ and %s
// and 0 for numbers, and a malformed specifier is copied out as it is.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/foundation/Value.h"

namespace foundation {

class StringFormat {
 public:
  static std::string format(std::string_view format, const std::vector<Value>& arguments);
};

}  // namespace foundation
