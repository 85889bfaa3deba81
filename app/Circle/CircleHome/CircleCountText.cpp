/*
 * Turns a count into display text, dividing by 10000 for the "万" forms; both functions depend only
 * on the count passed in.
 */
#include "app/Circle/CircleHome/CircleCountText.h"

#include <cstdio>

namespace {

std::string formattedTenThousands(const char* format, std::int64_t count) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<double>(count) / 10000.0);
  return text;
}

}  // namespace

std::string CircleCountText::countText(std::int64_t count) {
  // The boundaries show in the rounding: 99998 gives "10.0万", while 99999 gives "10万".
  if (count <= 9999) return std::to_string(count);
  if (count < 99999) return formattedTenThousands("%.1f万", count);
  return formattedTenThousands("%.0f万", count);
}

std::string CircleCountText::praiseBadgeText(std::int64_t count) {
  if (count >= 10000) return formattedTenThousands("%.1f万", count);
  if (count >= 100) return "100+";
  return std::to_string(count);
}
