// The cells a list view has made ahead of its scroll (see CellPreparation),
// by index path, each with whether its kept drawings are drawn too. The
// table and the collection view keep theirs here; a cell let go is handed
// back to the list for its reuse pool, with the row it was made for.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/foundation/Geometry.h"
#include "platform/ui/CellPreparation.h"
#include "platform/ui/IndexPath.h"

namespace ui {

template <typename Cell>
class CellsAhead {
 public:
  using Release = std::function<void(const IndexPath&, std::shared_ptr<Cell>)>;

  bool contains(const IndexPath& path) const { return _cells.count(path) > 0; }
  void add(const IndexPath& path, std::shared_ptr<Cell> cell) { _cells[path] = {std::move(cell), false}; }

  // The cell made ahead for path, taken out; null when there is none.
  std::shared_ptr<Cell> take(const IndexPath& path) {
    auto found = _cells.find(path);
    if (found == _cells.end()) return nullptr;
    auto cell = std::move(found->second.cell);
    _cells.erase(found);
    return cell;
  }

  // Lets go of the cells of the paths not wanted.
  void keepOnly(const std::set<IndexPath>& wanted, const Release& release) {
    for (auto it = _cells.begin(); it != _cells.end();) {
      if (wanted.count(it->first)) {
        ++it;
        continue;
      }
      const IndexPath path = it->first;
      auto cell = std::move(it->second.cell);
      it = _cells.erase(it);
      release(path, std::move(cell));
    }
  }

  void releaseAll(const Release& release) {
    auto cells = std::exchange(_cells, {});
    for (auto& [path, ahead] : cells) release(path, std::move(ahead.cell));
  }

  // Draws the cells not drawn yet, in the order given, while the area done
  // stays under budget (at least one); returns the area done.
  double drawInOrder(const std::vector<IndexPath>& order, const ScrollView& list, double budget,
                     const std::function<Rect(const IndexPath&, const Cell&)>& frameOf) {
    double done = 0;
    for (const auto& path : order) {
      auto found = _cells.find(path);
      if (found == _cells.end() || found->second.drawn) continue;
      if (done > 0 && done >= budget) break;
      CellPreparation::draw(*found->second.cell, list);
      found->second.drawn = true;
      done += area(frameOf(path, *found->second.cell));
    }
    return done;
  }

  // What a cell counts against a pass's budget.
  static double area(const Rect& frame) { return std::max(1.0, frame.width() * frame.height()); }

 private:
  struct Ahead {
    std::shared_ptr<Cell> cell;
    bool drawn = false;
  };
  std::map<IndexPath, Ahead> _cells;
};

}  // namespace ui
