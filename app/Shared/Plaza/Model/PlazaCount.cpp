#include "app/Shared/Plaza/Model/PlazaCount.h"

#include <algorithm>
#include <limits>

#include "platform/foundation/StringFormat.h"

std::int64_t PlazaCount::read(const foundation::Value& value) { return foundation::integerValue(value); }

std::string PlazaCount::capped(std::int64_t count) { return count >= 1000 ? "999+" : std::to_string(count); }

namespace {

// A number above 9999 in units of ten thousand.
std::string inTenThousands(float number) {
  const char* format = number < 99999 ? "%.1f万" : "%.0f万";
  return foundation::StringFormat::format(format, {foundation::Value(number / 10000)});
}

}  // namespace

std::string PlazaCount::tenThousands(std::int64_t count) {
  const float number = static_cast<float>(count);
  if (number <= 9999) return std::to_string(count);
  return inTenThousands(number);
}

std::string PlazaCount::commentText(const std::string& text) {
  const float number = foundation::floatValue(foundation::Value(text));
  if (!(number > 9999)) return text;
  // Shown from the number itself (9999.5 is above 9999); a count beyond the
  // integers shows as the largest one.
  constexpr float kLargest = static_cast<float>(std::numeric_limits<std::int64_t>::max());
  return inTenThousands(std::min(number, kLargest));
}
