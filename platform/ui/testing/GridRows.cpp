/*
 * Groups the frames of a grid section into rows and compares the last row's columns with the
 * fullest row's. Cells must share one size; sorting them down and then across lets one pass cut
 * the rows. After that, a cell's index in its row is its column.
 */
#include "platform/ui/testing/GridRows.h"

#include <algorithm>
#include <cmath>

namespace ui::testing {

namespace {

using foundation::Rect;

// Points two edges may differ by and still line up.
constexpr double kAligned = 1;

bool sameSize(const Rect& a, const Rect& b) {
  return std::abs(a.width() - b.width()) <= kAligned && std::abs(a.height() - b.height()) <= kAligned;
}

}  // namespace

std::optional<Rect> spreadLastRow(const std::vector<Rect>& cells) {
  if (cells.size() < 3) return std::nullopt;
  if (!std::all_of(cells.begin(), cells.end(), [&](const Rect& cell) { return sameSize(cell, cells.front()); })) {
    return std::nullopt;
  }
  std::vector<Rect> sorted = cells;
  std::sort(sorted.begin(), sorted.end(), [](const Rect& a, const Rect& b) {
    return std::abs(a.y() - b.y()) > kAligned ? a.y() < b.y() : a.x() < b.x();
  });
  std::vector<std::vector<Rect>> rows;
  for (const Rect& cell : sorted) {
    if (rows.empty() || std::abs(rows.back().front().y() - cell.y()) > kAligned) rows.emplace_back();
    rows.back().push_back(cell);
  }
  if (rows.size() < 2) return std::nullopt;
  const auto fullest = std::max_element(rows.begin(), rows.end(),
                                        [](const auto& a, const auto& b) { return a.size() < b.size(); });
  const std::vector<Rect>& last = rows.back();
  if (fullest->size() < 2 || last.size() >= fullest->size()) return std::nullopt;
  // The last row is shorter than the fullest here, so the index stays in range for both. With
  // columns at 0, 100 and 200, a last row at 0 and 200 differs by 100 in column 1, and its whole
  // frame is returned.
  for (std::size_t column = 0; column < last.size(); ++column) {
    if (std::abs(last[column].x() - (*fullest)[column].x()) <= kAligned) continue;
    Rect row = last.front();
    for (const Rect& cell : last) row = row.unionWith(cell);
    return row;
  }
  return std::nullopt;
}

}  // namespace ui::testing
