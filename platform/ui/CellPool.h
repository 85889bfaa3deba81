// The cells a list keeps for reuse, by reuse identifier, each with the row it
// last showed or was made ahead for. A dequeue for a row hands back the
// cell that showed that row when there is one: after a reload the rows
// still showing get their own cells back, so a row whose content did not
// change keeps its laid-out text, its kept drawings and its prepared
// pictures instead of being drawn afresh in another row's cell.
#pragma once

#include <algorithm>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/IndexPath.h"

namespace ui {

template <typename Cell>
class CellPool {
 public:
  void put(std::shared_ptr<Cell> cell, std::optional<IndexPath> row) {
    if (cell->reuseIdentifier().empty()) return;
    _cells[cell->reuseIdentifier()].push_back({std::move(cell), row});
  }

  // The cell that showed row last, else the one put last; null when none.
  std::shared_ptr<Cell> take(const std::string& identifier, const std::optional<IndexPath>& row) {
    auto found = _cells.find(identifier);
    if (found == _cells.end() || found->second.empty()) return nullptr;
    auto& pooled = found->second;
    auto chosen = std::prev(pooled.end());
    if (row) {
      const auto same = std::find_if(pooled.rbegin(), pooled.rend(), [&row](const Pooled& p) { return p.row == row; });
      if (same != pooled.rend()) chosen = std::prev(same.base());
    }
    auto cell = std::move(chosen->cell);
    pooled.erase(chosen);
    return cell;
  }

 private:
  struct Pooled {
    std::shared_ptr<Cell> cell;
    std::optional<IndexPath> row;
  };
  std::map<std::string, std::vector<Pooled>> _cells;
};

}  // namespace ui
