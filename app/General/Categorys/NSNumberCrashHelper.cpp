/*
 * Reads the text's leading integer and compares it by the number's kind; a value that is neither
 * number nor boolean never matches.
 */
#include "app/General/Categorys/NSNumberCrashHelper.h"

#include <string>

bool NSNumberCrashHelper::isEqualToString(const foundation::Value& number, std::string_view text) {
  const std::int64_t leading = foundation::integerValue(foundation::Value(std::string(text)));
  // Compared as doubles so that a fraction counts: 5.5 does not equal "5".
  if (number.is_number_float()) return number.get<double>() == static_cast<double>(leading);
  if (!number.is_number() && !number.is_boolean()) return false;
  return foundation::integerValue(number) == leading;
}
