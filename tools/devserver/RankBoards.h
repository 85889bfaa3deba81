// The rank boards of both servers, by id and name. The boards' replies and
// their pictures (which show each board's name) read them here. The two
// servers number their boards apart: comic "1" is the potential board, novel
// "1" the popularity board.
#pragma once

#include <span>
#include <string_view>

namespace devserver {

struct RankBoard {
  std::string_view id;
  std::string_view name;
};

class RankBoards {
 public:
  // From "0", the popularity board, to the comic boards "31" to "33".
  static std::span<const RankBoard> comic();
  // "1" to "5", "5" the coin-spending board.
  static std::span<const RankBoard> novel();
  // The board of id in boards; nullptr for none.
  static const RankBoard* find(std::span<const RankBoard> boards, std::string_view id);
};

}  // namespace devserver
