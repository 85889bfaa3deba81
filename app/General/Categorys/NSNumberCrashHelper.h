// A number compared with a text, so a reply's "code" matches whether it came
// as a number or as text.
#pragma once

#include <string_view>

#include "platform/foundation/Value.h"

class NSNumberCrashHelper {
 public:
  // True when the number equals the text's leading integer ("5abc" is 5,
  // text without one is 0).
  static bool isEqualToString(const foundation::Value& number, std::string_view text);
};
