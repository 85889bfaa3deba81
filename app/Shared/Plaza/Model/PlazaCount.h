// The plaza's counts (praises, shares, comments) kept as numbers and turned
// into the texts the lists show in one place.
#pragma once

#include <cstdint>
#include <string>

#include "platform/foundation/Value.h"

class PlazaCount {
 public:
  // The count a reply gives, as a number or its text; text that does not
  // start with a number reads as 0.
  static std::int64_t read(const foundation::Value& value);
  // What the plaza records show: "999+" from 1000 on.
  static std::string capped(std::int64_t count);
  // What the waterfall tile and the work row show: above 9999 in units of
  // ten thousand, "%.1f万" below 99999 and "%.0f万" from there.
  static std::string tenThousands(std::int64_t count);
  // A comment count as the reply gave it: above 9999 as tenThousands,
  // otherwise (also text that is no number) unchanged.
  static std::string commentText(const std::string& text);
};
