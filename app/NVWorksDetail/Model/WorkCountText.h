// The one place a plaza work's counts become text. Screens keep counts as
// numbers (never parsed back from a button's title) and format them here.
#pragma once

#include <cstdint>
#include <string>

namespace workcount {

// The count of a work header's buttons: above 9999 in units
// of ten thousand with one decimal and "万" (10000 → "1.0万", 12345 →
// "1.2万"); anything else as its decimal text.
std::string headerText(std::int64_t count);
// The count a plaza list record holds: "999+" from 1000.
std::string listText(std::int64_t count);
// The largest count a reply field reads as: far above any real count, and
// leaving room for the user's own praises, shares and comments.
inline constexpr std::int64_t kLargestCount = std::int64_t{1} << 53;
// A count field of a reply as a number: its integer value, 0 when empty or
// below zero, kLargestCount at most.
std::int64_t number(const std::string& field);

}  // namespace workcount
