/*
 * Turns counts into display text, and reply fields into counts held between 0 and kLargestCount.
 */
#include "app/NVWorksDetail/Model/WorkCountText.h"

#include <algorithm>
#include <cstdio>

#include "app/Shared/Plaza/Model/WorkRecordText.h"

namespace workcount {

std::string headerText(std::int64_t count) {
  if (count > 9999) {
    char text[32];
    // One decimal is rounded, not cut: 19999 gives 1.9999 and shows as "2.0万".
    std::snprintf(text, sizeof text, "%.1f万", static_cast<double>(count) / 10000.0);
    return text;
  }
  return std::to_string(count);
}

std::string listText(std::int64_t count) { return count >= 1000 ? "999+" : std::to_string(count); }

std::int64_t number(const std::string& field) {
  return std::clamp<std::int64_t>(workrecord::integer(field), 0, kLargestCount);
}

}  // namespace workcount
