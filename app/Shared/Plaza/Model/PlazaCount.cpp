#include "app/Shared/Plaza/Model/PlazaCount.h"

#include <limits>

#include "platform/foundation/StringFormat.h"

std::int64_t PlazaCount::read(const foundation::Value& value) { return foundation::integerValue(value); }

std::string PlazaCount::capped(std::int64_t count) { return count >= 1000 ? "999+" : std::to_string(count); }

std::string PlazaCount::tenThousands(std::int64_t count) {
  const float number = static_cast<float>(count);
  if (number <= 9999) return std::to_string(count);
  const char* format = number < 99999 ? "%.1f万" : "%.0f万";
  return foundation::StringFormat::format(format, {foundation::Value(number / 10000)});
}

std::string PlazaCount::commentText(const std::string& text) {
  const float number = foundation::floatValue(foundation::Value(text));
  if (!(number > 9999)) return text;
  // A count beyond the integers shows as the largest one.
  constexpr float kBeyondIntegers = 9.2e18f;
  const std::int64_t count =
      number >= kBeyondIntegers ? std::numeric_limits<std::int64_t>::max() : static_cast<std::int64_t>(number);
  return tenThousands(count);
}
