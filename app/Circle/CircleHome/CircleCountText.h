// The circle screens' counts as shown: every count is a number until it is
// drawn here.
#pragma once

#include <cstdint>
#include <string>

class CircleCountText {
 public:
  // Up to 9999 the whole number; below 99999 "%.1f万"; from 99999 "%.0f万".
  static std::string countText(std::int64_t count);
  // The praise badge of a post: from 10000 "%.1f万", from 100 "100+", else
  // the whole number.
  static std::string praiseBadgeText(std::int64_t count);
};
