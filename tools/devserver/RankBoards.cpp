/*
 * Holds two fixed tables of boards and looks entries up by id. The tables have static storage, so
 * the spans, and the pointers find takes from them, stay valid while the program runs. find
 * reports an unknown id, while place turns it into a position.
 */
#include "tools/devserver/RankBoards.h"

#include <algorithm>
#include <array>

namespace devserver {

namespace {

constexpr std::array<RankBoard, 8> kComicBoards{{{"0", "人气榜"},
                                                 {"1", "潜力榜"},
                                                 {"4", "战力榜"},
                                                 {"5", "土豪榜"},
                                                 {"6", "点击榜"},
                                                 {"31", "少女榜"},
                                                 {"32", "少年榜"},
                                                 {"33", "耽美榜"}}};

constexpr std::array<RankBoard, 5> kNovelBoards{{{"1", "人气榜"},
                                                 {"2", "新书榜"},
                                                 {"3", "完结榜"},
                                                 {"4", "收藏榜"},
                                                 {"5", "土豪榜"}}};

}  // namespace

std::span<const RankBoard> RankBoards::comic() { return kComicBoards; }
std::span<const RankBoard> RankBoards::novel() { return kNovelBoards; }

const RankBoard* RankBoards::find(std::span<const RankBoard> boards, std::string_view id) {
  const auto found = std::find_if(boards.begin(), boards.end(), [id](const RankBoard& board) { return board.id == id; });
  return found == boards.end() ? nullptr : &*found;
}

// Compares label with the ids, not the names. In the comic table "31" gives 5, its index there, so
// reordering a table changes the results. Empty boards give 0 too, so check the size before
// indexing.
std::size_t RankBoards::place(std::span<const RankBoard> boards, std::string_view label) {
  for (std::size_t i = 0; i < boards.size(); ++i) {
    if (label == boards[i].id) return i;
  }
  return 0;
}

}  // namespace devserver
