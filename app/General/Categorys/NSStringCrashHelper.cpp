/*
 * Compares with the number's text form exactly, so "05" does not match 5; values that are not
 * numbers or booleans never match.
 */
#include "app/General/Categorys/NSStringCrashHelper.h"

bool NSStringCrashHelper::isEqualToNumber(std::string_view text, const foundation::Value& number) {
  if (!number.is_number() && !number.is_boolean()) return false;
  return text == foundation::stringValue(number);
}
