// What a page may hold before it is cut off: the page loads what fits and
// its load fails, so an oversized page never stalls the app.
#pragma once

#include <cstddef>

namespace web {

inline constexpr std::size_t kMaximumPageBytes = 20 * 1024 * 1024;
inline constexpr std::size_t kMaximumElements = 50'000;
// Elements open inside one another; layout walks them recursively.
inline constexpr std::size_t kMaximumNesting = 256;

}  // namespace web
