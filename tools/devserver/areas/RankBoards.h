// The rank boards of both servers, as their board lists name them, and which
// board a rank request asks for.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace devserver {

struct RankBoard {
  const char* id;
  const char* name;
};

class RankBoards {
 public:
  static constexpr const char* kContributionBoard = "4";

  static std::span<const RankBoard> comic();
  static std::span<const RankBoard> novel();
  // The place in boards of the board label names. A label that names no
  // board is the first board: the novel home's strip asks "0" and its
  // "更多" opens the first board of the list.
  static std::size_t place(std::span<const RankBoard> boards, std::string_view label);
};

}  // namespace devserver
