// A text compared with a number, so a reply's "code" matches whether it came
// as a number or as text.
#pragma once

#include <string_view>

#include "platform/foundation/Value.h"

class NSStringCrashHelper {
 public:
  // True when the text equals the number's own text form ("5" and 5, not
  // "5.0" and 5).
  static bool isEqualToNumber(std::string_view text, const foundation::Value& number);
};
