// The rank boards of both servers, by id and name. The boards' replies and
// their pictures (which show each board's name) read them here. The two
// servers number their boards apart: comic "1" is the potential board, novel
// "1" the popularity board.
#pragma once

#include <cstddef>
#include <span>
#include <string_view>

namespace devserver {

struct RankBoard {
  std::string_view id;
  std::string_view name;
};

class RankBoards {
 public:
  static constexpr const char* kContributionBoard = "4";

  // From "0", the popularity board, to the comic boards "31" to "33".
  static std::span<const RankBoard> comic();
  // "1" to "5", "5" the coin-spending board.
  static std::span<const RankBoard> novel();
  // The board of id in boards; nullptr for none.
  static const RankBoard* find(std::span<const RankBoard> boards, std::string_view id);
  // The place in boards of the board label names. A label that names no
  // board is the first board: the novel home's strip asks "0" and its
  // "更多" opens the first board of the list.
  static std::size_t place(std::span<const RankBoard> boards, std::string_view label);
};

}  // namespace devserver
