// Whether a text holds an emoji, judged by each composed character's first
// UTF-16 units.
#pragma once

#include <string_view>

class NSStringEmoji {
 public:
  static bool stringContainsEmoji(std::string_view text);
};
